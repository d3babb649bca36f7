# Runs at build time (cmake -P), from the rule in CMakeLists.txt: makes the folder that both
# Windows packages hold, then the zip of that folder and the installer (Installateur.nsi).
#
# Set in ParametresPaquet.cmake, which the rule generates: VBNUM_PROGRAMMES (the executables, to
# be stripped), VBNUM_DONNEES (the files that lie beside them), VBNUM_LEXIQUES (the country
# lexicons, into lexiques/), VBNUM_IMAGES (the guide's pictures, into doc/), VBNUM_DOSSIER (the work folder), VBNUM_ZIP and VBNUM_INSTALLATEUR
# (the packages), VBNUM_NSI, VBNUM_ICONE, VBNUM_STRIP, VBNUM_MAKENSIS, VBNUM_VERSION,
# VBNUM_VERSION_AFFICHEE, VBNUM_AUTEURS, VBNUM_DATE_VERSION, VBNUM_FENETRE.
include("${CMAKE_ARGV3}")

# The folder as it will be unpacked or installed: vbnum/ and what lies in it.
set(racine "${VBNUM_DOSSIER}/vbnum")
file(REMOVE_RECURSE "${VBNUM_DOSSIER}")
file(MAKE_DIRECTORY "${racine}")
foreach(programme IN LISTS VBNUM_PROGRAMMES)
    if(programme STREQUAL "")
        continue()
    endif()
    get_filename_component(nom "${programme}" NAME)
    execute_process(COMMAND "${VBNUM_STRIP}" --strip-all -o "${racine}/${nom}" "${programme}"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(COPY ${VBNUM_DONNEES} DESTINATION "${racine}")
if(VBNUM_LEXIQUES)
    file(COPY ${VBNUM_LEXIQUES} DESTINATION "${racine}/lexiques")
endif()
if(VBNUM_IMAGES)
    file(COPY ${VBNUM_IMAGES} DESTINATION "${racine}/doc")
endif()

file(GLOB_RECURSE fichiers LIST_DIRECTORIES false RELATIVE "${racine}" "${racine}/*")
list(SORT fichiers)

# The zip: the same bytes for the same files, whenever they were made.
set(entrees "")
foreach(fichier IN LISTS fichiers)
    list(APPEND entrees "vbnum/${fichier}")
endforeach()
file(REMOVE "${VBNUM_ZIP}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${VBNUM_ZIP}" --format=zip
                        "--mtime=${VBNUM_DATE_VERSION} 00:00:00 UTC" -- ${entrees}
                WORKING_DIRECTORY "${VBNUM_DOSSIER}" COMMAND_ERROR_IS_FATAL ANY)

# What the installer is told: its settings, and the files it installs and removes. The lexicon is
# not among them: the installer keeps an edited one, by rules of its own.
function(vbnum_nsis_texte variable texte) # a string for NSIS, in which $ begins a variable
    string(REPLACE "$" "$$" texte "${texte}")
    set(${variable} "${texte}" PARENT_SCOPE)
endfunction()
set(parametres "")
foreach(nom VBNUM_VERSION VBNUM_VERSION_AFFICHEE VBNUM_AUTEURS VBNUM_ICONE)
    vbnum_nsis_texte(valeur "${${nom}}")
    string(APPEND parametres "!define ${nom} \"${valeur}\"\n")
endforeach()
vbnum_nsis_texte(valeur "${racine}")
string(APPEND parametres "!define VBNUM_SOURCE \"${valeur}\"\n")
vbnum_nsis_texte(valeur "${VBNUM_INSTALLATEUR}")
string(APPEND parametres "!define VBNUM_SORTIE \"${valeur}\"\n")
if(VBNUM_FENETRE)
    string(APPEND parametres "!define VBNUM_FENETRE\n")
endif()
file(WRITE "${VBNUM_DOSSIER}/Parametres.nsh" "${parametres}")

set(installer "")
set(desinstaller "")
set(dossiers "")
set(dossier_courant "-")
list(REMOVE_ITEM fichiers Vbnum.ini)
foreach(fichier IN LISTS fichiers)
    get_filename_component(dossier "${fichier}" DIRECTORY)
    string(REPLACE "/" "\\" windows "${fichier}")
    vbnum_nsis_texte(windows "${windows}")
    vbnum_nsis_texte(source "${racine}/${fichier}")
    if(NOT dossier STREQUAL dossier_courant)
        string(REPLACE "/" "\\" dossier_windows "${dossier}")
        vbnum_nsis_texte(dossier_windows "${dossier_windows}")
        if(dossier STREQUAL "")
            string(APPEND installer "SetOutPath \"$INSTDIR\"\n")
        else()
            string(APPEND installer "SetOutPath \"$INSTDIR\\${dossier_windows}\"\n")
            list(PREPEND dossiers "${dossier_windows}")
        endif()
        set(dossier_courant "${dossier}")
    endif()
    string(APPEND installer "File \"${source}\"\n")
    string(APPEND desinstaller "Delete \"$INSTDIR\\${windows}\"\n")
endforeach()
# The deepest folders first; RMDir leaves a folder that still holds a file of the user's.
list(REMOVE_DUPLICATES dossiers)
list(SORT dossiers ORDER DESCENDING)
foreach(dossier IN LISTS dossiers)
    string(APPEND desinstaller "RMDir \"$INSTDIR\\${dossier}\"\n")
endforeach()
file(WRITE "${VBNUM_DOSSIER}/FichiersAInstaller.nsh" "${installer}")
file(WRITE "${VBNUM_DOSSIER}/FichiersADesinstaller.nsh" "${desinstaller}")

file(REMOVE "${VBNUM_INSTALLATEUR}")
# -WX: a warning of makensis (an unknown variable, say) is an error, as the compilers' are.
execute_process(COMMAND "${VBNUM_MAKENSIS}" -V2 -WX -INPUTCHARSET UTF8
                        "-X!addincludedir \"${VBNUM_DOSSIER}\"" "${VBNUM_NSI}"
                COMMAND_ERROR_IS_FATAL ANY)
