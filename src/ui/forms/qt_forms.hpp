#pragma once
// The Qt windows of the small per-command forms. Each form lives in its own
// file in this folder and registers itself here by its request type; a
// form is built for one use and freed when the command is done with it.
#include "common/forms.hpp"

class QWidget;

class QtForms : public bramble::FormRegistry {
 public:
  // The forms are modal to parent.
  explicit QtForms(QWidget* parent);

 protected:
  // Each form gives the focus back where it was when the form opened.
  std::any ShowForm(const std::any& request) override;

 private:
  QWidget* parent_;
};
