#!/usr/bin/env bash
# Checks that the layers keep to their rules: nothing under src/core includes a Qt header or links
# a Qt library (the core builds without Qt), and src/ui includes nothing from src/app (pages reach
# the window only through their context). Usage: tools/katman_denetimi.sh <build folder>
set -euo pipefail
cd "$(dirname "$0")/.."
derleme=${1:?usage: $0 <build folder>}
hata=0

# A Qt header, by any spelling of its include.
if grep -rnE '^\s*#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/[^">]*|q[a-z]+\.h)[">]' src/core; then
  echo "katman: src/core includes Qt headers (above)" >&2
  hata=1
fi
if grep -nE 'Qt6?::|find_package\(Qt' src/core/CMakeLists.txt; then
  echo "katman: src/core/CMakeLists.txt links Qt (above)" >&2
  hata=1
fi
# What the core's own binaries load: programs built from the core alone.
for ikili in tests/depo_testleri tests/zamanlayici_testleri tests/program_kaydedici \
  tests/ses_ucu_testleri bench/punctuality; do
  yol="$derleme/$ikili"
  if [ ! -x "$yol" ]; then
    echo "katman: $yol is missing; build the tests and benchmarks first" >&2
    hata=1
  elif readelf -d "$yol" | grep -iE 'NEEDED.*libQt'; then
    echo "katman: $ikili, built from the core alone, needs a Qt library (above)" >&2
    hata=1
  fi
done

# An include in src/ui that names a file of src/app.
while IFS= read -r satir; do
  ad=$(sed -E 's/.*#\s*include\s*"([^"]+)".*/\1/' <<<"$satir")
  if [ -e "src/app/$ad" ]; then
    echo "katman: $satir — src/ui includes src/app/$ad" >&2
    hata=1
  fi
done < <(grep -rnE '^\s*#\s*include\s*"' src/ui)

[ "$hata" = 0 ] && echo "katman: src/core is free of Qt, src/ui free of src/app"
exit "$hata"
