#!/usr/bin/env bash
# Runs scrsize.exe under Wine on a private Xvfb screen of 1280x1024 and checks the exact bytes:
# the Shift-JIS line with the screen size, ended by carriage return and line feed.
set -euo pipefail
exe=$1
source "$(dirname "$0")/wine_screen.sh"
start_wine_screen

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
