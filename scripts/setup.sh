#!/usr/bin/env bash
# Installs what building, running and testing need on a fresh Debian 12 machine.
set -euo pipefail
pkgs=(cmake ninja-build g++ qt6-base-dev libjpeg62-turbo-dev libfontconfig-dev libgtest-dev libbenchmark-dev xclip
      fonts-dejavu-core fonts-liberation2 xvfb xauth imagemagick poppler-utils clang libclang-rt-14-dev
      desktop-file-utils xdg-utils openbox xdotool x11-utils x11-xkb-utils libx11-dev libxcb-damage0-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
