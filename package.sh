#!/usr/bin/env bash
# Makes the program's packages into dist/.
#   ./package.sh deb       dist/velmora-zil_<version>_amd64.deb, the Debian package (CPack),
#                          built with Debian's hardening flags and checked with lintian.
#   ./package.sh windows   dist/VelmoraZil-<version>-Kurulum.exe, the Windows installer (NSIS),
#                          cross-built here with mingw-w64 from Debian's packages.
set -euo pipefail
cd "$(dirname "$0")"

surum() { sed -n 's/^project(VelmoraZil VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt; }

deb() {
  local derleme=build-deb
  # Debian's own compiler and linker flags (hardening included), as a package of the archive
  # gets them; the tests and benchmarks are not part of the package.
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  # VZ_PAKETCI="Name <e-mail>" puts the builder into the package's Maintainer field.
  cmake -S . -B "$derleme" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVZ_WERROR=ON \
    -DVZ_TESTS=OFF -DVZ_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    ${VZ_PAKETCI:+"-DVZ_PAKETCI=$VZ_PAKETCI"} \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
  cmake --build "$derleme" --target velmora-zil vz_linux_belgeleri
  rm -rf "$derleme/paket"
  cpack --config "$derleme/CPackConfig.cmake" -B "$PWD/$derleme/paket" >/dev/null
  local deb
  deb=$(find "$derleme/paket" -maxdepth 1 -name 'velmora-zil_*.deb')
  mkdir -p dist
  mv "$deb" dist/
  deb="dist/$(basename "$deb")"
  # Errors fail the package; the warnings kept are listed, with their reasons, in the README.
  lintian --allow-root --fail-on error "$deb"
  echo "$PWD/$deb ($(du -h "$deb" | cut -f1))"
}

windows() {
  ./tools/windows_derle.sh >/dev/null
  local dosyalar=build-windows/kurulum-dosyalari
  rm -rf "$dosyalar"
  cmake --install build-windows --prefix "$dosyalar" >/dev/null
  # Symbols are of no use on a school's PC; stripped, the DLLs are a third of their size.
  find "$dosyalar" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

  # Every DLL, font and translation shipped has its entry in the licence list.
  local adsiz
  adsiz=$(find "$dosyalar" \( -name '*.dll' -o -name '*.ttf' -o -name '*.qm' \) -printf '%f\n' |
    while read -r ad; do grep -qF "$ad" "$dosyalar/Lisanslar.txt" || echo "$ad"; done)
  if [ -n "$adsiz" ]; then
    echo "cmake/windows_lisanslar.cmake names no licence for:" $adsiz >&2
    exit 1
  fi

  # The uninstaller removes exactly the installed files, deepest folders last.
  (
    cd "$dosyalar"
    find . -type f | sed 's|^\./||; s|/|\\|g' | sort | sed 's|.*|  Delete "$INSTDIR\\&"|'
    find . -mindepth 1 -type d | sed 's|^\./||; s|/|\\|g' | sort -r | sed 's|.*|  RMDir "$INSTDIR\\&"|'
  ) >"$dosyalar/dosyalar.nsh"

  local yayinci
  yayinci=$(sed -n 's/^VZ_PUBLISHER:STRING=//p' build-windows/CMakeCache.txt)
  mkdir -p dist
  local cikti
  cikti="$PWD/dist/VelmoraZil-$(surum)-Kurulum.exe"
  # makensis compares its keywords case-blind by the locale: under Turkish "/ifndef" and
  # "/IFNDEF" differ (dotted and dotless i), and Modern UI's own files no longer parse.
  LC_ALL=C.UTF-8 makensis -V2 -INPUTCHARSET UTF8 -DSURUM="$(surum)" -DKAYNAK="$PWD/$dosyalar" \
    -DCIKTI="$cikti" -DSIMGE="$PWD/assets/icon.ico" -DYAYINCI="$yayinci" \
    packaging/windows/velmora-zil.nsi
  echo "$cikti ($(du -h "$cikti" | cut -f1))"
}

case "${1:-}" in
  deb)
    ./tools/setup.sh test
    deb
    ;;
  windows)
    ./tools/setup.sh test
    windows
    ;;
  *)
    echo "Usage: ./package.sh deb|windows" >&2
    exit 2
    ;;
esac
