/*
 * Builds the command line of the compiler and the launch of the viewer from configured parts,
 * without starting either. Both take their class path from ProjectClassPath, so classes are looked
 * up in the same order when compiling and when running. CompilerArguments splits the extra
 * parameters once and uses the words twice: as arguments, and to decide which options of its own
 * to leave out.
 */
#include "toolchain/command_lines.hpp"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "common/ascii.hpp"
#include "common/paths.hpp"
#include "toolchain/dos_process.hpp"
#include "toolchain/jdk_kit.hpp"

namespace bramble::toolchain {
namespace {

// The ticked boxes, in the order the page lists them.
struct OptionFlag {
  // A pointer to member, so one loop in CompilerArguments can test each box; a new option needs
  // only a row in the table.
  bool CompileOptions::*box;
  const char* flag;
};
constexpr OptionFlag kOptionFlags[] = {
    {&CompileOptions::depend, "-depend"},           {&CompileOptions::nowarn, "-nowarn"},
    {&CompileOptions::verbose, "-verbose"},         {&CompileOptions::nowrite, "-nowrite"},
    {&CompileOptions::deprecation, "-deprecation"},
};

// Options a person may give in the extra parameters that settle what the
// editor would otherwise add: a word equal to one of them, or starting
// with one and "=".
constexpr const char* kEncodingOptions[] = {"-encoding", "--encoding", "-J-Dfile.encoding"};
constexpr const char* kReleaseOptions[] = {"--release", "-release", "-source",       "--source",
                                           "-target",   "--target", "-bootclasspath"};

template <size_t N>
bool NamesAny(const std::vector<std::string>& words, const char* const (&options)[N]) {
  return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
    return std::any_of(std::begin(options), std::end(options), [&](std::string_view option) {
      // The "=" test keeps longer options apart: "--release=8" matches "--release", but
      // "-sourcepath" does not match "-source", because "p" follows it.
      return word == option || (word.starts_with(option) && word.size() > option.size() &&
                                word[option.size()] == '=');
    });
  });
}

}  // namespace

std::vector<std::string> CompilerArguments(const CompileCommand& command) {
  std::vector<std::string> arguments{command.compiler_path};
  const std::vector<std::string> extra = SplitParameters(command.extra_parameters);
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  // With no chosen class path and no package, -classpath is left out and the compiler uses its
  // default. A packaged source gets its root even when class_path is empty.
  if (!command.class_path.empty() || command.packaged) {
    arguments.push_back("-classpath");
    arguments.push_back(ProjectClassPath(command.project_folder, command.class_path));
  }
  if (!command.other_sources.empty()) {
    arguments.push_back("-sourcepath");
    arguments.push_back(command.project_folder);
  }
  for (const OptionFlag& option : kOptionFlags) {
    if (command.options.*option.box) arguments.push_back(option.flag);
  }
  // javac rejects --release together with -source or -target, so a word of either kind in extra
  // suppresses this pair.
  if (command.release && !NamesAny(extra, kReleaseOptions)) {
    arguments.push_back("--release");
    arguments.push_back(std::to_string(*command.release));
  }
  if (!command.source_encoding.empty() && !NamesAny(extra, kEncodingOptions)) {
    arguments.push_back("-encoding");
    arguments.push_back(command.source_encoding);
  }
  arguments.push_back(command.source_path);
  arguments.insert(arguments.end(), command.other_sources.begin(), command.other_sources.end());
  return arguments;
}

std::string ProjectFolderOf(const std::string& full_source) {
  std::string folder = ExtractFilePath(full_source);
  // "/p/" becomes "/p". The size test keeps "/" from turning into an empty string, which
  // ProjectClassPath would take as no folder.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string ProjectClassPath(const std::string& project_folder, const std::string& class_path) {
  // An empty side is dropped along with its colon, since Java reads an empty class path entry as
  // the current directory. "/p" and "/lib/a.jar" give "/p:/lib/a.jar".
  if (class_path.empty()) return project_folder;
  if (project_folder.empty()) return class_path;
  return project_folder + ":" + class_path;
}

ProgramLaunch ViewerLaunch(const ViewerRun& run) {
  ProgramLaunch launch;
  const std::string folder = ExtractFilePath(run.html_path);
  if (IsAppletViewer(run.viewer_path)) {
    launch.arguments = {run.viewer_path, ExtractFileName(run.html_path)};
    launch.folder = folder;
  } else {
    launch.arguments = {run.viewer_path, run.html_path};
  }
  const std::string root = run.class_root.empty() ? ProjectFolderOf(run.html_path) : run.class_root;
  launch.environment.emplace_back("CLASSPATH", ProjectClassPath(root, run.class_path));
  // When no java is found, the variable is not added at all, rather than added empty.
  if (const std::string java = JavaBesideCompiler(run.compiler_path); !java.empty()) {
    launch.environment.emplace_back("BRAMBLE_JAVA", java);
  }
  return launch;
}

bool IsAppletViewer(std::string_view viewer_path) {
  std::string name = ExtractFileName(viewer_path);
  // Letter by letter for a to z only, as a byte-wise name comparison would.
  for (char& c : name) c = ToAsciiUpper(c);
  // The whole file name must match: "/jdk/bin/appletviewer" does, "appletviewer.sh" does not.
  return name == "APPLETVIEWER";
}

}  // namespace bramble::toolchain
