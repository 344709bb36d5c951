#include "trailertool/stamp.hpp"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string_view>

#include "common/crc32.hpp"
#include "common/trailer.hpp"
#include "common/unique_fd.hpp"

namespace bramble::trailertool {
namespace {

// Opens the file to stamp for reading and writing, or returns -1 with the
// reason in *reason when it is missing, cannot be read or written, is no
// regular file, or another stamp run holds it. The exclusive lock keeps two
// runs from appending twice.
int OpenForStamp(const std::string& path, std::string* reason) {
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    *reason = "cannot open " + path + " for reading and writing: " + std::strerror(errno);
    return -1;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    *reason = "cannot tell what " + path + " is: " + std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    *reason = path + " is not a regular file";
  } else if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    *reason = errno == EWOULDBLOCK ? path + " is being stamped by another run"
                                   : "cannot lock " + path + ": " + std::strerror(errno);
  } else {
    return fd;
  }
  close(fd);
  return -1;
}

// Reads until count bytes are in or the file ends; -1 on an error.
ssize_t ReadFull(int fd, char* out, size_t count, off_t offset) {
  size_t done = 0;
  while (done < count) {
    const ssize_t got = pread(fd, out + done, count - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

bool WriteFull(int fd, const char* bytes, size_t count, off_t offset) {
  size_t done = 0;
  while (done < count) {
    const ssize_t put = pwrite(fd, bytes + done, count - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

class StampRun {
 public:
  StampRun(const std::string& path, std::ostream& out, std::ostream& err)
      : path_(path), out_(out), err_(err) {}

  int Run() {
    out_ << "Please wait, calculating stamp for " << path_ << "..." << std::flush;
    std::string reason;
    UniqueFd fd(OpenForStamp(path_, &reason));
    if (fd.Get() < 0) {
      // "File not found" is what a person has always been told here; the
      // reason goes to standard error, and the status fails a build.
      out_ << "Error!\n\nFile not found\n" << std::flush;
      err_ << "hallmarker: " << reason << "\n" << std::flush;
      return kStampFailed;
    }

    struct stat info {};
    if (fstat(fd.Get(), &info) != 0) return Fail("cannot read the size of " + path_, errno);
    const auto size = static_cast<uint64_t>(info.st_size);
    if (size < kTrailerSize)
      return Fail("cannot read the last 16 bytes of " + path_ + ": the file is only " +
                  std::to_string(size) + (size == 1 ? " byte" : " bytes") + " long");
    char last[kTrailerSize];
    if (ReadFull(fd.Get(), last, kTrailerSize, static_cast<off_t>(size - kTrailerSize)) !=
        static_cast<ssize_t>(kTrailerSize))
      return Fail("cannot read the last 16 bytes of " + path_, errno);
    if (EndsInTrailer(std::string_view(last, kTrailerSize))) {
      out_ << "Already stamped!\n" << std::flush;
      return 0;
    }
    if (size > kLargestStampable) return TooLarge();

    Crc32 crc;
    char block[kStampBlockSize];
    uint64_t position = 0;
    for (;;) {
      const ssize_t got = ReadFull(fd.Get(), block, sizeof block, static_cast<off_t>(position));
      if (got < 0) return Fail("cannot read " + path_, errno);
      if (got == 0) break;
      crc.Feed(std::string_view(block, static_cast<size_t>(got)));
      position += static_cast<uint64_t>(got);
      out_ << '.' << std::flush;
      if (position > kLargestStampable) return TooLarge();
    }
    out_ << "Ok!\n";

    const Trailer trailer{static_cast<uint32_t>(position + kTrailerSize), crc.Value()};
    const std::array<char, kTrailerSize> bytes = EncodeTrailer(trailer);
    out_ << "Please wait, imprinting stamp on " << path_ << "..." << std::flush;
    // A trailer that did not reach the disk whole is taken off again, so a
    // failed run leaves the file as it found it.
    const bool written =
        WriteFull(fd.Get(), bytes.data(), bytes.size(), static_cast<off_t>(position)) &&
        fdatasync(fd.Get()) == 0;
    if (!written) {
      const int error = errno;
      const bool restored = ftruncate(fd.Get(), static_cast<off_t>(position)) == 0;
      return Fail(
          "cannot write the stamp to " + path_ +
              (restored ? "; the file is as it was" : "; the file may end in part of a stamp"),
          error);
    }
    if (!fd.Close()) return Fail("cannot close " + path_ + " after stamping it", errno);
    out_ << "Ok!\n" << std::flush;
    return 0;
  }

 private:
  // The size field holds 32 bits, trailer included.
  static constexpr uint64_t kLargestStampable = std::numeric_limits<uint32_t>::max() - kTrailerSize;

  int TooLarge() {
    return Fail(path_ + " is larger than a stamp can describe (4 GiB less 16 bytes at most)");
  }

  int Fail(const std::string& message, int error = 0) {
    out_ << "Error!\n" << std::flush;
    err_ << "hallmarker: " << message;
    if (error != 0) err_ << ": " << std::strerror(error);
    err_ << "\n" << std::flush;
    return kStampFailed;
  }

  const std::string& path_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace

int Hallmarker(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  out << "Hallmarker [32] v3\n\n" << std::flush;
  if (args.empty()) {
    err << "hallmarker: no file given\nUsage: hallmarker FILE\n" << std::flush;
    return kNoFileGiven;
  }
  return StampRun(args.front(), out, err).Run();
}

}  // namespace bramble::trailertool
