#!/usr/bin/env bash
# Runs scrsize.exe under Wine on a private Xvfb screen of 1280x1024 and checks the exact bytes:
# the Shift-JIS line with the screen size, ended by carriage return and line feed.
set -euo pipefail
exe=$1
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  WINEPREFIX=$work/prefix /usr/lib/wine/wineserver64 -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display_number=$((90 + RANDOM % 400))
Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X$display_number" ] && break
  sleep 0.1
done

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
export DISPLAY=":$display_number" WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$wine" wineboot --init >"$work/wineboot.log" 2>&1 || true
status=0
"$wine" "$exe" >"$work/out" 2>"$work/err" || status=$?

expected=$(printf '\x89\xf0\x91\x9c\x93\x78:1280\x81\x7e1024\r\n' | od -An -tx1)
actual=$(od -An -tx1 <"$work/out")
if [ "$status" -ne 0 ] || [ "$actual" != "$expected" ]; then
  echo "exit status $status"
  echo "expected bytes:$expected"
  echo "actual bytes:  $actual"
  cat "$work/err"
  exit 1
fi
echo "scrsize.exe printed:$actual"
