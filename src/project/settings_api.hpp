#pragma once
// What the modules beside the project may do with the Project Settings
// page: count working minutes, read the backup box, and move the page to
// and from a settings file of the person's choice. The page itself stays
// the project's own; this handle is all the others get.
#include <cstdint>
#include <string>

namespace bramble::project {

class SettingsPage;

class SettingsAccess {
 public:
  explicit SettingsAccess(SettingsPage& page) : page_(page) {}

  int32_t BuildTime() const;
  // BuildTime grows by one minute and its label shows it; at its largest
  // value it stays there. Marks nothing modified: the caller decides.
  void CountBuildMinute();
  // "Backup Source Code every 10 minutes!" is checked.
  bool BackupSourceCodeOn() const;
  // Reads a settings file into the page as a project load does, with the
  // bookmarks and the Source Code caret. false when path names no regular
  // file that can be read; the page is then unchanged.
  bool ReadProjectSettings(const std::string& path);
  // Writes the page's keys into path; every other line of an existing file
  // stays. Throws UnableToWrite(path).
  void WriteProjectSettings(const std::string& path);

 private:
  SettingsPage& page_;
};

}  // namespace bramble::project
