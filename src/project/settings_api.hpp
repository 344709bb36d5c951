#pragma once
// What the modules beside the project may do with the Project Settings
// page, each through a small handle of its own: the timed backup and the
// transfers count minutes, read the backup box and move the page to and
// from a file of the person's choice (SettingsAccess); the editor reads its
// boxes and keeps the bookmarks there (EditorSettings); the compiler reads
// its options and counts good builds (BuildSettings). The page itself
// stays the project's own; these handles are all the others get.
#include <cstdint>
#include <functional>
#include <string>

namespace bramble {

// The three states of "Auto SmartRef", as the project settings store them.
inline constexpr int32_t kAutoSmartRefUnchecked = 0;  // off
inline constexpr int32_t kAutoSmartRefChecked = 1;    // automatic
inline constexpr int32_t kAutoSmartRefGrayed = 2;     // manual

// The Project Settings page's boxes that a compile reads.
struct CompileOptions {
  bool depend = false;
  bool nowarn = false;
  bool verbose = false;
  bool nowrite = false;
  bool deprecation = false;
  bool jump_on_error = true;
  // "Compile the folder's other sources".
  bool folder_sources = false;
};

// What "Run as" stores; it decides for a source that is an applet and has
// a main method too.
inline constexpr const char* kRunAsApplet = "Applet";
inline constexpr const char* kRunAsProgram = "Program";
enum class RunAsChoice { kBySource, kApplet, kProgram };

}  // namespace bramble

namespace bramble::project {

class Lifecycle;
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

// The editor's boxes on the page, and the bookmarks, which a project keeps
// with its settings.
class EditorSettings {
 public:
  explicit EditorSettings(SettingsPage& page) : page_(page) {}

  bool AutoIndentOn() const;
  // "Also Check for Keywords" is checked.
  bool KeywordCheckOn() const;
  // kAutoSmartRefUnchecked, kAutoSmartRefChecked or kAutoSmartRefGrayed.
  int32_t AutoSmartRefState() const;
  // Checked, not grayed: the SmartRef line follows the caret.
  bool AutoSmartRefChecked() const;
  // The 1-based source line of the bookmark of digit 0 .. 9; negative: not set.
  int32_t Bookmark(int digit) const;
  void SetBookmark(int digit, int32_t line);
  // watcher runs after every change that moved a bookmark.
  void WatchBookmarks(std::function<void()> watcher);

 private:
  SettingsPage& page_;
};

// What a compile reads of the project and tells it back.
class BuildSettings {
 public:
  BuildSettings(SettingsPage& page, Lifecycle& lifecycle) : page_(page), lifecycle_(lifecycle) {}

  CompileOptions CompilerOptions() const;
  // "Run as" as the page shows it.
  RunAsChoice RunAs() const;
  // A compile succeeded: Build grows by one and its label shows it, the
  // project is marked modified, and Compiled becomes true.
  void CountSuccessfulBuild();

 private:
  SettingsPage& page_;
  Lifecycle& lifecycle_;
};

}  // namespace bramble::project
