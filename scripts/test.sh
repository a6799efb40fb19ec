#!/usr/bin/env bash
# From a fresh clone to passing tests: installs what is missing, builds everything under
# AddressSanitizer + UndefinedBehaviorSanitizer and runs every test, runs the core tests that
# start threads again under ThreadSanitizer, runs each fuzz program (built in the same
# AddressSanitizer tree) briefly over its corpus, and checks that the core library includes no
# Qt header and that every source is formatted. Prints the wall time and the CPU time (user +
# system) of each phase and of the whole command.
set -euo pipefail
cd "$(dirname "$0")/.."

# Sets cpu_now to the CPU seconds (user + system) of every finished child process of this shell
# so far. Called directly, never in a $(...): `times` in a subshell counts that subshell's children.
cpu_file=$(mktemp)
cpu_now=0
read_cpu() {
    times >"$cpu_file"
    cpu_now=$(awk 'function sec(t, m) { sub(/s$/, "", t); split(t, m, "m"); return m[1] * 60 + m[2] }
        NR == 2 { printf "%d", sec($1) + sec($2) }' "$cpu_file")
}

start=$(date +%s)
phase_start=$start
phase_cpu=0
phases=()
end_phase() {
    local now
    now=$(date +%s)
    read_cpu
    phases+=("$(printf '%-12s %5d s  %6d s CPU' "$1" $((now - phase_start)) $((cpu_now - phase_cpu)))")
    echo "== $1 took $((now - phase_start)) s, $((cpu_now - phase_cpu)) s CPU"
    phase_start=$now
    phase_cpu=$cpu_now
}

bash scripts/setup.sh
bash scripts/check-core-has-no-qt.sh
end_phase set-up
bash scripts/check-format.sh
end_phase format

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

# Keychain tests talk to a real Secret Service on a private session bus.
source scripts/keyring-session.sh
start_keyring_session
trap 'rm -f "$cpu_file"; stop_keyring_session' EXIT

bash scripts/build.sh tsan
end_phase build-tsan
# ThreadSanitizer needs a fixed memory layout on kernels with high ASLR entropy.
echo "== core tests that start threads, under ThreadSanitizer"
setarch "$(uname -m)" -R ctest --test-dir build/tsan -L core -j "$jobs" --output-on-failure
end_phase test-tsan

bash scripts/build.sh asan
end_phase build-asan
echo "== all tests under AddressSanitizer + UndefinedBehaviorSanitizer"
ctest --test-dir build/asan -LE fuzz -j "$jobs" --output-on-failure
end_phase test-asan

# Fuzz programs: each over its seed corpus plus a fixed number of new inputs (a few seconds).
echo "== fuzz programs over their corpora"
ctest --test-dir build/asan -L fuzz -j "$jobs" --output-on-failure
end_phase fuzz

echo "== phases"
printf '   %s\n' "${phases[@]}"
read_cpu
echo "== done in $(( $(date +%s) - start )) s, $cpu_now s CPU"
