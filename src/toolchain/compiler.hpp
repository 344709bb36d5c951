#pragma once
// Compile: saves the source, runs the configured compiler on it, shows its
// report on the Error Messages page, jumps to the first error and counts
// good builds. Also the jump from any report line, and the marks of the
// reported lines in the source's margin.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/commands.hpp"
#include "common/form_ports.hpp"
#include "common/line_marks.hpp"
#include "common/menu_commands.hpp"
#include "common/page_access.hpp"
#include "common/project_state.hpp"
#include "common/status_feedback.hpp"
#include "project/settings_api.hpp"
#include "toolchain/error_lines.hpp"
#include "toolchain/tool_paths.hpp"

namespace bramble::toolchain {

struct RunControl;

inline constexpr const char* kJumpFailedWarning = "Warning: \"Jump On Error\" failed!";
inline constexpr const char* kCompilingStopped = "Compiling stopped";
inline constexpr const char* kStopCompilingItem = "StopCompiling1";

class Compiler {
 public:
  // settings: the compile options, and where a good build is counted.
  Compiler(PageAccess& pages, ProjectState& project, StatusFeedback& feedback, FormPorts& ports,
           MenuCommands& menus, const ToolPaths& tools, project::BuildSettings settings)
      : pages_(pages),
        project_(project),
        feedback_(feedback),
        ports_(ports),
        menus_(menus),
        tools_(tools),
        settings_(settings) {}

  CommandRows Commands();

  // The compile command; a second one while the first runs does nothing.
  //
  // A compile is good when the compiler ends with status 0, whatever it
  // printed (a modern compiler warns about the applet API in every applet);
  // a compiler that cannot say (ended by a signal) is judged by its report:
  // good when it is empty, or when Verbose or Deprecation is ticked.
  void Compile2Click();
  bool Compiling() const { return compiling_; }
  // Compile > Stop Compiling (Esc, the status bar's Stop): ends the running
  // compiler's process group; the report holds what it printed, and the
  // build does not count. Nothing while no compile runs.
  void StopCompiling1Click();
  // The last compile was stopped before the compiler ended.
  bool LastCompileStopped() const { return last_compile_stopped_; }
  // The last compile of the source as it is now failed: it has not been
  // edited since. Run warns only then.
  bool LastCompileFailed() const { return last_compile_failed_; }
  // Puts the source caret on the line of the report's first error in the
  // project's source; false when the report places none there.
  bool JumpToErrorLine();
  // The arguments Compile runs for the current project and settings.
  std::vector<std::string> CompilerCommand();

  // A double click on a line of the Error Messages page (0-based): when it
  // names a line of the project's source, that line is shown on the Source
  // Code page with the caret at its start; a line of another file is named
  // in the status bar.
  void ErrorMessagesDoubleClick(int line);
  // The jump to a place the report names (1-based line, 1-based character
  // column or 0 for the line's start), as a double click makes it: "" when
  // it is in the project's source, else the place named for the status bar
  // ("Other.java: line 3"), and nothing moves.
  std::string GoToReportPlace(std::string_view path, int32_t line, int32_t column);
  // The project's source, as the report names it.
  std::string SourceFile() const;
  // Grows with each report read and each source loaded, so what is built
  // from one report is built once.
  int ReportGeneration() const { return report_generation_; }

  // The source lines the last report named, to be marked in the margin
  // until the next compile or an edit of the line: errors, and warnings
  // (and notes) in a colour of their own. The source page is given them
  // (its report layer) whenever they change.
  const LineMarks& ReportMarks() const { return report_marks_; }
  // The message the last report gives for a 1-based source line it named
  // (the first of the line's most serious kind); nullptr for other lines.
  const std::string* ReportMessage(int32_t line) const;
  // The source page changed: the mark of the edited line goes, and all of
  // them when lines were added or removed (the numbers no longer fit).
  void SourceTextChanged();
  // The source was replaced as a whole (a project loaded): no marks, and no
  // failed compile of it yet.
  void SourceReplaced();

 private:
  // Compile2Click's work; true when the jump placed the source caret.
  bool RunCompile();
  std::string CompilerNote(const RunControl& control);
  std::optional<int> KitVersion(const std::string& tool, bool is_compiler,
                                const RunControl* control = nullptr);
  void MarkReportedLines();
  void SetReportMarks(LineMarks marks);

  PageAccess& pages_;
  ProjectState& project_;
  StatusFeedback& feedback_;
  FormPorts& ports_;
  MenuCommands& menus_;
  const ToolPaths& tools_;
  project::BuildSettings settings_;
  bool compiling_ = false;
  bool stop_requested_ = false;
  bool last_compile_failed_ = false;
  bool last_compile_stopped_ = false;
  // Whether each compiler asked so far can build applets; asked once each.
  std::map<std::string, std::string> compiler_notes_;
  // The version of each kit tool asked so far (the compiler, the viewer's
  // runtime); a tool is asked once.
  std::map<std::string, std::optional<int>> kit_versions_;
  LineMarks report_marks_;
  // The lines the last report named, ascending, with their messages.
  std::vector<ReportedLine> reported_lines_;
  int marked_line_count_ = 0;
  int report_generation_ = 0;
};

}  // namespace bramble::toolchain
