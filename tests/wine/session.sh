#!/usr/bin/env bash
# Starts (start) or ends (stop) the Wine test session: an Xvfb display of its own,
# a Wine prefix of its own and a persistent wineserver, so later wine calls start fast.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export TARVEL_WINE_STATE="$2"
mkdir -p "$TARVEL_WINE_STATE"

case "$1" in
start)
  if [ -f "$TARVEL_WINE_STATE/xvfb.pid" ] && kill -0 "$(cat "$TARVEL_WINE_STATE/xvfb.pid")" 2>/dev/null; then
    kill "$(cat "$TARVEL_WINE_STATE/xvfb.pid")" || true
  fi
  # A free display number: no lock file and no socket.
  n=91
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  echo $! > "$TARVEL_WINE_STATE/xvfb.pid"
  echo ":$n" > "$TARVEL_WINE_STATE/display"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  # shellcheck source=/dev/null
  source "$here/wine-env.sh"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  wineserver -p
  echo "wine session on display :$n, prefix $WINEPREFIX"
  ;;
stop)
  # shellcheck source=/dev/null
  source "$here/wine-env.sh"
  wineserver -k 2>/dev/null || true
  if [ -f "$TARVEL_WINE_STATE/xvfb.pid" ]; then
    kill "$(cat "$TARVEL_WINE_STATE/xvfb.pid")" 2>/dev/null || true
    rm -f "$TARVEL_WINE_STATE/xvfb.pid"
  fi
  ;;
esac
