#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds, tests and runs with, when missing.
set -euo pipefail
packages=(build-essential cmake pkg-config ccache qt6-base-dev qt6-qpa-plugins
          libsqlite3-dev libxlsxwriter-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation poppler-utils xdg-utils libxml2-utils unzip qt6-translations-l10n
          unixodbc unixodbc-dev libsqliteodbc lintian ninja-build mold
          libharfbuzz-dev libfontconfig-dev libdeflate-dev libicu-dev qpdf)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi
