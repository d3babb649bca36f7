#!/usr/bin/env bash
# A fresh Debian 12 root (debootstrap, minbase), made on demand, for what only a clean machine
# shows. Not part of ./test.sh: it downloads some 150 MB (the tests mode some 500 MB more) and
# takes a few minutes (the tests mode about 25). Needs root.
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
#   scripts/racine-propre.sh tests
#       ./test.sh as a French user of a fresh desktop would run it: the root gets what such a
#       user has before starting (the system's locale fr_FR.UTF-8, sudo, git, the time zone of
#       Paris), an account « marie » in group sudo (without a password, the run being unattended)
#       and a clone of this checkout's HEAD in ~marie/vbnum; ./test.sh runs there in a login
#       shell of hers, with the terminal's XDG_RUNTIME_DIR and DISPLAY, and installs all the rest
#       itself. It prints the table, the duration of each part, what apt downloaded, what the
#       packages and build/ take on disk, then every file of her home outside the checkout that
#       was not there before the run, or changed: any fails the run, as a failed ./test.sh does.
#       Its output and the test logs go to build/racine-propre/tests/.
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
lancer | tests) ;;
*) echo "Usage : $0 paquet FICHIER.deb | lancer | tests" >&2; exit 2 ;;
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
# processus_dans_racine: the pids of the processes whose root is the fresh root.
processus_dans_racine() {
    local p
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/root" 2>/dev/null)" = "$racine" ] && echo "${p#/proc/}"
    done
    return 0
}
nettoyer() {
    local m
    kill "${fenetre:-}" "${VBNUM_XVFB_PID:-}" 2>/dev/null || true
    # What a run left behind in the root (a daemon, a Wine server) ends before the unmounting.
    kill $(processus_dans_racine) 2>/dev/null || true
    sleep 1
    kill -9 $(processus_dans_racine) 2>/dev/null || true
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
# ./test.sh as marie, a French user of a fresh Debian 12 desktop, in her clone of the sources.
if [ "$mode" = tests ]; then
    sortie=$dossier/tests
    rm -rf "$sortie"
    mkdir -p "$sortie"
    journal=$sortie/preparation.log
    debut=$SECONDS
    # What the installer leaves on a French desktop and the root lacks: the archive's updates,
    # the machine's own name, the locale made and set for the whole system, Paris's time; sudo,
    # which gives the installer's first account root's rights; git, with which she got the
    # sources. Nothing else: what the tests need is the project's scripts' to install.
    cat >"$racine/etc/apt/sources.list" <<'LISTE'
deb http://deb.debian.org/debian bookworm main
deb http://deb.debian.org/debian bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
LISTE
    hostname >"$racine/etc/hostname"
    printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s\n' "$(hostname)" >"$racine/etc/hosts"
    ln -sf /usr/share/zoneinfo/Europe/Paris "$racine/etc/localtime"
    echo Europe/Paris >"$racine/etc/timezone"
    {
        dans apt-get update -q &&
            dans env DEBIAN_FRONTEND=noninteractive apt-get install -q -y \
                --no-install-recommends locales sudo git &&
            dans sed -i 's/^# *\(fr_FR.UTF-8 UTF-8\)/\1/' /etc/locale.gen &&
            dans locale-gen &&
            dans update-locale LANG=fr_FR.UTF-8 &&
            dans useradd --create-home --shell /bin/bash --groups sudo \
                --comment 'Marie,,,' marie &&
            # Unattended: sudo asks her no password (a desktop's sudo would ask it once).
            echo 'marie ALL=(ALL:ALL) NOPASSWD: ALL' >"$racine/etc/sudoers.d/marie" &&
            chmod 440 "$racine/etc/sudoers.d/marie" &&
            dans apt-get clean
    } >"$journal" 2>&1 || { echo "ÉCHEC : la préparation de la racine :" >&2; tail -n 20 "$journal" >&2; exit 1; }
    uid=$(dans id -u marie)
    # A terminal of her desktop session: logind's runtime folder (a tmpfs of hers, mode 700)
    # and the session's display; no session bus, which the tests start for themselves.
    mkdir -p "$racine/run/user/$uid" "$racine/sys" "$racine/dev/shm"
    mount -t tmpfs -o "mode=700,uid=$uid,gid=$uid" execution "$racine/run/user/$uid" &&
        montages+=("$racine/run/user/$uid")
    mount -t sysfs sysfs "$racine/sys" && montages+=("$racine/sys")
    mount -t tmpfs -o mode=1777 shm "$racine/dev/shm" && montages+=("$racine/dev/shm")
    # Her clone of this checkout's HEAD, made with her git.
    branche=$(git rev-parse --abbrev-ref HEAD)
    git bundle create "$racine/tmp/vbnum.bundle" HEAD "$branche" 2>>"$journal"
    chmod 644 "$racine/tmp/vbnum.bundle"
    dans su - marie -c "git clone -q --branch '$branche' /tmp/vbnum.bundle vbnum" >>"$journal" 2>&1 ||
        { echo "ÉCHEC : git clone :" >&2; tail -n 20 "$journal" >&2; exit 1; }
    rm -f "$racine/tmp/vbnum.bundle"
    # She has used sudo before (to install git, say): sudo's note of its first use
    # (~/.sudo_as_admin_successful) is hers already. Her home as it is now is what the run must
    # leave.
    dans su - marie -c 'sudo -n true' >>"$journal" 2>&1
    (cd "$racine/home/marie" && find . -path ./vbnum -prune -o -type f -print0 | sort -z |
        xargs -0 -r sha256sum) >"$travail/maison-avant"
    echo "Racine préparée en $((SECONDS - debut)) s : $(dans dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed') paquets ; marie, $(dans su - marie -c 'echo "LANG=$LANG PATH=$PATH"') ; sources : $(git rev-parse --short HEAD) ($branche)."

    # Sizes before: what the packages take (the archive's cache excepted, emptied above).
    taille_paquets() { du -scbx "$racine"/usr "$racine"/etc "$racine"/var/lib "$racine"/opt 2>/dev/null | tail -n 1 | cut -f1; }
    avant=$(taille_paquets)
    paquets_avant=$(dans dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed')

    # Each line of ./test.sh with the second it came at.
    debut=$SECONDS
    epoque=$(date +%s)
    statut=0
    dans su - marie -c "export XDG_RUNTIME_DIR=/run/user/$uid DISPLAY=$DISPLAY VBNUM_TACHES=${VBNUM_TACHES:-4}
        cd vbnum && ./test.sh" </dev/null 2>&1 |
        while IFS= read -r ligne; do
            printf '%5d s  %s\n' "$((SECONDS - debut))" "$ligne"
        done | tee "$sortie/test.log" || statut=$?
    duree=$((SECONDS - debut))
    [ "$statut" -eq 0 ] || echecs=$((echecs + 1))
    cp -r "$racine/home/marie/vbnum/build/journaux" "$sortie/" 2>/dev/null || true

    echo
    echo "./test.sh : code $statut, en $duree s ($((duree / 60)) min $((duree % 60)) s), VBNUM_TACHES=${VBNUM_TACHES:-4}."
    # The install: from the start to dpkg's last line (written in the root's local time).
    derniere=$(tail -n 1 "$racine/var/log/dpkg.log" 2>/dev/null | cut -d' ' -f1,2)
    if [ -n "$derniere" ] && fin_dpkg=$(TZ=Europe/Paris date -d "$derniere" +%s 2>/dev/null); then
        echo "  installation des paquets : $((fin_dpkg - epoque)) s"
    fi
    echo "  téléchargé par apt : $(du -scb "$racine"/var/cache/apt/archives/*.deb 2>/dev/null | tail -n 1 | cut -f1 | numfmt --to=si) ($(ls "$racine"/var/cache/apt/archives/*.deb 2>/dev/null | wc -l) paquets)"
    echo "  paquets : $paquets_avant avant, $(dans dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed') après ; place prise : $(numfmt --to=si $(($(taille_paquets) - avant)))"
    echo "  build/ : $(du -sbx "$racine/home/marie/vbnum/build" | cut -f1 | numfmt --to=si)"
    du -sbx "$racine"/home/marie/vbnum/build/*/ 2>/dev/null | sort -rn |
        while read -r octets chemin; do
            printf '    %-10s %s\n' "$(numfmt --to=si "$octets")" "${chemin#"$racine"/home/marie/vbnum/}"
        done

    # What is left of the run: processes, and files outside the checkout.
    restes=$(processus_dans_racine)
    if [ -n "$restes" ]; then
        echo "Processus restés dans la racine :"
        for p in $restes; do
            echo "    $p $(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null)"
        done
    fi
    echo "Dossier personnel hors de ~/vbnum : ce qui n'y était pas avant, ou a changé"
    echo "  (avant : $(cut -c67- "$travail/maison-avant" | tr '\n' ' '))"
    sales=0
    while IFS= read -r -d '' chemin; do
        relatif=./${chemin#"$racine"/home/marie/}
        if [ -d "$chemin" ]; then
            grep -qF "  $relatif/" "$travail/maison-avant" && continue
        elif [ -f "$chemin" ] &&
            grep -qxF "$(cd "$racine/home/marie" && sha256sum "$relatif")" "$travail/maison-avant"; then
            continue
        fi
        echo "    ~/${relatif#./}  ($(TZ=Europe/Paris date -r "$chemin" '+%H:%M:%S'))"
        sales=$((sales + 1))
    done < <(find "$racine/home/marie" -mindepth 1 -path "$racine/home/marie/vbnum" -prune -o -print0)
    if [ "$sales" -eq 0 ]; then
        echo "    aucun"
    else
        echo "ÉCHEC : $sales fichiers laissés dans le dossier personnel" >&2
        echecs=$((echecs + 1))
    fi
    echo "Laissés par marie dans /tmp et /run/user/$uid : $(find "$racine/tmp" "$racine/run/user/$uid" -mindepth 1 -user "$uid" -prune -print 2>/dev/null | sed "s|^$racine||" | tr '\n' ' ')"
    [ "$echecs" -eq 0 ]
    exit
fi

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
