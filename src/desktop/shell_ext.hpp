#pragma once
// TShellExt: the registration of a file type with the program that opens
// it, as this desktop keeps it. The user's applications folder holds a
// desktop entry for the program (its file name is the desktop ID, standing
// for the file type key), and the user's mimeapps.list names that entry as
// the default for the type's MIME type. The four values that make up an
// association map to the files so:
//
//   ExtDescription   the desktop ID mimeapps.list names for the MIME type
//   FileDescription  the entry's Comment
//   OpenWith         the program, the first word of the entry's Exec
//   ParamString      the rest of Exec, the file's field code ("%f")
#include <optional>
#include <string>
#include <vector>

namespace bramble::desktop {

// Where the user's registrations live.
struct AssociationPlaces {
  std::string applications_folder;  // $XDG_DATA_HOME/applications
  std::string mimeapps_list;        // $XDG_CONFIG_HOME/mimeapps.list
  // Where desktop IDs are looked up after the user's own folder:
  // $XDG_DATA_DIRS, each with "/applications".
  std::vector<std::string> system_applications_folders;
};

// The user's places from the environment ($XDG_DATA_HOME else
// ~/.local/share, the configuration folder given, $XDG_DATA_DIRS else
// /usr/local/share:/usr/share); nullopt without a home to put them in.
std::optional<AssociationPlaces> UserAssociationPlaces(
    const std::optional<std::string>& config_folder);

class TShellExt {
 public:
  // self_path: the running executable, which OpenWithMe stands for.
  explicit TShellExt(std::string self_path = "");
  void SetSelfPath(std::string self_path);

  const std::string& Extension() const { return extension_; }
  void SetExtension(const std::string& extension);
  // The MIME type the desktop gives files of Extension.
  const std::string& MimeType() const { return mime_type_; }
  void SetMimeType(const std::string& mime_type) { mime_type_ = mime_type; }
  const std::string& ExtDescription() const { return ext_description_; }
  void SetExtDescription(const std::string& text) { ext_description_ = text; }
  const std::string& FileDescription() const { return file_description_; }
  void SetFileDescription(const std::string& text) { file_description_ = text; }
  const std::string& OpenWith() const { return open_with_; }
  // Ignored while OpenWithMe holds.
  void SetOpenWith(const std::string& path);
  bool OpenWithMe() const { return open_with_me_; }
  void SetOpenWithMe(bool open_with_me);
  const std::string& ParamString() const { return param_string_; }
  void SetParamString(const std::string& text) { param_string_ = text; }
  // The program's name in the desktop entry ("Bramble").
  const std::string& ProgramName() const { return program_name_; }
  void SetProgramName(const std::string& name) { program_name_ = name; }

  void SetPlaces(AssociationPlaces places) { places_ = std::move(places); }
  const AssociationPlaces& Places() const { return places_; }

  // Writes the desktop entry, then the default in mimeapps.list, each file
  // all-or-nothing and only the keys of the association changed. False as
  // soon as a step fails, the step before it left in place; also false,
  // with nothing written, when a value cannot stand in a desktop entry
  // (a path that is no UTF-8) or ExtDescription is no plain file name.
  // Where the system has an installed entry of ExtDescription (the
  // program's package put it there), only the default is written: the
  // desktop finds that entry, and one of the user's would hide it.
  bool WriteAssociation() const;
  // Deletes the desktop entry and the MIME type's default in
  // mimeapps.list, and nothing else of either file. False when a step fails.
  bool RemoveAssociation() const;
  // Fills ExtDescription, FileDescription, OpenWith and ParamString from
  // the registration of MimeType. False when the type names no desktop
  // entry, or its Exec line cannot be read.
  bool ReadAssociation();
  // Whether the entry ReadAssociation read is an installed one, found in a
  // system applications folder because the user has none of that name.
  bool ReadInstalledEntry() const { return read_installed_entry_; }

  // The first system applications folder's entry of ExtDescription, when
  // one holds it as a regular file.
  std::optional<std::string> InstalledEntryPath() const;

 private:
  std::string EntryPath() const;
  bool WriteEntry() const;

  std::string self_path_;
  std::string extension_;
  std::string mime_type_;
  std::string ext_description_;
  std::string file_description_;
  std::string open_with_;
  bool open_with_me_ = true;
  std::string param_string_;
  std::string program_name_;
  AssociationPlaces places_;
  bool read_installed_entry_ = false;
};

}  // namespace bramble::desktop
