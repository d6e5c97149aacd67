#!/usr/bin/env bash
# The Debian package of a CMake build of the game, made with Debian's own tools:
#   build-deb.sh SOURCE_DIR BUILD_DIR VERSION OUT_DIR
# The build's install rules (as `make install` runs them, prefix /usr) fill the package; nothing is compiled,
# so the build's program and game folder must be made first. The layout is Debian's for games (the program
# in /usr/games, the game folder in /usr/share/games/mozaika, where the program looks for it), the program
# is stripped, dpkg-shlibdeps works out the libraries it needs, and the copyright file is made from
# assets/CREDITS.md. Writes OUT_DIR/mozaika_VERSION_ARCH.deb.
set -euo pipefail
umask 022

fail() {
  echo "deb: $*" >&2
  exit 1
}

[ $# -eq 4 ] || fail "usage: $0 SOURCE_DIR BUILD_DIR VERSION OUT_DIR"
source_dir=$(cd "$1" && pwd) build_dir=$(cd "$2" && pwd) version=$3 out_dir=$4
here="$source_dir/scripts/deb"
metainfo="$source_dir/assets/metainfo/io.github.mozaika.Mozaika.metainfo.xml"
for tool in dpkg-deb dpkg-shlibdeps dpkg-gencontrol dpkg-parsechangelog strip xmllint python3 gzip; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

# The version being packaged is the newest entry of the package's changelog and the newest release the
# software centres show.
logged=$(dpkg-parsechangelog -l "$here/changelog" -S Version)
[ "$logged" = "$version" ] || fail "the newest entry of scripts/deb/changelog is $logged, the project's version is $version"
released=$(xmllint --xpath 'string(/component/releases/release[1]/@version)' "$metainfo")
[ "$released" = "$version" ] || fail "the newest release in $(basename "$metainfo") is $released, the project's version is $version"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# dpkg-shlibdeps and dpkg-gencontrol work in a folder laid out as a source package's.
mkdir -p "$work/debian"
cp "$here/control" "$here/changelog" "$work/debian/"
root="$work/debian/mozaika"

# The default component's install writes its own manifest, so the build's install_manifest.txt (what
# `make uninstall` reads after `make install`) stays as it is.
DESTDIR="$root" cmake --install "$build_dir" --prefix /usr --component Unspecified >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "the install rules failed"; }
rm -f "$build_dir/install_manifest_Unspecified.txt"
if [ ! -x "$root/usr/bin/mozaika" ] || [ ! -d "$root/usr/share/mozaika/DATA" ]; then
  fail "the install rules did not put bin/mozaika and share/mozaika/DATA in place"
fi
mkdir -p "$root/usr/games" "$root/usr/share/games"
mv "$root/usr/bin/mozaika" "$root/usr/games/mozaika"
rmdir "$root/usr/bin"
mv "$root/usr/share/mozaika" "$root/usr/share/games/mozaika"
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$root/usr/games/mozaika"

doc="$root/usr/share/doc/mozaika"
mkdir -p "$doc"
python3 "$here/copyright.py" "$source_dir/assets/CREDITS.md" "$doc/copyright"
# A package of its own sources keeps its changelog as changelog.gz; -n keeps no name or time in it.
gzip -9n -c "$here/changelog" >"$doc/changelog.gz"
install -D -m 0644 "$here/lintian-overrides" "$root/usr/share/lintian/overrides/mozaika"
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root/usr/games/mozaika"

mkdir -m 0755 "$root/DEBIAN"
(
  cd "$work"
  dpkg-shlibdeps debian/mozaika/usr/games/mozaika
  dpkg-gencontrol -pmozaika -Pdebian/mozaika
) >"$work/control.log" 2>&1 || { cat "$work/control.log" >&2; fail "the control file could not be made"; }
# What dpkg-shlibdeps says about the program's libraries (a library linked but not used, say) is worth seeing.
grep -h 'warning' "$work/control.log" >&2 || true
(cd "$root" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | LC_ALL=C sort -z | xargs -0 md5sum) \
  >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

arch=$(dpkg-architecture -qDEB_HOST_ARCH)
mkdir -p "$out_dir"
deb="$(cd "$out_dir" && pwd)/mozaika_${version}_${arch}.deb"
# gzip: the packs and pictures are compressed already, and xz would take seconds more for 3 % less. File
# times no later than the changelog's entry: the same build makes the same package.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$here/changelog" -S Timestamp) \
  dpkg-deb --root-owner-group -Zgzip --build "$root" "$deb" >/dev/null
echo "deb: made $deb ($(du -h "$deb" | cut -f1))"
