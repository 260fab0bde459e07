#!/usr/bin/env bash
# The test command: installs what is missing, builds the trees and runs every test:
# the host tests, the same unit tests under ASan and UBSan, and the cross tree's
# tests under Wine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"
jobs="$(nproc)"
status=0
ctest --test-dir "$root/build/host" --output-on-failure -j "$jobs" || status=1
ctest --test-dir "$root/build/host-sanitized" --output-on-failure -j "$jobs" || status=1
ctest --test-dir "$root/build/cross" --output-on-failure -j "$jobs" || status=1
exit $status
