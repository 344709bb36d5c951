#pragma once
// A started main form on memory pages for the Insert commands: projects
// and macro files are real files in the test's folder.
#include <string>

#include "support/form_fixture.hpp"

namespace bramble::testing {

class InsertionFixture : public FormFixture {
 protected:
  // Writes ini as Bramble.ini (when given), then creates and shows the form.
  TMainForm& Start(const std::string& ini = "") {
    if (!ini.empty()) WriteFile(IniPath(), ini);
    Create();
    form->FormShow({});
    return *form;
  }
  // Opens the project base.java in the test folder with source as its text.
  std::string OpenProject(const std::string& base, const std::string& source = "",
                          const std::string& jps = "") {
    MakeProject(base, source);
    if (!jps.empty()) WriteFile(dir / (base + ".jps"), jps);
    const std::string java = dir / (base + ".java");
    form->Project().LoadProject(java, project::Reporting::kCollected);
    return java;
  }
  MemoryPage& Source() { return PageOf(PageId::kSource); }
  MemoryPage& Logbook() { return PageOf(PageId::kLogbook); }
  // Source text and a selection, as a person left them, with the project
  // unmodified again.
  void SetSource(const std::string& text, int64_t start, int64_t length = 0) {
    Source().Load(text);
    Source().SetSelection(start, length);
    form->Project().ClearModified();
  }
};

}  // namespace bramble::testing
