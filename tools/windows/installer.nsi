; The Windows installer: Quayline in Program Files, a Start-menu entry,
; .cfg files opened with it, an uninstaller; /S installs silently.
; tools/package-windows.sh passes VERSION, FILE_LISTS and OUT_FILE.
; A 64-bit installer for the 64-bit programs.
Target amd64-unicode
SetCompressor /SOLID lzma
Name "Quayline"
OutFile "${OUT_FILE}"
InstallDir "$PROGRAMFILES64\Quayline"
InstallDirRegKey HKLM "Software\Quayline" "InstallDir"
RequestExecutionLevel admin

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quayline"
!define FILE_CLASS "Quayline.Configuration"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Quayline"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  !include "${FILE_LISTS}\install_files.nsh"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateDirectory "$SMPROGRAMS\Quayline"
  CreateShortcut "$SMPROGRAMS\Quayline\Quayline.lnk" "$INSTDIR\quayline.exe"

  ; .cfg files open with Quayline; the Open-with list keeps it offered
  ; should another program take the extension later.
  WriteRegStr HKLM "Software\Classes\${FILE_CLASS}" "" "Quayline configuration"
  WriteRegStr HKLM "Software\Classes\${FILE_CLASS}\DefaultIcon" "" "$INSTDIR\quayline.exe,0"
  WriteRegStr HKLM "Software\Classes\${FILE_CLASS}\shell\open\command" "" '"$INSTDIR\quayline.exe" "%1"'
  WriteRegStr HKLM "Software\Classes\.cfg" "" "${FILE_CLASS}"
  WriteRegStr HKLM "Software\Classes\.cfg\OpenWithProgids" "${FILE_CLASS}" ""

  WriteRegStr HKLM "Software\Quayline" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Quayline"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quayline.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  ; Exactly the installed files: the user's own files in the program's
  ; folders (%APPDATA%\Quayline) stay.
  !include "${FILE_LISTS}\uninstall_files.nsh"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\Quayline\Quayline.lnk"
  RMDir "$SMPROGRAMS\Quayline"

  ReadRegStr $0 HKLM "Software\Classes\.cfg" ""
  StrCmp $0 "${FILE_CLASS}" 0 +2
    DeleteRegValue HKLM "Software\Classes\.cfg" ""
  DeleteRegValue HKLM "Software\Classes\.cfg\OpenWithProgids" "${FILE_CLASS}"
  DeleteRegKey /ifempty HKLM "Software\Classes\.cfg\OpenWithProgids"
  DeleteRegKey /ifempty HKLM "Software\Classes\.cfg"
  DeleteRegKey HKLM "Software\Classes\${FILE_CLASS}"
  DeleteRegKey HKLM "Software\Quayline"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
