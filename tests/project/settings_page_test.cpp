// The Project Settings page on a form: what a change of each control runs,
// and that reading and resetting run it only for values that really change.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

using F = SettingField;

// The colours of a form with default settings are black text on a white page; colour indices 0 and
// 15 give the same two.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
// These pages must follow the colour and syntax settings together. The helpers below walk this
// list, so a page left out of it goes unchecked.
constexpr std::array kTextPages = {PageId::kSource, PageId::kErrors, PageId::kHtml,
                                   PageId::kLogbook};

class SettingsPageTest : public FormFixture {
 protected:
  // The record of view parts is emptied once the form exists, so a test counts only what its own
  // steps cause. A test that loops calls this once a round to start again from the defaults.
  TMainForm& Fresh() {
    TMainForm& f = Create();
    sink.parts.clear();
    return f;
  }
  // The file name is the same on each call, so a test must read one body before it asks for the
  // next.
  std::string Jps(const std::string& body) {
    const std::string path = dir / "Project.jps";
    WriteFile(path, body);
    return path;
  }
  // The button is looked up by its hint, not by its place on the toolbar. If none matches, the
  // added failure keeps the returned false from passing where a disabled button is expected.
  bool SaveButtonEnabled() const {
    for (const ToolButton& button : form->Toolbar().Buttons()) {
      if (std::string(button.row->hint) == "Save") return button.enabled;
    }
    ADD_FAILURE() << "no Save button";
    return false;
  }
  void ExpectPageColors(Rgb foreground, Rgb background) {
    for (PageId page : kTextPages) {
      EXPECT_EQ(PageOf(page).Foreground(), foreground) << static_cast<int>(page);
      EXPECT_EQ(PageOf(page).Background(), background) << static_cast<int>(page);
    }
  }
};

// One control's change and what it must cause. The value has to differ from the default, because a
// value equal to the current one runs no handling and the case would fail.
struct ChangeCase {
  const char* control;
  SettingField field;
  SettingValue value;
  bool modifies;
  bool toolbar;  // the window is told to show or hide the toolbar
  bool colors;   // the pages are recoloured
};

// Whether a compiler option also clears Compiled cannot be seen yet: nothing
// sets it before the compiler arrives.
const ChangeCase kChangeCases[] = {
    {"Depend", F::kDepend, {1, {}}, true, false, false},
    {"Nowarn", F::kNowarn, {1, {}}, true, false, false},
    {"Verbose", F::kVerbose, {1, {}}, true, false, false},
    {"Nowrite", F::kNowrite, {1, {}}, true, false, false},
    {"Deprecation", F::kDeprecation, {1, {}}, true, false, false},
    {"major version", F::kMajorVersion, {2, {}}, true, false, false},
    {"standard version", F::kStandardVersion, {-1, {}}, true, false, false},
    {"minor version", F::kMinorVersion, {17, {}}, true, false, false},
    {"Show Toolbar", F::kShowToolbar, {0, {}}, false, true, false},
    {"Auto Indent", F::kAutoIndent, {0, {}}, true, false, false},
    {"Auto SmartRef", F::kAutoRef, {2, {}}, true, false, false},
    {"Also Check for Keywords", F::kKeywords, {0, {}}, true, false, false},
    {"Jump On Error", F::kJumpOnError, {0, {}}, true, false, false},
    {"Backup Source Code", F::kBackupSourceCode, {0, {}}, true, false, false},
    {"foreground colour", F::kForegroundIndex, {4, {}}, true, false, true},
    {"background colour", F::kBackgroundIndex, {11, {}}, true, false, true},
    {"Syntax Colours", F::kSyntaxColors, {0, {}}, true, false, true},
    {"Name", F::kName, {0, "Ann"}, true, false, false},
    {"E-mail", F::kEmail, {0, "ann@example.org"}, true, false, false},
    {"Homepage", F::kHomepage, {0, "example.org"}, true, false, false},
    {"Notes", F::kNotes, {0, "first try"}, true, false, false},
    {"phase", F::kPhase, {0, "Design"}, false, false, false},
};

