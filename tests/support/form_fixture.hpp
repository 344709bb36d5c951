#pragma once
// A TMainForm on MemoryPages with scripted dialogs and the real platform,
// living in a fresh temporary folder: the settings file lands beside a
// pretend executable there, and the user's configuration folder is an empty
// folder of its own, so no test reads the person's real settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/memory_page.hpp"
#include "common/platform.hpp"
#include "shell/main_form.hpp"
#include "support/scripted_dialogs.hpp"
#include "support/temp_dir.hpp"

namespace bramble::testing {

// Records which parts of the view the logic said changed.
class RecordingSink : public ViewSink {
 public:
  void Changed(ViewPart part) override { parts.push_back(part); }
  int Count(ViewPart part) const;
  std::vector<ViewPart> parts;
};

class FormFixture : public ::testing::Test {
 protected:
  FormFixture();
  ~FormFixture() override;

  // Builds the form (FormCreate) after the test has prepared Bramble.ini.
  TMainForm& Create();
  // The settings file beside the pretend executable.
  std::string IniPath() const { return dir / "Bramble.ini"; }
  MemoryPage& PageOf(PageId page) { return pages[static_cast<int>(page)]; }
  // A project of four page files in the temp folder; the base has no ext.
  void MakeProject(const std::string& base, const std::string& source = "class A {}\r\n");

  TempDir dir;
  ScriptedDialogs dialogs;
  std::unique_ptr<PosixPlatform> platform;
  MemoryPage pages[kTextPageCount];
  RecordingSink sink;
  std::unique_ptr<TMainForm> form;

 private:
  std::string saved_cwd_;
  std::string saved_xdg_;
  bool had_xdg_ = false;
};

}  // namespace bramble::testing
