#!/usr/bin/env bash
# The Debian package as a school's machine gets it, without installing it: ./package.sh deb makes
# it (and fails on a lintian error); unpacked into a temporary root, it holds every file the
# install promises (the user's guide whole), its desktop entry and metadata validate, and the
# unpacked program passes the program's own tests (its command line, and a first start that finds
# its sounds, writes its settings and rings a bell) and shows a window whose class the desktop
# entry names.
# Usage: tests/linux/deb_paketi.sh <program_testleri>
# Nothing outside the build folders and a temporary folder is touched.
set -euo pipefail
testler=$(realpath "$1")
cd "$(dirname "$0")/../.."

. tests/ortak/kabuk_ortak.sh

surum=$(sed -n 's/^project(VelmoraZil VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
./package.sh deb
deb="dist/velmora-zil_${surum}_amd64.deb"
[ -f "$deb" ] || hata "no $deb"
[ "$(dpkg-deb -f "$deb" Version)" = "$surum" ] || hata "the package's version is not $surum"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || hata "the package's section is not education"

gecici=$(mktemp -d)
xvfb=""
program_pid=""
temizle() {
  kill $program_pid $xvfb 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$gecici"
}
trap temizle EXIT

kok="$gecici/kok"
dpkg-deb -x "$deb" "$kok"
program="$kok/usr/bin/velmora-zil"
for yol in usr/bin/velmora-zil usr/share/velmora-zil/assets/sounds/manifest.json \
  usr/share/velmora-zil/assets/icon.ico usr/share/applications/velmora-zil.desktop \
  usr/share/man/man1/velmora-zil.1.gz usr/share/doc/velmora-zil/copyright \
  usr/share/icons/hicolor/scalable/apps/velmora-zil.svg usr/share/velmora-zil/kilavuz/index.html \
  usr/share/doc/velmora-zil/kilavuz/index.html; do
  [ -e "$kok/$yol" ] || hata "the package has no /$yol"
done
# The user's guide beside the assets, where the program looks for it, whole with its pictures.
cmake -DKLASOR="$kok/usr/share/velmora-zil/kilavuz" -P tests/kilavuz/kilavuz_baglantilari.cmake ||
  hata "the package's guide is not whole"
for boyut in 16 24 32 48 64 128 256; do
  [ -e "$kok/usr/share/icons/hicolor/${boyut}x${boyut}/apps/velmora-zil.png" ] ||
    hata "the package has no ${boyut} px icon"
done
metainfo=("$kok"/usr/share/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || hata "the package has no AppStream metadata"

desktop-file-validate "$kok/usr/share/applications/velmora-zil.desktop"
appstreamcli validate --no-net "${metainfo[0]}" >/dev/null ||
  appstreamcli validate --no-net "${metainfo[0]}" || hata "the metadata does not validate"
echo "desktop entry and metadata valid"

[ "$("$program" --version)" = "Velmora Zil $surum" ] || hata "--version does not print $surum"
VZ_DENENECEK_PROGRAM="$program" "$testler" --gtest_brief=1

# The window under an X server: its class is what the desktop entry's StartupWMClass names, so
# the desktop groups the window under the menu entry's name and icon.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$gecici/ekran" >"$gecici/xvfb.log" 2>&1 &
xvfb=$!
ekran_hazir() { [ -s "$gecici/ekran" ] || ! kill -0 "$xvfb" 2>/dev/null; }
bekle 60 "Xvfb did not start" ekran_hazir
[ -s "$gecici/ekran" ] || hata "Xvfb did not start: $(cat "$gecici/xvfb.log")"
export DISPLAY=":$(tr -d '[:space:]' <"$gecici/ekran")"
mkdir -p "$gecici/ev"
env -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u APPDATA -u VELMORA_ZIL_KAYNAK \
  HOME="$gecici/ev" XDG_CONFIG_HOME="$gecici/ev/config" XDG_DATA_HOME="$gecici/ev/data" \
  VELMORA_ZIL_KILIDI="deb-testi-$$" \
  QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy "$program" >"$gecici/program.log" 2>&1 &
program_pid=$!
# The main window: titled with the program's name and carrying a class (Qt's own helper windows
# carry none).
pencere() {
  kimlik=$(xwininfo -root -tree 2>/dev/null |
    sed -n 's/^ *\(0x[0-9a-f]*\) "Velmora Zil": ("[^"]*" ".*/\1/p' | head -1)
  [ -n "$kimlik" ] && return 0
  kill -0 "$program_pid" 2>/dev/null || hata "the program ended: $(cat "$gecici/program.log")"
  return 1
}
bekle 120 "the program's window on the X server" pencere
sinif=$(xprop -id "$kimlik" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
beklenen=$(sed -n 's/^StartupWMClass=//p' "$kok/usr/share/applications/velmora-zil.desktop")
[ -n "$sinif" ] && [ "$sinif" = "$beklenen" ] ||
  hata "the window's class '$sinif' is not the desktop entry's StartupWMClass '$beklenen'"
[ -f "$gecici/ev/VelmoraZil/velmora_zil.db" ] || hata "the program's data is not in ~/VelmoraZil"
kill -TERM "$program_pid"
durum=0
wait "$program_pid" || durum=$?
program_pid=""
[ "$durum" -eq 0 ] || hata "the program ended with status $durum after SIGTERM"
echo "window class '$sinif' matches the desktop entry; data in ~/VelmoraZil"
echo "package $deb ($(du -h "$deb" | cut -f1)) passed"
