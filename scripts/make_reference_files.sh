#!/usr/bin/env bash
# Makes data/bramble.ref (the SmartRef reference lines) and data/bramble.lst
# (the Java keywords) again from the installed JDK. The API lines come from
# the JDK's own javap over the packages an applet uses; the keyword lines are
# a table in tools/reference/MakeReferenceFiles.java. The same JDK gives the
# same bytes, so a run on an unchanged machine leaves both files as they are.
#
#   scripts/make_reference_files.sh            # write into data/
#   scripts/make_reference_files.sh FOLDER     # write somewhere else
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$here/data}"

java_bin=""
if [ -n "${JAVA_HOME:-}" ] && [ -x "$JAVA_HOME/bin/java" ]; then
  java_bin="$JAVA_HOME/bin/java"
elif command -v javac >/dev/null 2>&1; then
  # The java beside javac: a JDK's, which has javap and the full class library.
  java_bin="$(dirname "$(readlink -f "$(command -v javac)")")/java"
fi
if [ -z "$java_bin" ] || [ ! -x "$java_bin" ]; then
  echo "make_reference_files.sh: no JDK found (scripts/setup.sh installs one)" >&2
  exit 1
fi

"$java_bin" -version 2>&1 | head -n 1
# javap's own words ("Classfile", "flags") are what the helper reads, so it
# runs in English whatever the locale.
exec "$java_bin" -Duser.language=en -Duser.country=US \
  "$here/tools/reference/MakeReferenceFiles.java" "$out"
