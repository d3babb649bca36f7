#!/usr/bin/env bash
# vbnum.exe under Wine, on an X server of its own (Xvfb), driven by real X key events (xdotool)
# and read back through the window's own messages by vbnum-lecteur.exe: each control's text,
# whether it shows, has the focus or is drawn as the default button, the result's lines, the
# clipboard, the names a screen reader hears.
#
#   TestFenetreWine.sh BIN_DIR LECTEUR.exe CAPTURES_DIR PREFIXE_WINE
#
# The program runs from a copy of BIN_DIR in a folder whose name the 8-bit code page cannot
# hold, started from another working folder. Screenshots stay in CAPTURES_DIR. Every wait polls
# the window's state, within a bound; every process the test starts is ended on the way out.
set -euo pipefail

binaires=$1
lecteur=$2
captures=$3
prefixe=$4
racine=$(cd "$(dirname "$0")/../.." && pwd)
titre='Conversion de nombres en lettres'
export LC_ALL=C.UTF-8

echouer() {
    echo "ÉCHEC : $*" >&2
    [ -s "${etat_fichier:-/nonexistent}" ] && echo "--- dernier état lu :" >&2 && cat "$etat_fichier" >&2
    local erreurs
    for erreurs in "${travail:-/nonexistent}"/*.erreurs; do
        [ -s "$erreurs" ] && echo "--- sortie d'erreur ($(basename "$erreurs" .erreurs)) :" >&2 &&
            cat "$erreurs" >&2
    done
    exit 1
}

for outil in Xvfb xdotool xprop import convert compare wine wineserver; do
    command -v "$outil" >/dev/null || echouer "$outil est introuvable (paquets xvfb, xdotool, x11-utils, imagemagick, wine)"
done

source "$racine/scripts/xvfb.sh"
vbnum_preparer_travail vbnum-wine
etat_fichier=$travail/etat

rm -rf "$captures"
mkdir -p "$captures"

vbnum_demarrer_xvfb "$travail" || { processus+=("$VBNUM_XVFB_PID"); echouer "pas de serveur X"; }
processus+=("$VBNUM_XVFB_PID")

# Wine's server and its desktop belong to the prefix, and keep the display they started with: a
# server left from another run goes first, and this one goes with the test.
export VBNUM_WINEPREFIX=$prefixe VBNUM_WINE_AFFICHAGE=$DISPLAY
WINEPREFIX=$prefixe wineserver -k 2>/dev/null || true
trap 'WINEPREFIX=$prefixe wineserver -k 2>/dev/null || true; vbnum_nettoyer_travail' EXIT
sous_wine() { "$racine/scripts/sous-wine.sh" "$@"; }

# The program in a folder of its own, whose name holds characters no 8-bit code page has.
installer() { # installer DOSSIER: a copy of the program and its data
    mkdir -p "$1"
    cp "$binaires/vbnum.exe" "$binaires/Vbnum.ini" "$binaires/confetti.jpg" "$1/"
}
dossier="$travail/Programme ∑ 数字"
installer "$dossier"
mkdir -p "$travail/ailleurs"

# demarrer NOM DOSSIER: starts DOSSIER/vbnum.exe from another folder; its id goes to $pid.
demarrer() {
    (cd "$travail/ailleurs" && exec "$racine/scripts/sous-wine.sh" "$2/vbnum.exe") \
        >"$travail/$1.sortie" 2>"$travail/$1.erreurs" &
    pid=$!
    processus+=("$pid")
}

# lire: the window's state, one line per control, into $etat_fichier.
lire() { timeout 30 "$racine/scripts/sous-wine.sh" "$lecteur" etat >"$etat_fichier" 2>/dev/null; }
# valeur CONTROLE CLE: one value of the last state read ("texte" is the rest of the line).
valeur() {
    local ligne
    ligne=$(grep "^$1 " "$etat_fichier") || return 1
    if [ "$2" = texte ]; then
        printf '%s' "${ligne#* texte=}"
    else
        sed -n "s/.* $2=\([^ ]*\).*/\1/p" <<<"$ligne"
    fi
}
# est CONTROLE CLE VALEUR: the state, read again, says so.
est() { lire && [ "$(valeur "$1" "$2")" = "$3" ]; }
# attendre_etat QUOI CONTROLE CLE VALEUR
attendre_etat() { attendre 30 "$1" est "$2" "$3" "$4"; }

# No window manager runs here: the window gets the keyboard from the server directly.
fenetre_x() {
    fenetre=$(timeout 5 xdotool search --onlyvisible --name "^$titre\$" 2>/dev/null | head -n 1) &&
        [ -n "$fenetre" ]
}
touches() { timeout 20 xdotool key --delay 80 "$@"; }
taper() { timeout 20 xdotool type --delay 80 "$1"; }
capturer() { timeout 10 import -window "$fenetre" "$1"; }

