#!/usr/bin/env bash
# Builds the whole program for Windows into build-windows: Qt and the libraries first (each built
# once per machine into the cache, see windows_qt.sh and windows_bagimliliklar.sh), then the
# windows-cross preset. Prints the Qt folder last, for the callers that need it.
set -euo pipefail
cd "$(dirname "$0")/.."

VZ_WINDOWS_QT=$(./tools/windows_qt.sh)
VZ_WINDOWS_BAGIMLILIK=$(./tools/windows_bagimliliklar.sh)
export VZ_WINDOWS_QT VZ_WINDOWS_BAGIMLILIK
# A build configured against other folders (a rebuilt cache, an older layout) starts afresh: its
# cached library paths point into folders that are gone.
damga=build-windows/.vz_windows_klasorleri
if [ "$(cat "$damga" 2>/dev/null)" != "$VZ_WINDOWS_QT $VZ_WINDOWS_BAGIMLILIK" ]; then
  rm -f build-windows/CMakeCache.txt "$damga"
fi
cmake --preset windows-cross >/dev/null
echo "$VZ_WINDOWS_QT $VZ_WINDOWS_BAGIMLILIK" >"$damga"
cmake --build --preset windows-cross >&2
echo "$VZ_WINDOWS_QT"
