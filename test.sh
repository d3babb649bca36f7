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
for preset in ci asan fuzz windows; do
    echo "=== $preset ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    # Each fuzz target runs a minute, whatever an earlier run was given.
    VBNUM_FUZZ_DUREE=60 ctest --preset "$preset" -j "$jobs"
done

# The Debian package, from a Release build of its own, and what a user gets from it.
echo "=== paquet ==="
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
rm -f build/release/vbnum_*.deb
cpack --preset paquet
bash tests/packaging/TestPaquet.sh build/release/vbnum_*.deb
