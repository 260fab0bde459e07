#!/usr/bin/env bash
# Runs a Windows program under the test run's own Wine prefix and virtual display.
# The prefix and the display come from wine-env.sh, which the wine_session fixture starts.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=/dev/null
source "$here/wine-env.sh"
exec wine "$@"
