#pragma once
// Source navigation on the Source Code page: Go to Line Number, Match
// Bracket, and Go to Next / Previous Method, which walk from declaration
// to declaration. The scans are those of editor/navigation.hpp.
#include <cstdint>

#include "common/commands.hpp"
#include "common/form_ports.hpp"
#include "common/page_access.hpp"
#include "common/status_feedback.hpp"

namespace bramble::editor {

// TLineForm, "Go to Line Number": the line chosen on OK, from 1 to the
// line count + 1.
struct GotoLineResult {
  int32_t line = 1;
  friend bool operator==(const GotoLineResult&, const GotoLineResult&) = default;
};
// The form starts at line 1 on every use; the line count sets its maximum
// (line_count + 1: the end of the text).
struct GotoLineRequest {
  using Result = GotoLineResult;
  int32_t line_count = 0;
};

inline constexpr const char* kNoStartingBracket = "Unable to find the starting bracket!";

class Navigator {
 public:
  Navigator(PageAccess& pages, StatusFeedback& feedback, FormPorts& ports)
      : pages_(pages), feedback_(feedback), ports_(ports) {}

  CommandRows Commands();

  void GotoLineNumber1Click();
  void MatchBracket1Click();
  void GotoNextMethod1Click();
  void GotoPreviousMethod1Click();

 private:
  // Every jump ends alike: focus, caret with nothing selected, scrolled
  // into view, caret panel, and the SmartRef line when it follows the caret.
  void JumpTo(int64_t position);

  PageAccess& pages_;
  StatusFeedback& feedback_;
  FormPorts& ports_;
};

}  // namespace bramble::editor
