#!/usr/bin/env bash
# The two Windows packages, as a user gets them, under Wine.
#
#   TestPaquetWindows.sh ZIP INSTALLATEUR SOURCES OBJDUMP FENETRE PREFIXE_MODELE
#
# FENETRE is 1 when the build makes the window program, which both packages must then hold.
# PREFIXE_MODELE is a Wine prefix made for this test alone, once, and never run in: each run
# installs into a fresh copy of it, so that nothing stays from a previous run and the other tests'
# prefix is not touched.
#
# - the zip holds exactly vbnum/ with the programs stripped, the lexicon and the picture as
#   shipped, the user guide (and the country lexicons when there are any); unpacked, its
#   vbnum-cli.exe converts 21,5;
# - the installer is a 64-bit program: a 32-bit one would need a 32-bit Wine, and under a Wine
#   without one it "succeeds" without ever starting. So every step below is judged by what it
#   left behind, never by its exit status;
# - silent, it installs the zip's files into %LOCALAPPDATA%\Programs\vbnum, with its uninstaller,
#   the uninstall entry in HKCU and the Start-menu entry of the window program (one install:
#   another folder is refused while it is there); vbnum-cli.exe
#   converts 21,5 from there; the uninstall entry's own command removes all of it;
# - /LEXIQUE=France, Belgique, Suisse or Origine installs that lexicon as Vbnum.ini, over a
#   lexicon this version ships; any other value installs nothing and fails; without it, the
#   words of the user's region (fr-FR, fr-BE, fr-CH; the original writing otherwise) for a first
#   install, and the words installed for a reinstall, edited or not;
# - a second install, into another folder, is refused and changes nothing; "/D=…" in quotes
#   after /LEXIQUE= installs there with those words;
# - the guide's cmd commands run in the installed folder and do what it says;
# - /D= puts it in a folder with a space and 数字 in its name; a reinstall goes there again, keeps
#   an edited lexicon and puts the new one beside it as Vbnum.ini.nouveau; the uninstaller then
#   leaves the edited lexicon alone in the folder;
# - Wine's menu builder stays out: no desktop entry, menu, folder entry or icon in the home.
set -euo pipefail

zip=$(realpath "$1")
installateur=$(realpath "$2")
sources=$(realpath "$3")
objdump=$4
fenetre=$5
modele=$(realpath -m "$6")
echecs=0
echouer() {
    echo "ÉCHEC : $*" >&2
    echecs=$((echecs + 1))
}

travail=$(mktemp -d "${TMPDIR:-/tmp}/vbnum-paquet-windows.XXXXXX")
export VBNUM_WINEPREFIX=$travail/prefixe WINEPREFIX=$travail/prefixe
# A home of Wine's own, which the installs must leave without a desktop entry, a menu or an icon:
# what Wine's menu builder would make of the Start-menu links they write.
export HOME=$travail/maison
mkdir "$HOME"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$travail"' EXIT
export LC_ALL=C.UTF-8
wine=$sources/scripts/sous-wine.sh

# Under Wine the Linux root is the drive Z:.
windows() { printf 'Z:%s' "${1//\//\\}"; }
# The Linux path of a Windows one, in this prefix.
linux() { "$wine" winepath -u "$1" | tr -d '\r'; }
# Runs a Windows program, then waits for every process it started: an uninstaller copies itself
# away and runs from there while the first one has already ended.
lancer() {
    "$wine" "$@" || true
    wineserver --wait
}
# Files of a folder, one a line, relative to it, sorted.
contenu() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }
convertir() { # convertir DOSSIER NOMBRE: that folder's vbnum-cli.exe, started from elsewhere
    (cd "$travail" && "$wine" "$(windows "$1")\\vbnum-cli.exe" "$2" 2>&1) || true
}
# The uninstall entry, as the registry holds it (reg export writes UTF-16).
entree() {
    rm -f "$travail/entree.reg"
    "$wine" reg export 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\vbnum' \
        "$(windows "$travail/entree.reg")" >/dev/null 2>&1 || true
    if [ -f "$travail/entree.reg" ]; then
        iconv -f UTF-16 -t UTF-8 "$travail/entree.reg" | tr -d '\r'
    fi
}

