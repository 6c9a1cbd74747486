#!/usr/bin/env bash
# Runs the example model in a fresh folder with the programs of build folder $1:
# the plain deck frame_deck.txt becomes the stored deck frame.bin (key number from
# columns 3-8 of frame.dat), run.dat names frame.dat, frame.bin and frame.lst, and
# vyx4m runs there. The listing is shown at the end.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$(cd "${1:?build folder}" && pwd)"
work="$(mktemp -d)"
cp "$here/frame.dat" "$work/"
keynum="$(head -n 1 "$here/frame.dat" | cut -c3-8 | tr -d ' ')"
"$bin/mkstored" "$here/frame_deck.txt" "$work/frame.bin" "${keynum:-0}"
printf 'frame.dat\nframe.bin\nframe.lst\n' > "$work/run.dat"
cd "$work"
set +e
"$bin/vyx4m"
status=$?
set -e
echo
echo "==== listing $work/frame.lst ===="
tr -d '\r' < frame.lst
echo "==== exit status $status; plain deck $work/frame.ind ===="
exit $status
