#include "toolchain/command_lines.hpp"

#include <algorithm>

#include "common/ascii.hpp"
#include "common/paths.hpp"
#include "toolchain/dos_process.hpp"

namespace bramble::toolchain {
namespace {

// The ticked boxes, in the order the page lists them.
struct OptionFlag {
  bool CompileOptions::*box;
  const char* flag;
};
constexpr OptionFlag kOptionFlags[] = {
    {&CompileOptions::depend, "-depend"},           {&CompileOptions::nowarn, "-nowarn"},
    {&CompileOptions::verbose, "-verbose"},         {&CompileOptions::nowrite, "-nowrite"},
    {&CompileOptions::deprecation, "-deprecation"},
};

bool NamesEncoding(const std::vector<std::string>& words) {
  return std::any_of(words.begin(), words.end(), [](const std::string& word) {
    return word == "-encoding" || word == "--encoding" || word.starts_with("--encoding=") ||
           word.starts_with("-J-Dfile.encoding");
  });
}

}  // namespace

std::vector<std::string> CompilerArguments(const CompileCommand& command) {
  std::vector<std::string> arguments{command.compiler_path};
  const std::vector<std::string> extra = SplitParameters(command.extra_parameters);
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  if (!command.class_path.empty()) {
    arguments.push_back("-classpath");
    arguments.push_back(command.class_path);
  }
  for (const OptionFlag& option : kOptionFlags) {
    if (command.options.*option.box) arguments.push_back(option.flag);
  }
  if (command.source_is_latin1 && !NamesEncoding(extra)) {
    arguments.push_back("-encoding");
    arguments.push_back("ISO-8859-1");
  }
  arguments.push_back(command.source_path);
  return arguments;
}

bool IsAppletViewer(std::string_view viewer_path) {
  std::string name = ExtractFileName(viewer_path);
  // Letter by letter for a to z only, as a byte-wise name comparison would.
  for (char& c : name) c = ToAsciiUpper(c);
  return name == "APPLETVIEWER";
}

}  // namespace bramble::toolchain
