/*
 * Reads, writes and removes the user's default program for a file type, held in two key files: a
 * desktop entry that describes the program, and mimeapps.list, which names that entry. Writing
 * puts the entry in place before the default that refers to it; reading follows the default to the
 * entry and takes its values from there. The extension and the places must be set before any of
 * these operations. Reading overwrites the same fields the setters fill, so what is to be written
 * and what was read belong in separate objects. Exceptions from file access end as a false result.
 */
#include "desktop/shell_ext.hpp"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "common/file_io.hpp"
#include "desktop/desktop_entry_text.hpp"
#include "desktop/key_file.hpp"

namespace bramble::desktop {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEntryGroup = "Desktop Entry";
constexpr const char* kDefaultsGroup = "Default Applications";

// The MIME types the desktop's shared database gives these extensions.
struct ExtensionType {
  std::string_view extension, mime_type;
};
constexpr std::array kExtensionTypes = {
    ExtensionType{".java", "text/x-java"},
};

std::string MimeTypeOf(std::string_view extension) {
  for (const ExtensionType& row : kExtensionTypes) {
    if (row.extension == extension) return std::string(row.mime_type);
  }
  return "";
}

// A desktop ID is a file name in an applications folder; one that climbs
// out of it, or names no entry, is nothing this program reads or writes.
bool IsDesktopId(std::string_view id) {
  constexpr std::string_view kSuffix = ".desktop";
  // The name must be longer than the suffix, so ".desktop" alone is refused. IsEntryText lets line
  // feed, tab and carriage return through, hence the separate search for them.
  return id.size() > kSuffix.size() && id.ends_with(kSuffix) &&
         id.find('/') == std::string_view::npos && id.front() != '.' && IsEntryText(id) &&
         id.find_first_of("\n\t\r") == std::string_view::npos;
}

std::optional<std::string> AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  // An empty or relative value counts as unset.
  if (!value || *value != '/') return std::nullopt;
  return std::string(value);
}

// The file as a key file; a missing file is an empty one. Throws when the
// file exists but cannot be read.
KeyFile LoadKeyFile(const std::string& path) {
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) {
    std::error_code ec;
    // A failed existence check counts as unreadable too. Taking such a file for an empty one would
    // let the next write replace its contents.
    if (fs::exists(path, ec) || ec) throw CannotReadFile(path);
    return KeyFile();
  }
  return KeyFile(*bytes);
}

// Empty entries are skipped: ";a.desktop;b.desktop" gives "a.desktop". A list with no entry gives
// "".
std::string FirstListEntry(std::string_view list) {
  while (!list.empty()) {
    const size_t end = list.find(';');
    const std::string_view entry = list.substr(0, end);
    if (!entry.empty()) return std::string(entry);
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return "";
}

bool MakeFolder(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // create_directories also returns false for a folder that already exists, so the error code and
  // this check decide instead.
  return !ec && fs::is_directory(folder, ec);
}

}  // namespace

