#!/usr/bin/env bash
# The layer check passes on the program's own tree and names the file and the header when a
# lower folder includes a higher one or a build joins libraries into a link group.
#   check_layers_test.sh SOURCE_DIR
set -uo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if ! out=$("$src/scripts/check_layers.sh" "$src" 2>&1); then
  echo "FAIL: the program's tree includes upwards:"
  echo "$out"
  exit 1
fi

# A made tree: a page that uses the shell, a page that uses a tool, a widget that uses a page,
# and a link group; plus includes the table allows.
mkdir -p "$tmp/pages/output" "$tmp/widgets" "$tmp/tools" "$tmp/app"
printf '#include "pages/output/EQForm.h"\n#include "app/Zelvan.h"\n#include "tools/RTADlg.h"\n#include "pages/common/PageServices.h"\n' \
  > "$tmp/pages/output/EQForm.cpp"
printf '#include "widgets/NumSpin.h"\n#include "model/DataStore.h"\n#  include "pages/input/MixerForm.h"\n' > "$tmp/widgets/NumSpin.cpp"
printf '#include "pages/output/EQForm.h"\n#include "link/HID_UsbTool.h"\n#include "ui_RTADlg.h"\n' > "$tmp/tools/RTADlg.cpp"
printf 'target_link_libraries(x INTERFACE "$<LINK_GROUP:RESCAN,a,b>")\n' > "$tmp/app/CMakeLists.txt"

if out=$("$src/scripts/check_layers.sh" "$tmp" 2>&1); then
  echo "FAIL: the check passed a tree that includes upwards:"
  echo "$out"
  exit 1
fi
expected=(
  "pages/output/EQForm.cpp:2: pages/output/ includes app/Zelvan.h, a header of app/"
  "pages/output/EQForm.cpp:3: pages/output/ includes tools/RTADlg.h, a header of tools/"
  "widgets/NumSpin.cpp:3: widgets/ includes pages/input/MixerForm.h, a header of pages/input/"
  "app/CMakeLists.txt:1:"
)
for line in "${expected[@]}"; do
  if ! grep -qF "$line" <<<"$out"; then
    echo "FAIL: the check did not say: $line"
    echo "$out"
    exit 1
  fi
done
if [ "$(wc -l <<<"$out")" -ne ${#expected[@]} ]; then
  echo "FAIL: the check named includes the table allows:"
  echo "$out"
  exit 1
fi
echo "layer check: passes the program, names all ${#expected[@]} offences of the made tree"
