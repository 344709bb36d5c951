#include "toolchain/tool_paths.hpp"

#include "common/file_io.hpp"
#include "common/own_files.hpp"
#include "common/paths.hpp"

namespace bramble::toolchain {
namespace {

constexpr const char* kPaths = "Paths";
constexpr const char* kCompilerKey = "Compiler";
constexpr const char* kViewerKey = "Viewer";
constexpr const char* kClassesKey = "Classes";
// Programs have no extension here, so the first filter lists what may be
// run rather than a pattern.
constexpr const char* kProgramFilter = "Executable files|*|All files (*.*)|*.*";

// Shows the program dialog; on OK the choice becomes path and is stored.
void ChooseProgram(FormPorts& ports, const char* title, const char* key, std::string& path) {
  FileDialogRequest request{title, kProgramFilter, path, ""};
  request.first_filter_executables = true;
  const auto chosen = ports.Boxes().OpenFile(request);
  if (!chosen) return;
  if (const auto refusal = NameRefusal(*chosen)) return ports.Boxes().ErrorBox(*refusal);
  // Stored first: a choice that could not be stored would be lost at the
  // next start without a word.
  ports.SettingsFile().WriteString(kPaths, key, *chosen);
  path = *chosen;
}

}  // namespace

CommandRows ToolPaths::Commands() {
  return {Row("CompilerPath1", this, &ToolPaths::CompilerPath1Click),
          Row("ViewerPath1", this, &ToolPaths::ViewerPath1Click),
          Row("SetClassPath1", this, &ToolPaths::SetClassPath1Click)};
}

void ToolPaths::LoadToolPaths() {
  const IniFile& settings = ports_.SettingsFile();
  compiler_path_ = settings.ReadString(kPaths, kCompilerKey, kDefaultCompiler);
  if (!FileExists(compiler_path_)) CompilerPath1Click();
  const std::string bundled_viewer =
      OwnFilePath(OwnFile::kViewerLauncher, ports_.Host().ExecutablePath());
  viewer_path_ = settings.ReadString(kPaths, kViewerKey, bundled_viewer);
  if (!FileExists(viewer_path_)) ViewerPath1Click();
  class_path_ = settings.ReadString(kPaths, kClassesKey, "");
  if (!class_path_.empty() && !DirectoryExists(class_path_)) SetClassPath1Click();
}

void ToolPaths::CompilerPath1Click() {
  ChooseProgram(ports_, "Browse for Compiler", kCompilerKey, compiler_path_);
}

void ToolPaths::ViewerPath1Click() {
  ChooseProgram(ports_, "Browse for Viewer", kViewerKey, viewer_path_);
}

void ToolPaths::SetClassPath1Click() {
  // An empty choice writes an empty value: the class path can be cleared.
  const auto chosen = ports_.Boxes().SelectFolder("Set Class Path", class_path_, "&No Class Path");
  if (!chosen) return;
  if (const auto refusal = NameRefusal(*chosen)) return ports_.Boxes().ErrorBox(*refusal);
  ports_.SettingsFile().WriteString(kPaths, kClassesKey, *chosen);
  class_path_ = *chosen;
}

}  // namespace bramble::toolchain
