#!/usr/bin/env bash
# Installs the Debian packages the engine needs to build, run, test and benchmark.
# Only packages that are missing are installed, so a second run costs one dpkg query.
#   tools/install-deps.sh          what building, running and testing need
#   tools/install-deps.sh --bench  that and the real files the benchmarks parse (make bench)
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libpng-dev zlib1g-dev libgl-dev libgl1-mesa-dri libglx-mesa0
    libsndfile1-dev libkissfft-dev
    xvfb xauth
    # make test checks the modules' include boundaries with a script.
    python3
    # The demo's end-to-end test talks to the test display directly: key presses through XTEST, pixels back.
    libx11-dev libxtst-dev
    # Benchmarks compare our parsers with these libraries; the engine itself does not link them.
    libpugixml-dev librapidxml-dev libmuparser-dev
    # Only tools/make-main-font.py uses these; the font it made is committed, so a run needs neither.
    python3-pil fonts-dejavu-core
)

# Large XML files of the system that the XML benchmark parses beside the generated map:
# /usr/share/mime/packages/freedesktop.org.xml and /usr/share/gir-1.0/Gtk-3.0.gir.
BENCH_PACKAGES=(shared-mime-info libgtk-3-dev)
if [[ "${1:-}" == "--bench" ]]; then
    PACKAGES+=("${BENCH_PACKAGES[@]}")
fi

# One query for all of them: a query a package costs a second or more of start-up on every make run.
declare -A installed=()
while read -r state name; do
    [[ "$state" == "ii" ]] && installed["${name%%:*}"]=1
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for package in "${PACKAGES[@]}"; do
    [[ -n "${installed[$package]:-}" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
