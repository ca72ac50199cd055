#!/usr/bin/env bash
# Installs a MinGW build of vuro to a private prefix, makes the zip, and builds examples/ out of
# tree against the install tree with the CMake package; on x86_64 one example also runs under
# Wine on a private X screen and must end with status 0 once its viewer is closed.
# Usage: check_windows_install.sh BUILD_DIR i686|x86_64
set -euo pipefail
build=$(realpath "$1")
arch=$2
source_dir=$(realpath "$(dirname "$0")/../..")
here=$(dirname "$(realpath "$0")")
fail() { echo "check_windows_install: $*" >&2; exit 1; }
step() { echo "-- $*"; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

step "install and zip ($arch)"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in include/vuro/vuro.h lib/libvuro.a lib/cmake/vuro/vuroConfig.cmake lib/pkgconfig/vuro.pc; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ ! -e "$prefix/include/vuro/windows.h" ] || fail "the Windows tree carries our windows.h"
grep -q -- '-lgdi32 -luser32' "$prefix/lib/pkgconfig/vuro.pc" || fail "vuro.pc lacks gdi32/user32"
(cd "$build" && cpack -G ZIP -B "$scratch/zip" >/dev/null)
zip=$(ls "$scratch"/zip/vuro-*-windows-"$arch".zip)
listing=$(unzip -l "$zip")
for f in include/vuro/vuro.h lib/libvuro.a lib/cmake/vuro/vuroConfig.cmake bin/vuro-drawdemo.exe LICENSE; do
  grep -q "$f" <<<"$listing" || fail "the zip lacks $f"
done

step "examples/ out of tree with the CMake package ($arch)"
cmake -S "$source_dir/examples" -B "$scratch/examples" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-$arch.cmake" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_C_FLAGS="-Wall -Wextra -Werror" >/dev/null
cmake --build "$scratch/examples" >/dev/null
[ -f "$scratch/examples/hello.exe" ] || fail "hello.exe was not built"

step "pkg-config alone ($arch)"
compiler=$arch-w64-mingw32-gcc-win32
# shellcheck disable=SC2046 # the flags are words
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig "$compiler" -static "$source_dir/examples/hello.c" \
  $(PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig pkg-config --cflags --libs vuro) \
  -o "$scratch/hello-pkg-config.exe"

if [ "$arch" = x86_64 ]; then
  step "hello.exe under Wine"
  "$compiler" -static "$here/close_window.c" -o "$scratch/close_window.exe"
  source "$source_dir/tests/windows/wine_screen.sh"
  start_wine_screen
  trap 'stop_wine_screen; rm -rf "$scratch"' EXIT
  status=0
  "$wine" "$scratch/examples/hello.exe" >"$work/out" 2>&1 &
  program=$!
  "$wine" "$scratch/close_window.exe" || fail "no viewer of hello.exe was found"
  wait "$program" || status=$?
  [ "$status" -eq 0 ] || fail "hello.exe ended with $status: $(cat "$work/out")"
fi
echo "check_windows_install: all checks passed ($arch)"
