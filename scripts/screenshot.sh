#!/usr/bin/env bash
# Builds Bramble and renders the main window with the sample project into
# docs/screenshot.png, on a virtual display.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$here"/docs/sample/Hello.* "$work/"
# An empty settings folder, so the picture shows the editor as it ships.
XDG_CONFIG_HOME="$work/config" xvfb-run -a -s "-screen 0 1024x768x24" \
  "$here/build/bin/bramble" --screenshot "$here/docs/screenshot.png" "$work/Hello.java"
echo "wrote docs/screenshot.png"
