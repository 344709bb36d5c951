// The Generate HTML Code and Jar Maker forms, driven through their real
// widgets while they are modal.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/scripted_dialogs.hpp"
#include "support/temp_dir.hpp"
#include "toolchain/html_page.hpp"
#include "toolchain/jar_maker.hpp"
#include "ui/forms/generate_form.hpp"
#include "ui/forms/maker_form.hpp"
#include "ui/forms/qt_forms.hpp"
#include "window_fixture.hpp"

namespace bramble::testing {
namespace {

using toolchain::GenerateHtmlRequest;
using toolchain::GenerateHtmlResult;
using toolchain::HtmlKind;
using toolchain::JarMakerRequest;
using toolchain::JarMakerSession;

using Script = std::function<void(QDialog&)>;

// Replaces a spin box's text the way a person types it.
void Type(QSpinBox* spin, const QString& keys) {
  // Selecting the old text first makes the keys replace it; otherwise they would be mixed into the
  // number already there. An empty keys string sends no key and leaves the old text in place, so
  // callers empty a box with a backspace.
  spin->selectAll();
  QTest::keyClicks(spin, keys);
}

// Matches the whole caption exactly, full stop included, and only among the buttons inside
// GenerateRadioGroup.
QRadioButton* RadioItem(QDialog& dialog, const char* caption) {
  for (auto* item : Child<QWidget>(dialog, "GenerateRadioGroup")->findChildren<QRadioButton*>()) {
    if (item->text() == QString::fromLatin1(caption)) return item;
  }
  ADD_FAILURE() << "no item " << caption;
  return nullptr;
}

// ---- Generate HTML Code ----

using GenerateFormTest = ParentWindowFixture;

TEST_F(GenerateFormTest, OpensOnTheDefaultsEveryTime) {
  // The second showing must not remember what the first one was given.
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    QString caption;
    // Both flags start opposite to what is expected below, so a script that never ran fails the
    // test.
    bool complete_checked = false, tag_checked = true;
    int width = 0, height = 0;
    // This only queues the script on a zero timer, which fires in the form's own event loop. It
    // must therefore come before ShowGenerateForm. The locals captured by reference are still
    // alive then, as that call returns only once the form is closed.
    WhenShown("GenerateForm", [&](QDialog& dialog) {
      caption = dialog.windowTitle();
      complete_checked = RadioItem(dialog, "The complete HTML listing.")->isChecked();
      tag_checked = RadioItem(dialog, "The APPLET tag alone.")->isChecked();
      auto* width_spin = Child<QSpinBox>(dialog, "WidthSpinEdit");
      auto* height_spin = Child<QSpinBox>(dialog, "HeightSpinEdit");
      // The values are read before anything is typed, as they are the defaults under test.
      width = width_spin->value();
      height = height_spin->value();
      // Every setting is moved off its default, so anything carried over would show in the second
      // round.
      RadioItem(dialog, "The APPLET tag alone.")->click();
      Type(width_spin, QStringLiteral("640"));
      Type(height_spin, QStringLiteral("480"));
      Click(dialog, "OKButton");
    });
    const auto result = ShowGenerateForm(&parent);
    EXPECT_EQ(caption, QStringLiteral("Generate HTML Code"));
    EXPECT_TRUE(complete_checked);
    EXPECT_FALSE(tag_checked);
    EXPECT_EQ(width, toolchain::kDefaultAppletWidth);
    EXPECT_EQ(height, toolchain::kDefaultAppletHeight);
    EXPECT_EQ(result, (GenerateHtmlResult{HtmlKind::kAppletTagAlone, 640, 480}));
  }
}

TEST_F(GenerateFormTest, SizeBoxesStepAndLabelsAsThePersonExpects) {
  struct Row {
    const char* label;
    const char* label_text;
    const char* spin;
  };
  const Row rows[] = {{"WidthLabel", "Width", "WidthSpinEdit"},
                      {"HeightLabel", "Height", "HeightSpinEdit"}};
  WhenShown("GenerateForm", [&](QDialog& dialog) {
    // The title is read as a Qt property through plain QWidget, so the test doesn't depend on
    // which widget class draws the group.
    EXPECT_EQ(Child<QWidget>(dialog, "SizeGroupBox")->property("title").toString(),
              QStringLiteral("Size"));
    EXPECT_EQ(Child<QWidget>(dialog, "GenerateRadioGroup")->property("title").toString(),
              QStringLiteral("Generate"));
    EXPECT_EQ(Child<QPushButton>(dialog, "CancelButton")->text(), QStringLiteral("Cancel"));
    for (const Row& row : rows) {
      SCOPED_TRACE(row.spin);
      EXPECT_EQ(Child<QLabel>(dialog, row.label)->text(), QString::fromLatin1(row.label_text));
      auto* spin = Child<QSpinBox>(dialog, row.spin);
      const int before = spin->value();
      QTest::keyClick(spin, Qt::Key_Up);
      EXPECT_EQ(spin->value(), before + toolchain::kAppletSizeStep);
      // From each end of the range, one more key press must leave the value where it is: it
      // neither passes the limit nor wraps round to the other end.
      spin->setValue(toolchain::kAppletSizeMinimum);
      QTest::keyClick(spin, Qt::Key_Down);
      EXPECT_EQ(spin->value(), toolchain::kAppletSizeMinimum);
      spin->setValue(toolchain::kAppletSizeMaximum);
      QTest::keyClick(spin, Qt::Key_Up);
      EXPECT_EQ(spin->value(), toolchain::kAppletSizeMaximum);
    }
  });
  // The script leaves the form open, so WhenShown rejects it afterwards; the answer isn't needed
  // here.
  ShowGenerateForm(&parent);
}

TEST_F(GenerateFormTest, OnlyOkGivesAnAnswer) {
  struct Case {
    const char* how;
    Script end;
    bool answered;
  };
  // Return and Escape are sent to the dialog itself and not to a button, so these rows test the
  // dialog's own handling of the keys.
  const Case cases[] = {
      {"OK clicked", [](QDialog& d) { Click(d, "OKButton"); }, true},
      {"Return: OK is the default button", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); },
       true},
      {"Cancel clicked", [](QDialog& d) { Click(d, "CancelButton"); }, false},
      {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
      {"close box", [](QDialog& d) { d.close(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    WhenShown("GenerateForm", [&](QDialog& dialog) {
      // A height other than the default shows that an accepted form passes on what was typed, and
      // that a dismissed one drops it.
      Type(Child<QSpinBox>(dialog, "HeightSpinEdit"), QStringLiteral("75"));
      c.end(dialog);
      // Checked inside the script because WhenShown closes a form left open. After that, an ending
      // that failed to close the form would look the same as one that worked.
      EXPECT_FALSE(dialog.isVisible());
    });
    const auto result = ShowGenerateForm(&parent);
    if (c.answered) {
      EXPECT_EQ(result, (GenerateHtmlResult{HtmlKind::kCompleteListing,
                                            toolchain::kDefaultAppletWidth, 75}));
    } else {
      EXPECT_EQ(result, std::nullopt);
    }
  }
}

TEST_F(GenerateFormTest, WhatIsTypedIsReadAsAWholeNumberInRange) {
  constexpr int kMax = toolchain::kAppletSizeMaximum;
  struct Case {
    const char* what;
    // Receives the width box and puts the case's text in it, by keys or directly.
    std::function<void(QSpinBox*)> enter;
    int width;
  };
  // Keys are checked one at a time: of "4a-5.x" the box takes 4, refuses a and the minus, takes 5
  // and refuses the rest, giving 45. setText on the inner line edit skips that check, and
  // 99999999999 is also too large for a 32-bit int, so the form has to bring it down to the
  // maximum itself.
  const Case cases[] = {
      {"digits", [](QSpinBox* s) { Type(s, QStringLiteral("321")); }, 321},
      {"letters and signs are not taken", [](QSpinBox* s) { Type(s, QStringLiteral("4a-5.x")); },
       45},
      {"emptied by keys", [](QSpinBox* s) { Type(s, QStringLiteral("\b")); },
       toolchain::kAppletSizeMinimum},
      {"emptied by clear()", [](QSpinBox* s) { s->clear(); }, toolchain::kAppletSizeMinimum},
      {"below the range", [](QSpinBox* s) { Type(s, QStringLiteral("0")); },
       toolchain::kAppletSizeMinimum},
      {"above the range, pasted past the keys' check",
       [](QSpinBox* s) { s->findChild<QLineEdit*>()->setText(QStringLiteral("99999999999")); },
       kMax},
  };
  // Return leaves the focus in the box; a click on OK takes it away first.
  const std::pair<const char*, Script> endings[] = {
      {"OK clicked", [](QDialog& d) { Click(d, "OKButton"); }},
      {"Return",
       [](QDialog& d) { QTest::keyClick(Child<QSpinBox>(d, "WidthSpinEdit"), Qt::Key_Return); }}};
  // Each of the six entries is tried with both endings, twelve showings in all, since the value
  // must come out the same whether or not the box lost the focus first.
  for (const auto& [ending, end] : endings) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(ending) + ": " + c.what);
      WhenShown("GenerateForm", [&](QDialog& dialog) {
        c.enter(Child<QSpinBox>(dialog, "WidthSpinEdit"));
        end(dialog);
      });
      const auto result = ShowGenerateForm(&parent);
      // Stops the test here if there is no answer, as the next lines read through the optional.
      ASSERT_TRUE(result.has_value());
      EXPECT_EQ(result->width, c.width);
      EXPECT_EQ(result->height, toolchain::kDefaultAppletHeight);
    }
  }
}

