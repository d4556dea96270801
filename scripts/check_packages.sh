#!/usr/bin/env bash
# Fails when a configured build found a file (a CMake package config, a pkg-config library, a
# compiler or tool) that comes from a Debian package the set-up script does not install, by name
# or as a dependency of one it names. On a fresh machine such a build would not configure.
#   check_packages.sh BUILD_DIR [SETUP_SCRIPT]
set -euo pipefail
build=${1:?usage: check_packages.sh BUILD_DIR [SETUP_SCRIPT]}
setup=${2:-$(dirname "$0")/setup.sh}
cache="$build/CMakeCache.txt"
[ -f "$cache" ] || { echo "check_packages: $cache not found; configure first" >&2; exit 2; }

found=$(mktemp)
owners=$(mktemp)
trap 'rm -f "$found" "$owners"' EXIT

# What CMake found: package config folders, found programs and libraries.
while IFS= read -r line; do
  value=${line#*=}
  case "$line" in
    *_DIR:PATH=*)
      for f in "$value"/*Config.cmake "$value"/*-config.cmake; do
        [ -f "$f" ] && echo "$f"
      done ;;
    *:FILEPATH=*)
      [ -f "$value" ] && echo "$value" ;;
  esac
done < <(grep -E '^[A-Za-z0-9_]+:(PATH|FILEPATH)=/' "$cache" | grep -v "^CMAKE_INSTALL") >> "$found"

# The pkg-config modules, by their .pc files.
while IFS= read -r module; do
  [ -n "$module" ] || continue
  pc=$(pkg-config --path "$module" 2>/dev/null || true)
  [ -n "$pc" ] && echo "$pc"
done < <(sed -n 's/^[A-Za-z0-9_]*_MODULE_NAME:INTERNAL=//p' "$cache" | tr ';' '\n') >> "$found"

# Tools the generated build runs (moc, uic, rcc, lrelease, ...).
{ grep -rhoE '"/usr/[^" ]+"' --include=AutogenInfo.json "$build" 2>/dev/null | tr -d '"' || true
  grep -rhoE '/usr/(lib|bin)/[^ ";]*/bin/[A-Za-z0-9_.+-]+' --include=build.make "$build" 2>/dev/null || true
} | while IFS= read -r f; do [ -f "$f" ] && echo "$f"; done >> "$found"

# Every package the set-up script brings, with what those depend on.
mapfile -t listed < <("$setup" --list)
declare -A brought=()
while IFS= read -r p; do
  brought[$p]=1
done < <(apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
           --no-breaks --no-replaces --no-enhances "${listed[@]}" 2>/dev/null | grep -v '^ ' | sort -u)
# What every Debian system has anyway.
while IFS= read -r p; do
  brought[$p]=1
done < <(dpkg-query -W -f='${Package} ${Essential} ${Priority}\n' | awk '$2 == "yes" || $3 == "required" {print $1}')

# Owners of the found files, asked in one go; a link (/usr/bin/c++ and its alternatives) is asked
# again by the file it leads to. Our own and generated files belong to no package.
mapfile -t files < <(sort -u "$found")
[ ${#files[@]} -gt 0 ] || { echo "check_packages: $cache names no files" >&2; exit 2; }
dpkg -S "${files[@]}" 2>/dev/null | grep -v '^diversion' | sed -n 's/^\([^:,]*\)[^ ]* \(\/.*\)$/\2\t\1/p' > "$owners" || true
declare -A ownerOf=()
while IFS=$'\t' read -r path pkg; do
  ownerOf[$path]=$pkg
done < "$owners"
unowned=()
for f in "${files[@]}"; do
  [ -n "${ownerOf[$f]:-}" ] || unowned+=("$f")
done
if [ ${#unowned[@]} -gt 0 ]; then
  declare -A target=()
  real=()
  for f in "${unowned[@]}"; do
    r=$(readlink -f "$f")
    target[$f]=$r
    real+=("$r")
  done
  dpkg -S "${real[@]}" 2>/dev/null | grep -v '^diversion' | sed -n 's/^\([^:,]*\)[^ ]* \(\/.*\)$/\2\t\1/p' > "$owners" || true
  declare -A realOwner=()
  while IFS=$'\t' read -r path pkg; do
    realOwner[$path]=$pkg
  done < "$owners"
  for f in "${unowned[@]}"; do
    [ -n "${realOwner[${target[$f]}]:-}" ] && ownerOf[$f]=${realOwner[${target[$f]}]}
  done
fi

status=0
for f in "${files[@]}"; do
  pkg=${ownerOf[$f]:-}
  [ -n "$pkg" ] || continue
  if [ -z "${brought[$pkg]:-}" ]; then
    echo "check_packages: the build uses $f from the Debian package '$pkg'," >&2
    echo "  which $setup does not install; add '$pkg' to its package list." >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "check_packages: every file the build found comes from a package $setup installs"
exit "$status"
