#!/usr/bin/env bash
# Builds the program's libraries for Windows once per machine into a cache folder, all from
# Debian's own packages: SQLite and SQLiteCpp from their source packages (the versions the host
# has), cross-built with mingw-w64; nlohmann-json's headers copied from its package (the host's
# include folder never goes on the cross compiler's path). Prints the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/windows_kaynak.sh

SQLITE=$(dpkg-query -W -f='${Version}' libsqlite3-dev)
SQLITECPP=$(dpkg-query -W -f='${Version}' libsqlitecpp-dev)
JSON=$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)
DERLEYICI=x86_64-w64-mingw32-gcc-posix
# SQLite with threads and the column metadata SQLiteCpp asks for, as Debian builds it.
SQLITE_BAYRAKLARI=(-O2 -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_DQS=0)

ozet=$( (echo "$SQLITE $SQLITECPP $JSON"; "$DERLEYICI" --version | head -1
  printf '%s\n' "${SQLITE_BAYRAKLARI[@]}") | sha256sum | cut -c1-12)
HEDEF="$ONBELLEK/bagimlilik-mingw-$ozet"
onbellekte_varsa_bitir "$HEDEF"

is_klasoru="$ONBELLEK/is-bagimlilik-$ozet"
rm -rf "$is_klasoru" "$HEDEF"
mkdir -p "$is_klasoru" "$HEDEF/include" "$HEDEF/lib"
gunluk="$ONBELLEK/bagimlilik-$ozet.log"
{
  # SQLite's own build makes the single-file source; it is then compiled for Windows.
  sqlite_kaynak=$(kaynak_paketi_ac sqlite3 "$SQLITE")
  mkdir -p "$is_klasoru/sqlite"
  (cd "$is_klasoru/sqlite" && "$sqlite_kaynak/configure" --disable-tcl >/dev/null &&
    make sqlite3.c)
  cp "$is_klasoru/sqlite/sqlite3.h" "$sqlite_kaynak/src/sqlite3ext.h" "$HEDEF/include/"
  "$DERLEYICI" "${SQLITE_BAYRAKLARI[@]}" -c "$is_klasoru/sqlite/sqlite3.c" \
    -o "$is_klasoru/sqlite3.o"
  x86_64-w64-mingw32-ar rcs "$HEDEF/lib/libsqlite3.a" "$is_klasoru/sqlite3.o"

  cat >"$is_klasoru/arac.cmake" <<ARAC
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 $HEDEF)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
ARAC
  cpp_kaynak=$(kaynak_paketi_ac sqlitecpp "$SQLITECPP")
  cmake -G Ninja -S "$cpp_kaynak" -B "$is_klasoru/sqlitecpp" \
    -DCMAKE_TOOLCHAIN_FILE="$is_klasoru/arac.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$HEDEF" \
    -DSQLITECPP_INTERNAL_SQLITE=OFF -DSQLITECPP_RUN_CPPLINT=OFF -DSQLITECPP_RUN_CPPCHECK=OFF \
    -DSQLITECPP_BUILD_TESTS=OFF -DSQLITECPP_BUILD_EXAMPLES=OFF \
    -DSQLite3_INCLUDE_DIR="$HEDEF/include" -DSQLite3_LIBRARY="$HEDEF/lib/libsqlite3.a"
  cmake --build "$is_klasoru/sqlitecpp"
  cmake --install "$is_klasoru/sqlitecpp"

  # Header-only: the package's headers and its CMake package files, which find the headers
  # relative to themselves.
  cp -r /usr/include/nlohmann "$HEDEF/include/"
  mkdir -p "$HEDEF/share/cmake"
  cp -r /usr/share/cmake/nlohmann_json "$HEDEF/share/cmake/"
} >"$gunluk" 2>&1 || {
  echo "Building the libraries for Windows failed; the log is $gunluk:" >&2
  tail -30 "$gunluk" >&2
  exit 1
}
rm -rf "$is_klasoru"
touch "$HEDEF/.tamam"
echo "$HEDEF"
