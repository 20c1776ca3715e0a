#!/usr/bin/env bash
# Installs what is missing, builds the program (only the program and the libraries it
# links; ./test.sh builds everything), and starts it:
#   ./run.sh [FILE [JOB]]            opens FILE in the main window
#   ./run.sh -c INPUT OUTPUT [pN]    converts INPUT into OUTPUT (.jpg, .xyz) without a window
# The window needs a display; without one run.sh says so (and how to convert with -c)
# before it builds anything. The conversion needs no display. What the installation and
# the build print goes to standard error, so standard output is the program's own.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"

if [[ "${1:-}" != -* ]] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
   [ -z "${QT_QPA_PLATFORM:-}" ]; then
    {
        echo "There is no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot be shown."
        echo "To convert a file without a window: ./run.sh -c FILE OUTPUT.jpg (a picture) or ./run.sh -c FILE OUTPUT.xyz (the coordinates)."
    } >&2
    exit 1
fi

qm_install_packages >&2
qm_build --target quillomar >&2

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
exec "$QM_BUILD/quillomar" "$@"
