#!/usr/bin/env bash
# Installs the Debian packages that are missing, and only those, so a second run (and every CI
# run on a prepared machine) touches nothing.
#   tools/setup.sh        what building and running the program needs (./run.sh)
#   tools/setup.sh test   that and what the tests, the benchmarks, the packages and the Windows
#                         build need (./test.sh, ./package.sh)
set -euo pipefail

PROGRAM_PAKETLERI=(
  cmake ninja-build g++ pkg-config
  libsqlitecpp-dev libsqlite3-dev nlohmann-json3-dev
  # jackd2's headers are named with SDL2_mixer, otherwise apt swaps jackd2 out for jack1.
  libsdl2-mixer-dev libjack-jackd2-dev
  # sd-bus, through which the audio thread asks RealtimeKit for real-time priority.
  libsystemd-dev
  # The window needs a platform plugin and Qt's Turkish translation; the fonts stand in for
  # Windows' own.
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n
  # Announcements' text is spoken offline with espeak-ng's Turkish voice (its data package).
  libespeak-ng-dev espeak-ng-data
  fonts-open-sans fonts-noto-color-emoji fonts-dejavu-core
  # The user's guide is built from Markdown to HTML with the program (the Windows build too).
  pandoc
)

TEST_PAKETLERI=(
  clang-format libgtest-dev libgmock-dev
  xvfb xauth trayer
  # The Debian package: its dependencies (dpkg-shlibdeps) and its checks.
  dpkg-dev lintian desktop-file-utils appstream
  # The Windows program: cross compiler, the tools that unpack and build Debian's Qt and SQLite
  # sources for it, NSIS for its installer, and Wine (with the GStreamer plugins it plays MP3
  # through) plus what its tests look with: sqlite3, xwd/xwininfo and ImageMagick.
  g++-mingw-w64-x86-64-posix make tcl nsis
  wine wine64 gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  sqlite3 x11-apps x11-utils imagemagick procps
  locales
  # The sleep inhibitor's and the sound priority's tests: a private bus with mocks of the
  # system's session manager and of RealtimeKit.
  dbus python3-dbusmock
)

# Wine maps Turkish file names only under a Turkish UTF-8 locale; only the tests run Wine.
case "${1:-}" in
  "") PAKETLER=("${PROGRAM_PAKETLERI[@]}") TURKCE_YEREL=false ;;
  test) PAKETLER=("${PROGRAM_PAKETLERI[@]}" "${TEST_PAKETLERI[@]}") TURKCE_YEREL=true ;;
  *)
    echo "Usage: tools/setup.sh [test]" >&2
    exit 2
    ;;
esac

# One query for all of them, so a later ./run.sh only checks and starts.
declare -A kurulu=()
while read -r paket durum; do
  [ "$durum" = installed ] && kurulu[${paket%%:*}]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${PAKETLER[@]}" 2>/dev/null || true)
eksik=()
for p in "${PAKETLER[@]}"; do
  [ -n "${kurulu[$p]:-}" ] || eksik+=("$p")
done

turkce_yerel_var() { locale -a 2>/dev/null | grep -qi '^tr_TR\.utf-\?8$'; }
yerel_eksik=false
if $TURKCE_YEREL && ! turkce_yerel_var; then yerel_eksik=true; fi

if [ ${#eksik[@]} -eq 0 ] && ! $yerel_eksik; then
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

if $yerel_eksik; then
  echo "Generating the tr_TR.UTF-8 locale"
  if [ -f /etc/locale.gen ] && grep -q '^# *tr_TR.UTF-8 UTF-8' /etc/locale.gen; then
    "${SUDO[@]}" sed -i 's/^# *tr_TR.UTF-8 UTF-8/tr_TR.UTF-8 UTF-8/' /etc/locale.gen
  elif ! grep -q '^tr_TR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'tr_TR.UTF-8 UTF-8' | "${SUDO[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${SUDO[@]}" locale-gen tr_TR.UTF-8  # Debian reads /etc/locale.gen, Ubuntu the argument
fi
