#pragma once
// A file descriptor that is closed when its owner goes.
#include <unistd.h>

#include <cerrno>

namespace bramble {

// Closes its descriptor when it goes.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = other.Release();
    }
    return *this;
  }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // close() is not retried on EINTR: on Linux the descriptor is gone anyway.
  void Reset() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  // Closes now and says whether the close itself succeeded, since a late
  // write error can first show there. Linux releases the descriptor even
  // when close fails (and after EINTR, which is no failure), so it is never
  // closed twice.
  bool Close() {
    if (fd_ < 0) return true;
    return close(Release()) == 0 || errno == EINTR;
  }

 private:
  int fd_ = -1;
};

}  // namespace bramble
