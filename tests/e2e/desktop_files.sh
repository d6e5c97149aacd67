#!/usr/bin/env bash
# What a desktop and a software centre read about the game passes their own validators: the desktop entry
# (desktop-file-validate), the AppStream metainfo (appstreamcli, offline) and the manual page (man's roff
# warnings, as lintian checks them). The metainfo is named after its id, its launchable is the desktop
# entry, and its newest release, like the newest entry of the package's changelog, is the project's version.
# Skipped with exit code 77 when a validator is missing.
#   desktop_files.sh SOURCE_DIR VERSION
set -euo pipefail

readonly kSkip=77  # ctest's SKIP_RETURN_CODE for this entry
readonly kId=io.github.mozaika.Mozaika

fail() {
  echo "desktop_files: $*" >&2
  exit 1
}

[ $# -eq 2 ] || fail "usage: $0 SOURCE_DIR VERSION"
source_dir=$1 version=$2
for tool in desktop-file-validate appstreamcli man xmllint dpkg-parsechangelog; do
  if ! command -v "$tool" >/dev/null; then
    echo "desktop_files: skipped: $tool is missing (scripts/install-deps.sh installs it)"
    exit "$kSkip"
  fi
done
desktop="$source_dir/assets/desktop/mozaika.desktop"
metainfo="$source_dir/assets/metainfo/$kId.metainfo.xml"
page="$source_dir/man/mozaika.6"
[ -f "$metainfo" ] || fail "no metainfo named after its id: $metainfo"

# Hints count too: the entry is short enough to be spotless.
said=$(desktop-file-validate "$desktop" 2>&1) || { echo "$said" >&2; fail "desktop-file-validate refuses $desktop"; }
[ -z "$said" ] || { echo "$said" >&2; fail "desktop-file-validate has remarks on $desktop"; }

said=$(appstreamcli validate --no-net "$metainfo" 2>&1) || { echo "$said" >&2; fail "appstreamcli refuses $(basename "$metainfo")"; }
# Infos too (a missing content rating is only one); pedantic remarks (an id with capitals) are allowed.
if grep -q '^[EWI]: ' <<<"$said"; then echo "$said" >&2; fail "appstreamcli has remarks on $(basename "$metainfo")"; fi

field() { xmllint --xpath "string($1)" "$metainfo"; }
[ "$(field /component/id)" = "$kId" ] || fail "the metainfo's id is $(field /component/id), not $kId"
launchable=$(field '/component/launchable[@type="desktop-id"]')
[ "$launchable" = "$(basename "$desktop")" ] || fail "the metainfo launches '$launchable', the desktop entry is $(basename "$desktop")"
released=$(field '/component/releases/release[1]/@version')
[ "$released" = "$version" ] || fail "the metainfo's newest release is $released, the project's version is $version"
logged=$(dpkg-parsechangelog -l "$source_dir/scripts/deb/changelog" -S Version)
[ "$logged" = "$version" ] || fail "the newest entry of scripts/deb/changelog is $logged, the project's version is $version"

# The options lintian's manual-page check gives man: every roff warning is printed.
warned=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
  { echo "$warned" >&2; fail "man cannot format $page"; }
[ -z "$warned" ] || { echo "$warned" >&2; fail "man warns about $page"; }
grep -q '^\.TH MOZAIKA 6 ' "$page" || fail "$page is not the manual page of mozaika in section 6"

echo "desktop_files: the desktop entry, the metainfo ($kId $version) and the manual page pass their validators"
