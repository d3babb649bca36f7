# Bash completion of vbnum-cli: its options, read from its own --help so that they never drift
# apart, and a file name after --verifier and --lexique, the lexicon to check or to convert with.
# Only what the command accepts at that place is offered: --verifier first and alone with its
# file, --lexique once, --montant or --rang once, --feminin once, nothing after --help, --version or "--"
# (numbers only then). Numbers are not completed.
_vbnum_cli() {
    # shellcheck disable=SC2034 # _init_completion fills them all, whether used or not
    local cur prev words cword
    _init_completion || return

    if [[ $prev == --lexique ]] || [[ $prev == --verifier && $cword -eq 2 ]]; then
        _filedir
        return
    fi
    local i lexique=0 forme=0 feminin=0 lire=0
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
        --lexique)
            lexique=1
            i=$((i + 1))
            ;;
        --montant | --rang)
            forme=1
            ;;
        --feminin)
            feminin=1
            ;;
        --lire)
            lire=1
            ;;
        --verifier | -h | --help | --version | --)
            return
            ;;
        esac
    done
    if [[ $cur == -* ]]; then
        local option options=()
        for option in $(_parse_help "$1"); do
            if [[ $option == --verifier && $cword -ne 1 ]] ||
                [[ $option == --lexique && $lexique -eq 1 ]] ||
                [[ ($option == --montant || $option == --rang) && $forme -eq 1 ]] ||
                [[ $option == --feminin && $feminin -eq 1 ]] ||
                [[ $option == --lire && $lire -eq 1 ]]; then
                continue
            fi
            options+=("$option")
        done
        mapfile -t COMPREPLY < <(compgen -W "${options[*]}" -- "$cur")
    fi
} &&
    complete -F _vbnum_cli vbnum-cli