TEST_F(SettingsPageTest, EachControlRunsItsOwnChangeHandling) {
  for (const ChangeCase& c : kChangeCases) {
    // Each case needs a new form, since the modified mark and the changed value of one case would
    // spoil the next.
    TMainForm& f = Fresh();
    f.SettingsPage().ProjectSettingChanged(c.field, c.value);
    EXPECT_EQ(f.SettingsPage().Settings().Value(c.field), c.value) << c.control;
    EXPECT_EQ(f.Project().Modified(), c.modifies) << c.control;
    EXPECT_EQ(f.StatusText(StatusPanel::kModified), c.modifies ? "Modified" : "Unmodified")
        << c.control;
    EXPECT_EQ(SaveButtonEnabled(), c.modifies) << c.control;
    EXPECT_EQ(sink.Count(project::view::kToolbarVisible), c.toolbar ? 1 : 0) << c.control;
    // How many notices a recolouring sends is left open, so this only tells some from none, while
    // the toolbar and the settings page are counted exactly.
    EXPECT_EQ(sink.Count(project::view::kEditorColors) > 0, c.colors) << c.control;
    EXPECT_EQ(sink.Count(project::view::kSettingsPage), 1) << c.control << ": the page shows it";
  }
}

TEST_F(SettingsPageTest, ChangingOnlyThePhaseDoesNotMarkTheProjectModified) {
  TMainForm& f = Fresh();
  // A new form's phase is "Analysis", so each of these, the empty text included, is a real change
  // and not one skipped as equal.
  for (const char* phase : {"Testing (beta)", "Beta 2", ""}) {
    f.SettingsPage().ProjectSettingChanged(F::kPhase, {0, phase});
    EXPECT_EQ(f.SettingsPage().Settings().Text(F::kPhase), phase);
    EXPECT_FALSE(f.Project().Modified()) << phase;
    EXPECT_EQ(f.StatusText(StatusPanel::kModified), "Unmodified") << phase;
  }
}

TEST_F(SettingsPageTest, ShowToolbarLeavesModifiedAsItWas) {
  TMainForm& f = Fresh();
  f.SettingsPage().ProjectSettingChanged(F::kShowToolbar, {0, {}});
  EXPECT_FALSE(f.SettingsPage().ToolbarVisible());
  EXPECT_FALSE(f.Project().Modified());
  // The call leaves the project marked in spite of its false argument; the check after the next
  // change needs the mark to be there already.
  f.SetModified(false);
  f.SettingsPage().ProjectSettingChanged(F::kShowToolbar, {1, {}});
  EXPECT_TRUE(f.SettingsPage().ToolbarVisible());
  EXPECT_TRUE(f.Project().Modified()) << "showing the toolbar must not clear the mark either";
  EXPECT_EQ(sink.Count(project::view::kToolbarVisible), 2);
}

TEST_F(SettingsPageTest, ColourGridRecoloursEveryTextPage) {
  TMainForm& f = Fresh();
  ExpectPageColors(kBlack, kWhite);
  f.SettingsPage().ProjectSettingChanged(F::kForegroundIndex, {4, {}});
  ExpectPageColors(Rgb{0, 0, 128}, kWhite);
  f.SettingsPage().ProjectSettingChanged(F::kBackgroundIndex, {11, {}});
  ExpectPageColors(Rgb{0, 0, 128}, Rgb{255, 255, 0});
  // Only the low eight bits pick the colour.
  f.SettingsPage().ProjectSettingChanged(F::kForegroundIndex, {256 + 12, {}});
  // 256 + 12 is 268, whose low eight bits are 12, the index of this blue; the background set
  // before stays.
  ExpectPageColors(Rgb{0, 0, 255}, Rgb{255, 255, 0});
}