# --- The zip. ---
attendu=(LISEZMOI.html Vbnum.ini confetti.jpg vbnum-cli.exe)
[ "$fenetre" = 1 ] && attendu+=(vbnum.exe)
for image in "$sources"/doc/*.png; do
    [ -f "$image" ] && attendu+=("doc/$(basename "$image")")
done
for lexique in "$sources"/data/lexiques/*.ini; do
    [ -f "$lexique" ] && attendu+=("lexiques/$(basename "$lexique")")
done
printf 'vbnum/%s\n' "${attendu[@]}" | LC_ALL=C sort >"$travail/attendu"
mkdir "$travail/zip"
(cd "$travail/zip" && cmake -E tar xf "$zip")
(cd "$travail/zip" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$travail/obtenu"
diff -u "$travail/attendu" "$travail/obtenu" >&2 ||
    echouer "le zip ne contient pas exactement les fichiers attendus (ci-dessus)"
portable=$travail/zip/vbnum
for fichier in Vbnum.ini confetti.jpg; do
    cmp -s "$portable/$fichier" "$sources/data/$fichier" ||
        echouer "le $fichier du zip n'est pas celui de data/"
done
# The guide is a page of its own, its pictures beside it: each one it shows is in the zip.
while read -r image; do
    [ -f "$portable/$image" ] || echouer "LISEZMOI.html montre « $image », que le zip n'a pas"
done < <(grep -o '<img [^>]*src="[^"]*"' "$portable/LISEZMOI.html" | sed 's/.*src="//; s/"$//')
grep -q '<meta charset="utf-8">' "$portable/LISEZMOI.html" ||
    echouer "LISEZMOI.html ne dit pas son encodage"
for programme in vbnum-cli.exe vbnum.exe; do
    if [ -f "$portable/$programme" ] && "$objdump" -h "$portable/$programme" | grep -q '\.debug'; then
        echouer "le $programme du zip n'est pas dépouillé de ses informations de débogage"
    fi
done

# --- The installer is a 64-bit program. ---
"$objdump" -f "$installateur" | grep -q 'file format pei-x86-64' ||
    echouer "l'installateur n'est pas un programme 64 bits : $("$objdump" -f "$installateur" | grep format)"

# The prefix: the model made once (scripts/sous-wine.sh makes it under a lock), then copied.
VBNUM_WINEPREFIX=$modele "$wine" cmd /c exit >/dev/null 2>&1 ||
    { echo "ÉCHEC : Wine ne démarre pas dans le préfixe « $modele »" >&2; exit 1; }
WINEPREFIX=$modele wineserver --wait
cp -a "$modele" "$travail/prefixe"
cp "$installateur" "$travail/installation.exe"
installation=$(windows "$travail/installation.exe")
locale_windows=$("$wine" cmd /c echo '%LOCALAPPDATA%' | tr -d '\r')
locale=$(linux "$locale_windows")
[ -d "$locale" ] || { echo "ÉCHEC : %LOCALAPPDATA% introuvable : « $locale »" >&2; exit 1; }
programmes=$locale/Programs
raccourci="$(linux "$("$wine" cmd /c echo '%APPDATA%' | tr -d '\r')")/Microsoft/Windows/Start Menu/Programs/Nombres en lettres.lnk"

# --- A silent install into the default folder. ---
lancer "$installation" /S
dossier=$programmes/vbnum
if [ ! -d "$dossier" ]; then
    echouer "l'installation silencieuse ne crée pas %LOCALAPPDATA%\\Programs\\vbnum"
else
    { contenu "$portable"; echo desinstaller.exe; } | LC_ALL=C sort >"$travail/attendu"
    contenu "$dossier" >"$travail/obtenu"
    diff -u "$travail/attendu" "$travail/obtenu" >&2 ||
        echouer "l'installation ne pose pas exactement les fichiers du zip et le désinstallateur"
    while read -r fichier; do
        cmp -s "$portable/$fichier" "$dossier/$fichier" ||
            echouer "le $fichier installé n'est pas celui du zip"
    done < <(contenu "$portable")
    [ "$(convertir "$dossier" 21,5)" = "vingt-et une unités cinq dixièmes" ] ||
        echouer "vbnum-cli.exe installé donne pour 21,5 : « $(convertir "$dossier" 21,5) »"
fi
entree >"$travail/entree"
# A .reg file doubles each backslash, and escapes each quote, of a value.
dossier_reg=${locale_windows//\\/\\\\}\\\\Programs\\\\vbnum
for valeur in '"DisplayName"="Nombres en lettres (vbnum)"' '"DisplayVersion"="1.00"' \
    "\"InstallLocation\"=\"$dossier_reg\"" \
    "\"UninstallString\"=\"\\\"$dossier_reg\\\\desinstaller.exe\\\"\""; do
    grep -qxF "$valeur" "$travail/entree" ||
        echouer "l'entrée de désinstallation n'a pas la ligne $valeur : $(cat "$travail/entree")"
done
if [ "$fenetre" = 1 ]; then
    [ -f "$raccourci" ] && tr -d '\0' <"$raccourci" | grep -q 'vbnum\.exe' ||
        echouer "le menu Démarrer n'a pas d'entrée « Nombres en lettres » vers vbnum.exe"
fi

# Each choice of words, silent: Vbnum.ini is the lexicon chosen; an install over a lexicon this
# version ships (here the previous choice) replaces it. An unknown choice installs nothing.
for choix in France Belgique Suisse Origine; do
    lancer "$installation" /S "/LEXIQUE=$choix"
    livre=$sources/data/lexiques/$choix.ini
    [ "$choix" = Origine ] && livre=$sources/data/Vbnum.ini
    cmp -s "$dossier/Vbnum.ini" "$livre" ||
        echouer "/LEXIQUE=$choix n'installe pas $(basename "$livre") comme Vbnum.ini"
    [ ! -e "$dossier/Vbnum.ini.nouveau" ] ||
        echouer "/LEXIQUE=$choix prend le lexique d'un choix précédent pour un lexique modifié"
done
[ "$(convertir "$dossier" 71)" = "septante-et un" ] ||
    echouer "avec l'écriture d'origine, 71 donne « $(convertir "$dossier" 71) »"
lancer "$installation" /S /LEXIQUE=France
[ "$(convertir "$dossier" 71)" = "soixante et onze" ] ||
    echouer "avec le lexique de la France, 71 donne « $(convertir "$dossier" 71) »"
# Without /LEXIQUE=, a first install takes the words of the user's language and region (Wine
# takes them from LC_ALL): each region's install follows an uninstall.
for region in fr_FR:France fr_BE:Belgique fr_CH:Suisse de_CH:Origine; do
    choix=${region#*:}
    livre=$sources/data/lexiques/$choix.ini
    [ "$choix" = Origine ] && livre=$sources/data/Vbnum.ini
    lancer "$dossier/desinstaller.exe" /S
    [ ! -e "$dossier/Vbnum.ini" ] || echouer "la désinstallation laisse le lexique livré"
    LC_ALL=${region%%:*}.UTF-8 wine "$installation" /S >/dev/null 2>&1 || true
    wineserver --wait
    cmp -s "$dossier/Vbnum.ini" "$livre" ||
        echouer "la région ${region%%:*} n'installe pas $(basename "$livre") comme Vbnum.ini"
done
# A reinstall keeps the country installed, whatever the region, unless /LEXIQUE= says another;
# over an edited lexicon the copy put beside it is of that country too.
lancer "$installation" /S /LEXIQUE=Suisse
LC_ALL=fr_FR.UTF-8 wine "$installation" /S >/dev/null 2>&1 || true
wineserver --wait
cmp -s "$dossier/Vbnum.ini" "$sources/data/lexiques/Suisse.ini" ||
    echouer "une réinstallation sous fr-FR remplace les mots de la Suisse installés"
[ ! -e "$dossier/Vbnum.ini.nouveau" ] ||
    echouer "une réinstallation sur les mots de la Suisse pose un Vbnum.ini.nouveau"
sed -i 's/^80=huitante/80=octante/' "$dossier/Vbnum.ini"
LC_ALL=fr_FR.UTF-8 wine "$installation" /S >/dev/null 2>&1 || true
wineserver --wait
cmp -s "$dossier/Vbnum.ini.nouveau" "$sources/data/lexiques/Suisse.ini" ||
    echouer "une réinstallation sur le lexique suisse modifié ne pose pas celui de la Suisse à côté"
[ "$(convertir "$dossier" 80)" = "octante" ] ||
    echouer "une réinstallation remplace le lexique modifié : 80 donne « $(convertir "$dossier" 80) »"
rm -f "$dossier/Vbnum.ini.nouveau"
lancer "$installation" /S /LEXIQUE=France
[ "$(convertir "$dossier" 80)" = "octante" ] &&
    cmp -s "$dossier/Vbnum.ini.nouveau" "$sources/data/lexiques/France.ini" ||
    echouer "/LEXIQUE=France sur un lexique modifié ne pose pas celui de la France à côté"
rm -f "$dossier/Vbnum.ini.nouveau"
cp "$sources/data/lexiques/France.ini" "$dossier/Vbnum.ini"

# One install per user: another folder is refused, naming the installed one, and changes nothing.
autre='C:\Autre dossier\vbnum'
entree >"$travail/entree-avant"
statut=0
"$wine" cmd /c "$installation /S /D=$autre" >/dev/null 2>&1 || statut=$?
wineserver --wait
[ ! -e "$(linux "$autre")/vbnum-cli.exe" ] ||
    echouer "une deuxième installation, dans « $autre », se fait à côté de la première"
[ "$statut" -ne 0 ] || echouer "une deuxième installation, dans « $autre », réussit"
entree | diff -u "$travail/entree-avant" - >&2 ||
    echouer "une deuxième installation refusée change l'entrée de désinstallation"
cp "$dossier/Vbnum.ini" "$travail/avant.ini"
statut=0
"$wine" "$installation" /S /LEXIQUE=Bretagne >/dev/null 2>&1 || statut=$?
wineserver --wait
[ "$statut" -ne 0 ] || echouer "/LEXIQUE=Bretagne réussit"
cmp -s "$dossier/Vbnum.ini" "$travail/avant.ini" || echouer "/LEXIQUE=Bretagne change le lexique"

# The guide's commands for cmd (its ```bat blocks), in the installed folder, as a user types them:
# all but those that open a window or install (Notepad, the installer, the uninstaller), here
# over the original writing. They give 21,5 in words, adopt France's lexicon, and find nothing
# wrong with it.
lancer "$installation" /S /LEXIQUE=Origine
awk '/^```bat$/ { bloc = 1; next } /^```$/ { bloc = 0 } bloc' "$sources/LISEZMOI.md" |
    grep -viE 'notepad|installation\.exe|desinstaller' | sed 's/$/\r/' >"$travail/guide.bat"
sortie_guide=$(cd "$travail" && "$wine" cmd /c "$(windows "$travail/guide.bat")" 2>&1 | tr -d '\r') || true
wineserver --wait
for attendu in "vingt-et une unités cinq dixièmes" "sept" "Usage : vbnum-cli" \
    "ne présente aucun problème"; do
    grep -qF "$attendu" <<<"$sortie_guide" ||
        echouer "les commandes cmd du guide ne donnent pas « $attendu » : $sortie_guide"
done
cmp -s "$dossier/Vbnum.ini" "$sources/data/lexiques/France.ini" &&
    cmp -s "$dossier/Vbnum-livre.ini" "$sources/data/Vbnum.ini" ||
    echouer "les commandes cmd du guide n'adoptent pas le lexique de la France en gardant l'ancien"
rm -f "$dossier/Vbnum-livre.ini"

# Another folder while an install is there: refused, the first install and its entry untouched.
second=$travail/second
statut=0
"$wine" cmd /c "$installation /S /D=$(windows "$second")" >/dev/null 2>&1 || statut=$?
wineserver --wait
[ ! -e "$second" ] || echouer "une installation dans un second dossier n'est pas refusée"
[ "$(entree)" = "$(cat "$travail/entree")" ] ||
    echouer "une installation refusée dans un second dossier change l'entrée de désinstallation"
[ -f "$dossier/vbnum-cli.exe" ] || echouer "une installation refusée dans un second dossier touche au premier"

# Uninstalled by the program the uninstall entry names, silent.
desinstallation=$(sed -n 's/^"UninstallString"="\\"\(.*\)\\""$/\1/p' "$travail/entree" | sed 's/\\\\/\\/g')
lancer "$desinstallation" /S
[ ! -e "$dossier" ] || echouer "la désinstallation laisse $(contenu "$dossier" | tr '\n' ' ')"
[ -z "$(entree)" ] || echouer "la désinstallation laisse son entrée dans le registre"
[ ! -e "$raccourci" ] || echouer "la désinstallation laisse l'entrée du menu Démarrer"

# --- A folder with a space given as "/D=…", in quotes, as shells quote such a path (Wine
#     quotes the argument), with /LEXIQUE= before it. ---
guillemets='C:\Mes essais\entre guillemets'
lancer "$installation" /S /LEXIQUE=Suisse "/D=$guillemets"
[ -f "$(linux "$guillemets")/vbnum-cli.exe" ] ||
    echouer "\"/D=$guillemets\" n'installe pas dans ce dossier"
cmp -s "$(linux "$guillemets")/Vbnum.ini" "$sources/data/lexiques/Suisse.ini" ||
    echouer "/LEXIQUE=Suisse suivi de \"/D=…\" n'installe pas les mots de la Suisse"
lancer "$guillemets\\desinstaller.exe" /S
[ ! -e "$(linux "$guillemets")" ] || echouer "la désinstallation laisse « $guillemets »"

# --- Into a folder of one's own, with a space and 数字 in its name: /D= is read from the raw
#     command line, last and unquoted, so it goes through cmd. ---
propre='C:\Mes essais\vbnum 数字'
lancer cmd /c "$installation /S /D=$propre"
dossier=$(linux "$propre")
[ -f "$dossier/vbnum-cli.exe" ] && [ -f "$dossier/Vbnum.ini" ] ||
    echouer "/D= n'installe pas dans « C:\\Mes essais\\vbnum 数字 » : $(ls -R "$(dirname "$dossier")" 2>&1)"
[ "$(convertir "$dossier" 21,5)" = "vingt-et une unités cinq dixièmes" ] ||
    echouer "vbnum-cli.exe installé sous « vbnum 数字 » donne pour 21,5 : « $(convertir "$dossier" 21,5) »"

# The user edits a word, and installs again without saying where.
if [ -f "$dossier/Vbnum.ini" ]; then
    sed -i 's/^70=septante/70=soixante-dix/' "$dossier/Vbnum.ini"
fi
cp "$dossier/Vbnum.ini" "$travail/modifie.ini" 2>/dev/null || true
lancer "$installation" /S
cmp -s "$dossier/Vbnum.ini" "$travail/modifie.ini" ||
    echouer "la réinstallation remplace le lexique modifié"
cmp -s "$dossier/Vbnum.ini.nouveau" "$sources/data/Vbnum.ini" ||
    echouer "la réinstallation ne pose pas le nouveau lexique sous le nom Vbnum.ini.nouveau"
[ "$(convertir "$dossier" 72)" = "soixante-dix-deux" ] ||
    echouer "après la réinstallation, 72 donne « $(convertir "$dossier" 72) »"
[ ! -e "$programmes/vbnum" ] || echouer "la réinstallation va dans le dossier par défaut"

lancer "$propre\\desinstaller.exe" /S
[ "$(contenu "$dossier" 2>&1)" = Vbnum.ini ] ||
    echouer "la désinstallation devait laisser le seul lexique modifié ; il reste : $(contenu "$dossier" 2>&1 | tr '\n' ' ')"
cmp -s "$dossier/Vbnum.ini" "$travail/modifie.ini" ||
    echouer "la désinstallation ne garde pas le lexique modifié tel quel"
[ -z "$(entree)" ] || echouer "la désinstallation laisse son entrée dans le registre"

# --- Nothing for the Linux desktop's menu. ---
pour_le_menu=$(cd "$HOME" && find .local/share/applications .config/menus \
    .local/share/desktop-directories .local/share/icons ! -type d 2>/dev/null || true)
[ -z "$pour_le_menu" ] ||
    echouer "Wine a écrit pour le menu du bureau, hors de son dossier : $(tr '\n' ' ' <<<"$pour_le_menu")"

[ "$echecs" -eq 0 ] || exit 1
echo "Paquets Windows : le zip, et l'installateur sous Wine (installation silencieuse, dossier à" \
    "espace et 数字, réinstallation sur un lexique modifié, désinstallation) vérifiés."
