#!/usr/bin/env bash
# The window as a user of the screen reader hears it: the desktop's screen reader (Orca) with a
# window manager (openbox) on an X server of its own and a private session bus, and what it speaks
# read from its debug file. After Enter, the new result (or the refusal, as an error) is spoken
# without the focus moving; Shift+Tab to the result reads its name, then its whole text once; Tab
# back to the box reads its whole number, selected; an option chosen by its letter is heard
# chosen; « Autre conversion » says that the box is empty; in « Vérifier », each faulty and
# refused text of the tables (OrcaTablesLecture.py) is heard, a remark as a conversion, a refusal
# as an error. The program runs in the session's language, the screen reader in English; the
# words it adds are taken from its own catalogues.
#
#   TestOrca.sh PROGRAMME
#
# The program runs from a copy of its folder, where each row of the tables writes its lexicon.
#
# The screen reader runs with speech and braille turned off: it still writes each utterance to its
# debug file, and no speech server or braille display is waited for. One screen reader per user
# at a time: these tests take their turn (CTest's lock « orca »).
set -euo pipefail

programme=$1
ici=$(cd "$(dirname "$0")" && pwd)
titre='Conversion de nombres en lettres'

echouer() {
    echo "ÉCHEC : $*" >&2
    if [ -s "${journal:-/nonexistent}" ]; then
        echo "--- ce que le lecteur d'écran a dit :" >&2
        grep -o "SPEECH OUTPUT: .*" "$journal" >&2 || true
    fi
    exit 1
}

# Debian's own Python, for which the screen reader is built, whatever else the PATH offers.
for outil in Xvfb orca openbox dbus-run-session xdotool /usr/bin/python3; do
    command -v "$outil" >/dev/null ||
        echouer "$outil est introuvable (paquets xvfb, orca, openbox, dbus-daemon, xdotool)"
done

source "$ici/../../scripts/xvfb.sh"
vbnum_preparer_travail vbnum-orca
vbnum_demarrer_xvfb "$travail" || { processus+=("$VBNUM_XVFB_PID"); echouer "pas de serveur X"; }
processus+=("$VBNUM_XVFB_PID")

# A session as a desktop gives it: a home, a runtime folder, the X server, the program run as a
# user starts it, with no Qt settings of ours.
export HOME="$travail/maison" XDG_RUNTIME_DIR="$travail/execution"
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON NO_AT_BRIDGE
journal=$travail/orca.log
copie=$travail/programme
mkdir -p "$copie"
cp "$programme" "$(dirname "$programme")/Vbnum.ini" "$(dirname "$programme")/confetti.jpg" "$copie/"
export VBNUM_ORCA_JOURNAL=$journal VBNUM_ORCA_TRAVAIL=$travail VBNUM_ORCA_ICI=$ici
export VBNUM_ORCA_PROGRAMME=$copie/$(basename "$programme") VBNUM_ORCA_TITRE=$titre

# Everything that needs the session bus runs inside it; the processes it starts end with it.
timeout 560 dbus-run-session -- bash -euo pipefail -c '
source "$VBNUM_ORCA_ICI/../../scripts/xvfb.sh"
travail=$VBNUM_ORCA_TRAVAIL journal=$VBNUM_ORCA_JOURNAL titre=$VBNUM_ORCA_TITRE
enfants=()
trap "kill \${enfants[*]} 2>/dev/null || true; wait 2>/dev/null || true" EXIT
echouer() { echo "ÉCHEC : $*" >&2; exit 1; }

openbox --config-file /dev/null >"$travail/openbox.log" 2>&1 &
enfants+=($!)
# The screen reader speaks its own words (« read only », « text ») in the language of the
# session: it runs in English here, whatever the locale, and the program in the locale given.
LC_ALL=C.UTF-8 LANGUAGE= /usr/bin/python3 "$VBNUM_ORCA_ICI/OrcaJournalLigneParLigne.py" "$journal" -d speech,braille \
    -u "$travail/preferences" >"$travail/orca.sortie" 2>&1 &
enfants+=($!)
attendre 60 "le lecteur d écran ne démarre pas" grep -qs "ORCA: Initialized" "$journal"

