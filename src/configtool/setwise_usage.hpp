#pragma once
// The settings tool's command line: only the common options.
#include "common/command_line.hpp"

namespace bramble::configtool {

const ProgramUsage& SetwiseUsage();

}  // namespace bramble::configtool
