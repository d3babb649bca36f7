#!/usr/bin/env bash
# Builds and runs every test: the regular build with warnings as errors, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, a bounded run of each fuzz target, the Windows
# build with its tests under Wine, and the Debian package with its checks.
# On a fresh Debian 12 machine it first installs what is missing: what run.sh installs, and every
# tool the tests use.
#
# Each step runs whatever became of the others, and writes all it prints into its own log in
# build/journaux/; the terminal gets one line per step as it ends, the names of the tests that
# failed, and a table at the end. The exit status is 0 only when every step passed.
set -uo pipefail
cd "$(dirname "$0")"
source scripts/dependances.sh
vbnum_installer_dependances "${VBNUM_PAQUETS[@]}" || exit 1
vbnum_generer_francais || exit 1
# dependances.sh stops at its first failure (set -e); here a failed step must not end the run.
set +e

# Every core by default; VBNUM_TACHES=N for fewer on a shared machine.
jobs=${VBNUM_TACHES:-$(nproc)}
journaux=build/journaux
mkdir -p "$journaux"

etapes=()
declare -A reussis echoues durees statuts

# compter ETAPE JOURNAL: the tests passed and failed, as CTest's closing line in JOURNAL gives
# them ("97% tests passed, 2 tests failed out of 70").
compter() {
    local ligne total
    ligne=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$2" | tail -n 1)
    if [ -n "$ligne" ]; then
        total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$ligne")
        echoues[$1]=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$ligne")
        reussis[$1]=$((total - echoues[$1]))
    fi
}

# fin ETAPE STATUT DEBUT [FIN]: the step's line on the terminal, and its failed tests. FIN, in
# SECONDS, when the step ended before this is called.
fin() {
    local etape=$1 statut=$2 debut=$3 journal=$journaux/$1.log
    durees[$etape]=$((${4:-$SECONDS} - debut))
    statuts[$etape]=$statut
    compter "$etape" "$journal"
    if [ "$statut" -eq 0 ]; then
        echo "$etape : réussi en ${durees[$etape]} s"
    else
        echo "$etape : ÉCHEC (code $statut) en ${durees[$etape]} s ; le détail est dans $journal"
        # CTest's list of failed tests, or else the log's last lines.
        if grep -q '^The following tests FAILED:' "$journal"; then
            sed -n '/^The following tests FAILED:/,/^Errors while running CTest/p' "$journal" |
                grep -v '^Errors while running CTest'
        else
            tail -n 15 "$journal" | sed 's/^/    /'
        fi
    fi
}

# preset NOM: configures, builds and tests one preset, into its log.
preset() {
    cmake --preset "$1" &&
        cmake --build --preset "$1" -j "$jobs" &&
        ctest --preset "$1" -j "$jobs"
}

# The fuzz targets run for a fixed time on one core each: they run while the other builds and
# tests do, and their line comes last. Each target runs a minute, whatever an earlier run was
# given.
debut_fuzz=$SECONDS
# Its end, in SECONDS (which a subshell counts on from its parent's), goes to fuzz.fin.
rm -f "$journaux/fuzz.fin"
(
    statut=0
    cmake --preset fuzz && cmake --build --preset fuzz -j "$jobs" &&
        VBNUM_FUZZ_DUREE=60 ctest --preset fuzz -j "$jobs" || statut=$?
    echo "$SECONDS" >"$journaux/fuzz.fin"
    exit "$statut"
) >"$journaux/fuzz.log" 2>&1 &
pid_fuzz=$!
trap 'kill "$pid_fuzz" 2>/dev/null' EXIT

for etape in ci asan windows; do
    etapes+=("$etape")
    debut=$SECONDS
    statut=0
    preset "$etape" >"$journaux/$etape.log" 2>&1 || statut=$?
    fin "$etape" "$statut" "$debut"
done

# The Debian package, from a Release build of its own, and what a user gets from it.
etapes+=(paquet)
debut=$SECONDS
statut=0
{
    cmake --preset release &&
        cmake --build --preset release -j "$jobs" &&
        rm -f build/release/vbnum_*.deb &&
        cpack --preset paquet &&
        bash tests/packaging/TestPaquet.sh build/release/vbnum_*.deb
} >"$journaux/paquet.log" 2>&1 || statut=$?
fin paquet "$statut" "$debut"

etapes+=(fuzz)
statut=0
wait "$pid_fuzz" || statut=$?
trap - EXIT
fin fuzz "$statut" "$debut_fuzz" "$(cat "$journaux/fuzz.fin" 2>/dev/null || echo "$SECONDS")"

# The table: one row per step. The package's checks are not CTest's: its row shows no count.
echo
# (printf counts bytes, and the header's accents take two.)
echo 'étape       réussis   échoués    durée  journal'
total_reussis=0
total_echoues=0
echec=0
for etape in "${etapes[@]}"; do
    if [ "${statuts[$etape]}" -ne 0 ]; then
        echec=1
    fi
    r=${reussis[$etape]:-}
    e=${echoues[$etape]:-}
    if [ -z "$r" ]; then
        # No CTest count: the step is one check, passed or failed (the build, or the package).
        if [ "${statuts[$etape]}" -eq 0 ]; then r=1 e=0; else r=0 e=1; fi
    elif [ "${statuts[$etape]}" -ne 0 ] && [ "$e" -eq 0 ]; then
        e=1
    fi
    total_reussis=$((total_reussis + r))
    total_echoues=$((total_echoues + e))
    printf '%-8s  %9s  %8s  %5d s  %s\n' "$etape" "$r" "$e" "${durees[$etape]}" \
        "$journaux/$etape.log"
done
echo "Total: $total_reussis passed, $total_echoues failed"
exit "$echec"
