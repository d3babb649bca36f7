#!/usr/bin/env bash
# The installed window program on a real X server of its own (Xvfb), driven by real X key events
# (xdotool). First the scenarios both windows share (Scenarios.py, run by PiloteFenetre.py and
# read through the accessibility bus); then what only this window has, checked on the screen
# (ImageMagick): the keyboard reaches every control by its tab order (tested in tests/qt), and the
# screen is read by the colours of the window, never by where its controls lie.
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

for outil in Xvfb xdotool import convert compare cmake; do
    command -v "$outil" >/dev/null || echouer "$outil est introuvable (paquets xvfb, xdotool, imagemagick)"
done

source "$(dirname "$0")/../../scripts/xvfb.sh"
vbnum_preparer_travail vbnum-e2e

rm -rf "$captures"
mkdir -p "$captures"

prefixe=$travail/prefixe
timeout 120 cmake --install "$construction" --prefix "$prefixe" >"$travail/installation.log" ||
    echouer "cmake --install a échoué : $(cat "$travail/installation.log")"
for fichier in vbnum vbnum-cli Vbnum.ini confetti.jpg; do
    [ -e "$prefixe/lib/vbnum/$fichier" ] || echouer "l'installation ne met pas $fichier dans lib/vbnum/"
done

# Xvfb chooses a free display itself and writes its number once it accepts clients.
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

# marine IMAGE DESTINATION: the result's navy words alone, white on black. The cores of their
# letters are dark, with red and green equal and well below blue; nothing else in the window is
# (the picture's pale sky and bright confetti, the black and grey of the other controls).
marine() {
    convert "$1" -alpha off -fx 'r < 0.3 && g < 0.3 && abs(r-g) < 0.05 && b - r > 0.2 ? 1 : 0' "$2"
}
# pixels_marine IMAGE: how many pixels of the window are the result's words.
pixels_marine() {
    marine "$1" "$travail/marine.png" &&
        convert "$travail/marine.png" -format '%[fx:round(mean*w*h)]' info:
}
resultat_ecrit() {
    capturer "$travail/ecran.png" && [ "$(pixels_marine "$travail/ecran.png")" -gt 50 ]
}
resultat_vide() {
    capturer "$travail/ecran.png" && [ "$(pixels_marine "$travail/ecran.png")" -eq 0 ]
}
# touches TOUCHE...: real key presses, one after the other, into the window.
touches() {
    timeout 10 xdotool key --delay 60 "$@"
}
# pixels_differents A B: how many pixels differ between two screenshots of the same size.
pixels_differents() {
    compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 || true
}

# --- What both windows do, as the scenario table says, read through the desktop's accessibility
# bus, as a screen reader reads it: a private session bus, a home and a runtime folder of its
# own, the program run as a user starts it. ---
for outil in dbus-run-session /usr/bin/python3; do
    command -v "$outil" >/dev/null || echouer "$outil est introuvable (paquets dbus-daemon, python3-pyatspi)"
done
mkdir -p "$travail/maison"
mkdir -m 700 "$travail/execution"
HOME=$travail/maison XDG_RUNTIME_DIR=$travail/execution \
    timeout 560 env -u QT_ACCESSIBILITY -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON -u NO_AT_BRIDGE \
    dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/PiloteFenetre.py" qt \
    "$prefixe/bin/vbnum" "$captures" 2>"$travail/pilote.erreurs" ||
    echouer "la fenêtre ne suit pas les scénarios communs : $(grep -v '^dbus-daemon' "$travail/pilote.erreurs")"

# --- What only this window shows on the screen: its size, its words drawn, a refusal's colour,
# the picture at any size, then "Autre conversion" and "FIN". ---
demarrer installe "$prefixe/bin"
programme=$pid
attendre 30 "la fenêtre « $titre » ne s'affiche pas" trouver_fenetre "$titre" "$programme"
eval "$(xdotool getwindowgeometry --shell "$fenetre")"
if [ "$WIDTH" -ne 427 ] || [ "$HEIGHT" -ne 284 ]; then
    echouer "la fenêtre mesure ${WIDTH} × ${HEIGHT} au lieu de 427 × 284"
fi
resultat_vide || echouer "la zone du résultat n'est pas blanche au démarrage"

# No window manager runs here: the window gets the keyboard from the server directly.
timeout 5 xdotool windowfocus --sync "$fenetre"
timeout 10 xdotool type --delay 40 '21.5'
timeout 5 xdotool key Return
attendre 10 "rien ne s'écrit dans la zone du résultat après 21.5 et Entrée" resultat_ecrit
sleep 0.3
capturer "$captures/conversion.png"

# The longest results: the page keys, from the box, bring their last words into view, drawn.
for nombre in 999999999999,999999999999 777777777777,777777777777; do
    touches ctrl+a BackSpace
    timeout 10 xdotool type --delay 40 "$nombre"
    touches Return Next Next Next
    sleep 0.3
    capturer "$captures/long-$nombre-fin.png"
    [ "$(pixels_marine "$captures/long-$nombre-fin.png")" -gt 50 ] ||
        echouer "aucun mot dans le cadre en bas de $nombre"
