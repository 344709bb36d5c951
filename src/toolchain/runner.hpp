#pragma once
// Run: shows the project's applet in the configured viewer, compiling
// first when the source changed since the last good build.
#include "common/commands.hpp"
#include "common/form_services.hpp"
#include "toolchain/compiler.hpp"
#include "toolchain/console.hpp"
#include "toolchain/tool_paths.hpp"

namespace bramble::toolchain {

inline constexpr const char* kStillErrorsWarning =
    "Bramble detects that there may still be some errors reported by the Java compiler! Do you "
    "wish to continue to view your applet?";
inline constexpr const char* kNoHtmlStop = "You have to generate HTML code before you can Run!";

class Runner {
 public:
  // The viewer is started through console, which shows what it prints.
  Runner(FormServices& form, const ToolPaths& tools, Compiler& compiler, Console& console)
      : form_(form), tools_(tools), compiler_(compiler), console_(console) {}

  CommandRows Commands();

  void Run1Click();

 private:
  void StartViewer(const std::string& html_file);

  FormServices& form_;
  const ToolPaths& tools_;
  Compiler& compiler_;
  Console& console_;
};

}  // namespace bramble::toolchain
