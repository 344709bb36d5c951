#pragma once
// What a page change does to the menus, written down once from the
// behaviour's own tables, for the logic tests and the window tests alike.
#include <gtest/gtest.h>

namespace bramble::testing {

// One expected cell per page, in tab order (Source, Errors, HTML, Logbook,
// Settings): '+' on, '-' off, 's' on exactly with a selection, 'i' on unless
// the Insert menu is locked, 'm' shown exactly when macros exist, 'k' left
// as it was.
struct Row {
  const char* item;
  const char* cells;
};

inline constexpr Row kEnabledOnPageChange[] = {
    {"Print1", "++++-"},
    {"Edit1", "++++-"},
    {"Undo1", "+-++-"},
    {"Cut1", "s-ss-"},
    {"Cut2", "s-ssk"},
    {"Copy1", "ssss-"},
    {"Copy2", "ssssk"},
    {"Paste1", "+-++-"},
    {"Paste2", "+-++k"},
    {"Delete1", "s-ss-"},
    {"Delete2", "s-ssk"},
    {"Change1", "s-ss-"},
    {"SelectAll1", "++++-"},
    {"WordWrap1", "---+-"},
    {"Search1", "++++-"},
    {"Find1", "++++-"},
    {"FindNext1", "++++-"},
    {"FindandReplace1", "+-++-"},
    {"GotoLineNumber1", "+----"},
    {"GotoNextMethod1", "+----"},
    {"GotoPreviousMethod1", "+----"},
    {"MatchBracket1", "+----"},
    {"Insert1", "i-ii-"},
    // The context menu's Undo and Select All are never disabled by a page.
    {"Undo2", "kkkkk"},
    {"SelectAll2", "kkkkk"},
};

inline constexpr Row kShownOnPageChange[] = {
    {"Header1", "+k--k"},           {"SeparatorLine1", "+k--k"},  {"Insert1Sep1", "+k--k"},
    {"ImportLibrary1", "+k--k"},    {"AppletTemplate1", "+k--k"}, {"PublicMethod1", "+k--k"},
    {"PrivateMethod1", "+k--k"},    {"EventHandler1", "+k--k"},   {"UserDefined1", "mk--k"},
    {"Insert1Sep2", "+k--k"},       {"ColorCode1", "+k--k"},      {"FileName1", "+k--k"},
    {"GenerateHTMLCode1", "-k+-k"}, {"DateTime1", "-k-+k"},       {"BuildBuildTime1", "-k-+k"},
};

struct Circumstances {
  bool selected;  // the active page has a selection
  bool locked;    // the Insert menu is locked
  bool macros;    // user macros exist
  bool before;    // every listed item's state before the change
};

inline bool Expected(char cell, const Circumstances& c) {
  switch (cell) {
    case '+':
      return true;
    case '-':
      return false;
    case 's':
      return c.selected;
    case 'i':
      return !c.locked;
    case 'm':
      return c.macros;
    case 'k':
      return c.before;
  }
  ADD_FAILURE() << "bad cell " << cell;
  return false;
}

}  // namespace bramble::testing
