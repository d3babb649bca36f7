#!/usr/bin/env bash
# The manual pages stay true to the programs.
#
#   TestPagesManuel.sh PAGE[=PROGRAMME]...
#
# For a page given with its program:
# - its OPTIONS section documents exactly the options that "PROGRAMME --help" lists: the names
#   are compared, not the words, so either text may be reworded;
# - the commands of its examples, run with that program, print what the page shows.
# For every page: man renders it without a warning.
set -euo pipefail

echecs=0
echouer() {
    echo "ÉCHEC : $*" >&2
    echecs=$((echecs + 1))
}

travail=$(mktemp -d "${TMPDIR:-/tmp}/vbnum-man.XXXXXX")
trap 'rm -rf "$travail"' EXIT

# options_aide PROGRAMME: the options of --help, one a line: the lines that begin, after their
# indent, with a dash, and the names that follow one another there ("-h, --help").
options_aide() {
    "$1" --help | grep -oE '^[[:space:]]+-[^[:space:]]+(, *-[^[:space:]]+)*' |
        grep -oE -- '-[-[:alnum:]]+' | sort -u
}

# options_page PAGE: the options the page documents: the tag lines of its OPTIONS section, the
# line after each .TP.
options_page() {
    sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$1" | awk 'etiquette { print; etiquette = 0 }
        /^\.TP/ { etiquette = 1 }' | sed 's/\\-/-/g' |
        grep -oE -- '(^|[[:space:]"])-[-[:alnum:]]+' | grep -oE -- '-[-[:alnum:]]+' | sort -u
}

# verifier_commande: runs $commande in $ici with $bin on the PATH, against $attendu, the lines
# the page shows after it; blanks at line ends do not count. The country lexicons the page names
# where the package installs them are taken from $VBNUM_LEXIQUES, the source tree's.
verifier_commande() {
    [ -n "$commande" ] || return 0
    commande=${commande//\/usr\/share\/vbnum\/lexiques/${VBNUM_LEXIQUES:?}}
    printf '%s\n' "${attendu[@]}" | sed 's/[[:space:]]*$//' >"$travail/attendu"
    (cd "$ici" && PATH="$bin:$PATH" bash -c "$commande" 2>&1) |
        sed 's/[[:space:]]*$//' >"$travail/obtenu" || true
    if ! diff -u --label page --label obtenu "$travail/attendu" "$travail/obtenu" \
        >"$travail/ecart"; then
        echouer "l'exemple « $commande » de $nom n'affiche pas ce que montre la page :"
        cat "$travail/ecart" >&2
    fi
}

# verifier_exemples PAGE PROGRAMME: each "$ command" line between .nf and .fi, run in an empty
# folder with PROGRAMME on the PATH. Groff's escapes are undone as the reader sees them.
verifier_exemples() {
    bin=$travail/bin-$nom
    ici=$travail/ici-$nom
    mkdir -p "$bin" "$ici"
    ln -sf "$(realpath "$2")" "$bin/$(basename "$2")"
    commande=''
    attendu=()
    local ligne
    while IFS= read -r ligne; do
        if [[ $ligne == '$ '* ]]; then
            verifier_commande
            commande=${ligne#'$ '}
            attendu=()
        else
            attendu+=("$ligne")
        fi
    done < <(sed -n '/^\.SH EXEMPLES/,/^\.SH /p' "$1" | sed -n '/^\.nf/,/^\.fi/p' |
        grep -v '^\.' | sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' -e 's/\\e/\\/g' -e 's/\\&//g')
    verifier_commande
}

for argument in "$@"; do
    page=${argument%%=*}
    nom=$(basename "$page")
    if [[ $argument == *=* ]]; then
        programme=${argument#*=}
        options_aide "$programme" >"$travail/options-aide"
        [ -s "$travail/options-aide" ] || echouer "« $programme --help » ne liste aucune option"
        options_page "$page" >"$travail/options-page"
        if ! diff -u --label "$(basename "$programme") --help" --label "$nom, OPTIONS" \
            "$travail/options-aide" "$travail/options-page" >"$travail/ecart"; then
            echouer "les options de $nom et de --help diffèrent :"
            cat "$travail/ecart" >&2
        fi
        verifier_exemples "$page" "$programme"
    fi

    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$page" >/dev/null \
        2>"$travail/avertissements" || echouer "man ne peut pas afficher $nom"
    if [ -s "$travail/avertissements" ]; then
        echouer "man avertit en affichant $nom :"
        cat "$travail/avertissements" >&2
    fi
done

[ "$echecs" -eq 0 ] || exit 1
echo "Pages de manuel vérifiées."
