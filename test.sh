#!/usr/bin/env bash
# Set-up, build and every test: the release build (the one ./run.sh starts), a debug build
# with AddressSanitizer and UndefinedBehaviorSanitizer, a ThreadSanitizer build of the Qt-free
# core with its scheduler, store and playback tests, the Debian package unpacked and tried in a
# temporary folder, and the whole Windows program cross-built
# with mingw-w64 and tried under Wine with its installer (the first run on a machine also builds
# Qt for Windows from Debian's source, about half an hour). Exits non-zero on any failure.
# Each stage prints how long it took, so a slow machine shows where the time goes.
set -euo pipefail
cd "$(dirname "$0")"

baslangic=$(date +%s)
asama_basi=$baslangic
asama_adi=""
asama() {
  local simdi
  simdi=$(date +%s)
  [ -n "$asama_adi" ] && printf '== %s: %d min %02d s\n' "$asama_adi" \
    $(((simdi - asama_basi) / 60)) $(((simdi - asama_basi) % 60))
  asama_adi=$1
  asama_basi=$simdi
  [ -n "$asama_adi" ] && echo "== $asama_adi"
  return 0
}
# A stage that fails, or is ended by CI's time limit, still says how long it ran and how long
# the whole run took, so a slow machine shows where the time went.
bitis() {
  local durum=$? simdi
  trap - EXIT
  simdi=$(date +%s)
  if [ "$durum" -ne 0 ] && [ -n "$asama_adi" ]; then
    printf '== %s: FAILED after %d min %02d s (the run so far: %d min %02d s)\n' "$asama_adi" \
      $(((simdi - asama_basi) / 60)) $(((simdi - asama_basi) % 60)) \
      $(((simdi - baslangic) / 60)) $(((simdi - baslangic) % 60))
  fi
  exit "$durum"
}
trap bitis EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

asama "set-up (packages)"
./tools/setup.sh test

for preset in release debug tsan; do
  asama "$preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  asama "$preset tests"
  ctest --preset "$preset" -j "$(nproc)"
  if [ "$preset" = release ]; then
    asama "layers (the core free of Qt, the pages free of the window)"
    tools/katman_denetimi.sh build
  fi
done

asama "Debian package (made, unpacked into a temporary folder and tried there)"
tests/linux/deb_paketi.sh build/tests/program_testleri

asama "Windows program (mingw-w64 cross-build, tests and installer under Wine)"
./tools/windows_testleri.sh

asama ""
toplam=$(($(date +%s) - baslangic))
printf '== all stages passed in %d min %02d s\n' $((toplam / 60)) $((toplam % 60))
