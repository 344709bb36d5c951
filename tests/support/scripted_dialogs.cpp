/*
 * Plays back a queue of answers that a test prepared with the Expect calls. The overrides the
 * logic calls go through Take, which records the box, removes the front answer and checks that its
 * kind fits. On a mismatch or an empty queue the test is marked failed and the caller gets a
 * cancelling result, so the logic under test runs on to its end. Order matters across kinds,
 * because boxes, file dialogs and forms share the one queue.
 */
#include "support/scripted_dialogs.hpp"

#include <gtest/gtest.h>

#include <type_traits>

namespace bramble::testing {
namespace {

// Indexed by the enum's value, so the names must stay in the order of Box; a new kind needs its
// name at the same place.
const char* BoxName(Box box) {
  static constexpr const char* kNames[] = {"error", "stop", "warning", "confirm", "info",
                                           "input", "open", "save",    "folder",  "form"};
  return kNames[static_cast<int>(box)];
}

}  // namespace

// Catches the opposite mistake to Take: an answer still queued when the test ends means that a box
// the test expected did not appear.
ScriptedDialogs::~ScriptedDialogs() {
  EXPECT_TRUE(queue_.empty()) << queue_.size() << " expected box(es) never shown";
}

ScriptedDialogs& ScriptedDialogs::ExpectError() {
  queue_.push_back(BoxAnswer{Box::kError});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectInfo() {
  queue_.push_back(BoxAnswer{Box::kInfo});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectStop() {
  queue_.push_back(BoxAnswer{Box::kStop});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectWarning(bool ok) {
  queue_.push_back(BoxAnswer{Box::kWarning, ok});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectConfirm(ConfirmAnswer answer) {
  queue_.push_back(BoxAnswer{Box::kConfirm, false, answer});
  return *this;
}
// An empty result stands for Cancel; the request type is kept so that ShowForm can tell one form
// from another, as they all share Box::kForm.
ScriptedDialogs& ScriptedDialogs::QueueForm(std::type_index request, std::any result) {
  queue_.push_back(FormAnswer{request, std::move(result)});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectInput(std::optional<std::string> answer) {
  queue_.push_back(TextAnswer{Box::kInput, std::move(answer)});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectOpen(std::optional<std::string> path) {
  queue_.push_back(TextAnswer{Box::kOpen, std::move(path)});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectSave(std::optional<std::string> path) {
  queue_.push_back(TextAnswer{Box::kSave, std::move(path)});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectFolder(std::optional<std::string> path) {
  queue_.push_back(TextAnswer{Box::kFolder, std::move(path)});
  return *this;
}

std::vector<std::string> ScriptedDialogs::Texts(Box box) const {
  std::vector<std::string> texts;
  for (const auto& shown : shown_) {
    if (shown.box == box) texts.push_back(shown.text);
  }
  return texts;
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::Take(Box box, const std::string& text) {
  // Recorded before any check, so Shown and Texts also list boxes that fail the test.
  shown_.push_back({box, text});
  if (queue_.empty()) {
    ADD_FAILURE() << "unexpected " << BoxName(box) << " box: " << text;
    return std::nullopt;
  }
  // The answer is used up even when its kind is wrong. With error and info queued, an info box
  // fails against the error answer, and a second info box then matches.
  Answer answer = std::move(queue_.front());
  queue_.pop_front();
  const Box expected = std::visit(
      [](const auto& a) {
        // FormAnswer has no box member, so its kind is supplied here; the other two carry theirs.
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, FormAnswer>) {
          return Box::kForm;
        } else {
          return a.box;
        }
      },
      answer);
  if (expected != box) {
    ADD_FAILURE() << "expected a " << BoxName(expected) << " box, got " << BoxName(box) << ": "
                  << text;
    return std::nullopt;
  }
  return answer;
}

// Cancel and a failed Take both come back as nullopt. The get cannot throw, because input, open,
// save and folder are queued only as TextAnswer.
std::optional<std::string> ScriptedDialogs::TakeText(Box box, const std::string& text) {
  const auto answer = Take(box, text);
  return answer ? std::get<TextAnswer>(*answer).text : std::nullopt;
}

void ScriptedDialogs::ErrorBox(const std::string& text) { Take(Box::kError, text); }
void ScriptedDialogs::Stop(const std::string& text) { Take(Box::kStop, text); }
void ScriptedDialogs::Info(const std::string& text) { Take(Box::kInfo, text); }

bool ScriptedDialogs::Warning(const std::string& text) {
  const auto answer = Take(Box::kWarning, text);
  // A failed Take counts as not OK.
  return answer && std::get<BoxAnswer>(*answer).ok;
}

ConfirmAnswer ScriptedDialogs::Confirm(const std::string& condition, const std::string& description,
                                       const std::string& question) {
  const auto answer = Take(Box::kConfirm, condition + "\n" + description + "\n" + question);
  return answer ? std::get<BoxAnswer>(*answer).confirm : ConfirmAnswer::kCancel;
}

std::optional<std::string> ScriptedDialogs::InputQuery(const std::string& caption,
                                                       const std::string& prompt,
                                                       const std::string& initial) {
  return TakeText(Box::kInput, caption + "\n" + prompt + "\n" + initial);
}

std::optional<std::string> ScriptedDialogs::OpenFile(const FileDialogRequest& request) {
  // Kept whole, because the box record holds only the filter.
  file_requests_.push_back(request);
  return TakeText(Box::kOpen, request.filter);
}

std::optional<std::string> ScriptedDialogs::SaveFile(const FileDialogRequest& request) {
  file_requests_.push_back(request);
  return TakeText(Box::kSave, request.filter);
}

std::optional<std::string> ScriptedDialogs::SelectFolder(const std::string& title,
                                                         const std::string& initial_folder,
                                                         const std::string&) {
  return TakeText(Box::kFolder, title + "\n" + initial_folder);
}

std::any ScriptedDialogs::ShowForm(const std::any& request) {
  // Stored ahead of Take, so FormRequests also returns a form that was not expected.
  form_requests_.push_back(request);
  const auto answer = Take(Box::kForm, request.type().name());
  if (!answer) return {};
  const FormAnswer& form = std::get<FormAnswer>(*answer);
  // Take has only established that some form was due; this compares which one. A wrong form has
  // already used up the answer and is treated as cancelled.
  if (form.request != std::type_index(request.type())) {
    ADD_FAILURE() << "expected the form of " << form.request.name() << ", got "
                  << request.type().name();
    return {};
  }
  return form.result;
}

}  // namespace bramble::testing
