#!/usr/bin/env bash
# Builds the optimised tree and starts the application once it exists.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh release
if [[ -x build/release/Calderwick/calderwick ]]; then
    exec build/release/Calderwick/calderwick "$@"
fi
echo "built build/release; the application target does not exist yet"
