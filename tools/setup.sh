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
  qt6-base-dev xvfb xauth trayer fonts-open-sans fonts-noto-color-emoji
)

eksik=()
for p in "${PAKETLER[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    eksik+=("$p")
  fi
done

if [ ${#eksik[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${eksik[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "Missing packages (${eksik[*]}) and no root rights or sudo to install them." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${eksik[@]}"
