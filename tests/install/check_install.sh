#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

app_id=org.ohmira.Ohmira
expected=(
  bin/ohmira
  share/applications/$app_id.desktop
  share/metainfo/$app_id.metainfo.xml
  share/icons/hicolor/scalable/apps/$app_id.svg
  share/icons/hicolor/48x48/apps/$app_id.png
  share/icons/hicolor/256x256/apps/$app_id.png
  share/man/man1/ohmira.1.gz
  share/man/ja/man1/ohmira.1.gz
  share/man/ja/man1/ohmira-cli.1.gz
  share/doc/ohmira/copyright
  share/doc/ohmira/changelog.gz
)
for file in "${expected[@]}"; do
  if [ ! -s "$prefix/$file" ]; then
    echo "missing after install: $file"
    exit 1
  fi
done
[ -x "$prefix/bin/ohmira" ] || { echo "bin/ohmira is not executable"; exit 1; }
grep -q '^Name\[ja\]=' "$prefix/share/applications/$app_id.desktop"
grep -q '^Categories=.*Electronics' "$prefix/share/applications/$app_id.desktop"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$app_id.desktop"
else
  echo "desktop-file-validate not installed; skipped"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml" || \
    appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
else
  echo "appstreamcli not installed; skipped"
fi
echo "install layout ok"
