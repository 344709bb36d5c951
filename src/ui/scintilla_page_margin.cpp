// The margin of a page with line numbers (the Source Code page): the
// numbers, as wide as the line count needs, and the digits of the
// bookmarks on each line ("1,3" where two share one). Kept apart from the rest of the page, which
// is about text, keys and notifications.
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>

#include "ui/scintilla_page.hpp"
#include "ui/syntax_styles.hpp"

namespace {

// The margins of a page with line numbers: the numbers, a gap, then a
// text margin with the digits of the bookmarks on each line, on a chip in
// the page's colours reversed, so that "2" and a bookmark "1" beside it do
// not read as line 21. Markers 0 to 9, one per digit, draw nothing: the
// editor carries them along with the text, so they tell where each
// bookmark's line has gone; the text margin shows every digit of a line
// side by side, which one-glyph markers cannot.
constexpr int kMarginCount = 3;
constexpr int kDigitCount = ScintillaPage::kBookmarkDigits;
constexpr unsigned long kNumberMargin = 0;
constexpr unsigned long kGapMargin = 1;
constexpr unsigned long kMarkMargin = 2;
constexpr long kBookmarkMarkerMask = (1L << kDigitCount) - 1;
constexpr char kDigitSeparator = ',';
// The room inside a chip, each side of its digits.
constexpr char kChipPadding[] = " ";
// The lines the compiler reported carry a bar at the left edge of the
// number margin: their numbers stay readable, apart from the bookmark
// digits beside them. Red for an error, amber for a warning or a note, so
// a good build's warnings never look like a failure.
struct ReportMarker {
  bramble::MarkKind kind;
  int marker;
  bramble::Rgb color;
};
constexpr ReportMarker kReportMarkers[] = {
    {bramble::MarkKind::kError, kDigitCount, {0xD0, 0x20, 0x20}},
    {bramble::MarkKind::kWarning, kDigitCount + 1, {0xE8, 0xA0, 0x00}},
};
constexpr long kReportMarkerMask =
    (1L << kReportMarkers[0].marker) | (1L << kReportMarkers[1].marker);

int MarkerOf(bramble::MarkKind kind) {
  for (const ReportMarker& row : kReportMarkers) {
    if (row.kind == kind) return row.marker;
  }
  return kReportMarkers[0].marker;
}

using syntax_styles::Bgr;

}  // namespace

void ScintillaPage::SetUpMargins() {
  if (!behaviour_.line_numbers) {
    Send(SCI_SETMARGINS, 0);
    return;
  }
  Send(SCI_SETMARGINS, kMarginCount);
  Send(SCI_SETMARGINTYPEN, kNumberMargin, SC_MARGIN_NUMBER);
  Send(SCI_SETMARGINMASKN, kNumberMargin, kReportMarkerMask);
  for (const ReportMarker& row : kReportMarkers) {
    Send(SCI_MARKERDEFINE, static_cast<unsigned long>(row.marker), SC_MARK_LEFTRECT);
    Send(SCI_MARKERSETBACK, static_cast<unsigned long>(row.marker), Bgr(row.color));
  }
  Send(SCI_SETMARGINTYPEN, kGapMargin, SC_MARGIN_SYMBOL);
  Send(SCI_SETMARGINMASKN, kGapMargin, 0);
  Send(SCI_SETMARGINTYPEN, kMarkMargin, SC_MARGIN_TEXT);
  // The chips' style lies beyond every lexer's own.
  Send(SCI_MARGINSETSTYLEOFFSET, static_cast<unsigned long>(Send(SCI_ALLOCATEEXTENDEDSTYLES, 1)));
  // In a margin's mask, so that the editor does not tint their lines.
  Send(SCI_SETMARGINMASKN, kMarkMargin, kBookmarkMarkerMask);
  Send(SCI_SETMARGINSENSITIVEN, kMarkMargin, 0);
  for (int digit = 0; digit < kDigitCount; ++digit) {
    Send(SCI_MARKERDEFINE, static_cast<unsigned long>(digit), SC_MARK_EMPTY);
  }
}

