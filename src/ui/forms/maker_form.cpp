#include "ui/forms/maker_form.hpp"

#include <QDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <functional>

#include "ui/file_names.hpp"
#include "ui/forms/form_parts.hpp"
#include "ui/qt_dialogs.hpp"

namespace {

using bramble::toolchain::JarMakerSession;

// Wide enough for a class file's full path to be read in the list.
constexpr QSize kListSize(420, 200);

// A button's handler gets the session and the selected row (-1 for none).
struct SessionButton {
  const char* name;
  const char* text;
  std::function<void(JarMakerSession&, int)> click;
};

const SessionButton kSessionButtons[] = {
    {"AddButton", "&Add", [](JarMakerSession& s, int) { s.AddButtonClick(); }},
    {"RemoveButton", "&Remove", [](JarMakerSession& s, int row) { s.RemoveButtonClick(row); }},
    {"RemoveAllButton", "Remove &All", [](JarMakerSession& s, int) { s.RemoveAllButtonClick(); }},
    {"MakeJarButton", "&Make Jar", [](JarMakerSession& s, int) { s.MakeJarButtonClick(); }},
};

QPushButton* Button(const char* name, const char* text) {
  QPushButton* button = FormButton(name, text);
  // Enter in the list must not press a button the person did not choose.
  button->setAutoDefault(false);
  return button;
}

int SelectedRow(const QListWidget& list) {
  const QList<QListWidgetItem*> selected = list.selectedItems();
  return selected.isEmpty() ? -1 : list.row(selected.front());
}

// Shows the session's list again. A new item (Add) is selected; otherwise
// the selection stays on the same row, or on the last one when its row has
// gone, so Remove can be pressed repeatedly.
void Render(QListWidget& list, const JarMakerSession& session) {
  const int old_count = list.count();
  const int old_row = SelectedRow(list);
  list.clear();
  for (const std::string& name : session.Classes()) list.addItem(FileNameText(name));
  const int count = list.count();
  if (count > old_count) {
    list.setCurrentRow(count - 1);
  } else if (old_row >= 0 && count > 0) {
    list.setCurrentRow(std::min(old_row, count - 1));
  }
}

// The handlers reach the file system and start programs; what goes wrong
// there is told to the person, as nothing may leave Qt's event loop.
void Run(QWidget& dialog, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    QtDialogs(&dialog).ErrorBox(error.what());
  }
}

}  // namespace

bramble::toolchain::JarMakerResult ShowMakerForm(QWidget* parent, JarMakerSession& session) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("MakerForm"));
  dialog.setWindowTitle(QStringLiteral("Jar Maker"));

  auto* list = new QListWidget;
  list->setObjectName(QStringLiteral("ClassProListBox"));
  list->setMinimumSize(kListSize);
  list->setSelectionMode(QAbstractItemView::SingleSelection);

  auto* buttons = new QVBoxLayout;
  for (const SessionButton& entry : kSessionButtons) {
    QPushButton* button = Button(entry.name, entry.text);
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, list, &session, &entry] {
      Run(dialog, [&] { entry.click(session, SelectedRow(*list)); });
      Render(*list, session);
    });
    buttons->addWidget(button);
  }
  buttons->addStretch();
  QPushButton* close = Button("CloseButton", "&Close");
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
  buttons->addWidget(close);

  auto* row = new QHBoxLayout;
  row->addWidget(list);
  row->addLayout(buttons);
  auto* column = new QVBoxLayout(&dialog);
  column->addLayout(row);
  column->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size dialog
  FitTitleBar(dialog);

  Render(*list, session);
  CentreOnParent(dialog, parent);
  dialog.exec();
  return {};
}
