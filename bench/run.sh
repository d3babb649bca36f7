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
    trap 'kill "${VBNUM_XVFB_PID:-}" 2>/dev/null; rm -rf "$travail"' EXIT
    vbnum_demarrer_xvfb "$travail"
    mkdir -m 700 "$travail/execution"
    # Both programs start in the same session: X, a runtime folder, and no session bus.
    XDG_RUNTIME_DIR="$travail/execution" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$travail/aucun-bus" QT_QPA_PLATFORM=xcb \
        "$dossier/bin/vbnum-bench-fenetre" "$@" || statut=1
fi
exit "$statut"
