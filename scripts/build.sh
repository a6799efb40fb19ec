#!/usr/bin/env bash
# Configures and builds one flavour of the tree into build/<flavour>.
#   dev      debug build, everything (default)
#   release  optimised build, everything
#   asan     clang, AddressSanitizer + UndefinedBehaviorSanitizer, everything, tests in shards,
#            and the fuzz programs of tests/fuzz (the library carries libFuzzer's coverage)
#   tsan     clang, ThreadSanitizer, the core library and the core test files that start
#            threads, tests in shards
# The sanitized flavours are unity builds without precompiled headers, linked by lld (a compiler
# cache cannot keep links, and the system linker takes about four times as long), with line
# tables only, the cheapest debug info whose reports still name file and line. With ccache
# installed every flavour compiles through it, set up so that a clone in another folder reuses
# what this one compiled.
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
# Their unity batches stand in for precompiled headers: clang's embed the build folder's path,
# so a compiler cache would miss every source of a clone in another folder.
sanitized=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
    -DBRANNOWAY_TEST_SHARDS="$shards")

case "$flavour" in
    dev) args=(-DCMAKE_BUILD_TYPE=Debug) ;;
    release) args=(-DCMAKE_BUILD_TYPE=Release) ;;
    asan) args=("${sanitized[@]}" -DBRANNOWAY_SANITIZE=address -DBRANNOWAY_BUILD_FUZZ=ON) ;;
    tsan) args=("${sanitized[@]}" -DBRANNOWAY_SANITIZE=thread -DBRANNOWAY_BUILD_APP=OFF -DBRANNOWAY_BUILD_BENCH=OFF) ;;
    *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac

# ccache's settings travel with the compiler command, so they hold for any build of the folder
# (also `ninja` run by hand) and need no configuration of the machine: paths under the clone
# are hashed relative to it and the working folder is left out, so a fresh clone elsewhere
# hits; the compiler's own list of headers stands for the preprocessor's output (a miss costs
# no extra preprocessing); precompiled headers need the sloppiness for their defines and time
# macros. Header times stay checked: an object whose headers changed while it compiled (an edit
# during a build, a file generated just before) is not stored, since ccache would otherwise
# keep what the compiler read under the key of the header as it is now. The cache itself stays
# where ccache keeps it by default (outside the clone), or where CCACHE_DIR says.
launcher=()
if command -v ccache >/dev/null; then
    launcher=("-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$PWD;CCACHE_NOHASHDIR=true;CCACHE_DEPEND=true;CCACHE_SLOPPINESS=pch_defines,time_macros;ccache")
fi

cmake -S . -B "build/$flavour" -G Ninja -DBRANNOWAY_WERROR="$werror" "${launcher[@]}" "${args[@]}" >/dev/null

# CMake's unity sources include each file by its absolute path, so every clone would compile
# different text and miss the cache. Each is rewritten to include the tree's sources relative
# to the tree (found through the tree's include path; generated ones stay); one whose text is as last time gets back the
# time it had, so the rewrite that CMake repeats at each configure rebuilds nothing.
while IFS= read -r -d '' unity; do
    sed "\|^#include \"$PWD/build/|!s|^#include \"$PWD/|#include \"|" "$unity" >"$unity.new"
    if cmp -s "$unity.new" "$unity.relative"; then
        cp -p "$unity.relative" "$unity"
        rm "$unity.new"
    else
        mv "$unity.new" "$unity"
        cp -p "$unity" "$unity.relative"
    fi
done < <(find "build/$flavour" -path '*/Unity/unity_*' -name '*.cxx' -print0)

cmake --build "build/$flavour" "$@"
