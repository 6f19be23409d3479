#!/usr/bin/env bash
# Runs one test program by hand as CTest runs it: from tests/, with the environment of every test process
# (the sanitizers' options, the test data folder) and on an X server of its own. Any argument after the
# program goes to it, such as GoogleTest's --gtest_filter, --gtest_shuffle or --gtest_repeat.
#   tools/run-test-program.sh build/sanitize/tests/CoreTests --gtest_filter='XMLParser.*'
set -euo pipefail
if [[ $# -lt 1 ]]; then
    echo "usage: $0 <build>/tests/<Program> [arguments...]" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "$1")
shift
environment="$(dirname "$program")/../test-environment.sh"
if [[ ! -f $environment ]]; then
    echo "run-test-program: $environment not found: is $program in a test build's tests/ folder?" >&2
    exit 2
fi
# shellcheck source=/dev/null
source "$environment"
cd "$root/tests"
exec "$root/tools/run-on-own-display.sh" "$program" "$@"
