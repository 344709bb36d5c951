#pragma once
// The logic's boxes and dialogs as Qt dialogs, modal to the main window.
#include <QString>

#include "common/dialogs.hpp"

class QWidget;

class QtDialogs : public bramble::Dialogs {
 public:
  explicit QtDialogs(QWidget* parent) : parent_(parent) {}

  void ErrorBox(const std::string& text) override;
  void Stop(const std::string& text) override;
  bool Warning(const std::string& text) override;
  bramble::ConfirmAnswer Confirm(const std::string& condition, const std::string& description,
                                 const std::string& question) override;
  void Info(const std::string& text) override;
  std::optional<std::string> InputQuery(const std::string& caption, const std::string& prompt,
                                        const std::string& initial) override;
  std::optional<std::string> OpenFile(const bramble::FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const bramble::FileDialogRequest& request) override;
  std::optional<std::string> SelectFolder(const std::string& title,
                                          const std::string& initial_folder,
                                          const std::string& none_caption) override;

  // "Java source code (*.java)|*.java|All files (*.*)|*.*" as Qt writes it:
  // "Java source code (*.java);;All files (*.*)".
  static QString QtFilter(const std::string& filter);

 private:
  std::optional<std::string> RunFileDialog(const bramble::FileDialogRequest& request, bool save);

  QWidget* parent_;
};
