#!/usr/bin/env bash
# cmake --install into a prefix, as the README gives it.
#
#   TestInstallation.sh BUILD_DIR
#
# - the programs and the data they read lie side by side in PREFIX/lib/vbnum, and the links in
#   PREFIX/bin start them from any folder;
# - an install over a lexicon its user edited keeps it, puts the shipped one beside it as
#   Vbnum.ini.nouveau and says so in one line; an install over an unedited lexicon says nothing;
# - the install's manifest lists every file it wrote, links included;
# - the desktop entry starts the installed program by its full path (quoted when the path needs
#   it), and passes desktop-file-validate;
# - an install whose bin/ is not on the PATH ends by saying, in French, what to add; one whose
#   bin/ is on it says nothing of the kind;
# - from a build that lacks a file to install (only the programs built), the install stops
#   before it writes anything, naming the file in French.
set -euo pipefail

construction=$1
echecs=0
echouer() {
    echo "ÉCHEC : $*" >&2
    echecs=$((echecs + 1))
}

travail=$(mktemp -d "${TMPDIR:-/tmp}/vbnum-installation.XXXXXX")
trap 'rm -rf "$travail"' EXIT
prefixe=$travail/prefixe
mkdir "$travail/ailleurs"

installer() { # installer JOURNAL [PREFIXE]
    cmake --install "$construction" --prefix "${2:-$prefixe}" >"$travail/$1" 2>&1 ||
        { echo "ÉCHEC : cmake --install a échoué :" >&2; cat "$travail/$1" >&2; exit 1; }
}
convertir() { # convertir NOMBRE: the installed vbnum-cli, through its link, from another folder
    (cd "$travail/ailleurs" && "$prefixe/bin/vbnum-cli" "$1" 2>&1) || true
}
annonces() { # annonces JOURNAL: the lines that say a lexicon was kept
    grep -c 'Le lexique .* est gardé' "$travail/$1" || true
}

# --- A build that lacks a file to install: nothing is written. (The tests that install take
#     turns, so the page can be set aside for a moment.) ---
page=$construction/man/vbnum-cli.1.gz
if [ -f "$page" ]; then
    mv "$page" "$travail/page.gz"
    trap 'if [ -e "$travail/page.gz" ]; then mv "$travail/page.gz" "$page"; fi; rm -rf "$travail"' EXIT
    if cmake --install "$construction" --prefix "$travail/partiel" >"$travail/partiel.log" 2>&1; then
        echouer "l'installation réussit sans la page de manuel construite"
    fi
    grep -q "Installation arrêtée avant d'écrire quoi que ce soit" "$travail/partiel.log" &&
        grep -qF "$page" "$travail/partiel.log" ||
        echouer "l'installation incomplète ne dit pas en français ce qui manque : $(cat "$travail/partiel.log")"
    [ ! -e "$travail/partiel" ] ||
        echouer "l'installation arrêtée a écrit : $(find "$travail/partiel" ! -type d | head -n 5)"
    mv "$travail/page.gz" "$page"
else
    echouer "la construction n'a pas fait « $page »"
fi

# --- A first install. ---
installer premiere.log
programme=$prefixe/lib/vbnum
for fichier in vbnum-cli Vbnum.ini confetti.jpg; do
    [ -f "$programme/$fichier" ] || echouer "l'installation ne met pas $fichier dans lib/vbnum/"
done
[ "$(readlink "$prefixe/bin/vbnum-cli")" = ../lib/vbnum/vbnum-cli ] ||
    echouer "bin/vbnum-cli n'est pas un lien relatif vers ../lib/vbnum/vbnum-cli"
[ -z "$(find "$prefixe/bin" ! -type d ! -type l)" ] ||
    echouer "bin/ contient autre chose que des liens : $(find "$prefixe/bin" ! -type d ! -type l)"
[ -f "$prefixe/share/man/man1/vbnum-cli.1.gz" ] || echouer "la page de manuel de vbnum-cli manque"
[ -f "$prefixe/share/bash-completion/completions/vbnum-cli" ] ||
    echouer "la complétion de vbnum-cli manque"
[ "$(convertir 21,5)" = "vingt-et une unités cinq dixièmes" ] ||
    echouer "bin/vbnum-cli 21,5 donne « $(convertir 21,5) »"
# The country lexicons lie beside the documentation, and serve through --lexique.
lexiques=$prefixe/share/vbnum/lexiques
for pays in France Belgique Suisse; do
    [ -f "$lexiques/$pays.ini" ] || echouer "l'installation ne met pas $pays.ini dans share/vbnum/lexiques/"
