#include "support/form_fixture.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace bramble::testing {

int RecordingSink::Count(ViewPart part) const {
  return static_cast<int>(std::count(parts.begin(), parts.end(), part));
}

FormFixture::FormFixture() {
  saved_cwd_ = std::filesystem::current_path().string();
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) {
    had_xdg_ = true;
    saved_xdg_ = xdg;
  }
  std::filesystem::create_directory(dir / "config");
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  platform = std::make_unique<PosixPlatform>(dir / "bramble");
  // The viewer that ships beside the program, so the first showing asks
  // for no tool; the compiler is the system's own.
  WriteFile(dir / "appletviewer", "");
  std::filesystem::current_path(dir.Path());
}

FormFixture::~FormFixture() {
  form.reset();
  std::error_code ec;
  std::filesystem::current_path(saved_cwd_, ec);
  if (had_xdg_) {
    setenv("XDG_CONFIG_HOME", saved_xdg_.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

TMainForm& FormFixture::Create() {
  // The old form unhooks the pages when it goes, so it must go first.
  form.reset();
  form = std::make_unique<TMainForm>(TextPages{&pages[0], &pages[1], &pages[2], &pages[3]}, dialogs,
                                     dialogs, *platform);
  form->SetViewSink(&sink);
  form->FormCreate();
  return *form;
}

void FormFixture::MakeProject(const std::string& base, const std::string& source) {
  WriteFile(dir / (base + ".java"), source);
  WriteFile(dir / (base + ".err"), "");
  WriteFile(dir / (base + ".html"), "<html>\r\n</html>\r\n");
  WriteFile(dir / (base + ".log"), "Day one\r\n");
}

}  // namespace bramble::testing
