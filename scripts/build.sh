#!/usr/bin/env bash
# Configures and builds one flavour of the tree into build/<flavour>.
#   dev      debug build, everything (default)
#   release  optimised build, everything
#   asan     AddressSanitizer + UndefinedBehaviorSanitizer, everything, tests in shards
#   tsan     ThreadSanitizer, core library and its tests only, tests in shards
#   fuzz     clang with libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer: the core
#            library and the fuzz programs of tests/fuzz only
set -euo pipefail
cd "$(dirname "$0")/.."

flavour="${1:-dev}"
shift || true
werror=OFF
if [[ "${CI:-}" == "true" ]]; then
    werror=ON
fi

# The sanitized flavours run each test program as a few shards, one per core, instead of one
# process per case; dev keeps one ctest entry per case so `ctest -R` picks cases by name.
shards=$(nproc)

case "$flavour" in
    dev) args=(-DCMAKE_BUILD_TYPE=Debug) ;;
    release) args=(-DCMAKE_BUILD_TYPE=Release) ;;
    asan) args=(-DCMAKE_BUILD_TYPE=Debug -DBRANNOWAY_SANITIZE=address -DBRANNOWAY_TEST_SHARDS="$shards") ;;
    tsan) args=(-DCMAKE_BUILD_TYPE=Debug -DBRANNOWAY_SANITIZE=thread -DBRANNOWAY_BUILD_APP=OFF -DBRANNOWAY_BUILD_BENCH=OFF
        -DBRANNOWAY_TEST_SHARDS="$shards") ;;
    fuzz) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DBRANNOWAY_SANITIZE=fuzzer
                -DBRANNOWAY_BUILD_APP=OFF -DBRANNOWAY_BUILD_BENCH=OFF -DBRANNOWAY_BUILD_TESTS=OFF
                -DBRANNOWAY_BUILD_FUZZ=ON) ;;
    *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac

cmake -S . -B "build/$flavour" -G Ninja -DBRANNOWAY_WERROR="$werror" "${args[@]}" >/dev/null
cmake --build "build/$flavour" "$@"