# --- Start: the window as it first shows. ---
demarrer principal "$dossier"
programme=$pid
attendre 90 "la fenêtre « $titre » ne s'affiche pas" est TxtNombre focus 1
attendre 10 "la fenêtre n'a pas de fenêtre X visible" fenetre_x
timeout 5 xdotool windowfocus --sync "$fenetre"
attendre_etat "la fenêtre n'est pas active" fenetre active 1
lire
grep -q "^fenetre titre=$titre " "$etat_fichier" || echouer "le titre n'est pas « $titre »"
[ "$(valeur fenetre interieur)" = 427x284 ] ||
    echouer "l'intérieur mesure $(valeur fenetre interieur) au lieu de 427x284 (6405 × 4260 twips à 96 points par pouce)"
# Wine gives the window's icon to the X server, where the desktop takes it.
timeout 5 xprop -id "$fenetre" _NET_WM_ICON >"$travail/icone"
grep -q 'Icon (32 x 32)' "$travail/icone" || echouer "la fenêtre n'a pas d'icône"
[ "$(valeur fenetre fils)" = 1 ] || echouer "le programme a $(valeur fenetre fils) fils d'exécution au lieu d'un"
for attendu in "TxtNombre texte" "LblConverti texte"; do
    [ -z "$(valeur $attendu)" ] || echouer "$attendu n'est pas vide au départ"
