#pragma once
// Run: shows the project's applet in the configured viewer, or starts the
// project's program on the compiler's java with its input and output in
// the console, compiling first when the source changed since the last
// good build.
#include "common/commands.hpp"
#include "common/form_ports.hpp"
#include "common/page_access.hpp"
#include "common/project_state.hpp"
#include "common/status_feedback.hpp"
#include "project/settings_api.hpp"
#include "scanner/java_entry_api.hpp"
#include "toolchain/compiler.hpp"
#include "toolchain/console.hpp"
#include "toolchain/tool_paths.hpp"

namespace bramble::toolchain {

inline constexpr const char* kStillErrorsWarning =
    "Bramble detects that there may still be some errors reported by the Java compiler! Do you "
    "wish to continue to view your applet?";
inline constexpr const char* kStillErrorsProgramWarning =
    "Bramble detects that there may still be some errors reported by the Java compiler! Do you "
    "wish to continue to run your program?";
inline constexpr const char* kNoHtmlStop = "You have to generate HTML code before you can Run!";

class Runner {
 public:
  // The viewer is started through console, which shows what it prints.
  // settings: "Run as", for a source that is an applet and a program.
  Runner(PageAccess& pages, ProjectState& project, StatusFeedback& feedback, FormPorts& ports,
         const ToolPaths& tools, Compiler& compiler, Console& console,
         project::BuildSettings settings)
      : pages_(pages),
        project_(project),
        feedback_(feedback),
        ports_(ports),
        tools_(tools),
        compiler_(compiler),
        console_(console),
        settings_(settings) {}

  CommandRows Commands();

  void Run1Click();

 private:
  void StartViewer(const std::string& html_file, const std::string& class_root);
  void StartProgram(const scanner::JavaEntry& entry, const std::string& class_root);

  PageAccess& pages_;
  ProjectState& project_;
  StatusFeedback& feedback_;
  FormPorts& ports_;
  const ToolPaths& tools_;
  Compiler& compiler_;
  Console& console_;
  project::BuildSettings settings_;
};

}  // namespace bramble::toolchain
