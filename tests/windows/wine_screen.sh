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
  # Xvfb picks a free display itself and writes its number to the given descriptor. It ends with
  # the script however the script ends: a test killed at its timeout runs no trap.
  setpriv --pdeathsig KILL Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local display_number=
  # Up to a minute: a loaded machine starts it late, and only a server that cannot start waits
  # that long.
  for _ in $(seq 600); do
    display_number=$(cat "$work/display" 2>/dev/null || true)
    [ -n "$display_number" ] && break
    sleep 0.1
  done
  [ -n "$display_number" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
  export DISPLAY=":$display_number" WINEPREFIX="$work/prefix" WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  "$wine" wineboot --init >"$work/wineboot.log" 2>&1 || true
}
