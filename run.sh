#!/usr/bin/env bash
# Set-up, release build into build/, then start the program.
set -euo pipefail
cd "$(dirname "$0")"

./tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release

if [ -x build/velmora-zil ]; then
  exec build/velmora-zil "$@"
fi
echo "The bell engine (store, playback, scheduler) is built and tested; the main window that"
echo "starts it arrives with the application shell. Run ./test.sh to exercise the engine."
