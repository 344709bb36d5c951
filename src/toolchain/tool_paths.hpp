#pragma once
// The Java kit's tools as a person chose them: the compiler, the applet
// viewer and the class-path folder, kept in [Paths] of the settings file,
// and the three Options commands that choose them.
#include <string>

#include "common/commands.hpp"
#include "common/form_ports.hpp"

namespace bramble::toolchain {

inline constexpr const char* kDefaultCompiler = "/usr/bin/javac";

class ToolPaths {
 public:
  explicit ToolPaths(FormPorts& ports) : ports_(ports) {}

  CommandRows Commands();

  const std::string& CompilerPath() const { return compiler_path_; }
  const std::string& ViewerPath() const { return viewer_path_; }
  const std::string& ClassPath() const { return class_path_; }

  // The first showing: reads the three paths and runs the command that
  // chooses one whose target is missing (the compiler or viewer file, or a
  // class-path folder that is set but gone). Cancelling keeps the old value.
  void LoadToolPaths();

  // Select Compiler..., Select Viewer..., Set Class Path...: the choice is
  // the new path and is written to the settings file at once.
  void CompilerPath1Click();
  void ViewerPath1Click();
  void SetClassPath1Click();

 private:
  FormPorts& ports_;
  std::string compiler_path_ = kDefaultCompiler;
  std::string viewer_path_;
  std::string class_path_;
};

}  // namespace bramble::toolchain
