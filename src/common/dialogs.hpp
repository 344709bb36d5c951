#pragma once
// The message boxes and the standard dialogs the logic can raise, each
// returning plain values. The small forms of single commands are the other
// port (common/forms.hpp).
#include <optional>
#include <string>

namespace bramble {

enum class ConfirmAnswer { kYes, kNo, kCancel };

// A file dialog as the logic describes it. The filter is a "|" separated
// list of caption and pattern pairs ("Java source code (*.java)|*.java|...").
struct FileDialogRequest {
  std::string title;
  std::string filter;
  std::string initial_path;
  std::string default_extension;
  // The first filter lists the files a person may run rather than those
  // matching its pattern: programs on this system have no extension.
  bool first_filter_executables = false;
  // The filter selected when the dialog opens, counted from 1.
  int filter_index = 1;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // The error box: title "Bramble", stop icon, OK. text is final.
  virtual void ErrorBox(const std::string& text) = 0;
  virtual void Stop(const std::string& text) = 0;     // "Stop", OK
  virtual bool Warning(const std::string& text) = 0;  // "Warning", true for OK
  virtual ConfirmAnswer Confirm(const std::string& condition, const std::string& description,
                                const std::string& question) = 0;  // "Confirm"
  virtual void Info(const std::string& text) = 0;                  // "Info", OK
  // The one-line input box; nullopt when cancelled.
  virtual std::optional<std::string> InputQuery(const std::string& caption,
                                                const std::string& prompt,
                                                const std::string& initial) = 0;
  // The Open dialog accepts only an existing file in an existing folder;
  // the Save dialog also a new name in an existing folder, and asks before
  // a file that exists is replaced.
  virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;
  // The folder chooser, starting in initial_folder (when it exists); the
  // person may also type a folder's path. nullopt when cancelled. With a
  // none_caption, a button of that caption answers "" (no folder at all),
  // so a choice that may be empty can be emptied again.
  virtual std::optional<std::string> SelectFolder(const std::string& title,
                                                  const std::string& initial_folder,
                                                  const std::string& none_caption) = 0;
};

}  // namespace bramble
