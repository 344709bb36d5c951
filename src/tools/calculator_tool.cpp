/*
 * Changes its state before each notice, so a window answering it reads the new values; opening
 * clears the engine, while an already open calculator keeps its number.
 */
#include "tools/calculator_tool.hpp"

namespace bramble::tools {

CommandRows CalculatorTool::Commands() {
  return {Row("Calculator1", this, &CalculatorTool::Calculator1Click)};
}

void CalculatorTool::Calculator1Click() {
  if (!open_) {
    engine_.Clear();
    open_ = true;
  }
  ++requests_;
  feedback_.Notify(view::kCalculator);
}

void CalculatorTool::StayOnTopClick() {
  stay_on_top_ = !stay_on_top_;
  feedback_.Notify(view::kCalculator);
}

void CalculatorTool::HideClick() {
  // Hiding a closed window sends no notice.
  if (!open_) return;
  open_ = false;
  feedback_.Notify(view::kCalculator);
}

}  // namespace bramble::tools
