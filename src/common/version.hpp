#pragma once
// The version of this build, as the top CMakeLists.txt's project() names
// it: what --version prints and the About box shows.

namespace bramble {

// "0.1". Defined in one source file from the header the build configures,
// so a new version rebuilds that file alone.
const char* BrambleVersion();

}  // namespace bramble
