#!/usr/bin/env bash
# The install of missing Debian packages (scripts/dependances.sh), as a user with sudo meets it,
# with stand-ins for id, sudo, dpkg-query and apt-get on the PATH:
# - sudo clears the environment, and apt-get still runs with DEBIAN_FRONTEND=noninteractive;
# - what apt and dpkg print stays out of the terminal while all goes well, and no log is named;
# - a failure prints the log's path and its end, and the function fails;
# - run.sh's list installs no test tool.
#
#   TestDependances.sh SOURCE_DIR
set -euo pipefail

source_dir=$1
echecs=0
echouer() {
    echo "ÉCHEC : $*" >&2
    echecs=$((echecs + 1))
}

travail=$(mktemp -d "${TMPDIR:-/tmp}/vbnum-dependances.XXXXXX")
trap 'rm -rf "$travail"' EXIT
mkdir "$travail/outils"
cat >"$travail/outils/id" <<'FIN'
#!/bin/sh
echo 1000
FIN
cat >"$travail/outils/sudo" <<'FIN'
#!/bin/sh
# As sudo's env_reset does: the command gets a bare environment.
exec env -i PATH="$PATH" APPELS="$APPELS" ECHEC_APT="$ECHEC_APT" "$@"
FIN
cat >"$travail/outils/dpkg-query" <<'FIN'
#!/bin/sh
exit 1
FIN
cat >"$travail/outils/apt-get" <<'FIN'
#!/bin/sh
echo "apt-get DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} $*" >>"$APPELS"
i=0
while [ $i -lt 200 ]; do echo "Unpacking paquet-$i (1.0) ..."; i=$((i + 1)); done
case " $* " in
*" install "*)
    if [ -n "$ECHEC_APT" ]; then
        echo "E: Unable to locate package $ECHEC_APT" >&2
        exit 100
    fi
    ;;
esac
FIN
chmod +x "$travail/outils/"*

installer() { # installer ECHEC_APT PAQUET...: the function under the stand-ins
    local echec=$1
    shift
    : >"$travail/appels"
    (
        export PATH="$travail/outils:$PATH" APPELS="$travail/appels" ECHEC_APT="$echec"
        export TMPDIR="$travail"
        unset DEBIAN_FRONTEND
        source "$source_dir/scripts/dependances.sh"
        vbnum_installer_dependances "$@"
    ) >"$travail/sortie" 2>"$travail/erreurs"
}

# --- All goes well: one line, the packages named, nothing of apt's, and no log named that is
#     then removed. ---
installer "" cmake qt6-base-dev || echouer "l'installation réussie échoue : $(cat "$travail/erreurs")"
[ "$(wc -l <"$travail/sortie")" -eq 1 ] && grep -q 'cmake qt6-base-dev' "$travail/sortie" ||
    echouer "l'installation réussie n'écrit pas une ligne qui nomme les paquets : $(cat "$travail/sortie")"
! grep -q 'vbnum-paquets\.' "$travail/sortie" ||
    echouer "l'installation réussie nomme un journal qu'elle efface : $(cat "$travail/sortie")"
[ ! -s "$travail/erreurs" ] || echouer "l'installation réussie écrit sur l'erreur : $(cat "$travail/erreurs")"
grep -q '^apt-get DEBIAN_FRONTEND=noninteractive .*install --no-install-recommends cmake qt6-base-dev$' \
    "$travail/appels" || echouer "apt-get install ne reçoit pas DEBIAN_FRONTEND à travers sudo : $(cat "$travail/appels")"
[ -z "$(find "$travail" -maxdepth 1 -name 'vbnum-paquets.*')" ] ||
    echouer "le journal d'une installation réussie reste"

# --- A failure: the log's path and its end, on standard error. ---
if installer absent cmake; then
    echouer "une installation qui échoue réussit"
fi
journal=$(find "$travail" -maxdepth 1 -name 'vbnum-paquets.*')
[ -n "$journal" ] && grep -qF "« $journal »" "$travail/erreurs" ||
    echouer "l'échec ne donne pas le chemin du journal : $(cat "$travail/erreurs")"
grep -q '^E: Unable to locate package absent$' "$travail/erreurs" ||
    echouer "l'échec ne montre pas la fin du journal : $(cat "$travail/erreurs")"

# --- run.sh installs no test tool. ---
(
    source "$source_dir/scripts/dependances.sh"
    for outil in googletest clang xvfb lintian wine strace; do
        for paquet in "${VBNUM_PAQUETS_LANCER[@]}"; do
            [ "$paquet" != "$outil" ] || { echo "$outil"; exit 1; }
        done
    done
    grep -q 'vbnum_installer_dependances "${VBNUM_PAQUETS_LANCER\[@\]}"' "$source_dir/run.sh"
) >"$travail/lancer" || echouer "run.sh installe un outil de test : $(cat "$travail/lancer")"

[ "$echecs" -eq 0 ] || exit 1
echo "Installation des paquets : silencieuse, DEBIAN_FRONTEND à travers sudo, journal sur échec."
