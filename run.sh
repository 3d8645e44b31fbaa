#!/usr/bin/env bash
# Set-up, release build into build/, then start the program.
set -euo pipefail
cd "$(dirname "$0")"

./tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release

exec build/velmora-zil "$@"
