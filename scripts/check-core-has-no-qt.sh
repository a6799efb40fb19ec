#!/usr/bin/env bash
# The core library must stay free of Qt: no file under Brannoway/ includes a Qt header.
set -euo pipefail
cd "$(dirname "$0")/.."
if grep -rnE '#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/)' Brannoway/; then
    echo "Qt header included under Brannoway/" >&2
    exit 1
fi
echo "core library includes no Qt header"
