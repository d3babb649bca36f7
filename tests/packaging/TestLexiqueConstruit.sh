#!/usr/bin/env bash
# The lexicon of a build folder, the one a user of the sources edits (./run.sh builds again
# over it): configured into a fresh folder, the shipped lexicon is copied there; edited, the next
# configure keeps it and says so in French; put back as shipped, it follows the shipped one again,
# without a word.
#
#   TestLexiqueConstruit.sh SOURCES
set -euo pipefail

sources=$(realpath "$1")
travail=$(mktemp -d "${TMPDIR:-/tmp}/vbnum-lexique-construit.XXXXXX")
trap 'rm -rf "$travail"' EXIT
echecs=0
echouer() {
    echo "ÉCHEC : $*" >&2
    echecs=$((echecs + 1))
}

construction=$travail/construction
configurer() { # the messages of the configure, one a line, on standard output
    cmake -S "$sources" -B "$construction" -G Ninja -DVBNUM_WINDOW=OFF -DVBNUM_TESTS=OFF \
        2>&1 >/dev/null | tr -s '\n' ' '
}
lexique=$construction/bin/Vbnum.ini

message=$(configurer)
cmp -s "$lexique" "$sources/data/Vbnum.ini" ||
    echouer "la première configuration ne pose pas le lexique livré dans bin/"
[ -z "$message" ] || echouer "la première configuration parle : $message"

sed -i 's/^7=sept/7=SEPT/' "$lexique"
message=$(configurer)
grep -q '^7=SEPT' "$lexique" || echouer "une configuration remplace le lexique modifié"
[[ $message == *"Le lexique « "*"/bin/Vbnum.ini » a été modifié : il est gardé tel quel"* ]] ||
    echouer "une configuration garde le lexique modifié sans le dire : « $message »"

cp "$sources/data/Vbnum.ini" "$lexique"
message=$(configurer)
[ -z "$message" ] || echouer "le lexique remis tel que livré fait encore parler la configuration : $message"
# Left as shipped, it follows the shipped lexicon: a change of that one (here, as if the lexicon
# shipped had been different when it was put there) reaches it.
sed -i 's/^7=sept/7=SEPT/' "$lexique"
sha256sum "$lexique" | cut -d' ' -f1 | tr -d '\n' >"$construction/data/Vbnum.ini.sha256"
message=$(configurer)
cmp -s "$lexique" "$sources/data/Vbnum.ini" ||
    echouer "un lexique laissé tel qu'il avait été posé ne suit pas le lexique livré"
[ -z "$message" ] || echouer "le lexique livré recopié fait parler la configuration : $message"

[ "$echecs" -eq 0 ] || exit 1
echo "Lexique du dossier de construction : posé, gardé une fois modifié (et dit), puis à nouveau suivi."
