; The per-user Windows installer of mottobar: no administrator rights, installs into
; %LOCALAPPDATA%\Programs\mottobar, adds a Start-menu shortcut and an entry in "Apps" /
; "Programs and Features", and writes installed.txt beside the program, which makes it
; keep its settings and quotes in %APPDATA%\mottobar. The installer and the uninstaller
; never touch that folder: installing over an older copy or uninstalling keeps the user's
; quotes and settings. Both run silently with /S. Both speak the language of Windows'
; display, English, Simplified or Traditional Chinese, without asking (English for any
; other); their own texts are in installer-texts.nsh.
;
; Built on the build host (a POSIX shell: the uninstaller's file list is made with find):
;   makensis -V2 -DVERSION=0.1.0 -DSTAGE=/abs/stage -DOUTFILE=/abs/mottobar-0.1.0-windows-x64-setup.exe \
;            -DICON=/abs/resources/mottobar.ico [-DHOMEPAGE=https://...] [-DPUBLISHER=...] \
;            resources/windows/installer.nsi
; Defines (paths absolute, as makensis works in this script's folder):
;   VERSION    the program's version, three numbers (0.1.0)
;   STAGE      the folder to install: the program's folder as zipped, but with the sample
;              quotes in samples\ instead of Data\, one folder per language (samples\zh_CN,
;              samples\zh_TW, samples\en; the program copies one language's on its first start)
;   OUTFILE    the setup program to write
;   ICON       the program's icon (.ico), also the setup's and the uninstaller's
;   HOMEPAGE   optional: the project's web page, shown in the uninstall entry
;   PUBLISHER  optional: the publisher in the uninstall entry ("mottobar" by default)
;   UNCOMPRESSED  optional: store the files as they are (a quick build, for tests)

Unicode true
Target amd64-unicode
RequestExecutionLevel user
!ifdef UNCOMPRESSED
  SetCompress off ; built in a moment, for a test
!else
  SetCompressor /SOLID lzma
!endif
ManifestDPIAware true

!macro REQUIRE_DEFINE name
  !ifndef ${name}
    !error "installer.nsi needs -D${name}=... on the makensis command line (see its head comment)"
  !endif
!macroend
!insertmacro REQUIRE_DEFINE VERSION
!insertmacro REQUIRE_DEFINE STAGE
!insertmacro REQUIRE_DEFINE OUTFILE
!insertmacro REQUIRE_DEFINE ICON
!ifdef NSIS_WIN32_MAKENSIS
  !error "installer.nsi makes the uninstaller's file list with a POSIX shell: build it on Linux"
!endif
!if ! /FileExists "${STAGE}/mottobar.exe"
  !error "STAGE (${STAGE}) holds no mottobar.exe"
!endif
!if ! /FileExists "${STAGE}/samples/zh_CN"
  !error "STAGE (${STAGE}) holds no samples\zh_CN folder with the sample quotes every language falls back to"
!endif
!if /FileExists "${STAGE}/Data"
  !error "STAGE (${STAGE}) holds a Data folder: an installed copy keeps its quotes in %APPDATA%, its samples in samples"
!endif
!define /ifndef PUBLISHER "mottobar"
!ifndef HOMEPAGE
  !define HOMEPAGE ""
!endif
!define PROGRAM "mottobar"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PROGRAM}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

!include "MUI2.nsh"
!include "FileFunc.nsh"

Name "${PROGRAM}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PROGRAM}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show
BrandingText "${PROGRAM} ${VERSION}"

; --- pages, in the language of Windows' display: English, Simplified or Traditional
; Chinese, chosen without asking (English where Windows speaks none of them)
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\mottobar.exe"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$(UninstalledText)"
!insertmacro MUI_UNPAGE_FINISH

; The first one is the language of a Windows that speaks none of them.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "TradChinese"
!include "installer-texts.nsh"

; --- the setup program's version information, in each language
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
!macro VERSION_KEYS lang description
  VIAddVersionKey /LANG=${lang} "ProductName" "${PROGRAM}"
  VIAddVersionKey /LANG=${lang} "ProductVersion" "${VERSION}"
  VIAddVersionKey /LANG=${lang} "FileVersion" "${VERSION}"
  VIAddVersionKey /LANG=${lang} "FileDescription" "${description}"
  VIAddVersionKey /LANG=${lang} "CompanyName" "${PUBLISHER}"
  VIAddVersionKey /LANG=${lang} "LegalCopyright" "Copyright (c) the mottobar developers, MIT License"
!macroend
!insertmacro VERSION_KEYS ${LANG_ENGLISH} "${PROGRAM} Setup"
!insertmacro VERSION_KEYS ${LANG_SIMPCHINESE} "${PROGRAM} 安装程序"
!insertmacro VERSION_KEYS ${LANG_TRADCHINESE} "${PROGRAM} 安裝程式"

; --- installed.txt: its presence makes mottobar.exe an installed copy
!tempfile INSTALLED_NOTE
!appendfile /CHARSET=UTF8SIG "${INSTALLED_NOTE}" "This program was installed by the ${PROGRAM} setup.$\r$\n"
!appendfile /CHARSET=UTF8SIG "${INSTALLED_NOTE}" "Its settings and quotes are kept in the %APPDATA%\${PROGRAM} folder, not in this one.$\r$\n$\r$\n"
!appendfile /CHARSET=UTF8SIG "${INSTALLED_NOTE}" "本程序由 ${PROGRAM} 安装程序安装。$\r$\n"
!appendfile /CHARSET=UTF8SIG "${INSTALLED_NOTE}" "设置和格言保存在 %APPDATA%\${PROGRAM} 文件夹中，而不在本文件夹中。$\r$\n$\r$\n"
!appendfile /CHARSET=UTF8SIG "${INSTALLED_NOTE}" "本程式由 ${PROGRAM} 安裝程式安裝。$\r$\n"
!appendfile /CHARSET=UTF8SIG "${INSTALLED_NOTE}" "設定和格言儲存在 %APPDATA%\${PROGRAM} 資料夾中，而不在本資料夾中。$\r$\n"

; --- what the uninstaller removes: every file of STAGE by name, then its folders, deepest
; first and only when empty (a file the user put there stays, and so does its folder)
!tempfile INSTALLED_LIST
!system `cd "${STAGE}" && { \
  find . -type f | cut -c3- | LC_ALL=C sort | sed 's/.*/!insertmacro REMOVE_FILE "&"/'; \
  find . -mindepth 1 -type d | cut -c3- | LC_ALL=C sort -r | sed 's/.*/!insertmacro REMOVE_FOLDER "&"/'; \
  } >"${INSTALLED_LIST}"` = 0
!macro REMOVE_FILE path
  !searchreplace _REMOVED "${path}" "/" "\"
  Delete "$INSTDIR\${_REMOVED}"
  !undef _REMOVED
!macroend
!macro REMOVE_FOLDER path
  !searchreplace _REMOVED "${path}" "/" "\"
  RMDir "$INSTDIR\${_REMOVED}"
  !undef _REMOVED
!macroend

; StopRunningCopy: when $INSTDIR holds mottobar.exe, asks the copy that runs from there to
; quit (--quit returns at once) and waits until it has ended, that is until its exe can be
; opened for writing, for up to 20 s; the copy may still ask its user whether to save.
; When it still runs: asks the user to retry or cancel; silently, gives up. Giving up
; aborts with error level 2.
!macro STOP_RUNNING_COPY un
Function ${un}StopRunningCopy
  IfFileExists "$INSTDIR\mottobar.exe" 0 done
  ask:
    DetailPrint "$(AskingToQuit)"
    ExecWait '"$INSTDIR\mottobar.exe" --quit'
    StrCpy $R0 80 ; 80 times 250 ms
  wait:
    ClearErrors
    FileOpen $R1 "$INSTDIR\mottobar.exe" a
    IfErrors 0 ended
    IntOp $R0 $R0 - 1
    IntCmp $R0 0 still_running still_running
    Sleep 250
    Goto wait
  ended:
    FileClose $R1
    Goto done
  still_running:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunningBox)" /SD IDCANCEL IDRETRY ask
    DetailPrint "$(StillRunningStop)"
    SetErrorLevel 2
    Abort
  done:
FunctionEnd
!macroend
!insertmacro STOP_RUNNING_COPY ""
!insertmacro STOP_RUNNING_COPY "un."

; NSIS takes the language of Windows' display when it has it, else the first one of the
; same tongue, Simplified Chinese for every Chinese: Hong Kong and Macao read Traditional.
!macro TRADITIONAL_WHERE_WRITTEN
  System::Call 'kernel32::GetUserDefaultUILanguage() i .r0'
  StrCmp $0 3076 traditional ; zh-HK
  StrCmp $0 5124 traditional chosen ; zh-MO
  traditional:
    StrCpy $LANGUAGE ${LANG_TRADCHINESE}
  chosen:
!macroend

Function .onInit
  SetShellVarContext current
  !insertmacro TRADITIONAL_WHERE_WRITTEN
FunctionEnd

Section "${PROGRAM}" SecProgram
  SectionIn RO
  Call StopRunningCopy
  SetOutPath "$INSTDIR"
  DetailPrint "$(CopyingFiles)"
  File /r "${STAGE}/*"
  File "/oname=installed.txt" "${INSTALLED_NOTE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  DetailPrint "$(CreatingShortcut)"
  CreateShortcut "$SMPROGRAMS\${PROGRAM}.lnk" "$INSTDIR\mottobar.exe" "" "$INSTDIR\mottobar.exe" 0

  DetailPrint "$(WritingUninstallEntry)"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PROGRAM}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\mottobar.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  !if "${HOMEPAGE}" != ""
    WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "HelpLink" "${HOMEPAGE}"
  !endif
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
  DetailPrint "$(UserDataPlace)"
SectionEnd

Function un.onInit
  SetShellVarContext current
  !insertmacro TRADITIONAL_WHERE_WRITTEN
FunctionEnd

Section "Uninstall"
  Call un.StopRunningCopy
  DetailPrint "$(RemovingFiles)"
  !include /CHARSET=UTF8 "${INSTALLED_LIST}"
  Delete "$INSTDIR\installed.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  IfFileExists "$INSTDIR\*.*" 0 +2
    DetailPrint "$(FolderKept)"

  Delete "$SMPROGRAMS\${PROGRAM}.lnk"
  ; Start at login: only when it starts this copy, not a portable one elsewhere.
  ReadRegStr $0 HKCU "${RUN_KEY}" "${PROGRAM}"
  StrCmp $0 '"$INSTDIR\mottobar.exe"' remove_run
  StrCmp $0 "$INSTDIR\mottobar.exe" remove_run keep_run
  remove_run:
    DeleteRegValue HKCU "${RUN_KEY}" "${PROGRAM}"
    DetailPrint "$(StartAtLoginRemoved)"
  keep_run:
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DetailPrint "$(UserDataKept)"
SectionEnd

!delfile "${INSTALLED_LIST}"
!delfile "${INSTALLED_NOTE}"
