#pragma once
// Tools > Calculator: a small calculator window beside the editor, not
// modal and on top of other windows unless the person says otherwise. The
// logic keeps whether it is open, whether it stays on top, and its
// arithmetic; the window shows them and reports its keys and its closing.
#include "common/commands.hpp"
#include "common/status_feedback.hpp"
#include "common/view_sink.hpp"
#include "tools/calculator.hpp"

namespace bramble::tools {

namespace view {
// The calculator window follows Open() and StayOnTop(), and comes to the
// front while open.
inline constexpr ViewPart kCalculator{"tools.calculator"};
}  // namespace view

class CalculatorTool {
 public:
  explicit CalculatorTool(StatusFeedback& feedback) : feedback_(feedback) {}

  CommandRows Commands();
  // Opens the calculator at 0, or brings the open one to the front with
  // what it shows; the editor takes nothing from it.
  void Calculator1Click();
  // The pop-up menu's "&Stay on top": on top of other windows or not.
  void StayOnTopClick();
  // The pop-up menu's "&Hide", and the window's close box.
  void HideClick();

  bool Open() const { return open_; }
  bool StayOnTop() const { return stay_on_top_; }
  // Each call of Calculator1Click counts, so the window can tell a new
  // request to come to the front from another change.
  int Requests() const { return requests_; }
  CalculatorEngine& Engine() { return engine_; }
  const CalculatorEngine& Engine() const { return engine_; }

 private:
  StatusFeedback& feedback_;
  CalculatorEngine engine_;
  bool open_ = false;
  bool stay_on_top_ = true;
  int requests_ = 0;
};

}  // namespace bramble::tools
