#include "common/version.hpp"

// Configured into the build folder, so not a path under src/.
#include <bramble_version.hpp>

namespace bramble {

const char* BrambleVersion() { return kBrambleProjectVersion; }

}  // namespace bramble
