; The installer's choice of words: which lexicon becomes Vbnum.ini, the words of France, of
; Belgium, of Switzerland, or the program's original writing (the shipped Vbnum.ini). The page
; offers the choice that fits the user's language and region (fr-FR, fr-BE, fr-CH; the original
; writing otherwise), or, over an install, the words installed; a silent install takes the same,
; or the choice /LEXIQUE=France, Belgique, Suisse or Origine gives, and refuses any other value
; with status 2.
;
; A lexicon is the user's once edited: "edited" means other bytes than any lexicon this version
; ships. An install over a lexicon this version ships replaces it with the chosen one; over an
; edited one it leaves it and puts the chosen one beside it as Vbnum.ini.nouveau.
;
; Included by Installateur.nsi after its settings, LogicLib and the Identiques functions.

!include "nsDialogs.nsh"
!include "FileFunc.nsh"

!define LEXIQUES_PAYS "France Belgique Suisse"

Var LexiqueChoisi ; France, Belgique, Suisse or Origine
Var BoutonFrance
Var BoutonBelgique
Var BoutonSuisse
Var BoutonOrigine

; The choice the user's language and region suggest; over an install whose Vbnum.ini is one of
; the lexicons this version ships, the one installed, which a reinstall keeps; then the one
; /LEXIQUE= gives. Called from .onInit, where $INSTDIR is the folder of the install already
; there (or the one /D= gives).
Function LexiqueInitialiser
    Push $0
    Push $1
    StrCpy $LexiqueChoisi Origine
    System::Call 'kernel32::GetUserDefaultLocaleName(w .r0, i ${NSIS_MAX_STRLEN}) i .r1'
    ${If} $0 == "fr-FR"
        StrCpy $LexiqueChoisi France
    ${ElseIf} $0 == "fr-BE"
        StrCpy $LexiqueChoisi Belgique
    ${ElseIf} $0 == "fr-CH"
        StrCpy $LexiqueChoisi Suisse
    ${EndIf}
    ${If} ${FileExists} "$INSTDIR\${LEXIQUE}"
        StrCpy $R0 "$INSTDIR\${LEXIQUE}"
        Call LexiqueConnu
        ${If} $R2 == 1
            ${If} $R3 == 1
                StrCpy $LexiqueChoisi Origine
            ${ElseIf} $R3 == 2
                StrCpy $LexiqueChoisi France
            ${ElseIf} $R3 == 3
                StrCpy $LexiqueChoisi Belgique
            ${Else}
                StrCpy $LexiqueChoisi Suisse
            ${EndIf}
        ${EndIf}
    ${EndIf}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/LEXIQUE=" $1
    ${IfNot} ${Errors}
        ${If} $1 == France
        ${OrIf} $1 == Belgique
        ${OrIf} $1 == Suisse
        ${OrIf} $1 == Origine
            StrCpy $LexiqueChoisi $1
        ${Else}
            MessageBox MB_ICONSTOP|MB_OK "/LEXIQUE=$1 : les mots possibles sont France, Belgique, \
                Suisse et Origine (l'écriture d'origine du programme)." /SD IDOK
            SetErrorLevel 2
            Quit
        ${EndIf}
    ${EndIf}
    Pop $1
    Pop $0
FunctionEnd

Function PageLexique
    !insertmacro MUI_HEADER_TEXT "Mots des nombres" \
        "Choisissez comment vbnum écrit les nombres en lettres."
    nsDialogs::Create 1018
    Pop $0
    ${If} $0 == error
        Abort
    ${EndIf}
    ${NSD_CreateLabel} 0 0 100% 30u "Le lexique Vbnum.ini donne les mots. Choisissez ceux de votre \
        pays (l'usage qu'enseignent l'Académie française et les grammaires), ou l'écriture \
        d'origine du programme. Les autres restent dans le dossier lexiques."
    Pop $0
    ${NSD_CreateRadioButton} 10u 34u 100% 12u "&France : soixante et onze, quatre-vingts, \
        quatre-vingt-onze"
    Pop $BoutonFrance
    ${NSD_CreateRadioButton} 10u 50u 100% 12u "&Belgique : septante et un, quatre-vingts, \
        nonante et un"
    Pop $BoutonBelgique
    ${NSD_CreateRadioButton} 10u 66u 100% 12u "&Suisse : septante et un, huitante, nonante et un"
    Pop $BoutonSuisse
    ${NSD_CreateRadioButton} 10u 82u 100% 12u "L'écriture d'&origine : vingt-et une unités cinq \
        dixièmes, quatre-vingt"
    Pop $BoutonOrigine
    ${NSD_CreateLabel} 0 102u 100% 30u "21,5 s'écrit « vingt et une unités et cinq dixièmes » dans \
        les trois pays, « vingt-et une unités cinq dixièmes » dans l'écriture d'origine. Le \
        choix se change ensuite en copiant un fichier de lexiques à la place de Vbnum.ini."
    Pop $0
    ${If} $LexiqueChoisi == France
        ${NSD_Check} $BoutonFrance
    ${ElseIf} $LexiqueChoisi == Belgique
        ${NSD_Check} $BoutonBelgique
    ${ElseIf} $LexiqueChoisi == Suisse
        ${NSD_Check} $BoutonSuisse
    ${Else}
        ${NSD_Check} $BoutonOrigine
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function PageLexiqueQuitter
    ${NSD_GetState} $BoutonFrance $0
    ${If} $0 == ${BST_CHECKED}
        StrCpy $LexiqueChoisi France
    ${EndIf}
    ${NSD_GetState} $BoutonBelgique $0
    ${If} $0 == ${BST_CHECKED}
        StrCpy $LexiqueChoisi Belgique
    ${EndIf}
    ${NSD_GetState} $BoutonSuisse $0
    ${If} $0 == ${BST_CHECKED}
        StrCpy $LexiqueChoisi Suisse
    ${EndIf}
    ${NSD_GetState} $BoutonOrigine $0
    ${If} $0 == ${BST_CHECKED}
        StrCpy $LexiqueChoisi Origine
    ${EndIf}
