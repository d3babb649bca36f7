#!/usr/bin/env bash
# Builds and runs every test: the regular build with warnings as errors, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, a bounded run of each fuzz target, the Windows
# build with its tests under Wine, and the Debian package with its checks.
# On a fresh Debian 12 machine it first installs what is missing: what run.sh installs, and every
# tool the tests use.
#
# Each step runs whatever became of the others, and writes all it prints into its own log in
# build/journaux/; the terminal gets a line of progress every 30 seconds, one line per step as it
# ends, the names of the tests that failed, and a table at the end, made from CTest's own JUnit
# files, followed by the skipped tests and their reasons. The exit status is 0 only when every
# step passed.
set -uo pipefail
cd "$(dirname "$0")"
source scripts/dependances.sh
vbnum_installer_dependances "${VBNUM_PAQUETS[@]}" || exit 1
# As root in a user's folder: the packages only; the user builds and tests.
if vbnum_construire_sans_root ./test.sh; then
    exit 0
fi
vbnum_generer_francais || exit 1
# dependances.sh stops at its first failure (set -e); here a failed step must not end the run.
set +e

# Every core by default; VBNUM_TACHES=N for fewer on a shared machine.
jobs=${VBNUM_TACHES:-$(nproc)}
journaux=build/journaux
mkdir -p "$journaux"

etapes=()
declare -A reussis echoues sautes durees statuts noms_echoues
liste_sautes=()

# compter ETAPE: the tests passed, failed and skipped, as CTest wrote them in the step's JUnit
# file; the names of those that did not pass go to their lists (each line "STEP  NAME", and the
# reason for a skipped one).
compter() {
    local xml=$journaux/$1.xml etat nom raison
    [ -f "$xml" ] || return 0
    {
        read -r "reussis[$1]" "echoues[$1]" "sautes[$1]"
        while IFS=$'\t' read -r etat nom raison; do
            if [ "$etat" = sauté ]; then
                liste_sautes+=("$(printf '%-8s  %s : %s' "$1" "$nom" "$raison")")
            else
                noms_echoues[$1]+="    $nom"$'\n'
            fi
        done
    } < <(python3 scripts/resultats-ctest.py "$xml")
}

# fin ETAPE STATUT DEBUT [FIN]: the step's line on the terminal, and its failed tests. FIN, in
# SECONDS, when the step ended before this is called.
fin() {
    local etape=$1 statut=$2 debut=$3 journal=$journaux/$1.log
    durees[$etape]=$((${4:-$SECONDS} - debut))
    statuts[$etape]=$statut
    compter "$etape"
    if [ "$statut" -eq 0 ]; then
        echo "$etape : réussi en ${durees[$etape]} s"
    else
        echo "$etape : ÉCHEC (code $statut) en ${durees[$etape]} s ; le détail est dans $journal"
        # The tests that failed, or else the log's last lines.
        if [ -n "${noms_echoues[$etape]:-}" ]; then
            echo "  Essais en échec :"
            printf '%s' "${noms_echoues[$etape]}"
        else
            tail -n 15 "$journal" | sed 's/^/    /'
        fi
    fi
}

