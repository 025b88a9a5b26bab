#!/usr/bin/env bash
# Installs what is missing, checks the format of the C++ files, builds everything
# (warnings are errors) and runs every test; then runs them
# all again built with AddressSanitizer and UndefinedBehaviorSanitizer, and each
# fuzz target for a minute over its corpus (KVT23_FUZZ_SECONDS, 0 to skip).
source "$(dirname "$0")/strict-mode.sh"
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
# Warnings are errors in every build below, so none slips in.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVT23_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"

root="$(pwd)"
# Runs a step with its output kept in a log, shown (its last 400 lines) only when
# the step fails.
quietly() {
  local log="$1"
  shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 400 "$log"
    echo "FAILED: $* (whole log: $log)"
    exit 1
  fi
}
# Builds quietly, but shows any compiler warning.
build_quietly() {
  quietly "$1/build.log" cmake --build "$@"
  grep -A3 "warning:" "$1/build.log" || true
}

# The whole suite with the sanitizers; any report aborts the test that made it.
sanitize="$root/build-asan"
cmake -S . -B "$sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVT23_SANITIZE=ON \
  -DKVT23_WERROR=ON -DKVT23_BUILD_BENCH=OFF >/dev/null
build_quietly "$sanitize" -j"$(nproc)"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:print_stacktrace=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp"
quietly "$sanitize/ctest.log" ctest --test-dir "$sanitize" --output-on-failure -j"$(nproc)"
echo "sanitizers: $(grep -E 'tests passed' "$sanitize/ctest.log")"
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS

# The fuzz targets (clang), each run over the seeds in fuzz/corpus/ and the inputs
# earlier runs kept in build-fuzz/corpus/; a crash leaves its input in build-fuzz/artifacts/.
fuzz="$root/build-fuzz"
cmake -S . -B "$fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKVT23_FUZZ=ON -DKVT23_WERROR=ON -DKVT23_BUILD_APP=OFF -DBUILD_TESTING=OFF \
  -DKVT23_BUILD_BENCH=OFF >/dev/null
build_quietly "$fuzz" -j"$(nproc)" --target fuzz_loading fuzz_commandline fuzz_reorder
seconds="${KVT23_FUZZ_SECONDS:-60}"
if ((seconds > 0)); then
  for target in loading commandline reorder; do
    mkdir -p "$fuzz/corpus/$target" "$fuzz/artifacts"
    quietly "$fuzz/fuzz_$target.log" "$fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" \
      -artifact_prefix="$fuzz/artifacts/$target-" "$fuzz/corpus/$target" "fuzz/corpus/$target"
    echo "fuzz_$target: $(grep -E '^Done [0-9]+ runs' "$fuzz/fuzz_$target.log"), nothing found"
  done
fi
