#pragma once
// Generate HTML Code: the page that hosts the project's applet, written into
// the HyperText Markup page above the caret line. The text is inserted
// only; Run writes the page to the project's .html file.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/commands.hpp"
#include "common/form_ports.hpp"
#include "common/page_access.hpp"
#include "common/project_state.hpp"

namespace bramble::toolchain {

// The "Generate" radio group's items, by index.
enum class HtmlKind : int { kAppletTagAlone = 0, kCompleteListing = 1 };

// The dialog's defaults and limits: every use starts from these.
inline constexpr HtmlKind kDefaultHtmlKind = HtmlKind::kCompleteListing;
inline constexpr int32_t kDefaultAppletWidth = 200;
inline constexpr int32_t kDefaultAppletHeight = 100;
inline constexpr int32_t kAppletSizeMinimum = 1;
inline constexpr int32_t kAppletSizeMaximum = std::numeric_limits<int32_t>::max();
inline constexpr int32_t kAppletSizeStep = 10;

// TGenerateForm, "Generate HTML Code": what the person chose on OK.
struct GenerateHtmlResult {
  HtmlKind kind = kDefaultHtmlKind;
  int32_t width = kDefaultAppletWidth;
  int32_t height = kDefaultAppletHeight;
  friend bool operator==(const GenerateHtmlResult&, const GenerateHtmlResult&) = default;
};
// The form is built anew for each use, so the request carries nothing.
struct GenerateHtmlRequest {
  using Result = GenerateHtmlResult;
};

// The lines to insert, in order, for the project's source path. A packaged
// applet (package "a.b") is CODE="a/b/Name.class" with a CODEBASE that leads
// from the page, beside the source, up to the package's root ("../..").
std::vector<std::string> HtmlPageLines(const GenerateHtmlResult& choice,
                                       std::string_view project_path,
                                       std::string_view package = "");

class HtmlPage {
 public:
  HtmlPage(PageAccess& pages, ProjectState& project, FormPorts& ports)
      : pages_(pages), project_(project), ports_(ports) {}

  CommandRows Commands();

  void GenerateHTMLCode1Click();

 private:
  PageAccess& pages_;
  ProjectState& project_;
  FormPorts& ports_;
};

}  // namespace bramble::toolchain
