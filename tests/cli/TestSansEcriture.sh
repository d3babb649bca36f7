#!/usr/bin/env bash
# The program reads its lexicon and writes nothing: no file opened for writing, created,
# renamed, truncated, linked or deleted. Runs it under strace and fails on any such call.
#
#   TestSansEcriture.sh cli PROGRAMME        vbnum-cli, on arguments and on standard input
#   TestSansEcriture.sh fenetre PROGRAMME    vbnum under Xvfb: one conversion typed, then FIN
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

# Calls that are not the program's own writing, one extended regular expression a line; set by
# the window mode, where the toolkit's platform layer runs inside the process.
permis=()
cache_polices=

# Prints the calls of the journal that write; nothing when there are none.
ecritures() {
    {
        grep -E '(^|[[:space:]])(open|openat|openat2)\(' "$1" |
            grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_TMPFILE' || true
        grep -vE '(^|[[:space:]])(open|openat|openat2)\(|<\.\.\. (open|openat|openat2) resumed>' "$1" |
            grep -E '^[0-9]+ +[a-z0-9_]+\(' || true
    } | {
        local motif
        local lignes
        lignes=$(cat)
        for motif in "${permis[@]}"; do
            lignes=$(grep -vE -- "$motif" <<<"$lignes" || true)
        done
        [ -z "$lignes" ] || echo "$lignes"
    }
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
    local systeme=""
    if [ -n "${cache_polices:-}" ]; then
        systeme=$(grep -cE "\"$cache_polices/" "$journal" || true)
        systeme=" ($systeme appels de fontconfig à son cache des polices, qui sont du système)"
    fi
    echo "ok ($quoi) : $(grep -c . "$journal") appels suivis, aucune écriture$systeme"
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
fenetre)
    # A session of its own: a home, a runtime folder as a desktop session provides, and a
    # session bus address that leads nowhere, so that no bus daemon is started on our behalf.
    export HOME="$travail/maison" XDG_CACHE_HOME="$travail/maison/.cache"
    export XDG_RUNTIME_DIR="$travail/execution"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$travail/aucun-bus"
    export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
    mkdir -p "$HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    permis=(
        # /dev/null is a sink, not a file: the session-bus library opens it read-write to stand
        # in for the standard descriptors of a helper it would start.
        '"/dev/null", O_RDWR'
        # Qt's QStandardPaths makes sure the runtime folder exists (it does: made above).
        "mkdir\\(\"$XDG_RUNTIME_DIR\""
    )
    # fontconfig writes its cache of the machine's fonts when it finds none up to date, as on a
    # first start after fonts were installed: into the system's cache folder when it may (as
    # root), or else into the user's. Those files are fontconfig's by their names (a hash of the
    # font folder, its own suffixes), in its own folders; a write of the program's would be
    # neither. Each file is written whole beside its name and renamed (.TMP-XXXXXX, .LCK, .NEW),
    # its folder tag (CACHEDIR.TAG) as well. They are counted, and named as the system's.
    cache_polices="(/var/cache/fontconfig|$HOME/\\.fontconfig|$XDG_CACHE_HOME/fontconfig)"
    permis+=(
        "\"$cache_polices/*(([0-9a-f]{32}-[a-z0-9_]+\\.cache-[0-9]+|CACHEDIR\\.TAG)(\\.[A-Z]+(-[A-Za-z0-9]+)?)?)?\""
        # and, in the user's, the cache folder that holds its own (~/.cache)
        "mkdir\\(\"$XDG_CACHE_HOME\", "
    )

    source "$(dirname "$0")/../../scripts/xvfb.sh"
    trap 'kill "${VBNUM_XVFB_PID:-}" 2>/dev/null; rm -rf "$travail"' EXIT
    vbnum_demarrer_xvfb "$travail" || exit 1

    tracer "$travail/fenetre.log" "$programme" &
    trace=$!
    fenetre=
    for _ in $(seq 600); do
        fenetre=$(xdotool search --onlyvisible --name '^Conversion de nombres en lettres$' 2>/dev/null | head -n1 || true)
        [ -n "$fenetre" ] && break
        kill -0 "$trace" 2>/dev/null || break # ended before showing anything
        sleep 0.1
    done
    if [ -z "$fenetre" ]; then
        echo "ÉCHEC : la fenêtre ne s'affiche pas (affichage $DISPLAY)"
        kill -0 "$VBNUM_XVFB_PID" 2>/dev/null || echo "Le serveur X s'est arrêté."
        sed 's/^/Xvfb : /' "$travail/xvfb.log"
        exit 1
    fi
    lectures() { grep -c 'Vbnum\.ini", O_RDONLY' "$travail/fenetre.log" || true; }
    xdotool windowfocus --sync "$fenetre"
    xdotool type --delay 20 '21,5'
    xdotool key Return
    # The program's first look at a lexicon changed lately (the build copied it) watches it
    # settle, reading it again meanwhile: wait until its reads stop, then convert again.
    avant=-1
    for _ in $(seq 300); do
        sleep 0.5
        maintenant=$(lectures)
        [ "$maintenant" -ge 4 ] && [ "$maintenant" -eq "$avant" ] && break
        avant=$maintenant
    done
    xdotool key Return
    # 21,5 takes four words, the choice of writing read with the first: wait until all four
    # were read, then press FIN.
    for _ in $(seq 300); do
        [ "$(lectures)" -ge $((avant + 4)) ] && break
        sleep 0.1
    done
    # FIN, fourth after the box in the tab order (tested in tests/qt), pressed by the keyboard.
    xdotool key --delay 60 Tab Tab Tab Tab space
    for _ in $(seq 300); do
        kill -0 "$trace" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$trace" 2>/dev/null; then
        kill "$trace"
        echo "ÉCHEC : FIN n'a pas fermé le programme"
        exit 1
    fi
    wait "$trace" || { echo "ÉCHEC : le programme s'est terminé en erreur"; exit 1; }
    [ "$(lectures)" -eq $((avant + 4)) ] ||
        { echo "ÉCHEC : la conversion de 21,5 n'a pas lu ses quatre mots, une fois chacun"; exit 1; }
    verifier "$travail/fenetre.log" "fenêtre"
    ;;
*)
    echo "usage : $0 cli|fenetre PROGRAMME" >&2
    exit 2
    ;;
esac
