#!/bin/sh
# Usage: check_executable_kind.sh FILE "EXPECTED KIND"; passes when `file` describes FILE so, and
# the program needs no MinGW runtime DLL.
kind=$(file -b "$1")
case "$kind" in
  "$2"*) ;;
  *) echo "expected '$2', got '$kind'"; exit 1 ;;
esac
imports=$(objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p')
if echo "$imports" | grep -qiE '^(libgcc_s|libstdc\+\+|libwinpthread)'; then
  echo "$1 depends on a MinGW runtime DLL"; exit 1
fi
echo "$kind; imports: $(echo $imports)"
