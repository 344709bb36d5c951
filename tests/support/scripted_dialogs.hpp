#pragma once
// Dialog answers scripted by a test. Each expected box is queued with its
// answer; a box that was not expected, or of another kind, fails the test.
// Every box shown is recorded with its text, so a test can check wording.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/dialogs.hpp"

namespace bramble::testing {

enum class Box { kError, kStop, kWarning, kConfirm, kInfo, kInput, kOpen, kSave };

struct ShownBox {
  Box box;
  std::string text;  // message; for Confirm the three texts joined by "\n"
};

class ScriptedDialogs : public Dialogs {
 public:
  ~ScriptedDialogs() override;

  // Queue the next expected box and its answer.
  ScriptedDialogs& ExpectError();
  ScriptedDialogs& ExpectInfo();
  ScriptedDialogs& ExpectStop();
  ScriptedDialogs& ExpectWarning(bool ok);
  ScriptedDialogs& ExpectConfirm(ConfirmAnswer answer);
  ScriptedDialogs& ExpectInput(std::optional<std::string> answer);
  ScriptedDialogs& ExpectOpen(std::optional<std::string> path);
  ScriptedDialogs& ExpectSave(std::optional<std::string> path);

  const std::vector<ShownBox>& Shown() const { return shown_; }
  // Texts of the boxes of one kind, in order.
  std::vector<std::string> Texts(Box box) const;
  bool AllAnswered() const { return queue_.empty(); }
  // The file dialog specs the logic passed.
  const std::vector<FileDialogSpec>& FileSpecs() const { return file_specs_; }

  void ErrorBox(const std::string& text) override;
  void Stop(const std::string& text) override;
  bool Warning(const std::string& text) override;
  ConfirmAnswer Confirm(const std::string& condition, const std::string& description,
                        const std::string& question) override;
  void Info(const std::string& text) override;
  std::optional<std::string> InputQuery(const std::string& caption, const std::string& prompt,
                                        const std::string& initial) override;
  std::optional<std::string> OpenFile(const FileDialogSpec& request) override;
  std::optional<std::string> SaveFile(const FileDialogSpec& request) override;

 private:
  struct Answer {
    Box box;
    bool ok = false;
    ConfirmAnswer confirm = ConfirmAnswer::kCancel;
    std::optional<std::string> text = std::nullopt;
  };
  // Takes the next answer, failing the test when it is not of kind box.
  std::optional<Answer> Take(Box box, const std::string& shown_text);

  std::deque<Answer> queue_;
  std::vector<ShownBox> shown_;
  std::vector<FileDialogSpec> file_specs_;
};

}  // namespace bramble::testing
