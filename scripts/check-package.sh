#!/usr/bin/env bash
# Checks the Debian package that `make package` built, as CI does: it is
# unpacked into a temporary folder (dpkg-deb -x) and must hold every file the
# desktop needs, the copyright file among them; the desktop entry and the
# AppStream file must validate; xdg-mime must name a .sc file a scorecard;
# the unpacked programs must run; the manual page and the bash completion must
# know every command and option that `quorval-cli --help` lists; and the
# icons' PNG sizes and the windows' pictures must match their drawings.
# Usage: check-package.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

failures=0
fail() {
  echo "check-package: $*" >&2
  failures=$((failures + 1))
}

shopt -s nullglob
debs=("$build"/quorval_*.deb)
shopt -u nullglob
if [ ${#debs[@]} -ne 1 ]; then
  echo "check-package: expected one $build/quorval_*.deb, found ${#debs[@]}; run make package" >&2
  exit 1
fi
deb="${debs[0]}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp/root"
usr="$tmp/root/usr"
echo "check-package: $deb"

# The package's control fields: name, the project's version, and the
# libraries dpkg-shlibdeps found.
version="$(sed -nE 's/^project\(Quorval VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)"
[ "$(dpkg-deb -f "$deb" Package)" = quorval ] || fail "package name is not quorval"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version is not $version"
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

hicolor=share/icons/hicolor
expected=(
  bin/quorval
  bin/quorval-cli
  lib/quorval/quorval-cli-drawing.so
  share/applications/org.example.Quorval.desktop
  share/metainfo/org.example.Quorval.metainfo.xml
  share/mime/packages/quorval.xml
  share/doc/quorval/copyright
  share/man/man1/quorval.1.gz
  share/man/man1/quorval-cli.1.gz
  share/bash-completion/completions/quorval-cli
  $hicolor/scalable/apps/quorval.svg
  $hicolor/scalable/mimetypes/application-x-quorval-scorecard.svg
)
for size in 16 24 32 48 64 128 256; do
  expected+=("$hicolor/${size}x${size}/apps/quorval.png"
    "$hicolor/${size}x${size}/mimetypes/application-x-quorval-scorecard.png")
done
for file in "${expected[@]}"; do
  [ -f "$usr/$file" ] || fail "missing /usr/$file"
done
for size in 16 24 32 48 64 128 256; do
  for png in "$usr/$hicolor/${size}x${size}"/*/*.png; do
    [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "$png is not ${size}x${size}"
  done
done

desktop-file-validate "$usr/share/applications/org.example.Quorval.desktop" ||
  fail "desktop entry does not validate"
appstreamcli validate --no-net "$usr/share/metainfo/org.example.Quorval.metainfo.xml" ||
  fail "AppStream file does not validate"
mkdir -p "$tmp/mime/packages"
cp "$usr/share/mime/packages/quorval.xml" "$tmp/mime/packages/"
# Any complaint about the XML fails the check; the folder is put on the data
# path only to keep the tool from noting that it is not.
if ! XDG_DATA_DIRS="$tmp:/usr/share" update-mime-database "$tmp/mime" >"$tmp/mime.log" 2>&1 ||
  [ -s "$tmp/mime.log" ]; then
  cat "$tmp/mime.log" >&2
  fail "MIME type does not build"
fi
grep -qx 'application/x-quorval-scorecard:\*\.sc' "$tmp/mime/globs" ||
  fail "MIME type has no *.sc glob"

# As installed, the definition joins the system's in one database; xdg-mime
# in a session without a desktop environment (which reads the globs in their
# order of weight, first match wins) must name a .sc file the scorecard type,
# the scorecard of the tests and other text named .sc alike.
mkdir -p "$tmp/system/mime/packages" "$tmp/home"
cp /usr/share/mime/packages/*.xml "$usr/share/mime/packages/quorval.xml" "$tmp/system/mime/packages/"
XDG_DATA_DIRS="$tmp/system" update-mime-database "$tmp/system/mime"
cp tests/fuzz/corpus/answered-big.sc "$tmp/answered.sc"
printf 'object Notes {\n}\n' >"$tmp/notes.sc"
if ! command -v mimetype >/dev/null; then
  fail "xdg-mime needs mimetype (libfile-mimeinfo-perl) to read the MIME database"
fi
for file in "$tmp/answered.sc" "$tmp/notes.sc"; do
  type="$(env -i PATH="$PATH" HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/share" \
    XDG_DATA_DIRS="$tmp/system" xdg-mime query filetype "$file" 2>&1)" || true
  [ "$type" = application/x-quorval-scorecard ] ||
    fail "xdg-mime query filetype $(basename "$file"): $type"
done

# The unpacked programs run (with the system's Qt, as after installing).
cli="$usr/bin/quorval-cli"
cli_version="$("$cli" --version 2>&1)" || fail "quorval-cli --version failed: $cli_version"
[[ $cli_version == "quorval-cli $version "* ]] || fail "quorval-cli --version: $cli_version"
# The drawing commands load their module from lib/quorval/ beside bin/.
"$cli" diagram tests/fuzz/corpus/answered-big.sc -o "$tmp/diagram.png" ||
  fail "quorval-cli diagram from the package failed"
[ "$(identify -format '%wx%h' "$tmp/diagram.png" 2>&1)" = 500x500 ] ||
  fail "quorval-cli diagram from the package wrote no 500 x 500 picture"
status=0
"$usr/bin/quorval" --no-such-option 2>"$tmp/usage.txt" || status=$?
[ "$status" = 2 ] && grep -q '^Usage: quorval \[FILE.sc\]$' "$tmp/usage.txt" ||
  fail "quorval --no-such-option: status $status, $(cat "$tmp/usage.txt")"

# The manual pages render without a warning. Rendered wide, so no option
# name is broken across lines.
render() {
  zcat "$1" | groff -man -Tascii -rLL=2000n -P-cbou 2>"$tmp/groff.log"
  if [ -s "$tmp/groff.log" ]; then
    cat "$tmp/groff.log" >&2
    fail "$1 renders with warnings"
  fi
}
render "$usr/share/man/man1/quorval.1.gz" >/dev/null
render "$usr/share/man/man1/quorval-cli.1.gz" >"$tmp/quorval-cli.txt"

# Every command of `quorval-cli --help` and every option of its own --help
# is in the manual page and in the completion.
# bash-completion's own functions expect unset variables to be empty.
set +u
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090
source "$usr/share/bash-completion/completions/quorval-cli"
complete_words() { # the completion's candidates for the command line "$*"
  COMP_LINE="quorval-cli $*"
  COMP_POINT=${#COMP_LINE}
  read -r -a COMP_WORDS <<<"$COMP_LINE"
  [[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _quorval_cli quorval-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}"
}
options_of() { # the options in the "Options:" block of a --help text
  awk '/^Options:/ { on = 1; next } on && /^$/ { exit } on { print }' |
    sed -E 's/^ +//; s/ <[^>]*>//; s/  .*//' | tr ',' '\n' | sed -E 's/^ +//' | grep -E '^-'
}
commands="$("$cli" --help | awk '/^Commands:/ { on = 1; next } on && /^$/ { exit } on && /^  [a-z]/ { print $1 }')"
[ -n "$commands" ] || fail "no commands found in quorval-cli --help"
for option in $("$cli" --help | options_of); do
  grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" "$tmp/quorval-cli.txt" ||
    fail "quorval-cli.1 lacks the option $option"
  complete_words "$option" | grep -x -- "$option" >/dev/null || fail "completion lacks the option $option"
done
for command in $commands; do
  grep -qE "^ +$command( |$)" "$tmp/quorval-cli.txt" || fail "quorval-cli.1 lacks the command $command"
  complete_words "" | grep -x "$command" >/dev/null || fail "completion lacks the command $command"
  for option in $("$cli" "$command" --help | options_of); do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" "$tmp/quorval-cli.txt" ||
      fail "quorval-cli.1 lacks the option $option of $command"
    complete_words "$command" "$option" | grep -x -- "$option" >/dev/null ||
      fail "completion lacks the option $option of $command"
  done
done

# After "--" the words are files, never options.
[ -z "$(complete_words check -- -)" ] || fail "completion offers options after --"

bash packaging/icons/render-icons.sh --check || fail "icons differ from their drawings"
bash resources/render-pictures.sh --check || fail "pictures differ from their drawings"

if [ "$failures" -ne 0 ]; then
  echo "check-package: $failures failure(s)" >&2
  exit 1
fi
echo "check-package: all checks passed"
