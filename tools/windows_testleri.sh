#!/usr/bin/env bash
# The Windows program, cross-built with mingw-w64 and tried under Wine in a throwaway prefix and
# home folder: its tests, the program itself (window, store, a bell heard through winmm), and the
# installer (install, start, uninstall).
set -euo pipefail
cd "$(dirname "$0")/.."

# The Windows Qt stays in the real user's cache, also for the installer's build below, which
# runs with the throwaway home folder.
export VZ_ONBELLEK="${VZ_ONBELLEK:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora-zil}"
./tools/windows_derle.sh >/dev/null

gecici=$(mktemp -d)
export WINEPREFIX="$gecici/wine"
export HOME="$gecici/home"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine maps Turkish file names (and shortcuts to folders named with them) only under a Turkish
# UTF-8 locale.
export LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8
mkdir -p "$HOME"
# No sound card here: ALSA's null device gives Wine an output that accepts everything.
echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
unset DISPLAY

xvfb=""
temizle() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$gecici"
}
trap temizle EXIT

mkdir -p "$WINEPREFIX"
wineboot -i >/dev/null 2>&1 </dev/null || true
# Wine's prefix says Windows 7 until told otherwise; the program and its installer need 8 or later.
wine winecfg /v win10 >/dev/null 2>&1

# The users' data folder (APPDATA) at a path with Turkish letters, as a Turkish user name gives
# it on many school PCs. Wine takes it from the shell folders when its next session starts.
for anahtar in "User Shell Folders" "Shell Folders"; do
  wine reg add "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\$anahtar" \
    /v AppData /d 'C:\Öğretmen Şçı Ağı' /f >/dev/null 2>&1
done
wineserver -w
export VZ_WINE_APPDATA="$WINEPREFIX/drive_c/Öğretmen Şçı Ağı"

echo "== Windows tests under Wine"
ctest --preset windows-cross
# The tests' Wine session began without an X display, and its desktop process keeps none: a
# program joining that session would draw nowhere. It starts a session of its own once this ends.
wineserver -w

# The window needs an X server; it takes a free display itself.
Xvfb -displayfd 3 -screen 0 1280x800x24 -br -nolisten tcp 3>"$gecici/ekran" >"$gecici/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 600); do
  [ -s "$gecici/ekran" ] && break
  sleep 0.1
done
[ -s "$gecici/ekran" ] || { echo "Xvfb did not start"; cat "$gecici/xvfb.log"; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$gecici/ekran")"

echo "== Every page of the window under Wine, both appearances and sizes"
# With the colour-emoji font of the host visible to Wine, as on the machines that crashed. Wine
# takes the host's fonts from fontconfig; without that font the pages would pass untried.
fc-list ':family=Noto Color Emoji' family | grep -q . || {
  echo "the colour-emoji font (fonts-noto-color-emoji) is missing: the pages cannot be tried with it"
  exit 1
}
# VZ_WINE_SAYFA_KLASORU=<folder> keeps a picture of every page as Wine drew it.
if [ -n "${VZ_WINE_SAYFA_KLASORU:-}" ]; then
  mkdir -p "$VZ_WINE_SAYFA_KLASORU"
  export VZ_SAYFA_RESIMLERI="Z:$(realpath "$VZ_WINE_SAYFA_KLASORU")"
fi
WINEDEBUG=-all wine build-windows/tests/sayfa_testleri.exe
unset VZ_SAYFA_RESIMLERI
wineserver -w

echo "== The program under Wine"
# VZ_WINE_EKRAN_KLASORU=docs/screenshots keeps pictures of the window for the README.
tests/windows/program_wine.sh "$PWD/build-windows/velmora-zil.exe" "${VZ_WINE_EKRAN_KLASORU:-}"

echo "== The installer under Wine"
./package.sh windows >/dev/null
tests/windows/kurulum_wine.sh "$PWD/dist/VelmoraZil-$(sed -n 's/^project(VelmoraZil VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)-Kurulum.exe"
