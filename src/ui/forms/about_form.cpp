/*
 * Builds the About box at hand-set pixel positions and runs it modally. The dialog's constructor
 * lays out the head, the links, the foot and the resource panel once, the panel lying below the
 * folded height, so that it exists from the start but is out of view. A click on a corner button
 * goes first to the AboutBox, which knows whether it is unfolded; the dialog then reads the bar
 * values again and grows over the panel. The widgets belong to the dialog or to a frame inside it,
 * so the stored pointers own nothing.
 */
#include "ui/forms/about_form.hpp"

#include <QDesktopServices>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <array>

#include "ui/app_icon.hpp"
#include "ui/forms/form_parts.hpp"

namespace {

using bramble::tools::AboutBox;
using bramble::tools::AboutBoxTexts;
using bramble::tools::AboutLink;
using bramble::tools::AboutTexts;
using bramble::tools::kAboutFoldedHeight;
using bramble::tools::kAboutUnfoldedHeight;
using bramble::tools::kAboutUnfoldShift;
using bramble::tools::kAboutWidth;
using bramble::tools::kResourceKindCount;
using bramble::tools::ResourceKind;

constexpr int kMargin = 12;
constexpr int kLineHeight = 18;
constexpr int kIconSide = 32;
constexpr int kCornerSide = 16;

// Texts are read as UTF-8; a null pointer gives an empty string.
QString U(const char* text) { return QString::fromUtf8(text); }

// A label that is a link as a whole: underlined in the link colour, with the
// pointing hand, opening its target with the desktop's handler on a click.
class UrlLabel : public QLabel {
 public:
  UrlLabel(const AboutLink& link, QWidget* parent) : QLabel(parent), url_(U(link.url)) {
    setText(U(link.text));
    setToolTip(url_.toString());
    setCursor(Qt::PointingHandCursor);
    // font() and palette() give values to work on, so each changed copy must be set back on the
    // label to have an effect.
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Link));
    setPalette(colours);
  }
  const QUrl& Url() const { return url_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Acts on the release and only inside the label, so a press can be called off by dragging away
    // before letting go. Both rect() and position() are in the label's own coordinates.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      QDesktopServices::openUrl(url_);
    }
    QLabel::mouseReleaseEvent(event);
  }

 private:
  QUrl url_;
};

