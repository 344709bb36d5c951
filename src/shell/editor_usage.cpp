/*
 * Describes the command line as constant data: a table of option rows and the usage record that
 * points the parser and the help text to it.
 */
#include "shell/editor_usage.hpp"

namespace bramble::shell {
namespace {

constexpr OptionRow kEditorOptions[] = {
    {kScreenshotOption, "FILE",
     "for developers: save a picture of the window to FILE once it shows, and exit"},
};

}  // namespace

const ProgramUsage& EditorUsage() {
  // Built on the first call and kept until exit, so callers may hold the reference.
  static const ProgramUsage kUsage = {
      "bramble", "[PROJECT]", true,
      "Opens PROJECT, a Java source, in the editor; without one, the editor starts with a\n"
      "new project. Every argument after the options is part of the one path, so a path\n"
      "with blanks needs no quotes.\n",
      kEditorOptions};
  return kUsage;
}

}  // namespace bramble::shell
