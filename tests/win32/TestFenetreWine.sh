#!/usr/bin/env bash
# vbnum.exe under Wine, on an X server of its own (Xvfb), driven by real X key events (xdotool)
# and read back through the window's own messages by vbnum-lecteur.exe: first the scenarios both
# windows share (tests/e2e/Scenarios.py, run by tests/e2e/PiloteFenetre.py), then what only a
# Win32 program has: its window's styles and icon, the picture under the controls, the version
# record and the console, the system's dark colours, a missing or damaged picture.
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

# --- What both windows do, as the scenario table says, read by the same reader. ---
/usr/bin/python3 "$racine/tests/e2e/PiloteFenetre.py" wine "$dossier/vbnum.exe" "$lecteur" \
    "$captures" || echouer "la fenêtre ne suit pas les scénarios communs"

# --- What only a Win32 window has: its window and its controls' styles as the system holds them. ---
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
# "Nombre" chosen at each start, the group's one tab stop.
for attendu in OptNombre:1 OptMontant:0 OptRang:0; do
    controle=${attendu%%:*} voulu=${attendu#*:}
    [ "$(valeur $controle tab)" = "$voulu" ] ||
        echouer "au départ, $controle est tab=$(valeur $controle tab)"
done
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

# The result is in the Tab order once it holds words; its words keep the frame's margin, as in
# the Qt window: 3 pixels from its inner corner.
taper '21.5'
touches Return
attendre_etat "Entrée n'écrit pas « vingt-et une unités cinq dixièmes » pour 21.5" \
    LblConverti texte 'vingt-et une unités cinq dixièmes'
[ "$(valeur LblConverti tab)" = 1 ] || echouer "le résultat n'est pas dans l'ordre de tabulation"
[ "$(valeur LblConverti origine)" = 3,3 ] ||
    echouer "le premier mot du résultat est à $(valeur LblConverti origine) au lieu de 3,3 du coin du cadre"
# Alt shows the mnemonics' underlines.
touches alt+n
attendre_etat "les lettres des raccourcis ne sont pas soulignées après Alt" fenetre soulignes 1
# The checked way of writing is the group's one tab stop, whichever key checked it.
for cas in 'alt+m|OptMontant' 'Down|OptRang' 'alt+o|OptNombre'; do
    touche=${cas%%|*} coche=${cas#*|}
    touches "$touche"
    attendre_etat "$touche ne coche pas $coche" "$coche" coche 1
    for option in OptNombre OptMontant OptRang; do
        voulu=0
        [ "$option" = "$coche" ] && voulu=1
        [ "$(valeur $option tab)" = "$voulu" ] ||
            echouer "$coche coché par $touche, $option est tab=$(valeur $option tab)"
    done
done
# Each option's letter is its shortcut; the result has none (not the label's, which is the box's).
timeout 30 "$racine/scripts/sous-wine.sh" "$lecteur" msaa >"$travail/msaa" ||
    echouer "les objets accessibles ne se lisent pas"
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
[ "$arbre" = "arbre Label2 TxtNombre OptNombre OptMontant OptRang OptVerifier ChkFeminin CmdConvertir CmdFin CmdNewConv LblConverti" ] ||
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

# The window shrinks no further than every control whole: 6405 × 4245 twips inside (the window
# keeps its size itself; a Qt window leaves that to the desktop's window manager).
timeout 5 xdotool windowsize "$fenetre" 200 100
attendre_etat "la fenêtre se réduit en deçà de 427x283" fenetre interieur 427x283
touches alt+f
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
# Wine takes the registry's colours in its own time, later under load: they are read again until
# they hold, within a bound, before the window starts under them.
sombres() {
    timeout 30 "$racine/scripts/sous-wine.sh" "$lecteur" couleurs >"$travail/couleurs" 2>/dev/null &&
        [ "$(cat "$travail/couleurs")" = 'couleurs fond=0,0,0 texte=255,255,255' ]
}
etat_fichier=$travail/couleurs # the last read, should they never hold
attendre 60 "les couleurs sombres du système ne se posent pas" sombres
etat_fichier=$travail/etat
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

echo "Fenêtre Win32 sous Wine : scénarios communs, styles des contrôles, icône, image sous les"
echo "contrôles, taille minimale, version, console, option inconnue, couleurs sombres, image"
echo "manquante, illisible ou coupée vérifiés."
echo "Captures : $captures"
