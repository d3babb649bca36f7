#!/usr/bin/env bash
# The closing table of a benchmark program, run whole and filtered:
# - every figure given and the goal met: « Tous les objectifs sont tenus. », status 0;
# (In the table below, ~ stands for a space.)
# - the floor filtered out, or nothing matched: each missing figure named « non mesuré », no
#   claim that the goals are met, and a non-zero status.
#
#   TestObjectifs.sh ESSAI
set -euo pipefail

essai=$1
echecs=0
echouer() {
    echo "ÉCHEC : $*" >&2
    echecs=$((echecs + 1))
}

while IFS='|' read -r filtre statut attendu; do
    code=0
    sortie=$("$essai" --benchmark_min_time=0.001 ${filtre:+"--benchmark_filter=$filtre"} 2>&1) || code=$?
    [ "$code" -eq "$statut" ] || echouer "filtre « $filtre » : statut $code au lieu de $statut"
    for ligne in $attendu; do
        grep -qE -- "${ligne//\~/ }" <<<"$sortie" ||
            echouer "filtre « $filtre » : la sortie n'a pas « ${ligne//\~/ } » :
$sortie"
    done
    if [ "$statut" -ne 0 ] && grep -q 'sont tenus' <<<"$sortie"; then
        echouer "filtre « $filtre » : les objectifs sont dits tenus sans avoir été mesurés"
    fi
done <<'FIN'
|0|^Tous~les~objectifs~sont~tenus\.$ Sujet~contre~plancher.*tenu$
Sujet|1|^~~BM_Plancher~+non~mesuré$ ^Objectifs~non~mesurés~:~1~mesure~attendue~manque
Aucun|1|^~~BM_Sujet~+non~mesuré$ ^~~BM_Plancher~+non~mesuré$ 2~mesures~attendues~manquent
FIN

[ "$echecs" -eq 0 ] || exit 1
echo "Tableau des objectifs : une mesure qui manque est dite non mesurée, et le lancement échoue."
