# Shared by the window tests: a virtual X server of 1280x720 on a free display number.
# Needs the caller's skip() and pids array and its $work folder; exports DISPLAY.
# Usage: start_xvfb FIRST-NUMBER LAST-NUMBER
start_xvfb() {
  local n display=""
  for n in $(seq "$1" "$2"); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
  done
  [ -n "$display" ] || skip "no free X display number"
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do
    DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
  done
  DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 || skip "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=$display
}
