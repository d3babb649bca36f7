# Run by CPack on its staging install, just before it packs a .deb.
#
# The lexicon becomes a configuration file under /etc: dpkg then keeps the words its user edited
# across upgrades, and asks before it replaces them. The program still finds it in its own
# folder, through a relative link, so that a tree unpacked anywhere reaches its own /etc.
#
# The programs are stripped as Debian strips them: their symbols, and the compiler's notes.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

set(racine "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
set(dossier "${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_VBNUM_DOSSIER_PROGRAMME}")
get_filename_component(nom "${CPACK_VBNUM_LEXIQUE_CONFIGURATION}" NAME)
get_filename_component(dossier_configuration "${CPACK_VBNUM_LEXIQUE_CONFIGURATION}" DIRECTORY)
if(NOT EXISTS "${racine}${dossier}/${nom}" OR IS_SYMLINK "${racine}${dossier}/${nom}")
    message(FATAL_ERROR "L'installation à empaqueter n'a pas de lexique « ${dossier}/${nom} ».")
endif()

file(MAKE_DIRECTORY "${racine}${dossier_configuration}")
file(RENAME "${racine}${dossier}/${nom}" "${racine}${CPACK_VBNUM_LEXIQUE_CONFIGURATION}")
file(RELATIVE_PATH vers "${dossier}" "${CPACK_VBNUM_LEXIQUE_CONFIGURATION}")
file(CREATE_LINK "${vers}" "${racine}${dossier}/${nom}" SYMBOLIC)

# Debian wants links between top-level folders absolute; this one is relative on purpose, and
# says why to lintian.
set(overrides "${racine}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides")
file(MAKE_DIRECTORY "${overrides}")
file(COPY_FILE "${CPACK_VBNUM_LINTIAN}" "${overrides}/vbnum")

foreach(programme IN LISTS CPACK_VBNUM_PROGRAMMES)
    execute_process(
        COMMAND "${CPACK_VBNUM_STRIP}" --remove-section=.comment --remove-section=.note
                "${racine}${dossier}/${programme}"
        RESULT_VARIABLE statut)
    if(NOT statut EQUAL 0)
        message(FATAL_ERROR "strip n'a pas pu alléger « ${dossier}/${programme} ».")
    endif()
endforeach()
