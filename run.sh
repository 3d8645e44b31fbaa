#!/usr/bin/env bash
# Set-up of what the program needs, a release build of the program alone into build/, then start
# it. The tests, benchmarks and tools, and the packages only they need, are ./test.sh's.
set -euo pipefail
cd "$(dirname "$0")"

./tools/setup.sh
# The first start configures without the tests, whose packages may be missing; a build folder
# already configured (by ./test.sh too) is only brought up to date.
if [ ! -f build/build.ninja ]; then
  cmake --preset release -DVZ_TESTS=OFF -DVZ_BENCH=OFF >/dev/null
fi
cmake --build --preset release --target velmora-zil

exec build/velmora-zil "$@"
