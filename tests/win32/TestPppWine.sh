#!/usr/bin/env bash
# vbnum.exe under Wine at the screen resolutions a Windows desktop offers (96, 120, 144 and 192
# dots per inch), on an X server of its own with a window manager (openbox): the box's digits lie
# in the middle of its height at each, as in the Qt window, and a drag of the window's border, or
# the manager's own resize, leaves it no smaller than every control whole.
#
#   TestPppWine.sh BIN_DIR LECTEUR.exe CAPTURES_DIR PREFIXE_WINE
#
# Screenshots stay in CAPTURES_DIR. Every wait polls the window's state, within a bound; every
# process the test starts is ended on the way out.
set -euo pipefail

binaires=$(realpath "$1")
lecteur=$(realpath "$2")
captures=$3
prefixe=$4
racine=$(cd "$(dirname "$0")/../.." && pwd)
titre='Conversion de nombres en lettres'
export LC_ALL=C.UTF-8

echouer() {
    echo "ÉCHEC : $*" >&2
    local erreurs
    for erreurs in "${travail:-/nonexistent}"/*.erreurs; do
        [ -s "$erreurs" ] && echo "--- sortie d'erreur ($(basename "$erreurs" .erreurs)) :" >&2 &&
            cat "$erreurs" >&2
    done
    exit 1
}

for outil in Xvfb openbox xdotool xwininfo import wine wineserver; do
    command -v "$outil" >/dev/null || echouer "$outil est introuvable (paquets xvfb, openbox, xdotool, x11-utils, imagemagick, wine)"
done

source "$racine/scripts/xvfb.sh"
vbnum_preparer_travail vbnum-ppp
rm -rf "$captures"
mkdir -p "$captures"

vbnum_demarrer_xvfb "$travail" || { processus+=("$VBNUM_XVFB_PID"); echouer "pas de serveur X"; }
processus+=("$VBNUM_XVFB_PID")
# The window manager with its own default settings (its mouse bindings, which resize a window by
# its border).
openbox --config-file /etc/xdg/openbox/rc.xml >"$travail/openbox.log" 2>&1 &
processus+=($!)

export VBNUM_WINEPREFIX=$prefixe VBNUM_WINE_AFFICHAGE=$DISPLAY
arreter_wine() { WINEPREFIX=$prefixe wineserver -k 2>/dev/null || true; WINEPREFIX=$prefixe wineserver -w 2>/dev/null || true; }
arreter_wine
trap 'arreter_wine; vbnum_nettoyer_travail' EXIT
sous_wine() { timeout 60 "$racine/scripts/sous-wine.sh" "$@"; }
mkdir -p "$travail/ailleurs"

# resolution DPI: the desktop's resolution, which every program reads as it starts.
resolution() {
    arreter_wine
    sous_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        >/dev/null 2>&1 || echouer "la résolution $1 ne se pose pas"
    arreter_wine
}

# demarrer NOM: starts vbnum.exe from another folder, until its box has the focus; its id goes to
# $programme, its X window to $fenetre.
demarrer() {
    (cd "$travail/ailleurs" && exec "$racine/scripts/sous-wine.sh" "$binaires/vbnum.exe") \
        >"$travail/$1.sortie" 2>"$travail/$1.erreurs" &
    programme=$!
    processus+=("$programme")
    attendre 90 "la fenêtre ne s'affiche pas ($1)" montree "$1"
    attendre 10 "la fenêtre n'a pas de fenêtre X visible ($1)" fenetre_x
}
montree() {
    termine "$programme" && echouer "le programme s'arrête avant d'afficher sa fenêtre ($1)"
    sous_wine "$lecteur" etat 2>/dev/null | grep -q "^TxtNombre .* focus=1 "
}
fenetre_x() {
    fenetre=$(timeout 5 xdotool search --onlyvisible --name "^$titre\$" 2>/dev/null | head -n 1) &&
        [ -n "$fenetre" ]
}
# taille_x: the size of the window's inner area as the X server shows it.
taille_x() {
    timeout 5 xwininfo -id "$fenetre" | awk '/Width:/ { l = $2 } /Height:/ { h = $2 } END { print l "x" h }'
}
# retrecir_au_bord: the user drags the bottom right corner of the manager's frame up and left,
# well past every control, and lets go.
retrecir_au_bord() {
    local cadre x y l h
    cadre=$(timeout 5 xwininfo -id "$fenetre" -tree | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    read -r x y l h < <(timeout 5 xwininfo -id "$cadre" | awk '/Absolute upper-left X/ { x = $4 }
        /Absolute upper-left Y/ { y = $4 } /Width:/ { l = $2 } /Height:/ { h = $2 }
        END { print x, y, l, h }')
    x=$((x + l - 2)) y=$((y + h - 2))
    timeout 5 xdotool mousemove "$x" "$y" sleep 0.3 mousedown 1 sleep 0.3 \
        mousemove "$((x - l / 4))" "$((y - h / 4))" sleep 0.3 \
        mousemove "$((x - 3 * l / 4))" "$((y - 3 * h / 4))" sleep 0.5 mouseup 1
}
fermer() {
    timeout 5 xdotool windowfocus --sync "$fenetre"
    timeout 20 xdotool key --delay 80 alt+f
    attendre 30 "« FIN » ne termine pas le programme ($1)" termine "$programme"
}

# --- The box's digits in the middle of its height, at each resolution: as much room above the
# line as below it, to the pixel (an odd one goes below). ---
for dpi in 96 120 144 192; do
    resolution "$dpi"
    demarrer "ppp-$dpi"
    timeout 5 xdotool windowfocus --sync "$fenetre"
    timeout 20 xdotool type --delay 80 1234567890
    attendre 30 "les chiffres tapés ne s'écrivent pas dans la case ($dpi points par pouce)" \
        eval 'sous_wine "$lecteur" etat | grep -qx "TxtNombre .* texte=1234567890"'
    mesure=$(sous_wine "$lecteur" nombre) || echouer "la case ne se mesure pas ($dpi points par pouce)"
    haut=$(sed -n 's/.* haut=\([-0-9]*\).*/\1/p' <<<"$mesure")
    bas=$(sed -n 's/.* bas=\([-0-9]*\).*/\1/p' <<<"$mesure")
    grep -q " dpi=$dpi " <<<"$mesure" || echouer "la fenêtre n'est pas à $dpi points par pouce : $mesure"
    timeout 10 import -window "$fenetre" "$captures/case-$dpi.png"
    ((bas - haut == 0 || bas - haut == 1)) ||
        echouer "à $dpi points par pouce, la ligne de la case a $haut pixels au-dessus et $bas au-dessous ($mesure ; voir $captures/case-$dpi.png)"
    echo "$dpi points par pouce : $mesure"

    # The smallest inner size at this resolution: 6405 × 4245 twips, every control whole.
    minimale="$(((6405 * dpi + 720) / 1440))x$(((4245 * dpi + 720) / 1440))"
    retrecir_au_bord
    attendre 20 "à $dpi points par pouce, un bord tiré laisse la fenêtre à $(taille_x) au lieu de $minimale" \
        eval '[ "$(taille_x)" = "$minimale" ]'
    timeout 5 xdotool windowsize "$fenetre" 200 100
    attendre 20 "à $dpi points par pouce, le gestionnaire de fenêtres la réduit à $(taille_x) au lieu de $minimale" \
        eval '[ "$(taille_x)" = "$minimale" ]'
    interieur=$(sous_wine "$lecteur" etat | sed -n 's/^fenetre .* interieur=\([0-9x]*\) .*/\1/p')
    [ "$interieur" = "$minimale" ] ||
        echouer "à $dpi points par pouce, l'intérieur de la fenêtre mesure $interieur au lieu de $minimale"
    echo "$dpi points par pouce : réduite au plus à $minimale"
    fermer "$dpi points par pouce"
done

echo "Fenêtre Win32 sous Wine à 96, 120, 144 et 192 points par pouce : chiffres au milieu de la"
echo "case, taille minimale sous un gestionnaire de fenêtres vérifiés."
echo "Captures : $captures"
