#!/usr/bin/env bash
# From a fresh clone to passing tests: installs what is missing, builds everything under
# AddressSanitizer + UndefinedBehaviorSanitizer and runs every test, runs the core tests
# again under ThreadSanitizer, runs each fuzz program briefly over its corpus, and checks
# that the core library includes no Qt header.
set -euo pipefail
cd "$(dirname "$0")/.."

start=$(date +%s)
bash scripts/setup.sh
bash scripts/check-core-has-no-qt.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

# Keychain tests talk to a real Secret Service on a private session bus.
source scripts/keyring-session.sh
start_keyring_session
trap stop_keyring_session EXIT

bash scripts/build.sh tsan
# ThreadSanitizer needs a fixed memory layout on kernels with high ASLR entropy.
echo "== core tests under ThreadSanitizer"
setarch "$(uname -m)" -R ctest --test-dir build/tsan -L core -j "$jobs" --output-on-failure

bash scripts/build.sh asan
echo "== all tests under AddressSanitizer + UndefinedBehaviorSanitizer"
ctest --test-dir build/asan -j "$jobs" --output-on-failure

# Fuzz programs: each over its seed corpus plus a fixed number of new inputs (a few seconds).
bash scripts/build.sh fuzz
echo "== fuzz programs over their corpora"
ctest --test-dir build/fuzz -L fuzz -j "$jobs" --output-on-failure

echo "== done in $(( $(date +%s) - start )) s"