TEST_F(GenerateFormTest, LeavingABoxShowsTheValueOkWillRead) {
  // An empty typed string stands for emptying the box. 0 and nothing both end as 1, the bottom of
  // the range, while 1234 is in range and stays as typed.
  const std::pair<const char*, const char*> cases[] = {{"0", "1"}, {"", "1"}, {"1234", "1234"}};
  for (const auto& [typed, shown] : cases) {
    SCOPED_TRACE(typed);
    QString text;
    WhenShown("GenerateForm", [&](QDialog& dialog) {
      // Focus changes reach the boxes only in an active window. If activation fails, the ASSERT
      // leaves just this lambda; text then stays empty and the comparison after the form closes
      // fails too.
      dialog.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
      auto* width = Child<QSpinBox>(dialog, "WidthSpinEdit");
      width->setFocus();
      Type(width, QString::fromLatin1(typed).isEmpty() ? QStringLiteral("\b")
                                                       : QString::fromLatin1(typed));
      // Moving the focus away is what makes the width box correct its text, so the text is read
      // only after this.
      Child<QSpinBox>(dialog, "HeightSpinEdit")->setFocus();
      text = width->text();
    });
    ShowGenerateForm(&parent);
    EXPECT_EQ(text, QString::fromLatin1(shown));
  }
}

