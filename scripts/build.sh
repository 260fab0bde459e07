#!/usr/bin/env bash
# Installs what is missing, then configures and builds the trees:
#   build/host            portable code, unit tests, fuzz target, benchmark, test tooling
#   build/host-sanitized  the same unit tests built with AddressSanitizer and UBSan
#   build/cross           the stub tarvelsfx.exe, the Windows-side test driver and the
#                         32-bit decoder benchmark
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/bootstrap.sh"
jobs="$(nproc)"
cmake -S "$root" -B "$root/build/host" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/host" -j "$jobs"
cmake -S "$root" -B "$root/build/host-sanitized" -DCMAKE_BUILD_TYPE=Release -DTARVEL_SANITIZE=ON >/dev/null
cmake --build "$root/build/host-sanitized" -j "$jobs"
cmake -S "$root" -B "$root/build/cross" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
  -DHOST_TOOLS_DIR="$root/build/host/tools" >/dev/null
cmake --build "$root/build/cross" -j "$jobs"