// The small picture beside the title: which toolkit the editor is built
// with, as a badge drawn here.
QPixmap PoweredBadge(const QString& text, qreal ratio) {
  const QSize size(64, 30);
  // The pixmap is sized in device pixels but drawn in logical ones: at ratio 2 it holds 128 by 60
  // pixels, and the painter still works in 64 by 30 units.
  QPixmap pixmap(size * ratio);
  pixmap.setDevicePixelRatio(ratio);
  // A new pixmap's contents are undefined, and the corners outside the rounded frame are never
  // painted over.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The one-unit pen is centred on the frame's edge. Inset by half a unit, the frame runs from 0.5
  // to 63.5 across, so the stroke covers 0 to 64 and is not cut off at the border.
  const QRectF frame(0.5, 0.5, size.width() - 1, size.height() - 1);
  QLinearGradient fill(frame.topLeft(), frame.bottomLeft());
  fill.setColorAt(0, QColor(120, 190, 90));
  fill.setColorAt(1, QColor(56, 128, 48));
  painter.setPen(QPen(QColor(36, 90, 32), 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(frame, 5, 5);
  QFont font = painter.font();
  font.setPixelSize(10);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(frame, Qt::AlignCenter | Qt::TextWordWrap, text);
  return pixmap;
}

// The label spans the designed width from the left edge and its alignment centres the text there,
// so callers choose only the top.
QLabel* Centred(const QString& text, int top, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setGeometry(0, top, kAboutWidth, kLineHeight);
  return label;
}

class AboutDialog : public QDialog {
 public:
  AboutDialog(QWidget* parent, AboutBox& box) : QDialog(parent), box_(box) {
    const AboutTexts& texts = AboutBoxTexts();
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(U(texts.caption));
    // Changing the window flags hides a window already on screen, so this belongs here, before
    // exec shows the dialog.
    setWindowFlags(FixedDialogFrame() | Qt::MSWindowsFixedSizeDialogHint);
    // The box is laid out by hand, at its designed width unless the title
    // needs more.
    width_ = std::max(kAboutWidth, TitleBarWidth(windowTitle()));
    // The fixed height cuts off whatever lies below it, which is what keeps the resource panel out
    // of sight.
    setFixedSize(width_, kAboutFoldedHeight);
    BuildHead(texts);
    BuildLinks(texts);
    BuildFoot(texts);
    BuildResources(texts);
  }

 private:
  void BuildHead(const AboutTexts& texts) {
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("IconProImage"));
    icon->setPixmap(BrambleIconPixmap(kIconSide, devicePixelRatioF()));
    icon->setGeometry(kMargin + 4, kMargin, kIconSide, kIconSide);

    QLabel* title = Centred(U(texts.title), kMargin - 2, this);
    title->setObjectName(QStringLiteral("TitleProLabel"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    title->setFont(bold);
    // Replaces the geometry Centred gave, as the larger bold text needs more than one normal line.
    // The title now runs from 8 to 32, and the version line starts at 32, right under it.
    title->setGeometry(0, kMargin - 4, kAboutWidth, 24);

    QLabel* version = Centred(QString::fromStdString(texts.version), kMargin + 20, this);
    version->setObjectName(QStringLiteral("VersionProLabel"));

    auto* powered = new UrlLabel(texts.powered, this);
    powered->setObjectName(QStringLiteral("PoweredProUrlImage"));
    // A QLabel shows either text or a pixmap, so the badge takes the place of the text set by
    // UrlLabel; the tool tip, the hand and the click remain.
    powered->setPixmap(PoweredBadge(U(texts.powered.text), devicePixelRatioF()));
    powered->setGeometry(kAboutWidth - kMargin - 64, kMargin + 2, 64, 30);

    QLabel* notice = Centred(U(texts.notice), 62, this);
    notice->setObjectName(QStringLiteral("NoticeProLabel"));
  }

  void BuildLinks(const AboutTexts& texts) {
    auto* border = new QFrame(this);
    border->setObjectName(QStringLiteral("ProBorder1"));
    border->setFrameStyle(QFrame::Panel | QFrame::Raised);
    border->setGeometry(kMargin, 88, kAboutWidth - 2 * kMargin, 54);
    const struct {
      const char* label_name;
      const char* label;
      const char* link_name;
      const AboutLink& link;
    } rows[] = {
        {"WebsiteProLabel", "Website:", "WebsiteProUrlLabel", texts.website},
        {"EmailProLabel", "E-mail:", "EmailProUrlLabel", texts.email},
    };
    // Positions from here are relative to the frame. The rows start at 8 and 28, so the second
    // ends at 46, inside the frame's height of 54.
    int top = 8;
    for (const auto& row : rows) {
      auto* label = new QLabel(U(row.label), border);
      label->setObjectName(U(row.label_name));
      label->setGeometry(12, top, 64, kLineHeight);
      auto* link = new UrlLabel(row.link, border);
      link->setObjectName(U(row.link_name));
      // Leaves 12 free on the right, matching the label's 12 on the left. The frame's width can be
      // read already because its geometry was set above.
      link->setGeometry(80, top, border->width() - 92, kLineHeight);
      top += 20;
    }
  }

  void BuildFoot(const AboutTexts& texts) {
    // From the top: the second, the first and the third line of thanks.
    constexpr std::array<const char*, 3> kNames = {"ThanksProLabel2", "ThanksProLabel1",
                                                   "ThanksProLabel3"};
    // The lines start at 152, 170 and 188 and end at 206, which leaves a gap of 16 before the OK
    // button at 222.
    int top = 152;
    for (size_t i = 0; i < kNames.size(); ++i) {
      QLabel* thanks = Centred(U(texts.thanks[i]), top, this);
      thanks->setObjectName(U(kNames[i]));
      top += kLineHeight;
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKProButton"));
    ok->setDefault(true);
    ok->setGeometry((kAboutWidth - 80) / 2, 222, 80, 28);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);  // OKProButtonClick

    const std::array<std::pair<const char*, int>, 2> corners = {{
        {"DownLeftProSpeedButton", 4},
        {"DownRightProSpeedButton", kAboutWidth - 4 - kCornerSide},
    }};
    for (const auto& [name, left] : corners) {
      auto* down = new QToolButton(this);
      down->setObjectName(U(name));
      down->setAutoRaise(true);
      down->setArrowType(Qt::DownArrow);
      // Keeps the corner buttons out of the tab order, so a click on one does not take the
      // keyboard from OK.
      down->setFocusPolicy(Qt::NoFocus);
      down->setGeometry(left, kAboutFoldedHeight - 4 - kCornerSide, kCornerSide, kCornerSide);
      connect(down, &QToolButton::clicked, this, [this] { DownProSpeedButtonClick(); });
      // The loop runs once for each slot of corners_, so the unfolding code can use both pointers
      // without a null check.
      corners_[corners_count_++] = down;
    }
  }

  void BuildResources(const AboutTexts& texts) {
    // Below the folded client area until the panel unfolds.
    auto* border = new QFrame(this);
    border->setObjectName(QStringLiteral("ProBorder2"));
    border->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Starts 4 below the folded height and is 16 shorter than the growth, which leaves 12, the
    // usual margin, under it once unfolded.
    border->setGeometry(kMargin, kAboutFoldedHeight + 4, kAboutWidth - 2 * kMargin,
                        kAboutUnfoldedHeight - kAboutFoldedHeight - 16);
    constexpr std::array<std::pair<const char*, const char*>, kResourceKindCount> kNames = {{
        {"SystemProLabel", "SystemProgressBar"},
        {"GDIProLabel", "GDIProgressBar"},
        {"UserProLabel", "UserProgressBar"},
    }};
    for (int kind = 0; kind < kResourceKindCount; ++kind) {
      // Kinds 0, 1 and 2 get the tops 12, 40 and 68.
      const int top = 12 + kind * 28;
      auto* label = new QLabel(U(texts.resource_labels[static_cast<size_t>(kind)]), border);
      label->setObjectName(U(kNames[static_cast<size_t>(kind)].first));
      label->setGeometry(12, top, 120, kLineHeight);
      auto* bar = new QProgressBar(border);
      bar->setObjectName(U(kNames[static_cast<size_t>(kind)].second));
      bar->setRange(0, 100);
      bar->setGeometry(136, top, border->width() - 148, kLineHeight);
      // Stored under the kind's own number, the index by which ShowBars asks the box for a value.
      bars_[static_cast<size_t>(kind)] = bar;
    }
    // Must come after the loop: ShowBars uses every entry of bars_, and these are null until
    // filled.
    ShowBars();
  }

  void ShowBars() {
    for (int kind = 0; kind < kResourceKindCount; ++kind) {
      // The bar's range is 0 to 100, and QProgressBar ignores a value outside its range, keeping
      // the one it had.
      bars_[static_cast<size_t>(kind)]->setValue(box_.Bar(static_cast<ResourceKind>(kind)));
    }
  }

  void DownProSpeedButtonClick() {
    // Unfolding happens once. Without this check a further call would move the dialog up by the
    // shift again.
    if (box_.Unfolded()) return;
    // The box changes its state before ShowBars runs, so the bars show what it reports after the
    // unfolding.
    box_.DownProSpeedButtonClick();
    ShowBars();
    for (QToolButton* corner : corners_) corner->hide();
    // Up by as much as half the growth, so the box stays centred.
    move(x(), y() - kAboutUnfoldShift);
    setFixedSize(width_, kAboutUnfoldedHeight);
  }

  // Held by reference, so the box must outlive the dialog; ShowAboutForm keeps to this, as its
  // dialog ends with the call.
  AboutBox& box_;
  int width_ = kAboutWidth;
  std::array<QProgressBar*, kResourceKindCount> bars_{};
  std::array<QToolButton*, 2> corners_{};
  size_t corners_count_ = 0;
};

}  // namespace

void ShowAboutForm(QWidget* parent, AboutBox& box) {
  AboutDialog dialog(parent, box);
  if (parent) {
    // The size was fixed in the constructor, so rect() is right before the first showing. A dialog
    // of 301 by 201 over a centre at (500, 400) goes to (350, 300). With no parent the placing is
    // left to the window system.
    dialog.move(parent->geometry().center() - dialog.rect().center());
  }
  dialog.exec();
}
