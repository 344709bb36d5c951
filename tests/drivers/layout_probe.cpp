// A small real program for the tests of where a program finds its files.
// Without arguments it prints where each of the program's own files is
// found from this executable's real location, one line each ("-" for one
// found nowhere); with "settings" it prints the settings file it would use.
// The tests copy it into fake installed trees and run it there, through
// links and as another user.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "common/own_files.hpp"
#include "common/platform.hpp"
#include "common/settings_location.hpp"

int main(int argc, char* argv[]) {
  const bramble::PosixPlatform platform;
  const std::string executable = platform.ExecutablePath();
  if (argc > 1 && std::strcmp(argv[1], "settings") == 0) {
    std::printf("%s\n", bramble::LocateSettingsFile(platform.ConfigFolder(), executable).c_str());
    return 0;
  }
  for (const bramble::OwnFile file :
       {bramble::OwnFile::kReferenceList, bramble::OwnFile::kKeywordList,
        bramble::OwnFile::kLanguageFile, bramble::OwnFile::kViewerLauncher}) {
    const std::optional<std::string> found = bramble::FindOwnFile(file, executable);
    std::printf("%s\n", found ? found->c_str() : "-");
  }
  return 0;
}
