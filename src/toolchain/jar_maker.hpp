#pragma once
// Jar Maker: a list of class files packed into an archive by the jar tool
// in the configured compiler's folder. The dialog (TMakerForm) shows a
// JarMakerSession and forwards its buttons to the session's handlers; the
// session holds the list and does the work.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/commands.hpp"
#include "common/dialogs.hpp"
#include "common/form_ports.hpp"
#include "common/project_state.hpp"
#include "toolchain/program_launch.hpp"

namespace bramble::toolchain {

// The "Add class" dialog's filter.
inline constexpr const char* kClassFilter = "Class files (*.class)|*.class|All files (*.*)|*.*";

// The archive name for what the person typed: its extension replaced by
// ".jar", or ".jar" appended when it has none ("" gives ".jar").
std::string JarName(std::string_view typed);
// The jar tool beside compiler_path, "cvf", the archive and each class as
// an entry of its path relative to project_folder (package folders kept),
// so that the archive can serve as an applet page's ARCHIVE; a class from
// outside that folder goes in under its bare file name. Each class is
// given as "-C", the folder it is relative to, and that relative path.
std::vector<std::string> JarArguments(std::string_view compiler_path, const std::string& archive,
                                      const std::vector<std::string>& classes,
                                      const std::string& project_folder);

// One showing of the Jar Maker: starts with an empty list.
class JarMakerSession {
 public:
  // project_folder: the project's folder (ProjectFolderOf), which the
  // archive's entries are relative to.
  JarMakerSession(Dialogs& dialogs, std::string compiler_path, std::string project_folder,
                  StartProgram start, std::function<void()> process_messages = {});

  const std::vector<std::string>& Classes() const { return classes_; }
  const std::string& CompilerPath() const { return compiler_path_; }

  // "&Add": the "Add class" dialog; a chosen file is appended (the same
  // file may be listed twice).
  void AddButtonClick();
  // "&Remove": the item at selected; nothing when no item is selected (-1).
  void RemoveButtonClick(int selected);
  // "Remove &All".
  void RemoveAllButtonClick();
  // "&Make Jar": the stop box for an empty list, else the name prompt and
  // the jar tool started in the background. The list stays as it is.
  void MakeJarButtonClick();

 private:
  Dialogs& dialogs_;
  std::string compiler_path_;
  std::string project_folder_;
  StartProgram start_;
  std::function<void()> process_messages_;
  std::vector<std::string> classes_;
};

// TMakerForm, "Jar Maker", shown modally over one session; the form reads
// the session's list after each of its handlers.
struct JarMakerResult {};
struct JarMakerRequest {
  using Result = JarMakerResult;
  JarMakerSession* session = nullptr;
};

class JarMaker {
 public:
  // compiler_path is read at each click, since Select Compiler may change it.
  JarMaker(ProjectState& project, FormPorts& ports, std::function<std::string()> compiler_path,
           StartProgram start)
      : project_(project),
        ports_(ports),
        compiler_path_(std::move(compiler_path)),
        start_(std::move(start)) {}

  CommandRows Commands();

  void JarMaker1Click();

 private:
  ProjectState& project_;
  FormPorts& ports_;
  std::function<std::string()> compiler_path_;
  StartProgram start_;
};

}  // namespace bramble::toolchain
