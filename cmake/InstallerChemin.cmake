# Runs at the end of an install. When the prefix's bin/ is not on the PATH of the shell that
# installs, the commands are not found there yet: says, in French, what to add and where. Not
# for a staging install (DESTDIR, as the package's), which nobody runs from.
#
# Set by the install rule: VBNUM_CHEMIN_BIN (the bin/ folder, relative to the prefix).
# This file is included, not called: its variables carry the prefix vbnum_chemin_.

if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
endif()
set(vbnum_chemin_bin "${CMAKE_INSTALL_PREFIX}/${VBNUM_CHEMIN_BIN}")
string(REPLACE ":" ";" vbnum_chemin_dossiers "$ENV{PATH}")
foreach(vbnum_chemin_dossier IN LISTS vbnum_chemin_dossiers)
    if(vbnum_chemin_dossier STREQUAL "")
        continue()
    endif()
    get_filename_component(vbnum_chemin_dossier "${vbnum_chemin_dossier}" REALPATH)
    get_filename_component(vbnum_chemin_reel "${vbnum_chemin_bin}" REALPATH)
    if(vbnum_chemin_dossier STREQUAL vbnum_chemin_reel)
        return()
    endif()
endforeach()

set(vbnum_chemin_ligne "export PATH=\"${vbnum_chemin_bin}:\$PATH\"")
# Debian's own ~/.profile puts ~/.local/bin on the PATH at login, when the folder exists then.
set(vbnum_chemin_profil "$ENV{HOME}/.profile")
set(vbnum_chemin_suite
    "Pour toutes les sessions, ajoutez cette ligne à la fin du fichier ~/.profile, puis "
    "fermez la session et rouvrez-la.")
if(vbnum_chemin_bin STREQUAL "$ENV{HOME}/.local/bin" AND EXISTS "${vbnum_chemin_profil}")
    file(READ "${vbnum_chemin_profil}" vbnum_chemin_texte)
    if(vbnum_chemin_texte MATCHES "\\.local/bin")
        set(vbnum_chemin_suite
            "Votre ~/.profile l'ajoute au PATH à chaque ouverture de session : fermez la session "
            "et rouvrez-la, et rien d'autre n'est à faire.")
    endif()
endif()
string(CONCAT vbnum_chemin_message
    "\nLe dossier « ${vbnum_chemin_bin} » n'est pas dans le PATH : les commandes vbnum et "
    "vbnum-cli n'y sont pas encore trouvées (le menu des applications, lui, trouve vbnum).\n"
    "Pour les trouver dans ce terminal, tapez :\n"
    "    ${vbnum_chemin_ligne}\n"
    ${vbnum_chemin_suite})
message(NOTICE "${vbnum_chemin_message}")