std::optional<AssociationPlaces> UserAssociationPlaces(
    const std::optional<std::string>& config_folder) {
  std::optional<std::string> data_home = AbsoluteVariable("XDG_DATA_HOME");
  if (!data_home) {
    const char* home = std::getenv("HOME");
    // Without an absolute XDG_DATA_HOME the home folder is needed; with neither there is no place
    // to write to.
    if (!home || !*home) return std::nullopt;
    data_home = std::string(home) + "/.local/share";
  }
  if (!config_folder) return std::nullopt;
  AssociationPlaces places{*data_home + "/applications", *config_folder + "/mimeapps.list", {}};
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  // The order of the list is kept, as it is the order of the search. "/usr/share:rel:/opt/" gives
  // "/usr/share/applications" and "/opt/applications"; the relative folder is dropped.
  std::string_view list = dirs && *dirs ? dirs : "/usr/local/share/:/usr/share/";
  while (!list.empty()) {
    const size_t end = list.find(':');
    std::string folder(list.substr(0, end));
    if (!folder.empty() && folder.front() == '/') {
      if (folder.back() != '/') folder += '/';
      places.system_applications_folders.push_back(folder + "applications");
    }
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return places;
}

// open_with_ copies the member, since the parameter has been moved from by then; self_path_ must
// therefore stay declared before open_with_.
TShellExt::TShellExt(std::string self_path)
    : self_path_(std::move(self_path)), open_with_(self_path_) {}

void TShellExt::SetSelfPath(std::string self_path) {
  self_path_ = std::move(self_path);
  if (open_with_me_) open_with_ = self_path_;
}

void TShellExt::SetExtension(const std::string& extension) {
  if (extension == extension_) return;
  extension_ = extension;
  // An extension without a row gives an empty type, which writing and removing refuse.
  mime_type_ = MimeTypeOf(extension);
}

void TShellExt::SetOpenWith(const std::string& path) {
  // While the object stands for the running program, open_with_ follows self_path_ and a path
  // given here is ignored.
  if (!open_with_me_) open_with_ = path;
}

void TShellExt::SetOpenWithMe(bool open_with_me) {
  open_with_me_ = open_with_me;
  if (open_with_me) open_with_ = self_path_;
}

std::string TShellExt::EntryPath() const {
  return places_.applications_folder + "/" + ext_description_;
}

std::optional<std::string> TShellExt::InstalledEntryPath() const {
  if (!IsDesktopId(ext_description_)) return std::nullopt;
  // The first folder that has the file wins, so an earlier folder hides a later one.
  for (const std::string& folder : places_.system_applications_folders) {
    std::string path = folder + "/" + ext_description_;
    if (FileExists(path)) return path;
  }
  return std::nullopt;
}

// The user's own entry; throws when a file cannot be read or written.
bool TShellExt::WriteEntry() const {
  // Tested before the folder is made, so refused text leaves nothing behind on disk.
  if (!IsEntryText(open_with_) || !IsEntryText(file_description_) || !IsEntryText(param_string_) ||
      !IsEntryText(program_name_)) {
    return false;
  }
  if (!MakeFolder(places_.applications_folder)) return false;
  // Starts from the entry already there, so its comments and the keys not set below survive.
  KeyFile entry = LoadKeyFile(EntryPath());
  std::string exec = QuoteExecArgument(open_with_);
  // The parameters are added unquoted so that "%f" stays a field code. For /a$b the line is
  // "/a\$b" %f, and EscapeValue then doubles the backslash in the file.
  if (!param_string_.empty()) exec += " " + param_string_;
  entry.SetValue(kEntryGroup, "Type", "Application");
  entry.SetValue(kEntryGroup, "Name", EscapeValue(program_name_));
  entry.SetValue(kEntryGroup, "Comment", EscapeValue(file_description_));
  entry.SetValue(kEntryGroup, "Exec", EscapeValue(exec));
  entry.SetValue(kEntryGroup, "Terminal", "false");
  entry.SetValue(kEntryGroup, "MimeType", mime_type_ + ";");
  entry.SetValue(kEntryGroup, "Categories", "Development;IDE;");
  WriteFileAtomic(EntryPath(), entry.Bytes());
  return true;
}

bool TShellExt::WriteAssociation() const {
  if (!IsDesktopId(ext_description_) || mime_type_.empty()) return false;
  try {
    // An installed entry of this name makes a user's copy needless. Otherwise the entry must be
    // written first: if that fails, the default is not changed to name it.
    if (!InstalledEntryPath() && !WriteEntry()) return false;
    if (!MakeFolder(fs::path(places_.mimeapps_list).parent_path().string())) return false;
    KeyFile defaults = LoadKeyFile(places_.mimeapps_list);
    // Replaces the whole value, so a list of several programs becomes this one ID.
    defaults.SetValue(kDefaultsGroup, mime_type_, EscapeValue(ext_description_));
    WriteFileAtomic(places_.mimeapps_list, defaults.Bytes());
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool TShellExt::RemoveAssociation() const {
  if (!IsDesktopId(ext_description_) || mime_type_.empty()) return false;
  try {
    std::error_code ec;
    // Removing a file that does not exist is no error, so this also works when only the default
    // was set. An installed entry is not touched.
    fs::remove(EntryPath(), ec);
    if (ec) return false;
    KeyFile defaults = LoadKeyFile(places_.mimeapps_list);
    // Written only when a line went, so a missing mimeapps.list is not created here.
    if (defaults.Remove(kDefaultsGroup, mime_type_)) {
      WriteFileAtomic(places_.mimeapps_list, defaults.Bytes());
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// The fields are filled step by step, so after false they can mix old and new values; use them
// only after true.
bool TShellExt::ReadAssociation() {
  try {
    const KeyFile defaults = LoadKeyFile(places_.mimeapps_list);
    ext_description_ =
        FirstListEntry(UnescapeValue(defaults.Value(kDefaultsGroup, mime_type_).value_or("")));
    file_description_.clear();
    if (ext_description_.empty() || !IsDesktopId(ext_description_)) return false;

    // The entry the ID names: the user's own folder first, then the system's.
    const std::optional<std::string> path =
        FileExists(EntryPath()) ? std::optional(EntryPath()) : InstalledEntryPath();
    read_installed_entry_ = path && *path != EntryPath();
    std::optional<KeyFile> entry;
    if (path) entry = LoadKeyFile(*path);
    // A default whose entry is found nowhere is read as an empty entry: the result is still true,
    // with program, parameters and description empty.
    if (!entry) entry.emplace();
    file_description_ = UnescapeValue(entry->Value(kEntryGroup, "Comment").value_or(""));
    // Cleared so that a later SetSelfPath does not replace the program read here.
    open_with_me_ = false;
    open_with_ = UnescapeValue(entry->Value(kEntryGroup, "Exec").value_or(""));
    const auto words = SplitExecLine(open_with_);
    if (!words) return false;
    // Up to here open_with_ held the whole Exec line. From "/opt/x" %f -n it keeps /opt/x, and the
    // other words, unquoted and joined by single blanks, become the parameters "%f -n".
    open_with_ = words->empty() ? "" : words->front();
    param_string_.clear();
    for (size_t i = 1; i < words->size(); ++i) {
      if (i > 1) param_string_ += ' ';
      param_string_ += (*words)[i];
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace bramble::desktop