void ScintillaPage::FitLineNumberMargin() {
  if (!behaviour_.line_numbers || !looks_built_) return;
  int digits = 1;
  for (long lines = Send(SCI_GETLINECOUNT); lines >= 10; lines /= 10) ++digits;
  if (digits == line_number_digits_) return;
  line_number_digits_ = digits;
  // A digit's width of room on each side of the numbers.
  const std::string widest(static_cast<size_t>(digits) + 2, '9');
  const long number_width = SendScintilla(SCI_TEXTWIDTH, STYLE_LINENUMBER, widest.c_str());
  Send(SCI_SETMARGINWIDTHN, kNumberMargin, number_width);
  FitMarkMargin();
}

void ScintillaPage::FitMarkMargin() {
  // One digit's chip wide at least, so that the text does not shift when
  // the first bookmark is set; as wide as the widest chip otherwise.
  const long digit_width = SendScintilla(SCI_TEXTWIDTH, STYLE_LINENUMBER, "9");
  const auto chip_width = [this](const std::string& digits) {
    return SendScintilla(SCI_TEXTWIDTH, BookmarkChipStyle(), ChipText(digits).c_str());
  };
  long width = chip_width("9");
  for (const auto& [line, digits] : bookmark_texts_) width = std::max(width, chip_width(digits));
  Send(SCI_SETMARGINWIDTHN, kGapMargin, digit_width / 2);
  Send(SCI_SETMARGINWIDTHN, kMarkMargin, width);
  Send(SCI_SETMARGINLEFT, 0, digit_width / 2);
}

std::string ScintillaPage::ChipText(const std::string& digits) {
  return kChipPadding + digits + kChipPadding;
}

unsigned long ScintillaPage::BookmarkChipStyle() const {
  return static_cast<unsigned long>(Send(SCI_MARGINGETSTYLEOFFSET));
}

const bramble::LineMarks& ScintillaPage::LineMarksOf(bramble::MarkLayer layer) const {
  return line_marks_.at(static_cast<size_t>(layer));
}

void ScintillaPage::SetLineMarks(bramble::MarkLayer layer, bramble::LineMarks marks) {
  line_marks_.at(static_cast<size_t>(layer)) = std::move(marks);
  if (layer == bramble::MarkLayer::kBookmarks) {
    ApplyBookmarks();
  } else {
    ApplyReportMarks();
  }
}

void ScintillaPage::ApplyBookmarks() {
  if (!behaviour_.line_numbers || !looks_built_) return;
  // The 1-based line of each digit's bookmark; 0 for none.
  std::array<int64_t, kDigitCount> wanted{};
  for (const bramble::LineMark& mark : LineMarksOf(bramble::MarkLayer::kBookmarks)) {
    if (mark.digit >= 0 && mark.digit < kDigitCount) {
      wanted[static_cast<size_t>(mark.digit)] = int64_t{mark.line} + 1;
    }
  }
  const int line_count = LineCount();
  for (int digit = 0; digit < kDigitCount; ++digit) {
    // A bookmark beyond the text holds no line to mark.
    const int64_t line = wanted[static_cast<size_t>(digit)];
    const bool shown = line >= 1 && line <= line_count;
    long& handle = marker_handles_[static_cast<size_t>(digit)];
    // Scintilla moves a mark with the text it is on, mostly as the tracker
    // will; asking the wanted line is cheap, while finding and removing a
    // mark walks every line, so a mark is moved only where it is wrong.
    if (shown && handle >= 0 &&
        (Send(SCI_MARKERGET, static_cast<unsigned long>(line - 1)) & (1L << digit))) {
      continue;
    }
    if (handle >= 0) Send(SCI_MARKERDELETEHANDLE, static_cast<unsigned long>(handle));
    handle = shown ? Send(SCI_MARKERADD, static_cast<unsigned long>(line - 1), digit) : -1;
  }
  ShowBookmarkDigits();
}

