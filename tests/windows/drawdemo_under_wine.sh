#!/usr/bin/env bash
# Runs drawdemo.exe under Wine on a private Xvfb screen; close_viewer.exe waits for its viewer,
# checks the window and closes it. drawdemo.exe must then end with status 0 and print nothing.
set -euo pipefail
drawdemo=$1
closer=$2
source "$(dirname "$0")/wine_screen.sh"
start_wine_screen

status=0
"$wine" "$drawdemo" >"$work/out" 2>"$work/err" &
demo_pid=$!
closer_status=0
"$wine" "$closer" drawdemo.exe >"$work/closer" 2>&1 || closer_status=$?
wait "$demo_pid" || status=$?

if [ "$closer_status" -ne 0 ] || [ "$status" -ne 0 ] || [ -s "$work/out" ]; then
  echo "close_viewer status $closer_status: $(cat "$work/closer")"
  echo "drawdemo status $status, standard output $(wc -c <"$work/out") bytes"
  cat "$work/err"
  exit 1
fi
echo "drawdemo.exe viewer found, checked and closed; exit status 0"
