# Runs at install time. The lexicon is meant to be edited by its users: an install over a
# lexicon that differs from the one this version ships leaves it in place, puts the shipped one
# beside it under another name, and says so. A fresh folder (a package's staging among them)
# simply gets the shipped lexicon.
#
# Set by the install rule: VBNUM_LEXIQUE_LIVRE (the shipped file), VBNUM_LEXIQUE_DOSSIER (the
# program folder, relative to the prefix).
# This file is included, not called: its variables carry the prefix vbnum_lexique_.

# file(INSTALL) puts DESTDIR in front of the folder itself; the look at the present file must.
if(IS_ABSOLUTE "${VBNUM_LEXIQUE_DOSSIER}")
    set(vbnum_lexique_dossier "${VBNUM_LEXIQUE_DOSSIER}")
else()
    set(vbnum_lexique_dossier "${CMAKE_INSTALL_PREFIX}/${VBNUM_LEXIQUE_DOSSIER}")
endif()
get_filename_component(vbnum_lexique_nom "${VBNUM_LEXIQUE_LIVRE}" NAME)
set(vbnum_lexique_present "$ENV{DESTDIR}${vbnum_lexique_dossier}/${vbnum_lexique_nom}")
set(vbnum_lexique_garde FALSE)
if(EXISTS "${vbnum_lexique_present}" AND NOT IS_DIRECTORY "${vbnum_lexique_present}")
    file(SHA256 "${vbnum_lexique_present}" vbnum_lexique_empreinte_presente)
    file(SHA256 "${VBNUM_LEXIQUE_LIVRE}" vbnum_lexique_empreinte_livree)
    if(NOT vbnum_lexique_empreinte_presente STREQUAL vbnum_lexique_empreinte_livree)
        set(vbnum_lexique_garde TRUE)
    endif()
endif()

if(vbnum_lexique_garde)
    file(INSTALL DESTINATION "${vbnum_lexique_dossier}" TYPE FILE
         RENAME "${vbnum_lexique_nom}.nouveau" FILES "${VBNUM_LEXIQUE_LIVRE}")
    message(STATUS "Le lexique « ${vbnum_lexique_present} » n'est pas celui que livre cette "
                   "version : il est gardé tel quel, et celui de cette version est posé à côté, "
                   "sous le nom « ${vbnum_lexique_nom}.nouveau ».")
else()
    file(INSTALL DESTINATION "${vbnum_lexique_dossier}" TYPE FILE FILES "${VBNUM_LEXIQUE_LIVRE}")
endif()
