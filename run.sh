#!/usr/bin/env bash
# Builds the window program and starts it. On a fresh Debian 12 machine it first installs what
# is missing. Arguments are ignored: the program reads no command line.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/dependances.sh
vbnum_installer_dependances "${VBNUM_PAQUETS[@]}"

cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target vbnum vbnum-cli
exec build/dev/bin/vbnum
