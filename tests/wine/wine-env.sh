#!/usr/bin/env bash
# The environment of the Wine test session. TARVEL_WINE_STATE names the folder where the
# session keeps its prefix and the number of its Xvfb display; it defaults to the cross
# tree's folder, which CTest passes in.
: "${TARVEL_WINE_STATE:=${TARVEL_BUILD_DIR:-$PWD}/wine-session}"
export WINEPREFIX="$TARVEL_WINE_STATE/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ -f "$TARVEL_WINE_STATE/display" ]; then
  DISPLAY="$(cat "$TARVEL_WINE_STATE/display")"
  export DISPLAY
fi
