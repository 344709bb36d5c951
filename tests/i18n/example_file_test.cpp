// The example language file that ships in data/: a person copies it beside
// the executable, so it must hold every key of the table, in its section,
// and nothing the editor would silently ignore.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "common/file_io.hpp"
#include "common/ini_file.hpp"
#include "common/pages.hpp"
#include "i18n/language_file.hpp"
#include "shell/menu_table.hpp"

namespace bramble::testing {
namespace {

const std::string kExample = std::string(BRAMBLE_DATA_DIR) + "/bramble.de.lng";

std::string Bytes() {
  const auto bytes = ReadFileBytes(kExample);
  EXPECT_TRUE(bytes.has_value()) << kExample;
  return bytes.value_or("");
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

TEST(ExampleLanguageFile, HoldsEveryKeyOfTheTableWithACaption) {
  const IniSnapshot file(Bytes());
  constexpr std::string_view kMissing = "\x01missing";
  for (const i18n::LanguageKey& key : i18n::LanguageKeys()) {
    const std::string value = file.ReadString(key.section, i18n::CaptionKey(key), kMissing);
    EXPECT_NE(value, kMissing) << "[" << key.section << "] " << i18n::CaptionKey(key);
    EXPECT_FALSE(value.empty()) << "[" << key.section << "] " << i18n::CaptionKey(key);
  }
}

// A misspelt key, or one filed under the wrong menu, would be read by
// nobody while its caption stayed empty.
TEST(ExampleLanguageFile, HoldsNoKeyTheTableLacks) {
  std::set<std::pair<std::string, std::string>> known;
  for (const i18n::LanguageKey& key : i18n::LanguageKeys()) {
    known.emplace(key.section, i18n::CaptionKey(key));
  }
  const std::string bytes = Bytes();
  std::string section;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    const std::string_view line = Trimmed(std::string_view(bytes).substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      ASSERT_EQ(line.back(), ']') << line;
      section = std::string(line.substr(1, line.size() - 2));
      continue;
    }
    const size_t equals = line.find('=');
    ASSERT_NE(equals, std::string_view::npos) << "not a key: " << line;
    const std::string name(Trimmed(line.substr(0, equals)));
    EXPECT_TRUE(known.contains({section, name})) << "[" << section << "] " << name;
  }
}

// Applied as start-up applies it, the file translates every caption of the
// table: none stays empty and none keeps its English text.
TEST(ExampleLanguageFile, TranslatesEveryCaptionItReaches) {
  MenuModel menus(BuiltInMenuTable());
  std::array<std::string, kPageCount> tabs;
  for (int i = 0; i < kPageCount; ++i) tabs[i] = kPageTable[i].caption;
  ASSERT_EQ(i18n::LoadLanguageFile(kExample, {menus, tabs}), i18n::LanguageFileUse::kApplied);
  const MenuModel english(BuiltInMenuTable());
  for (const i18n::LanguageKey& key : i18n::LanguageKeys()) {
    for (const char* component : {key.component, key.also[0], key.also[1]}) {
      if (!component) continue;
      if (std::string(key.section) == "TabSheets" && component == key.component) continue;
      EXPECT_FALSE(menus.Item(component).caption.empty()) << component;
      EXPECT_NE(menus.Item(component).caption, english.Item(component).caption) << component;
    }
  }
  for (int i = 0; i < kPageCount; ++i) {
    EXPECT_FALSE(tabs[i].empty()) << kPageTable[i].component;
    EXPECT_NE(tabs[i], kPageTable[i].caption) << kPageTable[i].component;
  }
}

}  // namespace
}  // namespace bramble::testing
