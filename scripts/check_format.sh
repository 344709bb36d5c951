#!/usr/bin/env bash
# Checks that every C++ file of the project is laid out as .clang-format
# says, and names each one that is not. It changes no file; to lay one out:
#   clang-format -i src/some/file.cpp
# and to see what would change first:
#   clang-format src/some/file.cpp | diff src/some/file.cpp -
# Exit status: 0 when every file is laid out, 1 when some are not, 2 when
# clang-format is missing (scripts/setup.sh installs Debian's).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

if ! command -v clang-format >/dev/null; then
  echo "check_format.sh: clang-format is not installed; scripts/setup.sh installs it" >&2
  exit 2
fi

# The files git tracks; outside a checkout every file but the build folders'.
files=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.hpp')
else
  mapfile -d '' files < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.hpp' \) -printf '%P\0' | sort -z)
fi

# Each file on its own, several at a time; a file is named when clang-format
# would change it or cannot read it. A tracked file deleted in the working
# tree is passed over.
mapfile -t misformatted < <(
  printf '%s\0' "${files[@]}" |
    xargs -0 -r -n 8 -P "$(nproc)" sh -c '
      for file; do
        [ -f "$file" ] || continue
        if ! why=$(clang-format --dry-run -Werror "$file" 2>&1 >/dev/null); then
          # Anything but a layout difference is said too: it is no verdict.
          case "$why" in
            *clang-format-violations*) ;;
            *) echo "check_format.sh: $file: $why" >&2 ;;
          esac
          echo "$file"
        fi
      done' check_format |
    sort
)

if ((${#misformatted[@]})); then
  printf '%s\n' "${misformatted[@]}"
  echo "${#misformatted[@]} of ${#files[@]} files are not laid out as .clang-format says" >&2
  exit 1
fi
