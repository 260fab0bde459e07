#!/usr/bin/env bash
# Checks the built stub's PE image: a 32-bit GUI program for subsystem version 4.0 that
# imports only system DLLs and carries no symbols.
#   check_stub_image.sh STUB OBJDUMP
set -euo pipefail
stub="$1"
objdump="$2"
headers="$("$objdump" -p "$stub")"
status=0
fail() { echo "FAIL: $*"; status=1; }

grep -q 'file format pei-i386' <<<"$headers" || fail "not a 32-bit PE image"
grep -Eq '^Subsystem[[:space:]]+00000002' <<<"$headers" || fail "not a GUI program"
grep -Eq '^MajorSubsystemVersion[[:space:]]+4$' <<<"$headers" || fail "subsystem major version is not 4"
grep -Eq '^MinorSubsystemVersion[[:space:]]+0$' <<<"$headers" || fail "subsystem minor version is not 0"

allowed='^(KERNEL32|USER32|GDI32|SHELL32|ADVAPI32)\.dll$'
dlls="$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")"
[ -n "$dlls" ] || fail "no imports found"
while read -r dll; do
  [ -z "$dll" ] && continue
  if grep -Eiq "$allowed" <<<"$dll"; then echo "imports $dll"; else fail "imports $dll"; fi
done <<<"$dlls"

# Stripped: objdump lists no symbol entries.
symbols="$("$objdump" -t "$stub" 2>/dev/null || true)"
if grep -q '^\[' <<<"$symbols"; then fail "symbols left in the image"; fi
exit $status
