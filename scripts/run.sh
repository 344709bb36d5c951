#!/usr/bin/env bash
# Sets everything up, then starts Bramble; the arguments are the project path.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
exec "$here/build/bin/bramble" "$@"
