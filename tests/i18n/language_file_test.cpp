// The language file beside the pretend executable, applied by a real
// TMainForm's start-up.
#include "i18n/language_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "shell/menu_table.hpp"
#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

using i18n::LanguageKey;
using i18n::LanguageKeys;

// Every component a key of the table gives a caption to.
std::set<std::string> Translatable() {
  std::set<std::string> names;
  for (const LanguageKey& key : LanguageKeys()) {
    names.insert(key.component);
    // Slots of also that a key does not use are null and are skipped. Collecting into a set means
    // each component is checked once, whatever number of keys name it.
    for (const char* other : key.also) {
      if (other) names.insert(other);
    }
  }
  return names;
}

// Looks through the menu rows first and the page rows second. A name in neither table records a
// failure but does not stop the test, so the caller goes on comparing with an empty caption.
std::string BuiltInCaption(const std::string& component) {
  for (const MenuRow& row : BuiltInMenuTable()) {
    if (component == row.name) return row.caption;
  }
  for (const PageRow& page : kPageTable) {
    if (component == page.component) return page.caption;
  }
  ADD_FAILURE() << component << " is no component of the main window";
  return {};
}

// What the captions of the translatable components not named in a case
// become.
enum class Rest { kBuiltIn, kEmpty };

// One language file and the captions it must lead to. Components that a key can reach but captions
// does not list are checked against rest, so a case spells out just the captions its file sets.
struct LanguageCase {
  const char* what;
  std::optional<std::string> file;              // nullopt: no language file
  std::map<std::string, std::string> captions;  // component -> caption
  Rest rest;
};

// The cases after the first share one rule: once a file is applied, a translatable caption without
// a key in it becomes empty and does not fall back to English. With only the File1 section
// present, for example, Undo1 is expected to be "".
const LanguageCase kCases[] = {
    {"no file beside the executable", std::nullopt, {}, Rest::kBuiltIn},
    {"only the File1 section",
     "[File1]\nFile1.Caption=&Datei\nNew1.Caption=&Neu...\nExit1.Caption=&Beenden\n",
     {{"File1", "&Datei"}, {"New1", "&Neu..."}, {"Exit1", "&Beenden"}},
     Rest::kEmpty},
    {"a caption without an ampersand",
     "[File1]\nFile1.Caption=Datei\n",
     {{"File1", "Datei"}},
     Rest::kEmpty},
    {"an ampersand in the middle and a doubled one",
     "[Insert1]\nDateTime1.Caption=Da&tum && Zeit\n",
     {{"DateTime1", "Da&tum && Zeit"}},
     Rest::kEmpty},
    {"a page key also renames its Import and Export items",
     "[TabSheets]\nSourceCodeTabSheet.Caption=&Quelltext\n",
     {{"SourceCodeTabSheet", "&Quelltext"},
      {"SourceCode1", "&Quelltext"},
      {"SourceCode2", "&Quelltext"}},
     Rest::kEmpty},
    {"an Edit key also renames its pop-up menu item",
     "[Edit1]\nUndo1.Caption=&Rueckgaengig\nSelectAll1.Caption=Alles\n",
     {{"Undo1", "&Rueckgaengig"},
      {"Undo2", "&Rueckgaengig"},
      {"SelectAll1", "Alles"},
      {"SelectAll2", "Alles"}},
     Rest::kEmpty},
    {"section and key names in any case, values trimmed and unquoted",
     "[hElP1]\nhelp1.CAPTION =   &Hilfe  \nABOUT1.caption=\"  Info \"\n",
     {{"Help1", "&Hilfe"}, {"About1", "  Info "}},
     Rest::kEmpty},
    {"a key in the wrong section counts as missing",
     "[Edit1]\nFile1.Caption=&Datei\n",
     {},
     Rest::kEmpty},
    {"a value longer than 2047 characters is kept whole",
     "[Tools1]\nCalculator1.Caption=" + std::string(3000, 'x') + "\n",
     {{"Calculator1", std::string(3000, 'x')}},
     Rest::kEmpty},
    {"an empty file empties every caption of the table", "", {}, Rest::kEmpty},
    {"line breaks of another system",
     "[Compile1]\r\nRun1.Caption=&Starten\r\n",
     {{"Run1", "&Starten"}},
     Rest::kEmpty},
};

class LanguageFileTest : public FormFixture {
 protected:
  std::string LanguagePath() const { return dir / "bramble.lng"; }

  // Page tabs keep their captions in PageCaptions(), by page index, and menu items keep theirs in
  // the menu model. Page names are tried first and return early, so a tab name such as
  // SourceCodeTabSheet is not looked up among the menu items.
  void ExpectCaption(const std::string& component, const std::string& expected, const char* what) {
    for (const PageRow& page : kPageTable) {
      if (component == page.component) {
        EXPECT_EQ(form->PageCaptions()[PageIndex(page.id)], expected) << what << ": " << component;
        return;
      }
    }
    EXPECT_EQ(form->Menus().Item(component).caption, expected) << what << ": " << component;
  }
};

