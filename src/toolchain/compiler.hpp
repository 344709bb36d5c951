#pragma once
// Compile: saves the source, runs the configured compiler on it, shows its
// report on the Error Messages page, jumps to the first reported line and
// counts good builds. Also the jump from any report line, and the marks of
// the reported lines in the source's margin.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/commands.hpp"
#include "common/form_services.hpp"
#include "toolchain/tool_paths.hpp"

namespace bramble::toolchain {

namespace view {
// The reported source lines changed (ErrorMarks()).
inline constexpr ViewPart kErrorMarks{"toolchain.error_marks"};
}  // namespace view

inline constexpr const char* kJumpFailedWarning = "Warning: \"Jump On Error\" failed!";

class Compiler {
 public:
  Compiler(FormServices& form, const ToolPaths& tools) : form_(form), tools_(tools) {}

  CommandRows Commands();

  // The compile command; a second one while the first runs does nothing.
  void Compile2Click();
  bool Compiling() const { return compiling_; }
  // Puts the source caret on the line that the report's first line names;
  // false when that line carries no number where the compiler puts one.
  bool JumpToErrorLine();
  // The arguments Compile runs for the current project and settings.
  std::vector<std::string> CompilerCommand() const;

  // A double click on a line of the Error Messages page (0-based): when it
  // names a line of the project's source, that line is shown on the Source
  // Code page with the caret at its start.
  void ErrorMessagesDoubleClick(int line);

  // The 0-based source lines the last report named, to be marked in the
  // margin until the next compile or an edit of the line.
  const std::vector<int>& ErrorMarks() const { return error_marks_; }
  // The source page changed: the mark of the edited line goes, and all of
  // them when lines were added or removed (the numbers no longer fit).
  void SourceTextChanged();
  // The source was replaced as a whole (a project loaded): no marks.
  void ClearErrorMarks();

 private:
  std::string SourceFile() const;
  std::string CompilerNote();
  void MarkReportedLines();
  void SetErrorMarks(std::vector<int> marks);

  FormServices& form_;
  const ToolPaths& tools_;
  bool compiling_ = false;
  // Whether each compiler asked so far can build applets; asked once each.
  std::map<std::string, std::string> compiler_notes_;
  std::vector<int> error_marks_;
  int marked_line_count_ = 0;
};

}  // namespace bramble::toolchain
