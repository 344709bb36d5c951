// Each built program answers --help, --version and a wrong option by the
// command-line conventions, with no display at all: no X server, no Wayland
// and no Qt platform named, so a program that made a window first would
// fail instead of printing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/version.hpp"
#include "support/child_run.hpp"

namespace bramble::testing {
namespace {

struct ProgramCase {
  const char* name;
  const char* path;
  std::vector<std::string> options;  // what its --help must list
};

const ProgramCase kPrograms[] = {
    {"bramble", BRAMBLE_PROGRAM, {"--screenshot FILE", "--help", "--version", "--"}},
    {"setwise", SETWISE_PROGRAM, {"--help", "--version", "--"}},
    {"hallmarker", HALLMARKER, {"--help", "--version", "--"}},
    {"bramble-tools", BRAMBLE_TOOLS, {"--help", "--version", "--"}},
};

ChildResult RunWithoutDisplay(const ProgramCase& program, const std::string& arg) {
  ChildOptions options;
  // A name without "=" takes the variable out of the child's environment.
  options.extra_environment = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  options.timeout_ms = 20000;
  return RunChild({program.path, arg}, options);
}

TEST(ProgramCommandLine, HelpVersionAndAWrongOptionNeedNoDisplay) {
  for (const ProgramCase& program : kPrograms) {
    SCOPED_TRACE(program.name);
    const ChildResult help = RunWithoutDisplay(program, "--help");
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with(std::string("Usage: ") + program.name + " ")) << help.out;
    for (const std::string& option : program.options) {
      EXPECT_NE(help.out.find("\n  " + option + " "), std::string::npos) << option;
    }

    const ChildResult version = RunWithoutDisplay(program, "--version");
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, std::string(program.name) + " " + BrambleVersion() + "\n");
    EXPECT_EQ(version.err, "");

    const ChildResult wrong = RunWithoutDisplay(program, "--no-such-option");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_NE(wrong.err.find("'--no-such-option'"), std::string::npos) << wrong.err;
    EXPECT_NE(wrong.err.find(std::string("Try '") + program.name + " --help'"), std::string::npos)
        << wrong.err;
  }
}

}  // namespace
}  // namespace bramble::testing
