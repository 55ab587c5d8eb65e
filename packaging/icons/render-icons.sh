#!/usr/bin/env bash
# Renders the icons' PNG sizes for the hicolor theme, and the program's window
# icon (also at twice its size, for scaled screens), from the two SVG drawings
# beside this script. Run it after changing a
# drawing and commit the PNGs; `render-icons.sh --check` (run by CI) renders
# into a temporary folder and fails when a committed PNG differs from its
# drawing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
sizes=(16 24 32 48 64 128 256)

render() { # render OUTPUT_ROOT WINDOW_ICON
  local out="$1" window_icon="$2" size
  for size in "${sizes[@]}"; do
    mkdir -p "$out/${size}x${size}/apps" "$out/${size}x${size}/mimetypes"
    rsvg-convert -w "$size" -h "$size" "$here/quorval.svg" -o "$out/${size}x${size}/apps/quorval.png"
    rsvg-convert -w "$size" -h "$size" "$here/application-x-quorval-scorecard.svg" \
      -o "$out/${size}x${size}/mimetypes/application-x-quorval-scorecard.png"
  done
  # The window and about-box icon is the same drawing at 64 pixels, and at
  # 128 beside it for screens scaled 150 % and more.
  rsvg-convert -w 64 -h 64 "$here/quorval.svg" -o "$window_icon"
  rsvg-convert -w 128 -h 128 "$here/quorval.svg" -o "${window_icon%.png}@2x.png"
}

if [ "${1:-}" = "--check" ]; then
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' EXIT
  render "$tmp/hicolor" "$tmp/icon.png"
  status=0
  while IFS= read -r png; do
    rel="${png#"$tmp"/}"
    case "$rel" in
      icon.png | icon@2x.png) committed="$root/resources/$rel" ;;
      *) committed="$here/$rel" ;;
    esac
    # Pixels, not bytes, are compared: another libpng may pack them otherwise.
    if [ ! -f "$committed" ] ||
      [ "$(compare -metric AE "$png" "$committed" null: 2>&1 || true)" != "0" ]; then
      echo "render-icons: $committed does not match its drawing; run packaging/icons/render-icons.sh" >&2
      status=1
    fi
  done < <(find "$tmp" -name '*.png' | sort)
  exit $status
fi

render "$here/hicolor" "$root/resources/icon.png"
