#pragma once
// The stamp tool's command line: its FILE after the common options.
#include "common/command_line.hpp"

namespace bramble::trailertool {

const ProgramUsage& HallmarkerUsage();

}  // namespace bramble::trailertool
