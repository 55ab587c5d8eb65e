#!/usr/bin/env bash
# Renders the splash picture and the header logo from their drawings beside
# this script, each at its size on screen and at twice that size for screens
# scaled 150 % and more ("@2x"). Run it after changing a drawing and commit
# the pictures; `render-pictures.sh --check` (run by CI) renders into a
# temporary folder and fails when a committed picture differs from its drawing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

render() { # render OUTPUT_FOLDER
  local out="$1"
  rsvg-convert -w 800 -h 475 "$here/splash.svg" -o "$out/splash.png"
  rsvg-convert -w 1600 -h 950 "$here/splash.svg" -o "$out/splash@2x.png"
  # The splash stays a JPEG, the format its window loads.
  convert "$out/splash.png" -strip -quality 92 "$out/splash.jpg"
  convert "$out/splash@2x.png" -strip -quality 92 "$out/splash@2x.jpg"
  rm "$out/splash.png" "$out/splash@2x.png"
  rsvg-convert -w 218 -h 41 "$here/logo.svg" -o "$out/logo.png"
  rsvg-convert -w 436 -h 82 "$here/logo.svg" -o "$out/logo@2x.png"
}

if [ "${1:-}" = "--check" ]; then
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' EXIT
  render "$tmp"
  status=0
  for picture in "$tmp"/*; do
    committed="$here/$(basename "$picture")"
    # Pixels, not bytes, are compared, with the slack of JPEG's rounding:
    # another libjpeg or libpng may pack the same picture otherwise.
    if [ ! -f "$committed" ] ||
      [ "$(compare -metric AE -fuzz 2% "$picture" "$committed" null: 2>&1 || true)" != "0" ]; then
      echo "render-pictures: $committed does not match its drawing; run resources/render-pictures.sh" >&2
      status=1
    fi
  done
  exit $status
fi

render "$here"
