// What the INI writer puts in a file, the reader gives back: the writer
// refuses, naming it, whatever could not be read back, and everything else
// reads back exactly, whatever the file held before.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/ascii.hpp"
#include "common/errors.hpp"
#include "common/ini_file.hpp"
#include "support/temp_dir.hpp"

namespace bramble {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// ---------------------------------------------------------------------------
// Refusals: each entry below would not read back as written.

struct RefusalCase {
  const char* label;
  IniEntry entry;
  std::string reason;  // what the error says after the file's path
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

const std::string kTooLong(IniFile::kMaxValueLength + 1, 'v');

const RefusalCase kRefusals[] = {
    // A compiler path with a line break would write a section of its choosing.
    {"ValueWithLf",
     {"Paths", "Compiler", "/usr/bin/javac\n[General]\nCompilerParams=-d /"},
     "the value of [Paths] Compiler holds a line break"},
    {"ValueWithCr",
     {"Paths", "Compiler", "a\rb"},
     "the value of [Paths] Compiler holds a line break"},
    {"ValueOnlyCrLf", {"A", "K", "\r\n"}, "the value of [A] K holds a line break"},
    {"ValueWithNul",
     {"A", "K", std::string("a\0b", 3)},
     "the value of [A] K holds a NUL character"},
    {"ValueTooLong", {"A", "K", kTooLong}, "the value of [A] K is longer than 1 MB"},
    {"KeyWithEquals", {"A", "a=b", "v"}, "the key \"a=b\" of [A] holds an equals sign"},
    // Names in messages spell out the bytes that broke them.
    {"KeyWithLineBreak", {"A", "a\nb", "v"}, "the key \"a\\nb\" of [A] holds a line break"},
    {"KeyWithNul",
     {"A", std::string("a\0", 2), "v"},
     "the key \"a\\0\" of [A] holds a NUL character"},
    {"KeyStartingWithBracket", {"A", "[B]", "v"}, "the key \"[B]\" of [A] begins with \"[\""},
    {"KeyStartingWithSemicolon", {"A", ";K", "v"}, "the key \";K\" of [A] begins with \";\""},
    {"KeyEmpty", {"A", "", "v"}, "the key \"\" of [A] is empty"},
    {"KeyLeadingBlank", {"A", " K", "v"}, "the key \" K\" of [A] begins or ends with a blank"},
    {"KeyTrailingTab", {"A", "K\t", "v"}, "the key \"K\t\" of [A] begins or ends with a blank"},
    {"SectionWithBracket", {"A]B", "K", "v"}, "the section name \"A]B\" holds a closing bracket"},
    {"SectionWithLineBreak",
     {"A\r\nB", "K", "v"},
     "the section name \"A\\r\\nB\" holds a line break"},
    {"SectionWithNul",
     {std::string("A\0", 2), "K", "v"},
     "the section name \"A\\0\" holds a NUL character"},
    {"SectionTrailingBlank",
     {"A ", "K", "v"},
     "the section name \"A \" begins or ends with a blank"},
};

class IniRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(IniRefusalTest, NamesTheEntryAndLeavesTheFileAsItWas) {
  const RefusalCase& c = GetParam();
  TempDir dir;
  const std::string path = dir / "Bramble.ini";
  const std::string before =
      "[General]\r\nCompilerParams=-g\r\n[Paths]\r\nCompiler=/usr/bin/javac\r\n";
  WriteFile(path, before);
  IniFile ini(path);
  // Refused as one of a batch as well: nothing of the batch is written.
  const std::vector<IniEntry> batch = {{"General", "Maximize", "1"}, c.entry};
  try {
    ini.WriteValues(batch);
    FAIL() << "no refusal";
  } catch (const BrambleError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + path + ": " + c.reason);
  }
  EXPECT_EQ(ReadFile(path), before);
  // A file that is not there yet is not made either.
  EXPECT_THROW(IniFile(dir / "new.ini").WriteString(c.entry.section, c.entry.key, c.entry.value),
               BrambleError);
  EXPECT_FALSE(std::filesystem::exists(dir / "new.ini"));
}

INSTANTIATE_TEST_SUITE_P(Table, IniRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return info.param.label; });

// Names look alike to people and to the reader; these are all taken.
TEST(IniRefusalTest, NamesThatOnlyLookOddAreWrittenAndReadBack) {
  TempDir dir;
  IniFile ini(dir / "test.ini");
  const std::vector<IniEntry> entries = {
      {"[A", "K", "v1"},
      {"", "K", "v2"},
      {"A;B", "K[1]", "v3"},
      {"A", "K;x", ";v4"},
      {"A", "K=", "x"},
      {"A b", "K b", "= a"},
      {"\xc3\xa4", "\xc3\xa4", "\xc3\xa4"},
  };
  for (const IniEntry& entry : entries) {
    SCOPED_TRACE(entry.section + "/" + entry.key);
    if (KeyFault(entry.key)) {
      EXPECT_THROW(ini.WriteString(entry.section, entry.key, entry.value), BrambleError);
      continue;
    }
    ini.WriteString(entry.section, entry.key, entry.value);
    EXPECT_EQ(ini.ReadString(entry.section, entry.key, "<none>"), entry.value);
  }
}

