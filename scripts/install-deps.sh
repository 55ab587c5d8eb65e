#!/usr/bin/env bash
# Installs the Debian packages that building, testing, running and packaging
# Quorval need (the package's checks included: validators of the desktop
# entry, the AppStream and MIME files, the icon renderer, bash-completion,
# xdg-mime with the MIME reader it uses outside a desktop, the AT-SPI client
# and session bus of the screen-reader test), and the browser
# test's axe-core, pinned in tests/web/package-lock.json, into
# tests/web/node_modules (for the tests only; nothing of it ships).
# Safe to run again: when everything is present it only checks and returns.
# Usage: install-deps.sh [fuzz]
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev
  fonts-liberation2 fonts-liberation fonts-dejavu-core
  xvfb xauth xdotool imagemagick poppler-utils
  gzip dpkg-dev file desktop-file-utils appstream shared-mime-info
  librsvg2-bin bash-completion groff-base acl xdg-utils libfile-mimeinfo-perl
  libxlsxwriter-dev python3-openpyxl
  at-spi2-core python3-pyatspi dbus
  chromium chromium-driver nodejs
)

# npm comes with some builds of nodejs; Debian packages it apart.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(npm)
fi

# `install-deps.sh fuzz` adds clang and its libFuzzer runtime, which only
# `make fuzz` needs.
if [ "${1:-}" = "fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# axe-core as the lock file pins it, once it is there.
install_web_tests() {
  local web
  web="$(dirname "$0")/../tests/web"
  if [ ! -f "$web/node_modules/axe-core/package.json" ] ||
    [ "$web/package-lock.json" -nt "$web/node_modules/axe-core/package.json" ]; then
    (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  install_web_tests
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
install_web_tests
