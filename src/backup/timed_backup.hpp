#pragma once
// The one-minute timer of the main window: it counts the project's
// working minutes (BuildTime) and every tenth one writes the Source Code
// page to the project's ".bak" file; Restore puts that copy back.
//
// The timer runs only while the main window is the active window. The
// logic owns that on/off state; the window holds the real timer, follows
// the state (view part kTimer) and calls TimerTimer on each tick.
#include "common/commands.hpp"
#include "common/form_ports.hpp"
#include "common/project_state.hpp"
#include "common/status_feedback.hpp"
#include "project/settings_api.hpp"

namespace bramble::backup {

namespace view {
inline constexpr ViewPart kTimer{"backup.timer"};  // TimerEnabled() changed
}  // namespace view

inline constexpr int kTimerIntervalMilliseconds = 60000;
// Every this many counted minutes a backup is written.
inline constexpr int kBackupEveryMinutes = 10;
inline constexpr const char* kBackingUpText = "Backing up Java source code";
inline constexpr const char* kNoBackupText = "This project does not have a backup file!";
inline constexpr const char* kBackupExtension = ".bak";

class TimedBackup {
 public:
  TimedBackup(ProjectState& project, StatusFeedback& feedback, FormPorts& ports,
              project::SettingsAccess settings)
      : project_(project), feedback_(feedback), ports_(ports), settings_(settings) {}

  CommandRows Commands();

  // Whether the window's timer runs. Switching it on starts a full
  // interval anew, so the window restarts its timer on each change to on.
  bool TimerEnabled() const { return enabled_; }
  void FormActivate();
  void FormDeactivate();
  // One minute of work has passed.
  void TimerTimer();
  void Restore1Click();

 private:
  void SetEnabled(bool enabled);
  void WriteBackup();

  ProjectState& project_;
  StatusFeedback& feedback_;
  FormPorts& ports_;
  project::SettingsAccess settings_;
  bool enabled_ = false;
};

}  // namespace bramble::backup
