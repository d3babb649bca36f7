#!/usr/bin/env bash
# Builds and runs every test: the regular build with warnings as errors, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, a bounded run of each fuzz target, and the
# Windows build with its tests under Wine, and the Debian package with its checks.
# On a fresh Debian 12 machine it first installs what is missing: what run.sh installs, and every
# tool the tests use.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/dependances.sh
vbnum_installer_dependances "${VBNUM_PAQUETS[@]}"

jobs=$(nproc)
# The fuzz targets run for a fixed time on one core each: they run while the other builds and
# tests do, and their report follows at the end.
echo "=== fuzz (en arrière-plan) ==="
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
journal_fuzz=build/fuzz/ctest.log
# Each fuzz target runs a minute, whatever an earlier run was given.
VBNUM_FUZZ_DUREE=60 ctest --preset fuzz -j "$jobs" >"$journal_fuzz" 2>&1 &
pid_fuzz=$!
trap 'kill "$pid_fuzz" 2>/dev/null || true' EXIT

for preset in ci asan windows; do
    echo "=== $preset ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done

# The Debian package, from a Release build of its own, and what a user gets from it.
echo "=== paquet ==="
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
rm -f build/release/vbnum_*.deb
cpack --preset paquet
bash tests/packaging/TestPaquet.sh build/release/vbnum_*.deb

echo "=== fuzz ==="
statut_fuzz=0
wait "$pid_fuzz" || statut_fuzz=$?
trap - EXIT
cat "$journal_fuzz"
exit "$statut_fuzz"
