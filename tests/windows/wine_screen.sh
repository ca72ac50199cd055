# Sourced by the Wine tests: a private Xvfb screen of 1280x1024 and a fresh Wine prefix, both
# removed on exit. Sets $wine and $work.
work=$(mktemp -d)
xvfb_pid=
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)

stop_wine_screen() {
  WINEPREFIX=$work/prefix /usr/lib/wine/wineserver64 -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}

start_wine_screen() {
  trap stop_wine_screen EXIT
  local display_number=$((90 + RANDOM % 400))
  while [ -e "/tmp/.X11-unix/X$display_number" ]; do display_number=$((display_number + 1)); done
  Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display_number" ] && break
    sleep 0.1
  done
  export DISPLAY=":$display_number" WINEPREFIX="$work/prefix" WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  "$wine" wineboot --init >"$work/wineboot.log" 2>&1 || true
}
