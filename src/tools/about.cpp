/*
 * Measures how much memory, descriptor room and process slots Linux still has free, and feeds the
 * figures to the About box. The parsing and percentage functions work only on the text and numbers
 * passed in, while the Read functions fetch these from /proc and getrlimit. A figure that cannot
 * be had travels up as nullopt until FreeResourcePercent turns it into 100. The box asks its
 * source for figures when it is unfolded, not when it is created, and each About command starts
 * with a new box.
 */
#include "tools/about.hpp"

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <exception>

#include "common/file_io.hpp"
#include "common/version.hpp"

namespace bramble::tools {
namespace {

// Blanks are skipped by hand because from_chars accepts none in front. Parsing stops at the first
// character that is no digit, so " 16314248 kB" gives 16314248 and a trailing line feed does no
// harm.
std::optional<int64_t> ParseCount(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

// The number after "name:" on its own line of /proc/meminfo ("MemTotal:
// 16314248 kB"); every figure there is in the same unit.
std::optional<int64_t> MemInfoField(std::string_view meminfo, std::string_view name) {
  size_t start = 0;
  while (start < meminfo.size()) {
    size_t end = meminfo.find('\n', start);
    if (end == std::string_view::npos) end = meminfo.size();
    const std::string_view line = meminfo.substr(start, end - start);
    // The line must be longer than the name, which keeps line[name.size()] in range. The colon
    // test rejects a field whose name merely begins with this one.
    if (line.size() > name.size() && line.substr(0, name.size()) == name &&
        line[name.size()] == ':') {
      return ParseCount(line.substr(name.size() + 1));
    }
    // On a last line without a line feed, this puts start past the size and ends the loop.
    start = end + 1;
  }
  return std::nullopt;
}

// A file under /proc; nullopt where it does not exist or cannot be read.
std::optional<std::string> ReadProcFile(const char* path) {
  try {
    return ReadFileBytes(path);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A number under /proc/sys.
std::optional<int64_t> ReadSysctlCount(const char* path) {
  const std::optional<std::string> text = ReadProcFile(path);
  if (!text) return std::nullopt;
  return ParseCount(*text);
}

// The descriptors this process holds, without the one the listing itself
// opens.
std::optional<int64_t> OpenDescriptorCount() {
  DIR* folder = opendir("/proc/self/fd");
  if (!folder) return std::nullopt;
  int64_t count = 0;
  while (const dirent* entry = readdir(folder)) {
    // Skips "." and ".."; the descriptors themselves are listed under their numbers.
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(folder);
  return std::max<int64_t>(count - 1, 0);
}

}  // namespace

// Adding half the limit before dividing rounds to the nearest percent: 1 used of 3 leaves 2 free,
// and (200 + 1) / 3 gives 67. Use beyond the limit counts as nothing free.
std::optional<int> FreeShare(int64_t used, int64_t limit) {
  if (limit <= 0 || used < 0) return std::nullopt;
  const int64_t free = std::max<int64_t>(limit - used, 0);
  // In 128 bits: a limit near the top of the 64-bit range must not wrap.
  const __int128 percent = (static_cast<__int128>(free) * 100 + limit / 2) / limit;
  return static_cast<int>(std::clamp<__int128>(percent, 0, 100));
}

std::optional<int> FreeMemoryPercent(std::string_view meminfo) {
  const std::optional<int64_t> total = MemInfoField(meminfo, "MemTotal");
  std::optional<int64_t> available = MemInfoField(meminfo, "MemAvailable");
  // Kernels before 3.14 have no MemAvailable; free memory is the closest.
  if (!available) available = MemInfoField(meminfo, "MemFree");
  if (!total || !available || *available < 0) return std::nullopt;
  // FreeShare wants the used amount, so the available one is subtracted first: 4000 available of
  // 16000 is 12000 used, which gives 25.
  return FreeShare(std::max<int64_t>(*total - *available, 0), *total);
}

std::optional<int> FreeProcessSlotPercent(std::string_view loadavg, int64_t threads_max,
                                          int64_t pid_max) {
  // "0.20 0.18 0.12 1/80 11206": the fourth field is running/existing.
  const size_t slash = loadavg.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  // Parsing ends at the blank after the number, so "80 11206" yields 80.
  const std::optional<int64_t> existing = ParseCount(loadavg.substr(slash + 1));
  if (!existing) return std::nullopt;
  int64_t limit = 0;
  for (int64_t candidate : {threads_max, pid_max}) {
    // Keeps the lowest positive limit. With 0 and 32768 the result is 32768; with two unknown
    // limits it stays 0, and FreeShare answers nullopt.
    if (candidate > 0) limit = limit > 0 ? std::min(limit, candidate) : candidate;
  }
  return FreeShare(*existing, limit);
}

std::optional<int> ReadFreeMemoryPercent() {
  const std::optional<std::string> meminfo = ReadProcFile("/proc/meminfo");
  return meminfo ? FreeMemoryPercent(*meminfo) : std::nullopt;
}

std::optional<int> ReadFreeDescriptorPercent() {
  rlimit limit{};
  // Without a finite limit there is no share to work out.
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return std::nullopt;
  }
  const std::optional<int64_t> open = OpenDescriptorCount();
  if (!open) return std::nullopt;
  return FreeShare(*open, static_cast<int64_t>(limit.rlim_cur));
}

std::optional<int> ReadFreeProcessSlotPercent() {
  const std::optional<std::string> loadavg = ReadProcFile("/proc/loadavg");
  if (!loadavg) return std::nullopt;
  // An unreadable limit becomes 0, so the other one can still serve alone.
  return FreeProcessSlotPercent(*loadavg,
                                ReadSysctlCount("/proc/sys/kernel/threads-max").value_or(0),
                                ReadSysctlCount("/proc/sys/kernel/pid_max").value_or(0));
}

int FreeResourcePercent(int kind) {
  // One reader per kind, by kind number.
  constexpr std::array<std::optional<int> (*)(), kResourceKindCount> kReaders = {
      ReadFreeMemoryPercent, ReadFreeDescriptorPercent, ReadFreeProcessSlotPercent};
  // Must precede the array access, which checks no bounds itself.
  if (kind < 0 || kind >= kResourceKindCount) return 100;
  return kReaders[static_cast<size_t>(kind)]().value_or(100);
}

const AboutTexts& AboutBoxTexts() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const AboutTexts kTexts = {
      "About",
      "Bramble",
      std::string("Version ") + BrambleVersion(),
      "Copyright \u00a9 the Bramble developers",
      {"bramble.example.org", "https://bramble.example.org/"},
      {"maintainers@bramble.example.org", "mailto:maintainers@bramble.example.org"},
      {"Built with Qt", "https://www.qt.io/"},
      {"Thanks to everyone who sent a bug report,", "to the people behind Qt and QScintilla,",
       "and to every applet author who tried it."},
      {"System Resources:", "GDI Resources:", "User Resources:"},
  };
  return kTexts;
}

void AboutBox::DownProSpeedButtonClick() {
  if (unfolded_) return;
  for (int kind = 0; kind < kResourceKindCount; ++kind) {
    // The source can be any function, so its answer is forced into the range of a bar.
    bars_[static_cast<size_t>(kind)] = std::clamp(source_(kind), 0, 100);
  }
  unfolded_ = true;
}

CommandRows About::Commands() { return {Row("About1", this, &About::About1Click)}; }

void About::About1Click() {
  // The request carries a pointer to this local box, so the pointer is good only until Show
  // returns.
  AboutBox box(source_);
  ports_.CommandForms().Show(AboutRequest{&box});
}

}  // namespace bramble::tools
