/*
 * Supplies the usage record that main passes to both ParseCommandLine and AnswerCommandLine.
 */
#include "trailertool/hallmarker_usage.hpp"

namespace bramble::trailertool {

const ProgramUsage& HallmarkerUsage() {
  // Static, so the reference returned stays valid after the call.
  static const ProgramUsage kUsage = {
      "hallmarker",
      "FILE",
      true,
      "Appends the integrity stamp to FILE, a program the editor's self-check reads; the\n"
      "build runs it on the editor and the settings tool. A file already stamped is left\n"
      "as it is.\n",
      {}};
  return kUsage;
}

}  // namespace bramble::trailertool
