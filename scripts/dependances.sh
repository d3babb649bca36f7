#!/usr/bin/env bash
# Installs, from Debian's archive, whatever the build and the tests need and this machine lacks.
# Sourced by run.sh and test.sh; safe to run again: it installs only what is missing.
set -euo pipefail

VBNUM_PAQUETS=(
    # build
    cmake ninja-build g++ pkg-config
    # the window program
    qt6-base-dev qt6-qpa-plugins libgl-dev qt6-translations-l10n fonts-dejavu-core
    # tests, sanitizers, fuzzing, benchmarks, the layout check
    googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev clang-format
    # the spelling of the country lexicons compared with ICU's
    libicu-dev
    # the window benchmark watches the X server for the window's mapping
    libx11-dev
    # the real-window and no-write tests
    xvfb xauth xdotool imagemagick strace
    # the Debian package and its checks, the manual pages, the completion
    dpkg-dev fakeroot lintian desktop-file-utils appstream man-db bash-completion
    # the screen-reader test (accessibility bus, its Python client, a private session bus); the
    # dark desktop theme the real-window test draws the window under
    at-spi2-core python3-pyatspi dbus-daemon qt6-gtk-platformtheme
    # the Windows build (mingw-w64, posix threads) and its tests under Wine
    g++-mingw-w64-x86-64-posix wine wine64
    # the Windows packages: the installer (makensis)
    nsis
)

vbnum_installer_dependances() {
    local manquants=()
    local paquet
    for paquet in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q 'install ok installed'; then
            manquants+=("$paquet")
        fi
    done
    if [ ${#manquants[@]} -eq 0 ]; then
        return 0
    fi
    echo "Paquets à installer : ${manquants[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Il faut être root, ou avoir sudo, pour installer : ${manquants[*]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${manquants[@]}"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    vbnum_installer_dependances "${VBNUM_PAQUETS[@]}"
fi
