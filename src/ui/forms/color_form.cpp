#include "ui/forms/color_form.hpp"

#include <QColor>
#include <QColorDialog>

#include "ui/forms/form_parts.hpp"

namespace {

namespace insertion = bramble::insertion;

QColor ToQColor(bramble::Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

bramble::Rgb ToRgb(const QColor& color) {
  const QColor rgb = color.toRgb();
  return {static_cast<uint8_t>(rgb.red()), static_cast<uint8_t>(rgb.green()),
          static_cast<uint8_t>(rgb.blue())};
}

}  // namespace

std::optional<insertion::ColorResult> ShowColorForm(QWidget* parent,
                                                    const insertion::ColorRequest& request) {
  // Qt keeps the custom colours once per program; the logic owns them, so
  // they are handed over on the way in and read back on the way out.
  for (int i = 0; i < insertion::kCustomColorCount; ++i) {
    QColorDialog::setCustomColor(i, ToQColor(request.custom_colors[static_cast<size_t>(i)]));
  }
  QColorDialog dialog(ToQColor(request.color), parent);
  dialog.setObjectName(QStringLiteral("ColorDialog"));
  dialog.setWindowTitle(QStringLiteral("Color"));
  // The desktop's own colour chooser may have no custom colours at all.
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  FitTitleBar(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  insertion::ColorResult result{ToRgb(dialog.selectedColor()), {}};
  for (int i = 0; i < insertion::kCustomColorCount; ++i) {
    result.custom_colors[static_cast<size_t>(i)] = ToRgb(QColorDialog::customColor(i));
  }
  return result;
}
