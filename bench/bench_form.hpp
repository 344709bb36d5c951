#pragma once
// The window's logic on real editor pages, without a window: what the
// benchmarks drive. FormCreate has run when the constructor returns.
#include <QCoreApplication>
#include <string>
#include <utility>

#include "common/forms.hpp"
#include "common/platform.hpp"
#include "shell/main_form.hpp"
#include "silent_dialogs.hpp"
#include "ui/scintilla_page.hpp"

namespace bench {

template <typename Boxes = SilentDialogs>
struct BenchForm {
  explicit BenchForm(std::string executable = "/tmp/bramble-bench-exe/bramble")
      : source(bramble::kPageTable[0].keys),
        errors(bramble::kPageTable[1].keys),
        html(bramble::kPageTable[2].keys),
        logbook(bramble::kPageTable[3].keys),
        platform(std::move(executable)),
        form({&source, &errors, &html, &logbook}, dialogs, forms, platform) {
    form.FormCreate();
  }
  ScintillaPage source, errors, html, logbook;
  Boxes dialogs;
  bramble::FormRegistry forms;  // no command here shows a form
  bramble::PosixPlatform platform;
  bramble::TMainForm form;
};

// What follows an event in the window: the posted notifications, then the
// paint.
inline void Settle(ScintillaPage& page) {
  QCoreApplication::processEvents();
  page.Repaint();
  QCoreApplication::processEvents();
}

// What follows a keystroke in the window: the posted notifications, then
// the paint of what the editor marked for redrawing (the typed line, not
// the whole view).
inline void SettleTyped(ScintillaPage& page) {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// The start of the line after the last one in page's view.
inline long EndOfView(const ScintillaPage& page) {
  const long last = page.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) +
                    page.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
  const long line = page.SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE,
                                       static_cast<unsigned long>(last));
  const long start = page.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                        static_cast<unsigned long>(line + 1));
  return start < 0 ? page.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) : start;
}

// Settles until the text in view has its styles, which a lexer may give it
// in idle time rather than in the paint.
inline void SettleStyled(ScintillaPage& page) {
  Settle(page);
  while (page.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) < EndOfView(page)) Settle(page);
}

// The source page as the window has it: shown at a normal size, its keys
// forwarded to the form's handlers. The other pages stay hidden, as pages
// behind the source tab are.
template <typename Base>
struct Shown : Base {
  Shown() {
    this->source.resize(kWidth, kHeight);
    this->source.show();
    this->source.SetKeyHandler([this](bramble::KeyStroke stroke, bool pressed) {
      if (pressed) {
        this->form.PageEvents().EditorKeyDown(bramble::PageId::kSource, stroke);
      } else {
        this->form.PageEvents().EditorKeyUp(bramble::PageId::kSource, stroke);
      }
    });
    Settle();
  }
  void Settle() { bench::Settle(this->source); }
  static constexpr int kWidth = 960;
  static constexpr int kHeight = 640;
};

}  // namespace bench
