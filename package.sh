#!/usr/bin/env bash
# Makes the program's packages into dist/.
#   ./package.sh windows   dist/VelmoraZil-<version>-Kurulum.exe, the Windows installer (NSIS),
#                          cross-built here with mingw-w64 from Debian's packages.
set -euo pipefail
cd "$(dirname "$0")"

surum() { sed -n 's/^project(VelmoraZil VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt; }

windows() {
  ./tools/windows_derle.sh >/dev/null
  local dosyalar=build-windows/kurulum-dosyalari
  rm -rf "$dosyalar"
  cmake --install build-windows --prefix "$dosyalar" >/dev/null
  # Symbols are of no use on a school's PC; stripped, the DLLs are a third of their size.
  find "$dosyalar" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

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
  makensis -V2 -INPUTCHARSET UTF8 -DSURUM="$(surum)" -DKAYNAK="$PWD/$dosyalar" \
    -DCIKTI="$cikti" -DSIMGE="$PWD/assets/icon.ico" -DYAYINCI="$yayinci" \
    packaging/windows/velmora-zil.nsi
  echo "$cikti ($(du -h "$cikti" | cut -f1))"
}

case "${1:-}" in
  windows)
    ./tools/setup.sh
    windows
    ;;
  *)
    echo "Usage: ./package.sh windows" >&2
    exit 2
    ;;
esac
