#pragma once
// The command-line conventions every program of the build keeps: --help and
// --version print to standard output and end with status 0, an unknown
// option is named on standard error with a pointer to --help and ends with
// status 2, "--" ends the options, and the options come before the
// program's own arguments (the first argument that is no option ends them,
// so a file named "-x" can follow "--" or another argument). Each program
// describes itself in a ProgramUsage; the parsing and the texts are here.
#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace bramble {

// One option a program takes besides --help, --version and "--".
struct OptionRow {
  const char* name;        // "--screenshot"
  const char* value_name;  // "FILE" when the next argument is its value, nullptr when none
  const char* help;        // what --help says of it
};

struct ProgramUsage {
  const char* program;      // "bramble": the name in every text
  const char* arguments;    // "[PROJECT...]" after "[OPTION]..." in the usage line
  bool takes_arguments;     // false: an argument that is no option is a mistake
  const char* description;  // the lines under the usage line, each ending in "\n"
  std::span<const OptionRow> options;
};

// Status of a command line that is wrong, as the conventions of the
// system's own tools have it.
inline constexpr int kCommandLineWrong = 2;

struct ParsedCommandLine {
  enum class Action { kRun, kHelp, kVersion, kWrong };
  Action action = Action::kRun;
  // The options given, by name, with their values ("" for one without).
  std::map<std::string, std::string> options;
  // The program's own arguments, in order, as given.
  std::vector<std::string> arguments;
  // For kWrong: the one-line reason ("unknown option '-x'").
  std::string error;
};

// args: the command line without the program's name. The first of --help,
// --version or a mistake decides the action.
ParsedCommandLine ParseCommandLine(const ProgramUsage& usage, std::span<const std::string> args);

std::string HelpText(const ProgramUsage& usage);
// "bramble 0.1\n".
std::string VersionText(const char* program);
// "bramble: <error>\nTry 'bramble --help'.\n".
std::string WrongCommandLineText(const char* program, const std::string& error);

// Prints what parsed asks for on out (help, version) or err (a mistake)
// and gives the exit status; nothing for kRun, where the program goes on.
std::optional<int> AnswerCommandLine(const ProgramUsage& usage, const ParsedCommandLine& parsed,
                                     std::ostream& out, std::ostream& err);

}  // namespace bramble
