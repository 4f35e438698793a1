#!/usr/bin/env bash
# Installs the Debian packages Ohmira needs to build, test and run.
# Skips apt entirely when everything is already installed.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  # Access lists and extended attributes carried onto a rewritten file.
  libacl1-dev libattr1-dev
  # ICU's charset detector, for the encoding of a parts list.
  libicu-dev
  # zlib's CRC-32: a file changed between its count and its rewrite.
  zlib1g-dev
  # For the tests only: an ext4 image, mounted on a loop device, for the
  # journal cases that need a file system of their own.
  e2fsprogs mount
  # For the tests only: switching Qt's accessibility on as a screen reader does.
  qt6-base-private-dev
  fonts-ipafont-gothic fonts-liberation2
  xvfb xauth
  desktop-file-utils appstream lintian
  # For the tests only: rendering the manual pages as man does.
  groff-base
  # For the tests only: localedef, to make a German locale for the number texts.
  locales
)
# Optional groups: `setup.sh fuzz`, `setup.sh bench` and `setup.sh format` add
# their tools.
for group in "$@"; do
  case "$group" in
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    bench) packages+=(time gawk mawk) ;;
    format) packages+=(clang-format) ;;
    *) echo "unknown package group: $group" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
