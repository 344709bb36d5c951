// A source in Shift-JIS on the real window: shown decoded with its
// encoding in the title, File > Reopen with Encoding through its list form,
// and File > Convert to UTF-8.
#include <gtest/gtest.h>

#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <string>

#include "common/line_breaks.hpp"
#include "support/encoded_samples.hpp"
#include "ui/main_window.hpp"
#include "window_fixture.hpp"

namespace bramble::testing {
namespace {

std::string S(const QString& text) { return text.toStdString(); }

class EncodingWindowTest : public WindowFixture {
 protected:
  // The window with the real Qt forms on a Shift-JIS source.
  std::string OpenShiftJis() {
    const std::string java = MakeProject("Clock");
    WriteFile(java, bytes);
    OpenWith({java}, PortOverrides{&dialogs, nullptr});
    return java;
  }
  const EncodedCase& shift_jis = kEncodedCases[0];
  const std::string bytes = "public class Clock {\n" + shift_jis.bytes + "}\n";
};

TEST_F(EncodingWindowTest, AShiftJisSourceShowsItsJapaneseAndItsEncoding) {
  OpenShiftJis();
  EXPECT_EQ(S(window->windowTitle()), "Bramble - Clock.java [Shift_JIS]");
  EXPECT_EQ(Source()->Text(), ToPageText("public class Clock {\n" + shift_jis.text + "}\n"));
  EXPECT_TRUE(Source()->text().contains(QString::fromUtf8("時計を描きます")));
}

TEST_F(EncodingWindowTest, ReopenWithEncodingReadsTheFileInTheEncodingChosenInTheList) {
  const std::string java = OpenShiftJis();
  // Escape leaves everything as it was.
  WhenShown("EncodingForm", [](QDialog& dialog) {
    auto* list = Child<QListWidget>(dialog, "EncodingList");
    EXPECT_EQ(S(list->currentItem()->text()), "Shift_JIS");
    QTest::keyClick(list, Qt::Key_Escape);
  });
  window->Action("ReopenWithEncoding1")->trigger();
  EXPECT_EQ(S(window->windowTitle()), "Bramble - Clock.java [Shift_JIS]");

  // A person who takes the file for Latin-1 sees it so, and the project
  // keeps the choice; choosing Shift_JIS again gives the Japanese back.
  auto choose = [](const char* name) {
    WhenShown("EncodingForm", [name](QDialog& dialog) {
      auto* list = Child<QListWidget>(dialog, "EncodingList");
      list->setCurrentItem(list->findItems(QString::fromLatin1(name), Qt::MatchExactly).value(0));
      QTest::keyClick(list, Qt::Key_Return);
    });
  };
  choose("ISO-8859-1");
  window->Action("ReopenWithEncoding1")->trigger();
  EXPECT_EQ(S(window->windowTitle()), "Bramble - Clock.java [ISO-8859-1]");
  EXPECT_FALSE(Source()->text().contains(QString::fromUtf8("時計を描きます")));
  EXPECT_TRUE(Source()->text().contains(QString::fromLatin1("\x82\xB1\x82\xCC")));
  EXPECT_NE(ReadFile(dir / "Clock.jps").find("Encoding=ISO-8859-1"), std::string::npos);

  choose("Shift_JIS");
  window->Action("ReopenWithEncoding1")->trigger();
  EXPECT_EQ(S(window->windowTitle()), "Bramble - Clock.java [Shift_JIS]");
  EXPECT_TRUE(Source()->text().contains(QString::fromUtf8("時計を描きます")));
  EXPECT_NE(ReadFile(dir / "Clock.jps").find("Encoding=Shift_JIS"), std::string::npos);
  EXPECT_EQ(ReadFile(java), bytes);
}

TEST_F(EncodingWindowTest, ConvertToUtf8SavesTheSourceAsUtf8) {
  const std::string java = OpenShiftJis();
  window->Action("ConvertToUTF81")->trigger();
  EXPECT_EQ(S(window->windowTitle()), "Bramble - Clock.java");
  window->Action("Save1")->trigger();
  EXPECT_EQ(ReadFile(java), "public class Clock {\n" + shift_jis.text + "}\n");
  EXPECT_TRUE(Source()->text().contains(QString::fromUtf8("時計を描きます")));
}

}  // namespace
}  // namespace bramble::testing