"$VBNUM_ORCA_PROGRAMME" >"$travail/vbnum.sortie" 2>&1 &
enfants+=($!)
fenetre=
trouver() { fenetre=$(xdotool search --onlyvisible --name "^$titre\$" 2>/dev/null | head -n 1) && [ -n "$fenetre" ]; }
attendre 60 "la fenêtre ne s affiche pas" trouver
timeout 10 xdotool windowactivate --sync "$fenetre"
attendre 30 "le lecteur d écran n annonce pas la zone à son départ" \
    grep -q "SPEECH OUTPUT: .Nombre à convertir text" "$journal"

# dit DEPUIS: what was spoken since line DEPUIS of the debug file, one utterance a line.
dit() {
    tail -n +"$1" "$journal" | sed -n "s/.* - SPEECH OUTPUT: \(.*\){.*/\1/p" |
        sed "s/ *\$//; s/^.//; s/.\$//"
}
# attendre_dit DEPUIS TEXTE QUOI: TEXTE is spoken (a whole line) after line DEPUIS.
a_dit() { dit "$1" | grep -qxF -- "$2"; }
attendre_dit() { attendre 30 "$3" a_dit "$1" "$2"; }
touches() { timeout 20 xdotool key --delay 120 "$@"; }
# The words the screen reader adds, in the language it was started in (above): its own (a
# state, by its context) and the names of the roles from the accessibility bus. Looked up in
# the language of the session, they would be French on a French desktop, and the reader speaks
# English.
traduit() {
    LC_ALL=C.UTF-8 LANGUAGE= /usr/bin/python3 -c "import gettext, sys
orca = gettext.translation(\"orca\", fallback=True)
bus = gettext.translation(\"at-spi2-core\", fallback=True)
print(orca.pgettext(sys.argv[1], sys.argv[2]) if sys.argv[1] else bus.gettext(sys.argv[2]))" "$@"
}
lecture_seule=$(traduit text "read only")
role_texte=$(traduit "" text)
role_option=$(traduit "" "radio button")
texte_selectionne=$(traduit text selected)
selectionne=$(traduit radiobutton selected)
non_selectionne=$(traduit radiobutton "not selected")

# The number typed, and what is spoken after Enter: the words, or the refusal as an error (the
# messages set in French typography, a no-break space before « ; » and « : »).
cas=(
    "21.5|vingt-et une unités cinq dixièmes"
    "999999999999.999999999999|neuf cent nonante-neuf milliards neuf cent nonante-neuf millions neuf cent nonante-neuf mille neuf cent nonante-neuf unités neuf cent nonante-neuf milliards neuf cent nonante-neuf millions neuf cent nonante-neuf mille neuf cent nonante-neuf billionièmes"
    "1.2.3|Erreur : Le nombre contient 2 virgules ; une seule est permise."
)
for ligne in "${cas[@]}"; do
    nombre=${ligne%%|*} texte=${ligne#*|}
    mots=${texte#Erreur : }
    nom=Résultat
    # The screen reader ends each utterance with a full stop, unless it has one.
    point=.
    [[ "$texte" != *. ]] || point=
    touches ctrl+a BackSpace
    timeout 20 xdotool type --delay 60 "$nombre"
    depuis=$(($(wc -l <"$journal") + 1))
    touches Return
    attendre_dit "$depuis" "notification $texte$point" "après Entrée sur $nombre, « $texte » n est pas dit"
    depuis=$(($(wc -l <"$journal") + 1))
    touches shift+Tab
    attendre_dit "$depuis" "$nom $lecture_seule $role_texte." "Maj+Tab n annonce pas le cadre « $nom » ($nombre)"
    # A refusal holds no words of a number, and its frame is described so (an apostrophe cannot
    # stand as itself in this script).
    description="Le nombre écrit en lettres."
    [ "$mots" = "$texte" ] ||
        description="Pourquoi le nombre ne s$(printf "\047")écrit pas en lettres."
    attendre_dit "$depuis" "$description" "le cadre n est pas décrit ($nombre)"
    fois=$(dit "$depuis" | grep -cxF -- "$mots$point" || true)
    [ "$fois" = 1 ] || echouer "le résultat de $nombre est dit $fois fois en entier au lieu d une : $(dit "$depuis")"
    # Its name is no second reading of its words, nor a part of them.
    n=$(dit "$depuis" | grep -cF -- "${mots:0:12}" || true)
    [ "$n" = 1 ] || echouer "des mots du résultat de $nombre sont dits $n fois : $(dit "$depuis")"
    touches Tab
done
echo "Lecteur d écran : chaque résultat et chaque refus dits après Entrée, le cadre « Résultat » lu en entier une fois."

# Back in the box from the result, its whole number is read, selected as Tab leaves it.
for nombre in 21,5 12,505; do
    touches ctrl+a BackSpace
    timeout 20 xdotool type --delay 60 "$nombre"
    depuis=$(($(wc -l <"$journal") + 1))
    touches Return shift+Tab
    attendre_dit "$depuis" "Résultat $lecture_seule $role_texte." "Maj+Tab ne mène pas au cadre ($nombre)"
    depuis=$(($(wc -l <"$journal") + 1))
    touches Tab
    attendre_dit "$depuis" "$nombre $texte_selectionne." "le retour dans la zone ne lit pas « $nombre » entier : $(dit "$depuis")"
done
# A way of writing chosen by its letter is heard chosen, in its group and its place there, then
# what it wrote, each time.
for choix in "alt+m|Montant|2" "alt+r|Rang|3" "alt+o|Nombre|1"; do
    rang=${choix##*|} choix=${choix%|*}
    depuis=$(($(wc -l <"$journal") + 1))
    touches "${choix%%|*}"
    attendre_dit "$depuis" "$selectionne $role_option" "${choix%%|*} ne dit pas « ${choix#*|} » choisi : $(dit "$depuis")"
    attendre 30 "${choix%%|*} ne dit pas la place de « ${choix#*|} » : $(dit "$depuis")" \
        eval "dit $depuis | grep -q \"^Écrire comme, $rang sur 4\\. \""
    a_dit "$depuis" "$non_selectionne $role_option" && echouer "${choix%%|*} dit « ${choix#*|} » non choisi : $(dit "$depuis")"
    attendre 30 "${choix%%|*} ne dit pas le nouveau résultat" eval "dit $depuis | grep -q ^notification"
    touches alt+n
done
# « Autre conversion » says that the box is empty, the focus there already or not.
for vers in "" alt+a; do
    touches Return
    sleep 1
    [ -z "$vers" ] || { touches Tab Tab Tab Tab; sleep 1; }
    depuis=$(($(wc -l <"$journal") + 1))
    touches alt+a
    attendre_dit "$depuis" "notification Nombre à convertir, vide." "« Autre conversion » ne dit pas la zone vide : $(dit "$depuis")"
    touches 1
done
echo "Lecteur d écran : la zone lue entière au retour, les options dites choisies par leur lettre, « Autre conversion » dit la zone vide."
# « Vérifier », by its letter, then back to the box: a faulty sum is heard as a conversion is,
# its digits, the remark and the right writing (quatre-vingts, Académie française).
touches alt+v shift+Tab ctrl+a BackSpace
timeout 20 xdotool type --delay 60 "quatre-vingt euros"
depuis=$(($(wc -l <"$journal") + 1))
touches Return
remarque="Montant : 80. Faute au mot « vingt », en position 8 : on écrit « quatre-vingts euros ». Écriture juste : quatre-vingts euros"
attendre_dit "$depuis" "notification $remarque." "après Entrée dans « Vérifier », la remarque n est pas dite"
echo "Lecteur d écran : la remarque de « Vérifier » dite comme une conversion."
/usr/bin/python3 "$VBNUM_ORCA_ICI/OrcaTablesLecture.py" "$journal" "$(dirname "$VBNUM_ORCA_PROGRAMME")" ||
    echouer "les textes en lettres des tables ne sont pas dits comme il faut"
dit 1 >"$travail/dit"
' || {
    statut=$?
    echouer "le scénario s'arrête (code $statut)"
}
echo "--- ce que le lecteur d'écran a dit :"
cat "$travail/dit"
