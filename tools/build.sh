#!/usr/bin/env bash
# Set-up, build and run.  Usage:  bash tools/build.sh test   (build the test build, run all tests,
#                                                             build the fuzz targets and replay them)
#                                  bash tools/build.sh run    (build the program, mkstored and
#                                                             the benchmarks, run the example)
set -euo pipefail
cd "$(dirname "$0")/.."
need=()
command -v cmake >/dev/null 2>&1 || need+=(cmake)
command -v g++ >/dev/null 2>&1 || need+=(g++)
# the test build's executables use GoogleTest; the run build builds no test executable and
# instead builds the benchmarks (bench/)
if [ "${1:-test}" = test ] && [ ! -f /usr/include/gtest/gtest.h ]; then need+=(libgtest-dev); fi
if [ "${1:-test}" = run ] && [ ! -f /usr/include/benchmark/benchmark.h ]; then need+=(libbenchmark-dev); fi
# the test build also builds the libFuzzer targets (fuzz/) with clang
if [ "${1:-test}" = test ]; then
  command -v clang++ >/dev/null 2>&1 || need+=(clang)
  compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null || need+=(libclang-rt-dev)
fi
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update && $SUDO apt-get install -y "${need[@]}"
fi
jobs=${JOBS:-$(nproc)}
case "${1:-test}" in
  test)
    cmake -S . -B build-test -DVYX_TEST_BUILD=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
    cmake --build build-test -j "$jobs"
    ctest --test-dir build-test --output-on-failure -j "$jobs"
    JOBS="$jobs" bash tools/fuzz.sh build
    JOBS="$jobs" bash tools/fuzz.sh replay
    ;;
  run)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVYX_BUILD_TESTS=OFF >/dev/null
    cmake --build build -j "$jobs"
    bash examples/run_example.sh "$PWD/build"
    ;;
  *) echo "usage: $0 test|run" >&2; exit 2 ;;
esac
