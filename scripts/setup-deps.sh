#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing JXC need,
# only when one of them is missing. Runs as root on a fresh machine of
# Debian 12 (bookworm) or Debian 13 (trixie): one list serves both.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev libqt6sql6-sqlite qt6-translations-l10n libgl-dev
  libxlsxwriter-dev
  # Debian 13's xlsxwriter.pc requires these by name (Requires.private), so
  # pkg-config finds no xlsxwriter without their .pc files.
  zlib1g-dev libminizip-dev libssl-dev
  fonts-wqy-microhei
  poppler-utils xvfb xauth unzip
  libbenchmark-dev libsqlite3-dev
)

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
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
