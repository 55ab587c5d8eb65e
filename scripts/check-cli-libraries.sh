#!/usr/bin/env bash
# Fails when a quorval-cli program loads Qt Widgets, Qt PrintSupport or Qt D-Bus.
# The batch commands run on Qt Core alone; the drawing commands load their own
# module (quorval-cli-drawing.so), which is not checked here: it needs Qt Gui,
# and Debian's Qt Gui itself needs Qt D-Bus.
#
#   scripts/check-cli-libraries.sh build/cli/quorval-cli [more programs...]
set -euo pipefail
status=0
for program in "$@"; do
    if ! libraries=$(ldd "$program"); then
        echo "$program: ldd failed" >&2
        status=1
        continue
    fi
    if forbidden=$(grep -E 'libQt6(Widgets|PrintSupport|DBus)' <<<"$libraries"); then
        echo "$program loads libraries it must not:" >&2
        echo "$forbidden" >&2
        status=1
    else
        echo "$program: $(grep -oE 'libQt6[A-Za-z]+' <<<"$libraries" | sort -u | tr '\n' ' ')"
    fi
done
exit $status
