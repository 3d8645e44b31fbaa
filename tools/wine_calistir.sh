#!/usr/bin/env bash
# Runs a Windows test program under Wine. Its output goes to a file first and is printed after:
# Wine's helper processes inherit the caller's pipes and would otherwise hold ctest's pipe open
# for seconds after the program ends.
set -u
cikti=$(mktemp)
wine "$@" >"$cikti" 2>&1 </dev/null
sonuc=$?
cat "$cikti"
rm -f "$cikti"
exit $sonuc
