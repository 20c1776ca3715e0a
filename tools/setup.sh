#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing) and configures
# and builds the project in build/. Sourced by test.sh and run.sh; qm_build takes the
# arguments of "cmake --build" (run.sh builds "--target quillomar" only).
set -euo pipefail

QM_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QM_BUILD="${QM_BUILD:-$QM_ROOT/build}"

QM_PACKAGES=(build-essential cmake ninja-build pkg-config
             qt6-base-dev qt6-svg-dev libgl-dev libjpeg-dev zlib1g-dev libgif-dev
             libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
             openbabel python3-numpy python3-scipy
             giflib-tools python3-pil python3-stl admesh librsvg2-bin
             python3-openbabel fonts-dejavu-core xtb python3-ase python3-mdanalysis
             quantum-espresso quantum-espresso-data libeigen3-dev python3-cclib)

qm_install_packages() {
    local missing=()
    for p in "${QM_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

qm_build() {
    if [ ! -f "$QM_BUILD/build.ninja" ]; then
        cmake -S "$QM_ROOT" -B "$QM_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$QM_BUILD" -j "$(nproc)" "$@"
}
