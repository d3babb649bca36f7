#!/usr/bin/env bash
# A fresh Debian 12 root (debootstrap, minbase), made on demand, for what only a clean machine
# shows. Not part of ./test.sh: it downloads some 150 MB and takes a few minutes. Needs root.
#
#   scripts/racine-propre.sh paquet FICHIER.deb
#       installs the package alone, without its recommendations, with apt; then vbnum-cli
#       converts and checks the lexicon, and the window shows on an X server of this machine
#       (Xvfb) and draws its words, a screenshot of it in build/racine-propre/paquet.png; then
#       apt remove takes the programs away and leaves the lexicon in /etc.
#   scripts/racine-propre.sh lancer
#       copies the sources (git ls-files) into the root and times ./run.sh there, from its start
#       to the window shown; the screenshot goes to build/racine-propre/lancer.png. Then the
#       guide's commands make the package there and install it with apt.
#
# The pristine root is kept in build/racine-propre/base.tar and reused; each run unpacks a new
# copy and removes it afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/dependances.sh
source scripts/xvfb.sh

mode=${1:-}
case "$mode" in
paquet) [ -f "${2:-}" ] || { echo "Usage : $0 paquet FICHIER.deb" >&2; exit 2; } ;;
lancer) ;;
*) echo "Usage : $0 paquet FICHIER.deb | lancer" >&2; exit 2 ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "Il faut être root (chroot, mount)." >&2; exit 1; }
vbnum_installer_dependances debootstrap xvfb xauth xdotool imagemagick

dossier=$PWD/build/racine-propre
mkdir -p "$dossier"
if [ ! -f "$dossier/base.tar" ]; then
    echo "Racine Debian 12 neuve (debootstrap)…"
    rm -rf --one-file-system "$dossier/base"
    debootstrap --variant=minbase bookworm "$dossier/base" http://deb.debian.org/debian \
        >"$dossier/debootstrap.log" 2>&1 ||
        { tail -n 20 "$dossier/debootstrap.log" >&2; exit 1; }
    tar -C "$dossier/base" -cf "$dossier/base.tar.partiel" .
    mv "$dossier/base.tar.partiel" "$dossier/base.tar"
    rm -rf --one-file-system "$dossier/base"
fi

