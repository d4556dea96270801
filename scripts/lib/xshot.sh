# shellcheck shell=bash
# Shared parts of the screenshot scripts: the virtual screen, the program with its own
# settings folder, and the picture tests. Sourced from the top of the source tree.

xshot_xvfb_pid=
xshot_app=
xshot_conf=

xshot_cleanup() {
  if [ -n "$xshot_app" ]; then
    kill "$xshot_app" 2>/dev/null || true
    wait "$xshot_app" 2>/dev/null || true
  fi
  if [ -n "$xshot_xvfb_pid" ]; then
    kill "$xshot_xvfb_pid" 2>/dev/null || true
  fi
  if [ -n "$xshot_conf" ]; then
    rm -rf "$xshot_conf"
  fi
}
trap xshot_cleanup EXIT

# Starts Xvfb on display $1 with screen $2 unless a server answers there already; one
# started here ends with the script.
xshot_start_xvfb() {
  if ! xdpyinfo -display "$1" >/dev/null 2>&1; then
    Xvfb "$1" -screen 0 "$2" -nolisten tcp >/dev/null 2>&1 &
    xshot_xvfb_pid=$!
    sleep 1
  fi
}

# Reads the arguments of the program shots, <what> <lang> <scale> [out.png], with $1 as the
# default of <what>, and checks that the program is built (build folder in BUILD_DIR, default
# build). Sets what, lang, scale, out, prog, display, screen, dpi and langId.
xshot_app_args() {
  local default_what=$1
  shift
  what=${1:-$default_what}
  lang=${2:-zh}
  scale=${3:-1.0}
  out=${4:-/tmp/sonavelle_${what}_${lang}_${scale}.png}
  prog="${BUILD_DIR:-build}/app/sonavelle"
  [ -x "$prog" ] || { echo "no program at $prog; build it first" >&2; exit 1; }

  case "$scale" in
    1.0) display=:99; screen=1920x1080x24; dpi=96 ;;
    1.5) display=:98; screen=2560x1440x24; dpi=192 ;;
    *) echo "scale must be 1.0 or 1.5" >&2; exit 1 ;;
  esac
  case "$lang" in
    zh) langId=2 ;;
    en) langId=1 ;;
    ja) langId=3 ;;
    *) echo "lang must be zh, en or ja" >&2; exit 1 ;;
  esac
}

# Starts the program on its virtual screen with a settings folder of its own (the user's
# settings are left alone) that holds the language and any further [General] lines given.
xshot_launch_app() {
  xshot_start_xvfb "$display" "$screen"
  xshot_conf=$(mktemp -d)
  mkdir -p "$xshot_conf/KQ VXR-M70"
  {
    printf '[General]\nLang=%s\n' "$langId"
    local line
    for line in "$@"; do
      printf '%s\n' "$line"
    done
  } > "$xshot_conf/KQ VXR-M70/Setting.conf"

  export DISPLAY=$display XDG_CONFIG_HOME=$xshot_conf QT_FONT_DPI=$dpi QT_QPA_PLATFORM=xcb
  "$prog" >/dev/null 2>&1 &
  xshot_app=$!
}

# Finds the main window: X and Y are its corner afterwards.
xshot_find_window() {
  local win
  win=$(xdotool search --onlyvisible --name '^VXR-M70$' | head -1)
  eval "$(xdotool getwindowgeometry --shell "$win")"
}

# A distance in the window at scale 1.0, in pixels at the scale of the shot.
px() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s }'; }

xshot_grab() {
  import -window root "$out"
  echo "$out"
}

# Builds the picture test $3 (in folder $2 of the build tree $1) and runs it with the further
# arguments and VXR_SHOT_DIR set to $OUT: on Xvfb :99 when it is installed, on the offscreen
# platform otherwise.
xshot_run_test() {
  local build=$1 dir=$2 target=$3
  shift 3
  mkdir -p "$OUT"
  cmake -S . -B "$build" >/dev/null
  cmake --build "$build" -j"$(nproc)" --target "$target" >/dev/null

  local test="$build/$dir/$target"
  if command -v Xvfb >/dev/null 2>&1; then
    xshot_start_xvfb :99 1920x1080x24
    DISPLAY=:99 QT_QPA_PLATFORM=xcb VXR_SHOT_DIR="$OUT" "$test" "$@"
  else
    QT_QPA_PLATFORM=offscreen VXR_SHOT_DIR="$OUT" "$test" "$@"
  fi
}