TEST_F(SettingsPageTest, SyntaxColoursBoxReachesEveryTextPage) {
  TMainForm& f = Fresh();
  // Each page colours its own language's syntax, if it has one.
  auto expect_syntax = [&](bool on) {
    for (PageId page : kTextPages) {
      EXPECT_EQ(PageOf(page).SyntaxColors(), on) << static_cast<int>(page);
    }
  };
  expect_syntax(true);
  f.SettingsPage().ProjectSettingChanged(F::kSyntaxColors, {0, {}});
  expect_syntax(false);
  ExpectPageColors(kBlack, kWhite);
  f.SettingsPage().ReadProjectSettings(
      Jps("[EditorSettings]\nSyntaxColours=1\nBackgroundIndex=4\n"));
  expect_syntax(true);
  ExpectPageColors(kBlack, Rgb{0, 0, 128});
  // This file has no BackgroundIndex, so the read puts the default back and the pages turn white
  // again instead of keeping index 4.
  f.SettingsPage().ReadProjectSettings(Jps("[EditorSettings]\nSyntaxColours=0\n"));
  expect_syntax(false);
  ExpectPageColors(kBlack, kWhite);
  f.SettingsPage().ResetProjectSettings();
  expect_syntax(true);
}

TEST_F(SettingsPageTest, ValueEqualToTheCurrentOneRunsNothing) {
  TMainForm& f = Fresh();
  for (const SettingRow& row : SettingTable()) {
    // Each field is handed the value it already holds. Nothing is cleared between rows, so a row
    // that does run something makes the later rows fail too; the first failure names the culprit.
    f.SettingsPage().ProjectSettingChanged(row.field, f.SettingsPage().Settings().Value(row.field));
    EXPECT_TRUE(sink.parts.empty()) << row.key;
    EXPECT_FALSE(f.Project().Modified()) << row.key;
  }
  // Values that the control would show as the current one.
  struct Same {
    SettingField field;
    SettingValue value;
  };
  const Same same[] = {
      {F::kShowToolbar, {5, {}}},                            // any non-zero number is checked
      {F::kAutoIndent, {-1, {}}},   {F::kAutoRef, {9, {}}},  // no such state: the default, checked
      {F::kPhase, {3, "Analysis"}},                          // a text field ignores the number
      {F::kDepend, {0, "yes"}},                              // a flag ignores the text
  };
  // What counts is the state the control would show: 5 means checked, which the toolbar box
  // already is, so no handling runs.
  for (const Same& s : same) {
    f.SettingsPage().ProjectSettingChanged(s.field, s.value);
    EXPECT_TRUE(sink.parts.empty()) << RowOf(s.field).key;
    EXPECT_FALSE(f.Project().Modified()) << RowOf(s.field).key;
  }
}

TEST_F(SettingsPageTest, ReadingAFileEqualToTheCurrentRecordMarksNothing) {
  TMainForm& f = Fresh();
  // The defaults, read from a file that does not exist.
  f.SettingsPage().ReadProjectSettings(dir / "Missing.jps");
  EXPECT_FALSE(f.Project().Modified());
  // Nothing of the page changed; the SmartRef line looks the caret up after
  // every read (its text and its keyword's hint), which is no change of the
  // settings.
  for (const ViewPart& part : sink.parts) {
    EXPECT_TRUE(part == editor::view::kSmartRef || part == editor::view::kSmartRefHint)
        << part.name;
  }

  // These changes cover a flag, the toolbar, a three-state box, a colour, texts and a marker, all
  // moved away from the defaults. A read that passed through the defaults on its way would then
  // show up as changes.
  f.SettingsPage().ProjectSettingChanged(F::kDepend, {1, {}});
  f.SettingsPage().ProjectSettingChanged(F::kShowToolbar, {0, {}});
  f.SettingsPage().ProjectSettingChanged(F::kAutoRef, {2, {}});
  f.SettingsPage().ProjectSettingChanged(F::kForegroundIndex, {9, {}});
  f.SettingsPage().ProjectSettingChanged(F::kName, {0, "Ann"});
  f.SettingsPage().ProjectSettingChanged(F::kPhase, {0, "Beta 2"});
  f.SettingsPage().ProjectSettingChanged(MarkerField(4), {12, {}});
  const std::string path = dir / "Same.jps";
  f.SettingsPage().WriteProjectSettings(path);
  // The changes above set the mark and filled the record; both are cleared so that the checks
  // below see only the read.
  f.ClearModified();
  sink.parts.clear();

  f.SettingsPage().ReadProjectSettings(path);
  EXPECT_FALSE(f.Project().Modified());
  EXPECT_EQ(f.StatusText(StatusPanel::kModified), "Unmodified");
  EXPECT_EQ(sink.Count(project::view::kSettingsPage), 0);
  EXPECT_EQ(sink.Count(project::view::kToolbarVisible), 0);
  EXPECT_EQ(sink.Count(project::view::kEditorColors), 0);
  EXPECT_EQ(f.SettingsPage().Bookmark(4), 12);
}

