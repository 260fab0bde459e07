#!/usr/bin/env bash
# Starts (start) or ends (stop) the Wine test session: an Xvfb display of its own,
# a Wine prefix of its own and a persistent wineserver, so later wine calls start fast.
#   session.sh start STATE_DIR [SESSION_KEEPER.exe]
#   session.sh stop STATE_DIR
#
# A new prefix costs minutes here, so one is made once per user and Wine version as a
# template in ${XDG_CACHE_HOME:-$HOME/.cache}/tarvel-wine-prefix-VERSION and each session
# copies it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export TARVEL_WINE_STATE="$2"
mkdir -p "$TARVEL_WINE_STATE"
template="${XDG_CACHE_HOME:-$HOME/.cache}/tarvel-wine-prefix-$(wine --version | tr -c 'A-Za-z0-9.\n-' '_')"

stop_xvfb() {
  if [ -f "$TARVEL_WINE_STATE/xvfb.pid" ]; then
    kill "$(cat "$TARVEL_WINE_STATE/xvfb.pid")" 2>/dev/null || true
    rm -f "$TARVEL_WINE_STATE/xvfb.pid" "$TARVEL_WINE_STATE/display"
  fi
}

# Ends every process of the prefix named by WINEPREFIX and waits (bounded) for its server.
stop_prefix_server() {
  wineserver -k 2>/dev/null || true
  timeout 60 wineserver -w 2>/dev/null || true
}

# Makes the template prefix once; concurrent sessions wait for the first one's lock.
make_template() {
  mkdir -p "$(dirname "$template")"
  exec 9>"$template.lock"
  flock 9
  if [ ! -f "$template/.tarvel-complete" ]; then
    local scratch="$template.new.$$"
    rm -rf "$scratch"
    (
      export WINEPREFIX="$scratch"
      wineboot -i >/dev/null 2>&1 || true
      # Shut the new prefix down so the server writes its registry, then wait for it;
      # both bounded, so a process that lingers cannot hang the start.
      timeout 120 wineboot -s >/dev/null 2>&1 || true
      timeout 120 wineserver -w 2>/dev/null || wineserver -k 2>/dev/null || true
    )
    [ -f "$scratch/system.reg" ] || { echo "wineboot made no prefix" >&2; exit 1; }
    touch "$scratch/.tarvel-complete"
    rm -rf "$template"
    mv "$scratch" "$template"
  fi
  flock -u 9
  exec 9>&-
}

# The session's prefix: a copy of the template. The system folders (over a gigabyte of
# libraries that nothing here writes) are hard links when the file system allows it.
copy_template() {
  local shared="drive_c/windows/system32 drive_c/windows/syswow64 drive_c/windows/winsxs"
  local folder
  mkdir -p "$WINEPREFIX"
  tar -C "$template" $(printf -- '--exclude=./%s ' $shared) -cf - . | tar -C "$WINEPREFIX" -xf -
  for folder in $shared; do
    [ -d "$template/$folder" ] || continue
    cp -al "$template/$folder" "$WINEPREFIX/$folder" 2>/dev/null ||
      { rm -rf "${WINEPREFIX:?}/$folder"; cp -a "$template/$folder" "$WINEPREFIX/$folder"; }
  done
}

case "$1" in
start)
  stop_xvfb
  # Xvfb picks a free display itself and reports it once it accepts connections.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
    3>"$TARVEL_WINE_STATE/display.number" >/dev/null 2>&1 &
  echo $! > "$TARVEL_WINE_STATE/xvfb.pid"
  for _ in $(seq 100); do [ -s "$TARVEL_WINE_STATE/display.number" ] && break; sleep 0.1; done
  [ -s "$TARVEL_WINE_STATE/display.number" ] || { echo "Xvfb did not start" >&2; exit 1; }
  echo ":$(tr -d '[:space:]' < "$TARVEL_WINE_STATE/display.number")" > "$TARVEL_WINE_STATE/display"
  rm -f "$TARVEL_WINE_STATE/display.number"
  # shellcheck source=/dev/null
  source "$here/wine-env.sh"
  # A server left over from an earlier session of this prefix goes first.
  stop_prefix_server
  make_template
  rm -rf "$WINEPREFIX"
  copy_template
  # The server and the services outlive this script: none of them may hold its output
  # open, or whoever reads that output (CTest) waits for them.
  wineserver -p </dev/null >/dev/null 2>&1
  # Start the prefix's services now, not in the first test.
  timeout 240 wineboot </dev/null >/dev/null 2>&1 || true
  # Xvfb runs no window manager: a managed window that is hidden or destroyed makes Wine
  # wait two seconds for a manager's answer. Unmanaged windows go at once.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
  # The keeper (optional third argument) holds the desktop process for the session.
  if [ -n "${3:-}" ]; then
    wine "$3" </dev/null >/dev/null 2>&1 &
  fi
  echo "wine session on display $DISPLAY, prefix $WINEPREFIX"
  ;;
stop)
  # shellcheck source=/dev/null
  source "$here/wine-env.sh"
  stop_prefix_server
  stop_xvfb
  ;;
esac
