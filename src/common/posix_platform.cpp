#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "common/errors.hpp"
#include "common/platform.hpp"

namespace bramble {

PosixPlatform::PosixPlatform(std::optional<std::string> executable_path)
    : executable_path_(std::move(executable_path)) {}

std::string PosixPlatform::CurrentFolder() const {
  std::error_code ec;
  auto cwd = std::filesystem::current_path(ec);
  return ec ? std::string("/") : cwd.string();
}

void PosixPlatform::SetCurrentFolder(const std::string& folder) {
  if (folder.empty()) return;
  if (::chdir(folder.c_str()) != 0) throw BrambleError("Invalid filename");
}

std::string PosixPlatform::ExecutablePath() const {
  if (executable_path_) return *executable_path_;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("bramble") : exe.string();
}

std::optional<std::string> PosixPlatform::ConfigFolder() const {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return std::string(xdg);
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config";
  return std::nullopt;
}

std::optional<std::string> PosixPlatform::CreateUniqueProbeFile(const std::string& folder) {
  // A folder named without its final "/" still means that folder.
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  static std::mt19937 random{std::random_device{}()};
  // Four hex digits give 65536 names; a few hundred tries find a free one in
  // any folder a person works in, and a folder we cannot write fails fast.
  for (int attempt = 0; attempt < 256; ++attempt) {
    char name[16];
    std::snprintf(name, sizeof name, "BRM%04X.TMP", static_cast<unsigned>(random() & 0xFFFF));
    const std::string path = prefix + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

int64_t PosixPlatform::TickMilliseconds() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace bramble
