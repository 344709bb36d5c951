#pragma once
// Run for a Java program rather than an applet: which of the two a source
// is run as, where a packaged source's classes are found from, and the
// java command that starts the program.
#include <optional>
#include <string>
#include <string_view>

#include "project/settings_api.hpp"
#include "scanner/java_entry_api.hpp"
#include "toolchain/program_launch.hpp"

namespace bramble::toolchain {

// A program when the source has a main method and is no applet, or is
// both and "Run as" chose Program; an applet otherwise (also for a source
// that is neither, which Run treats as it always has).
bool RunsAsProgram(const scanner::JavaEntry& entry, RunAsChoice choice);

// The folder a package's classes are found from: source_folder (full, no
// last "/") without the package's folders at its end ("/p/a/b" for
// package a.b gives "/p"); source_folder itself for no package; nullopt
// when the folder does not end in the package's folders.
std::optional<std::string> PackageRootOf(const std::string& source_folder,
                                         std::string_view package);
// The folders a package needs, "a/b" for a.b.
std::string PackageFolders(std::string_view package);
// The message Run shows before compiling a source whose package does not
// match its folder.
std::string PackageMismatchText(const std::string& source_path, std::string_view package);

// The class a program or applet is, "a.b.Name" ("Name" without package).
std::string QualifiedClassName(std::string_view package, std::string_view simple_name);

// What Run starts a program with.
struct ProgramRun {
  std::string java_path;   // the java beside the compiler
  std::string class_root;  // the package's root: the folder it runs in
  std::string class_path;  // the chosen one, "" for none
  std::string class_name;  // qualified
};

// java -classpath <root>[:<class path>] <class>, in the root; no shell.
ProgramLaunch ProgramRunLaunch(const ProgramRun& run);

}  // namespace bramble::toolchain
