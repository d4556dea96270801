#!/usr/bin/env bash
# Screenshots of the program under Xvfb, for looking at what it shows.
#   ./scripts/shot_main.sh <what> <lang> <scale> [out.png]
#     what:  splash | main | options | about
#     lang:  zh | en | ja
#     scale: 1.0 | 1.5   (1.5 runs a larger virtual screen at 192 dpi: the window is 1920 x 1095)
# Uses its own settings folder, so the user's settings are left alone. Needs a built program
# (build-dir in BUILD_DIR, default build).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/xshot.sh

xshot_app_args main "$@"
xshot_launch_app

if [ "$what" = splash ]; then
  sleep 1.5
else
  sleep 5
  xshot_find_window
  if [ "$what" = options ] || [ "$what" = about ]; then
    # The options button sits in the title row after the model name and the file button.
    xdotool mousemove $((X + $(px 165))) $((Y + $(px 12))) click 1
    sleep 1
    if [ "$what" = about ]; then
      # "关于" is the last entry of the menu.
      xdotool key Up
      sleep 0.3
      xdotool key Return
      sleep 1.5
    fi
  fi
fi
xshot_grab
