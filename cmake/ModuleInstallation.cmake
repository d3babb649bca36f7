# How a program is installed: into the program folder, beside the data it reads, and on the PATH
# through a relative link in bin/, so that a prefix or a package can be moved whole.

# vbnum_installer_debut(): the install's first step, which stops it before it writes anything
# when this build lacks a file to install (cmake/InstallerVerifier.cmake). Called once, before
# every other rule; the files are those the rules below add to VBNUM_CONSTRUITS, a global
# property, written out by vbnum_installer_fin().
function(vbnum_installer_debut)
    install(CODE "include(\"${PROJECT_BINARY_DIR}/genere/FichiersConstruits.cmake\")")
    install(SCRIPT "${PROJECT_SOURCE_DIR}/cmake/InstallerVerifier.cmake")
endfunction()

# vbnum_installer_programme(CIBLE): installs the executable CIBLE and its link.
function(vbnum_installer_programme cible)
    set_property(GLOBAL APPEND PROPERTY VBNUM_CONSTRUITS "$<TARGET_FILE:${cible}>")
    install(TARGETS ${cible} RUNTIME DESTINATION "${VBNUM_DOSSIER_PROGRAMME}")
    if(VBNUM_DOSSIER_PROGRAMME STREQUAL CMAKE_INSTALL_BINDIR)
        return()
    endif()
    # The link is made here, in the build tree, where it points nowhere; installing a link
    # copies the link itself.
    file(RELATIVE_PATH vers "/prefixe/${CMAKE_INSTALL_BINDIR}"
         "/prefixe/${VBNUM_DOSSIER_PROGRAMME}/${cible}")
    set(lien "${PROJECT_BINARY_DIR}/liens/${cible}")
    file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/liens")
    file(CREATE_LINK "${vers}" "${lien}" SYMBOLIC)
    install(FILES "${lien}" DESTINATION "${CMAKE_INSTALL_BINDIR}")
endfunction()

# vbnum_installer_lexique(FICHIER): installs the lexicon FICHIER into the program folder, and
# keeps a lexicon that its user edited there (cmake/InstallerLexique.cmake).
function(vbnum_installer_lexique fichier)
    install(CODE "set(VBNUM_LEXIQUE_LIVRE \"${fichier}\")
set(VBNUM_LEXIQUE_DOSSIER \"${VBNUM_DOSSIER_PROGRAMME}\")")
    install(SCRIPT "${PROJECT_SOURCE_DIR}/cmake/InstallerLexique.cmake")
endfunction()

# vbnum_installer_compresse(FICHIER DESTINATION): installs FICHIER (made in this build folder)
# into DESTINATION compressed with gzip, as man and Debian's documentation expect; -n leaves the
# date and the name out, so the same file always gives the same bytes.
function(vbnum_installer_compresse fichier destination)
    find_program(VBNUM_GZIP gzip REQUIRED)
    get_filename_component(nom "${fichier}" NAME)
    add_custom_command(
        OUTPUT "${fichier}.gz"
        COMMAND "${VBNUM_GZIP}" -9nkf "${fichier}"
        DEPENDS "${fichier}"
        COMMENT "Compression de ${nom}"
        VERBATIM)
    set_property(GLOBAL APPEND PROPERTY VBNUM_CONSTRUITS "${fichier}.gz")
    string(MAKE_C_IDENTIFIER "vbnum_compresse_${nom}" cible)
    add_custom_target(${cible} ALL DEPENDS "${fichier}.gz")
    install(FILES "${fichier}.gz" DESTINATION "${destination}")
endfunction()

# vbnum_installer_entree_bureau(FICHIER): installs the desktop entry FICHIER, its Exec naming the
# installed program wherever the prefix is (cmake/InstallerEntreeBureau.cmake).
function(vbnum_installer_entree_bureau fichier)
    install(CODE "set(VBNUM_ENTREE_MODELE \"${fichier}\")
set(VBNUM_ENTREE_ECRITE \"${CMAKE_CURRENT_BINARY_DIR}\")
set(VBNUM_ENTREE_BIN \"${CMAKE_INSTALL_BINDIR}\")
set(VBNUM_ENTREE_APPLICATIONS \"${CMAKE_INSTALL_DATADIR}/applications\")")
    install(SCRIPT "${PROJECT_SOURCE_DIR}/cmake/InstallerEntreeBureau.cmake")
endfunction()

# vbnum_installer_fin(): the install's last step, which says what to add to the PATH when the
# prefix's bin/ is not on it (cmake/InstallerChemin.cmake). Called once, after every other rule.
function(vbnum_installer_fin)
    get_property(construits GLOBAL PROPERTY VBNUM_CONSTRUITS)
    file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/genere/FichiersConstruits.cmake" CONTENT
         "set(VBNUM_CONSTRUITS \"${construits}\")\nset(VBNUM_CONSTRUCTION \"${PROJECT_BINARY_DIR}\")\n")
    if(WIN32)
        return()
    endif()
    install(CODE "set(VBNUM_CHEMIN_BIN \"${CMAKE_INSTALL_BINDIR}\")")
    install(SCRIPT "${PROJECT_SOURCE_DIR}/cmake/InstallerChemin.cmake")
endfunction()
