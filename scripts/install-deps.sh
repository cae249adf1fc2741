#!/bin/sh
# Installs every Debian package the project builds, tests and benchmarks with.
# Idempotent: packages already present are skipped quickly by apt.
set -eu

PACKAGES="
  pkg-config cmake make g++ clang ccache python3
  libglib2.0-dev
  libcurl4-openssl-dev
  libexpat1-dev
  libsecret-1-dev
  libgsm1-dev
  libspeexdsp-dev
  libcpp-httplib-dev
  libgtest-dev libbenchmark-dev
  portaudio19-dev jackd2
  pulseaudio libasound2-plugins
  libsndfile1-dev libsamplerate0-dev
  libfftw3-dev
  espeak-ng sox
  libgtk-3-dev xvfb xauth xdotool x11-utils imagemagick
  librsvg2-bin fonts-dejavu-core fonts-dejavu-extra
  desktop-file-utils
  libxtst-dev libevdev-dev libwebkit2gtk-4.1-dev
  dpkg-dev lintian appstream
"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends $missing
