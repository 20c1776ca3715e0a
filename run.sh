#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program:
#   ./run.sh [FILE [JOB]]            opens FILE in the main window
#   ./run.sh -c INPUT OUTPUT [pN]    converts INPUT into OUTPUT (.jpg, .xyz) without a window
# Without a display the window runs on a virtual X display (xvfb-run, installed when
# missing); the conversion needs no display at all.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"

conversion=0
if { [ $# -eq 3 ] || [ $# -eq 4 ]; } && [ "$1" = "-c" ]; then conversion=1; fi

if [ "$conversion" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    QM_PACKAGES+=("${QM_RUN_PACKAGES[@]}")
fi
qm_install_packages
qm_build

program="$QM_BUILD/quillomar"
# Qt wants a private runtime folder; without one (a root shell, a container) it makes
# the same folder itself but warns about it on every start.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/runtime-$(id -u)"
    if mkdir -p -m 700 "$XDG_RUNTIME_DIR" 2>/dev/null && [ -O "$XDG_RUNTIME_DIR" ]; then
        chmod 700 "$XDG_RUNTIME_DIR"
        export XDG_RUNTIME_DIR
    else
        unset XDG_RUNTIME_DIR
    fi
fi
if [ "$conversion" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$@"
fi
exec "$program" "$@"
