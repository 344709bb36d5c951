// The SmartRef lookup that runs after every key release in the source: the
// word at the caret, its reference value and the keyword check, with a
// generated 20 000-line reference file and with a 20-line one. The lists
// are indexed when they are loaded, so a lookup must cost the same with
// either.
//
// Needs no QApplication: only the logic runs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "common/file_io.hpp"
#include "editor/reference_lists.hpp"
#include "editor/smart_ref.hpp"
#include "editor/word_at_caret.hpp"
#include "ratios.hpp"
#include "scratch_folder.hpp"

namespace {

using bramble::editor::ReferenceLists;

constexpr int kSmallList = 20;
constexpr int kLargeList = 20000;
// The caret lines a lookup cycles through, spread over the whole list.
constexpr int kCaretLines = 16;

std::string EntryName(int entry) {
  char name[16];
  std::snprintf(name, sizeof name, "Name%05d", entry);
  return name;
}

bench::ScratchFolder scratch("bramble-smartref");

// A reference file of count entries and a keyword file of every tenth name,
// written beside a pretend executable in a folder of its own and loaded
// from there as the editor loads them; nullptr when the folder cannot be
// made.
std::unique_ptr<ReferenceLists> GeneratedLists(int count) {
  if (scratch.Path().empty()) return nullptr;
  const std::string folder = scratch.Path() + "/" + std::to_string(count);
  std::error_code error;
  std::filesystem::create_directory(folder, error);
  if (error) return nullptr;
  std::string ref, keywords;
  for (int entry = count - 1; entry >= 0; --entry) {
    ref += EntryName(entry) + "=Reference text of entry " + std::to_string(entry) + "\r\n";
    if (entry % 10 == 0) keywords += EntryName(entry) + "\r\n";
  }
  bramble::WriteFileAtomic(folder + "/bramble.ref", ref);
  bramble::WriteFileAtomic(folder + "/bramble.lst", keywords);
  auto lists = std::make_unique<ReferenceLists>();
  lists->Load(folder + "/bramble");
  std::filesystem::remove_all(folder);
  return lists;
}

const ReferenceLists* ListsOf(int count) {
  static std::map<int, std::unique_ptr<ReferenceLists>> cache;
  auto& lists = cache[count];
  if (!lists) lists = GeneratedLists(count);
  return lists.get();
}

// Source lines with the caret (column 19) inside an entry's name, one in
// every sixteenth part of the list, the last one naming no entry.
std::array<std::string, kCaretLines> CaretLines(int count) {
  std::array<std::string, kCaretLines> lines;
  for (int i = 0; i < kCaretLines; ++i) {
    const int entry = i + 1 == kCaretLines ? count + 7 : i * count / kCaretLines;
    lines[i] = "    total = total + " + EntryName(entry) + "(value);";
  }
  return lines;
}
constexpr int64_t kCaretColumn = 24;

void BM_SmartRefLookup(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const ReferenceLists* found = ListsOf(count);
  if (!found) return state.SkipWithError("the lists' folder could not be made");
  const ReferenceLists& lists = *found;
  const std::array<std::string, kCaretLines> lines = CaretLines(count);
  if (bramble::editor::LookUpWord(lists, bramble::editor::WordAtCaret(lines[1], kCaretColumn), true)
          .reference.empty()) {
    state.SkipWithError("the generated list does not hold the looked-up names");
    return;
  }
  size_t next = 0;
  for (auto _ : state) {
    const std::string_view word = bramble::editor::WordAtCaret(lines[next], kCaretColumn);
    benchmark::DoNotOptimize(bramble::editor::LookUpWord(lists, word, /*keyword_check=*/true));
    next = (next + 1) % kCaretLines;
  }
}

BENCHMARK(BM_SmartRefLookup)->Arg(kSmallList)->Arg(kLargeList)->Unit(benchmark::kNanosecond);

const bool kSmartRefRatios = AddRatioRows({
    {"SmartRef lookup, 20 000 lines / 20 lines:", "BM_SmartRefLookup/20000", "BM_SmartRefLookup/20",
     About(1)},
});

}  // namespace