done

# --- A refusal does not look like words: none of the words' navy, but its own dark red (its
# slanted letters and its border, signs beside the colour). Look at this screenshot. ---
touches ctrl+a BackSpace
timeout 10 xdotool type --delay 40 '1.2.3'
touches Return
sleep 0.3
capturer "$captures/refus.png"
[ "$(pixels_marine "$captures/refus.png")" -eq 0 ] ||
    echouer "le refus de 1,2,3 est écrit comme des mots, en bleu marine (voir $captures/refus.png)"
rouges=$(convert "$captures/refus.png" -alpha off \
    -fx 'r > 0.45 && g < 0.2 && b < 0.2 ? 1 : 0' -format '%[fx:round(mean*w*h)]' info:)
[ "$rouges" -gt 1000 ] ||
    echouer "le refus de 1,2,3 n'a que $rouges pixels de sa couleur (voir $captures/refus.png)"

# --- The window as large as the screen: the picture decoded again from the file at that size,
# not stretched from its first one. Look at this screenshot. ---
timeout 5 xdotool windowmove "$fenetre" 0 0 windowsize "$fenetre" 1024 768
sleep 1
capturer "$captures/agrandie.png"
taille=$(identify -format '%wx%h' "$captures/agrandie.png")
[ "${taille%%x*}" -gt 700 ] || echouer "la fenêtre ne s'agrandit pas ($taille)"
source_image=$prefixe/lib/vbnum/confetti.jpg
convert "$source_image" -resize "$taille!" "$travail/nette.png"
convert "$source_image" -resize '427x284!' -resize "$taille!" "$travail/floue.png"
# ecart_agrandie IMAGE: how far the window's lower part (no control there) is from IMAGE's.
ecart_agrandie() {
    convert "$captures/agrandie.png" -gravity south -crop 100%x40%+0+0 +repage "$travail/ici.png"
    convert "$1" -gravity south -crop 100%x40%+0+0 +repage "$travail/la.png"
    { compare -metric RMSE "$travail/ici.png" "$travail/la.png" null: 2>&1 || true; } |
        sed 's/.*(\(.*\))/\1/'
}
nette=$(ecart_agrandie "$travail/nette.png")
floue=$(ecart_agrandie "$travail/floue.png")
awk -v n="$nette" -v f="$floue" 'BEGIN { exit !(n + 0 < 0.8 * f) }' ||
    echouer "l'image agrandie est étirée depuis sa première taille (écart $nette au fichier, $floue à l'image floue ; voir $captures/agrandie.png)"
timeout 5 xdotool windowsize "$fenetre" 427 284

# "Autre conversion", fifth after the box in the tab order while it shows (after the chosen way
# of writing, « Au féminin », "Convertir" and "FIN").
touches Tab Tab Tab Tab Tab space
attendre 10 "la zone du résultat ne redevient pas blanche après « Autre conversion »" resultat_vide
capturer "$captures/autre-conversion.png"

# Back in the box, which "Autre conversion" gives the focus to; "FIN" is fourth after it.
touches Tab Tab Tab Tab space
attendre 15 "« FIN » ne termine pas le programme" termine "$programme"
statut=0
wait "$programme" || statut=$?
[ "$statut" -eq 0 ] || echouer "après « FIN », le programme rend le code $statut"

# --- A dark desktop theme: the window looks as under the light one. ---
compgen -G '/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so' >/dev/null ||
    echouer "le module gtk3 de Qt manque (paquet qt6-gtk-platformtheme) : pas de thème sombre à essayer"
for theme in clair sombre; do
    if [ "$theme" = sombre ]; then
        export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
    fi
    demarrer "theme-$theme" "$prefixe/bin"
    programme=$pid
    attendre 30 "la fenêtre ne s'affiche pas (thème $theme)" trouver_fenetre "$titre" "$programme"
    timeout 5 xdotool windowfocus --sync "$fenetre"
    timeout 10 xdotool type --delay 40 '21,5'
    touches Return
    attendre 10 "rien ne s'écrit dans la zone du résultat (thème $theme)" resultat_ecrit
    sleep 0.3
    capturer "$captures/theme-$theme.png"
    touches Tab Tab Tab Tab space
    attendre 15 "« FIN » ne termine pas le programme (thème $theme)" termine "$programme"
    wait "$programme" || true
done
unset QT_QPA_PLATFORMTHEME GTK_THEME
differents=$(pixels_differents "$captures/theme-clair.png" "$captures/theme-sombre.png")
# The buttons' captions may take the desktop's font; any other change is a colour changed.
[ "$differents" -lt 1500 ] ||
    echouer "$differents pixels changent sous le thème sombre (voir $captures/theme-*.png)"

