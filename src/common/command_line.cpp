/*
 * Turns an argument list into an action with its options and arguments, and answers every action
 * but a plain run with text and an exit status. ParseCommandLine looks options up in the caller's
 * ProgramUsage and HelpText prints the same rows, so a row added there is both accepted and
 * listed. AnswerCommandLine takes the parsed result and chooses text and stream from its action.
 * Nothing is kept between calls.
 */
#include "common/command_line.hpp"

#include <algorithm>
#include <ostream>

#include "common/version.hpp"

namespace bramble {
namespace {

constexpr const char* kHelp = "--help";
constexpr const char* kVersion = "--version";
constexpr const char* kEndOfOptions = "--";

// The options every program has, listed after its own.
// clang-format off
constexpr OptionRow kCommonOptions[] = {
    {kHelp,         nullptr, "show this text and exit"},
    {kVersion,      nullptr, "show the version and exit"},
    {kEndOfOptions, nullptr, "end of the options: every argument after it is taken as it is"},
};
// clang-format on

const OptionRow* FindOption(const ProgramUsage& usage, const std::string& name) {
  const auto found = std::find_if(usage.options.begin(), usage.options.end(),
                                  [&](const OptionRow& row) { return name == row.name; });
  // The pointer leads into the caller's rows, so it must not outlive them.
  return found == usage.options.end() ? nullptr : &*found;
}

// "-" alone names standard input or a file to the programs that read one,
// so it is an argument, not an option.
bool LooksLikeOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

// Starts from a fresh result, so options gathered before the mistake are dropped.
ParsedCommandLine Wrong(std::string error) {
  ParsedCommandLine parsed;
  parsed.action = ParsedCommandLine::Action::kWrong;
  parsed.error = std::move(error);
  return parsed;
}

std::string OptionColumn(const OptionRow& row) {
  return std::string(row.name) + (row.value_name ? std::string(" ") + row.value_name : "");
}

}  // namespace

ParsedCommandLine ParseCommandLine(const ProgramUsage& usage, std::span<const std::string> args) {
  ParsedCommandLine parsed;
  size_t i = 0;
  for (; i < args.size() && LooksLikeOption(args[i]); ++i) {
    const std::string& arg = args[i];
    if (arg == kEndOfOptions) {
      // The break skips the loop's own increment, so "--" is stepped over here: for {"--", "-x"} i
      // becomes 1 and "-x" is the one argument.
      ++i;
      break;
    }
    if (arg == kHelp) return {ParsedCommandLine::Action::kHelp, {}, {}, {}};
    if (arg == kVersion) return {ParsedCommandLine::Action::kVersion, {}, {}, {}};
    const OptionRow* row = FindOption(usage, arg);
    if (!row) return Wrong("unknown option '" + arg + "'");
    std::string value;
    if (row->value_name) {
      if (i + 1 == args.size()) {
        return Wrong("option '" + arg + "' needs a " + row->value_name + " after it");
      }
      // The next argument is taken whatever it looks like: if "--out" takes a value, "--out
      // --help" stores "--help" and shows no help. The loop's increment then passes the value.
      value = args[++i];
    }
    // An option given twice keeps its last value.
    parsed.options[arg] = std::move(value);
  }
  parsed.arguments.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  if (!usage.takes_arguments && !parsed.arguments.empty()) {
    return Wrong("unexpected argument '" + parsed.arguments.front() + "'");
  }
  return parsed;
}

std::string HelpText(const ProgramUsage& usage) {
  std::string text = std::string("Usage: ") + usage.program + " [OPTION]...";
  // An empty string leaves this part out; a null pointer is not allowed, as it is dereferenced
  // here.
  if (*usage.arguments) text += std::string(" ") + usage.arguments;
  text += "\n";
  text += usage.description;
  text += "\nOptions:\n";
  // The program's own options, then the common ones, in one column.
  std::vector<OptionRow> rows(usage.options.begin(), usage.options.end());
  rows.insert(rows.end(), std::begin(kCommonOptions), std::end(kCommonOptions));
  size_t width = 0;
  for (const OptionRow& row : rows) width = std::max(width, OptionColumn(row).size());
  for (const OptionRow& row : rows) {
    std::string column = OptionColumn(row);
    // Only ever pads, since width is the longest column: beside "--version", "--help" gets three
    // spaces.
    column.resize(width, ' ');
    text += "  " + column + "  " + row.help + "\n";
  }
  return text;
}

std::string VersionText(const char* program) {
  return std::string(program) + " " + BrambleVersion() + "\n";
}

std::string WrongCommandLineText(const char* program, const std::string& error) {
  return std::string(program) + ": " + error + "\nTry '" + program + " --help'.\n";
}

std::optional<int> AnswerCommandLine(const ProgramUsage& usage, const ParsedCommandLine& parsed,
                                     std::ostream& out, std::ostream& err) {
  switch (parsed.action) {
    case ParsedCommandLine::Action::kRun:
      return std::nullopt;
    case ParsedCommandLine::Action::kHelp:
      // The flush makes a failed write show in the stream's state before the return below tests
      // it.
      out << HelpText(usage) << std::flush;
      break;
    case ParsedCommandLine::Action::kVersion:
      out << VersionText(usage.program) << std::flush;
      break;
    case ParsedCommandLine::Action::kWrong:
      err << WrongCommandLineText(usage.program, parsed.error) << std::flush;
      return kCommandLineWrong;
  }
  // A full disk or a closed pipe: the text did not arrive.
  return out ? 0 : 1;
}

}  // namespace bramble