TEST_F(SettingsPageTest, ReadingAChangedCompilerOptionMarksModified) {
  TMainForm& f = Fresh();
  f.SettingsPage().ReadProjectSettings(Jps("[CompilerOptions]\nNowarn=1\n"));
  EXPECT_TRUE(f.SettingsPage().Settings().Flag(F::kNowarn));
  EXPECT_TRUE(f.Project().Modified());
  // Keys missing from the file read as their defaults, which this form already has, so Nowarn is
  // the one change and the page is told once.
  EXPECT_EQ(sink.Count(project::view::kSettingsPage), 1);
  EXPECT_EQ(sink.Count(project::view::kEditorColors), 0) << "the colours did not change";
}

TEST_F(SettingsPageTest, ResetKeepsKeywordCheckAndCaret) {
  // With 1, the default, the expected record equals the plain defaults; only 0 shows that a reset
  // carries the old choice over.
  for (int32_t keywords : {0, 1}) {
    TMainForm& f = Fresh();
    MemoryPage& source = PageOf(PageId::kSource);
    source.Load("line one\r\nline two\r\n");
    // Offset 12 is the third character of "line two", as the first line takes 8 characters and its
    // CR LF 2. The caret has to stand away from 0 to show that a reset leaves it alone.
    source.SetSelection(12, 0);
    f.SettingsPage().ProjectSettingChanged(F::kKeywords, {keywords, {}});
    f.SettingsPage().ProjectSettingChanged(F::kVerbose, {1, {}});
    f.SettingsPage().ProjectSettingChanged(F::kMinorVersion, {3, {}});
    f.SettingsPage().ProjectSettingChanged(F::kBuild, {41, {}});
    f.SettingsPage().ProjectSettingChanged(F::kBuildTime, {95, {}});
    f.SettingsPage().ProjectSettingChanged(F::kShowToolbar, {0, {}});
    f.SettingsPage().ProjectSettingChanged(F::kAutoRef, {0, {}});
    f.SettingsPage().ProjectSettingChanged(F::kForegroundIndex, {15, {}});
    f.SettingsPage().ProjectSettingChanged(F::kBackgroundIndex, {0, {}});
    f.SettingsPage().ProjectSettingChanged(F::kNotes, {0, "x"});
    f.SettingsPage().ProjectSettingChanged(F::kPhase, {0, "Design"});
    // Markers 0 to 9 get the values 1 to 10, none of them the -1 that a reset marker has.
    for (int digit = 0; digit <= 9; ++digit)
      f.SettingsPage().ProjectSettingChanged(MarkerField(digit), {digit + 1, {}});
    // Without this, the mark left by the changes above would satisfy the last check whatever the
    // reset did.
    f.ClearModified();

    f.SettingsPage().ResetProjectSettings();

    // Whole records are compared, so a field that the reset forgets fails here even without a
    // check of its own.
    ProjectSettings want = ProjectSettings::Defaults();
    want.SetNumber(F::kKeywords, keywords);
    EXPECT_EQ(f.SettingsPage().Settings(), want) << "keywords " << keywords;
    EXPECT_EQ(f.SettingsPage().Settings().Flag(F::kKeywords), keywords != 0);
    EXPECT_EQ(f.SettingsPage().Build(), 0);
    EXPECT_EQ(f.SettingsPage().BuildTime(), 0);
    for (int digit = 0; digit <= 9; ++digit)
      EXPECT_EQ(f.SettingsPage().Bookmark(digit), -1) << digit;
    EXPECT_TRUE(f.SettingsPage().ToolbarVisible());
    ExpectPageColors(kBlack, kWhite);
    EXPECT_EQ(source.SelStart(), 12);
    EXPECT_EQ(source.SelLength(), 0);
    EXPECT_TRUE(f.Project().Modified()) << "a changed option ran its handling";
  }
}

