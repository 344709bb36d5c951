#pragma once
// Compile > Next Error and Previous Error, which step through the report's
// errors and warnings, and the message of a marked source line in the
// status bar while the caret rests on it. Reads what the compiler left on
// the Error Messages page; the compiler keeps the marks.
#include <cstdint>
#include <optional>
#include <string>

#include "common/commands.hpp"
#include "common/page_access.hpp"
#include "common/status_feedback.hpp"
#include "toolchain/compiler.hpp"

namespace bramble::toolchain {

inline constexpr const char* kNoReportStops = "No errors or warnings to go to";
inline constexpr const char* kWrappedToFirst = "Past the last error: back to the first";
inline constexpr const char* kWrappedToLast = "Before the first error: back to the last";

class ErrorNavigator {
 public:
  ErrorNavigator(PageAccess& pages, StatusFeedback& feedback, Compiler& compiler)
      : pages_(pages), feedback_(feedback), compiler_(compiler) {}

  CommandRows Commands();

  // The report's next stop (an error or a warning, in the report's order;
  // the first after a compile), wrapping from the last to the first: its
  // line is selected on the Error Messages page and the source caret goes
  // to its place, as a double click on it goes.
  void NextError1Click();
  // The same backwards: the last stop after a compile, wrapping from the
  // first to the last.
  void PreviousError1Click();

  // The source caret moved: on a marked line the hint panel shows what the
  // report says of it; leaving it clears the panel if it still shows that.
  void CaretMoved();

 private:
  void StepBy(int direction);
  void ClearShownMessage();

  PageAccess& pages_;
  StatusFeedback& feedback_;
  Compiler& compiler_;
  // The stop last gone to, within the report of stops_generation_.
  std::optional<size_t> current_stop_;
  int stops_generation_ = -1;
  // The message this shows in the hint panel, the line it is for (0-based)
  // and its report; "" when it shows none.
  std::string shown_message_;
  int shown_line_ = -1;
  int shown_generation_ = -1;
};

}  // namespace bramble::toolchain
