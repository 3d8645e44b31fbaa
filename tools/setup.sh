#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and only when one is missing,
# so a second run (and every CI run on a prepared machine) touches nothing.
set -euo pipefail

PAKETLER=(
  cmake ninja-build g++ pkg-config clang-format
  libsqlitecpp-dev libsqlite3-dev nlohmann-json3-dev
  # jackd2's headers are named with SDL2_mixer, otherwise apt swaps jackd2 out for jack1.
  libsdl2-mixer-dev libjack-jackd2-dev
  libgtest-dev libgmock-dev
  qt6-base-dev qt6-translations-l10n xvfb xauth trayer fonts-open-sans fonts-noto-color-emoji fonts-dejavu-core
  # The Windows program: cross compiler, the tools that unpack and build Debian's Qt and SQLite
  # sources for it, NSIS for its installer, and Wine (with the GStreamer plugins it plays MP3
  # through) plus what its tests look with: sqlite3, xwd/xwininfo and ImageMagick.
  g++-mingw-w64-x86-64-posix dpkg-dev make tcl nsis
  wine wine64 gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  sqlite3 x11-apps x11-utils imagemagick procps
  locales
  # The sleep inhibitor's tests: a private bus and a mock of the system's session manager.
  dbus python3-dbusmock
)

eksik=()
for p in "${PAKETLER[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    eksik+=("$p")
  fi
done

# Wine maps Turkish file names only under a Turkish UTF-8 locale.
turkce_yerel_var() { locale -a 2>/dev/null | grep -qi '^tr_TR\.utf-\?8$'; }

if [ ${#eksik[@]} -eq 0 ] && turkce_yerel_var; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "Missing packages (${eksik[*]}) or locale tr_TR.UTF-8, and no root rights or sudo to install them." >&2
  exit 1
fi

if [ ${#eksik[@]} -gt 0 ]; then
  echo "Installing missing packages: ${eksik[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -q
  "${SUDO[@]}" apt-get install -y -q --no-install-recommends "${eksik[@]}"
fi

if ! turkce_yerel_var; then
  echo "Generating the tr_TR.UTF-8 locale"
  if [ -f /etc/locale.gen ] && grep -q '^# *tr_TR.UTF-8 UTF-8' /etc/locale.gen; then
    "${SUDO[@]}" sed -i 's/^# *tr_TR.UTF-8 UTF-8/tr_TR.UTF-8 UTF-8/' /etc/locale.gen
  elif ! grep -q '^tr_TR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'tr_TR.UTF-8 UTF-8' | "${SUDO[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${SUDO[@]}" locale-gen tr_TR.UTF-8  # Debian reads /etc/locale.gen, Ubuntu the argument
fi
