#!/usr/bin/env bash
# vbnum.exe --help typed in a terminal, which Wine hands to the program as its console (as a
# console window is handed to a program started from it): its accents as they are, and its own
# lines, not those of the Linux window's help.
#
#   TestAideConsole.sh DOSSIER_BIN PREFIXE
set -euo pipefail

dossier=$(realpath "$1")
racine=$(realpath "$(dirname "$0")/../..")
export VBNUM_WINEPREFIX=$2
command -v script >/dev/null || { echo "script (bsdutils) manque" >&2; exit 1; }

# script(1) gives the program a terminal of its own; its output, the terminal's, is kept as bytes.
sortie=$(timeout 120 script -qec "'$racine/scripts/sous-wine.sh' '$dossier/vbnum.exe' --help" \
    /dev/null </dev/null | tr -d '\r' | sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g')
echecs=0
for ligne in 'Ouvre la fenêtre « Conversion de nombres en lettres » : tapez un nombre,' \
    'Pour convertir des nombres en série : vbnum-cli --help.'; do
    grep -qxF "$ligne" <<<"$sortie" || {
        echo "ÉCHEC : vbnum.exe --help dans un terminal n'écrit pas la ligne « $ligne » :" >&2
        echo "$sortie" >&2
        echecs=1
    }
done
if grep -q 'Qt' <<<"$sortie"; then
    echo "ÉCHEC : l'aide de vbnum.exe parle des options de Qt : $sortie" >&2
    echecs=1
fi
exit "$echecs"
