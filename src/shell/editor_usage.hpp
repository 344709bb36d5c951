#pragma once
// The editor's command line: its options and what --help says.
#include "common/command_line.hpp"

namespace bramble::shell {

// For developers: `bramble --screenshot FILE [project...]` shows the
// window, saves a picture of it to FILE once the first showing has run,
// and exits.
inline constexpr const char* kScreenshotOption = "--screenshot";

const ProgramUsage& EditorUsage();

}  // namespace bramble::shell
