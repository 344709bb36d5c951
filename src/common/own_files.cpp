#include "common/own_files.hpp"

#include <array>
#include <filesystem>
#include <stdexcept>

#include "common/file_io.hpp"
#include "common/paths.hpp"

namespace bramble {
namespace {

// One place a file is looked for: a folder relative to the executable's
// own, and the file's name there; a name of nullptr is the executable's own
// name with the row's extension.
struct Place {
  const char* folder;
  const char* name;
};

struct OwnFileRow {
  OwnFile file;
  const char* extension;  // of the name beside the executable; nullptr: a fixed name
  std::array<Place, 2> places;
};

// The installed layout: the programs in P/bin, their data in
// P/share/bramble, the viewer's launcher (a program no person starts by
// hand) in P/libexec/bramble. An installed language file is bramble.lng;
// the example shipped as bramble.de.lng is found only once a person copies
// it to that name.
// clang-format off
constexpr OwnFileRow kOwnFiles[] = {
    {OwnFile::kReferenceList,  ".ref",  {{{"", nullptr}, {"../share/bramble/",   "bramble.ref"}}}},
    {OwnFile::kKeywordList,    ".lst",  {{{"", nullptr}, {"../share/bramble/",   "bramble.lst"}}}},
    {OwnFile::kLanguageFile,   ".lng",  {{{"", nullptr}, {"../share/bramble/",   "bramble.lng"}}}},
    {OwnFile::kViewerLauncher, nullptr, {{{"", "appletviewer"},
                                          {"../libexec/bramble/", "appletviewer"}}}},
};
// clang-format on

const OwnFileRow& RowOf(OwnFile file) {
  for (const OwnFileRow& row : kOwnFiles) {
    if (row.file == file) return row;
  }
  throw std::logic_error("an own file without a row in kOwnFiles");
}

}  // namespace

std::vector<std::string> OwnFilePlaces(OwnFile file, std::string_view executable_path) {
  const OwnFileRow& row = RowOf(file);
  const std::string folder = ExtractFilePath(executable_path);
  std::vector<std::string> places;
  for (const Place& place : row.places) {
    const std::string name = place.name
                                 ? std::string(place.name)
                                 : ExtractFileName(ChangeFileExt(executable_path, row.extension));
    // The executable's folder has no links left in it, so folding ".."
    // by the text names the same folder the file system would reach.
    places.push_back(
        std::filesystem::path(folder + place.folder + name).lexically_normal().string());
  }
  return places;
}

std::optional<std::string> FindOwnFile(OwnFile file, std::string_view executable_path) {
  for (std::string& place : OwnFilePlaces(file, executable_path)) {
    if (FileExists(place)) return std::move(place);
  }
  return std::nullopt;
}

std::string OwnFilePath(OwnFile file, std::string_view executable_path) {
  if (auto found = FindOwnFile(file, executable_path)) return std::move(*found);
  return OwnFilePlaces(file, executable_path).front();
}

}  // namespace bramble
