#!/usr/bin/env bash
# run.sh and test.sh with stand-ins for the package manager, cmake, ctest and the program:
# run.sh builds only the program target and keeps what the build prints off standard
# output; without a display it says so before building anything; test.sh builds all.
#
# Usage: run_scripts_test.sh SOURCE_DIR
set -u
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/build"
touch "$work/build/build.ninja"
log="$work/cmake.log"
cat > "$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
printf 'install ok installed'
STUB
cat > "$work/bin/cmake" <<STUB
#!/bin/sh
echo "\$*" >> "$log"
echo "[1/1] Linking CXX executable quillomar"
STUB
cat > "$work/bin/ctest" <<STUB
#!/bin/sh
echo "ctest \$*" >> "$log"
STUB
cat > "$work/build/quillomar" <<'STUB'
#!/bin/sh
echo "program $*"
STUB
chmod +x "$work/bin/"* "$work/build/quillomar"
export PATH="$work/bin:$PATH" QM_BUILD="$work/build"
fail() { echo "FAIL: $*"; exit 1; }

# The conversion: only the program target is built, and standard output is the program's.
out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$src/run.sh" -c in.log out.xyz 2>/dev/null)" || fail "run.sh -c failed"
[ "$out" = "program -c in.log out.xyz" ] || fail "standard output of the conversion: '$out'"
grep -q -- "--build $work/build .*--target quillomar" "$log" || fail "run.sh built: $(cat "$log")"

# The window without a display: a message, nothing built, nothing started.
: > "$log"
if env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$src/run.sh" mol.xyz > "$work/out" 2> "$work/err"; then
    fail "run.sh without a display succeeded"
fi
grep -q "no display" "$work/err" || fail "no message: $(cat "$work/err")"
grep -q -- "-c FILE OUTPUT.jpg" "$work/err" || fail "no hint at -c: $(cat "$work/err")"
[ ! -s "$log" ] || fail "built without a display: $(cat "$log")"
[ ! -s "$work/out" ] || fail "output without a display: $(cat "$work/out")"

# With a display the window starts.
out="$(DISPLAY=:99 "$src/run.sh" mol.xyz 2 2>/dev/null)" || fail "run.sh with a display failed"
[ "$out" = "program mol.xyz 2" ] || fail "with a display: '$out'"

# test.sh builds everything and runs ctest.
: > "$log"
"$src/test.sh" > /dev/null 2>&1 || fail "test.sh failed"
grep -q -- "--build $work/build" "$log" || fail "test.sh did not build: $(cat "$log")"
if grep -q -- "--target" "$log"; then fail "test.sh built a single target: $(cat "$log")"; fi
grep -q "^ctest" "$log" || fail "test.sh ran no tests"
echo "run.sh and test.sh: ok"