done
obtenu=$("$prefixe/bin/vbnum-cli" --lexique "$lexiques/France.ini" 71 2>&1) || true
[ "$obtenu" = "soixante et onze" ] || echouer "--lexique France.ini : 71 donne « $obtenu »"
[ "$(annonces premiere.log)" -eq 0 ] || echouer "la première installation dit garder un lexique"

manifeste() { # manifeste PREFIXE: the manifest's files and what the prefix holds, side by side
    diff -u --label manifeste --label "$1" <(sort "$construction/install_manifest.txt") \
        <(find "$1" ! -type d | sort) || true
}
ecart=$(manifeste "$prefixe")
[ -z "$ecart" ] || echouer "le manifeste de l'installation ne liste pas ce qu'elle a écrit : $ecart"

# The entry's program is the installed link, by its full path; quoted where the path has a
# space, and the spaces' prefix gets a valid entry too.
exec_de() { sed -n 's/^Exec=//p' "$1/share/applications/vbnum.desktop"; }
[ "$(exec_de "$prefixe")" = "$prefixe/bin/vbnum" ] ||
    echouer "l'entrée de bureau lance « $(exec_de "$prefixe") » au lieu de $prefixe/bin/vbnum"
espace="$travail/mes programmes"
installer espace.log "$espace"
[ "$(exec_de "$espace")" = "\"$espace/bin/vbnum\"" ] ||
    echouer "l'entrée de bureau d'un préfixe avec une espace lance « $(exec_de "$espace") »"
if command -v desktop-file-validate >/dev/null; then
    remarques=$(desktop-file-validate "$espace/share/applications/vbnum.desktop" 2>&1) ||
        echouer "desktop-file-validate refuse l'entrée installée : $remarques"
fi

# Whether the prefix's bin/ is on the PATH of the shell that installs.
for cas in absent present; do
    chemin=$PATH
    [ "$cas" = absent ] || chemin="$prefixe/bin:$PATH"
    PATH=$chemin cmake --install "$construction" --prefix "$prefixe" >"$travail/chemin-$cas.log" 2>&1
    conseil=$(grep -c "n'est pas dans le PATH" "$travail/chemin-$cas.log" || true)
    if [ "$cas" = absent ]; then
        grep -qF "Le dossier « $prefixe/bin » n'est pas dans le PATH" "$travail/chemin-$cas.log" &&
            grep -qxF "    export PATH=\"$prefixe/bin:\$PATH\"" "$travail/chemin-$cas.log" ||
            echouer "une installation hors du PATH ne dit pas quoi ajouter : $(cat "$travail/chemin-$cas.log")"
    else
        [ "$conseil" -eq 0 ] || echouer "une installation dans le PATH conseille de l'y ajouter"
    fi
done

# --- Again over the same, unedited lexicon: nothing to keep. ---
installer identique.log
[ "$(annonces identique.log)" -eq 0 ] ||
    echouer "une installation sur un lexique intact dit le garder : $(cat "$travail/identique.log")"
[ ! -e "$programme/Vbnum.ini.nouveau" ] || echouer "Vbnum.ini.nouveau posé sur un lexique intact"

# --- The user edits a word, and installs again, twice. ---
livre=$travail/livre.ini
cp "$programme/Vbnum.ini" "$livre"
sed -i 's/^70=septante/70=soixante-dix/' "$programme/Vbnum.ini"
cp "$programme/Vbnum.ini" "$travail/modifie.ini"
for passe in 1 2; do
    installer "apres-modification-$passe.log"
    cmp -s "$programme/Vbnum.ini" "$travail/modifie.ini" ||
        echouer "l'installation $passe a remplacé le lexique modifié"
    cmp -s "$programme/Vbnum.ini.nouveau" "$livre" ||
        echouer "l'installation $passe ne pose pas le lexique livré sous le nom Vbnum.ini.nouveau"
    [ "$(annonces "apres-modification-$passe.log")" -eq 1 ] ||
        echouer "l'installation $passe ne dit pas, en une ligne, qu'elle garde le lexique : $(cat "$travail/apres-modification-$passe.log")"
    grep -q "« $programme/Vbnum.ini » .*« Vbnum.ini.nouveau »" "$travail/apres-modification-$passe.log" ||
        echouer "la ligne de l'installation $passe ne nomme pas les deux fichiers"
done
[ "$(convertir 72)" = "soixante-dix-deux" ] ||
    echouer "le mot modifié ne sert pas après l'installation : 72 donne « $(convertir 72) »"

[ "$echecs" -eq 0 ] || exit 1
echo "Installation dans un préfixe : disposition, liens, manifeste, entrée de bureau, PATH et lexique modifié gardé vérifiés."
