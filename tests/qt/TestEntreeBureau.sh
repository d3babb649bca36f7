#!/usr/bin/env bash
# The desktop entry: valid for desktop-file-validate (not even a hint), in French, and in one
# main category only, so that menus list the program once.
#
#   TestEntreeBureau.sh FICHIER.desktop
set -euo pipefail

entree=$1
echouer() {
    echo "ÉCHEC : $*" >&2
    exit 1
}

command -v desktop-file-validate >/dev/null ||
    echouer "desktop-file-validate est introuvable (paquet desktop-file-utils)"
remarques=$(desktop-file-validate "$entree" 2>&1) || echouer "entrée refusée : $remarques"
[ -z "$remarques" ] || echouer "desktop-file-validate fait des remarques : $remarques"

valeur() { # valeur CLÉ: the value of that key, as written
    sed -n "s/^$1=//p" "$entree"
}
[ "$(valeur Name)" = "Nombres en lettres" ] || echouer "nom inattendu : $(valeur Name)"
[ "$(valeur GenericName)" = "Convertisseur de nombres en lettres" ] ||
    echouer "nom générique inattendu : $(valeur GenericName)"
[ "$(valeur Comment)" = "Écrit un nombre en toutes lettres, en français" ] ||
    echouer "commentaire inattendu : $(valeur Comment)"
[ "$(valeur Exec)" = vbnum ] && [ "$(valeur Icon)" = vbnum ] ||
    echouer "le programme ou l'icône ne s'appellent pas vbnum"

# The main categories of the freedesktop desktop-menu standard.
principales=' AudioVideo Audio Video Development Education Game Graphics Network Office Science Settings System Utility '
nombre=0
IFS=';' read -ra categories <<<"$(valeur Categories)"
for categorie in "${categories[@]}"; do
    [[ $principales == *" $categorie "* ]] && nombre=$((nombre + 1))
done
[ "$nombre" -eq 1 ] || echouer "$nombre catégories principales au lieu d'une : $(valeur Categories)"
echo "Entrée de bureau valide, en français, dans une seule catégorie principale."
