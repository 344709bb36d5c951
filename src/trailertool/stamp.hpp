#pragma once
// The stamp tool: appends the integrity trailer (common/trailer.hpp) to a
// file, printing its progress as it goes, and refuses a file that already
// ends in one.
#include <iosfwd>
#include <span>
#include <string>

namespace bramble::trailertool {

// Progress block size: one dot per block started.
inline constexpr size_t kStampBlockSize = 4096;

// Exit status of every failure: a file that cannot be opened for reading
// and writing or is no regular file, and a read, seek or write that fails
// after it opened (a file shorter than a trailer, a full disk). The file is
// left as it was.
inline constexpr int kStampFailed = 1;
// Exit status without a file argument.
inline constexpr int kNoFileGiven = 2;

// Runs the tool on args (the command line without the program name):
// progress and results on out, the reason of a failure on err. Returns the
// exit status: 0 when the file was stamped or was already stamped.
int Hallmarker(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace bramble::trailertool
