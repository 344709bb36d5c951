// The Search menu's commands and the dialogs' buttons on the form: which
// page they act on, what they select and replace, the stop box, and the
// window kept painted during a long scan by the clock.
#include "search/find_replace.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/form_fixture.hpp"

namespace bramble::testing {
namespace {

using search::FindDialogState;
using search::FindSender;
using search::ReplaceButton;
using search::ReplaceDialogState;

class FindReplaceTest : public FormFixture {
 protected:
  search::FindReplace& Search() { return form->FindReplace(); }
  void SourceWith(const std::string& text, int64_t start = 0, int64_t length = 0) {
    PageOf(PageId::kSource).Load(text);
    PageOf(PageId::kSource).SetSelection(start, length);
  }
  void Selected(PageId page, int64_t start, int64_t length) {
    EXPECT_EQ(PageOf(page).SelStart(), start);
    EXPECT_EQ(PageOf(page).SelLength(), length);
  }
};

TEST_F(FindReplaceTest, BothDialogsStartWithDownAndNothingElse) {
  Create();
  EXPECT_EQ(Search().FindDialog(), (FindDialogState{"", {true, false, false}}));
  EXPECT_EQ(Search().ReplaceDialog(), (ReplaceDialogState{"", "", false, false}));
  EXPECT_FALSE(Search().FindDialogShown());
  EXPECT_FALSE(Search().ReplaceDialogShown());
}

TEST(SearchButtonsTest, WaitForSomethingToFind) {
  for (const auto& [text, can] : {std::pair{"", false}, {" ", true}, {"Graphics", true}}) {
    EXPECT_EQ((FindDialogState{text, {}}).CanSearch(), can) << '"' << text << '"';
    EXPECT_EQ((ReplaceDialogState{text, "x", false, false}).CanSearch(), can) << '"' << text << '"';
  }
}

TEST_F(FindReplaceTest, FindAndFindAndReplaceShowTheirDialogsWhichKeepTheirTexts) {
  Create();
  form->MenuClick("Find1");
  EXPECT_TRUE(Search().FindDialogShown());
  EXPECT_EQ(sink.Count(search::view::kFindDialog), 1);
  Search().SetFindDialog({"needle", {false, true, true}});
  Search().FindDialogClosed();
  EXPECT_FALSE(Search().FindDialogShown());
  EXPECT_EQ(sink.Count(search::view::kFindDialog), 2);
  // Asked again, the dialog shows what it held.
  form->MenuClick("Find1");
  EXPECT_EQ(Search().FindDialog(), (FindDialogState{"needle", {false, true, true}}));
  EXPECT_EQ(sink.Count(search::view::kFindDialog), 3);

  form->MenuClick("FindandReplace1");
  EXPECT_TRUE(Search().ReplaceDialogShown());
  EXPECT_EQ(sink.Count(search::view::kReplaceDialog), 1);
  EXPECT_TRUE(Search().FindDialogShown()) << "the two dialogs are independent";
}

TEST_F(FindReplaceTest, FindNextWalksTheMatchesThenShowsTheStopBox) {
  Create();
  SourceWith("abcabc");
  Search().SetFindDialog({"bc", {}});
  form->MenuClick("FindNext1");
  Selected(PageId::kSource, 1, 2);
  EXPECT_EQ(form->StatusText(StatusPanel::kCaret), "4 : 1");
  form->MenuClick("FindNext1");
  Selected(PageId::kSource, 4, 2);
  EXPECT_EQ(form->StatusText(StatusPanel::kCaret), "7 : 1");
  dialogs.ExpectStop();
  form->MenuClick("FindNext1");
  Selected(PageId::kSource, 4, 2);
  EXPECT_EQ(dialogs.Texts(Box::kStop), (std::vector<std::string>{"Can't find 'bc'!"}));
}

TEST_F(FindReplaceTest, FindNextBeforeAnySearchFindsNothing) {
  Create();
  SourceWith("abc");
  dialogs.ExpectStop();
  form->MenuClick("FindNext1");
  EXPECT_EQ(dialogs.Texts(Box::kStop), (std::vector<std::string>{"Can't find ''!"}));
}

TEST_F(FindReplaceTest, TheStopBoxShowsTheFindTextAsTyped) {
  Create();
  SourceWith("abc");
  Search().SetFindDialog({"ZZ top", {}});
  dialogs.ExpectStop();
  Search().FindDialogFind(FindSender::kFindDialog);
  EXPECT_EQ(dialogs.Texts(Box::kStop), (std::vector<std::string>{"Can't find 'ZZ top'!"}));
}

TEST_F(FindReplaceTest, EachDialogSearchesWithItsOwnTextAndOptions) {
  Create();
  SourceWith("abc ABC abc", 11, 0);
  Search().SetFindDialog({"abc", {false, true, false}});  // up, match case
  Search().SetReplaceDialog({"ABC", "", true, false});
  Search().FindDialogFind(FindSender::kFindDialog);
  Selected(PageId::kSource, 8, 3);
  // The replace dialog always searches forward.
  PageOf(PageId::kSource).SetSelection(0, 0);
  Search().FindDialogFind(FindSender::kReplaceDialog);
  Selected(PageId::kSource, 4, 3);
}

// Which pages each dialog's request acts on: the find dialog on every text
// page, the replace dialog on the pages a person may change; elsewhere
// nothing happens, not even the stop box.
TEST_F(FindReplaceTest, EachDialogActsOnlyOnItsPages) {
  struct Case {
    PageId page;
    bool find_acts, replace_acts;
  };
  const Case cases[] = {
      {PageId::kSource, true, true},     {PageId::kErrors, true, false},
      {PageId::kHtml, true, true},       {PageId::kLogbook, true, true},
      {PageId::kSettings, false, false},
  };
  Create();
  Search().SetFindDialog({"x", {}});
  Search().SetReplaceDialog({"x", "y", false, false});
  for (const Case& c : cases) {
    SCOPED_TRACE(RowOf(c.page).caption);
    for (MemoryPage& page : pages) page.Load("x x");
    form->PageControlChange(c.page);
    Search().FindDialogFind(FindSender::kFindDialog);
    for (int i = 0; i < kTextPageCount; ++i) {
      const bool searched = c.find_acts && static_cast<int>(c.page) == i;
      EXPECT_EQ(pages[i].SelLength(), searched ? 1 : 0) << "page " << i;
    }
    for (MemoryPage& page : pages) page.SetSelection(0, 0);
    Search().FindDialogFind(FindSender::kReplaceDialog);
    Search().ReplaceDialogReplace(ReplaceButton::kReplaceAll);
    for (int i = 0; i < kTextPageCount; ++i) {
      const bool replaced = c.replace_acts && static_cast<int>(c.page) == i;
      EXPECT_EQ(pages[i].Text(), replaced ? "x y" : "x x") << "page " << i;
    }
  }
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(FindReplaceTest, ReplaceReplacesTheSelectionWhateverItHoldsThenFindsTheNext) {
  Create();
  SourceWith("xyz abc abc", 0, 3);
  Search().SetReplaceDialog({"abc", "123", false, false});
  Search().ReplaceDialogReplace(ReplaceButton::kReplace);
  EXPECT_EQ(PageOf(PageId::kSource).Text(), "123 abc abc");
  Selected(PageId::kSource, 4, 3);
  EXPECT_TRUE(form->Project().Modified());
  Search().ReplaceDialogReplace(ReplaceButton::kReplace);
  EXPECT_EQ(PageOf(PageId::kSource).Text(), "123 123 abc");
  Selected(PageId::kSource, 8, 3);
  dialogs.ExpectStop();
  Search().ReplaceDialogReplace(ReplaceButton::kReplace);
  EXPECT_EQ(PageOf(PageId::kSource).Text(), "123 123 123");
  Selected(PageId::kSource, 11, 0);
  EXPECT_EQ(dialogs.Texts(Box::kStop), (std::vector<std::string>{"Can't find 'abc'!"}));
}

TEST_F(FindReplaceTest, ReplaceWithNothingSelectedOnlySearches) {
  Create();
  SourceWith("abc abc", 0, 0);
  form->Project().ClearModified();
  Search().SetReplaceDialog({"abc", "x", false, false});
  Search().ReplaceDialogReplace(ReplaceButton::kReplace);
  EXPECT_EQ(PageOf(PageId::kSource).Text(), "abc abc");
  Selected(PageId::kSource, 0, 3);
  EXPECT_FALSE(form->Project().Modified());
}

TEST_F(FindReplaceTest, ReplaceAllIsOneEditWithoutABox) {
  Create();
  SourceWith("aaa", 0, 0);
  form->Project().ClearModified();
  Search().SetReplaceDialog({"a", "aa", false, false});
  Search().ReplaceDialogReplace(ReplaceButton::kReplaceAll);
  EXPECT_EQ(PageOf(PageId::kSource).Text(), "aaaaaa");
  Selected(PageId::kSource, 6, 0);
  EXPECT_TRUE(form->Project().Modified());
  EXPECT_EQ(form->StatusText(StatusPanel::kCaret), "7 : 1");
  PageOf(PageId::kSource).Undo();
  EXPECT_EQ(PageOf(PageId::kSource).Text(), "aaa");
  EXPECT_FALSE(PageOf(PageId::kSource).CanUndo());
  // Nothing left to replace: still no box.
  SourceWith("bbb", 0, 0);
  Search().ReplaceDialogReplace(ReplaceButton::kReplaceAll);
  EXPECT_EQ(PageOf(PageId::kSource).Text(), "bbb");
  EXPECT_TRUE(dialogs.Shown().empty());
}

// A platform whose clock a test sets: each reading advances it by step.
class SteppingClockPlatform : public PosixPlatform {
 public:
  SteppingClockPlatform(std::string executable, int64_t step)
      : PosixPlatform(std::move(executable)), step_(step) {}
  int64_t TickMilliseconds() const override { return now_ += step_; }
  void ProcessMessages() override { ++pumps; }
  void ShowBusy(bool busy) override { busy_calls += busy ? "+" : "-"; }
  int pumps = 0;
  std::string busy_calls;

 private:
  int64_t step_;
  mutable int64_t now_ = 0;
};

// A long scan lets the window repaint by the clock: never while the
// clock stands still, however much is scanned, and at the scan's steps
// while it runs fast.
TEST_F(FindReplaceTest, ALongScanPumpsMessagesByTheClock) {
  const std::string text(5 << 20, 'x');
  for (const int64_t step : {0, 1, 25}) {
    auto clock = std::make_unique<SteppingClockPlatform>(dir / "bramble", step);
    SteppingClockPlatform& host = *clock;
    platform = std::move(clock);
    Create();
    SourceWith(text);
    Search().SetFindDialog({"y", {}});
    dialogs.ExpectStop();
    Search().FindDialogFind(FindSender::kFindDialog);
    Search().SetReplaceDialog({"y", "z", false, false});
    Search().ReplaceDialogReplace(ReplaceButton::kReplaceAll);
    // Five blocks of a megabyte each pass a point where the scan may pump;
    // only a clock that moves 20 ms between two of them makes it pump.
    EXPECT_EQ(host.pumps, step == 25 ? 8 : 0) << "clock step " << step;
    EXPECT_EQ(host.busy_calls, "+-") << "Replace All shows the busy cursor";
    form.reset();
  }
}

}  // namespace
}  // namespace bramble::testing
