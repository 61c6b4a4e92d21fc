; dolvan's Windows installer, for the user alone: no administrator rights, nothing system-wide.
;
; Built by scripts/windows.sh:
;   makensis -DVERSION=V -DLISTS=FOLDER -DICON=dolvan.ico -DOUTFILE=SETUP.EXE installer.nsi
; FOLDER holds files.nsh and unfiles.nsh, the lists of the zip's files to install and to
; remove, which scripts/windows.sh writes, so that uninstalling removes what was installed
; and nothing that a user put beside it.
; It installs into %LOCALAPPDATA%\Programs\dolvan and writes only under HKCU: a Start menu
; entry, the installed-programs entry with the uninstaller, "Open with dolvan" for folders and
; .zip and .lzh files, and the .dk type so that a double-clicked quondata.dk opens in dolvan.
; /S installs and uninstalls silently.
; Neither replaces nor removes anything while dolvan runs: each asks for it to be closed
; (Retry or Cancel); with /S each waits 10 seconds for it to end, then ends with status 3
; and leaves everything as it was.

Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define PRODUCT "dolvan"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\dolvan"
!define CLASSES "Software\Classes"
!define PROGID "dolvan.scene"
!define VERB "dolvan"
; The mark a running viewer holds (platform/system/running_mark.h): a named mutex.
!define RUNNING_MARK "dolvan-viewer-running"
; Half seconds a silent run waits for the viewer to end, and its status when it did not.
!define SILENT_WAITS 20
!define EXIT_RUNNING 3

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\dolvan"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show
Icon "${ICON}"
UninstallIcon "${ICON}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Installer of dolvan, a paper-doll viewer"
VIAddVersionKey "CompanyName" "dolvan maintainers"
VIAddVersionKey "LegalCopyright" "dolvan maintainers"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; The shell reads file types again, so a double-click finds dolvan at once.
!macro AssociationsChanged
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

; A verb "Open with dolvan" under KEY, running the program on the item.
!macro OpenWith KEY
  WriteRegStr HKCU "${CLASSES}\${KEY}\shell\${VERB}" "" "Open with dolvan"
  WriteRegStr HKCU "${CLASSES}\${KEY}\shell\${VERB}" "Icon" "$INSTDIR\dolvan.exe,0"
  WriteRegStr HKCU "${CLASSES}\${KEY}\shell\${VERB}\command" "" '"$INSTDIR\dolvan.exe" "%1"'
!macroend

; Removes the verb, and the keys above it that it alone filled.
!macro NoOpenWith KEY
  DeleteRegKey HKCU "${CLASSES}\${KEY}\shell\${VERB}"
  DeleteRegKey /ifempty HKCU "${CLASSES}\${KEY}\shell"
  DeleteRegKey /ifempty HKCU "${CLASSES}\${KEY}"
!macroend

; Returns once no dolvan runs; otherwise asks for it to be closed, or (silent) waits for it,
; and ends the run with EXIT_RUNNING when it stays. dolvan.exe cannot be replaced or removed
; while it runs, and a half-done uninstall would leave it without its uninstaller.
!macro ViewerClosed UN
Function ${UN}viewerClosed
  StrCpy $1 0
  check:
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MARK}") p .r0'
    StrCmp $0 0 closed
    System::Call 'kernel32::CloseHandle(p r0)'
    IfSilent silent
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "dolvan is running. Close every dolvan window, then choose Retry." IDRETRY check
    SetErrorLevel ${EXIT_RUNNING}
    Quit
  silent:
    IntOp $1 $1 + 1
    IntCmp $1 ${SILENT_WAITS} 0 0 running
    Sleep 500
    Goto check
  running:
    SetErrorLevel ${EXIT_RUNNING}
    Quit
  closed:
FunctionEnd
!macroend
!insertmacro ViewerClosed ""
!insertmacro ViewerClosed "un."

Function .onInit
  Call viewerClosed
FunctionEnd

Function un.onInit
  Call un.viewerClosed
FunctionEnd

Section "dolvan"
  SetShellVarContext current
  ; Once more: a viewer may have been started while the folder was chosen.
  Call viewerClosed
  !include "${LISTS}/files.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Started from the Start menu with nothing to open, it shows the demo beside it, its title
  ; saying how to open another scene.
  CreateShortcut "$SMPROGRAMS\dolvan.lnk" "$INSTDIR\dolvan.exe" "" "$INSTDIR\dolvan.exe" 0 \
    SW_SHOWNORMAL "" "Dress the demo's figure; drop a scene on the window to open another"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "dolvan maintainers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\dolvan.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  ; A scene file: quondata.dk, of type .dk, opens in dolvan.
  WriteRegStr HKCU "${CLASSES}\${PROGID}" "" "dolvan scene"
  WriteRegStr HKCU "${CLASSES}\${PROGID}\DefaultIcon" "" "$INSTDIR\dolvan.exe,0"
  WriteRegStr HKCU "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\dolvan.exe" "%1"'
  WriteRegStr HKCU "${CLASSES}\.dk" "" "${PROGID}"
  WriteRegStr HKCU "${CLASSES}\.dk\OpenWithProgids" "${PROGID}" ""
  !insertmacro OpenWith "Directory"
  !insertmacro OpenWith "SystemFileAssociations\.zip"
  !insertmacro OpenWith "SystemFileAssociations\.lzh"
  !insertmacro AssociationsChanged
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Call un.viewerClosed
  ; The program goes first: when something still holds it (a viewer of an older version,
  ; which carries no mark), everything stays, the uninstaller and its entry included.
  ClearErrors
  Delete "$INSTDIR\dolvan.exe"
  IfErrors 0 removable
    MessageBox MB_OK|MB_ICONSTOP "dolvan.exe is in use. Close dolvan, then uninstall again." \
      /SD IDOK
    SetErrorLevel ${EXIT_RUNNING}
    Quit
  removable:
  Delete "$SMPROGRAMS\dolvan.lnk"
  !include "${LISTS}/unfiles.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${CLASSES}\${PROGID}"
  ; .dk is left to whoever took it over since.
  ReadRegStr $0 HKCU "${CLASSES}\.dk" ""
  StrCmp $0 "${PROGID}" 0 +2
    DeleteRegValue HKCU "${CLASSES}\.dk" ""
  DeleteRegValue HKCU "${CLASSES}\.dk\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKCU "${CLASSES}\.dk\OpenWithProgids"
  DeleteRegKey /ifempty HKCU "${CLASSES}\.dk"
  !insertmacro NoOpenWith "Directory"
  !insertmacro NoOpenWith "SystemFileAssociations\.zip"
  !insertmacro NoOpenWith "SystemFileAssociations\.lzh"
  DeleteRegKey /ifempty HKCU "${CLASSES}\SystemFileAssociations"
  !insertmacro AssociationsChanged
SectionEnd
