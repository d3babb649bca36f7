#!/usr/bin/env bash
# The Debian package, as a user gets it.
#
#   TestPaquet.sh PAQUET.deb
#
# - lintian finds no error and no warning (its whole report is printed);
# - the package holds exactly the files listed below, with their modes and their links, and
#   declares its lexicon a configuration file;
# - unpacked into a temporary root, vbnum-cli started through its link in /usr/bin finds
#   nothing to report in the lexicon it ships, and converts 21,5 with the words of the lexicon
#   in that root's /etc;
# - the desktop entry and the software-centre description it ships pass their validators;
# - its dependencies are what the programs load: every file the window has mapped once it has
#   converted 21,5 (under Xvfb) belongs to a package of the dependencies' closure, and every
#   dependency holds one of those files;
# - installed by dpkg into a root of its own, an edited lexicon survives a reinstall, and dpkg
#   asks before it replaces it with a lexicon that changed.
set -euo pipefail

paquet=$(realpath "$1")
echecs=0
echouer() {
    echo "ÉCHEC : $*" >&2
    echecs=$((echecs + 1))
}

# dpkg wants ldconfig and start-stop-daemon on the PATH, and an ordinary user's PATH has no sbin
# folder.
export PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin"
for outil in lintian dpkg-deb dpkg desktop-file-validate appstreamcli apt-cache Xvfb xdotool; do
    command -v "$outil" >/dev/null ||
        { echo "ÉCHEC : $outil est introuvable (voir scripts/dependances.sh)" >&2; exit 1; }
done

travail=$(mktemp -d "${TMPDIR:-/tmp}/vbnum-paquet.XXXXXX")
trap 'rm -rf "$travail"' EXIT
export LC_ALL=C.UTF-8

# --- lintian ---
echo "--- lintian $(basename "$paquet")"
# Overridden tags are shown too (O:), with the reason the package gives; lintian's own exit
# status counts them, so the verdict is read from the report.
# lintian leaves a database of the package's programs in its temporary folder (mldbm-elf-…):
# that folder is this test's, removed with it.
TMPDIR=$travail lintian --display-info --display-experimental --pedantic --show-overrides \
    "$paquet" >"$travail/lintian" 2>&1 || true
grep -v '^running with root privileges' "$travail/lintian" || true
# The overridden tag is also the sign that lintian did examine the package.
if grep -qE '^(E|W): ' "$travail/lintian" || ! grep -q '^O: vbnum: ' "$travail/lintian"; then
    echouer "lintian signale des erreurs ou des avertissements, ou n'a pas pu examiner le paquet"
fi
echo "--- fin du rapport de lintian"

# --- What the package holds: every entry but the folders. ---
cat >"$travail/attendu" <<'FIN'
-rw-r--r-- root/root ./etc/vbnum/Vbnum.ini
lrwxrwxrwx root/root ./usr/bin/vbnum -> ../lib/vbnum/vbnum
lrwxrwxrwx root/root ./usr/bin/vbnum-cli -> ../lib/vbnum/vbnum-cli
lrwxrwxrwx root/root ./usr/lib/vbnum/Vbnum.ini -> ../../../etc/vbnum/Vbnum.ini
-rw-r--r-- root/root ./usr/lib/vbnum/confetti.jpg
-rwxr-xr-x root/root ./usr/lib/vbnum/vbnum
-rwxr-xr-x root/root ./usr/lib/vbnum/vbnum-cli
-rw-r--r-- root/root ./usr/share/applications/vbnum.desktop
-rw-r--r-- root/root ./usr/share/bash-completion/completions/vbnum-cli
-rw-r--r-- root/root ./usr/share/doc/vbnum/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/vbnum/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/vbnum.png
-rw-r--r-- root/root ./usr/share/lintian/overrides/vbnum
-rw-r--r-- root/root ./usr/share/man/man1/vbnum-cli.1.gz
-rw-r--r-- root/root ./usr/share/man/man1/vbnum.1.gz
-rw-r--r-- root/root ./usr/share/metainfo/fr.vbnum.vbnum.metainfo.xml
-rw-r--r-- root/root ./usr/share/vbnum/lexiques/Belgique.ini
-rw-r--r-- root/root ./usr/share/vbnum/lexiques/France.ini
-rw-r--r-- root/root ./usr/share/vbnum/lexiques/Suisse.ini
FIN
sort -k3 -o "$travail/attendu" "$travail/attendu"
dpkg-deb -c "$paquet" | awk '$1 !~ /^d/ { $3 = $4 = $5 = ""; print }' | tr -s ' ' |
    sort -k3 >"$travail/contenu"
