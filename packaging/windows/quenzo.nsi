; The installer of Quenzo for 64-bit Windows. makensis is given, by CMakeLists.txt beside
; this file:
;   VERSAO         the program's version, "1.01"
;   VERSAO_WINDOWS the same in four numbers, "1.1.0.0"
;   PASTA          the program folder to install: quenzo.exe, Vardelo.dll, quenzo.HLP
;   ICONE          the program's icon (.ico)
;   SAIDA          the installer to write
;
; It installs the program folder into Program Files for every user of the machine, with a
; shortcut in the Start menu and an entry in the system's list of programs. The uninstaller
; removes what the installer wrote and nothing else: the rankings are the players', both
; the ones beside the program and those in each player's %APPDATA%\Quenzo. /S runs either
; without a window.

; A 64-bit installer, for a 64-bit program: it sees the 64-bit Program Files and registry
; as they are, and runs where no 32-bit subsystem is installed.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define PROGRAMA "Quenzo"
!define PUBLICADOR "Equipe Quenzo"
!define CHAVE_DESINSTALAR "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quenzo"
!define DESINSTALADOR "desinstalar.exe"
!define ATALHO "$SMPROGRAMS\${PROGRAMA}.lnk"

Name "${PROGRAMA}"
OutFile "${SAIDA}"
InstallDir "$PROGRAMFILES64\${PROGRAMA}"
; A second installation goes where the first one is.
InstallDirRegKey HKLM "${CHAVE_DESINSTALAR}" "InstallLocation"
BrandingText "${PROGRAMA} ${VERSAO}"

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!define MUI_ABORTWARNING
; The game is not offered to start at the end: it would run with the installer's rights.
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

VIProductVersion "${VERSAO_WINDOWS}"
VIFileVersion "${VERSAO_WINDOWS}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "ProductName" "${PROGRAMA}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "ProductVersion" "${VERSAO}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "FileVersion" "${VERSAO}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "FileDescription" "Instalador do ${PROGRAMA} ${VERSAO}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "CompanyName" "${PUBLICADOR}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "LegalCopyright" "© 2026 ${PUBLICADOR}"

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    File "${PASTA}\quenzo.exe"
    File "${PASTA}\Vardelo.dll"
    File "${PASTA}\quenzo.HLP"
    WriteUninstaller "$INSTDIR\${DESINSTALADOR}"

    CreateShortCut "${ATALHO}" "$INSTDIR\quenzo.exe" "" "$INSTDIR\quenzo.exe" 0 SW_SHOWNORMAL "" \
        "Paciência Mahjong: tire as 144 peças aos pares, contra o relógio"

    WriteRegStr HKLM "${CHAVE_DESINSTALAR}" "DisplayName" "${PROGRAMA}"
    WriteRegStr HKLM "${CHAVE_DESINSTALAR}" "DisplayVersion" "${VERSAO}"
    WriteRegStr HKLM "${CHAVE_DESINSTALAR}" "DisplayIcon" "$INSTDIR\quenzo.exe,0"
    WriteRegStr HKLM "${CHAVE_DESINSTALAR}" "Publisher" "${PUBLICADOR}"
    WriteRegStr HKLM "${CHAVE_DESINSTALAR}" "UninstallString" '"$INSTDIR\${DESINSTALADOR}"'
    WriteRegStr HKLM "${CHAVE_DESINSTALAR}" "QuietUninstallString" '"$INSTDIR\${DESINSTALADOR}" /S'
    WriteRegStr HKLM "${CHAVE_DESINSTALAR}" "InstallLocation" "$INSTDIR"
    WriteRegDWORD HKLM "${CHAVE_DESINSTALAR}" "NoModify" 1
    WriteRegDWORD HKLM "${CHAVE_DESINSTALAR}" "NoRepair" 1
    ; In KiB, as the list of programs shows it.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${CHAVE_DESINSTALAR}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    Delete "${ATALHO}"
    Delete "$INSTDIR\quenzo.exe"
    Delete "$INSTDIR\Vardelo.dll"
    Delete "$INSTDIR\quenzo.HLP"
    Delete "$INSTDIR\${DESINSTALADOR}"
    ; Only when empty: a folder that holds the rankings stays with them.
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${CHAVE_DESINSTALAR}"
SectionEnd
