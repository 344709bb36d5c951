#pragma once
// Programs the editor starts and does not wait for: the applet viewer and
// the jar tool.
#include "toolchain/program_launch.hpp"

namespace bramble::toolchain {

// Starts launch.arguments[0] (the path as given, no PATH search, no shell)
// with the whole vector as its argument vector, in launch.folder ("" keeps
// the editor's current folder; the editor's own current folder never
// changes), with the editor's environment plus launch.environment, its
// standard streams and no other descriptor of the editor's. Returns false
// when it could not be started. The editor does not wait for it, but a
// watcher reaps it when it ends, so no finished child stays behind as a
// zombie.
bool StartDetachedProgram(const ProgramLaunch& launch);

}  // namespace bramble::toolchain
