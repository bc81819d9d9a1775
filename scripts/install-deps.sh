#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libjpeg62-turbo-dev
  zlib1g-dev libcups2-dev  # the print job's PDF (Flate) and its way to the print queue
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  fonts-liberation  # faces of the widths the forms' Windows faces are laid out for
  fonts-noto-cjk    # a bold Hei face with half-width Latin letters, for the page preview
  cups printer-driver-cups-pdf  # the print server and a virtual PDF printer for the tests
  poppler-utils     # reads the printed PDFs back in the tests
  clang libclang-rt-14-dev  # the fuzz targets (scripts/fuzz.sh): clang and its libFuzzer
  imagemagick       # other writers' BMP and JPEG files for the fuzz seeds
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
