#!/usr/bin/env bash
# The test command: installs what is missing, builds both trees and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"
jobs="$(nproc)"
status=0
ctest --test-dir "$root/build/host" --output-on-failure -j "$jobs" || status=1
ctest --test-dir "$root/build/cross" --output-on-failure -j "$jobs" || status=1
exit $status
