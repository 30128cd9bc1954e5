#!/usr/bin/env bash
# tools/fuzz must fail a run in which one harness crashes, still run the others, and keep the
# crashing input. Runs the planted harness beside a real one from the build folder BUILD.
#   check_runner.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir="$1" build_dir="$2"
crashes="$build_dir/fuzz/crashes/planted"
rm -rf "$crashes"
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
out="$(RW_FUZZ_NO_BUILD=1 RW_FUZZ_BUILD_DIR="$build_dir" RW_FUZZ_PARALLEL=2 RW_FUZZ_CORPUS="$corpus" \
  "$source_dir/tools/fuzz" planted version_file 2 2>&1)"
status=$?
fail() { echo "check_runner: $1"; echo "$out"; exit 1; }
[ "$status" -ne 0 ] || fail "tools/fuzz passed a run whose harness crashed"
grep -q "tools/fuzz: planted FAILED" <<<"$out" || fail "the crashing harness is not named"
grep -q "tools/fuzz: version_file ok" <<<"$out" || fail "the other harness did not run to its end"
ls "$crashes"/crash-* >/dev/null 2>&1 || fail "the crashing input was not kept in $crashes"
echo "check_runner: a planted crash fails the run and its input is kept"
