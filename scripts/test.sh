#!/usr/bin/env bash
# Sets everything up, checks the layout of the C++ files, then runs every
# test. Window tests use Qt's offscreen platform, so no display is needed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
# A file laid out otherwise than .clang-format says fails the run, as a new
# warning in src/ fails the build above.
"$here/scripts/check_format.sh"
cd "$here/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
