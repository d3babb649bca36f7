#!/usr/bin/env bash
# The installed window program on a real X server of its own (Xvfb), driven by real X key and
# mouse events (xdotool) and checked on the screen (ImageMagick).
#
#   TestFenetreReelle.sh BUILD_DIR CAPTURES_DIR
#
# Installs BUILD_DIR into a temporary prefix and starts the installed vbnum from another working
# directory: it must find its lexicon and its picture beside itself. Screenshots stay in
# CAPTURES_DIR. Every wait is bounded, and every process the test starts is ended on the way out.
set -euo pipefail

construction=$1
captures=$2
titre='Conversion de nombres en lettres'

echouer() {
    echo "ÉCHEC : $*" >&2
    local erreurs
    for erreurs in "${travail:-/nonexistent}"/*.erreurs; do
        [ -s "$erreurs" ] && echo "--- sortie d'erreur de vbnum ($(basename "$erreurs" .erreurs)) :" >&2 &&
            cat "$erreurs" >&2
    done
    exit 1
}

for outil in Xvfb xdotool import convert cmake; do
    command -v "$outil" >/dev/null || echouer "$outil est introuvable (paquets xvfb, xdotool, imagemagick)"
done

travail=$(mktemp -d "${TMPDIR:-/tmp}/vbnum-e2e.XXXXXX")
processus=()
nettoyer() {
    local pid
    for pid in "${processus[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${processus[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$travail"
}
trap nettoyer EXIT
trap 'exit 1' INT TERM

# attendre SECONDES QUOI COMMANDE...: runs COMMANDE until it succeeds, at most SECONDES.
attendre() {
    local duree=$1 quoi=$2
    local limite=$((SECONDS + duree))
    shift 2
    until "$@"; do
        ((SECONDS < limite)) || echouer "$quoi (après $duree s d'attente)"
        sleep 0.1
    done
}

rm -rf "$captures"
mkdir -p "$captures"

prefixe=$travail/prefixe
timeout 120 cmake --install "$construction" --prefix "$prefixe" >"$travail/installation.log" ||
    echouer "cmake --install a échoué : $(cat "$travail/installation.log")"
for fichier in vbnum vbnum-cli Vbnum.ini confetti.jpg; do
    [ -e "$prefixe/lib/vbnum/$fichier" ] || echouer "l'installation ne met pas $fichier dans lib/vbnum/"
done

# Xvfb chooses a free display itself and writes its number once it accepts clients.
source "$(dirname "$0")/../../scripts/xvfb.sh"
vbnum_demarrer_xvfb "$travail" || { processus+=("$VBNUM_XVFB_PID"); echouer "pas de serveur X"; }
processus+=("$VBNUM_XVFB_PID")

# The program runs as a user starts it: the system's language and no Qt settings of ours.
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
mkdir -p "$travail/ailleurs"

# demarrer NOM DOSSIER_BIN: starts DOSSIER_BIN/vbnum from another folder; its id goes to $pid.
demarrer() {
    (cd "$travail/ailleurs" && exec "$2/vbnum") >"$travail/$1.sortie" 2>"$travail/$1.erreurs" &
    pid=$!
    processus+=("$pid")
}

# trouver_fenetre NOM PID: the visible window of that name shown by that process, into $fenetre.
trouver_fenetre() {
    fenetre=$(timeout 5 xdotool search --all --onlyvisible --pid "$2" --name "^$1\$" 2>/dev/null |
        head -n 1) && [ -n "$fenetre" ]
}

capturer() { # capturer FICHIER: the window alone
    timeout 10 import -window "$fenetre" "$1"
}

# non_blancs IMAGE X Y LARGEUR HAUTEUR: how many pixels of that part of the window are not pure
# white. The result label lies at 16,144 and measures 387 × 88.
non_blancs() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -fill black +opaque white \
        -format '%[fx:round((1-mean)*w*h)]' info:
}
resultat_ecrit() {
    capturer "$travail/ecran.png" && [ "$(non_blancs "$travail/ecran.png" 16 144 387 88)" -gt 0 ]
}
resultat_vide() {
    capturer "$travail/ecran.png" && [ "$(non_blancs "$travail/ecran.png" 16 144 387 88)" -eq 0 ]
}

termine() { ! kill -0 "$1" 2>/dev/null; }

# --- A conversion, then "Autre conversion", then "FIN". ---
demarrer installe "$prefixe/bin"
programme=$pid
attendre 30 "la fenêtre « $titre » ne s'affiche pas" trouver_fenetre "$titre" "$programme"
eval "$(xdotool getwindowgeometry --shell "$fenetre")"
if [ "$WIDTH" -ne 427 ] || [ "$HEIGHT" -ne 284 ]; then
    echouer "la fenêtre mesure ${WIDTH} × ${HEIGHT} au lieu de 427 × 284"
fi
resultat_vide || echouer "la zone du résultat n'est pas blanche au démarrage"
capturer "$captures/depart.png"

# No window manager runs here: the window gets the keyboard from the server directly.
timeout 5 xdotool windowfocus --sync "$fenetre"
timeout 10 xdotool type --delay 40 '21.5'
timeout 5 xdotool key Return
attendre 10 "rien ne s'écrit dans la zone du résultat après 21.5 et Entrée" resultat_ecrit
sleep 0.3
capturer "$captures/conversion.png"
# The words of 21,5 hold on one line; the lexicon's refusal, with the long path of the
# install, would run onto a second. A blank second line thus says the words were found.
[ "$(non_blancs "$captures/conversion.png" 16 168 387 64)" -eq 0 ] ||
    echouer "le résultat déborde sur une deuxième ligne : le lexique installé n'a pas servi ? (voir $captures/conversion.png)"

timeout 5 xdotool mousemove --window "$fenetre" 304 260 click 1 # "Autre conversion"
attendre 10 "la zone du résultat ne redevient pas blanche après « Autre conversion »" resultat_vide
capturer "$captures/autre-conversion.png"

timeout 5 xdotool mousemove --window "$fenetre" 396 260 click 1 # "FIN"
attendre 15 "« FIN » ne termine pas le programme" termine "$programme"
statut=0
wait "$programme" || statut=$?
[ "$statut" -eq 0 ] || echouer "après « FIN », le programme rend le code $statut"

# --- An install without its picture. ---
cp -R "$prefixe/lib/vbnum" "$travail/sans-image"
rm "$travail/sans-image/confetti.jpg"
demarrer sans-image "$travail/sans-image"
programme=$pid
attendre 30 "aucun message d'erreur ne s'affiche sans confetti.jpg" trouver_fenetre vbnum "$programme"
capturer "$captures/image-manquante.png"
[ -z "$(timeout 5 xdotool search --all --onlyvisible --pid "$programme" --name "^$titre\$" 2>/dev/null)" ] ||
    echouer "la fenêtre principale s'affiche alors que l'image manque"
grep -q "« $travail/sans-image/confetti.jpg » est introuvable" "$travail/sans-image.erreurs" ||
    echouer "la sortie d'erreur ne nomme pas l'image manquante"
# The message stays until the user dismisses it, as the user here does.
termine "$programme" && echouer "le programme n'attend pas que le message soit lu"
timeout 5 xdotool windowfocus --sync "$fenetre"
timeout 5 xdotool key Return
attendre 15 "le programme ne se termine pas une fois le message fermé" termine "$programme"
statut=0
wait "$programme" || statut=$?
[ "$statut" -ne 0 ] || echouer "sans son image, le programme rend le code 0"

echo "Fenêtre réelle : conversion, « Autre conversion », « FIN » et image manquante vérifiées."
echo "Captures : $captures"
