#!/usr/bin/env bash
# The program reads its lexicon and writes nothing: no file opened for writing, created,
# renamed, truncated, linked or deleted. Runs it under strace and fails on any such call.
#
#   TestSansEcriture.sh cli PROGRAMME        vbnum-cli, on arguments and on standard input
#
# Exit status 77 (a skipped test for CTest) when this machine does not let strace trace.
set -euo pipefail

mode=$1
programme=$2

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

# Everything the program could change a file with. Reads go through open and openat too, so
# those are kept and filtered on their flags below.
appels=open,openat,openat2,creat,rename,renameat,renameat2,unlink,unlinkat,rmdir,mkdir,mkdirat
appels+=,truncate,ftruncate,link,linkat,symlink,symlinkat,mknod,mknodat

if ! strace -qq -e trace=none true 2>/dev/null; then
    echo "strace ne peut pas suivre de processus sur cette machine (ptrace refusé) : test sauté"
    exit 77
fi

# LeakSanitizer stops the world through ptrace, which strace already holds.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

tracer() { # journal, then the command
    local journal=$1
    shift
    strace -f -qq -e signal=none -e trace="$appels" -o "$journal" "$@"
}

# Prints the calls of the journal that write; nothing when there are none.
ecritures() {
    grep -E '(^|[[:space:]])(open|openat|openat2)\(' "$1" |
        grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_TMPFILE' || true
    grep -vE '(^|[[:space:]])(open|openat|openat2)\(|<\.\.\. (open|openat|openat2) resumed>' "$1" |
        grep -E '^[0-9]+ +[a-z0-9_]+\(' || true
}

verifier() { # journal, what was run
    local journal=$1 quoi=$2
    # A journal without the lexicon's opening would mean the tracing saw nothing.
    if ! grep -q 'Vbnum\.ini", O_RDONLY' "$journal"; then
        echo "ÉCHEC ($quoi) : le journal de strace ne montre pas la lecture du lexique"
        cat "$journal"
        return 1
    fi
    local trouve
    trouve=$(ecritures "$journal")
    if [ -n "$trouve" ]; then
        echo "ÉCHEC ($quoi) : le programme écrit :"
        echo "$trouve"
        return 1
    fi
    echo "ok ($quoi) : $(grep -c . "$journal") appels suivis, aucune écriture"
}

case $mode in
cli)
    attendu=$'vingt-et une unités cinq dixièmes\n\nsept\n'
    sortie=$(printf '21,5\n1x\n7\n' | tracer "$travail/entree.log" "$programme" 2>"$travail/erreurs"; echo .)
    [ "${sortie%.}" = "$attendu" ] || { echo "ÉCHEC : sortie inattendue : ${sortie%.}"; exit 1; }
    verifier "$travail/entree.log" "entrée standard"

    sortie=$(tracer "$travail/arguments.log" "$programme" 21,5 1.000000000001; echo .)
    [ "${sortie%.}" = $'vingt-et une unités cinq dixièmes\nune unité un billionième\n' ] ||
        { echo "ÉCHEC : sortie inattendue : ${sortie%.}"; exit 1; }
    verifier "$travail/arguments.log" "arguments"
    ;;
*)
    echo "usage : $0 cli PROGRAMME" >&2
    exit 2
    ;;
esac
