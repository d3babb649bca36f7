#!/usr/bin/env bash
# Builds the benchmarks (the bench preset) and runs them all, the window ones under a private
# Xvfb. Each figure is printed beside its floor from the same run, then the goals.
#   bench/run.sh [options of Google Benchmark, e.g. --benchmark_filter=LireIni]
# VBNUM_BENCH_DOSSIER picks the build folder (build/bench by default).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/dependances.sh
vbnum_installer_dependances "${VBNUM_PAQUETS[@]}"

dossier=${VBNUM_BENCH_DOSSIER:-build/bench}
cmake --preset bench -B "$dossier" >/dev/null
cmake --build "$dossier" -j "$(nproc)"

echo "Machine : $(nproc) cœurs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
# Every benchmark runs, even after a missed goal; the status tells whether all goals were met.
statut=0
"$dossier/bin/vbnum-bench-lexique" "$@" || statut=1
"$dossier/bin/vbnum-bench-processus" "$@" || statut=1

if [ -x "$dossier/bin/vbnum-bench-fenetre" ]; then
    travail=$(mktemp -d)
    source scripts/xvfb.sh
    trap 'kill "${VBNUM_XVFB_PID:-}" 2>/dev/null; [ -z "${WINEPREFIX:-}" ] || wineserver -k 2>/dev/null; rm -rf "$travail"' EXIT
    vbnum_demarrer_xvfb "$travail"
    mkdir -m 700 "$travail/execution"
    # The Windows window beside the least Win32 window, under Wine on the same X server: a
    # Release build of the windows preset, and a Wine prefix of its own whose server stays up for
    # the whole run, as a user's desktop keeps it.
    windows=${VBNUM_BENCH_WINDOWS:-build/bench-windows}
    cmake --preset windows -B "$windows" -DCMAKE_BUILD_TYPE=Release -DVBNUM_TESTS=OFF \
        -DVBNUM_BENCH=ON >/dev/null
    cmake --build "$windows" -j "$(nproc)" --target vbnum vbnum-fenetre-nue \
        vbnum-fenetre-nue-manifeste
    x86_64-w64-mingw32-strip -o "$windows/vbnum-depouille.exe" "$windows/bin/vbnum.exe"
    export VBNUM_WINEPREFIX="$PWD/$windows/wine-prefix" VBNUM_WINE_AFFICHAGE=$DISPLAY
    scripts/sous-wine.sh "$windows/bin/vbnum.exe" --version >/dev/null
    export WINEPREFIX=$VBNUM_WINEPREFIX WINEDEBUG=-all LC_ALL=C.UTF-8 \
        WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
    # The server the first start left goes first, then one that stays.
    wineserver -w
    wineserver -p
    export VBNUM_BENCH_WINE_VBNUM="$windows/bin/vbnum.exe" \
        VBNUM_BENCH_WINE_NUE="$windows/bin/vbnum-fenetre-nue.exe" \
        VBNUM_BENCH_WINE_NUE_MANIFESTE="$windows/bin/vbnum-fenetre-nue-manifeste.exe" \
        VBNUM_BENCH_WINE_DEPOUILLE="$windows/vbnum-depouille.exe"
    # Both programs start in the same session: X, a runtime folder, and no session bus.
    XDG_RUNTIME_DIR="$travail/execution" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$travail/aucun-bus" QT_QPA_PLATFORM=xcb \
        "$dossier/bin/vbnum-bench-fenetre" "$@" || statut=1
fi
exit "$statut"
