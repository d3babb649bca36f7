#!/usr/bin/env bash
# Builds the window program and starts it. On a fresh Debian 12 machine it first installs what
# building and running need, and nothing more (./test.sh installs the test tools). The build is
# the optimised one an install uses (build/release), whole, manual pages included, so that
# "cmake --install build/release" works right after it. Arguments are ignored: the program reads no
# command line.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/dependances.sh
vbnum_installer_dependances "${VBNUM_PAQUETS_LANCER[@]}"
# As root in a user's folder (su -c ./run.sh): the packages only; the user builds.
if vbnum_construire_sans_root ./run.sh; then
    exit 0
fi

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec build/release/bin/vbnum