TEST_F(LanguageFileTest, CaptionsFollowTheFileAsItStandsAtStartUp) {
  const std::set<std::string> translatable = Translatable();
  // The other captions as start-up gives them without a language file (the
  // recent-file items get their "&1  " prefixes there).
  Create();
  // Names and captions are copied into strings here, so the baseline does not depend on the form
  // that later Create() calls set up.
  std::map<std::string, std::string> untranslated;
  for (const MenuItem& item : form->Menus().Items()) untranslated[item.name] = item.caption;
  for (const LanguageCase& c : kCases) {
    // Removing the file first keeps one case's text from reaching the next. The new text has to be
    // on disk before Create(), because the captions are taken from it during start-up.
    std::filesystem::remove(LanguagePath());
    if (c.file) WriteFile(LanguagePath(), *c.file);
    Create();
    for (const auto& [component, caption] : c.captions) {
      // Catches a case that names a component no key can translate, which would be a mistake in
      // the case table and not in the start-up code.
      EXPECT_TRUE(translatable.contains(component)) << c.what << ": " << component;
      ExpectCaption(component, caption, c.what);
    }
    for (const std::string& component : translatable) {
      if (c.captions.contains(component)) continue;
      ExpectCaption(component, c.rest == Rest::kBuiltIn ? BuiltInCaption(component) : "", c.what);
    }
    // Whatever the file says, the captions it does not list stay built in.
    for (const MenuItem& item : form->Menus().Items()) {
      // Translatable items were checked above. For the others, an item name absent from the
      // baseline makes operator[] yield an empty string, so a new item with a caption fails here
      // too.
      if (translatable.contains(item.name)) continue;
      EXPECT_EQ(item.caption, untranslated[item.name]) << c.what << ": " << item.name;
    }
    // The form is shut down before the file is read back, so a write made during shutdown would
    // show up as well. The case without a file expects the empty string.
    form->FormDestroy();
    EXPECT_EQ(ReadFile(LanguagePath()), c.file.value_or("")) << c.what << ": never written";
  }
}

TEST_F(LanguageFileTest, EveryKeyOfTheTableReachesAllItsComponents) {
  std::string file;
  std::string section;
  for (const LanguageKey& key : LanguageKeys()) {
    // A header is written whenever the section differs from that of the previous key, so keys
    // listed section by section give one header for each section.
    if (key.section != section) {
      section = key.section;
      file += "[" + section + "]\n";
    }
    // The value is the key's own component name in angle brackets, so a wrong caption shows which
    // key it came from.
    file += i18n::CaptionKey(key) + "=<" + key.component + ">\n";
  }
  WriteFile(LanguagePath(), file);
  Create();
  for (const LanguageKey& key : LanguageKeys()) {
    const std::string value = std::string("<") + key.component + ">";
    ExpectCaption(key.component, value, "full file");
    // The linked components take the value of the key, not one made from their own names: Undo2
    // must read "<Undo1>".
    for (const char* other : key.also) {
      if (other) ExpectCaption(other, value, "full file");
    }
  }
}

// A key sits in the section of the menu-bar menu that holds its component,
// and every page tab has its key in "TabSheets": a row filed under another
// menu would read a key no translator writes there.
TEST_F(LanguageFileTest, EachKeyLivesInTheSectionOfItsMenu) {
  Create();
  const MenuModel& menus = form->Menus();
  std::set<std::string> tabs;
  for (const LanguageKey& key : LanguageKeys()) {
    // TabSheets is not a menu, so its keys have no parent chain to climb. Their components are
    // gathered and compared with the page table after the loop.
    if (std::string(key.section) == "TabSheets") {
      tabs.insert(key.component);
      continue;
    }
    // Climbs from the component to the item without a parent. Undo1 ends at Edit1, while File1 has
    // no parent and is its own section.
    std::string top = key.component;
    while (!menus.Item(top).parent.empty()) top = menus.Item(top).parent;
    EXPECT_EQ(top, key.section) << key.component;
  }
  for (const PageRow& page : kPageTable)
    EXPECT_TRUE(tabs.contains(page.component)) << page.component;
}

TEST_F(LanguageFileTest, SomethingThatIsNoReadableFileLeavesTheBuiltInCaptions) {
  // A directory under the language file's name exists but cannot be read as a file. It must count
  // as no file, unlike an empty file, which blanks the captions. One menu caption and the first
  // tab stand for the rest.
  std::filesystem::create_directory(LanguagePath());
  Create();
  EXPECT_EQ(form->Menus().Item("File1").caption, "&File");
  EXPECT_EQ(form->PageCaptions()[0], "Source Code");
}

TEST_F(LanguageFileTest, TheFileIsNamedAfterTheExecutable) {
  const struct {
    const char* executable;
    const char* language_file;
  } cases[] = {
      {"/opt/bramble/bin/bramble", "/opt/bramble/bin/bramble.lng"},
      {"/opt/bramble/bin/bramble.bin", "/opt/bramble/bin/bramble.lng"},
      {"/home/ann/my.tools/Bramble", "/home/ann/my.tools/Bramble.lng"},
  };
  // An extension on the executable's name is replaced and a name without one gets .lng appended.
  // The dot in the folder my.tools must not be taken for the start of an extension.
  for (const auto& c : cases) {
    EXPECT_EQ(i18n::LanguageFilePath(c.executable), c.language_file) << c.executable;
  }
}

}  // namespace
}  // namespace bramble::testing
