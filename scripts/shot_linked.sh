#!/usr/bin/env bash
# Screenshots of the program linked to the simulated processor, under Xvfb.
#   ./scripts/shot_linked.sh <what> <lang> <scale> [out.png]
#     what:  linked    the window after the silent start link (link button on, preset name,
#                      temperature)
#            unlinked  the link button pressed while linked: "USB连接已断开", temperature 0
#            filemenu  the file button's menu while linked
#            filedialog  the file dialog of the file menu's first entry
#            overlay   the loading overlay of a new link (unlink, wait, link again)
#     lang:  zh | en | ja
#     scale: 1.0 | 1.5
# Uses its own settings folder. Needs a built program (build folder in BUILD_DIR, default build).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/xshot.sh

xshot_app_args linked "$@"
command -v xdotool >/dev/null || apt-get install -y -qq xdotool >/dev/null

export VXR_SIMULATED_DEVICE=1
xshot_launch_app CloseGuideFlg=true

# Splash 3 s, the silent link 1 s later, then the complete read and the first meter reply.
sleep 8
xshot_find_window

case "$what" in
  linked) ;;
  unlinked)
    xdotool mousemove $((X + $(px 27))) $((Y + $(px 52))) click 1
    sleep 0.8
    ;;
  filemenu)
    xdotool mousemove $((X + $(px 105))) $((Y + $(px 12))) click 1
    sleep 1
    ;;
  filedialog)
    xdotool mousemove $((X + $(px 105))) $((Y + $(px 12))) click 1
    sleep 1
    xdotool key Down Return
    sleep 1.5
    ;;
  overlay)
    xdotool mousemove $((X + $(px 27))) $((Y + $(px 52))) click 1
    sleep 3
    xdotool click 1
    sleep "${OVERLAY_DELAY:-0.35}"
    ;;
  *) echo "what must be linked, unlinked, filemenu, filedialog or overlay" >&2; exit 1 ;;
esac
xshot_grab
