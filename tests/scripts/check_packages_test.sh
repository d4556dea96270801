#!/usr/bin/env bash
# The package check passes on the real set-up script and names the missing package when the
# set-up script leaves out the one that brings the Linguist CMake package.
#   check_packages_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
src=$1
build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if ! out=$("$src/scripts/check_packages.sh" "$build" "$src/scripts/setup.sh" 2>&1); then
  echo "FAIL: the check refused the real set-up script:"
  echo "$out"
  exit 1
fi

sed 's/ qttools5-dev / /' "$src/scripts/setup.sh" > "$tmp/setup.sh"
chmod +x "$tmp/setup.sh"
if grep -q ' qttools5-dev ' "$tmp/setup.sh"; then
  echo "FAIL: could not take qttools5-dev out of the copy"
  exit 1
fi
if out=$("$src/scripts/check_packages.sh" "$build" "$tmp/setup.sh" 2>&1); then
  echo "FAIL: the check passed without qttools5-dev:"
  echo "$out"
  exit 1
fi
if ! grep -q "Qt5LinguistToolsConfig.cmake from the Debian package 'qttools5-dev'" <<<"$out"; then
  echo "FAIL: the message does not name the file and its package:"
  echo "$out"
  exit 1
fi
echo "PASS"
