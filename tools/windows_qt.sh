#!/usr/bin/env bash
# Builds Qt for Windows once per machine: Debian's own qt6-base source package, with Debian's
# patches applied, cross-built with mingw-w64 against the host tools of Debian's Qt (moc, rcc,
# uic must be the same version). The result goes into a cache folder keyed by the source's
# Debian version, the compiler and the switches, so later runs reuse it. Prints the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/windows_kaynak.sh

SURUM=$(dpkg-query -W -f='${Version}' qt6-base-dev)
DERLEYICI=x86_64-w64-mingw32-g++-posix

# Shared libraries keep the Qt DLLs replaceable. Everything the program does not use is off; all
# third-party code comes from Qt's own bundled copies (never the host's Linux libraries).
ANAHTARLAR=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_icu=OFF -DFEATURE_tabletevent=OFF
  # Widgets, formats and helpers no page uses, so the first build on a machine is shorter.
  -DFEATURE_pdf=OFF -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownwriter=OFF
  -DFEATURE_sessionmanager=OFF -DFEATURE_whatsthis=OFF -DFEATURE_movie=OFF -DFEATURE_gif=OFF
  -DFEATURE_imageformat_ppm=OFF -DFEATURE_imageformat_xbm=OFF
  # XPM stays: drag and drop needs it, and Qt 6.4's QApplication does not compile without that.
  -DFEATURE_undocommand=OFF -DFEATURE_undostack=OFF -DFEATURE_undogroup=OFF -DFEATURE_undoview=OFF
  -DFEATURE_mdiarea=OFF -DFEATURE_fontcombobox=OFF -DFEATURE_fontdialog=OFF
  -DFEATURE_colordialog=OFF -DFEATURE_wizard=OFF -DFEATURE_dial=OFF -DFEATURE_lcdnumber=OFF
  -DFEATURE_keysequenceedit=OFF -DFEATURE_splashscreen=OFF -DFEATURE_errormessage=OFF
  -DFEATURE_sharedmemory=OFF -DFEATURE_systemsemaphore=OFF
  # Network for the local socket a second copy of the program talks to the first through, and
  # UDP for asking time servers; no HTTP, proxies or TLS.
  -DFEATURE_network=ON -DFEATURE_ssl=OFF -DFEATURE_openssl=OFF -DFEATURE_schannel=OFF
  -DFEATURE_http=OFF -DFEATURE_networkdiskcache=OFF -DFEATURE_dnslookup=OFF -DFEATURE_socks5=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_libb2=OFF -DFEATURE_system_textmarkdownreader=OFF
  # Qt 6.4 builds its DirectWrite font database only with direct2d on; without it qwindows.dll
  # does not link. direct2d1_1 needs headers mingw does not have.
  -DFEATURE_direct2d=ON -DFEATURE_direct2d1_1=OFF
)

ozet=$( (echo "$SURUM"; "$DERLEYICI" --version | head -1; printf '%s\n' "${ANAHTARLAR[@]}") |
  sha256sum | cut -c1-12)
HEDEF="$ONBELLEK/qt-$SURUM-mingw-$ozet"

onbellekte_varsa_bitir "$HEDEF"

basla=$(date +%s)
kaynak=$(kaynak_paketi_ac qt6-base "$SURUM")
is_klasoru="$ONBELLEK/is-qt-$ozet"
rm -rf "$is_klasoru" "$HEDEF"
mkdir -p "$is_klasoru"

cat >"$is_klasoru/arac.cmake" <<ARAC
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER $DERLEYICI)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
ARAC

echo "Qt $SURUM for Windows is built once into $HEDEF (about 30 minutes on two cores)." >&2
{
  cmake -G Ninja -S "$kaynak" -B "$is_klasoru/derleme" \
    -DCMAKE_TOOLCHAIN_FILE="$is_klasoru/arac.cmake" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
    -DCMAKE_INSTALL_PREFIX="$HEDEF" \
    "${ANAHTARLAR[@]}"
  nice cmake --build "$is_klasoru/derleme" --parallel "$(nproc)"
  cmake --install "$is_klasoru/derleme"
} >"$ONBELLEK/qt-$ozet.log" 2>&1 || {
  echo "Building Qt for Windows failed; the log is $ONBELLEK/qt-$ozet.log:" >&2
  tail -30 "$ONBELLEK/qt-$ozet.log" >&2
  exit 1
}
rm -rf "$is_klasoru"
echo "$(($(date +%s) - basla))" >"$HEDEF/.derleme_suresi_sn"
touch "$HEDEF/.tamam"
echo "Qt for Windows built in $(($(date +%s) - basla)) s." >&2
echo "$HEDEF"
