/*
 * Supplies the settings tool's usage text from a function-local static, built on the first call,
 * so the returned reference stays valid while the program runs.
 */
#include "configtool/setwise_usage.hpp"

namespace bramble::configtool {

const ProgramUsage& SetwiseUsage() {
  static const ProgramUsage kUsage = {
      "setwise",
      "",
      false,
      "Edits, in a window, the editor's advanced settings: the menus it hides, whether it\n"
      "starts with window snapping, and its ten user macros. The window names the\n"
      "settings file, the one the editor reads.\n",
      {}};
  return kUsage;
}

}  // namespace bramble::configtool
