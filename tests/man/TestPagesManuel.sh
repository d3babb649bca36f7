#!/usr/bin/env bash
# The manual pages stay true to the programs.
#
#   TestPagesManuel.sh VBNUM_CLI PAGE...
#
# - vbnum-cli(1) documents, under OPTIONS, exactly the options that "vbnum-cli --help" lists:
#   the names are compared, not the words, so either text may be reworded.
# - The commands of vbnum-cli(1)'s examples, run on the built vbnum-cli, print what the page
#   shows.
# - man renders every page without a warning.
set -euo pipefail

cli=$1
shift
pages=("$@")
echecs=0
echouer() {
    echo "ÉCHEC : $*" >&2
    echecs=$((echecs + 1))
}

travail=$(mktemp -d "${TMPDIR:-/tmp}/vbnum-man.XXXXXX")
trap 'rm -rf "$travail"' EXIT

page_cli=
for page in "${pages[@]}"; do
    [ "$(basename "$page")" = vbnum-cli.1 ] && page_cli=$page
done
[ -n "$page_cli" ] || { echo "ÉCHEC : la page vbnum-cli.1 n'est pas donnée" >&2; exit 1; }

# The options of --help: the lines that begin, after their indent, with a dash.
"$cli" --help >"$travail/aide"
grep -oE '^[[:space:]]+-[^[:space:]]+(, *-[^[:space:]]+)*' "$travail/aide" |
    grep -oE -- '-[-[:alnum:]]+' | sort -u >"$travail/options-aide"
[ -s "$travail/options-aide" ] || echouer "« vbnum-cli --help » ne liste aucune option"

# The options of the page: the tag lines of its OPTIONS section, the line after each .TP.
sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page_cli" | awk 'etiquette { print; etiquette = 0 }
    /^\.TP/ { etiquette = 1 }' | sed 's/\\-/-/g' |
    grep -oE -- '(^|[[:space:]"])-[-[:alnum:]]+' | grep -oE -- '-[-[:alnum:]]+' |
    sort -u >"$travail/options-page"
if ! diff -u --label "vbnum-cli --help" --label "$(basename "$page_cli"), OPTIONS" \
    "$travail/options-aide" "$travail/options-page" >"$travail/ecart"; then
    echouer "les options de la page et de --help diffèrent :"
    cat "$travail/ecart" >&2
fi

# The examples: each "$ command" line between .nf and .fi, and the lines it shows until the
# next one. Groff's escapes are undone as the reader sees them.
sed -n '/^\.SH EXEMPLES/,/^\.SH /p' "$page_cli" | sed -n '/^\.nf/,/^\.fi/p' | grep -v '^\.' |
    sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' -e 's/\\e/\\/g' -e 's/\\&//g' >"$travail/exemples"
grep -q '^\$ ' "$travail/exemples" || echouer "la page ne montre aucun exemple de commande"
mkdir "$travail/bin" "$travail/ici"
ln -s "$(realpath "$cli")" "$travail/bin/vbnum-cli"
commande=
attendu=()
verifier_exemple() {
    [ -n "$commande" ] || return 0
    printf '%s\n' "${attendu[@]}" | sed 's/[[:space:]]*$//' >"$travail/attendu"
    (cd "$travail/ici" && PATH="$travail/bin:$PATH" bash -c "$commande" 2>&1) |
        sed 's/[[:space:]]*$//' >"$travail/obtenu" || true
    if ! diff -u --label page --label vbnum-cli "$travail/attendu" "$travail/obtenu" \
        >"$travail/ecart"; then
        echouer "l'exemple « $commande » n'affiche pas ce que montre la page :"
        cat "$travail/ecart" >&2
    fi
}
while IFS= read -r ligne; do
    if [[ $ligne == '$ '* ]]; then
        verifier_exemple
        commande=${ligne#'$ '}
        attendu=()
    else
        attendu+=("$ligne")
    fi
done <"$travail/exemples"
verifier_exemple

# Rendered as man shows them, with groff's warnings on.
for page in "${pages[@]}"; do
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$page" >/dev/null \
        2>"$travail/avertissements" || echouer "man ne peut pas afficher $page"
    if [ -s "$travail/avertissements" ]; then
        echouer "man avertit en affichant $page :"
        cat "$travail/avertissements" >&2
    fi
done

[ "$echecs" -eq 0 ] || exit 1
echo "Pages de manuel : options, exemples et rendu vérifiés (${pages[*]##*/})."
