#include "toolchain/error_navigator.hpp"

#include <algorithm>
#include <vector>

#include "toolchain/error_lines.hpp"

namespace bramble::toolchain {

CommandRows ErrorNavigator::Commands() {
  return {Row("NextError1", this, &ErrorNavigator::NextError1Click),
          Row("PreviousError1", this, &ErrorNavigator::PreviousError1Click)};
}

void ErrorNavigator::NextError1Click() { StepBy(1); }

void ErrorNavigator::PreviousError1Click() { StepBy(-1); }

void ErrorNavigator::StepBy(int direction) {
  TextPage& errors = pages_.Page(PageId::kErrors);
  // Read from the page at each step, so the line selected is the line the
  // page shows, even after the page was edited.
  const std::vector<ReportPlace> stops = ReportStops(ReportPlaces(errors.TextView()));
  if (stops.empty()) {
    current_stop_.reset();
    feedback_.SetStatusText(StatusPanel::kHint, kNoReportStops);
    return;
  }
  if (stops_generation_ != compiler_.ReportGeneration()) {
    stops_generation_ = compiler_.ReportGeneration();
    current_stop_.reset();
  }
  const size_t count = stops.size();
  size_t next = direction > 0 ? 0 : count - 1;
  bool wrapped = false;
  if (current_stop_) {
    const size_t at = std::min(*current_stop_, count - 1);
    if (direction > 0) {
      wrapped = *current_stop_ + 1 >= count;
      next = wrapped ? 0 : *current_stop_ + 1;
    } else {
      wrapped = at == 0;
      next = wrapped ? count - 1 : at - 1;
    }
  }
  current_stop_ = next;
  const ReportPlace& stop = stops[next];

  const int64_t start = errors.LineStart(stop.report_line);
  errors.SetSelection(start, errors.LineLength(stop.report_line));
  errors.ScrollCaretIntoView();
  // A stop is an arrival at its line even when the caret was already on
  // it: the step's caret move shows the stop's message.
  shown_line_ = -1;
  const std::string foreign = compiler_.GoToReportPlace(stop.path, stop.line, stop.column);
  std::string hint = wrapped ? (direction > 0 ? kWrappedToFirst : kWrappedToLast) : "";
  if (!foreign.empty()) hint = hint.empty() ? foreign : hint + " (" + foreign + ")";
  if (!hint.empty()) feedback_.SetStatusText(StatusPanel::kHint, hint);
}

void ErrorNavigator::CaretMoved() {
  const LineMarks& marks = compiler_.ReportMarks();
  // Every key ends here: with no marks and nothing shown, nothing is read.
  if (marks.empty() && shown_message_.empty()) return;
  const TextPage& source = pages_.Page(PageId::kSource);
  const int line = source.LineFromPosition(source.SelStart());
  const int generation = compiler_.ReportGeneration();
  const bool marked =
      std::any_of(marks.begin(), marks.end(), [line](const LineMark& m) { return m.line == line; });
  if (!marked) {
    ClearShownMessage();
    return;
  }
  // A caret that stays on the line leaves the panel alone: another
  // command's hint shown since stands until the caret goes elsewhere. An
  // empty panel (the compile's own end clears it) shows the message again.
  if (line == shown_line_ && generation == shown_generation_ &&
      !feedback_.StatusText(StatusPanel::kHint).empty()) {
    return;
  }
  // The compile read the messages with the marks, in its one walk of the
  // report.
  const std::string* message = compiler_.ReportMessage(line + 1);
  if (!message || message->empty()) {
    ClearShownMessage();
    return;
  }
  shown_message_ = *message;
  shown_line_ = line;
  shown_generation_ = generation;
  feedback_.SetStatusText(StatusPanel::kHint, shown_message_);
}

void ErrorNavigator::ClearShownMessage() {
  if (!shown_message_.empty() && feedback_.StatusText(StatusPanel::kHint) == shown_message_) {
    feedback_.SetStatusText(StatusPanel::kHint, "");
  }
  shown_message_.clear();
  shown_line_ = -1;
  shown_generation_ = -1;
}

}  // namespace bramble::toolchain
