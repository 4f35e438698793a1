#!/usr/bin/env bash
# Makes the Debian package from the build tree, lets lintian judge it, unpacks
# it into a scratch root and checks what an installed system would hold.
# Arguments: build dir, source dir, version, maintainer, 1 if ohmira-cli is built.
set -euo pipefail
build_dir=$1
source_dir=$2
version=$3
maintainer=$4
with_cli=$5

if ! command -v dpkg-deb >/dev/null; then
  echo "dpkg-deb not installed: not a Debian system; skipped"
  exit 77
fi
for tool in lintian desktop-file-validate appstreamcli dpkg-parsechangelog readelf man; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)"; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# A package folder of its own, so the test never replaces a package made by hand.
if ! cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  fail "cpack failed"
fi
deb=$scratch/out/ohmira_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$scratch/out")"

if ! verdict=$(lintian --fail-on error,warning --display-info "$deb" 2>&1); then
  lintian --display-info --info "$deb" || true
  fail "lintian found errors or warnings"
fi
echo "$verdict"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Maintainer)" = "$maintainer" ] || fail "Maintainer is '$(field Maintainer)', not '$maintainer'"
depends=$(field Depends)
for package in libqt6widgets6 fonts-ipafont-gothic fonts-liberation2 qt6-translations-l10n; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
field Description | sed -n 2p | grep -q '^ Ohmira turns a resistance value' ||
  fail "the long description is not the metainfo's: $(field Description)"

# Everything goes under /usr, and nothing but what a user runs or reads.
dpkg-deb --contents "$deb" | awk '{ print $6 }' >"$scratch/contents"
if grep -v -E '^\./usr/(bin|share)/' "$scratch/contents" | grep -v -E '^\./(usr/(share/)?)?$'; then
  fail "files outside /usr/bin and /usr/share (above)"
fi

root=$scratch/root
dpkg -x "$deb" "$root"
share=$root/usr/share
app_id=org.ohmira.Ohmira

programs=(ohmira)
[ "$with_cli" = 1 ] && programs+=(ohmira-cli)
for program in "${programs[@]}"; do
  binary=$root/usr/bin/$program
  [ -x "$binary" ] || fail "usr/bin/$program is missing or not executable"
  if readelf --wide --section-headers "$binary" | grep -q -E '\.symtab|\.debug_'; then
    fail "usr/bin/$program is not stripped"
  fi
done
for binary in "$root"/usr/bin/*; do
  program=$(basename "$binary")
  page=$share/man/man1/$program.1.gz
  [ -f "$page" ] || fail "usr/bin/$program has no manual page"
  MANWIDTH=80 man --local-file "$page" 2>&1 | sed -n '/^NAME/,/^$/p' | grep -q "^ *$program " ||
    fail "man/man1/$program.1.gz does not render with its name"
done
# Every page, English and translated, packaged where man looks for it, and
# rendering with its name in its own language.
shopt -s nullglob
for page in "$source_dir"/data/man/*.[1-9] "$source_dir"/data/man/*/man[1-9]/*.[1-9]; do
  name=$(basename "$page")
  relative=${page#"$source_dir"/data/man/}
  language=
  [[ $relative == */man[1-9]/* ]] && language=${relative%%/*}/
  packaged=$share/man/${language}man${name##*.}/$name.gz
  [ -f "$packaged" ] || fail "manual page ${relative} is not packaged as ${packaged#"$root"}"
  cmp -s <(gzip -dc "$packaged") "$page" || fail "${packaged#"$root"} is not ${relative}"
  MANWIDTH=80 man --local-file "$packaged" 2>&1 | sed -n '2,/^$/p' | grep -q "^ *${name%.*} " ||
    fail "${packaged#"$root"} does not render with its name"
done
shopt -u nullglob
for completion in "$source_dir"/data/completion/*; do
  [ -e "$completion" ] || continue
  name=$(basename "$completion")
  cmp -s "$completion" "$share/bash-completion/completions/$name" ||
    fail "bash completion $name is not packaged"
done

copyright=$share/doc/ohmira/copyright
[ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "copyright is not in the machine-readable format"
holder=$(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")
grep -q -x "Copyright: $holder" "$copyright" || fail "copyright does not name '$holder'"
grep -q -x "License: Expat" "$copyright" || fail "copyright does not give the licence"
grep -q -x " Permission is hereby granted, free of charge, to any person obtaining a copy" "$copyright" ||
  fail "copyright lacks the licence text"

zcat "$share/doc/ohmira/changelog.gz" >"$scratch/changelog"
[ "$(dpkg-parsechangelog --file "$scratch/changelog" --show-field Version)" = "$version" ] ||
  fail "the changelog's newest entry is not $version"
[ "$(dpkg-parsechangelog --file "$scratch/changelog" --show-field Maintainer)" = "$maintainer" ] ||
  fail "the changelog is not signed by the maintainer"

desktop=$share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop entry is not valid"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exec_program" ] || fail "the desktop entry starts '$exec_program', not in the package"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16x16 32x32 48x48 256x256; do
  [ -s "$share/icons/hicolor/$size/apps/$icon.png" ] || fail "no $size icon $icon"
done
[ -s "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"

metainfo=$share/metainfo/$app_id.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "metainfo is not valid"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ -f "$share/applications/$launchable" ] || fail "metainfo launches '$launchable', not in the package"
newest_release=$(grep -o -m 1 '<release version="[^"]*" date="[^"]*"' "$metainfo")
[[ "$newest_release" == *"version=\"$version\""* ]] || fail "metainfo's newest release is not $version: $newest_release"
release_date=$(date --utc --date "$(dpkg-parsechangelog --file "$scratch/changelog" --show-field Date)" +%F)
[[ "$newest_release" == *"date=\"$release_date\""* ]] ||
  fail "metainfo's newest release is not dated $release_date as in the changelog: $newest_release"

echo "package $(basename "$deb") ok"
