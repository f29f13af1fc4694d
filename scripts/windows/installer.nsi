; The Velmora installer: per user, no administrator rights; a Start-menu shortcut and an
; uninstaller that removes exactly the files it installed. scripts/build-windows passes
; VERSION, STAGE (the folder to install), ICON, OUTFILE and FILES (the generated list of
; the folder's files and folders, for the uninstaller).
; A 64-bit installer for the 64-bit program; Wine without its 32-bit half runs it too.
Target amd64-unicode
!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora"
; The mutex the running program holds (app/running_mark.h).
!define RUNNING_MARK "Velmora.Running"
; Exit codes of a silent run that did nothing.
!define EXIT_RUNNING 3
!define EXIT_NOT_REMOVED 4

Name "Velmora"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Velmora"
InstallDirRegKey HKCU "Software\Velmora" "InstallDir"
RequestExecutionLevel user
SetCompressor /SOLID lzma
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\velmora.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "English"

LangString RunningText ${LANG_RUSSIAN} "Velmora запущена. Закройте её и нажмите «Повтор»."
LangString RunningText ${LANG_ENGLISH} "Velmora is running. Close it, then press Retry."
LangString NotRemovedText ${LANG_RUSSIAN} "Не все файлы Velmora удалось удалить из $INSTDIR. Запись о программе оставлена, чтобы удалить их позже."
LangString NotRemovedText ${LANG_ENGLISH} "Some of Velmora's files in $INSTDIR could not be removed. Its entry stays, so that they can be removed later."

; Waits until no Velmora runs: asks to close it, or, run silently, gives up with an exit
; code of its own. Replacing or removing the files of a running program fails half-way.
!macro WaitUntilNotRunning
    retry:
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MARK}") p .r0'
        IntPtrCmp $0 0 free
        System::Call 'kernel32::CloseHandle(p r0)'
        IfSilent 0 +3
            SetErrorLevel ${EXIT_RUNNING}
            Quit
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(RunningText)" IDRETRY retry
        SetErrorLevel ${EXIT_RUNNING}
        Quit
    free:
!macroend

Function .onInit
    !insertmacro WaitUntilNotRunning
FunctionEnd

Function un.onInit
    !insertmacro WaitUntilNotRunning
FunctionEnd

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "Velmora"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Velmora"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "Velmora"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "© 2026 Velmora developers"

Section
    SetShellVarContext current
    ; An earlier version's files go first, by its own list, so none it shipped and this one
    ; does not stays for good. Run in place (_?=), it keeps itself, removed just after.
    IfFileExists "$INSTDIR\uninstall.exe" 0 fresh
        ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR' $0
        IntCmp $0 0 +3
            SetErrorLevel ${EXIT_NOT_REMOVED}
            Abort
        Delete "$INSTDIR\uninstall.exe"
    fresh:
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\Velmora.lnk" "$INSTDIR\velmora.exe" "" "$INSTDIR\velmora.exe" 0
    WriteRegStr HKCU "Software\Velmora" "InstallDir" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Velmora"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Velmora"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velmora.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what was installed: the folder may have been one that holds other files too. The
; work folder (XELD in the user's Documents; C:\XELD of older versions) holds the user's
; documents and stays.
Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\Velmora.lnk"
    StrCpy $R9 ""
    ; Deletes each file and sets $R9 when one stays.
    !include "${FILES}"
    StrCmp $R9 "" removed
        ; The entry stays, so the user can run the uninstaller again once the file is free.
        IfSilent +2
            MessageBox MB_OK|MB_ICONEXCLAMATION "$(NotRemovedText)"
        SetErrorLevel ${EXIT_NOT_REMOVED}
        Abort
    removed:
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "Software\Velmora"
SectionEnd
