#!/usr/bin/env bash
# The store tests that split their work over threads, under ThreadSanitizer: any data race
# between the parts fails the run.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset tsan >/dev/null
cmake --build --preset tsan --target test_store
TSAN_OPTIONS="halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}" \
  build/tsan/tests/test_store --gtest_filter='Grande.*:AnalisaCsvEmPartes.*:ConfereGrande.*'