# avancement JOURNAL: what a step is doing, from the last line of progress in its log: the
# build's count of targets (Ninja's "[12/80]"), or the tests done (CTest's "12/700 Test #3: ...").
avancement() {
    local ligne termines echecs passes
    ligne=$(grep -aE '^\[[0-9]+/[0-9]+\] |^ *[0-9]+/[0-9]+ Test +#' "$1" 2>/dev/null | tail -n 1)
    if [[ $ligne =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
        echo "construction, ${BASH_REMATCH[1]} cibles faites sur ${BASH_REMATCH[2]}"
    elif [[ $ligne =~ ^\ *([0-9]+)/([0-9]+)\ Test ]]; then
        # CTest marks a test that did not pass with "***": "***Failed", "***Timeout",
        # "***Skipped"...
        termines=$(grep -acE '^ *[0-9]+/[0-9]+ Test +#' "$1")
        passes=$(grep -aE '^ *[0-9]+/[0-9]+ Test +#' "$1" | grep -acF '***Skipped' || true)
        echecs=$(grep -aE '^ *[0-9]+/[0-9]+ Test +#' "$1" | grep -aF '***' |
            grep -acvF '***Skipped' || true)
        echo "essais, $termines terminés sur ${BASH_REMATCH[2]}, dont $echecs en échec et $passes sautés"
    elif [ -s "$1" ]; then
        echo "en cours : $(tail -n 1 "$1" | cut -c1-100)"
    else
        echo "en cours"
    fi
}

# veiller ETAPE JOURNAL: every 30 seconds, a line saying what the step is doing, until killed.
veiller() {
    local debut=$SECONDS somme=
    # Its sleep ends with it, so that nothing of the run outlives it.
    trap 'kill "$somme" 2>/dev/null; exit 0' TERM
    while :; do
        sleep 30 &
        somme=$!
        wait "$somme"
        echo "  $1 ($((SECONDS - debut)) s) : $(avancement "$2")"
    done
}

# etape NOM COMMANDE...: runs the command into the step's log, a line of progress every 30 s.
etape() {
    local nom=$1 veille
    shift
    veiller "$nom" "$journaux/$nom.log" &
    veille=$!
    "$@" >"$journaux/$nom.log" 2>&1
    local statut=$?
    kill "$veille" 2>/dev/null
    wait "$veille" 2>/dev/null
    return "$statut"
}

# preset NOM: configures, builds and tests one preset; CTest writes each test's result into
# build/journaux/NOM.xml (JUnit), which the table is made from.
preset() {
    rm -f "$journaux/$1.xml"
    cmake --preset "$1" &&
        cmake --build --preset "$1" -j "$jobs" &&
        ctest --preset "$1" -j "$jobs" --output-junit "$PWD/$journaux/$1.xml"
}

# The fuzz targets run for a fixed time on one core each: they run while the other builds and
# tests do, and their line comes last. Each target runs a minute, whatever an earlier run was
# given.
debut_fuzz=$SECONDS
# Its end, in SECONDS (which a subshell counts on from its parent's), goes to fuzz.fin.
rm -f "$journaux/fuzz.fin"
rm -f "$journaux/fuzz.xml"
(
    statut=0
    cmake --preset fuzz && cmake --build --preset fuzz -j "$jobs" &&
        VBNUM_FUZZ_DUREE=60 ctest --preset fuzz -j "$jobs" \
            --output-junit "$PWD/$journaux/fuzz.xml" || statut=$?
    echo "$SECONDS" >"$journaux/fuzz.fin"
    exit "$statut"
) >"$journaux/fuzz.log" 2>&1 &
pid_fuzz=$!
trap 'kill "$pid_fuzz" 2>/dev/null' EXIT

for etape in ci asan windows; do
    etapes+=("$etape")
    debut=$SECONDS
    statut=0
    etape "$etape" preset "$etape" || statut=$?
    fin "$etape" "$statut" "$debut"
done

# The Debian package, from a Release build of its own, and what a user gets from it.
etapes+=(paquet)
debut=$SECONDS
statut=0
paquet() {
    cmake --preset release &&
        cmake --build --preset release -j "$jobs" &&
        rm -f build/release/vbnum_*.deb &&
        cpack --preset paquet &&
        bash tests/packaging/TestPaquet.sh build/release/vbnum_*.deb
}
etape paquet paquet || statut=$?
fin paquet "$statut" "$debut"

etapes+=(fuzz)
statut=0
if kill -0 "$pid_fuzz" 2>/dev/null; then
    veiller fuzz "$journaux/fuzz.log" &
    veille=$!
    wait "$pid_fuzz" || statut=$?
    kill "$veille" 2>/dev/null
    wait "$veille" 2>/dev/null
else
    wait "$pid_fuzz" || statut=$?
fi
trap - EXIT
fin fuzz "$statut" "$debut_fuzz" "$(cat "$journaux/fuzz.fin" 2>/dev/null || echo "$SECONDS")"

# The table: one row per step. The package's checks are not CTest's: its row counts one check.
echo
# (printf counts bytes, and the header's accents take two.)
echo 'étape       réussis   échoués   sautés    durée  journal'
total_reussis=0
total_echoues=0
total_sautes=0
echec=0
for etape in "${etapes[@]}"; do
    if [ "${statuts[$etape]}" -ne 0 ]; then
        echec=1
    fi
    r=${reussis[$etape]:-}
    e=${echoues[$etape]:-}
    s=${sautes[$etape]:-0}
    if [ -z "$r" ]; then
        # No CTest results: the step is one check, passed or failed (the build, or the package).
        if [ "${statuts[$etape]}" -eq 0 ]; then r=1 e=0; else r=0 e=1; fi
    elif [ "${statuts[$etape]}" -ne 0 ] && [ "$e" -eq 0 ]; then
        e=1
    fi
    total_reussis=$((total_reussis + r))
    total_echoues=$((total_echoues + e))
    total_sautes=$((total_sautes + s))
    printf '%-8s  %9s  %8s  %7s  %5d s  %s\n' "$etape" "$r" "$e" "$s" "${durees[$etape]}" \
        "$journaux/$etape.log"
done
if [ ${#liste_sautes[@]} -ne 0 ]; then
    echo
    echo "Essais sautés, et pourquoi :"
    printf '  %s\n' "${liste_sautes[@]}"
fi
echo
if [ "$echec" -eq 0 ]; then
    verdict="tout est réussi"
else
    verdict="ÉCHEC"
fi
echo "Total : $total_reussis réussis, $total_echoues échoués, $total_sautes sautés, en $SECONDS s : $verdict"
exit "$echec"
