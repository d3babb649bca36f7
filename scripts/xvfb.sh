#!/usr/bin/env bash
# Sourced by the scripts that need an X server of their own (the real-window tests, the window
# benchmark), with a working folder that is cleaned up after them.
#
# vbnum_demarrer_xvfb DOSSIER: starts Xvfb on a display it picks itself (-displayfd, so that runs
# side by side never collide), waits at most 20 s until it accepts clients, exports DISPLAY and
# sets VBNUM_XVFB_PID. The caller ends the server.
vbnum_demarrer_xvfb() {
    local dossier=$1 essai
    # -noreset: without it the server resets each time its last client leaves, and a program
    # that connects during that moment is refused (a slow start, under the sanitizers, loses
    # the race against the first xdotool that comes and goes).
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$dossier/affichage" \
        >"$dossier/xvfb.log" 2>&1 &
    VBNUM_XVFB_PID=$!
    for essai in $(seq 200); do
        if grep -q '^[0-9]' "$dossier/affichage" 2>/dev/null; then
            DISPLAY=":$(head -n 1 "$dossier/affichage")"
            export DISPLAY
            return 0
        fi
        kill -0 "$VBNUM_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "Xvfb ne démarre pas (essai $essai) : $(cat "$dossier/xvfb.log")" >&2
    return 1
}

# vbnum_preparer_travail NOM: makes $travail, a folder of the test's own, and the array
# `processus`; at exit, every process whose pid the test added there is ended and waited for,
# and the folder is removed.
vbnum_preparer_travail() {
    travail=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
    processus=()
    trap vbnum_nettoyer_travail EXIT
    trap 'exit 1' INT TERM
}

vbnum_nettoyer_travail() {
    local pid
    for pid in "${processus[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${processus[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$travail"
}

# attendre SECONDES QUOI COMMANDE...: runs COMMANDE until it succeeds, at most SECONDES, then
# fails with the caller's own `echouer`, saying QUOI did not happen.
attendre() {
    local duree=$1 quoi=$2
    local limite=$((SECONDS + duree))
    shift 2
    until "$@"; do
        ((SECONDS < limite)) || echouer "$quoi (après $duree s d'attente)"
        sleep 0.1
    done
}

# termine PID: the process has ended.
termine() { ! kill -0 "$1" 2>/dev/null; }

# vbnum_fermer_message PID FENETRE SECONDES CAS: the program PID shows an error message in the
# window FENETRE, which must wait for the user; Enter closes it, then the program must end within
# SECONDES with a failure status. Fails through the caller's `echouer`, naming CAS.
vbnum_fermer_message() {
    local programme=$1 fenetre=$2 duree=$3 cas=$4 statut=0
    termine "$programme" && echouer "le programme n'attend pas que le message soit lu ($cas)"
    timeout 5 xdotool windowfocus --sync "$fenetre"
    timeout 5 xdotool key --delay 80 Return
    attendre "$duree" "le programme ne se termine pas une fois le message fermé ($cas)" \
        termine "$programme"
    wait "$programme" || statut=$?
    [ "$statut" -ne 0 ] || echouer "le programme rend le code 0 ($cas)"
}
