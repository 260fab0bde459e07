#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need, and makes
# 32-bit programs runnable. Idempotent: what is already there is skipped.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  g++-mingw-w64-i686 binutils-mingw-w64-i686 g++-mingw-w64-x86-64
  wine wine64 wine32:i386 xvfb xauth x11-utils imagemagick
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libz-mingw-w64-dev
  clang libclang-rt-14-dev
  zip unzip p7zip-full libarchive-tools python3 locales
)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
  fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq -o DPkg::Lock::Timeout=300 \
    --no-install-recommends "${missing[@]}"
fi

# The double-byte tests run Wine with code page 932 (Japanese) and 950 (Traditional
# Chinese), which it takes from these locales.
for wanted in ja_JP.UTF-8 zh_TW.UTF-8; do
  if ! locale -a 2>/dev/null | grep -qix "${wanted/UTF-8/utf8}"; then
    $SUDO sed -i "s/^# *\($wanted UTF-8\)/\1/" /etc/locale.gen
    grep -qx "$wanted UTF-8" /etc/locale.gen || echo "$wanted UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    need_locale_gen=1
  fi
done
if [ -n "${need_locale_gen:-}" ]; then $SUDO locale-gen >/dev/null; fi

# Prints the URI (and the Signed-By keyring, when given) of the apt source that serves
# the suite named $1, from the machine's own sources: deb822 files first, then one-line
# entries.
release_mirror() {
  local suite="$1" file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v suite="$suite" '
      BEGIN { RS = ""; FS = "\n" }
      {
        uri = ""; suites = ""; key = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^URIs:/) { sub(/^URIs:[ \t]*/, "", $i); split($i, u, /[ \t]+/); uri = u[1] }
          if ($i ~ /^Suites:/) { sub(/^Suites:[ \t]*/, "", $i); suites = " " $i " " }
          if ($i ~ /^Signed-By:/) { sub(/^Signed-By:[ \t]*/, "", $i); key = $i }
        }
        if (uri != "" && index(suites, " " suite " ")) { print uri, key; found = 1; exit }
      }
      END { exit !found }' "$file" && return 0
  done
  grep -hsE '^deb[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list |
    awk -v suite="$suite" '
      { i = 2; if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ } }
      $(i + 1) == suite { print $i; found = 1; exit }
      END { exit !found }'
}

# Wine's 32-bit side is made of i386 Linux programs. Some kernels run 64-bit user code
# only; there the i386 programs go through qemu's user-mode emulator, registered with
# binfmt_misc (not persistent across boots, so this is checked every time).
if ! /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
  # qemu 7.2 (bookworm) ignores the address hints that Wine's address-space reservation
  # relies on, which makes every 32-bit start take a minute; the backported qemu does not.
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  backports=/etc/apt/sources.list.d/$codename-backports.sources
  if ! /usr/bin/qemu-i386-static --version 2>/dev/null | grep -qE 'version (9|[1-9][0-9])\.'; then
    if [ ! -f "$backports" ] && ! grep -rqs "$codename-backports" /etc/apt/sources.list /etc/apt/sources.list.d/; then
      # The backports suite comes from the mirror that already serves this release, so it
      # works behind whatever mirror or proxy the machine's apt is set up with.
      read -r mirror keyring < <(release_mirror "$codename") || true
      if [ -z "${mirror:-}" ]; then
        echo "no apt source serves $codename: cannot add $codename-backports for qemu" >&2
        exit 1
      fi
      {
        printf 'Types: deb\nURIs: %s\nSuites: %s-backports\nComponents: main\n' "$mirror" "$codename"
        if [ -n "${keyring:-}" ]; then printf 'Signed-By: %s\n' "$keyring"; fi
      } | $SUDO tee "$backports" >/dev/null
    fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq -o DPkg::Lock::Timeout=300 --no-install-recommends \
      -t "$codename-backports" qemu-user-static
    # A registration made with an older emulator keeps that emulator's file open.
    [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ] && echo -1 | $SUDO tee /proc/sys/fs/binfmt_misc/qemu-i386 >/dev/null
  fi
  binfmt=/proc/sys/fs/binfmt_misc
  [ -e "$binfmt/register" ] || $SUDO mount -t binfmt_misc binfmt_misc "$binfmt"
  if [ ! -e "$binfmt/qemu-i386" ]; then
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' \
      | $SUDO tee "$binfmt/register" >/dev/null
  fi
  /lib/ld-linux.so.2 --version >/dev/null 2>&1 || { echo "cannot run 32-bit programs" >&2; exit 1; }
fi
