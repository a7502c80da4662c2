#!/usr/bin/env bash
# A short fuzz run of every fuzz target (libFuzzer, clang, AddressSanitizer + UBSan):
#
#   bash scripts/fuzz.sh [SECONDS_PER_TARGET]     # default 60
#
# Each target starts from its seed corpus (fuzz/corpus/NAME) and keeps what it finds in
# build-fuzz/corpus/NAME; a crash leaves its input in build-fuzz/artifacts and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
SECONDS_EACH=${1:-60}
source scripts/sanitizers/env.sh
cmake --preset fuzz >/dev/null
targets=()
for src in fuzz/*.cpp; do targets+=("$(basename "${src%.cpp}")"); done
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"
mkdir -p build-fuzz/artifacts
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  echo "== fuzz_$t for ${SECONDS_EACH}s"
  build-fuzz/"fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="build-fuzz/artifacts/$t-" "build-fuzz/corpus/$t" "fuzz/corpus/$t"
done
