#!/usr/bin/env bash
# Runs a command on an X server of its own: tests that open windows, move the pointer or read pixels back
# can then run side by side, each on a display nobody else types into.
#   tools/run-on-own-display.sh COMMAND [ARGUMENTS...]
# The server picks a free display number itself (-displayfd), so parallel starts never race for one.
set -uo pipefail

number_file=$(mktemp)
cleanup() {
    [[ -n "${server:-}" ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -f "$number_file"
}
trap cleanup EXIT
trap "exit 143" TERM INT

# -noreset: the server would otherwise reset whenever its last client leaves, and a client connecting just then
# could lose its connection and die of SIGPIPE at its next request.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$number_file" 2>/dev/null &
server=$!
for _ in $(seq 1 500); do
    [[ -s "$number_file" ]] && break
    if ! kill -0 "$server" 2>/dev/null; then
        echo "run-on-own-display: Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.01
done
number=$(tr -dc '0-9' <"$number_file")
if [[ -z "$number" ]]; then
    echo "run-on-own-display: Xvfb gave no display number" >&2
    exit 1
fi
export DISPLAY=":$number"
unset WAYLAND_DISPLAY XAUTHORITY
"$@"
