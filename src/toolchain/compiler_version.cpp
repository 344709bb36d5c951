#include "toolchain/compiler_version.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include "common/file_io.hpp"
#include "toolchain/dos_process.hpp"
#include "toolchain/jdk_kit.hpp"

namespace bramble::toolchain {
namespace {

// The version a tool prints after marker ("javac 17.0.15", "version
// \"17.0.15\""), or nullopt.
std::optional<int> VersionAfter(std::string_view output, std::string_view marker) {
  const size_t at = output.find(marker);
  if (at == std::string_view::npos) return std::nullopt;
  return FeatureVersionOf(output.substr(at + marker.size()));
}

// Runs tool with the one argument and reads the version it prints after
// marker; nullopt when it could not be run, said no version, or did not end
// within timeout_ms (or control stopped it).
std::optional<int> AskVersion(const std::string& tool, const char* argument,
                              std::string_view marker, const RunControl& control, int timeout_ms) {
  std::error_code error;
  std::string pattern =
      (std::filesystem::temp_directory_path(error) / "bramble-javac-XXXXXX").string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return std::nullopt;
  ::close(fd);
  std::optional<int> major;
  try {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    const RunControl asking{control.pump, [&] {
                              return (control.stop && control.stop()) ||
                                     std::chrono::steady_clock::now() >= deadline;
                            }};
    const DosProcessResult result = RunDosProcessWithStatus({tool, argument}, pattern, asking);
    const auto bytes = ReadFileBytes(pattern);
    if (!result.stopped && bytes) major = VersionAfter(*bytes, marker);
  } catch (const std::exception&) {
    // A tool that cannot be asked is left for the compile or the run to report.
  }
  std::filesystem::remove(pattern, error);
  return major;
}

}  // namespace

std::optional<int> JavaMajorVersion(std::string_view version_output) {
  return VersionAfter(version_output, "javac ");
}

std::optional<int> CompilerMajorVersion(const std::string& compiler_path, const RunControl& control,
                                        int timeout_ms) {
  // The kit's release file says it without starting a JVM; a compiler that
  // is no kit's (a wrapper script) is asked.
  if (const auto version = KitVersionFromRelease(compiler_path)) return version;
  return AskVersion(compiler_path, "-version", "javac ", control, timeout_ms);
}

std::optional<int> RuntimeMajorVersion(const std::string& java_path, const RunControl& control,
                                       int timeout_ms) {
  if (const auto version = KitVersionFromRelease(java_path)) return version;
  return AskVersion(java_path, "-version", "version \"", control, timeout_ms);
}

std::string NoAppletApiNote(int major_version) {
  return "JDK " + std::to_string(major_version) + " has no applet API: select a compiler of JDK " +
         std::to_string(kFirstKitWithoutApplets - 1) + " or earlier";
}

}  // namespace bramble::toolchain
