#!/usr/bin/env bash
# Builds Bramble's Debian package, bramble_VERSION_ARCH.deb, from a build of
# this tree: `cmake --install` into a staging root under /usr, then what
# Debian asks of a binary package on top (stripped programs stamped again,
# compressed manual pages, copyright, changelog, md5sums, a control file
# whose Depends come from the libraries the programs link).
#
#   scripts/package.sh                     install what is missing, configure
#                                          build/ as Release, build it, write
#                                          build/*.deb
#   scripts/package.sh --build-dir DIR     package the build in DIR as it is
#                                          configured (built first if stale)
#   scripts/package.sh --output-dir DIR    write the .deb into DIR instead
#
# The package's path is the last line printed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

build_dir=""
output_dir=""
while (($#)); do
  case $1 in
    --build-dir) build_dir=${2:?--build-dir needs a folder}; shift 2 ;;
    --output-dir) output_dir=${2:?--output-dir needs a folder}; shift 2 ;;
    *) echo "package.sh: unknown argument: $1" >&2; exit 2 ;;
  esac
done

if [ -z "$build_dir" ]; then
  # On a fresh machine this also installs what the build and the package's
  # checks need, as the other two commands do.
  BRAMBLE_BUILD_TYPE=Release "$here/scripts/setup.sh"
  build_dir=$here/build
elif [ ! -f "$build_dir/CMakeCache.txt" ]; then
  echo "package.sh: $build_dir is no configured build" >&2
  exit 2
fi
build_dir=$(cd "$build_dir" && pwd)
output_dir=${output_dir:-$build_dir}
# Ninja says what failed on standard output, so that stays; an up-to-date
# build prints one line.
cmake --build "$build_dir" -j "$(nproc)"

# The version is the one the build was configured with (project() in
# CMakeLists.txt), so the package and the programs' own version agree.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
if [ -z "$version" ]; then
  echo "package.sh: $build_dir/CMakeCache.txt names no project version" >&2
  exit 1
fi
arch=$(dpkg --print-architecture)
package=$output_dir/bramble_${version}_${arch}.deb

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
DESTDIR=$root cmake --install "$build_dir" --prefix /usr >/dev/null

# Debian wants programs without their symbol tables (lintian's
# unstripped-binary-or-object is an error), as dh_strip leaves them. Strip
# drops the stamp with the rest, so the two stamped programs are stamped
# again, by this build's own stamp tool, and must pass their start-up
# self-check as they did before.
strip --remove-section=.comment --remove-section=.note "$root"/usr/bin/*
for stamped in bramble setwise; do
  if ! stamp_output=$("$build_dir/bin/hallmarker" "$root/usr/bin/$stamped" 2>&1) ||
    [[ $stamp_output != *"...Ok!" ]]; then
    echo "package.sh: stamping the stripped $stamped failed:" >&2
    echo "$stamp_output" >&2
    exit 1
  fi
done

doc=$root/usr/share/doc/bramble
mkdir -p "$doc"
gzip -9n "$root"/usr/share/man/man1/*.1
cp "$here/data/package/copyright" "$doc/copyright"
# A package built from this tree, not from a Debian source package: its
# changelog says which commit it was built from, dated by that commit, so
# the same commit gives the same changelog.
commit=$(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo "unknown")
date=$(git -C "$here" log -1 --format=%aD 2>/dev/null || date -R)
maintainer="Bramble Developers <bramble@example.org>"
cat >"$work/changelog" <<EOF
bramble ($version) unstable; urgency=medium

  * Built from the Bramble source tree at commit $commit.

 -- $maintainer  $date
EOF
gzip -9n -c "$work/changelog" >"$doc/changelog.gz"

# Everything readable by all and owned by root (--root-owner-group below);
# only the programs and the viewer's launcher are executable.
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root"/usr/bin/* "$root/usr/libexec/bramble/appletviewer"

# The libraries the programs link, as the packages that hold them with the
# versions their symbols need; dpkg-shlibdeps wants a debian/control to
# read, which a throwaway one gives it.
mkdir -p "$work/shlibs/debian"
printf 'Source: bramble\n\nPackage: bramble\nArchitecture: any\n' >"$work/shlibs/debian/control"
libraries=$(cd "$work/shlibs" && dpkg-shlibdeps -O "$root/usr/bin/bramble" \
  "$root/usr/bin/setwise" "$root/usr/bin/hallmarker" "$root/usr/bin/bramble-tools" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')
if [ -z "$libraries" ]; then
  echo "package.sh: dpkg-shlibdeps found no libraries" >&2
  exit 1
fi

mkdir -p "$root/DEBIAN"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
installed_size=$(du -sk --exclude=DEBIAN "$root" | cut -f1)
# The editor runs javac and the bundled viewer needs a java with its window
# toolkit: a full JDK of version 17 or later, not a headless one.
cat >"$root/DEBIAN/control" <<EOF
Package: bramble
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $installed_size
Depends: $libraries, default-jdk | java-sdk (>= 17)
Section: devel
Priority: optional
Description: editor for writing, compiling and running Java applets
 Bramble is a small integrated editor for Java applets and small Java
 programs. A project is one Java source and four companion files that share
 its name: the compiler's last report, the HTML page that hosts the applet,
 your own notes and the project's settings, opened and saved together.
 .
 It compiles with the installed javac and jumps to the first error, runs
 applets in its bundled applet viewer and programs in its console pane, and
 offers syntax colours, a one-line reference for the word at the caret, find
 and replace and source tools, which bramble-tools also runs on the command
 line. Setwise edits its advanced settings.
EOF
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

mkdir -p "$output_dir"
dpkg-deb --root-owner-group --build "$root" "$package" >/dev/null
echo "$package"
