#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
qm_install_packages
qm_build
cd "$QM_BUILD"
ctest --output-on-failure -j "$(nproc)" "$@"
