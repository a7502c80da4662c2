#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (headless); then builds
# everything again with AddressSanitizer + UndefinedBehaviorSanitizer and runs the whole
# suite once more (build-asan; FAN_SANITIZER_PASS=0 skips that pass).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j"$JOBS"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$JOBS" --timeout 600

if [ "${FAN_SANITIZER_PASS:-1}" != 0 ]; then
  ASAN_BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
  source scripts/sanitizers/env.sh
  cmake -S . -B "$ASAN_BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DFAN_SANITIZE=address,undefined -DFAN_BUILD_BENCH=OFF
  cmake --build "$ASAN_BUILD_DIR" -j"$JOBS"
  # The tests that draw through SDL's renderer load the system's GL driver, which SDL unloads
  # again: its leaks can no longer be told from ours (their code is gone), so those tests run
  # without the leak check; every other check stays on for them.
  drawn='Screen|SdlWindow|Batching|FirstStart'
  ctest --test-dir "$ASAN_BUILD_DIR" --output-on-failure -j"$JOBS" --timeout 1200 -E "$drawn"
  ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" \
    ctest --test-dir "$ASAN_BUILD_DIR" --output-on-failure -j"$JOBS" --timeout 1200 -R "$drawn"
fi
