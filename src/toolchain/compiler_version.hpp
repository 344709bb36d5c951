#pragma once
// Which Java kit a compiler belongs to. A kit from the one that dropped the
// applet API on cannot compile an applet at all, and its page of errors
// would not say why.
#include <optional>
#include <string>
#include <string_view>

namespace bramble::toolchain {

inline constexpr int kFirstKitWithoutApplets = 26;

// The major version in what "javac -version" prints: "javac 17.0.15" is 17,
// "javac 26-ea" is 26, the old scheme "javac 1.8.0_292" is 8. nullopt when
// the text holds no version.
std::optional<int> JavaMajorVersion(std::string_view version_output);

// Runs compiler_path -version and reads its answer; nullopt when it could
// not be run or gave no version.
std::optional<int> CompilerMajorVersion(const std::string& compiler_path);

// The status-bar note for a kit of that version.
std::string NoAppletApiNote(int major_version);

}  // namespace bramble::toolchain
