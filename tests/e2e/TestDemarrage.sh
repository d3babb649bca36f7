#!/usr/bin/env bash
# vbnum started as launchers and scripts start it: asked for its help or its version where no
# display exists, and started with its standard descriptors closed.
#
#   TestDemarrage.sh PROGRAMME
#
# --help, -h and --version must answer and end without a display, and say so when their answer
# cannot be written; the window must show with standard error closed, and with all three
# standard descriptors closed. Every wait is bounded, and every process the test starts is ended
# on the way out.
set -euo pipefail

programme=$1
titre='Conversion de nombres en lettres'

echouer() {
    echo "ÉCHEC : $*" >&2
    exit 1
}

for outil in Xvfb xdotool; do
    command -v "$outil" >/dev/null || echouer "$outil est introuvable (paquets xvfb, xdotool)"
done

source "$(dirname "$0")/../../scripts/xvfb.sh"
vbnum_preparer_travail vbnum-demarrage

# --- No display at all: the answers come before Qt is started. ---
sans_affichage() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$programme" "$@"
}
for option in --help -h; do
    statut=0
    aide=$(sans_affichage "$option" 2>"$travail/aide.erreurs") || statut=$?
    [ "$statut" -eq 0 ] || echouer "vbnum $option sans affichage rend le code $statut : $(cat "$travail/aide.erreurs")"
    [[ $aide == "Usage : vbnum "* ]] || echouer "vbnum $option n'affiche pas l'aide : $aide"
    [[ $aide == *"--version"* ]] || echouer "l'aide de vbnum ne cite pas --version"
done
statut=0
version=$(sans_affichage --version) || statut=$?
if [ "$statut" -ne 0 ] || [ "$version" != "1.00" ]; then
    echouer "vbnum --version sans affichage donne « $version » et le code $statut"
fi

# An answer that cannot be written is no success.
for redirection in /dev/full ferme; do
    statut=0
    if [ "$redirection" = ferme ]; then
        sans_affichage --help >&- 2>"$travail/ecriture.erreurs" || statut=$?
    else
        sans_affichage --help >"$redirection" 2>"$travail/ecriture.erreurs" || statut=$?
    fi
    [ "$statut" -eq 3 ] || echouer "vbnum --help vers $redirection rend le code $statut au lieu de 3"
    grep -q "^vbnum : écriture impossible sur la sortie standard : " "$travail/ecriture.erreurs" ||
        echouer "vbnum --help vers $redirection ne dit pas que l'écriture a échoué"
done

# --- No display to open the window on: a French message and a failure, never Qt's abort. ---
for affichage in aucun mauvais wayland; do
    statut=0
    case $affichage in
    aucun) sans_affichage 2>"$travail/affichage.erreurs" || statut=$? ;;
    mauvais) env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987 timeout 20 "$programme" \
        2>"$travail/affichage.erreurs" || statut=$? ;;
    wayland) env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-vbnum timeout 20 "$programme" \
        2>"$travail/affichage.erreurs" || statut=$? ;;
    esac
    [ "$statut" -eq 1 ] || echouer "vbnum sans affichage ($affichage) rend le code $statut au lieu de 1"
    [ "$(cat "$travail/affichage.erreurs")" = "$(head -n 1 "$travail/affichage.erreurs")" ] &&
        grep -q "^vbnum : aucun affichage graphique n'est accessible" "$travail/affichage.erreurs" ||
        echouer "vbnum sans affichage ($affichage) ne le dit pas en une ligne française : $(cat "$travail/affichage.erreurs")"
done
grep -q "DISPLAY vaut « :987 »" "$travail/affichage.erreurs" 2>/dev/null ||
    grep -q "DISPLAY n'est pas définie" "$travail/affichage.erreurs" ||
    echouer "le message ne dit pas ce qu'était DISPLAY"

# --- Under X, started without its standard descriptors. ---
vbnum_demarrer_xvfb "$travail" || { processus+=("$VBNUM_XVFB_PID"); echouer "pas de serveur X"; }
processus+=("$VBNUM_XVFB_PID")
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR

fenetre_visible() { # fenetre_visible PID
    [ -n "$(timeout 5 xdotool search --all --onlyvisible --pid "$1" --name "^$titre\$" 2>/dev/null)" ]
}

# fenetre_montree PID QUOI: the program PID, vbnum as QUOI says, shows its window within 30 s
# without stopping first; it is ended then.
fenetre_montree() {
    local pid=$1 quoi=$2 limite=$((SECONDS + 30))
    until fenetre_visible "$pid"; do
        kill -0 "$pid" 2>/dev/null || echouer "$quoi s'arrête sans montrer sa fenêtre"
        ((SECONDS < limite)) || echouer "$quoi ne montre pas sa fenêtre en 30 s"
        sleep 0.1
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

# montrer QUOI: vbnum, started with the redirections QUOI names, must show its window.
montrer() {
    local quoi=$1 pid
    case $quoi in
    erreurs) "$programme" 2>&- & ;;
    toutes) "$programme" <&- >&- 2>&- & ;;
    esac
    pid=$!
    processus+=("$pid")
    fenetre_montree "$pid" "vbnum ($quoi fermées)"
}
montrer erreurs
montrer toutes

# An option that is none of the program's is named, and nothing opens; Qt's own still work.
statut=0
timeout 20 "$programme" --aide 21,5 2>"$travail/option.erreurs" || statut=$?
[ "$statut" -eq 2 ] || echouer "vbnum --aide 21,5 rend le code $statut au lieu de 2"
grep -qx "vbnum : option inconnue : --aide" "$travail/option.erreurs" ||
    echouer "vbnum --aide ne nomme pas l'option : $(cat "$travail/option.erreurs")"
"$programme" -platform xcb &
pid=$!
processus+=("$pid")
fenetre_montree "$pid" "vbnum -platform xcb"

echo "Démarrage : --help, -h et --version sans affichage, pas d'affichage, option inconnue, fenêtre sans descripteurs standard vérifiés."
