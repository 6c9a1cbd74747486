#!/usr/bin/env bash
# Runs the example model in a fresh folder with the programs of build folder $1.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="${1:?build folder}"
work="$(mktemp -d)"
cp "$here/frame.dat" "$work/"
"$bin/mkstored" "$here/frame_deck.txt" "$work/frame.bin" 0
printf 'frame.dat\nframe.bin\nframe.lst\n' > "$work/run.dat"
cd "$work"
set +e
"$bin/vyx4m"
status=$?
set -e
echo "listing: $work/frame.lst (exit status $status)"
exit $status