diff -u --label attendu --label "$(basename "$paquet")" "$travail/attendu" "$travail/contenu" \
    >"$travail/ecart" || { echouer "le paquet ne contient pas ce qu'il faut :"; cat "$travail/ecart" >&2; }

dpkg-deb --ctrl-tarfile "$paquet" | tar -xOf - ./conffiles >"$travail/conffiles" 2>/dev/null || true
[ "$(cat "$travail/conffiles")" = /etc/vbnum/Vbnum.ini ] ||
    echouer "le paquet ne déclare pas /etc/vbnum/Vbnum.ini comme fichier de configuration (conffiles : « $(cat "$travail/conffiles") »)"
# dpkg-shlibdeps wrote the libraries the programs link.
dependances=$(dpkg-deb -f "$paquet" Depends)
for bibliotheque in libc6 libstdc++6 libqt6widgets6; do
    [[ $dependances == *"$bibliotheque "* ]] ||
        echouer "les dépendances ne nomment pas $bibliotheque : « $dependances »"
done

# --- Unpacked into a root of its own. ---
racine=$travail/racine
mkdir -p "$racine" "$travail/ailleurs"
dpkg-deb -x "$paquet" "$racine"
convertir() { # convertir NOMBRE: vbnum-cli of the unpacked root, from another folder
    (cd "$travail/ailleurs" && "$racine/usr/bin/vbnum-cli" "$1")
}
obtenu=$(convertir 21,5 2>&1) || true
[ "$obtenu" = "vingt-et une unités cinq dixièmes" ] ||
    echouer "usr/bin/vbnum-cli 21,5 donne « $obtenu »"
verification=$(cd "$travail/ailleurs" && "$racine/usr/bin/vbnum-cli" --verifier 2>&1) ||
    echouer "vbnum-cli --verifier trouve des problèmes au lexique livré : $verification"
# The words come from that root's /etc, through the program folder's link.
sed -i 's/^20=vingt/20=VINGT/' "$racine/etc/vbnum/Vbnum.ini" || echouer "pas de etc/vbnum/Vbnum.ini"
obtenu=$(convertir 21,5 2>&1) || true
[ "$obtenu" = "VINGT-et une unités cinq dixièmes" ] ||
    echouer "un mot changé dans etc/vbnum/Vbnum.ini ne sert pas : 21,5 donne « $obtenu »"

desktop-file-validate "$racine/usr/share/applications/vbnum.desktop" >"$travail/desktop" 2>&1 ||
    echouer "desktop-file-validate refuse vbnum.desktop"
cat "$travail/desktop"
! grep -qE ': (error|warning): ' "$travail/desktop" ||
    echouer "desktop-file-validate signale des erreurs ou des avertissements"
appstreamcli validate-tree --no-net "$racine" >"$travail/appstream" 2>&1 ||
    { echouer "appstreamcli validate-tree refuse ce que le paquet installe :"; cat "$travail/appstream" >&2; }

