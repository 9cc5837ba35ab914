#!/bin/sh
# Builds the fuzz targets with clang's libFuzzer and runs each for a fixed budget on a copy
# of its seed corpus. A crash stops the run with the input saved under fuzz-out/; copy it into
# fuzz/corpus/<target>/ and the ordinary test run replays it from then on.
set -eu
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSTRIPE_BUILD_QT=OFF -DSTRIPE_BUILD_BENCH=OFF -DSTRIPE_FUZZ=ON >/dev/null
cmake --build build-fuzz --target ini_settings_fuzzer report_descriptor_fuzzer
run() {
  name=$1
  corpus=fuzz-out/$name/corpus
  mkdir -p "$corpus" "fuzz-out/$name/crashes"
  cp -n fuzz/corpus/$name/* "$corpus"/ 2>/dev/null || true
  echo "== $name: $seconds s"
  ./build-fuzz/bin/${name}_fuzzer -max_total_time="$seconds" -max_len=131072 -timeout=10 \
    -artifact_prefix="fuzz-out/$name/crashes/" -print_final_stats=1 "$corpus" 2>&1 |
    grep -E '^(#[0-9]+ +DONE|INFO: Seed|==[0-9]+==ERROR|SUMMARY|stat::number_of_executed_units|stat::peak_rss)' || true
  if ls "fuzz-out/$name/crashes/"* >/dev/null 2>&1; then
    # Shown whole too, for a run whose folder is gone afterwards (CI's).
    for input in "fuzz-out/$name/crashes/"*; do
      echo "$name: $input:"
      od -A x -t x1z -v "$input" | head -n 64
    done
    echo "$name: crash inputs in fuzz-out/$name/crashes/; copy each into fuzz/corpus/$name/"
    exit 1
  fi
}
run ini_settings
run report_descriptor
