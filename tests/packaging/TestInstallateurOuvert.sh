#!/usr/bin/env bash
# The installer and the uninstaller while a program of their folder runs, under Wine, on an X
# server of its own (Xvfb), driven by real X key events (xdotool).
#
#   TestInstallateurOuvert.sh INSTALLATEUR SOURCES PREFIXE_MODELE
#
# PREFIXE_MODELE is a Wine prefix made for this test alone, once, and never run in: each run
# works in a fresh copy of it. Every step is judged by what it left (the files, their dates, the
# uninstall entry) and by its status, never by a message alone:
# - installed silently, then the window program started from the folder;
# - a silent reinstall and a silent uninstall end with a failure status and change nothing: no
#   file newer, none gone, the uninstall entry there;
# - interactively, the installer stops on the page that asks to close the program: Réessayer
#   while it runs changes nothing, Annuler leaves everything as it was with a failure status;
#   once the program is closed, Réessayer installs, with the status 0;
# - interactively, the uninstaller stops the same way, and cancelled keeps the files and the
#   entry; once the program is closed it removes them.
set -euo pipefail

installateur=$(realpath "$1")
racine=$(realpath "$2")
modele=$(realpath -m "$3")
export LC_ALL=C.UTF-8
echecs=0
echouer() {
    echo "ÉCHEC : $*" >&2
    echecs=$((echecs + 1))
}
fatal() {
    echo "ÉCHEC : $*" >&2
    exit 1
}

for outil in Xvfb xdotool wine wineserver; do
    command -v "$outil" >/dev/null || fatal "$outil est introuvable (paquets xvfb, xdotool, wine)"
done

source "$racine/scripts/xvfb.sh"
# As the helpers' own, but a wait that ends in vain is counted and the test goes on.
attendre() {
    local duree=$1 quoi=$2
    local limite=$((SECONDS + duree))
    shift 2
    until "$@"; do
        if ((SECONDS >= limite)); then
            echouer "$quoi (après $duree s d'attente)"
            return 1
        fi
        sleep 0.1
    done
}
vbnum_preparer_travail vbnum-installateur-ouvert
vbnum_demarrer_xvfb "$travail" || { processus+=("$VBNUM_XVFB_PID"); fatal "pas de serveur X"; }
processus+=("$VBNUM_XVFB_PID")

prefixe=$travail/prefixe
wine=$racine/scripts/sous-wine.sh
VBNUM_WINEPREFIX=$modele "$wine" cmd /c exit >/dev/null 2>&1 ||
    fatal "Wine ne démarre pas dans le préfixe « $modele »"
WINEPREFIX=$modele wineserver --wait
cp -a "$modele" "$prefixe"
export VBNUM_WINEPREFIX=$prefixe WINEPREFIX=$prefixe VBNUM_WINE_AFFICHAGE=$DISPLAY
trap 'wineserver -k 2>/dev/null || true; vbnum_nettoyer_travail' EXIT
cp "$installateur" "$travail/installation.exe"
installation=$travail/installation.exe

locale_windows=$("$wine" cmd /c echo '%LOCALAPPDATA%' | tr -d '\r')
dossier_windows="$locale_windows\\Programs\\vbnum"
dossier=$("$wine" winepath -u "$dossier_windows" | tr -d '\r')
cle='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\vbnum'
entree_presente() { "$wine" reg query "$cle" >/dev/null 2>&1; }

# statut COMMANDE...: the command's status, whatever it is.
statut() {
    local code=0
    "$@" >/dev/null 2>&1 || code=$?
    echo "$code"
}

# The folder as installed, every file dated 2020, so that a file an install writes shows.
dater() { find "$dossier" -type f -exec touch -d 2020-01-01 {} +; }
inchange() { # inchange CAS: no file newer, none gone
    local neufs
    neufs=$(find "$dossier" -type f -newermt 2021-01-01 | sed "s|^$dossier/||" | tr '\n' ' ')
    [ -z "$neufs" ] || echouer "$1 : des fichiers ont été écrits dans le dossier : $neufs"
    diff <(cd "$dossier" && find . -type f | LC_ALL=C sort) "$travail/fichiers" >&2 ||
        echouer "$1 : des fichiers manquent (ci-dessus)"
    entree_presente || echouer "$1 : l'entrée de désinstallation a disparu"
}

# --- Installed, then the window program started from its folder. ---
code=$(statut "$wine" "$installation" /S)
[ "$code" = 0 ] || fatal "l'installation silencieuse rend $code"
wineserver --wait
[ -f "$dossier/vbnum.exe" ] || fatal "l'installation ne pose pas vbnum.exe dans $dossier"
dater
(cd "$dossier" && find . -type f | LC_ALL=C sort) >"$travail/fichiers"