// ---- Both forms, as the window shows them ----

struct ShownForm {
  // Serves both as the dialog's object name and as the key by which Show picks the request.
  const char* name;
  const char* caption;
  // The button whose click must make Show return true.
  const char* close_button;
};

// Members are built in the order declared, so dialogs has to stand before session, which is given
// it. The parent window belongs to the base class and is ready before forms takes its address.
class RegisteredFormsTest : public ParentWindowFixture {
 protected:
  RegisteredFormsTest() : forms(&parent) {}

  // Shows the form named name through the registry, as a command would.
  bool Show(const char* name) {
    // True means the form gave an answer. Any name other than GenerateForm shows the Jar Maker.
    if (std::string(name) == "GenerateForm") return forms.Show(GenerateHtmlRequest{}).has_value();
    return forms.Show(JarMakerRequest{&session}).has_value();
  }

  ScriptedDialogs dialogs;
  // The launcher reports success without starting anything; the test below only opens and closes
  // the form.
  JarMakerSession session{dialogs, "/usr/lib/jvm/bin/javac", "/w", [](auto&&...) { return true; }};
  QtForms forms;
};

TEST_F(RegisteredFormsTest, FormsAreFixedCloseBoxOnlyAndCentredOnTheWindow) {
  const ShownForm shown_forms[] = {{"GenerateForm", "Generate HTML Code", "OKButton"},
                                   {"MakerForm", "Jar Maker", "CloseButton"}};
  for (const ShownForm& form : shown_forms) {
    SCOPED_TRACE(form.name);
    WhenShown(form.name, [&](QDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(form.caption));
      EXPECT_TRUE(dialog.isModal());
      const Qt::WindowFlags flags = dialog.windowFlags();
      EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
      // The three hints are tested as one mask, so a single one of them being set fails the check.
      EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                            Qt::WindowContextHelpButtonHint));
      // Equal minimum and maximum sizes leave no room for resizing.
      EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
      // Centres are whole pixels, so halves are rounded. A parent at 150,120 of 900 by 700 has its
      // centre at 599,469; a form centred at 600,470 is off by 1 + 1 = 2 and passes, one at
      // 601,470 is off by 3 and fails.
      const QPoint offset = dialog.geometry().center() - parent.geometry().center();
      EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
      Click(dialog, form.close_button);
    });
    // Close on the Jar Maker counts as an answer, just as OK does on the other form.
    EXPECT_TRUE(Show(form.name));
  }
}

// ---- Jar Maker ----

