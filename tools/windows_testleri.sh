#!/usr/bin/env bash
# Cross-builds the Windows layer of the core with mingw-w64 and runs its tests under Wine, in a
# throwaway Wine prefix and home folder.
set -euo pipefail
cd "$(dirname "$0")/.."

gecici=$(mktemp -d)
export WINEPREFIX="$gecici/wine"
export HOME="$gecici/home"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine maps Turkish file names only under a Turkish UTF-8 locale.
export LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8
mkdir -p "$HOME"
# No sound card here: ALSA's null device gives Wine an output that accepts everything.
echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
unset DISPLAY

temizle() {
  wineserver -k 2>/dev/null || true
  rm -rf "$gecici"
}
trap temizle EXIT

cmake --preset windows-cross >/dev/null
cmake --build --preset windows-cross
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >/dev/null 2>&1 </dev/null || true
ctest --preset windows-cross -j1