# --- The buttons' captions whole, whatever the desktop's font and scale. ---
# The desktop's font comes through Qt's GTK module, from the GTK settings, as on a GNOME desktop.
# Each button is cut from the screenshot at its place (the layout's, times the scale), its
# border left out, and its caption's dark letters found in it: their first and last columns
# must lie clear of the button's edges, with as much room on the left as on the right, which a
# caption cut by the button never has.
bouton() { # bouton IMAGE ECHELLE GAUCHE HAUT LARGEUR HAUTEUR: "gauche droite" margins, in pixels
    local bord
    bord=$(awk -v e="$2" 'BEGIN { printf "%d", 3 * e + 0.999 }')
    convert "$1" -crop "$(awk -v e="$2" -v g="$3" -v h="$4" -v l="$5" -v t="$6" -v b="$bord" \
        'BEGIN { printf "%dx%d+%d+%d", l * e - 2 * b, t * e - 2 * b, g * e + b, h * e + b }')" +repage \
        -alpha off -fx 'r < 0.35 && g < 0.35 && b < 0.35 ? 1 : 0' "$travail/bouton.png"
    convert "$travail/bouton.png" -format '%[fx:w] %@' info: |
        awk '{ split($2, t, /[x+]/); print t[3], $1 - t[3] - t[1] }'
}
mkdir -p "$travail/gtk/gtk-3.0"
for essai in "9 1" "11 1" "12 1" "16 1" "11 1.5" "16 1.5" "12 2" "16 2"; do
    read -r points echelle <<<"$essai"
    printf '[Settings]\ngtk-font-name=DejaVu Sans %s\n' "$points" >"$travail/gtk/gtk-3.0/settings.ini"
    XDG_CONFIG_HOME=$travail/gtk QT_QPA_PLATFORMTHEME=gtk3 QT_SCALE_FACTOR=$echelle \
        demarrer "police-$points-$echelle" "$prefixe/bin"
    programme=$pid
    attendre 30 "la fenêtre ne s'affiche pas (police $points pt, échelle $echelle)" \
        trouver_fenetre "$titre" "$programme"
    timeout 5 xdotool windowfocus --sync "$fenetre"
    # "Convertir" by its letter, as the caption shows it.
    touches 7 alt+c
    attendre 10 "Alt+C n'écrit rien dans le cadre (police $points pt, échelle $echelle)" resultat_ecrit
    sleep 0.3
    capture=$captures/police-$points-pt-echelle-$echelle.png
    capturer "$capture"
    for place in "Autre conversion:248 248 113 25" "FIN:376 248 41 25" "Convertir:168 88 81 25"; do
        read -r gauche droite <<<"$(bouton "$capture" "$echelle" ${place#*:})"
        if [ "$gauche" -lt 2 ] || [ "$droite" -lt 2 ] ||
            [ $((gauche > droite ? gauche - droite : droite - gauche)) -gt "$(awk -v e="$echelle" 'BEGIN { printf "%d", 2 * e + 1 }')" ]; then
            echouer "« ${place%%:*} » ne s'affiche pas en entier (police $points pt, échelle $echelle : marges $gauche et $droite ; voir $capture)"
        fi
    done
    kill "$programme"
    wait "$programme" 2>/dev/null || true
done

# --- An install without its picture, or with a picture cut short. The messages are set as French
# typography sets them, a no-break space inside « ». ---
for cas in sans-image image-coupee; do
    cp -R "$prefixe/lib/vbnum" "$travail/$cas"
    if [ "$cas" = sans-image ]; then
        rm "$travail/$cas/confetti.jpg"
        attendu="« $travail/$cas/confetti.jpg » est introuvable"
    else
        head -c 5000 "$prefixe/lib/vbnum/confetti.jpg" >"$travail/$cas/confetti.jpg"
        attendu="« $travail/$cas/confetti.jpg » est endommagée"
    fi
    demarrer "$cas" "$travail/$cas"
    programme=$pid
    # The message carries the window's title; it is the program's only window, and not the main
    # one (which has the number box).
    attendre 30 "aucun message d'erreur ne s'affiche ($cas)" trouver_fenetre "$titre" "$programme"
    capturer "$captures/$cas.png"
    [ "$(timeout 5 xdotool search --all --onlyvisible --pid "$programme" --name "^$titre\$" 2>/dev/null | wc -l)" -eq 1 ] ||
        echouer "la fenêtre principale s'affiche ($cas)"
    geometrie=$(timeout 5 xdotool getwindowgeometry "$fenetre" | sed -n 's/.*Geometry: //p')
    [ "$geometrie" != "427x284" ] || echouer "la fenêtre principale s'affiche ($cas)"
    grep -q "$attendu" "$travail/$cas.erreurs" || echouer "la sortie d'erreur ne dit pas : $attendu"
    # Only the program's own French words: none of the image reader's English.
    [ "$(wc -l <"$travail/$cas.erreurs")" -eq 1 ] ||
        echouer "la sortie d'erreur porte d'autres lignes que le message ($cas)"
    # The message stays until the user dismisses it, as the user here does.
    vbnum_fermer_message "$programme" "$fenetre" 15 "$cas"
done

echo "Fenêtre réelle : scénarios communs, mots et refus à l'écran, image agrandie, « Autre conversion », « FIN », thème sombre, légendes entières à toute police et échelle, image manquante ou coupée vérifiés."
echo "Captures : $captures"
