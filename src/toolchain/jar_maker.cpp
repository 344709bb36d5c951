#include "toolchain/jar_maker.hpp"

#include <utility>

#include "common/paths.hpp"

namespace bramble::toolchain {

// The jar tool has no extension here; it is the one of the same kit as the
// compiler, so an archive is packed by the Java version that compiled it.
constexpr const char* kJarTool = "jar";

std::string JarName(std::string_view typed) { return ChangeFileExt(typed, ".jar"); }

std::vector<std::string> JarArguments(std::string_view compiler_path, const std::string& archive,
                                      const std::vector<std::string>& classes) {
  std::vector<std::string> arguments{ExtractFilePath(compiler_path) + kJarTool, "cvf", archive};
  arguments.insert(arguments.end(), classes.begin(), classes.end());
  return arguments;
}

JarMakerSession::JarMakerSession(Dialogs& dialogs, std::string compiler_path, StartProgram start,
                                 std::function<void()> process_messages)
    : dialogs_(dialogs),
      compiler_path_(std::move(compiler_path)),
      start_(std::move(start)),
      process_messages_(std::move(process_messages)) {}

void JarMakerSession::AddButtonClick() {
  const FileDialogRequest request{"Add class", kClassFilter, "", ""};
  if (const auto chosen = dialogs_.OpenFile(request)) classes_.push_back(*chosen);
}

void JarMakerSession::RemoveButtonClick(int selected) {
  if (selected < 0 || selected >= static_cast<int>(classes_.size())) return;
  classes_.erase(classes_.begin() + selected);
}

void JarMakerSession::RemoveAllButtonClick() { classes_.clear(); }

void JarMakerSession::MakeJarButtonClick() {
  if (classes_.empty()) {
    dialogs_.Stop("Please specify classes first!");
    return;
  }
  const auto name = dialogs_.InputQuery("Jar Name", "Please enter the jar's name:", "");
  if (!name) return;
  if (process_messages_) process_messages_();
  // The tool packs in the background; what it reports goes to the editor's
  // own standard output, as the person started nothing to show it in.
  start_({JarArguments(compiler_path_, JarName(*name), classes_), "", {}});
  if (process_messages_) process_messages_();
}

CommandRows JarMaker::Commands() { return {Row("JarMaker1", this, &JarMaker::JarMaker1Click)}; }

void JarMaker::JarMaker1Click() {
  JarMakerSession session(form_.Boxes(), compiler_path_(), start_,
                          [this] { form_.Host().ProcessMessages(); });
  form_.CommandForms().Show(JarMakerRequest{&session});
}

}  // namespace bramble::toolchain