done
[ "$(valeur CmdNewConv visible)" = 0 ] || echouer "« Autre conversion » se montre au départ"
# "Nombre" chosen at each start, the group's one tab stop.
for attendu in OptNombre:1 OptMontant:0 OptRang:0; do
    controle=${attendu%%:*} voulu=${attendu#*:}
    [ "$(valeur $controle visible)" = 1 ] || echouer "$controle ne se montre pas"
    [ "$(valeur $controle coche)" = "$voulu" ] && [ "$(valeur $controle tab)" = "$voulu" ] ||
        echouer "au départ, $controle est coche=$(valeur $controle coche) tab=$(valeur $controle tab)"
done
[ "$(valeur CmdConvertir defaut)" = 1 ] || echouer "« Convertir » n'est pas le bouton par défaut au départ"
[ "$(valeur LblConverti lectureseule)" = 1 ] || echouer "le résultat n'est pas en lecture seule"
[ "$(valeur LblConverti defilement)" = 0 ] || echouer "le résultat vide a une barre de défilement"
for controle in Label2 LblConverti; do
    [ "$(valeur $controle tab)" = 0 ] || echouer "$controle est dans l'ordre de tabulation"
done
# The captions as the window layer gives them, their mnemonics marked by "&".
for attendu in 'CmdConvertir|&Convertir' 'CmdFin|&FIN' 'CmdNewConv|&Autre conversion' \
    'Label2|&Nombre à convertir :' 'OptNombre|N&ombre' 'OptMontant|&Montant' 'OptRang|&Rang'; do
    [ "$(valeur "${attendu%%|*}" texte)" = "${attendu#*|}" ] ||
        echouer "${attendu%%|*} porte « $(valeur "${attendu%%|*}" texte) » au lieu de « ${attendu#*|} »"
done
capturer "$captures/depart.png"

# The picture covers the inner area, stretched: the window's top band, where no control lies, is
# that band of confetti.jpg drawn at 427 × 284; and the label lies over the picture, not in a box
# of its own (most of its pixels are the picture's).
convert "$binaires/confetti.jpg" -resize '427x284!' "$travail/image.png"
# ecart ZONE: how far the screenshot is from the stretched picture there (0 to 1).
ecart() {
    convert "$captures/depart.png" -crop "$1" +repage "$travail/ici.png"
    convert "$travail/image.png" -crop "$1" +repage "$travail/la.png"
    { compare -metric RMSE "$travail/ici.png" "$travail/la.png" null: 2>&1 || true; } |
        sed 's/.*(\(.*\))/\1/'
}
sous_seuil() { awk -v e="$1" -v s="$2" 'BEGIN { exit !(e + 0 < s) }'; }
e=$(ecart 427x30+0+0)
sous_seuil "$e" 0.08 ||
    echouer "le haut de la fenêtre n'est pas l'image étirée (écart $e, voir $captures/depart.png)"
e=$(ecart 130x8+32+57)
sous_seuil "$e" 0.12 ||
    echouer "sous « Nombre à convertir : » ne se voit pas l'image (écart $e, voir $captures/depart.png)"

# --- The key filter: digits, commas, a full stop made a comma; nothing else. ---
taper 'x1 2-3+4/5.6,7a'
attendre_etat "le filtre ne donne pas 12345,6,7 pour « x1 2-3+4/5.6,7a »" TxtNombre texte '12345,6,7'
touches BackSpace BackSpace
attendre_etat "Retour arrière n'efface pas" TxtNombre texte '12345,6'
# Escape does nothing.
touches Escape
lire
[ "$(valeur TxtNombre texte)" = '12345,6' ] && [ "$(valeur TxtNombre focus)" = 1 ] ||
    echouer "Échap change la fenêtre"
touches ctrl+a BackSpace

# --- Enter converts; the box keeps its text and the focus. ---
taper '21.5'
touches Return
attendre_etat "Entrée n'écrit pas « vingt-et une unités cinq dixièmes » pour 21.5" \
    LblConverti texte 'vingt-et une unités cinq dixièmes'
[ "$(valeur TxtNombre texte)" = 21,5 ] && [ "$(valeur TxtNombre focus)" = 1 ] ||
    echouer "après Entrée, la zone ne garde pas 21,5 et le focus"
[ "$(valeur CmdNewConv visible)" = 1 ] || echouer "« Autre conversion » ne se montre pas après une conversion"
[ "$(valeur LblConverti defilement)" = 0 ] || echouer "un résultat d'une ligne a une barre de défilement"
sleep 0.3
capturer "$captures/premier-resultat.png"

# --- Tab order, and the default button following the focus; the result is in it once it holds
# words, so that a keyboard alone reaches it; the ways of writing by the one checked. ---
[ "$(valeur LblConverti tab)" = 1 ] || echouer "le résultat n'est pas dans l'ordre de tabulation"
for attendu in OptNombre:CmdConvertir CmdConvertir:CmdConvertir CmdFin:CmdFin \
    CmdNewConv:CmdNewConv LblConverti:CmdConvertir TxtNombre:CmdConvertir; do
    controle=${attendu%%:*} defaut=${attendu#*:}
    touches Tab
    attendre_etat "Tab ne mène pas à $controle" "$controle" focus 1
    for bouton in CmdConvertir CmdFin CmdNewConv; do
        voulu=0
        [ "$bouton" = "$defaut" ] && voulu=1
        [ "$(valeur $bouton defaut)" = "$voulu" ] ||
            echouer "le focus sur $controle, $bouton est dessiné défaut=$(valeur $bouton defaut)"
    done
done

# --- Mnemonics: Alt shows their underlines; Alt+N goes to the box, Alt+C converts, Alt+A
# starts again. ---
touches Tab Tab Tab
attendre_etat "Tab ne mène pas à « FIN »" CmdFin focus 1
touches alt+n
attendre_etat "Alt+N ne mène pas à la zone" TxtNombre focus 1
attendre_etat "les lettres des raccourcis ne sont pas soulignées après Alt" fenetre soulignes 1
touches ctrl+a BackSpace
taper 7
touches alt+c
attendre_etat "Alt+C ne convertit pas 7" LblConverti texte sept
touches alt+a
attendre_etat "Alt+A ne cache pas « Autre conversion »" CmdNewConv visible 0
[ -z "$(valeur TxtNombre texte)" ] && [ -z "$(valeur LblConverti texte)" ] &&
    [ "$(valeur TxtNombre focus)" = 1 ] ||
    echouer "Alt+A ne vide pas la zone et le résultat, le focus dans la zone"
sleep 0.3
capturer "$captures/raccourcis.png"

# --- The longest result: lines break at spaces only, the scroll bar shows, the page keys
# scroll from the box; a short result again drops the bar. ---
long=999999999999,999999999999
touches ctrl+a BackSpace
taper "$long"
touches Return
attendre_etat "le résultat de $long n'a pas de barre de défilement" LblConverti defilement 1
texte=$(valeur LblConverti texte)
[[ "$texte" == 'neuf cent nonante-neuf milliards '*' billionièmes' ]] ||
    echouer "le résultat de $long est « $texte »"
lignes=$(valeur LblConverti lignes)
((lignes > 4)) || echouer "le résultat de $long tient sur $lignes lignes"
# coupures_aux_espaces: each line of the result read last starts after a space, and never
# between two digits (a number of a message stays whole).
coupures_aux_espaces() {
    local texte debuts debut
    texte=$(valeur LblConverti texte)
    IFS=, read -r -a debuts <<<"$(valeur LblConverti debuts)"
    for debut in "${debuts[@]}"; do
        [ "$debut" = - ] && continue
        [ "${texte:debut-1:1}" = ' ' ] ||
            echouer "une ligne du résultat commence au caractère $debut, après « ${texte:0:debut} »"
        [[ "${texte:debut-2:1}${texte:debut:1}" != [0-9][0-9] ]] ||
            echouer "un nombre du résultat est coupé : une ligne commence par « ${texte:debut} »"
    done
}
coupures_aux_espaces
sleep 0.3
capturer "$captures/resultat-long-debut.png"
touches Next
attendre 30 "Page suivante dans la zone ne fait pas défiler le résultat" \
    eval 'lire && (($(valeur LblConverti premiere) > 0))'
sleep 0.3
capturer "$captures/resultat-long-fin.png"
touches Prior
attendre_etat "Page précédente ne ramène pas le début du résultat" LblConverti premiere 0

# The longest message: its lines break at spaces, never inside the number it names.
touches ctrl+a BackSpace
taper 1234567890123
touches Return
attendre 30 "1234567890123 n'est pas refusé" \
    eval 'lire && [[ "$(valeur LblConverti texte)" == *" 999 999 999 999." ]]'
lignes=$(valeur LblConverti lignes)
((lignes > 1)) || echouer "le message le plus long tient sur $lignes ligne"
coupures_aux_espaces
sleep 0.3
capturer "$captures/message-le-plus-long.png"
touches ctrl+a BackSpace
taper 7
touches Return
attendre_etat "« sept » ne s'écrit pas après le résultat long" LblConverti texte sept
[ "$(valeur LblConverti defilement)" = 0 ] || echouer "la barre de défilement reste pour « sept »"

# --- Selection and copy of the converter's own text, hyphens included; Enter from the result
# converts too. ---
touches ctrl+a BackSpace
taper 21,5
touches Return
attendre_etat "21,5 ne s'écrit pas" LblConverti texte 'vingt-et une unités cinq dixièmes'
eval "$(xdotool getwindowgeometry --shell "$fenetre")"
timeout 5 xdotool mousemove $((X + 100)) $((Y + 200)) click 1
attendre_etat "un clic dans le résultat ne lui donne pas le focus" LblConverti focus 1
[ "$(valeur CmdConvertir defaut)" = 1 ] || echouer "le focus dans le résultat, « Convertir » n'est plus le bouton par défaut"
# The words keep the frame's margin, as in the Qt window: 3 pixels from its inner corner.
[ "$(valeur LblConverti origine)" = 3,3 ] ||
    echouer "le premier mot du résultat est à $(valeur LblConverti origine) au lieu de 3,3 du coin du cadre"
# A triple click selects the whole result, as in any text.
timeout 5 xdotool mousemove $((X + 60)) $((Y + 160)) click --repeat 3 --delay 60 1
attendre_etat "un triple clic ne sélectionne pas tout le résultat" LblConverti selection 0,33
timeout 5 xdotool mousemove $((X + 100)) $((Y + 200)) click 1
attendre_etat "un clic dans le résultat n'ôte pas la sélection" LblConverti focus 1
touches ctrl+a ctrl+c
attendre_etat "Ctrl+A ne sélectionne pas tout le résultat" LblConverti selection 0,33
copie=$(timeout 30 "$racine/scripts/sous-wine.sh" "$lecteur" presse-papiers)
[ "$copie" = 'presse-papiers=vingt-et une unités cinq dixièmes' ] ||
    echouer "Ctrl+C copie « ${copie#presse-papiers=} »"
timeout 5 xdotool mousemove $((X + 300)) $((Y + 50)) click 1
attendre_etat "un clic dans la zone ne lui donne pas le focus" TxtNombre focus 1
# A refusal, shown unlike words: look at this screenshot (its own colour, slanted letters, a
# border).
touches ctrl+a BackSpace
taper 1.2.3
touches Return
attendre 30 "1,2,3 n'est pas refusé" eval 'lire && [[ "$(valeur LblConverti texte)" == "Le nombre contient 2 virgules"* ]]'
sleep 0.3
capturer "$captures/refus.png"
touches ctrl+a BackSpace
taper 7
timeout 5 xdotool mousemove $((X + 100)) $((Y + 200)) click 1
attendre_etat "un clic dans le résultat ne lui donne pas le focus" LblConverti focus 1
touches Return
attendre_etat "Entrée depuis le résultat ne convertit pas" LblConverti texte sept

# --- Paste: one line end at the very end dropped, nothing filtered. ---
timeout 5 xdotool mousemove $((X + 300)) $((Y + 50)) click 1
attendre_etat "un clic dans la zone ne lui donne pas le focus" TxtNombre focus 1
# "Paste" in the box's own menu pastes by the same rule.
timeout 30 "$racine/scripts/sous-wine.sh" "$lecteur" ecrire-presse-papiers '2.5\n' ||
    echouer "le presse-papiers ne prend pas « 2.5 »"
touches ctrl+a BackSpace
timeout 5 xdotool mousemove $((X + 300)) $((Y + 50)) click 3
sleep 0.5
touches p
attendre_etat "« Coller » du menu de la zone ne donne pas « 2,5 »" TxtNombre texte 2,5
for cas in 'ctrl+v|21,5\r\n|21,5' 'shift+Insert|1.5 x\n|1,5 x' 'ctrl+v|\n7|\n7'; do
    IFS='|' read -r touche colle attendu <<<"$cas"
    timeout 30 "$racine/scripts/sous-wine.sh" "$lecteur" ecrire-presse-papiers "$colle" ||
        echouer "le presse-papiers ne prend pas « $colle »"
    touches ctrl+a BackSpace "$touche"
    attendre_etat "$touche de « $colle » ne donne pas « $attendu »" TxtNombre texte "$attendu"
done
touches Return
attendre 30 "un texte collé illisible ne donne pas de message du convertisseur" \
    eval 'lire && [[ "$(valeur LblConverti texte)" == *"saut de ligne"* ]]'

# A paste longer than an edit control takes by default (30,000 characters) is kept whole; the
# refusal names its one letter, at its place.
timeout 30 "$racine/scripts/sous-wine.sh" "$lecteur" ecrire-presse-papiers-long 40000 39999 x ||
    echouer "le presse-papiers ne prend pas les 40 000 caractères"
touches ctrl+a BackSpace ctrl+v
attendre 30 "le collage de 40 000 caractères n'est pas gardé entier" \
    eval 'lire && [ "$(valeur TxtNombre texte | wc -c)" -eq 40000 ]'
touches Return
attendre_etat "le refus des 40 000 caractères ne nomme pas « x » en position 39999" LblConverti texte \
    'Caractère non autorisé : « x » en position 39999. Seuls les chiffres et une virgule sont acceptés.'

# --- The ways of writing: by their letters, the arrows and the mouse; each writes the shown
# number again. ---
touches ctrl+a BackSpace
taper 2
touches Return
attendre_etat "2 ne s'écrit pas « deux »" LblConverti texte deux
# forme OPTION MOTS QUOI: OPTION alone is checked, the group's one tab stop, and the number
# written again in MOTS.
forme() {
    attendre 30 "$3 (« $2 » attendu)" eval 'lire && [ "$(valeur '"$1"' coche)" = 1 ] &&
        [ "$(valeur '"$1"' tab)" = 1 ] && [ "$(valeur LblConverti texte)" = "'"$2"'" ]'
    for option in OptNombre OptMontant OptRang; do
        [ "$option" = "$1" ] || [ "$(valeur $option coche)" = 0 ] || echouer "$3 : $option reste coché"
    done
}
touches alt+m
forme OptMontant 'deux euros' "Alt+M ne coche pas « Montant »"
touches Down
forme OptRang 'deuxième' "la flèche vers le bas ne mène pas à « Rang »"
[ "$(valeur OptRang focus)" = 1 ] || echouer "la flèche ne donne pas le focus à « Rang »"
[ "$(valeur CmdConvertir defaut)" = 1 ] || echouer "le focus sur « Rang », « Convertir » n'est plus le bouton par défaut"
touches alt+o
attendre_etat "Alt+O ne récrit pas « deux »" LblConverti texte deux
[ "$(valeur OptNombre coche)" = 1 ] || echouer "Alt+O ne coche pas « Nombre »"
# The mouse, on the button's round mark.
eval "$(xdotool getwindowgeometry --shell "$fenetre")"
timeout 5 xdotool mousemove $((X + 38)) $((Y + 103)) click 1
forme OptMontant 'deux euros' "un clic ne coche pas « Montant »"
timeout 5 xdotool mousemove $((X + 300)) $((Y + 50)) click 1
attendre_etat "un clic dans la zone ne lui donne pas le focus" TxtNombre focus 1
# A cheque's sum, as the user guide shows it, then a rank refused for its decimals.
touches ctrl+a BackSpace
taper 1280,50
touches Return
attendre_etat "1280,50 ne s'écrit pas en euros" LblConverti texte \
    'mille deux cent quatre-vingts euros et cinquante centimes'
sleep 0.3
capturer "$captures/montant.png"
touches alt+r
attendre 30 "« Rang » ne refuse pas 1280,50" \
    eval 'lire && [[ "$(valeur LblConverti texte)" == "Un rang est un nombre entier"* ]]'
touches alt+m
attendre_etat "Alt+M ne récrit pas la somme" LblConverti texte \
    'mille deux cent quatre-vingts euros et cinquante centimes'
# The letters took the focus to the option buttons: back to the box.
timeout 5 xdotool mousemove $((X + 300)) $((Y + 50)) click 1
attendre_etat "un clic dans la zone ne lui donne pas le focus" TxtNombre focus 1

# --- "Autre conversion", then "FIN", from the keyboard. ---
touches Tab Tab Tab Tab
attendre_etat "Tab ne mène pas à « Autre conversion »" CmdNewConv focus 1
touches space
attendre_etat "« Autre conversion » ne rend pas le focus à la zone" TxtNombre focus 1
lire
[ -z "$(valeur TxtNombre texte)" ] && [ -z "$(valeur LblConverti texte)" ] ||
    echouer "« Autre conversion » ne vide pas la zone et le résultat"
[ "$(valeur CmdNewConv visible)" = 0 ] || echouer "« Autre conversion » reste visible"

# What a screen reader hears: each control by the window layer's name and description, the
# result by its own name (not the box's label), the ways of writing as option buttons (role 45),
# "Montant" checked, as chosen before "Autre conversion".
timeout 30 "$racine/scripts/sous-wine.sh" "$lecteur" msaa >"$travail/msaa" ||
    echouer "les objets accessibles ne se lisent pas"
for attendu in 'Label2|41|0|Nombre à convertir' 'TxtNombre|[0-9]*|0|Nombre à convertir' \
    'CmdConvertir|[0-9]*|0|Convertir' \
    'CmdFin|[0-9]*|0|FIN' 'CmdNewConv|[0-9]*|0|Autre conversion' 'LblConverti|[0-9]*|0|Résultat' \
    'OptNombre|45|0|Nombre' 'OptMontant|45|1|Montant' 'OptRang|45|0|Rang'; do
    IFS='|' read -r controle role coche nom <<<"$attendu"
    grep -qx "msaa $controle role=$role coche=$coche nom=$nom" "$travail/msaa" ||
        echouer "un lecteur d'écran n'entend pas « $nom » pour $controle : $(grep " $controle " "$travail/msaa")"
done
for attendu in 'LblConverti|Le nombre écrit en lettres' 'CmdFin|Ferme la fenêtre et quitte le programme' \
    "OptMontant|Écrire comme, 2 sur 3. Écrit le nombre comme une somme d'argent, dans la monnaie du lexique" \
    'Label2|Le nom de la case du nombre ; Alt+N y place le curseur' \
    'OptRang|Écrire comme, 3 sur 3. Écrit le nombre comme un rang : premier, deuxième, troisième…'; do
    grep -qx "msaa-description ${attendu%%|*} ${attendu#*|}" "$travail/msaa" ||
        echouer "un lecteur d'écran n'entend pas la description de ${attendu%%|*} : $(grep "description ${attendu%%|*} " "$travail/msaa")"
done
grep -qx "msaa-description TxtNombre Chiffres, et une virgule avant les décimales ; un point devient une virgule" "$travail/msaa" ||
    echouer "un lecteur d'écran n'entend pas la description de la zone : $(grep "description TxtNombre " "$travail/msaa")"
# Each option's letter is its shortcut; the result has none (not the label's, which is the box's).
for attendu in 'OptMontant|Alt+M' 'LblConverti|(aucun)'; do
    grep -qx "msaa-raccourci ${attendu%%|*} ${attendu#*|}" "$travail/msaa" ||
        echouer "le raccourci de ${attendu%%|*} n'est pas « ${attendu#*|} » : $(grep "raccourci ${attendu%%|*} " "$travail/msaa")"
done
# The box and the result are texts, as the system says.
for controle in TxtNombre LblConverti; do
    grep -q "^msaa $controle role=42 " "$travail/msaa" ||
        echouer "$controle n'a pas le rôle d'un texte (42) : $(grep " $controle " "$travail/msaa")"
done
# The reader's tree follows the Tab order, the label right before the box it names.
arbre=$(timeout 30 "$racine/scripts/sous-wine.sh" "$lecteur" arbre)
[ "$arbre" = "arbre Label2 TxtNombre OptNombre OptMontant OptRang CmdConvertir CmdFin CmdNewConv LblConverti" ] ||
    echouer "l'arbre du lecteur d'écran n'est pas dans l'ordre de tabulation : $arbre"

# --- A new result is said where it is: the result is a live region, and each conversion raises
# its change for a reader's hook, out of the window's process. ---
timeout 90 "$racine/scripts/sous-wine.sh" "$lecteur" evenements 70 >"$travail/evenements" \
    2>/dev/null &
processus+=($!)
attendre 30 "le crochet d'événements ne se pose pas" grep -qx pret "$travail/evenements"
for cas in 7:1 8:2; do
    touches ctrl+a BackSpace
    taper "${cas%%:*}"
    touches Return
    attendre 30 "la conversion de ${cas%%:*} ne signale pas au lecteur d'écran un nouveau résultat" \
        eval '(($(grep -cx "evenement region-vivante LblConverti objet=-4 enfant=0" "$travail/evenements") >= ${cas#*:}))'
done
# An option chosen by its letter, or by an arrow from the one before, takes the focus before the
# result it writes again is told: a reader would cut that result short with the option's name.
for choix in 'alt+r|OptRang' 'Up|OptMontant'; do
    option=${choix#*|}
    depuis=$(($(wc -l <"$travail/evenements") + 1))
    touches "${choix%%|*}"
    attendre_etat "${choix%%|*} ne coche pas $option" "$option" coche 1
    attendre 30 "le choix de $option ne signale pas son résultat" \
        eval 'tail -n +$depuis "$travail/evenements" | grep -q "region-vivante LblConverti"'
    ordre=$(tail -n +"$depuis" "$travail/evenements" |
        grep -m 2 -o "focus $option\|region-vivante LblConverti" | tr '\n' ' ')
    [ "$ordre" = "focus $option region-vivante LblConverti " ] ||
        echouer "après ${choix%%|*}, le lecteur d'écran reçoit « $ordre » au lieu du focus puis du résultat"
done
# A refusal is described as one.
touches alt+n ctrl+a BackSpace
taper 1.2.3
touches Return
sleep 2
timeout 30 "$racine/scripts/sous-wine.sh" "$lecteur" msaa >"$travail/msaa" ||
    echouer "les objets accessibles ne se lisent pas"
grep -qx "msaa-description LblConverti Pourquoi le nombre ne s'écrit pas en lettres" "$travail/msaa" ||
    echouer "un refus n'est pas décrit comme tel : $(grep "description LblConverti " "$travail/msaa")"
touches alt+o alt+n
touches alt+a
attendre_etat "Alt+A ne cache pas « Autre conversion »" CmdNewConv visible 0

# The window shrinks no further than every control whole: 6405 × 4245 twips inside.
timeout 5 xdotool windowsize "$fenetre" 200 100
attendre_etat "la fenêtre se réduit en deçà de 427x283" fenetre interieur 427x283

touches Tab Tab Tab
attendre_etat "Tab ne mène pas à « FIN »" CmdFin focus 1
touches Return
attendre 30 "« FIN » ne termine pas le programme" termine "$programme"
statut=0
wait "$programme" || statut=$?
[ "$statut" -eq 0 ] || echouer "après « FIN », le programme rend le code $statut"

# --- The icon, the version record, no console, --version without a window. ---
version=$(timeout 30 "$racine/scripts/sous-wine.sh" "$lecteur" version "$dossier/vbnum.exe")
[[ "$version" == 'version langue=1036 page=1252 FileVersion=1.00 ProductVersion=1.00 FileDescription=Conversion de nombres en lettres' ]] ||
    echouer "l'enregistrement de version est « $version »"
x86_64-w64-mingw32-objdump -p "$dossier/vbnum.exe" >"$travail/entetes"
grep -q 'Subsystem.*(Windows GUI)' "$travail/entetes" ||
    echouer "vbnum.exe n'est pas un programme fenêtré : une console s'ouvrirait avec lui"
# What loads with it at each start: the system's window, drawing and base libraries and the C
# runtime; the accessibility libraries (oleacc, oleaut32, COM) only once a screen reader asks,
# as the MSAA names above were heard.
importees=$(sed -n 's/^\s*DLL Name: //p' "$travail/entetes" | tr 'a-z' 'A-Z' | sort | tr '\n' ' ')
[ "$importees" = 'GDI32.DLL KERNEL32.DLL MSVCRT.DLL USER32.DLL ' ] ||
    echouer "vbnum.exe charge à chaque départ : $importees"
[ "$(timeout 30 "$racine/scripts/sous-wine.sh" "$dossier/vbnum.exe" --version)" = 1.00 ] ||
    echouer "vbnum.exe --version ne répond pas 1.00"
# Started from a console, as from a command prompt, which gives a Windows program no standard
# handle: the answer shows in that console, and so does the refusal of an unknown option.
chemin_wine="Z:$dossier/vbnum.exe"
sortie=$(timeout 60 "$racine/scripts/sous-wine.sh" "$lecteur" console "$chemin_wine" --version)
grep -qx 'console 1.00' <<<"$sortie" && grep -qx 'statut=0' <<<"$sortie" ||
    echouer "vbnum.exe --version n'écrit pas 1.00 dans la console d'où il part : $sortie"
sortie=$(timeout 60 "$racine/scripts/sous-wine.sh" "$lecteur" console "$chemin_wine" --bidule)
grep -qx 'console vbnum : option inconnue : --bidule' <<<"$sortie" &&
    grep -qx 'console Essayez « vbnum --help ».' <<<"$sortie" && grep -qx 'statut=2' <<<"$sortie" ||
    echouer "vbnum.exe --bidule ne nomme pas l'option dans sa console : $sortie"
# Without any console, as from the desktop: the answer in a French message box, until dismissed.
for cas in '--version|1.00|0' '--bidule|vbnum : option inconnue : --bidule|2'; do
    IFS='|' read -r option attendu code <<<"$cas"
    timeout 90 "$racine/scripts/sous-wine.sh" "$lecteur" sans-console "$chemin_wine" "$option" \
        >"$travail/sans-console" 2>/dev/null &
    lanceur=$!
    processus+=("$lanceur")
    attendre 60 "vbnum.exe $option sans console ne montre pas de message" \
        eval 'timeout 30 "$racine/scripts/sous-wine.sh" "$lecteur" message >"$travail/message"'
    grep -qF "message texte=$attendu" "$travail/message" ||
        echouer "le message de vbnum.exe $option sans console est : $(cat "$travail/message")"
    boite=$(timeout 5 xdotool search --onlyvisible --name "^$titre\$" | head -n 1)
    timeout 5 xdotool windowfocus --sync "$boite"
    timeout 5 xdotool key --delay 80 Return
    wait "$lanceur" || true
    grep -qx "statut=$code" "$travail/sans-console" ||
        echouer "vbnum.exe $option sans console rend $(cat "$travail/sans-console") au lieu de $code"
done
# An option it does not know: named on standard error, no window, the status of a misused command.
statut=0
timeout 30 "$racine/scripts/sous-wine.sh" "$dossier/vbnum.exe" --bidule \
    >"$travail/option.sortie" 2>"$travail/option.erreurs" || statut=$?
[ "$statut" -eq 2 ] || echouer "vbnum.exe --bidule rend le code $statut au lieu de 2"
grep -q '^vbnum : option inconnue : --bidule$' "$travail/option.erreurs" ||
    echouer "vbnum.exe --bidule ne nomme pas l'option : $(cat "$travail/option.erreurs")"

# --- Dark system colours (white words on black): the window keeps its own colours in every
# control, the box included, as the Qt window does under a dark theme. Look at this screenshot. ---
couleurs() {
    local nom
    for nom in 'Window|0 0 0' 'WindowText|255 255 255'; do
        if [ "$1" = add ]; then
            sous_wine reg add 'HKCU\Control Panel\Colors' /v "${nom%%|*}" /t REG_SZ \
                /d "${nom#*|}" /f >/dev/null 2>&1 || true
        else
            sous_wine reg delete 'HKCU\Control Panel\Colors' /v "${nom%%|*}" /f >/dev/null 2>&1 ||
                true
        fi
    done
}
couleurs add
[ "$(timeout 30 "$racine/scripts/sous-wine.sh" "$lecteur" couleurs)" = 'couleurs fond=0,0,0 texte=255,255,255' ] ||
    echouer "les couleurs sombres du système ne se posent pas : $(timeout 30 "$racine/scripts/sous-wine.sh" "$lecteur" couleurs)"
demarrer sombre "$dossier"
programme=$pid
attendre 90 "la fenêtre ne s'affiche pas sous les couleurs sombres" est TxtNombre focus 1
attendre 10 "la fenêtre n'a pas de fenêtre X visible" fenetre_x
sleep 0.5
capturer "$captures/couleurs-sombres.png"
couleurs delete
# Inside the box and the result: white, as under the system's own light colours.
for point in 300,50 200,200; do
    pixel=$(convert "$captures/couleurs-sombres.png" -format "%[pixel:p{$point}]" info:)
    [ "$pixel" = 'srgb(255,255,255)' ] || [ "$pixel" = white ] ||
        echouer "sous les couleurs sombres, le point $point de la fenêtre est $pixel au lieu de blanc (voir $captures/couleurs-sombres.png)"
done
timeout 5 xdotool windowfocus --sync "$fenetre"
touches alt+f
attendre 30 "« FIN » ne termine pas le programme sous les couleurs sombres" termine "$programme"

# --- A missing or damaged picture: a French message naming the file, then a failure. ---
# The messages are set as French typography sets them, a no-break space inside « ».
for cas in 'manquante|est introuvable' 'abimee|n'"'"'est pas une image lisible' \
    'coupee|est endommagée'; do
    nom=${cas%%|*} attendu=${cas#*|}
    installe="$travail/Sans image ∑ $nom"
    installer "$installe"
    case $nom in
    manquante) rm "$installe/confetti.jpg" ;;
    abimee) printf 'pas un JPEG\n' >"$installe/confetti.jpg" ;;
    # The picture cut short, as by a download that stopped.
    coupee) head -c 5000 "$binaires/confetti.jpg" >"$installe/confetti.jpg" ;;
    esac
    demarrer "image-$nom" "$installe"
    programme=$pid
    attendre 60 "aucun message ne s'affiche, image $nom" \
        eval 'timeout 30 "$racine/scripts/sous-wine.sh" "$lecteur" message >"$travail/message"'
    grep -q "^message texte=.*confetti.jpg » $attendu" "$travail/message" ||
        echouer "le message, image $nom, est : $(cat "$travail/message")"
    grep -q "Sans image ∑ $nom" "$travail/message" ||
        echouer "le message ne nomme pas le dossier de l'image : $(cat "$travail/message")"
    timeout 30 "$racine/scripts/sous-wine.sh" "$lecteur" etat >/dev/null 2>&1 &&
        echouer "la fenêtre principale s'affiche, image $nom"
    grep -q "^vbnum : .*confetti.jpg » $attendu" "$travail/image-$nom.erreurs" ||
        echouer "la sortie d'erreur, image $nom, ne nomme pas l'image"
    # The message stays until the user dismisses it.
    boite=$(timeout 5 xdotool search --onlyvisible --name "^$titre\$" | head -n 1)
    vbnum_fermer_message "$programme" "$boite" 30 "image $nom"
done

echo "Fenêtre Win32 sous Wine : départ, filtre, Entrée, tabulation, raccourcis, défilement, copie,"
echo "message le plus long, collage de 40 000 caractères, formes Nombre, Montant et Rang,"
echo "collage, « Autre conversion », taille minimale, « FIN », lecteur d'écran, version, option"
echo "inconnue, image manquante, illisible ou coupée vérifiés."
echo "Captures : $captures"
