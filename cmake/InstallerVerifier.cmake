# Runs first in an install: every file the install will copy from this build must be built
# already, or the install stops before it writes anything, naming in French what is missing and
# what to type. Without it a build of only some targets ("--target vbnum") would install half a
# prefix, then stop on a missing manual page with CMake's English message.
#
# Set by the install rule: VBNUM_CONSTRUITS (the files, absolute), VBNUM_CONSTRUCTION (the build
# folder). This file is included, not called: its variables carry the prefix vbnum_verifier_.

set(vbnum_verifier_manquants "")
foreach(vbnum_verifier_fichier IN LISTS VBNUM_CONSTRUITS)
    if(NOT EXISTS "${vbnum_verifier_fichier}")
        string(APPEND vbnum_verifier_manquants "\n  ${vbnum_verifier_fichier}")
    endif()
endforeach()
if(NOT vbnum_verifier_manquants STREQUAL "")
    message(FATAL_ERROR "Installation arrêtée avant d'écrire quoi que ce soit : la construction "
                        "n'a pas fait tous les fichiers à installer. Il manque :"
                        "${vbnum_verifier_manquants}\n"
                        "Construisez tout d'abord : cmake --build ${VBNUM_CONSTRUCTION}")
endif()
