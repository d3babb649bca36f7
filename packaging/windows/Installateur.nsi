; The installer of vbnum for Windows: for the user who runs it alone, so that it needs no
; administrator rights and the lexicon beside the programs stays the user's to edit. It installs
; into %LOCALAPPDATA%\Programs\vbnum (or where /D= or the folder page says), adds the program to
; the Start menu and its uninstaller to the user's list of installed programs.
;
; A page asks which words to install as Vbnum.ini (PageLexique.nsh): those of France, Belgium or
; Switzerland, or the original writing; /LEXIQUE= gives the choice to a silent install.
; The lexicon is the user's once installed: a reinstall over an edited Vbnum.ini leaves it as it
; is and puts the chosen one beside it as Vbnum.ini.nouveau, and the uninstaller leaves an edited
; one in place. "Edited" means "other bytes than any lexicon this version ships".
;
; PaquetWindows.cmake runs makensis on this file with Parametres.nsh (the version, the folder of
; the files, where the installer goes, whether the window program is there) and the lists of files
; it made from that folder, all beside it in the include path.

Unicode true
; Debian's makensis carries the 64-bit stubs: the installer is a 64-bit program, as the programs
; it installs are.
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "Parametres.nsh"

!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\vbnum"
!define DESINSTALLATEUR "desinstaller.exe"
!define LEXIQUE "Vbnum.ini"
!define RACCOURCI "$SMPROGRAMS\Nombres en lettres.lnk"

Name "vbnum"
OutFile "${VBNUM_SORTIE}"
InstallDir "$LOCALAPPDATA\Programs\vbnum"
; A reinstall goes where the previous install went.
InstallDirRegKey HKCU "${CLE_DESINSTALLATION}" "InstallLocation"
BrandingText "vbnum ${VBNUM_VERSION_AFFICHEE}"
; What was done stays in view: the line that says an edited lexicon was kept above all.
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VBNUM_VERSION}"
VIFileVersion "${VBNUM_VERSION}"

!define MUI_ICON "${VBNUM_ICONE}"
!define MUI_UNICON "${VBNUM_ICONE}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
Page custom PageLexique PageLexiqueQuitter
!define MUI_FINISHPAGE_NOAUTOCLOSE
!insertmacro MUI_PAGE_INSTFILES
!ifdef VBNUM_FENETRE
    !define MUI_FINISHPAGE_RUN "$INSTDIR\vbnum.exe"
    !define MUI_FINISHPAGE_RUN_TEXT "Lancer Nombres en lettres"
!endif
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

VIAddVersionKey /LANG=${LANG_FRENCH} "ProductName" "vbnum"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileDescription" "Installation de vbnum, nombres en lettres"
VIAddVersionKey /LANG=${LANG_FRENCH} "CompanyName" "${VBNUM_AUTEURS}"
VIAddVersionKey /LANG=${LANG_FRENCH} "LegalCopyright" "© ${VBNUM_AUTEURS}"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileVersion" "${VBNUM_VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductVersion" "${VBNUM_VERSION_AFFICHEE}"

; Whether the files $R0 and $R1 hold the same bytes: $R2 is 1 if so, 0 if not or if either cannot
; be read. A lexicon is a few hundred bytes; their sizes tell most edits apart first.
!macro FONCTION_IDENTIQUES PREFIXE
Function ${PREFIXE}Identiques
    Push $0
    Push $1
    Push $2
    Push $3
    StrCpy $R2 0
    ClearErrors
    FileOpen $0 "$R0" r
    ${IfNot} ${Errors}
        FileOpen $1 "$R1" r
        ${IfNot} ${Errors}
            FileSeek $0 0 END $2
            FileSeek $1 0 END $3
            ${If} $2 == $3
                FileSeek $0 0 SET
                FileSeek $1 0 SET
                StrCpy $R2 1
                ${Do}
                    ClearErrors
                    FileReadByte $0 $2
                    ${If} ${Errors}
                        ${Break}
                    ${EndIf}
                    FileReadByte $1 $3
                    ${If} ${Errors}
                    ${OrIf} $2 != $3
                        StrCpy $R2 0
                        ${Break}
                    ${EndIf}
                ${Loop}
            ${EndIf}
            FileClose $1
        ${EndIf}
        FileClose $0
    ${EndIf}
    Pop $3
    Pop $2
    Pop $1
    Pop $0
FunctionEnd
!macroend
!insertmacro FONCTION_IDENTIQUES ""
!insertmacro FONCTION_IDENTIQUES "un."

!include "${__FILEDIR__}/PageLexique.nsh"

Function .onInit
    SetShellVarContext current
    Call LexiqueInitialiser
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

Section
    !include "FichiersAInstaller.nsh"
    Call LexiqueInstaller

!ifdef VBNUM_FENETRE
    CreateShortcut "${RACCOURCI}" "$INSTDIR\vbnum.exe" "" "$INSTDIR\vbnum.exe" 0 SW_SHOWNORMAL "" \
        "Écrit un nombre en toutes lettres, en français"
!endif

    WriteUninstaller "$INSTDIR\${DESINSTALLATEUR}"
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "DisplayName" "Nombres en lettres (vbnum)"
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "DisplayVersion" "${VBNUM_VERSION_AFFICHEE}"
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "Publisher" "${VBNUM_AUTEURS}"
!ifdef VBNUM_FENETRE
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "DisplayIcon" "$INSTDIR\vbnum.exe"
!else
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "DisplayIcon" "$INSTDIR\${DESINSTALLATEUR}"
!endif
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "UninstallString" '"$INSTDIR\${DESINSTALLATEUR}"'
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "QuietUninstallString" \
        '"$INSTDIR\${DESINSTALLATEUR}" /S'
    WriteRegDWORD HKCU "${CLE_DESINSTALLATION}" "NoModify" 1
    WriteRegDWORD HKCU "${CLE_DESINSTALLATION}" "NoRepair" 1
    SectionGetSize 0 $0
    WriteRegDWORD HKCU "${CLE_DESINSTALLATION}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    !include "FichiersADesinstaller.nsh"

    StrCpy $R0 "$INSTDIR\${LEXIQUE}"
    Call un.LexiqueConnu
    ${If} $R2 == 1
        Delete "$INSTDIR\${LEXIQUE}"
    ${ElseIf} ${FileExists} "$INSTDIR\${LEXIQUE}"
        DetailPrint "Votre ${LEXIQUE} modifié est gardé dans $INSTDIR."
    ${EndIf}
    ; The copy a reinstall put beside an edited lexicon is ours, unless its user changed it too.
    StrCpy $R0 "$INSTDIR\${LEXIQUE}.nouveau"
    Call un.LexiqueConnu
    ${If} $R2 == 1
        Delete "$INSTDIR\${LEXIQUE}.nouveau"
    ${EndIf}

    Delete "${RACCOURCI}"
    Delete "$INSTDIR\${DESINSTALLATEUR}"
    ; Never /r: the folder may hold the user's own files, the edited lexicon first.
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${CLE_DESINSTALLATION}"
SectionEnd
