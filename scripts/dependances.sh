#!/usr/bin/env bash
# Installs, from Debian's archive, whatever this machine lacks: run.sh asks for what building and
# running the programs need, test.sh for that and every tool the tests use. Sourced by both;
# safe to run again: it installs only what is missing.
#   scripts/dependances.sh            everything (what test.sh installs)
#   scripts/dependances.sh --lancer   only what run.sh installs
#   scripts/dependances.sh --paquet   that, and what making the Debian package adds
#   scripts/dependances.sh --windows  what making the two Windows packages needs, and no more
set -euo pipefail

# Building, and running the window program.
VBNUM_PAQUETS_LANCER=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev
    # Qt's own texts in French (the box's context menu), and the face the window draws with: its
    # upright letters, and the slanted ones of a refusal (without them the slant is made up, and
    # the letters are wider)
    qt6-translations-l10n fonts-dejavu-core fonts-dejavu-extra
)
# What making the Debian package adds (dpkg-shlibdeps finds the libraries; CPack asks file(1)
# which files are programs).
VBNUM_PAQUETS_PAQUET=(dpkg-dev file)
# What making the Windows packages needs (cmake --workflow --preset windows-paquet): the
# cross-compiler, the picture decoder's header, the GoogleTest sources the preset's tests build
# from, the installer's compiler, and the guide made into HTML.
VBNUM_PAQUETS_WINDOWS=(
    cmake ninja-build g++-mingw-w64-x86-64-posix libstb-dev googletest nsis python3-markdown
)
# Everything the tests, the sanitizers, the fuzzing, the benchmarks and the package check add.
VBNUM_PAQUETS_TESTS=(
    googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev clang-format
    # the spelling of the country lexicons compared with ICU's
    libicu-dev
    # the window benchmark watches the X server for the window's mapping and its first drawing
    libx11-dev libxdamage-dev
    # the real-window and no-write tests
    xvfb xauth xdotool imagemagick strace
    # the lexicon read by a process whose clock is ahead of or behind the file's
    faketime
    # the lexicon on file systems that keep coarse times (FAT, ext2), on a loop device as root
    dosfstools e2fsprogs
    # the window's icon as Wine gives it to the X server (xprop)
    x11-utils
    # the Debian package's checks, the manual pages, the completion
    fakeroot lintian desktop-file-utils appstream man-db bash-completion
    # the screen-reader test (accessibility bus, its Python client, a private session bus); the
    # dark desktop theme the real-window test draws the window under
    at-spi2-core python3-pyatspi dbus-daemon qt6-gtk-platformtheme
    # the desktop's screen reader and a window manager for it, which speaks for the active window;
    # the locales' sources, from which the French one is made (the screen-reader test runs in
    # French too)
    orca openbox locales
    # the Windows build (mingw-w64, posix threads; the window's picture decoder, one header) and
    # its tests under Wine
    g++-mingw-w64-x86-64-posix libstb-dev wine wine64
    # Wine's own faces: its bitmap "MS Sans Serif", which the window must pass over, and Tahoma
    fonts-wine
    # the Windows packages: the installer (makensis), the guide made into HTML
    nsis python3-markdown
)
VBNUM_PAQUETS=("${VBNUM_PAQUETS_LANCER[@]}" "${VBNUM_PAQUETS_PAQUET[@]}" "${VBNUM_PAQUETS_WINDOWS[@]}"
    "${VBNUM_PAQUETS_TESTS[@]}")

# vbnum_installer_dependances PAQUET...: installs those the machine lacks. apt and dpkg write to
# a log file, which is kept, and whose path and end are shown, only when something fails.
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
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Il faut être root, ou avoir sudo, pour installer : ${manquants[*]}" >&2
            return 1
        fi
        # sudo empties the environment: the variable goes through env, as part of the command.
        sudo=(sudo)
        # Its password asked now, before any line of progress can come across it.
        sudo true || return 1
    fi
    local journal
    journal=$(mktemp "${TMPDIR:-/tmp}/vbnum-paquets.XXXXXX")
    # The log is named only when it is kept, that is when something failed.
    echo "Installation des paquets Debian qui manquent : ${manquants[*]}"
    local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y
        -o Dpkg::Use-Pty=0 -o APT::Color=0)
    # apt's download and dpkg's unpacking take minutes on a fresh machine: every 30 seconds, the
    # line apt or dpkg wrote last.
    local debut=$SECONDS veille statut=0
    (
        somme=
        trap 'kill "$somme" 2>/dev/null; exit 0' TERM
        while :; do
            sleep 30 &
            somme=$!
            wait "$somme"
            echo "  installation ($((SECONDS - debut)) s) : $(tail -n 1 "$journal" | cut -c1-90)"
        done
    ) &
    veille=$!
    { "${apt[@]}" update >>"$journal" 2>&1 &&
        "${apt[@]}" install --no-install-recommends "${manquants[@]}" >>"$journal" 2>&1; } ||
        statut=$?
    kill "$veille" 2>/dev/null
    wait "$veille" 2>/dev/null || true
    if [ "$statut" -ne 0 ]; then
        {
            echo "L'installation des paquets a échoué. La fin du journal « $journal » :"
            tail -n 25 "$journal"
        } >&2
        return 1
    fi
    rm -f "$journal"
}

# vbnum_generer_francais: makes the French locale (fr_FR.UTF-8) when the machine lacks it.
vbnum_generer_francais() {
    if locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
        return 0
    fi
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Création de la locale fr_FR.UTF-8"
    "${sudo[@]}" localedef -i fr_FR -f UTF-8 fr_FR.UTF-8
}

# vbnum_construire_sans_root COMMANDE: as root in a folder of another user's, says that the
# packages are root's business and the build the folder owner's, and returns 0: the caller then
# stops, before it builds. A build made as root there would belong to root, and the owner's next
# command could not write into it. Returns 1 otherwise.
vbnum_construire_sans_root() {
    local proprietaire
    proprietaire=$(stat -c %U . 2>/dev/null) || return 1
    if [ "$(id -u)" -ne 0 ] || [ "$(stat -c %u .)" -eq 0 ]; then
        return 1
    fi
    echo "Les paquets Debian qu'il faut sont installés : c'est la seule étape qui demande d'être root."
    echo "La construction, elle, se fait sans être root : ce dossier est à « $proprietaire »,"
    echo "et ce que root y construirait serait à root. Revenez au compte de « $proprietaire »"
    echo "(quittez su, ou ouvrez un autre terminal) et tapez, dans ce même dossier :"
    echo "    $1"
    return 0
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    if [ "${1:-}" = --lancer ]; then
        vbnum_installer_dependances "${VBNUM_PAQUETS_LANCER[@]}"
    elif [ "${1:-}" = --paquet ]; then
        vbnum_installer_dependances "${VBNUM_PAQUETS_LANCER[@]}" "${VBNUM_PAQUETS_PAQUET[@]}"
    elif [ "${1:-}" = --windows ]; then
        vbnum_installer_dependances "${VBNUM_PAQUETS_WINDOWS[@]}"
    else
        vbnum_installer_dependances "${VBNUM_PAQUETS[@]}"
        vbnum_generer_francais
    fi
fi
