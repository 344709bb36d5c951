#pragma once
// The argument vectors of the compiler and the viewer, built from the parts
// a person configured. Nothing here is ever given to a shell: a path with
// blanks, quotes or "$(...)" is one argument as it stands.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/settings_api.hpp"
#include "toolchain/program_launch.hpp"

namespace bramble::toolchain {

struct CompileCommand {
  std::string compiler_path;
  std::string extra_parameters;  // [General] CompilerParams, free form
  std::string class_path;        // "" for none
  CompileOptions options;
  std::string source_path;
  // The encoding javac reads the source in, by its Java name; "" for
  // UTF-8. A source the editor shows as Latin-1 is "ISO-8859-1".
  std::string source_encoding;
  // The source's folder (ProjectFolderOf); first on the class path, and
  // the source path when the folder's other sources are compiled too.
  std::string project_folder;
  // The folder's other sources, full paths, compiled after the source.
  std::vector<std::string> other_sources;
  // The Java version the classes must load on, when older than the
  // compiler's own.
  std::optional<int> release;
  // project_folder is a packaged source's package root, which is always
  // on the class path (classes of the package are found from it).
  bool packaged = false;
};

// compiler, the extra parameters split into words, -classpath with the
// project's folder and then the chosen class path (when one is chosen),
// -sourcepath and the folder (when the other sources are compiled), the
// ticked options in the page's order, --release, then the source and the
// other sources.
//
// A source in another encoding than UTF-8 gets "-encoding" and its Java
// name ("ISO-8859-1" for one shown as Latin-1) unless the extra parameters
// name an encoding themselves, so the compiler reads the bytes as the
// editor shows them instead of failing on them as bad UTF-8. --release is
// left out when the extra parameters choose a release, source or target
// themselves.
std::vector<std::string> CompilerArguments(const CompileCommand& command);

// The folder of a full source path, without a last "/" (but "/" itself).
std::string ProjectFolderOf(const std::string& full_source);

// The class path the project's classes are found on, by compiler and
// viewer alike: the project's folder, then the chosen one (if any). The
// separator is ":", so a folder whose name holds one cannot be on it.
std::string ProjectClassPath(const std::string& project_folder, const std::string& class_path);

// What Run starts the viewer with.
struct ViewerRun {
  std::string viewer_path;
  std::string html_path;  // full
  std::string compiler_path;
  std::string class_path;  // "" for none
  // A packaged applet's package root, found first on CLASSPATH; "" for
  // the page's folder.
  std::string class_root;
};

// The applet viewer reads the page's relative references against its own
// folder, so it runs in the page's folder on the bare page name; a browser
// gets the page's full path. The editor's own folder stays as it is: the
// child changes folder itself. Either viewer finds the project's classes,
// and then the chosen class path, on CLASSPATH (ProjectClassPath), and
// BRAMBLE_JAVA names the java beside the compiler, which the bundled
// viewer runs on unless JAVA_HOME says otherwise: one kit compiles and runs.
ProgramLaunch ViewerLaunch(const ViewerRun& run);

// Whether viewer_path names the applet viewer (its file name, upper-cased
// letter by letter, is "APPLETVIEWER"), which is started in the project's
// folder on the bare page name; any other viewer (a browser) gets the
// page's full path.
bool IsAppletViewer(std::string_view viewer_path);

}  // namespace bramble::toolchain
