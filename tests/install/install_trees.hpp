#pragma once
// The installed trees the install tests run from, and a session of the
// installed editor watched from outside.
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace bramble::testing {

// `cmake --install` of this build into a temporary prefix, that prefix
// copied into root and the first removed, so that nothing can lean on where
// it was installed. Returns "" when it worked, else what went wrong.
std::string InstallMovedTree(const std::string& root);

// The package scripts/package.sh made from this build for the test run
// (the install_package fixture of ctest), unpacked into root with
// dpkg-deb -x; its files sit under root/usr. "" when it worked.
std::string PackageFile();
std::string UnpackPackage(const std::string& root);

// What a session of prefix/bin/bramble showed: it opened the project,
// compiled it with Ctrl+F9 and ran it with F9 on the current DISPLAY, under
// strace, which wrote every file the editor and its children opened and
// every program they started.
struct EditorSession {
  std::string failure;             // "" when every step was seen
  std::string output;              // what the editor printed
  std::vector<std::string> trace;  // strace's lines, every process's
  std::string trace_text() const;
};
EditorSession RunEditorSession(const std::string& prefix, const TempDir& scratch);

// The trace's path argument (the first quoted string) of each call of that
// system call that succeeded, made absolute.
std::vector<std::string> SucceededPaths(const std::vector<std::string>& trace,
                                        const std::string& call);

}  // namespace bramble::testing
