#pragma once
// The window's logic on real editor pages, without a window: what the
// benchmarks drive. FormCreate has run when the constructor returns.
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

}  // namespace bench
