// The editor's start-up self-check on a stamped file the size of the built
// editor, against reading the same file in the same blocks without the
// checksum: what the check adds to every start.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "common/crc32.hpp"
#include "common/trailer.hpp"
#include "ratios.hpp"
#include "scratch_folder.hpp"

namespace {

constexpr size_t kProgramSize = 16 << 20;

// The folder of the stamped file. It, not an exit handler, removes the
// file: a handler registered while the path's static was still being made
// ran after that static had been destroyed, and unlinked freed memory.
bench::ScratchFolder scratch("bramble-self-check");

// One stamped file for the whole run, in the scratch folder; "" when it
// could not be made.
const std::string& StampedProgram() {
  static const std::string path = []() -> std::string {
    if (scratch.Path().empty()) return "";
    const std::string name = scratch.Path() + "/program";
    std::string body(kProgramSize, '\0');
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 2654435761u) >> 13);
    const auto trailer = bramble::EncodeTrailer(
        {static_cast<uint32_t>(body.size() + bramble::kTrailerSize), bramble::Crc32Of(body)});
    body.append(trailer.data(), trailer.size());
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "";
    const bool written = write(fd, body.data(), body.size()) == static_cast<ssize_t>(body.size());
    close(fd);
    return written ? name : "";
  }();
  return path;
}

void BM_SelfCheck(benchmark::State& state) {
  const std::string& path = StampedProgram();
  if (path.empty()) return state.SkipWithError("the stamped file could not be made");
  double milliseconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (bramble::CheckFileTrailer(path) != bramble::TrailerCheck::kIntact) {
      state.SkipWithError("the stamped file does not check as intact");
      break;
    }
    milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  // The run may call this more than once; the one line shows the last figure.
  char line[96];
  std::snprintf(line, sizeof line, "%-52s %6.2f %s",
                "self-check of a 16 MB program, milliseconds:", milliseconds, "(a few)");
  static const size_t index = (AddSummaryLine(""), SummaryLines().size() - 1);
  SummaryLines()[index] = line;
}

void BM_ReadSameBlocksBare(benchmark::State& state) {
  const std::string& path = StampedProgram();
  if (path.empty()) return state.SkipWithError("the stamped file could not be made");
  static char block[256 * 1024];
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    size_t total = 0;
    for (ssize_t got; (got = read(fd, block, sizeof block)) > 0;) total += static_cast<size_t>(got);
    close(fd);
    benchmark::DoNotOptimize(total);
  }
}

BENCHMARK(BM_ReadSameBlocksBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelfCheck)->Unit(benchmark::kMillisecond);

const bool kSelfCheckRatios = AddRatioRows({
    {"self-check / reading the same file bare:", "BM_SelfCheck", "BM_ReadSameBlocksBare"},
});

}  // namespace