// ---------------------------------------------------------------------------
// A randomized loop: random files, random entries, written one by one or
// in a batch, then read back.

// Random text from the bytes that matter to the format, in runs that make
// names collide now and then.
class Generator {
 public:
  explicit Generator(uint32_t seed) : random_(seed) {}

  size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
  bool OneIn(size_t n) { return Below(n) == 0; }

  std::string Text(size_t longest, std::string_view alphabet) {
    std::string text;
    const size_t length = Below(longest + 1);
    for (size_t i = 0; i < length; ++i) text += alphabet[Below(alphabet.size())];
    return text;
  }

  // Few letters in either case, and often a name the round used before, so
  // sections and keys meet again: in the file (a key twice in a section, a
  // section twice), and between the file and what is written to it.
  std::string Name() {
    if (!used_.empty() && OneIn(2)) return used_[Below(used_.size())];
    std::string name = std::string(1, "aAbB"[Below(4)]) + Text(2, "aAbB");
    if (OneIn(6)) name += Text(2, " =[];\t\"'");
    if (OneIn(16)) name = Text(4, kTricky);
    used_.push_back(name);
    return name;
  }
  std::string Value() {
    if (OneIn(50)) return std::string(3000 + Below(3000), "xy "[Below(3)]);
    return Text(10, OneIn(10) ? kTricky : kPlain);
  }

  // A line a person or another program might have left in the file.
  std::string Line() {
    switch (Below(8)) {
      case 0:
        return "[" + Name() + (OneIn(4) ? "" : "]") + (OneIn(6) ? " tail" : "");
      case 1:
        return "; " + Text(6, kTricky);
      case 2:
        return Text(3, " \t");
      case 3:
        return Text(8, kTricky);
      default:
        return Text(2, " \t") + Name() + Text(2, " \t") + "=" + Text(8, kTricky);
    }
  }
  std::string File() {
    used_.clear();
    std::string file;
    const char* const breaks[] = {"\n", "\r\n", "\r"};
    const char* const style = breaks[Below(3)];
    const size_t lines = Below(14);
    for (size_t i = 0; i < lines; ++i) {
      file += Line();
      file += OneIn(10) ? breaks[Below(3)] : style;
    }
    if (OneIn(3) && !file.empty()) file.pop_back();  // an unfinished last line
    return file;
  }

 private:
  static constexpr std::string_view kTricky{"aAbB =\"'[];\t\r\n\0\xe4", 16};
  static constexpr std::string_view kPlain{"aAbB =\"'[];\t\xe4"};
  std::mt19937 random_;
  std::vector<std::string> used_;  // the names of this round
};

std::string Folded(const std::string& text) {
  std::string folded = text;
  for (char& c : folded) c = ToAsciiUpper(c);
  return folded;
}

bool Storable(const IniEntry& entry) {
  return !SectionFault(entry.section) && !KeyFault(entry.key) && !ValueFault(entry.value);
}

std::string Describe(const std::string& before, const std::vector<IniEntry>& entries) {
  std::string text = "file before: [" + before + "]\nentries:";
  for (const IniEntry& e : entries)
    text += "\n  [" + e.section + "] [" + e.key + "] [" + e.value + "]";
  return text;
}

