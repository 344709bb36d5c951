// bramble-tools: the editor's source summary, bracket count, line count and
// code checksum on files or standard input, for a person at a terminal or
// a build script (the checksum tells whether a source changed apart from
// comments and layout). Files are read as the editor reads them, so each
// report is the one the editor shows, with line feeds for its carriage
// returns.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_io.hpp"
#include "common/line_breaks.hpp"
#include "tools/source_scans.hpp"

namespace {

namespace tools = bramble::tools;

constexpr const char* kProgram = "bramble-tools";
constexpr int kTrouble = 2;

// One command: its name, what --help says of it, and the report of a
// page's text.
struct Command {
  const char* name;
  const char* help;
  std::function<std::string(std::string_view)> report;
};

std::string SummaryListing(std::string_view text) {
  std::string listing;
  for (const tools::SummaryEntry& entry : tools::SummaryEntries(text)) {
    listing += std::to_string(entry.line) + '\t' + entry.text + '\n';
  }
  return listing;
}

// A report box's text as lines of a terminal.
std::string AsLines(std::string report) {
  for (char& c : report) {
    if (c == '\r') c = '\n';
  }
  return report + '\n';
}

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"summary", "every line that declares a class or member, after its line number and a tab",
       SummaryListing},
      {"brackets", "how many of each bracket occur in code",
       [](std::string_view text) {
         return AsLines(tools::BracketReport(tools::CountBrackets(text)));
       }},
      {"lines", "the number of lines, and how many of them hold code",
       [](std::string_view text) { return AsLines(tools::LineReport(tools::CountLines(text))); }},
      {"checksum", "a CRC-32 of the code, leaving out comments and layout spaces",
       [](std::string_view text) {
         return AsLines(tools::ChecksumReport(tools::CodeChecksum(text)));
       }},
  };
  return commands;
}

void PrintHelp() {
  std::printf(
      "Usage: %s COMMAND [FILE...]\n"
      "Reports on Java sources as the editor's Tools menu does.\n"
      "With no FILE, or where FILE is -, reads standard input. With several\n"
      "files, each report comes under a line \"==> FILE <==\".\n\n"
      "Commands:\n",
      kProgram);
  for (const Command& command : Commands()) std::printf("  %-10s %s\n", command.name, command.help);
  std::printf(
      "\nOptions:\n"
      "  --help     show this text\n"
      "  --         the arguments after it are files, even when they start with -\n\n"
      "Exit status: 0 when every file was read, 2 when a file could not be read\n"
      "or the command line was wrong.\n");
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for the commands.\n", kProgram, message.c_str(),
               kProgram);
  return kTrouble;
}

std::optional<std::string> ReadStandardInput() {
  std::string bytes;
  char buffer[1 << 16];
  while (true) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got == 0) return bytes;
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<size_t>(got));
  }
}

// The page text of one operand, or nullopt after saying why it has none.
std::optional<std::string> PageTextOf(const std::string& operand) {
  try {
    const auto bytes = operand == "-" ? ReadStandardInput() : bramble::ReadFileBytes(operand);
    if (bytes) return bramble::ToPageText(*bytes);
    std::fprintf(stderr, "%s: %s: cannot be read (no such regular file, or no permission)\n",
                 kProgram, operand == "-" ? "standard input" : operand.c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", kProgram, error.what());
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& arg : args) {
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    }
  }
  if (args.empty()) return UsageError("no command given");
  const Command* command = nullptr;
  for (const Command& candidate : Commands()) {
    if (args[0] == candidate.name) command = &candidate;
  }
  if (!command) return UsageError("unknown command '" + args[0] + "'");

  std::vector<std::string> operands;
  bool options_done = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!options_done && arg == "--") {
      options_done = true;
    } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
      return UsageError("unknown option '" + arg + "'");
    } else {
      operands.push_back(arg);
    }
  }
  if (operands.empty()) operands.push_back("-");

  int status = 0;
  bool first = true;
  for (const std::string& operand : operands) {
    const auto text = PageTextOf(operand);
    if (!text) {
      status = kTrouble;
      continue;
    }
    if (operands.size() > 1) std::printf("%s==> %s <==\n", first ? "" : "\n", operand.c_str());
    first = false;
    const std::string report = command->report(*text);
    std::fwrite(report.data(), 1, report.size(), stdout);
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "%s: cannot write the report\n", kProgram);
    status = kTrouble;
  }
  return status;
}
