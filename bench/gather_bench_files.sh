#!/usr/bin/env bash
# Fills a folder with at least 100 MiB of real files found on this Debian machine, for the
# extraction benchmark: texts (licences, copyright files, C headers, Perl modules), man
# pages and other .gz files (already compressed), and executables (large programs from
# /usr/bin, Wine's 32-bit DLLs), each kind up to a quota, keeping their paths below /.
#   gather_bench_files.sh FOLDER
# Only names that every extractor under test writes alike are taken: ASCII letters,
# digits and ._+-, no component ending in a dot, no DOS device name, no two paths that
# differ only in case, at most 150 characters. At most 300 files are taken from one folder:
# under Wine the cost of creating a file grows with the number of files beside it, and a
# folder of ten thousand man pages would make that cost the whole benchmark.
set -euo pipefail
out="$1"
megabyte=1000000
minimum=$((100 * 1024 * 1024))

# Lines "KIND<TAB>QUOTA<TAB>SIZE<TAB>PATH" for the regular files under the given folders
# whose names match PATTERN, in path order (or largest first with "largest").
candidates() {
  local kind="$1" quota="$2" order="$3" pattern="$4"
  shift 4
  local folders=()
  for folder in "$@"; do [ -d "$folder" ] && folders+=("$folder"); done
  [ ${#folders[@]} -gt 0 ] || return 0
  local sort_keys=(-t $'\t' -k4)
  [ "$order" = largest ] && sort_keys=(-t $'\t' -k3nr -k4)
  find "${folders[@]}" -type f -name "$pattern" -printf "$kind\t$((quota * megabyte))\t%s\t%p\n" |
    LC_ALL=C sort "${sort_keys[@]}"
}

mkdir -p "$(dirname "$out")"
{
  candidates texts 40 path '*' /usr/share/common-licenses
  candidates texts 40 path copyright /usr/share/doc
  candidates texts 40 path '*.h' /usr/share/mingw-w64/include /usr/include
  candidates texts 40 path '*.pm' /usr/share/perl
  candidates man 15 largest '*.gz' /usr/share/man/man1 /usr/share/man/man2 /usr/share/man/man3 \
    /usr/share/man/man5 /usr/share/man/man7 /usr/share/man/man8
  candidates gz 5 path '*.gz' /usr/share/doc
  # Programs of at most 8 MB, so that no single one makes up the whole quota.
  candidates programs 25 largest '*' /usr/bin | awk -F'\t' '$3 <= 8000000'
  candidates dlls 25 path '*.dll' /usr/lib/i386-linux-gnu/wine/i386-windows
  # Shared libraries make up the total where the kinds above fall short.
  candidates libraries 110 path '*.so*' /usr/lib/x86_64-linux-gnu
} | LC_ALL=C awk -F'\t' -v minimum="$minimum" '
  function portable(path,   count, parts, i, base) {
    if (length(path) > 150 || path !~ /^[A-Za-z0-9._+\/-]+$/) return 0
    count = split(path, parts, "/")
    for (i = 1; i <= count; i++) {
      if (parts[i] == "" || parts[i] ~ /\.$/) return 0
      base = tolower(parts[i])
      sub(/\..*/, "", base)
      if (base ~ /^(con|prn|aux|nul|com[1-9]|lpt[1-9])$/) return 0
    }
    return 1
  }
  # True when the path or one of its folders is already known under another case, or
  # the path itself is taken.
  function clashes(path,   lower, prefix, i) {
    if (tolower(path) in known) return 1
    prefix = ""
    for (i = 1; i <= length(path); i++) {
      if (substr(path, i, 1) == "/" && i > 1) {
        prefix = substr(path, 1, i - 1)
        lower = tolower(prefix)
        if (lower in known && known[lower] != prefix) return 1
      }
    }
    return 0
  }
  function remember(path,   i, prefix) {
    known[tolower(path)] = path
    for (i = 2; i <= length(path); i++)
      if (substr(path, i, 1) == "/") {
        prefix = substr(path, 1, i - 1)
        known[tolower(prefix)] = prefix
      }
  }
  {
    kind = $1; quota = $2; size = $3; path = substr($4, 2)
    if (taken[kind] >= quota) next
    if (kind == "libraries" && total >= minimum + 5000000) next
    if (!portable(path) || clashes(path)) next
    folder = path
    sub(/\/[^\/]*$/, "", folder)
    if (in_folder[folder] >= 300) next
    in_folder[folder]++
    remember(path)
    taken[kind] += size
    total += size
    print path
  }
  END { if (total < minimum) exit 1 }
' > "$out.list" || { echo "gather_bench_files: less than 100 MiB of files found" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out"
tar -C / --no-recursion --verbatim-files-from -T "$out.list" -cf - | tar -C "$out" -xf -
rm -f "$out.list"