TEST(IniRoundTripTest, WhatIsWrittenReadsBackAndEverythingElseStaysAsItWas) {
  constexpr uint32_t kSeed = 20240611;
  Generator gen(kSeed);
  TempDir dir;
  const std::string path = dir / "fuzz.ini";
  int written_rounds = 0, refused_rounds = 0;
  for (int round = 0; round < 600; ++round) {
    SCOPED_TRACE("seed " + std::to_string(kSeed) + ", round " + std::to_string(round));
    const std::string before = gen.File();
    WriteFile(path, before);
    std::vector<IniEntry> entries(1 + gen.Below(6));
    for (IniEntry& entry : entries) entry = {gen.Name(), gen.Name(), gen.Value()};
    // Names to look up besides the written ones.
    std::vector<std::pair<std::string, std::string>> probes;
    for (int i = 0; i < 8; ++i) probes.emplace_back(gen.Name(), gen.Name());
    const IniSnapshot old = IniFile(path).Snapshot();

    IniFile ini(path);
    const bool batch = gen.OneIn(2);
    std::map<std::pair<std::string, std::string>, std::string> expected;
    bool refused = false;
    for (size_t i = 0; i < entries.size() && (batch || !refused); ++i) {
      if (!Storable(entries[i])) refused = true;
      if (!batch) {
        const std::string file = ReadFile(path);
        if (refused) {
          EXPECT_THROW(ini.WriteString(entries[i].section, entries[i].key, entries[i].value),
                       BrambleError);
          EXPECT_EQ(ReadFile(path), file) << Describe(before, entries);
        } else {
          ini.WriteString(entries[i].section, entries[i].key, entries[i].value);
        }
      }
      if (!refused) {
        expected[{Folded(entries[i].section), Folded(entries[i].key)}] = entries[i].value;
      }
    }
    if (batch) {
      if (refused) {
        EXPECT_THROW(ini.WriteValues(entries), BrambleError);
        EXPECT_EQ(ReadFile(path), before) << Describe(before, entries);
        expected.clear();
      } else {
        ini.WriteValues(entries);
      }
    }
    (refused ? refused_rounds : written_rounds)++;

    const IniSnapshot now = ini.Snapshot();
    for (const IniEntry& entry : entries) {
      const auto it = expected.find({Folded(entry.section), Folded(entry.key)});
      if (it == expected.end()) continue;
      EXPECT_EQ(now.ReadString(entry.section, entry.key, "\n<none>"), it->second)
          << Describe(before, entries) << "\nfile after: [" << ReadFile(path) << "]";
    }
    for (const auto& [section, key] : probes) {
      if (expected.contains({Folded(section), Folded(key)})) continue;
      EXPECT_EQ(now.ReadString(section, key, "\n<none>"), old.ReadString(section, key, "\n<none>"))
          << "[" << section << "] [" << key << "]\n"
          << Describe(before, entries);
    }
    // What was read, written again, leaves the file as it is.
    if (!refused && !expected.empty()) {
      const std::string after = ReadFile(path);
      std::vector<IniEntry> again;
      for (const IniEntry& entry : entries)
        again.push_back({entry.section, entry.key, now.ReadString(entry.section, entry.key, "")});
      ini.WriteValues(again);
      EXPECT_EQ(ReadFile(path), after) << Describe(before, entries);
    }
    if (HasFailure()) break;
  }
  // The generator reaches both kinds of round.
  EXPECT_GT(written_rounds, 100);
  EXPECT_GT(refused_rounds, 100);
}

// Many sections of many keys in one write, names meeting in other cases,
// sections coming back later in the file: every key reads back, through one
// snapshot and through reads of its own.
TEST(IniRoundTripTest, ManySectionsOfManyKeysReadBackAfterOneWrite) {
  std::mt19937 random(7);
  const auto pick = [&](std::string_view alphabet, size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    return text;
  };
  TempDir dir;
  const std::string path = dir / "many.ini";
  // What another program left: the same sections, partly, in other cases.
  std::string before = "; kept as it is\n";
  for (int section = 0; section < 60; section += 3)
    before += "[SECTION" + std::to_string(section) + "]\nOld=1\n";
  WriteFile(path, before);

  std::vector<IniEntry> entries;
  std::map<std::pair<std::string, std::string>, std::string> expected;
  for (int round = 0; round < 3000; ++round) {
    IniEntry entry{"Section" + std::to_string(random() % 60),
                   pick("abcdefABCDEF", 1 + random() % 3) + std::to_string(random() % 40),
                   pick("xyz \"'=[];\t\xe4", random() % 24)};
    if (random() % 2) entry.section = Folded(entry.section);
    expected[{Folded(entry.section), Folded(entry.key)}] = entry.value;
    entries.push_back(std::move(entry));
  }
  IniFile ini(path);
  ini.WriteValues(entries);

  const IniSnapshot snapshot = ini.Snapshot();
  for (const IniEntry& entry : entries) {
    const std::string& value = expected.at({Folded(entry.section), Folded(entry.key)});
    ASSERT_EQ(snapshot.ReadString(entry.section, entry.key, "\n<none>"), value)
        << "[" << entry.section << "] " << entry.key;
  }
  for (int section = 0; section < 60; section += 3)
    EXPECT_EQ(snapshot.ReadString("section" + std::to_string(section), "old", ""), "1");
  EXPECT_EQ(IniFile(path).ReadString(entries.back().section, entries.back().key, "\n<none>"),
            expected.at({Folded(entries.back().section), Folded(entries.back().key)}));
  EXPECT_EQ(ReadFile(path).rfind("; kept as it is\n", 0), 0u);
}

}  // namespace
}  // namespace bramble
