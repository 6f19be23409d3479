#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build (each in the build's fuzz/<Area>/) for a given time, several side
# by side.
#   tools/run-fuzzers.sh <fuzz build folder> <seconds per target> <targets at once>
# A target starts from its committed corpus (fuzz/corpus/<Name>) and its dictionary (fuzz/dict/<Name>.dict);
# new inputs go to <build>/corpus/<Name>, crashes to <build>/findings/<Name>/. Exits 1 when any target found
# something.
set -uo pipefail
# The targets work in folders of their own (see fuzz/support/FuzzSupport.h): every path handed to them is
# absolute.
build=$(cd "$1" && pwd) seconds=$2 jobs=${3:-1}
root=$(cd "$(dirname "$0")/.." && pwd)
export VORN_NO_MESSAGE_BOXES=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp:print_suppressions=0

run_one() {
    local fuzzer=$1 name
    name=$(basename "$fuzzer" Fuzzer)
    mkdir -p "$build/corpus/$name" "$build/findings/$name"
    local dict=()
    [[ -f "$root/fuzz/dict/$name.dict" ]] && dict=(-dict="$root/fuzz/dict/$name.dict")
    if "$fuzzer" -max_total_time="$seconds" -artifact_prefix="$build/findings/$name/" -print_final_stats=1 \
        "${dict[@]}" "$build/corpus/$name" "$root/fuzz/corpus/$name" > "$build/findings/$name.log" 2>&1; then
        echo "$name: no finding ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/findings/$name.log" | grep -o '[0-9]*$') runs)"
    else
        echo "$name: FINDING, see $build/findings/$name.log"
        return 1
    fi
}
export -f run_one
export build seconds root

ls "$build"/fuzz/*/*Fuzzer | xargs -P "$jobs" -I{} bash -c 'run_one {}'