titre='Conversion de nombres en lettres'
fenetre_programme() { timeout 5 xdotool search --onlyvisible --name "^$titre\$" >/dev/null 2>&1; }
demarrer_programme() {
    (cd "$travail" && exec "$wine" "$dossier_windows\\vbnum.exe") >/dev/null 2>&1 &
    programme=$!
    processus+=("$programme")
    attendre 90 "la fenêtre de vbnum.exe ne s'affiche pas" fenetre_programme || exit 1
}
fermer_programme() {
    kill "$programme" 2>/dev/null || true
    wait "$programme" 2>/dev/null || true
    attendre 30 "vbnum.exe ne se ferme pas" eval '! fenetre_programme' || true
}
demarrer_programme

# --- Silent, with the program open: a failure status, nothing changed. ---
code=$(statut "$wine" "$installation" /S)
[ "$code" != 0 ] || echouer "la réinstallation silencieuse, programme ouvert, rend 0"
inchange "réinstallation silencieuse, programme ouvert"
# In place (_?=), so that its own status comes back.
code=$(statut "$wine" "$dossier_windows\\desinstaller.exe" /S "_?=$dossier_windows")
[ "$code" != 0 ] || echouer "la désinstallation silencieuse, programme ouvert, rend 0"
inchange "désinstallation silencieuse, programme ouvert"

# --- Interactively. ---
# The installer's window (its title names vbnum, the program's does not), found once it shows.
fenetre_assistant() {
    assistant=$(timeout 5 xdotool search --onlyvisible --name 'vbnum' 2>/dev/null | head -n 1) &&
        [ -n "$assistant" ]
}
touche() { # touche TOUCHE: to the installer's window, then a moment for the page to follow
    timeout 5 xdotool windowfocus --sync "$assistant" 2>/dev/null || true
    timeout 5 xdotool key --delay 80 "$1"
    sleep 2
}
lancer_assistant() { # lancer_assistant PROGRAMME ARGUMENT...: in the background, its pid in $assistant_pid
    "$wine" "$@" >/dev/null 2>&1 &
    assistant_pid=$!
    processus+=("$assistant_pid")
    attendre 60 "la fenêtre de $(basename "${1//\\//}") ne s'affiche pas" fenetre_assistant || true
    sleep 1
}
fini() { ! kill -0 "$assistant_pid" 2>/dev/null; }
code_assistant() {
    if ! attendre 60 "l'assistant ne se termine pas" fini >&2; then
        kill "$assistant_pid" 2>/dev/null || true
        echo "sans fin"
        return
    fi
    local code=0
    wait "$assistant_pid" || code=$?
    echo "$code"
}

# The installer: the folder page, then the page that asks to close the program.
lancer_assistant "$installation"
touche Return
touche Return # Réessayer, while the program still runs
fini && echouer "l'installateur se termine alors que le programme est ouvert"
inchange "installation, programme ouvert, Réessayer"
touche Escape # Annuler, then Oui to the question whether to leave
touche Return
code=$(code_assistant)
[ "$code" != 0 ] || echouer "l'installation annulée rend 0"
inchange "installation annulée, programme ouvert"

lancer_assistant "$installation"
touche Return
fermer_programme
touche Return # Réessayer: it installs
touche Return # the end of the copy, then the last page
# The last page: the program not started again, then Fermer.
touche space
touche Return
code=$(code_assistant)
[ "$code" = 0 ] || echouer "l'installation, une fois le programme fermé, rend $code"
[ -n "$(find "$dossier" -name vbnum-cli.exe -newermt 2021-01-01)" ] ||
    echouer "l'installation, une fois le programme fermé, n'a pas remplacé les programmes"
entree_presente || echouer "l'installation ne laisse pas d'entrée de désinstallation"
dater

# The uninstaller, in place so that its status comes back: the confirmation, then the page.
demarrer_programme
lancer_assistant "$dossier_windows\\desinstaller.exe" "_?=$dossier_windows"
touche Return
touche Return # Réessayer, while the program still runs
fini && echouer "le désinstallateur se termine alors que le programme est ouvert"
inchange "désinstallation, programme ouvert, Réessayer"
touche Escape
fini || touche Return
code=$(code_assistant)
[ "$code" != 0 ] || echouer "la désinstallation annulée rend 0"
inchange "désinstallation annulée, programme ouvert"

# Closed, then uninstalled as the entry says (the uninstaller copies itself away to run).
fermer_programme
lancer_assistant "$dossier_windows\\desinstaller.exe"
touche Return
touche Return
wineserver --wait
restes=$(cd "$dossier" 2>/dev/null && find . -type f | tr '\n' ' ') || true
[ -z "$restes" ] || echouer "la désinstallation, une fois le programme fermé, laisse : $restes"
entree_presente && echouer "la désinstallation, une fois le programme fermé, laisse son entrée"

[ "$echecs" -eq 0 ] || exit 1
echo "Installateur et désinstallateur, programme ouvert : sous Wine, silencieux et à la main," \
    "rien n'est changé et le code est un échec tant qu'il est ouvert ; fermé, ils font leur travail."
