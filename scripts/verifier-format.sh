#!/usr/bin/env bash
# Fails when a C++ file of the repository is not laid out as .clang-format says.
# Run scripts/verifier-format.sh --corriger to rewrite them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t fichiers < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t fichiers < <(find platform lexicon bench cli converter fuzz tests window qt win32 -name '*.cpp' -o -name '*.h')
fi
if [ "${1:-}" = "--corriger" ]; then
    clang-format -i "${fichiers[@]}"
else
    clang-format --dry-run --Werror "${fichiers[@]}"
fi
