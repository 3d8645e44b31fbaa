# Shared by the Windows build scripts: the cache folder, and unpacking Debian source packages.
# Sourced, not run.

ONBELLEK="${VZ_ONBELLEK:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora-zil}"

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

# apt-get source needs deb-src entries; add them for the machine's own Debian suites, once.
kaynak_deposu_ekle() {
  local dosya=/etc/apt/sources.list.d/velmora-zil-kaynak.sources
  [ -f "$dosya" ] && return 0
  echo "Adding deb-src entries for the machine's own suites ($dosya)" >&2
  local tmp
  tmp=$(mktemp)
  if ls /etc/apt/sources.list.d/*.sources >/dev/null 2>&1; then
    # deb822 files: the same entries with Types: deb-src.
    sed -n '/^Types:/,$p' /etc/apt/sources.list.d/*.sources |
      sed 's/^Types:.*/Types: deb-src/' >"$tmp"
  fi
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$tmp.liste"
  fi
  if [ -s "$tmp.liste" ] 2>/dev/null; then
    "${SUDO[@]}" cp "$tmp.liste" /etc/apt/sources.list.d/velmora-zil-kaynak.list
  fi
  if [ -s "$tmp" ]; then "${SUDO[@]}" cp "$tmp" "$dosya"; else "${SUDO[@]}" touch "$dosya"; fi
  rm -f "$tmp" "$tmp.liste"
  "${SUDO[@]}" apt-get update -q >&2
}

# Downloads (once) and unpacks the Debian source package $1 at version $2 with Debian's patches
# applied; prints the unpacked folder.
kaynak_paketi_ac() {
  local paket=$1 surum=$2
  local indirilen="$ONBELLEK/kaynak/$paket-$surum"
  local ust=${surum%-*}
  ust=${ust#*:}
  if [ ! -f "$indirilen/.tamam" ]; then
    kaynak_deposu_ekle
    rm -rf "$indirilen"
    mkdir -p "$indirilen"
    (cd "$indirilen" && apt-get source --download-only -q "$paket=$surum" >&2)
    touch "$indirilen/.tamam"
  fi
  local acik="$ONBELLEK/kaynak/acik-$paket-$surum"
  if [ ! -f "$acik/.tamam" ]; then
    rm -rf "$acik"
    mkdir -p "$(dirname "$acik")"
    dpkg-source -q -x "$indirilen"/*.dsc "$acik" >&2
    touch "$acik/.tamam"
  fi
  echo "$acik"
}

# onbellekte_varsa_bitir <folder>: prints the folder and ends the calling script when a finished
# build is there; otherwise takes the folder's lock (held until the script ends), so a second
# caller waits for the first and then reuses its result instead of building it again.
onbellekte_varsa_bitir() {
  local hedef=$1
  if [ -f "$hedef/.tamam" ]; then
    echo "$hedef"
    exit 0
  fi
  mkdir -p "$ONBELLEK"
  exec 9>"$hedef.kilit"
  flock 9
  if [ -f "$hedef/.tamam" ]; then
    echo "$hedef"
    exit 0
  fi
}
