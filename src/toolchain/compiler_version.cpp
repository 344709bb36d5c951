#include "toolchain/compiler_version.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "common/file_io.hpp"
#include "toolchain/dos_process.hpp"

namespace bramble::toolchain {
namespace {

std::optional<int> Number(std::string_view text, size_t* used) {
  int value = 0;
  size_t i = 0;
  for (; i < text.size() && i < 6 && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
  }
  if (i == 0) return std::nullopt;
  *used = i;
  return value;
}

}  // namespace

std::optional<int> JavaMajorVersion(std::string_view version_output) {
  const size_t at = version_output.find("javac ");
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = version_output.substr(at + 6);
  size_t used = 0;
  auto major = Number(rest, &used);
  if (!major) return std::nullopt;
  // Kits before 9 called themselves 1.x.
  if (*major == 1 && used < rest.size() && rest[used] == '.') {
    rest.remove_prefix(used + 1);
    return Number(rest, &used);
  }
  return major;
}

std::optional<int> CompilerMajorVersion(const std::string& compiler_path) {
  std::error_code error;
  std::string pattern =
      (std::filesystem::temp_directory_path(error) / "bramble-javac-XXXXXX").string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return std::nullopt;
  ::close(fd);
  std::optional<int> major;
  try {
    RunDosProcess({compiler_path, "-version"}, pattern);
    if (const auto bytes = ReadFileBytes(pattern)) major = JavaMajorVersion(*bytes);
  } catch (const std::exception&) {
    // A compiler that cannot be asked is left for the compile to report.
  }
  std::filesystem::remove(pattern, error);
  return major;
}

std::string NoAppletApiNote(int major_version) {
  return "JDK " + std::to_string(major_version) + " has no applet API: select a compiler of JDK " +
         std::to_string(kFirstKitWithoutApplets - 1) + " or earlier";
}

}  // namespace bramble::toolchain