# --- What the window maps, against what the package depends on. ---
# The files the running window has mapped once it has drawn the words of 21,5 (its libraries,
# the plugins it loaded, the face it draws with): each belongs to a package of the dependencies'
# closure, and each dependency holds one of them.
charges=$travail/charges
mkdir -p "$charges/maison" "$charges/execution"
chmod 700 "$charges/execution"
if [ -x "$racine/usr/bin/vbnum" ]; then
    (
        source "$(dirname "$0")/../../scripts/xvfb.sh"
        vbnum_demarrer_xvfb "$charges" || exit 1
        trap 'kill "${fenetre_pid:-}" "${VBNUM_XVFB_PID:-}" 2>/dev/null' EXIT
        export HOME="$charges/maison" XDG_RUNTIME_DIR="$charges/execution" QT_QPA_PLATFORM=xcb
        export DBUS_SESSION_BUS_ADDRESS="unix:path=$charges/aucun-bus"
        "$racine/usr/bin/vbnum" >"$charges/fenetre.sortie" 2>&1 &
        fenetre_pid=$!
        fenetre=
        for _ in $(seq 300); do
            fenetre=$(xdotool search --onlyvisible --name '^Conversion de nombres en lettres$' 2>/dev/null | head -n1 || true)
            [ -n "$fenetre" ] && break
            sleep 0.1
        done
        [ -n "$fenetre" ] || { echo "la fenêtre ne s'affiche pas : $(cat "$charges/fenetre.sortie")"; exit 1; }
        xdotool windowfocus --sync "$fenetre"
        xdotool type --delay 20 '21,5'
        xdotool key Return
        sleep 1
        awk '$6 ~ /^\// { print $6 }' "/proc/$fenetre_pid/maps" | sort -u >"$charges/fichiers"
        # FIN by its mnemonic, whatever the controls before it in the Tab order; a window still
        # open 20 s later is a failure, not a wait without end.
        xdotool key alt+f
        for _ in $(seq 200); do
            kill -0 "$fenetre_pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$fenetre_pid" 2>/dev/null; then
            echo "Alt+F ne ferme pas la fenêtre"
            exit 1
        fi
        wait "$fenetre_pid" || { echo "vbnum se termine en erreur : $(cat "$charges/fenetre.sortie")"; exit 1; }
    ) >"$charges/fenetre.erreur" 2>&1 || echouer "la fenêtre : $(cat "$charges/fenetre.erreur")"
