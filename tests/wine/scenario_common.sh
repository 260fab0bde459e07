#!/usr/bin/env bash
# What the scenario scripts share. Each sources it with its own arguments, after setting
# `here` to its folder:
#   SCENARIO WORK_ROOT STUB SFXPACK DRIVER [more...]
scenario="$1"
work="$2/$scenario"
stub="$3"
sfxpack="$4"
driver="$5"
# shellcheck source=/dev/null
source "$here/wine-env.sh"

title="Tarvel Self-Extractor"

drive() { "$here/wine-run.sh" "$driver" "$@"; }

# The fixture maker of the extraction tests (archives.py).
archives() { python3 "$here/archives.py" "$@"; }

# The Windows path of a Linux path: Wine maps the root to drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# sfxpack reads \n and \\ in its strings as escapes, so backslashes are doubled.
sfx_text() { printf '%s' "${1//\\/\\\\}"; }

fail() {
  echo "FAIL: $*"
  exit 1
}

# pack NAME ZIP [sfxpack options...]: $work/NAME.exe from the stub and ZIP.
pack() {
  local name="$1" zip="$2"
  shift 2
  "$sfxpack" --stub "$stub" --zip "$zip" --out "$work/$name.exe" "$@"
}

# The quoted Windows path of $work/NAME.exe, for the driver's run step.
exe_of() { printf '"%s"' "$(windows_path "$work/$1.exe")"; }

check_text() {
  local file="$1" expected="$2"
  [ "$(cat "$file" 2>/dev/null || echo '(missing)')" = "$expected" ] ||
    fail "$file holds [$(cat "$file" 2>/dev/null || echo '(missing)')], expected [$expected]"
  echo "ok: $file holds [$expected]"
}
