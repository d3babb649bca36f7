#!/usr/bin/env bash
# The bash completion of vbnum-cli, as bash-completion loads it.
#
#   TestCompletion.sh COMPLETION VBNUM_CLI
#
# A dash completes to the options that "vbnum-cli --help" lists and the command accepts at that
# place; a word after --verifier or --lexique completes to file names; a number completes to
# nothing.
set -euo pipefail

completion=$(realpath "$1")
cli=$2
bash_completion=/usr/share/bash-completion/bash_completion
[ -r "$bash_completion" ] ||
    { echo "ÉCHEC : $bash_completion est introuvable (paquet bash-completion)" >&2; exit 1; }

travail=$(mktemp -d "${TMPDIR:-/tmp}/vbnum-completion.XXXXXX")
trap 'rm -rf "$travail"' EXIT
mkdir -p "$travail/bin" "$travail/ici/Sous-dossier"
ln -s "$(realpath "$cli")" "$travail/bin/vbnum-cli"
touch "$travail/ici/Vbnum.ini" "$travail/ici/Vbnum.ini.nouveau" "$travail/ici/autre.txt"

# completer LIGNE: what bash offers for the last word of LIGNE, one per line, sorted. Run in a
# shell of its own, where bash-completion is loaded as in an interactive shell.
completer() {
    (
        cd "$travail/ici"
        PATH="$travail/bin:$PATH"
        set +eu +o pipefail
        # shellcheck disable=SC1090
        source "$bash_completion"
        # shellcheck disable=SC1090
        source "$completion"
        read -ra COMP_WORDS <<<"$1"
        [[ $1 == *' ' ]] && COMP_WORDS+=('')
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE=$1
        COMP_POINT=${#COMP_LINE}
        COMPREPLY=()
        _vbnum_cli vbnum-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort
    )
}

echecs=0
verifier() { # verifier LIGNE ATTENDU...
    local ligne=$1
    shift
    local attendu obtenu
    attendu=$(printf '%s\n' "$@" | sed '/^$/d' | sort)
    obtenu=$(completer "$ligne")
    if [ "$obtenu" != "$attendu" ]; then
        echo "ÉCHEC : « $ligne » complète en [$(echo "$obtenu" | tr '\n' ' ')] au lieu de [$(echo "$attendu" | tr '\n' ' ')]" >&2
        echecs=$((echecs + 1))
    fi
}

# The options of --help: the names at the head of its indented lines ("-h, --help"). Its long
# options are the ones offered, as bash-completion prefers them to the short ones.
mapfile -t options < <("$cli" --help | grep -oE '^[[:space:]]+-[^[:space:]]+(, *-[^[:space:]]+)*' |
    grep -oE -- '-[-[:alnum:]]+' | sort -u)
mapfile -t longues < <(printf '%s\n' "${options[@]}" | grep -E '^--[[:alnum:]]')
[ ${#longues[@]} -gt 0 ] || { echo "ÉCHEC : --help ne liste aucune option longue" >&2; exit 1; }
# offre_options LIGNE PREFIXE: LIGNE offers every long option that begins with PREFIXE, and
# nothing that --help does not list.
offre_options() {
    local offert mot
    offert=$(completer "$1")
    for mot in "${longues[@]}"; do
        [[ $mot == "$2"* ]] || continue
        grep -qxF -- "$mot" <<<"$offert" ||
            { echo "ÉCHEC : « $1 » n'offre pas $mot (offert : $(tr '\n' ' ' <<<"$offert"))" >&2; echecs=$((echecs + 1)); }
    done
    while IFS= read -r mot; do
        [ -z "$mot" ] || printf '%s\n' "${options[@]}" | grep -qxF -- "$mot" ||
            { echo "ÉCHEC : « $1 » offre $mot, que --help ne liste pas" >&2; echecs=$((echecs + 1)); }
    done <<<"$offert"
}
offre_options "vbnum-cli -" -
verifier "vbnum-cli 12 --mo" --montant
verifier "vbnum-cli --verifier Vb" Vbnum.ini Vbnum.ini.nouveau
verifier "vbnum-cli --verifier S" Sous-dossier
verifier "vbnum-cli --lexique Vb" Vbnum.ini Vbnum.ini.nouveau
verifier "vbnum-cli 2" ""
verifier "vbnum-cli " ""
# Only what the command accepts there: --verifier comes first, with one file and nothing else;
# --lexique is given once; "--" may end the options; nothing follows --help, --version or "--".
sauf() { # sauf OPTION...: the long options of --help but these
    local mot
    for mot in "${longues[@]}"; do
        [[ " $* " == *" $mot "* ]] || echo "$mot"
    done
}
mapfile -t apres_nombre < <(sauf --verifier; echo --)
verifier "vbnum-cli 12 -" "${apres_nombre[@]}"
mapfile -t apres_lexique < <(sauf --verifier --lexique; echo --)
verifier "vbnum-cli --lexique Vbnum.ini -" "${apres_lexique[@]}"
verifier "vbnum-cli 7 --lexique Vbnum.ini 8 --" "${apres_lexique[@]}"
verifier "vbnum-cli --verifier Vbnum.ini -" ""
verifier "vbnum-cli --verifier Vbnum.ini Vb" ""
verifier "vbnum-cli 7 --verifier Vb" ""
verifier "vbnum-cli -- -" ""
verifier "vbnum-cli --help -" ""
verifier "vbnum-cli --version --" ""
# --montant and --rang are given once, and not together.
mapfile -t apres_forme < <(sauf --verifier --montant --rang; echo --)
verifier "vbnum-cli --montant 12 -" "${apres_forme[@]}"
verifier "vbnum-cli 7 --rang --" "${apres_forme[@]}"
# --feminin is given once, with any form.
mapfile -t apres_feminin < <(sauf --verifier --feminin; echo --)
verifier "vbnum-cli --feminin --rang 1 -" "$(sauf --verifier --feminin --montant --rang; echo --)"
verifier "vbnum-cli --feminin 1 -" "${apres_feminin[@]}"
# --lire is given once, with or without a form.
mapfile -t apres_lire < <(sauf --verifier --lire; echo --)
verifier "vbnum-cli --lire vingt -" "${apres_lire[@]}"
mapfile -t apres_lire_forme < <(sauf --verifier --lire --montant --rang; echo --)
verifier "vbnum-cli --montant --lire -" "${apres_lire_forme[@]}"

[ "$echecs" -eq 0 ] || exit 1
echo "Complétion de vbnum-cli : options (${longues[*]}), fichiers après --verifier et --lexique, rien pour un nombre."
