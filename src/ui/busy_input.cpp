#include "ui/busy_input.hpp"

#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

// The events a person makes with keys, mouse, touch or a drag from
// another program.
bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

bool MayTakeInput(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    if (qobject_cast<const QMenu*>(widget) || qobject_cast<const QMenuBar*>(widget)) return true;
    if (widget->objectName() == QLatin1String(kStopButtonName)) return true;
  }
  return false;
}

}  // namespace

bool BusyInputFilter::eventFilter(QObject* watched, QEvent* event) {
  if (!IsInput(event->type())) return false;
  // Shortcuts reach their actions before any widget sees the key, and the
  // logic runs none but Stop while busy; other objects' input is not ours.
  const auto* widget = qobject_cast<const QWidget*>(watched);
  if (!widget) return false;
  return !MayTakeInput(widget);
}