void ScintillaPage::ShowBookmarkDigits() {
  // The digits of each line, from where the markers stand now.
  std::map<long, std::string> texts;
  for (int digit = 0; digit < kDigitCount; ++digit) {
    const long handle = marker_handles_[static_cast<size_t>(digit)];
    if (handle < 0) continue;
    std::string& text = texts[Send(SCI_MARKERLINEFROMHANDLE, static_cast<unsigned long>(handle))];
    if (!text.empty()) text += kDigitSeparator;
    text += static_cast<char>('0' + digit);
  }
  // The editor moves a line's margin text with some edits and drops it with
  // others, not always as it moves the markers; while every line still
  // holds what was shown, nothing is redrawn. Otherwise all is set afresh.
  const bool unchanged =
      texts == bookmark_texts_ &&
      std::all_of(texts.begin(), texts.end(), [this](const auto& entry) {
        return MarginTextOf(static_cast<int>(entry.first)) == ChipText(entry.second);
      });
  if (unchanged) return;
  Send(SCI_MARGINTEXTCLEARALL);
  for (const auto& [line, text] : texts) {
    SendScintilla(SCI_MARGINSETTEXT, static_cast<unsigned long>(line), ChipText(text).c_str());
    // Relative to the margin's style offset: the chip's own style.
    Send(SCI_MARGINSETSTYLE, static_cast<unsigned long>(line), 0);
  }
  bookmark_texts_ = std::move(texts);
  // At most ten texts to measure, and only when they changed.
  FitMarkMargin();
}

std::string ScintillaPage::MarginTextOf(int line) const {
  const long length = Send(SCI_MARGINGETTEXT, static_cast<unsigned long>(line), 0L);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length), '\0');
  SendScintilla(SCI_MARGINGETTEXT, static_cast<unsigned long>(line), text.data());
  return text;
}

void ScintillaPage::ApplyReportMarks() {
  if (!behaviour_.line_numbers || !looks_built_) return;
  for (const ReportMarker& row : kReportMarkers) {
    Send(SCI_MARKERDELETEALL, static_cast<unsigned long>(row.marker));
  }
  const int line_count = LineCount();
  for (const bramble::LineMark& mark : LineMarksOf(bramble::MarkLayer::kReport)) {
    if (mark.line < 0 || mark.line >= line_count) continue;
    Send(SCI_MARKERADD, static_cast<unsigned long>(mark.line), MarkerOf(mark.kind));
  }
}

bramble::LineMarks ScintillaPage::LineMarksShown(bramble::MarkLayer layer) const {
  bramble::LineMarks marks;
  if (layer == bramble::MarkLayer::kBookmarks) {
    for (int digit = 0; digit < kDigitCount; ++digit) {
      const long handle = marker_handles_[static_cast<size_t>(digit)];
      if (handle < 0) continue;
      const long line = Send(SCI_MARKERLINEFROMHANDLE, static_cast<unsigned long>(handle));
      marks.push_back({static_cast<int>(line), bramble::MarkKind::kBookmark, digit});
    }
    std::sort(marks.begin(), marks.end());
    return marks;
  }
  for (long line = Send(SCI_MARKERNEXT, 0, kReportMarkerMask); line >= 0;
       line = Send(SCI_MARKERNEXT, static_cast<unsigned long>(line + 1), kReportMarkerMask)) {
    const long on_line = Send(SCI_MARKERGET, static_cast<unsigned long>(line));
    for (const ReportMarker& row : kReportMarkers) {
      if (on_line & (1L << row.marker)) marks.push_back({static_cast<int>(line), row.kind});
    }
  }
  return marks;
}

bool ScintillaPage::IsUtf8Page() const { return Send(SCI_GETCODEPAGE) == SC_CP_UTF8; }

bool ScintillaPage::WordWrapOn() const { return Send(SCI_GETWRAPMODE) != SC_WRAP_NONE; }

void ScintillaPage::ColorMargins(bramble::Rgb foreground, bramble::Rgb background) {
  // The margin in the page's own colours is readable whatever pair a
  // person picks; Scintilla's default grey is not (white on grey, or grey
  // on grey). Every margin paints the line numbers' background; the chips
  // reverse the pair.
  Send(SCI_STYLESETFORE, STYLE_LINENUMBER, Bgr(foreground));
  Send(SCI_STYLESETBACK, STYLE_LINENUMBER, Bgr(background));
  if (behaviour_.line_numbers) {
    const unsigned long chip = BookmarkChipStyle();
    Send(SCI_STYLESETFORE, chip, Bgr(background));
    Send(SCI_STYLESETBACK, chip, Bgr(foreground));
    Send(SCI_STYLESETBOLD, chip, 1);
  }
  line_number_digits_ = 0;  // the font of the numbers may have changed
  FitLineNumberMargin();
}
