// The stamp tool's entry: `hallmarker FILE` appends the integrity trailer
// to FILE. The build runs it on the editor and the settings tool.
#include <signal.h>

#include <iostream>
#include <string>
#include <vector>

#include "common/command_line.hpp"
#include "trailertool/hallmarker_usage.hpp"
#include "trailertool/stamp.hpp"

int main(int argc, char* argv[]) {
  // Past a file-size limit a write must fail with an error the tool can
  // report and undo, not end the process half-way.
  signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto& usage = bramble::trailertool::HallmarkerUsage();
  const bramble::ParsedCommandLine parsed = bramble::ParseCommandLine(usage, args);
  if (const auto status = bramble::AnswerCommandLine(usage, parsed, std::cout, std::cerr)) {
    return *status;
  }
  return bramble::trailertool::Hallmarker(parsed.arguments, std::cout, std::cerr);
}
