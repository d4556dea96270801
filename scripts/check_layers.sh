#!/usr/bin/env bash
# Checks that the folders of the program stand on each other one way only: every #include of a
# project header names its own folder or one the table below lets it use, and no CMakeLists.txt
# joins libraries into a link group. Prints each offence and exits 1 when there is one.
#   check_layers.sh [SOURCE_DIR]
set -uo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# What each folder may include besides itself, as README.md's layout table says; app/ may
# include all of them.
declare -A may=(
  [model]=""
  [platform]=""
  [resources]=""
  [simulator]="model platform"
  [link]="model platform"
  [widgets]="model"
  [pages/common]="widgets model"
  [pages/input]="pages/common widgets model"
  [pages/output]="pages/input pages/common widgets model"
  [tools]="pages/output pages/common link widgets model"
)
layers=" model platform simulator link widgets resources pages/common pages/input pages/output tools app "

# Sets `used` to the folder of a header: pages/<side> or the first path element.
folder_of() {
  case $1 in
    pages/*/*) used=${1#pages/}; used="pages/${used%%/*}" ;;
    */*) used=${1%%/*} ;;
    *) used="" ;;
  esac
}

bad=0
for dir in "${!may[@]}"; do
  [ -d "$src/$dir" ] || continue
  while IFS= read -r hit; do
    [[ $hit =~ \"([^\"]+)\" ]] || continue
    header=${BASH_REMATCH[1]}
    folder_of "$header"
    [[ -n $used && $layers == *" $used "* && $used != "$dir" ]] || continue
    if [[ " ${may[$dir]} " != *" $used "* ]]; then
      where=${hit#"$src"/}
      echo "${where%%:#*}: $dir/ includes $header, a header of $used/"
      bad=1
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src/$dir")
done

while IFS= read -r hit; do
  echo "${hit#"$src"/}: a link group; each library links what it includes instead"
  bad=1
done < <(grep -rn --include=CMakeLists.txt --include='*.cmake' 'LINK_GROUP' "$src" \
           --exclude-dir=build --exclude-dir='build-*' --exclude-dir=.git 2>/dev/null)

exit $bad