class MakerFormTest : public ParentWindowFixture {
 protected:
  // The class files can be empty because the launcher below only records its arguments and no jar
  // tool reads them.
  MakerFormTest() {
    std::filesystem::create_directories(dir / "jdk/bin");
    std::filesystem::create_directories(dir / "classes");
    for (const char* name : {"Applet.class", "Helper.class", "Extra.class"}) {
      WriteFile(dir / "classes/" + name, "");
    }
  }
  // A box that a test expected but that never came up fails the test here.
  ~MakerFormTest() override { EXPECT_TRUE(dialogs.AllAnswered()); }

  std::string ClassFile(const char* name) const { return dir / "classes/" + name; }

  // Shows the form over the session and runs script in it.
  void Run(Script script) {
    // The script is queued first because ShowMakerForm doesn't return until the form has closed.
    WhenShown("MakerForm", std::move(script));
    ShowMakerForm(&parent, session);
  }

  static std::vector<std::string> Rows(QDialog& dialog) {
    std::vector<std::string> rows;
    auto* list = Child<QListWidget>(dialog, "ClassProListBox");
    for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
    return rows;
  }
  // Gives -1 when nothing is selected.
  static int SelectedRow(QDialog& dialog) {
    auto* list = Child<QListWidget>(dialog, "ClassProListBox");
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
  }
  // An item view takes its mouse events on the viewport, and visualItemRect gives coordinates in
  // that same viewport. The row must exist.
  static void SelectRow(QDialog& dialog, int row) {
    auto* list = Child<QListWidget>(dialog, "ClassProListBox");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
  }

  TempDir dir;
  ScriptedDialogs dialogs;
  std::vector<std::vector<std::string>> started;
  // The session's launcher looks this up at each launch, so a test can put another function here
  // after the fixture is built.
  std::function<bool(const std::vector<std::string>&)> start = [this](const auto& arguments) {
    started.push_back(arguments);
    return true;
  };
  // Declared last because it uses dialogs, dir and start. It outlives each showing of the form, so
  // classes added in one Run are still listed in the next.
  JarMakerSession session{
      dialogs, dir / "jdk/bin/javac", dir.Path(),
      [this](const bramble::toolchain::ProgramLaunch& launch) { return start(launch.arguments); }};
};

TEST_F(MakerFormTest, ButtonsShowTheirMnemonics) {
  const std::pair<const char*, const char*> buttons[] = {{"AddButton", "&Add"},
                                                         {"RemoveButton", "&Remove"},
                                                         {"RemoveAllButton", "Remove &All"},
                                                         {"MakeJarButton", "&Make Jar"},
                                                         {"CloseButton", "&Close"}};
  Run([&](QDialog& dialog) {
    for (const auto& [name, text] : buttons) {
      EXPECT_EQ(Child<QPushButton>(dialog, name)->text(), QString::fromLatin1(text));
    }
    auto* list = Child<QListWidget>(dialog, "ClassProListBox");
    EXPECT_GE(list->width(), 400);
    EXPECT_GE(list->height(), 180);
    Click(dialog, "CloseButton");
    EXPECT_FALSE(dialog.isVisible());
  });
}

TEST_F(MakerFormTest, ListFollowsAddRemoveAndRemoveAll) {
  const std::string applet = ClassFile("Applet.class"), helper = ClassFile("Helper.class"),
                    extra = ClassFile("Extra.class");
  // The answers are used in order, one for each click on Add: two classes, a cancelled box, then a
  // third class.
  dialogs.ExpectOpen(applet).ExpectOpen(helper).ExpectOpen(std::nullopt).ExpectOpen(extra);
  Run([&](QDialog& dialog) {
    EXPECT_TRUE(Rows(dialog).empty());
    Click(dialog, "AddButton");
    Click(dialog, "AddButton");
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{applet, helper}));
    EXPECT_EQ(SelectedRow(dialog), 1);  // the class just added
    Click(dialog, "AddButton");         // cancelled
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{applet, helper}));

    // With no row selected, Remove must leave the list alone.
    Child<QListWidget>(dialog, "ClassProListBox")->clearSelection();
    Click(dialog, "RemoveButton");
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{applet, helper}));

    Click(dialog, "AddButton");
    // The list is now applet, helper, extra, so row 1 is helper and extra moves up into its place.
    SelectRow(dialog, 1);
    Click(dialog, "RemoveButton");
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{applet, extra}));
    EXPECT_EQ(SelectedRow(dialog), 1);  // on the row that took its place
    Click(dialog, "RemoveButton");
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{applet}));
    EXPECT_EQ(SelectedRow(dialog), 0);  // the last row, as its row has gone

    Click(dialog, "RemoveAllButton");
    EXPECT_TRUE(Rows(dialog).empty());
    // Compared while the form is open: the list on screen and the session's own must agree.
    EXPECT_EQ(Rows(dialog), session.Classes());
  });
  EXPECT_TRUE(session.Classes().empty());
}

