#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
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

void PosixPlatform::ProcessMessages() { RunReadyWatches(0); }

Platform::WatchId PosixPlatform::WatchReadable(int fd, std::function<void()> on_readable) {
  watches_.push_back(
      {++last_watch_, fd, POLLIN, std::make_shared<std::function<void()>>(std::move(on_readable))});
  return last_watch_;
}

Platform::WatchId PosixPlatform::WatchWritable(int fd, std::function<void()> on_writable) {
  watches_.push_back({++last_watch_, fd, POLLOUT,
                      std::make_shared<std::function<void()>>(std::move(on_writable))});
  return last_watch_;
}

void PosixPlatform::StopWatching(WatchId id) {
  std::erase_if(watches_, [id](const Watch& watch) { return watch.id == id; });
}

bool PosixPlatform::RunReadyWatches(int timeout_ms) {
  if (watches_.empty()) return false;
  // The calls may start and end watches, so the ones polled are a copy,
  // and each is called only while it is still watched.
  const std::vector<Watch> polled = watches_;
  std::vector<pollfd> fds;
  fds.reserve(polled.size());
  for (const Watch& watch : polled) fds.push_back({watch.fd, watch.events, 0});
  int ready;
  do {
    ready = ::poll(fds.data(), fds.size(), timeout_ms);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return false;
  bool called = false;
  for (size_t i = 0; i < polled.size(); ++i) {
    // A closed descriptor (POLLNVAL) is the watcher's mistake; calling it
    // would only repeat the mistake at every turn.
    if (!(fds[i].revents & (POLLIN | POLLOUT | POLLHUP | POLLERR))) continue;
    const WatchId id = polled[i].id;
    if (std::none_of(watches_.begin(), watches_.end(),
                     [id](const Watch& watch) { return watch.id == id; })) {
      continue;
    }
    (*polled[i].on_ready)();
    called = true;
  }
  return called;
}

}  // namespace bramble
