#pragma once
// The files a program of this build reads from where it is installed: the
// SmartRef lists, the language file and the applet viewer's launcher. Each
// is looked for beside the executable first (the build folder, or a copy run
// from anywhere) and then in an installed tree's shared folders, found from
// the executable's own real location: no install prefix is compiled in, so
// a tree moved as a whole keeps working.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bramble {

enum class OwnFile {
  kReferenceList,   // SmartRef's NAME=VALUE lines
  kKeywordList,     // SmartRef's keyword list
  kLanguageFile,    // the menus' and tabs' captions in another language
  kViewerLauncher,  // the bundled applet viewer's start script
};

// Every place of file, in the order they are tried, for the program at
// executable_path (its real location, links resolved, as
// Platform::ExecutablePath gives it). Beside the executable a list or
// language file is named after the executable (".../bramble.ref"); in the
// installed folders it is named after the editor ("bramble.ref"), so a
// renamed copy still finds an installed tree's files.
std::vector<std::string> OwnFilePlaces(OwnFile file, std::string_view executable_path);

// The first of OwnFilePlaces that is a regular file; nothing when none is.
std::optional<std::string> FindOwnFile(OwnFile file, std::string_view executable_path);

// The file found, else its first place: what a caller reads, shows or keeps
// as a default, the place a person most likely means when none is there.
std::string OwnFilePath(OwnFile file, std::string_view executable_path);

}  // namespace bramble
