#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Ostrivo needs.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6 libgl-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev
  # HTTP and HTTPS of the version check and support services (OpenSSL flavour: certificate checks on)
  libcurl4-openssl-dev
  # e-mail: the curl program (mail method 32) and the tests' own SMTP server (over aiosmtpd)
  curl python3-aiosmtpd
  # scanning: the SANE library with its backends (its `test` backend drives the scan tests); pdfinfo and
  # pdfimages check the written PDFs
  libsane-dev libsane1
  poppler-utils
  # PDF forms: read, filled and saved (the PDF form filler)
  libqpdf-dev
  # Liberation Sans stands in for the screens' design font (see src/platform/look/ScreenLook.h);
  # Liberation Mono and Sans print the receipt printers' fonts (src/entry/receipts/ReceiptLayout.h)
  fonts-liberation2
  iputils-ping
  # the tests read the mailing exports' dBase tables back with a reader that is not the program's own
  python3-dbf
  # the road test: the program on a virtual X server, with and without a window manager, driven by
  # xdotool, its screen saved by ImageMagick and its windows read by xprop (x11-utils)
  xvfb xauth xdotool x11-apps x11-utils openbox imagemagick
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