// Only a stop box is expected, so asking for an archive name would go against the script.
TEST_F(MakerFormTest, MakeJarOnAnEmptyListAsksForClassesFirst) {
  dialogs.ExpectStop();
  Run([&](QDialog& dialog) { Click(dialog, "MakeJarButton"); });
  EXPECT_EQ(dialogs.Texts(Box::kStop), std::vector<std::string>{"Please specify classes first!"});
  EXPECT_TRUE(started.empty());
}

TEST_F(MakerFormTest, MakeJarStartsTheJarToolBesideTheCompilerAndKeepsTheList) {
  const std::string applet = ClassFile("Applet.class"), helper = ClassFile("Helper.class");
  struct Case {
    std::optional<std::string> typed;
    std::vector<std::vector<std::string>> started;
  };
  // The folder expected after -C is dir.Path() without its last character.
  const std::string project = dir.Path().substr(0, dir.Path().size() - 1);
  // The tool is expected in the compiler's folder, jdk/bin. Each class has its own -C pair and is
  // named relative to the project folder, so the full path picked in the open box doesn't appear.
  const auto packed = [&](const char* archive) {
    // clang-format off
    return std::vector<std::string>{dir / "jdk/bin/jar", "cvf",   archive,
                                    "-C",                project, "classes/Applet.class",
                                    "-C",                project, "classes/Helper.class"};
    // clang-format on
  };
  // A name without an extension gains .jar, another extension is replaced by it (bundle.zip gives
  // bundle.jar), and a cancelled name box starts nothing.
  const Case cases[] = {
      {"applet", {packed("applet.jar")}},
      {"bundle.zip", {packed("bundle.jar")}},
      {std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.value_or("(cancelled)"));
    // The cases share one session and one record. This clears the record, and Remove All at the
    // end of the script empties the list, so the next case again starts with no classes.
    started.clear();
    dialogs.ExpectOpen(applet).ExpectOpen(helper).ExpectInput(c.typed);
    std::vector<std::string> rows_after;
    int selected_before = -2, selected_after = -2;
    Run([&](QDialog& dialog) {
      Click(dialog, "AddButton");
      Click(dialog, "AddButton");
      // Adding leaves the last row selected. Choosing row 0 instead shows that the selection is
      // kept, and not merely put back on the last row.
      SelectRow(dialog, 0);
      selected_before = SelectedRow(dialog);
      Click(dialog, "MakeJarButton");
      rows_after = Rows(dialog);
      selected_after = SelectedRow(dialog);
      EXPECT_TRUE(dialog.isVisible());
      Click(dialog, "RemoveAllButton");
    });
    EXPECT_EQ(started, c.started);
    EXPECT_EQ(rows_after, (std::vector<std::string>{applet, helper}));
    EXPECT_EQ(selected_after, selected_before);
  }
}

TEST_F(MakerFormTest, AFailingHandlerIsToldAndTheFormStaysUsable) {
  // Replaces the recording launcher, so the exception passes through the session to the form's
  // button handler.
  start = [](const std::vector<std::string>&) -> bool {
    throw std::runtime_error("jar could not be started: no such file");
  };
  const std::string applet = ClassFile("Applet.class");
  dialogs.ExpectOpen(applet).ExpectInput("applet");
  QString title, text;
  bool open_after = false;
  std::vector<std::string> rows_after;
  Run([&](QDialog& dialog) {
    Click(dialog, "AddButton");
    // Queued before the click, because the click doesn't return until the message box has been
    // answered.
    AnswerNextMessageBox(title, text);
    Click(dialog, "MakeJarButton");
    // Noted inside the script, since WhenShown closes the form as soon as the script ends.
    open_after = dialog.isVisible();
    rows_after = Rows(dialog);
  });
  EXPECT_EQ(title, QStringLiteral("Bramble"));
  EXPECT_EQ(text, QStringLiteral("jar could not be started: no such file"));
  EXPECT_TRUE(open_after);
  EXPECT_EQ(rows_after, std::vector<std::string>{applet});
}

}  // namespace
}  // namespace bramble::testing
