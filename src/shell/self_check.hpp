#pragma once
// The start-up integrity check: the editor compares its own executable
// with the trailer the stamp tool appended when it was built.
#include <optional>
#include <string>

namespace bramble::shell {

// Where the editor reads its own executable: the running file itself, even
// when its name has changed since it started.
inline constexpr const char* kOwnExecutable = "/proc/self/exe";

// Exit status of an editor that refuses to start because of the check.
inline constexpr int kDamagedProgramStatus = 3;

// nullopt when the file matches its trailer; otherwise the warning a
// person gets before the editor ends.
std::optional<std::string> SelfCheckWarning(const std::string& executable = kOwnExecutable);

}  // namespace bramble::shell
