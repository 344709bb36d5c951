#pragma once
// Dialog and form answers scripted by a test. Each expected box or form is
// queued with its answer; one that was not expected, or of another kind,
// fails the test. Every box shown is recorded with its text and every form
// with its request, so a test can check wording and what a form was given.
#include <any>
#include <deque>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "common/dialogs.hpp"
#include "common/forms.hpp"

namespace bramble::testing {

enum class Box { kError, kStop, kWarning, kConfirm, kInfo, kInput, kOpen, kSave, kFolder, kForm };

struct ShownBox {
  Box box;
  std::string text;  // message; for Confirm the three texts joined by "\n"
};

class ScriptedDialogs : public Dialogs, public Forms {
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
  ScriptedDialogs& ExpectFolder(std::optional<std::string> path);
  // Queue the next expected form of type Request; nullopt cancels it.
  template <typename Request>
  ScriptedDialogs& ExpectForm(std::optional<typename Request::Result> result) {
    return QueueForm(std::type_index(typeid(Request)),
                     result ? std::any(std::move(*result)) : std::any());
  }

  const std::vector<ShownBox>& Shown() const { return shown_; }
  // Texts of the boxes of one kind, in order.
  std::vector<std::string> Texts(Box box) const;
  bool AllAnswered() const { return queue_.empty(); }
  // The file dialog requests the logic passed.
  const std::vector<FileDialogRequest>& FileRequests() const { return file_requests_; }
  // The requests of the forms of type Request that were shown, in order.
  template <typename Request>
  std::vector<Request> FormRequests() const {
    std::vector<Request> requests;
    for (const std::any& request : form_requests_) {
      if (const auto* r = std::any_cast<Request>(&request)) requests.push_back(*r);
    }
    return requests;
  }

  void ErrorBox(const std::string& text) override;
  void Stop(const std::string& text) override;
  bool Warning(const std::string& text) override;
  ConfirmAnswer Confirm(const std::string& condition, const std::string& description,
                        const std::string& question) override;
  void Info(const std::string& text) override;
  std::optional<std::string> InputQuery(const std::string& caption, const std::string& prompt,
                                        const std::string& initial) override;
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
  // Recorded with the title and the initial folder, joined by "\n".
  std::optional<std::string> SelectFolder(const std::string& title,
                                          const std::string& initial_folder,
                                          const std::string& none_caption) override;

 protected:
  std::any ShowForm(const std::any& request) override;

 private:
  // A message box: its kind, and OK or the confirm answer.
  struct BoxAnswer {
    Box box;
    bool ok = false;
    ConfirmAnswer confirm = ConfirmAnswer::kCancel;
  };
  // The input box and the file dialogs: the text, nullopt for Cancel.
  struct TextAnswer {
    Box box;
    std::optional<std::string> text;
  };
  // A per-command form: its request type and its result, empty for Cancel.
  struct FormAnswer {
    std::type_index request;
    std::any result;
  };
  using Answer = std::variant<BoxAnswer, TextAnswer, FormAnswer>;

  // Out of line, where the queue's other answers are made too: the answer
  // queued in each test's own code left GCC 12 seeing an uninitialised
  // member of another kind of answer (-Wmaybe-uninitialized).
  ScriptedDialogs& QueueForm(std::type_index request, std::any result);
  // Takes the next answer, failing the test when it is not of kind box.
  std::optional<Answer> Take(Box box, const std::string& shown_text);
  std::optional<std::string> TakeText(Box box, const std::string& shown_text);

  std::deque<Answer> queue_;
  std::vector<ShownBox> shown_;
  std::vector<FileDialogRequest> file_requests_;
  std::vector<std::any> form_requests_;
};

}  // namespace bramble::testing
