# Shared by the shell tests (the Debian package, the Windows program under Wine). Sourced, not run.

hata() {
  echo "FAILED: $*" >&2
  exit 1
}

# bekle <seconds> <what> <command...>: polls the command until it succeeds; fails with <what>
# when the bound passes. The bounds are generous: a busy machine (and Wine on it) is slow.
bekle() {
  local sinir=$1 ne=$2
  shift 2
  local son=$(($(date +%s) + sinir))
  until "$@"; do
    [ "$(date +%s)" -lt "$son" ] || hata "$ne (waited ${sinir} s)"
    sleep 0.2
  done
}
