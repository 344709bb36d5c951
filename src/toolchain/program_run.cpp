/*
 * Decides how a Java source is run and builds the names, folders and command for it. The package
 * helpers work on text alone and do not look at the disk. PackageFolders serves both PackageRootOf
 * and PackageMismatchText, which words the message for a folder that does not fit the package. The
 * root becomes class_root in ProgramRunLaunch.
 */
#include "toolchain/program_run.hpp"

#include "toolchain/command_lines.hpp"

namespace bramble::toolchain {

bool RunsAsProgram(const scanner::JavaEntry& entry, RunAsChoice choice) {
  if (!entry.main) return false;
  return !entry.applet || choice == RunAsChoice::kProgram;
}

std::string PackageFolders(std::string_view package) {
  std::string folders(package);
  for (char& c : folders) {
    if (c == '.') c = '/';
  }
  return folders;
}

std::optional<std::string> PackageRootOf(const std::string& source_folder,
                                         std::string_view package) {
  if (package.empty()) return source_folder;
  // The leading slash makes the match start at a whole folder name: for package a.b, "/p/a/b" fits
  // but "/p/xa/b" does not.
  const std::string tail = "/" + PackageFolders(package);
  if (!source_folder.ends_with(tail)) return std::nullopt;
  const std::string root = source_folder.substr(0, source_folder.size() - tail.size());
  // "/a/b" for package a.b leaves nothing, which means the file system's root.
  return root.empty() ? "/" : root;
}

std::string PackageMismatchText(const std::string& source_path, std::string_view package) {
  const std::string folders = PackageFolders(package);
  return "The source declares package " + std::string(package) + ", so it must be in a folder " +
         folders + " under the package's root, but " + source_path +
         " is not. Move it into a folder " + folders + ", or change its package declaration.";
}

std::string QualifiedClassName(std::string_view package, std::string_view simple_name) {
  if (package.empty()) return std::string(simple_name);
  return std::string(package) + "." + std::string(simple_name);
}

ProgramLaunch ProgramRunLaunch(const ProgramRun& run) {
  ProgramLaunch launch;
  launch.arguments = {run.java_path, "-classpath", ProjectClassPath(run.class_root, run.class_path),
                      run.class_name};
  launch.folder = run.class_root;
  return launch;
}

}  // namespace bramble::toolchain
