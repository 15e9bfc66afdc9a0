#!/usr/bin/env bash
# Installs the Debian packages Rotorlance builds and tests with. Does nothing when they are
# all present already, so ./play and ./test can call it every time.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libgl-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libbullet-dev librecast-dev libglm-dev nlohmann-json3-dev nettle-dev libspdlog-dev
  libcli11-dev libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool sox python3 openssl
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "deps: these Debian packages are missing and I am not root (no sudo either):" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || { echo "deps: apt-get update failed; install by hand: ${missing[*]}" >&2; exit 1; }
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
  { echo "deps: could not install: ${missing[*]}" >&2; exit 1; }