racine=$(mktemp -d "$dossier/racine.XXXXXX")
travail=$(mktemp -d)
montages=()
nettoyer() {
    local m
    kill "${fenetre:-}" "${VBNUM_XVFB_PID:-}" 2>/dev/null || true
    for ((m = ${#montages[@]} - 1; m >= 0; m--)); do
        umount -l "${montages[m]}" 2>/dev/null || true
    done
    # Nothing is removed while anything is still mounted inside.
    if ! grep -qF " $racine/" /proc/mounts; then
        rm -rf --one-file-system "$racine"
    fi
    rm -rf "$travail"
}
trap nettoyer EXIT
tar -C "$racine" -xf "$dossier/base.tar"
for m in proc dev dev/pts tmp/.X11-unix; do
    mkdir -p "$racine/$m"
done
mount -t proc proc "$racine/proc" && montages+=("$racine/proc")
mount --bind /dev "$racine/dev" && montages+=("$racine/dev")
mount --bind /dev/pts "$racine/dev/pts" && montages+=("$racine/dev/pts")
cp /etc/resolv.conf "$racine/etc/resolv.conf"
mkdir -p -m 700 "$racine/run/user/0"

vbnum_demarrer_xvfb "$travail"
mount --bind /tmp/.X11-unix "$racine/tmp/.X11-unix" && montages+=("$racine/tmp/.X11-unix")
dans() { # dans COMMANDE...: in the root, as root, with the X server's display
    chroot "$racine" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
        HOME=/root LANG=C.UTF-8 DISPLAY="$DISPLAY" XDG_RUNTIME_DIR=/run/user/0 "$@"
}

# attendre_fenetre SECONDES: true once the window is mapped on the X server.
attendre_fenetre() {
    local fin=$((SECONDS + $1))
    while [ "$SECONDS" -lt "$fin" ]; do
        if xdotool search --onlyvisible --name 'Conversion de nombres en lettres' >/dev/null 2>&1; then
            return 0
        fi
        kill -0 "$fenetre" 2>/dev/null || return 1
        sleep 0.2
    done
    return 1
}

# convertir_et_photographier IMAGE: types 21,5 and Enter in the window, then takes a screenshot.
convertir_et_photographier() {
    local id
    id=$(xdotool search --onlyvisible --name 'Conversion de nombres en lettres' | head -n 1)
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
    xdotool type --delay 50 '21,5'
    xdotool key Return
    sleep 1
    import -window root "$1"
}

echecs=0
if [ "$mode" = paquet ]; then
    cp "$2" "$racine/root/vbnum.deb"
    debut=$SECONDS
    dans apt-get update -q >"$dossier/apt.log" 2>&1
    dans env DEBIAN_FRONTEND=noninteractive apt-get install -q -y --no-install-recommends \
        /root/vbnum.deb >>"$dossier/apt.log" 2>&1 ||
        { echo "ÉCHEC : apt n'installe pas le paquet :" >&2; tail -n 20 "$dossier/apt.log" >&2; exit 1; }
    echo "Paquet installé seul en $((SECONDS - debut)) s ; $(dans dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed') paquets dans la racine."
    obtenu=$(dans vbnum-cli 21,5 2>&1) || true
    [ "$obtenu" = "vingt-et une unités cinq dixièmes" ] ||
        { echo "ÉCHEC : vbnum-cli 21,5 donne « $obtenu »" >&2; echecs=$((echecs + 1)); }
    verification=$(dans vbnum-cli --verifier 2>&1) ||
        { echo "ÉCHEC : vbnum-cli --verifier : $verification" >&2; echecs=$((echecs + 1)); }
    echo "$verification"
    dans vbnum >"$travail/vbnum.log" 2>&1 &
    fenetre=$!
    if attendre_fenetre 30; then
        convertir_et_photographier "$dossier/paquet.png"
        echo "Fenêtre affichée ; capture : $dossier/paquet.png"
    else
        echo "ÉCHEC : la fenêtre ne s'affiche pas : $(cat "$travail/vbnum.log")" >&2
        echecs=$((echecs + 1))
    fi
    if [ -s "$travail/vbnum.log" ]; then
        echo "ÉCHEC : vbnum écrit sur sa sortie d'erreur : $(cat "$travail/vbnum.log")" >&2
        echecs=$((echecs + 1))
    fi
    kill "$fenetre" 2>/dev/null || true
    wait "$fenetre" 2>/dev/null || true
    # The guide's removal, as root: the programs go, the lexicon stays.
    dans su -c 'apt remove -y vbnum' >>"$dossier/apt.log" 2>&1 ||
        { echo "ÉCHEC : apt remove vbnum échoue" >&2; echecs=$((echecs + 1)); }
    if [ -e "$racine/usr/bin/vbnum-cli" ] || [ ! -f "$racine/etc/vbnum/Vbnum.ini" ]; then
        echo "ÉCHEC : après apt remove, vbnum-cli reste ou le lexique de /etc est parti" >&2
        echecs=$((echecs + 1))
    fi
else
    mkdir -p "$racine/root/vbnum"
    git ls-files -z | tar --null -T - -cf - | tar -C "$racine/root/vbnum" -xf -
    debut=$SECONDS
    dans /root/vbnum/run.sh >"$dossier/lancer.log" 2>&1 &
    fenetre=$!
    if attendre_fenetre 900; then
        echo "./run.sh sur une racine neuve : fenêtre affichée en $((SECONDS - debut)) s."
        convertir_et_photographier "$dossier/lancer.png"
        echo "$(dans dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed') paquets dans la racine, $(du -csh "$racine"/var/cache/apt/archives/*.deb | tail -n 1 | cut -f1) téléchargés ; sortie de ./run.sh : $(wc -l <"$dossier/lancer.log") lignes ($dossier/lancer.log)."
        kill "$fenetre" 2>/dev/null || true
        wait "$fenetre" 2>/dev/null || true
        # Then the guide's package, made and installed as it says, as root.
        debut=$SECONDS
        if dans bash -c "cd /root/vbnum && scripts/dependances.sh --paquet &&
                cmake --workflow --preset paquet &&
                su -c 'apt install -y ./build/release/vbnum_1.0.0.0_amd64.deb'" \
            >"$dossier/paquet-guide.log" 2>&1 && [ -x "$racine/usr/bin/vbnum-cli" ]; then
            echo "Le paquet, fait et installé comme le dit LISEZMOI.md : $((SECONDS - debut)) s."
        else
            echo "ÉCHEC : les commandes du guide pour le paquet échouent :" >&2
            tail -n 30 "$dossier/paquet-guide.log" >&2
            echecs=$((echecs + 1))
        fi
    else
        echo "ÉCHEC : ./run.sh n'affiche pas la fenêtre :" >&2
        tail -n 30 "$dossier/lancer.log" >&2
        echecs=$((echecs + 1))
    fi
fi
[ "$echecs" -eq 0 ]
