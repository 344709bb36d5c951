/*
 * Runs the command-line functions over tables of arguments and compares what comes back. Two
 * made-up programs, one that takes arguments and one that refuses them, supply the usage data for
 * parsing and for the help text. Parsing is checked first by itself, then its result is passed on
 * to the answering step, whose output streams and exit status are compared. The last test ties the
 * version string to the one the build defines.
 */
#include "common/command_line.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/version.hpp"

namespace bramble {
namespace {

using Action = ParsedCommandLine::Action;

// A null second field marks an option that takes no value; when given, it is still recorded, with
// an empty string as its value. The help lists these rows in this order, ahead of the built-in
// ones.
constexpr OptionRow kOptions[] = {
    {"--shot", "FILE", "save a picture"},
    {"--quiet", nullptr, "say less"},
};
const ProgramUsage kTakesArguments = {"prog", "[PATH]", true, "Does things.\n", kOptions};
// Its option table is empty, so "--quiet", which the other program accepts, is an unknown option
// here.
const ProgramUsage kNoArguments = {"tool", "", false, "Does one thing.\n", {}};

// For a kRun row, error is empty; for a kWrong row it holds the message without the program's
// name, which is put in front only when the answer is printed.
struct ParseCase {
  const char* what;
  const ProgramUsage* usage;
  std::vector<std::string> args;
  Action action;
  std::map<std::string, std::string> options;
  std::vector<std::string> arguments;
  std::string error;
};

// Arguments are judged from left to right and the first decisive one settles the result: "-x
// --help" is an error about '-x', while "--quiet --help x" is a request for help.
const ParseCase kParseCases[] = {
    {"nothing", &kTakesArguments, {}, Action::kRun, {}, {}, ""},
    {"a path with blanks, word by word",
     &kTakesArguments,
     {"/my", "work/Hello", "World.java"},
     Action::kRun,
     {},
     {"/my", "work/Hello", "World.java"},
     ""},
    {"options before the path",
     &kTakesArguments,
     {"--quiet", "--shot", "a.png", "Hello.java"},
     Action::kRun,
     {{"--quiet", ""}, {"--shot", "a.png"}},
     {"Hello.java"},
     ""},
    // An option's value may look like an option.
    {"a value that starts with -",
     &kTakesArguments,
     {"--shot", "-a.png"},
     Action::kRun,
     {{"--shot", "-a.png"}},
     {},
     ""},
    {"help", &kTakesArguments, {"--help"}, Action::kHelp, {}, {}, ""},
    {"version", &kTakesArguments, {"--version"}, Action::kVersion, {}, {}, ""},
    {"help after an option",
     &kTakesArguments,
     {"--quiet", "--help", "x"},
     Action::kHelp,
     {},
     {},
     ""},
    {"an unknown option",
     &kTakesArguments,
     {"-x", "--help"},
     Action::kWrong,
     {},
     {},
     "unknown option '-x'"},
    {"an unknown long option",
     &kTakesArguments,
     {"--versions"},
     Action::kWrong,
     {},
     {},
     "unknown option '--versions'"},
    {"a value missing",
     &kTakesArguments,
     {"--quiet", "--shot"},
     Action::kWrong,
     {},
     {},
     "option '--shot' needs a FILE after it"},
    // The first argument ends the options: the rest is the path.
    {"options end at the path",
     &kTakesArguments,
     {"a b", "--help", "-x"},
     Action::kRun,
     {},
     {"a b", "--help", "-x"},
     ""},
    {"-- ends the options",
     &kTakesArguments,
     {"--quiet", "--", "--help", "-x"},
     Action::kRun,
     {{"--quiet", ""}},
     {"--help", "-x"},
     ""},
    {"only the first -- ends them", &kTakesArguments, {"--", "--"}, Action::kRun, {}, {"--"}, ""},
    {"- alone is an argument", &kTakesArguments, {"-", "x"}, Action::kRun, {}, {"-", "x"}, ""},
    {"no arguments wanted",
     &kNoArguments,
     {"x"},
     Action::kWrong,
     {},
     {},
     "unexpected argument 'x'"},
    {"none after --, either",
     &kNoArguments,
     {"--", "-x"},
     Action::kWrong,
     {},
     {},
     "unexpected argument '-x'"},
    {"another program's option",
     &kNoArguments,
     {"--quiet"},
     Action::kWrong,
     {},
     {},
     "unknown option '--quiet'"},
};

TEST(CommandLine, ParsesByTheConventions) {
  for (const ParseCase& c : kParseCases) {
    SCOPED_TRACE(c.what);
    const ParsedCommandLine parsed = ParseCommandLine(*c.usage, c.args);
    EXPECT_EQ(parsed.action, c.action);
    EXPECT_EQ(parsed.error, c.error);
    // For help and errors the options and arguments read so far are left unchecked: the row
    // "--quiet --help x" lists none, although "--quiet" came first.
    if (c.action != Action::kRun) continue;
    EXPECT_EQ(parsed.options, c.options);
    EXPECT_EQ(parsed.arguments, c.arguments);
  }
}

// The widest entry, "--shot FILE", has 11 characters; with two blanks before and two after it,
// every description starts after 15 characters.
TEST(CommandLine, TheHelpListsEveryOptionInOneColumn) {
  EXPECT_EQ(HelpText(kTakesArguments),
            "Usage: prog [OPTION]... [PATH]\n"
            "Does things.\n"
            "\n"
            "Options:\n"
            "  --shot FILE  save a picture\n"
            "  --quiet      say less\n"
            "  --help       show this text and exit\n"
            "  --version    show the version and exit\n"
            "  --           end of the options: every argument after it is taken as it is\n");
  // The 27 characters are 23 of usage, the line break and "Doe", so a blank left behind by the
  // empty argument text would show.
  EXPECT_EQ(HelpText(kNoArguments).substr(0, 27), "Usage: tool [OPTION]...\nDoe");
}

// What each action prints where, and the status it ends with.
TEST(CommandLine, TheAnswerGoesToItsStreamWithItsStatus) {
  // No status means the program should carry on, with nothing printed; help and version end with 0
  // on out, a wrong command line with 2 on err.
  const struct {
    std::vector<std::string> args;
    std::optional<int> status;
    std::string out, err;
  } cases[] = {
      {{"x"}, std::nullopt, "", ""},
      {{"--help"}, 0, HelpText(kTakesArguments), ""},
      {{"--version"}, 0, std::string("prog ") + BrambleVersion() + "\n", ""},
      {{"--bad"}, 2, "", "prog: unknown option '--bad'\nTry 'prog --help'.\n"},
  };
  for (const auto& c : cases) {
    // front() needs at least one argument in every row.
    SCOPED_TRACE(c.args.front());
    std::ostringstream out, err;
    EXPECT_EQ(
        AnswerCommandLine(kTakesArguments, ParseCommandLine(kTakesArguments, c.args), out, err),
        c.status);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
  }
}

// The std::string makes the comparison go by characters; two plain char pointers would be compared
// by address.
TEST(CommandLine, TheVersionIsTheProjects) {
  // The top CMakeLists.txt's project(Bramble VERSION x.y...).
  EXPECT_EQ(std::string(BrambleVersion()), BRAMBLE_PROJECT_VERSION);
}

}  // namespace
}  // namespace bramble
