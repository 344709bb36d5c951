// The logic's file filters as the Qt file dialog reads them.
#include <gtest/gtest.h>

#include "ui/qt_dialogs.hpp"

namespace {

TEST(QtDialogsFilter, PairsBecomeQtFilterEntries) {
  struct Case {
    const char* logic;
    const char* qt;
  };
  const Case cases[] = {
      {"Java source code (*.java)|*.java|All files (*.*)|*.*",
       "Java source code (*.java);;All files (*)"},
      // Captions without patterns get them; several patterns are blank-separated.
      {"Pictures|*.bmp;*.png", "Pictures (*.bmp *.png)"},
      {"Executable files (*.exe)|*|All files (*.*)|*.*", "Executable files (*);;All files (*)"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logic);
    EXPECT_EQ(QtDialogs::QtFilter(c.logic).toStdString(), c.qt);
  }
}

}  // namespace
