#!/usr/bin/env bash
# Set-up, build and every test: the release build (the one ./run.sh starts), a debug build
# with AddressSanitizer and UndefinedBehaviorSanitizer, a ThreadSanitizer build of the Qt-free
# core with its scheduler, store and playback tests, the Debian package unpacked and tried in a
# temporary folder, and the whole Windows program cross-built
# with mingw-w64 and tried under Wine with its installer (the first run on a machine also builds
# Qt for Windows from Debian's source, about half an hour). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

./tools/setup.sh test

for preset in release debug tsan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$(nproc)"
done

echo "== Debian package (made, unpacked into a temporary folder and tried there)"
tests/linux/deb_paketi.sh build/tests/program_testleri

echo "== Windows program (mingw-w64 cross-build, tests and installer under Wine)"
./tools/windows_testleri.sh