TEST_F(SettingsPageTest, ResettingTheResetRecordRunsNothing) {
  TMainForm& f = Fresh();
  // A new form already holds the record that a reset makes, so no field differs and no handling
  // runs.
  f.SettingsPage().ResetProjectSettings();
  EXPECT_FALSE(f.Project().Modified());
  EXPECT_TRUE(sink.parts.empty());
}

TEST_F(SettingsPageTest, AutoSmartRefClickCyclesUncheckedGrayedChecked) {
  TMainForm& f = Fresh();
  f.SettingsPage().ProjectSettingChanged(F::kAutoRef, {0, {}});
  // 2 is grayed, 1 checked and 0 unchecked. The start is 0, and the fourth click shows that the
  // cycle closes.
  for (int32_t next : {2, 1, 0, 2}) {
    f.ClearModified();
    f.SettingsPage().AutoSmartRefCheckBoxClick();
    EXPECT_EQ(f.SettingsPage().Settings().Number(F::kAutoRef), next);
    // Grayed does not count as checked; only 1 does.
    EXPECT_EQ(f.SettingsPage().AutoSmartRefChecked(), next == 1) << next;
    EXPECT_TRUE(f.Project().Modified()) << next;
  }
}

TEST_F(SettingsPageTest, ReadingColourIndicesTurnsEveryPageWhiteOnBlack) {
  TMainForm& f = Fresh();
  f.SettingsPage().ReadProjectSettings(
      Jps("[EditorSettings]\nForegroundIndex=15\nBackgroundIndex=0\n"));
  ExpectPageColors(kWhite, kBlack);
  ProjectSettings want = ProjectSettings::Defaults();
  want.SetNumber(F::kForegroundIndex, 15);
  want.SetNumber(F::kBackgroundIndex, 0);
  EXPECT_EQ(f.SettingsPage().Settings(), want);
  EXPECT_GT(sink.Count(project::view::kEditorColors), 0);
  EXPECT_TRUE(f.Project().Modified()) << "reading runs the colour grid's handling";
  EXPECT_EQ(sink.Count(project::view::kToolbarVisible), 0);
}

TEST_F(SettingsPageTest, ReadingTheStoredCaretPlacesItInTheSource) {
  TMainForm& f = Fresh();
  PageOf(PageId::kSource).Load("0123456789\r\n\r\nabcdefgh\r\n");
  f.SettingsPage().ReadProjectSettings(Jps("[Positions]\nSourceY=3\nSourceX=5\n"));
  EXPECT_EQ(PageOf(PageId::kSource).SelStart(), 18);
  EXPECT_EQ(PageOf(PageId::kSource).SelLength(), 0);
  EXPECT_EQ(f.StatusText(StatusPanel::kCaret), "5 : 3");
}

TEST_F(SettingsPageTest, StoredCaretBeyondTheTextLandsAtItsEnd) {
  TMainForm& f = Fresh();
  PageOf(PageId::kSource).Load("ab\r\ncd");
  f.SettingsPage().ReadProjectSettings(Jps("[Positions]\nSourceY=9\nSourceX=1\n"));
  EXPECT_EQ(PageOf(PageId::kSource).SelStart(), 6);
  EXPECT_EQ(f.StatusText(StatusPanel::kCaret), "3 : 2");
}

}  // namespace
}  // namespace bramble::testing
