; The Windows installer of Tabela ZAVO: the folder of the program (zavo.exe, zavo-dados.exe, the
; shipped tables Dados\ and Tabelas\, Qt, the fonts) into Program Files, an entry in the Start
; menu, an uninstaller, in Portuguese. Made by the `instalador` target with makensis:
;   -DVERSAO=1.0.0 -DPASTA=<installed folder> -DREMOVE=<its removals> -DICONE=<.ico> -DSAIDA=<.exe>
; A 64-bit installer, as the program is (and as Wine runs it without 32-bit Windows support).
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

!define NOME "Tabela ZAVO"
!define CHAVE "Software\Microsoft\Windows\CurrentVersion\Uninstall\TabelaZAVO"

Name "${NOME}"
; The name is feminine ("a tabela"): NSIS's Portuguese captions would say "do".
Caption "Instalação da ${NOME}"
UninstallCaption "Desinstalação da ${NOME}"
OutFile "${SAIDA}"
InstallDir "$PROGRAMFILES64\${NOME}"
InstallDirRegKey HKLM "${CHAVE}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${NOME} ${VERSAO}"
VIProductVersion "${VERSAO}.0"
VIAddVersionKey /LANG=1046 "ProductName" "${NOME}"
VIAddVersionKey /LANG=1046 "FileDescription" "Instalador da ${NOME}"
VIAddVersionKey /LANG=1046 "FileVersion" "${VERSAO}"
VIAddVersionKey /LANG=1046 "ProductVersion" "${VERSAO}"
VIAddVersionKey /LANG=1046 "CompanyName" "${NOME}"
VIAddVersionKey /LANG=1046 "LegalCopyright" "Tabela ZAVO maintainers"

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
; The welcome and finish pages' side picture: the program's icon on the table's green.
!define MUI_WELCOMEFINISHPAGE_BITMAP "${__FILEDIR__}/lateral.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${__FILEDIR__}/lateral.bmp"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Este assistente instala a ${NOME} ${VERSAO}, uma tabela de composição de alimentos, com a tabela TACO e a IFCT 2017.$\r$\n$\r$\nClique em Próximo para continuar."
; NSIS's Portuguese speaks of the program in the masculine ("o Tabela ZAVO"): the pages' texts
; that name it are the installer's own.
!define MUI_WELCOMEPAGE_TITLE "Bem-vindo ao instalador da ${NOME}"
!define MUI_DIRECTORYPAGE_TEXT_TOP "A ${NOME} será instalada na pasta a seguir. Para instalar em uma pasta diferente, clique em Procurar e selecione outra pasta. Clique em Instalar para iniciar a instalação."
!define MUI_FINISHPAGE_TITLE "Instalação da ${NOME} concluída"
!define MUI_FINISHPAGE_TEXT "A ${NOME} foi instalada no seu computador e está no menu Iniciar.$\r$\n$\r$\nClique em Concluir para fechar o instalador."
!define MUI_FINISHPAGE_RUN "$INSTDIR\zavo.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Abrir a ${NOME}"
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_HEADER_SUBTEXT "Escolha a pasta na qual instalar a ${NOME}."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

Section "Programa"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${PASTA}\*.*"
  WriteUninstaller "$INSTDIR\Desinstalar.exe"
  CreateShortcut "$SMPROGRAMS\${NOME}.lnk" "$INSTDIR\zavo.exe" "" "$INSTDIR\zavo.exe" 0
  ; The entry of Windows' list of programs (Settings, Apps).
  WriteRegStr HKLM "${CHAVE}" "DisplayName" "${NOME}"
  WriteRegStr HKLM "${CHAVE}" "DisplayVersion" "${VERSAO}"
  WriteRegStr HKLM "${CHAVE}" "Publisher" "${NOME}"
  WriteRegStr HKLM "${CHAVE}" "DisplayIcon" "$INSTDIR\zavo.exe,0"
  WriteRegStr HKLM "${CHAVE}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CHAVE}" "UninstallString" '"$INSTDIR\Desinstalar.exe"'
  WriteRegStr HKLM "${CHAVE}" "QuietUninstallString" '"$INSTDIR\Desinstalar.exe" /S'
  WriteRegDWORD HKLM "${CHAVE}" "NoModify" 1
  WriteRegDWORD HKLM "${CHAVE}" "NoRepair" 1
SectionEnd

; The files installed and their folders, no more: a folder the user put files in stays.
Section "Uninstall"
  SetShellVarContext all
  !include "${REMOVE}"
  Delete "$INSTDIR\Desinstalar.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${NOME}.lnk"
  DeleteRegKey HKLM "${CHAVE}"
SectionEnd
