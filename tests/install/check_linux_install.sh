#!/usr/bin/env bash
# Installs a Linux build of vuro to a private prefix and uses it as its users do: the install
# layout, examples/ built out of tree with the CMake package (shared and static) and with
# pkg-config alone, vuro as a subproject, and the Debian packages (lintian, file lists, and a
# program built against the unpacked packages).
# Usage: check_linux_install.sh BUILD_DIR   (a configured and built tree, e.g. build/release)
set -euo pipefail
build=$(realpath "$1")
source_dir=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VURO_DISPLAY=headless
fail() { echo "check_linux_install: $*" >&2; exit 1; }
step() { echo "-- $*"; }
generator=(-G Ninja)

step "install to a private prefix"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
libdir=$(cd "$prefix" && dirname "$(find . -name libvuro.a)")
libdir=$prefix/${libdir#./}
for f in include/vuro/vuro.h include/vuro/windows.h include/vuro/winapi/base.h; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ ! -e "$prefix/include/windows.h" ] || fail "windows.h lies in the top include folder"
for f in libvuro.a libvuro.so cmake/vuro/vuroConfig.cmake pkgconfig/vuro.pc; do
  [ -e "$libdir/$f" ] || fail "$libdir/$f is not installed"
done
soname=$(readelf -d "$libdir/libvuro.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = libvuro.so.1 ] || fail "SONAME is '$soname'"
[ -e "$libdir/$soname" ] || fail "$soname is not installed"
exported=$(nm -D --defined-only "$libdir/libvuro.so")
if grep -q ' _Z' <<<"$exported"; then fail "the shared library exports C++ internals"; fi
for name in init_graphics CreateWindowExA TextOutA library_state; do
  grep -qw "$name" <<<"$exported" || fail "$name is not exported"
done
# SDL2 is loaded only when a window opens on a display server.
if readelf -d "$libdir/libvuro.so" | grep -q 'NEEDED.*libSDL2'; then
  fail "the shared library links SDL2"
fi

examples_test=$build/tests/examples/test_examples
run_examples() { # DIR: the examples built there match their goldens
  if [ -x "$examples_test" ]; then
    VURO_EXAMPLES_DIR=$1 LD_LIBRARY_PATH=$libdir "$examples_test" --gtest_brief=1 --gtest_filter='examples/*'
  else
    fail "$examples_test is missing"
  fi
}

step "examples/ with the CMake package (shared library)"
cmake -S "$source_dir/examples" -B "$work/cmake-shared" "${generator[@]}" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_FLAGS="-Wall -Wextra -Werror" >/dev/null
cmake --build "$work/cmake-shared" >/dev/null
run_examples "$work/cmake-shared"

step "examples/ with the CMake package (static library)"
cmake -S "$source_dir/examples" -B "$work/cmake-static" "${generator[@]}" \
  -DCMAKE_PREFIX_PATH="$prefix" -DVURO_USE_STATIC_LIBS=ON >/dev/null
cmake --build "$work/cmake-static" >/dev/null
for program in "$work"/cmake-static/*; do
  [ -x "$program" ] && [ -f "$program" ] || continue
  if grep -q libvuro <<<"$(ldd "$program")"; then fail "$program links libvuro.so"; fi
done
run_examples "$work/cmake-static"

step "examples/ with pkg-config alone"
export PKG_CONFIG_PATH=$libdir/pkgconfig
mkdir -p "$work/pkg-config"
for source in "$source_dir"/examples/*.c; do
  name=$(basename "$source" .c)
  # shellcheck disable=SC2046 # the flags are words
  cc -Wall -Wextra -Werror "$source" $(pkg-config --cflags --libs vuro) \
    -o "$work/pkg-config/$name"
done
run_examples "$work/pkg-config"

step "the README's one line under the private prefix, the program run as it is"
mkdir -p "$work/one-line"
cp "$source_dir/examples/hello.c" "$work/one-line/"
(cd "$work/one-line" && env -u LD_LIBRARY_PATH VURO_SNAPSHOT="$work/one-line/hello.png" \
  sh -c 'cc hello.c $(pkg-config --cflags --libs vuro) && ./a.out') ||
  fail "the one-line build under a private prefix does not run"
[ -s "$work/one-line/hello.png" ] || fail "the one-line build wrote no snapshot"
grep -q -- "-Wl,-rpath," "$libdir/pkgconfig/vuro.pc" || fail "vuro.pc gives no run path"

step "the static form of the pkg-config file"
static_libs=$(pkg-config --static --libs vuro)
for needed in -lvuro -lfreetype -lfontconfig -lpng16 -lstdc++; do
  [[ " $static_libs " == *" $needed "* ]] || fail "pkg-config --static --libs lacks $needed"
done
[[ " $static_libs " != *" -lSDL2 "* ]] || fail "pkg-config --static --libs links SDL2"
# shellcheck disable=SC2046
cc "$source_dir/examples/hello.c" $(pkg-config --cflags vuro) "$libdir/libvuro.a" \
  $(pkg-config --static --libs vuro | sed 's/-lvuro\b//') -o "$work/hello-static"
VURO_SNAPSHOT=$work/hello-static.png "$work/hello-static"
[ -s "$work/hello-static.png" ] || fail "the statically linked program wrote no snapshot"

step "vuro as a subproject"
cmake -S "$source_dir/tests/install/subproject" -B "$work/subproject" "${generator[@]}" \
  -DVURO_SOURCE_DIR="$source_dir" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
targets=$(cmake --build "$work/subproject" --target help)
if grep -E -q '(^| )(test_[a-z_]+|drawdemo|scrsize|vuro_bench)[: ]' <<<"$targets"; then
  fail "the subproject brings programs or tests of its own"
fi
[ ! -f "$work/subproject/CTestTestfile.cmake" ] || fail "the subproject adds tests"
cmake --build "$work/subproject" >/dev/null
parent_command=$(grep '"command".*parent_program.c' "$work/subproject/compile_commands.json")
if grep -q -- ' -W' <<<"$parent_command"; then
  fail "the subproject adds warnings to its parent"
fi
VURO_SNAPSHOT=$work/subproject.png "$work/subproject/parent_program"
[ -s "$work/subproject.png" ] || fail "the parent's program wrote no snapshot"

step "Debian packages"
(cd "$build" && cpack -G DEB -B "$work/packages" >/dev/null)
shopt -s nullglob
debs=("$work"/packages/*.deb)
[ ${#debs[@]} -eq 3 ] || fail "expected 3 packages, found ${#debs[@]}"
lintian --fail-on error "${debs[@]}"
dev_files=$(dpkg-deb -c "$work"/packages/libvuro-dev_*.deb)
for f in ./usr/include/vuro/vuro.h ./usr/include/vuro/windows.h ./usr/include/vuro/winapi/gdi.h \
  libvuro.a libvuro.so vuroConfig.cmake vuro.pc; do
  grep -q -- "$f" <<<"$dev_files" || fail "libvuro-dev lacks $f"
done
# Under /usr the library is in the loader's own folders: the package's file adds no run path.
dpkg-deb --fsys-tarfile "$work"/packages/libvuro-dev_*.deb | tar -xO --wildcards '*/vuro.pc' |
  grep -q -- "-rpath" && fail "the packaged vuro.pc adds a run path"
# SDL2 is loaded at run time: the library's package needs it, building against vuro does not.
for deb in "$work"/packages/libvuro1_*.deb "$work"/packages/vuro-samples_*.deb; do
  dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2.0-0' || fail "$(basename "$deb") lacks SDL2"
done
if dpkg-deb -f "$work"/packages/libvuro-dev_*.deb Depends | grep -q 'libsdl2-dev'; then
  fail "libvuro-dev depends on libsdl2-dev"
fi


step "a program built against the unpacked packages with the README's one line"
root=$work/root
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$root"; done
pc_dir=$(dirname "$(find "$root" -name vuro.pc)")
cd "$work"
# shellcheck disable=SC2046
PKG_CONFIG_PATH=$pc_dir cc "$source_dir/examples/hello.c" $(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags --libs vuro)
LD_LIBRARY_PATH=$(dirname "$pc_dir") VURO_SNAPSHOT=$work/hello.png ./a.out
[ -s "$work/hello.png" ] || fail "a.out wrote no snapshot"
VURO_SNAPSHOT=$work/drawdemo.png "$root/usr/bin/vuro-drawdemo"
[ -s "$work/drawdemo.png" ] || fail "vuro-drawdemo wrote no snapshot"
echo "check_linux_install: all checks passed"
