// The stamp tool's entry: `hallmarker FILE` appends the integrity trailer
// to FILE. The build runs it on the editor and the settings tool.
#include <signal.h>

#include <iostream>
#include <string>
#include <vector>

#include "trailertool/stamp.hpp"

int main(int argc, char* argv[]) {
  // Past a file-size limit a write must fail with an error the tool can
  // report and undo, not end the process half-way.
  signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return bramble::trailertool::Hallmarker(args, std::cout, std::cerr);
}
