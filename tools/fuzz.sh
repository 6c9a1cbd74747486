#!/usr/bin/env bash
# libFuzzer targets of fuzz/ (clang build in build-fuzz/).  Usage:
#   bash tools/fuzz.sh build                  configure and build build-fuzz (clang)
#   bash tools/fuzz.sh replay                 run every target once over its corpus
#                                             (fuzz/corpus/T) and its found crashes
#                                             (fuzz/crashes/T); fails on any report
#   bash tools/fuzz.sh campaign [RUNS] [T..]  fuzz each target (default all) for RUNS
#                                             inputs (default 4000000) with 3 workers,
#                                             new inputs into a work corpus, crashes into
#                                             fuzz/crashes/T, then merge (-merge=1) the
#                                             work corpus back into fuzz/corpus/T.
#   bash tools/fuzz.sh merge [T..]            minimise fuzz/corpus/T with -merge=1
# JOBS (default 3) bounds the build and the campaign's workers.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
bin="$root/build-fuzz"
targets=(deck_fuzz stored_fuzz format_fuzz)
jobs=${JOBS:-3}
# Per target: extra libFuzzer options (the deck target also takes the keyword dictionary).
opts() {
  case "$1" in
    deck_fuzz) echo "-dict=$root/fuzz/deck.dict -max_len=8192 -timeout=120 -rss_limit_mb=4096" ;;
    stored_fuzz) echo "-max_len=16384 -timeout=20" ;;
    *) echo "-max_len=512 -timeout=20" ;;
  esac
}
name() { echo "${1%_fuzz}"; }

build() {
  cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DVYX_FUZZ_BUILD=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build build-fuzz -j "$jobs" --target "${targets[@]}"
}

replay() {
  for t in "${targets[@]}"; do
    n=$(name "$t")
    mapfile -t files < <(find "$root/fuzz/corpus/$n" "$root/fuzz/crashes/$n" -type f 2>/dev/null | sort)
    echo "replay $t: ${#files[@]} inputs"
    [ ${#files[@]} -gt 0 ] || continue
    # -runs over single files: each file is run once; any report fails the replay.
    (cd "$(mktemp -d)" && "$bin/$t" $(opts "$t") -close_fd_mask=1 "${files[@]}" >replay.log 2>&1) || {
      echo "replay of $t failed"; exit 1; }
  done
}

merge() {
  for t in "$@"; do
    n=$(name "$t")
    work=$(mktemp -d)
    mkdir "$work/min"
    (cd "$work" && "$bin/$t" $(opts "$t") -close_fd_mask=1 -merge=1 "$work/min" "$root/fuzz/corpus/$n" ${extra:-} >merge.log 2>&1)
    rm -rf "$root/fuzz/corpus/$n" && mv "$work/min" "$root/fuzz/corpus/$n"
    echo "merge $t: $(ls "$root/fuzz/corpus/$n" | wc -l) inputs"
  done
}

campaign() {
  runs=${1:-4000000}; shift || true
  [ $# -gt 0 ] && set -- "${@/%/_fuzz}" || set -- "${targets[@]}"
  for t in "$@"; do
    n=$(name "$t")
    work="$root/build-fuzz/campaign/$n"
    mkdir -p "$work/corpus" "$root/fuzz/crashes/$n"
    # jobs workers of runs/jobs inputs each, sharing the work corpus; a crash ends its
    # worker and is saved in fuzz/crashes/T.
    pids=()
    for w in $(seq 1 "$jobs"); do
      (cd "$work" && exec "$bin/$t" $(opts "$t") -close_fd_mask=3 -reload=10 \
          -runs=$((runs / jobs)) -artifact_prefix="$root/fuzz/crashes/$n/" \
          "$work/corpus" "$root/fuzz/corpus/$n" >"$work/worker$w.log" 2>&1) &
      pids+=($!)
    done
    for p in "${pids[@]}"; do wait "$p" || true; done
    total=0
    for w in $(seq 1 "$jobs"); do
      done_runs=$(grep -ao "^Done [0-9]* runs" "$work/worker$w.log" | awk '{print $2}' || true)
      last=$(grep -ao "^#[0-9]*" "$work/worker$w.log" | tail -1 | tr -d '#' || true)
      total=$((total + ${done_runs:-${last:-0}}))
      grep -aq "^Done" "$work/worker$w.log" || echo "worker $w of $t stopped early: see $work/worker$w.log"
    done
    echo "campaign $t: $total inputs"
    extra="$work/corpus" merge "$t"
  done
}

case "${1:-replay}" in
  build) build ;;
  replay) replay ;;
  merge) shift; [ $# -gt 0 ] && set -- "${@/%/_fuzz}" || set -- "${targets[@]}"; merge "$@" ;;
  campaign) shift; campaign "$@" ;;
  *) echo "usage: $0 build|replay|merge|campaign [RUNS] [TARGET..]" >&2; exit 2 ;;
esac
