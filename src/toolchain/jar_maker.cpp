/*
 * Builds the jar tool's argument list from class files a person picks and hands it to a start
 * callback. JarMaker opens the form around one JarMakerSession, whose class list lasts for that
 * use: the buttons change it, and the make step reads it. Making a jar leaves the list as it is,
 * so a second one can be made from the same classes.
 */
#include "toolchain/jar_maker.hpp"

#include <utility>

#include "common/paths.hpp"
#include "toolchain/command_lines.hpp"

namespace bramble::toolchain {

// The jar tool has no extension here; it is the one of the same kit as the
// compiler, so an archive is packed by the Java version that compiled it.
constexpr const char* kJarTool = "jar";

std::string JarName(std::string_view typed) { return ChangeFileExt(typed, ".jar"); }

std::vector<std::string> JarArguments(std::string_view compiler_path, const std::string& archive,
                                      const std::vector<std::string>& classes,
                                      const std::string& project_folder) {
  std::vector<std::string> arguments{ExtractFilePath(compiler_path) + kJarTool, "cvf", archive};
  std::string folder = project_folder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // Ends in exactly one "/", so that /home/p does not claim /home/pq/A.class; the root is kept
  // apart because adding a slash would give "//".
  const std::string inside = folder == "/" ? "/" : folder + "/";
  for (const std::string& class_file : classes) {
    std::string base = ExtractFilePath(class_file);
    std::string entry = ExtractFileName(class_file);
    // With folder /home/p, /home/p/a/C.class becomes "-C /home/p a/C.class", which keeps the
    // package folders in the archive; /tmp/D.class becomes "-C /tmp D.class". An empty folder is
    // ruled out first, since its prefix "/" would match every absolute path.
    if (!folder.empty() && class_file.starts_with(inside)) {
      base = folder;
      entry = class_file.substr(inside.size());
    } else if (base.size() > 1) {
      base.pop_back();  // its last "/"
    } else if (base.empty()) {
      base = '.';
    }
    arguments.insert(arguments.end(), {"-C", base, entry});
  }
  return arguments;
}

JarMakerSession::JarMakerSession(Dialogs& dialogs, std::string compiler_path,
                                 std::string project_folder, StartProgram start,
                                 std::function<void()> process_messages)
    : dialogs_(dialogs),
      compiler_path_(std::move(compiler_path)),
      project_folder_(std::move(project_folder)),
      start_(std::move(start)),
      process_messages_(std::move(process_messages)) {}

void JarMakerSession::AddButtonClick() {
  const FileDialogRequest request{"Add class", kClassFilter, "", ""};
  if (const auto chosen = dialogs_.OpenFile(request)) classes_.push_back(*chosen);
}

void JarMakerSession::RemoveButtonClick(int selected) {
  // A list with nothing selected may pass a negative index; erasing outside the vector would be
  // undefined.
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
  start_({JarArguments(compiler_path_, JarName(*name), classes_, project_folder_), "", {}});
  if (process_messages_) process_messages_();
}

CommandRows JarMaker::Commands() { return {Row("JarMaker1", this, &JarMaker::JarMaker1Click)}; }

void JarMaker::JarMaker1Click() {
  const std::string source =
      ExpandFileName(ChangeFileExt(project_.ProjectPath(), ".java"), ports_.Host().CurrentFolder());
  JarMakerSession session(ports_.Boxes(), compiler_path_(), ProjectFolderOf(source), start_,
                          [this] { ports_.Host().ProcessMessages(); });
  // The request holds a bare pointer to this local session, so the form must be done with it when
  // Show returns.
  ports_.CommandForms().Show(JarMakerRequest{&session});
}

}  // namespace bramble::toolchain
