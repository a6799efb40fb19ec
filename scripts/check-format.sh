#!/usr/bin/env bash
# Every C++ source of the tree is formatted as the committed .clang-format says: lists each
# file clang-format would change and fails if there is any.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    list() { git ls-files -z -- '*.h' '*.cpp'; }
else
    list() { find Brannoway Calderwick tests bench \( -name '*.h' -o -name '*.cpp' \) -print0; }
fi
# clang-format names each file it would change in its first complaint about it.
complaints=$(list | xargs -0 -n 16 -P "$(nproc)" clang-format --dry-run -Werror 2>&1 >/dev/null || true)
unformatted=$(grep -oE '^[^:]+\.(h|cpp):[0-9]+:[0-9]+: error' <<<"$complaints" | cut -d: -f1 | sort -u || true)
if [[ -n "$unformatted" ]]; then
    echo "not formatted (run clang-format -i on them):" >&2
    sed 's/^/  /' <<<"$unformatted" >&2
    exit 1
fi
echo "sources formatted"