FunctionEnd

; Writes the chosen lexicon as $R9 (a path).
Function LexiqueEcrireChoisi
    ${If} $LexiqueChoisi == France
        File "/oname=$R9" "${VBNUM_SOURCE}\lexiques\France.ini"
    ${ElseIf} $LexiqueChoisi == Belgique
        File "/oname=$R9" "${VBNUM_SOURCE}\lexiques\Belgique.ini"
    ${ElseIf} $LexiqueChoisi == Suisse
        File "/oname=$R9" "${VBNUM_SOURCE}\lexiques\Suisse.ini"
    ${Else}
        File "/oname=$R9" "${VBNUM_SOURCE}\${LEXIQUE}"
    ${EndIf}
FunctionEnd

; Whether the file $R0 is one of the lexicons this version ships, in $R2 as Identiques gives it,
; and which, in $R3 when it is: 1 the original writing, 2 France, 3 Belgium, 4 Switzerland.
; They are unpacked into the installer's temporary folder for the comparison.
!macro FONCTION_LEXIQUE_CONNU PREFIXE
Function ${PREFIXE}LexiqueConnu
    InitPluginsDir
    SetDetailsPrint none
    File "/oname=$PLUGINSDIR\Origine.ini" "${VBNUM_SOURCE}\${LEXIQUE}"
    File "/oname=$PLUGINSDIR\France.ini" "${VBNUM_SOURCE}\lexiques\France.ini"
    File "/oname=$PLUGINSDIR\Belgique.ini" "${VBNUM_SOURCE}\lexiques\Belgique.ini"
    File "/oname=$PLUGINSDIR\Suisse.ini" "${VBNUM_SOURCE}\lexiques\Suisse.ini"
    SetDetailsPrint lastused
    StrCpy $R2 0
    ${ForEach} $R3 1 4 + 1
        ${If} $R3 == 1
            StrCpy $R1 "$PLUGINSDIR\Origine.ini"
        ${ElseIf} $R3 == 2
            StrCpy $R1 "$PLUGINSDIR\France.ini"
        ${ElseIf} $R3 == 3
            StrCpy $R1 "$PLUGINSDIR\Belgique.ini"
        ${Else}
            StrCpy $R1 "$PLUGINSDIR\Suisse.ini"
        ${EndIf}
        Call ${PREFIXE}Identiques
        ${If} $R2 == 1
            ${ExitFor}
        ${EndIf}
    ${Next}
FunctionEnd
!macroend
!insertmacro FONCTION_LEXIQUE_CONNU ""
!insertmacro FONCTION_LEXIQUE_CONNU "un."

; Installs the chosen lexicon as Vbnum.ini, or beside an edited one as Vbnum.ini.nouveau.
Function LexiqueInstaller
    SetOutPath "$INSTDIR"
    StrCpy $R9 "$INSTDIR\${LEXIQUE}"
    ${If} ${FileExists} "$INSTDIR\${LEXIQUE}"
        StrCpy $R0 "$INSTDIR\${LEXIQUE}"
        Call LexiqueConnu
        ${If} $R2 == 0
            StrCpy $R9 "$INSTDIR\${LEXIQUE}.nouveau"
            DetailPrint "Votre ${LEXIQUE} modifié est gardé ; celui que vous avez choisi est posé à côté : ${LEXIQUE}.nouveau."
        ${EndIf}
    ${EndIf}
    Call LexiqueEcrireChoisi
    DetailPrint "Mots des nombres : $LexiqueChoisi."
FunctionEnd
