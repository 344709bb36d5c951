#pragma once
// The argument vectors of the compiler and the viewer, built from the parts
// a person configured. Nothing here is ever given to a shell: a path with
// blanks, quotes or "$(...)" is one argument as it stands.
#include <string>
#include <string_view>
#include <vector>

#include "common/form_services.hpp"

namespace bramble::toolchain {

struct CompileCommand {
  std::string compiler_path;
  std::string extra_parameters;  // [General] CompilerParams, free form
  std::string class_path;        // "" for none
  CompileOptions options;
  std::string source_path;
  // The source is not valid UTF-8 (the editor shows it as Latin-1).
  bool source_is_latin1 = false;
};

// compiler, the extra parameters split into words, -classpath and its
// folder, the ticked options in the page's order, then the source. A
// Latin-1 source gets "-encoding ISO-8859-1" unless the extra parameters
// name an encoding themselves, so the compiler reads the bytes as the
// editor shows them instead of failing on them as bad UTF-8.
std::vector<std::string> CompilerArguments(const CompileCommand& command);

// Whether viewer_path names the applet viewer (its file name, upper-cased
// letter by letter, is "APPLETVIEWER"), which is started in the project's
// folder on the bare page name; any other viewer (a browser) gets the
// page's full path.
bool IsAppletViewer(std::string_view viewer_path);

}  // namespace bramble::toolchain
