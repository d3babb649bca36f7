# Runs at install time. The desktop entry starts the program by its name where the prefix's bin/
# is on every PATH (the package's /usr); anywhere else it names the installed link itself, so
# that a menu finds the program before a new session has put that bin/ on the PATH, or if it
# never does.
#
# Set by the install rule: VBNUM_ENTREE_MODELE (the entry as shipped, Exec=vbnum),
# VBNUM_ENTREE_ECRITE (where this build folder writes the installed one), VBNUM_ENTREE_BIN (the
# bin/ folder) and VBNUM_ENTREE_APPLICATIONS (the entries' folder), both relative to the prefix.
# This file is included, not called: its variables carry the prefix vbnum_entree_.

file(READ "${VBNUM_ENTREE_MODELE}" vbnum_entree_texte)
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(vbnum_entree_exec "${CMAKE_INSTALL_PREFIX}/${VBNUM_ENTREE_BIN}/vbnum")
    # An argument with a reserved character is quoted, ", `, $ and \ escaped in the quotes; then
    # the file's own escapes double each \, and % is written %%.
    if(vbnum_entree_exec MATCHES "[^-A-Za-z0-9_./+,=:@]")
        string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" vbnum_entree_exec "${vbnum_entree_exec}")
        set(vbnum_entree_exec "\"${vbnum_entree_exec}\"")
    endif()
    string(REPLACE "\\" "\\\\" vbnum_entree_exec "${vbnum_entree_exec}")
    string(REPLACE "%" "%%" vbnum_entree_exec "${vbnum_entree_exec}")
    string(REPLACE "\nExec=vbnum\n" "\nExec=${vbnum_entree_exec}\n" vbnum_entree_texte
                   "${vbnum_entree_texte}")
endif()
get_filename_component(vbnum_entree_nom "${VBNUM_ENTREE_MODELE}" NAME)
file(WRITE "${VBNUM_ENTREE_ECRITE}/${vbnum_entree_nom}" "${vbnum_entree_texte}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${VBNUM_ENTREE_APPLICATIONS}"
     TYPE FILE FILES "${VBNUM_ENTREE_ECRITE}/${vbnum_entree_nom}")
