// bramble-tools: the editor's source summary, bracket count, line count and
// code checksum on files or standard input, for a person at a terminal or
// a build script (the checksum tells whether a source changed apart from
// comments and layout). Files are read as the editor reads them, so each
// report is the one the editor shows, with line feeds for its carriage
// returns. Each file is read in pieces and scanned as it comes, so a large
// file costs no more memory than a small one.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/command_line.hpp"
#include "common/file_io.hpp"
#include "tools/source_scans.hpp"

namespace {

namespace tools = bramble::tools;

constexpr const char* kProgram = "bramble-tools";
constexpr int kTrouble = 2;

// Where a command's report goes, piece by piece.
using Print = std::function<void(std::string_view)>;

// One command: its name, what --help says of it, and the report of a
// file's bytes.
struct Command {
  const char* name;
  const char* help;
  std::function<void(const tools::Pieces&, const Print&)> report;
};

// Each entry is printed as soon as it is found.
void SummaryListing(const tools::Pieces& pieces, const Print& print) {
  tools::SummaryEntriesOfFile(pieces, [&](const tools::SummaryEntry& entry) {
    print(std::to_string(entry.line) + '\t' + entry.text + '\n');
  });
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
       [](const tools::Pieces& pieces, const Print& print) {
         print(AsLines(tools::BracketReport(tools::CountBracketsOfFile(pieces))));
       }},
      {"lines", "the number of lines, and how many of them hold code",
       [](const tools::Pieces& pieces, const Print& print) {
         print(AsLines(tools::LineReport(tools::CountLinesOfFile(pieces))));
       }},
      {"checksum", "a CRC-32 of the code, leaving out comments and layout spaces",
       [](const tools::Pieces& pieces, const Print& print) {
         print(AsLines(tools::ChecksumReport(tools::CodeChecksumOfFile(pieces))));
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
      "  --version  show the version\n"
      "  --         the arguments after it are files, even when they start with -\n\n"
      "Exit status: 0 when every file was read, 2 when a file could not be read\n"
      "or the command line was wrong.\n");
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for the commands.\n", kProgram, message.c_str(),
               kProgram);
  return kTrouble;
}

// The size of the pieces read. Measured on a 100 MB file in the page
// cache, reads of 64 KiB cost the kernel 13 ms in all, reads of 128 KiB or
// more about 50 ms; each piece is also still in the processor's cache when
// the scan reaches it.
constexpr size_t kPieceSize = 64 * 1024;

// Runs command over one operand, printing header (if any) before the
// report's first piece, and sets printed once it has. False after saying
// why the operand could not be read; a report cut short by a failed read
// says so.
bool Report(const Command& command, const std::string& operand, const std::string& header,
            bool& printed) {
  printed = false;
  const Print print = [&](std::string_view text) {
    if (!printed) std::fwrite(header.data(), 1, header.size(), stdout);
    printed = true;
    std::fwrite(text.data(), 1, text.size(), stdout);
  };
  try {
    std::optional<bramble::FilePieces> file = operand == "-"
                                                  ? bramble::FilePieces::StandardInput(kPieceSize)
                                                  : bramble::FilePieces::Open(operand, kPieceSize);
    if (!file) {
      std::fprintf(stderr, "%s: %s: cannot be read (no such regular file, or no permission)\n",
                   kProgram, operand.c_str());
      return false;
    }
    command.report([&] { return file->Next(); }, print);
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s%s\n", kProgram, error.what(),
                 printed ? " (the report above stops where reading failed)" : "");
    return false;
  }
  print("");
  return true;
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
    if (arg == "--version") {
      std::fputs(bramble::VersionText(kProgram).c_str(), stdout);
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
    const std::string header =
        operands.size() > 1 ? std::string(first ? "" : "\n") + "==> " + operand + " <==\n" : "";
    bool printed = false;
    if (!Report(*command, operand, header, printed)) status = kTrouble;
    if (printed) first = false;
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "%s: cannot write the report\n", kProgram);
    status = kTrouble;
  }
  return status;
}
