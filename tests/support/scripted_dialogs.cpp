#include "support/scripted_dialogs.hpp"

#include <gtest/gtest.h>

namespace bramble::testing {
namespace {

const char* BoxName(Box box) {
  static constexpr const char* kNames[] = {"error", "stop",  "warning", "confirm",
                                           "info",  "input", "open",    "save"};
  return kNames[static_cast<int>(box)];
}

}  // namespace

ScriptedDialogs::~ScriptedDialogs() {
  EXPECT_TRUE(queue_.empty()) << queue_.size() << " expected box(es) never shown, first: "
                              << (queue_.empty() ? "" : BoxName(queue_.front().box));
}

ScriptedDialogs& ScriptedDialogs::ExpectError() {
  queue_.push_back({Box::kError});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectInfo() {
  queue_.push_back({Box::kInfo});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectStop() {
  queue_.push_back({Box::kStop});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectWarning(bool ok) {
  queue_.push_back({Box::kWarning, ok});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectConfirm(ConfirmAnswer answer) {
  queue_.push_back({Box::kConfirm, false, answer});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectInput(std::optional<std::string> answer) {
  queue_.push_back({Box::kInput, false, ConfirmAnswer::kCancel, std::move(answer)});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectOpen(std::optional<std::string> path) {
  queue_.push_back({Box::kOpen, false, ConfirmAnswer::kCancel, std::move(path)});
  return *this;
}
ScriptedDialogs& ScriptedDialogs::ExpectSave(std::optional<std::string> path) {
  queue_.push_back({Box::kSave, false, ConfirmAnswer::kCancel, std::move(path)});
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
  shown_.push_back({box, text});
  if (queue_.empty()) {
    ADD_FAILURE() << "unexpected " << BoxName(box) << " box: " << text;
    return std::nullopt;
  }
  Answer answer = queue_.front();
  queue_.pop_front();
  if (answer.box != box) {
    ADD_FAILURE() << "expected a " << BoxName(answer.box) << " box, got " << BoxName(box) << ": "
                  << text;
    return std::nullopt;
  }
  return answer;
}

void ScriptedDialogs::ErrorBox(const std::string& text) { Take(Box::kError, text); }
void ScriptedDialogs::Stop(const std::string& text) { Take(Box::kStop, text); }
void ScriptedDialogs::Info(const std::string& text) { Take(Box::kInfo, text); }

bool ScriptedDialogs::Warning(const std::string& text) {
  const auto answer = Take(Box::kWarning, text);
  return answer && answer->ok;
}

ConfirmAnswer ScriptedDialogs::Confirm(const std::string& condition,
                                       const std::string& description,
                                       const std::string& question) {
  const auto answer = Take(Box::kConfirm, condition + "\n" + description + "\n" + question);
  return answer ? answer->confirm : ConfirmAnswer::kCancel;
}

std::optional<std::string> ScriptedDialogs::InputQuery(const std::string& caption,
                                                       const std::string& prompt,
                                                       const std::string& initial) {
  const auto answer = Take(Box::kInput, caption + "\n" + prompt + "\n" + initial);
  return answer ? answer->text : std::nullopt;
}

std::optional<std::string> ScriptedDialogs::OpenFile(const FileDialogSpec& request) {
  file_specs_.push_back(request);
  const auto answer = Take(Box::kOpen, request.filter);
  return answer ? answer->text : std::nullopt;
}

std::optional<std::string> ScriptedDialogs::SaveFile(const FileDialogSpec& request) {
  file_specs_.push_back(request);
  const auto answer = Take(Box::kSave, request.filter);
  return answer ? answer->text : std::nullopt;
}

}  // namespace bramble::testing
