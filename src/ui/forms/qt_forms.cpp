#include "ui/forms/qt_forms.hpp"

QtForms::QtForms(QWidget* parent) : parent_(parent) {
  // Each form adds one line here: Register<Request>(handler) with a handler
  // that builds the form modal to parent_, runs it and returns its result.
  static_cast<void>(parent_);
}
