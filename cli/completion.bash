# Bash completion of vbnum-cli: its options, read from its own --help so that they never drift
# apart, and a file name after --verifier and --lexique, the lexicon to check or to convert with. Numbers are not completed.
_vbnum_cli() {
    # shellcheck disable=SC2034 # _init_completion fills them all, whether used or not
    local cur prev words cword
    _init_completion || return

    if [[ $prev == --verifier || $prev == --lexique ]]; then
        _filedir
        return
    fi
    if [[ $cur == -* ]]; then
        # shellcheck disable=SC2016 # compgen expands the word list itself
        mapfile -t COMPREPLY < <(compgen -W '$(_parse_help "$1")' -- "$cur")
    fi
} &&
    complete -F _vbnum_cli vbnum-cli