fi
if [ -s "$charges/fichiers" ]; then
    # Each file's package, the path tried as given and as the merged /usr writes it; the
    # package's own files (under the unpacked root) are left out.
    while read -r fichier; do
        case "$fichier" in "$racine"/*) continue ;; esac
        for essai in "$fichier" "${fichier#/usr}" "$(realpath "$fichier")"; do
            if proprietaire=$(dpkg-query -S "$essai" 2>/dev/null | head -n1); then
                echo "${proprietaire%%[:,]*} $fichier"
                break
            fi
        done
    done <"$charges/fichiers" >"$charges/proprietaires"
    dpkg-deb -f "$paquet" Depends | tr ',' '\n' | sed -E 's/\([^)]*\)//g; s/^ +| +$//g' |
        grep -v '^$' >"$charges/dependances"
    tr '|' '\n' <"$charges/dependances" | tr -d ' ' |
        xargs apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts \
            --no-breaks --no-replaces --no-enhances 2>/dev/null |
        sed -nE 's/^ *\|?(Pre)?Depends: <?([^ >]+)>?$/\2/p; s/^([^ ]+)$/\1/p' |
        sed 's/:any$//' | sort -u >"$charges/fermeture"
    # Qt's X plugin opens these when present, for themed cursors, and does without them.
    facultatifs=" libxcursor1 libxrender1 "
    while read -r proprietaire fichier; do
        # Every Debian system has its essential and required packages (the C.UTF-8 locale).
        priorite=$(dpkg-query -W -f='${Essential} ${Priority}' "$proprietaire" 2>/dev/null || true)
        [[ $priorite == yes* || $priorite == *required ]] && continue
        grep -qxF "$proprietaire" "$charges/fermeture" || [[ $facultatifs == *" $proprietaire "* ]] ||
            echouer "la fenêtre charge $fichier, du paquet $proprietaire, hors des dépendances du paquet"
    done <"$charges/proprietaires"
    while read -r dependance; do
        servie=0
        for choix in ${dependance//|/ }; do
            ! grep -q "^$choix " "$charges/proprietaires" || servie=1
        done
        [ "$servie" -eq 1 ] ||
            echouer "le paquet dépend de « $dependance », dont la fenêtre ne charge aucun fichier"
    done <"$charges/dependances"
    echo "--- chargé par la fenêtre : $(cut -d' ' -f1 "$charges/proprietaires" | sort -u | tr '\n' ' ')"
elif [ -x "$racine/usr/bin/vbnum" ]; then
    echouer "la liste des fichiers chargés par la fenêtre est vide"
fi

# --- Installed by dpkg into a root of its own; the libraries are the machine's. ---
# dpkg as a user meets it: a machine's own /etc/dpkg/dpkg.cfg.d may set force-confold (some
# images do), which would keep the lexicon without asking; the refusals bring back dpkg's
# default, the question.
installer() { # installer PAQUET.deb: dpkg -i into $systeme, answering its questions from stdin
    "${sousroot[@]}" dpkg --root="$systeme" --force-depends --force-not-root \
        --refuse-confold --refuse-confnew --refuse-confdef \
        --force-script-chrootless -i "$1" >>"$travail/dpkg.log" 2>&1
}
sousroot=()
[ "$(id -u)" -eq 0 ] || sousroot=(fakeroot)
systeme=$travail/systeme
mkdir -p "$systeme/var/lib/dpkg/info" "$systeme/var/lib/dpkg/updates"
touch "$systeme/var/lib/dpkg/status"
lexique=$systeme/etc/vbnum/Vbnum.ini
installer "$paquet" </dev/null || echouer "dpkg -i échoue (voir ci-dessous)"
sed -i 's/^20=vingt/20=VINGT/' "$lexique" || echouer "dpkg n'installe pas $lexique"
installer "$paquet" </dev/null || echouer "la réinstallation échoue (voir ci-dessous)"
obtenu=$(cd "$travail/ailleurs" && "$systeme/usr/bin/vbnum-cli" 21,5 2>&1) || true
[ "$obtenu" = "VINGT-et une unités cinq dixièmes" ] ||
    echouer "le lexique modifié n'a pas survécu à une réinstallation : 21,5 donne « $obtenu »"
# A version whose lexicon changed: dpkg asks; the user keeps their own, and gets the new one
# beside it.
dpkg-deb -R "$paquet" "$travail/suivant"
sed -i 's/^70=septante/70=soixante-dix/' "$travail/suivant/etc/vbnum/Vbnum.ini" || true
dpkg-deb -b "$travail/suivant" "$travail/suivant.deb" >/dev/null
printf 'N\n' | installer "$travail/suivant.deb" || echouer "la mise à jour échoue (voir ci-dessous)"
grep -q "Vbnum.ini (Y/I/N/O/D/Z)" "$travail/dpkg.log" ||
    echouer "dpkg ne demande pas s'il faut remplacer le lexique modifié"
grep -q '^20=VINGT' "$lexique" || echouer "la mise à jour a remplacé le lexique modifié"
grep -q '^70=soixante-dix' "$lexique.dpkg-dist" ||
    echouer "le nouveau lexique n'est pas posé à côté, sous le nom Vbnum.ini.dpkg-dist"

if [ "$echecs" -ne 0 ]; then
    [ -s "$travail/dpkg.log" ] && { echo "--- dpkg :"; grep -v 'depends on\|is not installed' "$travail/dpkg.log"; } >&2
    exit 1
fi
echo "Paquet $(basename "$paquet") : lintian, contenu, lexique dans /etc, validateurs et mises à jour par dpkg vérifiés."
