#pragma once
// Which Java kit a compiler belongs to. A kit from the one that dropped the
// applet API on cannot compile an applet at all, and its page of errors
// would not say why.
#include <optional>
#include <string>
#include <string_view>

#include "toolchain/dos_process.hpp"

namespace bramble::toolchain {

inline constexpr int kFirstKitWithoutApplets = 26;
inline constexpr int kVersionTimeoutMs = 5000;

// The major version in what "javac -version" prints: "javac 17.0.15" is 17,
// "javac 26-ea" is 26, the old scheme "javac 1.8.0_292" is 8. nullopt when
// the text holds no version.
std::optional<int> JavaMajorVersion(std::string_view version_output);

// The compiler's kit version: from the kit's release file, else by running
// compiler_path -version under control, for at most timeout_ms (a program
// that never answers is ended then); nullopt when neither tells.
std::optional<int> CompilerMajorVersion(const std::string& compiler_path,
                                        const RunControl& control = {},
                                        int timeout_ms = kVersionTimeoutMs);
// The same for a java runtime (java -version prints 'version "17.0.15"').
std::optional<int> RuntimeMajorVersion(const std::string& java_path, const RunControl& control = {},
                                       int timeout_ms = kVersionTimeoutMs);

// The status-bar note for a kit of that version.
std::string NoAppletApiNote(int major_version);

}  // namespace bramble::toolchain
