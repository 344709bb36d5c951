#include "backup/timed_backup.hpp"

#include "common/errors.hpp"
#include "common/file_io.hpp"
#include "common/paths.hpp"

namespace bramble::backup {

CommandRows TimedBackup::Commands() { return {Row("Restore1", this, &TimedBackup::Restore1Click)}; }

void TimedBackup::FormActivate() { SetEnabled(true); }

void TimedBackup::FormDeactivate() { SetEnabled(false); }

void TimedBackup::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  feedback_.Notify(view::kTimer);
}

void TimedBackup::TimerTimer() {
  settings_.CountBuildMinute();
  if (settings_.BackupSourceCodeOn() && settings_.BuildTime() % kBackupEveryMinutes == 0) {
    WriteBackup();
  }
  // BuildTime belongs to the project settings, so every minute counted is
  // a change of the project. A backup that failed has left by now, and
  // the tick then marks nothing.
  project_.SetModified(false);
}

void TimedBackup::WriteBackup() {
  feedback_.SetStatusText(StatusPanel::kHint, kBackingUpText);
  ports_.Host().ProcessMessages();
  // The panel is cleared however the write ends.
  struct ClearPanel {
    StatusFeedback& feedback;
    ~ClearPanel() { feedback.SetStatusText(StatusPanel::kHint, ""); }
  } clear_panel{feedback_};
  const std::string& project_path = project_.ProjectPath();
  if (!project_.IsWriteProtected(project_path)) {
    // The same all-or-nothing write as a save of the source: a failure
    // leaves the earlier backup whole.
    project_.WriteProjectPage(PageId::kSource, ChangeFileExt(project_path, kBackupExtension),
                              Unencodable::kWriteUtf8);
  }
  ports_.Host().ProcessMessages();
}

void TimedBackup::Restore1Click() {
  const std::string backup_path = ChangeFileExt(project_.ProjectPath(), kBackupExtension);
  if (!FileExists(backup_path)) {
    ports_.Boxes().Stop(kNoBackupText);
    return;
  }
  if (!project_.ConfirmSaveChanges()) return;
  // Read as a project's source is read; the backup file stays on disk.
  if (!project_.LoadProjectPage(PageId::kSource, backup_path)) throw CannotOpenFile(backup_path);
  project_.SourceTextLoaded();
  project_.ClearModified();
  feedback_.CaretMoved();
}

}  // namespace bramble::backup
