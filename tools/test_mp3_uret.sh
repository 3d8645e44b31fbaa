#!/usr/bin/env bash
# Regenerates tests/fixtures/ton_2s.mp3 from the tool's 2 s test tone.
# Usage: tools/test_mp3_uret.sh <path-to-built-ses_sentezi>
set -euo pipefail

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 <path-to-built-ses_sentezi>" >&2
  exit 2
fi
if ! command -v lame >/dev/null 2>&1; then
  echo "lame is not installed; install it (apt-get install lame) to regenerate the MP3 fixture." >&2
  exit 1
fi

kok="$(cd "$(dirname "$0")/.." && pwd)"
gecici="$(mktemp -d)"
trap 'rm -rf "$gecici"' EXIT

"$1" --test-fixtures "$gecici"
mkdir -p "$kok/tests/fixtures"
lame --quiet -b 64 "$gecici/ton_2s.wav" "$kok/tests/fixtures/ton_2s.mp3"
echo "wrote $kok/tests/fixtures/ton_2s.mp3"
