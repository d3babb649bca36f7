#!/usr/bin/env bash
# Runs a Windows program under Wine, as the build's tests need it: a Wine prefix of its own
# inside the build folder, no debug output, no display, and the 8-bit ANSI code page of a French
# (or English) Windows system, 1252. Used by the `windows` preset as the emulator of every test.
#
#   scripts/sous-wine.sh PROGRAMME.exe [ARGUMENT]...
#   VBNUM_WINEPREFIX=DOSSIER VBNUM_WINE_AFFICHAGE=:N scripts/sous-wine.sh PROGRAMME.exe   (a window)
#
# The prefix is VBNUM_WINEPREFIX, or wine-prefix/ in the working folder's build folder (CTest
# starts each test in the build tree). Wine's first start creates it, which takes a few seconds;
# CTest runs tests side by side, so the first one to come creates it under a lock and the others
# wait for it.
set -euo pipefail

if [ -z "${VBNUM_WINEPREFIX:-}" ]; then
    dossier=$(pwd -P)
    # The nearest folder above holding CMakeCache.txt is the build folder.
    while [ "$dossier" != / ] && [ ! -f "$dossier/CMakeCache.txt" ]; do
        dossier=$(dirname "$dossier")
    done
    if [ "$dossier" = / ]; then
        echo "sous-wine.sh : lancé hors d'un dossier de construction ; donnez VBNUM_WINEPREFIX." >&2
        exit 125
    fi
    VBNUM_WINEPREFIX="$dossier/wine-prefix"
fi

export WINEPREFIX="$VBNUM_WINEPREFIX"
# Wine wants a home even when the prefix is given; CI may start without one.
export HOME="${HOME:-$(dirname "$WINEPREFIX")}"
export WINEDEBUG=-all
# No window may open, and no dialog may wait for a click; but the tests of the real window give
# the X server they started in VBNUM_WINE_AFFICHAGE, with a prefix of their own.
unset DISPLAY WAYLAND_DISPLAY
if [ -n "${VBNUM_WINE_AFFICHAGE:-}" ]; then
    export DISPLAY="$VBNUM_WINE_AFFICHAGE"
fi
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
# Wine takes its code pages from the locale's language and country, and the names of Linux files
# from its character set. C.UTF-8 is there on every Debian system: Wine reads it as English (the
# United States), whose ANSI code page is 1252 as a French system's is, and file names are UTF-8.
# The machine's own locale (Japanese would give 932) has no say; a test checks GetACP().
export LC_ALL=C.UTF-8

if [ ! -f "$WINEPREFIX/.vbnum-pret" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        # A prefix is ready once Wine has written its registry: under a heavy load, a first
        # start can end without it, and every program run in that prefix would then fail.
        essai=1
        while [ ! -f "$WINEPREFIX/.vbnum-pret" ]; do
            wineboot --init >/dev/null 2>&1 || true
            wineserver --wait || true
            if [ -f "$WINEPREFIX/system.reg" ] && [ -f "$WINEPREFIX/user.reg" ]; then
                touch "$WINEPREFIX/.vbnum-pret"
            elif [ "$essai" -ge 3 ]; then
                echo "sous-wine.sh : Wine n'a pas pu préparer son dossier « $WINEPREFIX »." >&2
                exit 125
            else
                rm -rf "$WINEPREFIX"
                essai=$((essai + 1))
            fi
        done
    ) 9>"$WINEPREFIX.lock"
fi
# Wine's menu builder turns the prefix's Start-menu links and file types into desktop entries,
# menus and icons in the user's home, which would outlive the prefix: a dead entry in the
# desktop's menu. The override above does not reach it when Wine starts it on its own (for each
# link an installer writes, and at each of the prefix's updates); the prefix's registry does. A
# prefix made before this step gets it too.
if [ ! -f "$WINEPREFIX/.vbnum-sans-menus" ]; then
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.vbnum-sans-menus" ]; then
            # (The update's own run is a value that may be gone already.)
            wine reg delete 'HKLM\Software\Microsoft\Windows\CurrentVersion\RunServices' \
                /v winemenubuilder /f >/dev/null 2>&1 || true
            wine reg add 'HKCU\Software\Wine\DllOverrides' /v winemenubuilder.exe /t REG_SZ \
                /d '' /f >/dev/null 2>&1 &&
                wineserver --wait &&
                touch "$WINEPREFIX/.vbnum-sans-menus" || {
                echo "sous-wine.sh : le générateur de menus de Wine n'a pas pu être écarté du dossier « $WINEPREFIX »." >&2
                exit 125
            }
        fi
    ) 9>"$WINEPREFIX.lock" || exit 125
fi

exec wine "$@"
