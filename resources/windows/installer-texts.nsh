; The setup's and the uninstaller's own texts, in each of their languages (installer.nsi
; includes this after its languages; the pages' other texts come with NSIS).

; --- the welcome page and the uninstaller's last page
LangString WelcomeText ${LANG_ENGLISH} "Setup will install ${PROGRAM} ${VERSION} for the current user; no administrator rights are needed.$\r$\n$\r$\nIf ${PROGRAM} is installed already, it is closed first and then updated in place; your settings and quotes are kept.$\r$\n$\r$\nClick Next to continue."
LangString WelcomeText ${LANG_SIMPCHINESE} "此程序将为当前用户安装 ${PROGRAM} ${VERSION}，不需要管理员权限。$\r$\n$\r$\n如果已经安装过 ${PROGRAM}，它会先退出，再就地更新；你的设置和格言都会保留。$\r$\n$\r$\n点击 [下一步(N)] 继续。"
LangString WelcomeText ${LANG_TRADCHINESE} "此程式將為目前的使用者安裝 ${PROGRAM} ${VERSION}，不需要系統管理員權限。$\r$\n$\r$\n如果已經安裝過 ${PROGRAM}，它會先結束，再就地更新；你的設定和格言都會保留。$\r$\n$\r$\n按 [下一步(N)] 繼續。"

LangString UninstalledText ${LANG_ENGLISH} "$(^NameDA) has been uninstalled from this computer.$\r$\n$\r$\nYour settings and quotes are still in $APPDATA\${PROGRAM}; delete that folder yourself once you no longer need them."
LangString UninstalledText ${LANG_SIMPCHINESE} "$(^NameDA) 已经从本机卸载。$\r$\n$\r$\n你的设置和格言仍保留在 $APPDATA\${PROGRAM} 中；不再需要时可以自行删除这个文件夹。"
LangString UninstalledText ${LANG_TRADCHINESE} "$(^NameDA) 已經從這部電腦解除安裝。$\r$\n$\r$\n你的設定和格言仍保留在 $APPDATA\${PROGRAM} 中；不再需要時可以自行刪除這個資料夾。"

; --- a copy of the program still running
LangString AskingToQuit ${LANG_ENGLISH} "Asking the running ${PROGRAM} to quit..."
LangString AskingToQuit ${LANG_SIMPCHINESE} "正在请求运行中的 ${PROGRAM} 退出……"
LangString AskingToQuit ${LANG_TRADCHINESE} "正在要求執行中的 ${PROGRAM} 結束……"

LangString StillRunningBox ${LANG_ENGLISH} "${PROGRAM} is still running, so $INSTDIR\mottobar.exe cannot be replaced or removed.$\r$\n$\r$\nPlease quit ${PROGRAM} first (for example from its tray icon's menu), then click Retry."
LangString StillRunningBox ${LANG_SIMPCHINESE} "${PROGRAM} 仍在运行，无法替换或删除 $INSTDIR\mottobar.exe。$\r$\n$\r$\n请先退出 ${PROGRAM}（例如在托盘图标的菜单中选择“退出”），然后点击 [重试]。"
LangString StillRunningBox ${LANG_TRADCHINESE} "${PROGRAM} 仍在執行，無法取代或刪除 $INSTDIR\mottobar.exe。$\r$\n$\r$\n請先結束 ${PROGRAM}（例如從系統匣圖示的選單），然後按 [重試]。"

LangString StillRunningStop ${LANG_ENGLISH} "Error: ${PROGRAM} is still running ($INSTDIR\mottobar.exe); nothing was done. Quit ${PROGRAM} and try again."
LangString StillRunningStop ${LANG_SIMPCHINESE} "错误：${PROGRAM} 仍在运行（$INSTDIR\mottobar.exe），操作已取消。请先退出 ${PROGRAM} 再试。"
LangString StillRunningStop ${LANG_TRADCHINESE} "錯誤：${PROGRAM} 仍在執行（$INSTDIR\mottobar.exe），操作已取消。請先結束 ${PROGRAM} 再試。"

; --- the install's steps
LangString CopyingFiles ${LANG_ENGLISH} "Copying the program's files..."
LangString CopyingFiles ${LANG_SIMPCHINESE} "正在复制程序文件……"
LangString CopyingFiles ${LANG_TRADCHINESE} "正在複製程式檔案……"

LangString CreatingShortcut ${LANG_ENGLISH} "Creating the Start menu shortcut..."
LangString CreatingShortcut ${LANG_SIMPCHINESE} "正在创建开始菜单快捷方式……"
LangString CreatingShortcut ${LANG_TRADCHINESE} "正在建立開始功能表捷徑……"

LangString WritingUninstallEntry ${LANG_ENGLISH} "Writing the uninstall information..."
LangString WritingUninstallEntry ${LANG_SIMPCHINESE} "正在写入卸载信息……"
LangString WritingUninstallEntry ${LANG_TRADCHINESE} "正在寫入解除安裝資訊……"

LangString UserDataPlace ${LANG_ENGLISH} "Settings and quotes are kept in $APPDATA\${PROGRAM}."
LangString UserDataPlace ${LANG_SIMPCHINESE} "设置和格言保存在 $APPDATA\${PROGRAM} 中。"
LangString UserDataPlace ${LANG_TRADCHINESE} "設定和格言儲存在 $APPDATA\${PROGRAM} 中。"

; --- the uninstall's steps
LangString RemovingFiles ${LANG_ENGLISH} "Removing the program's files..."
LangString RemovingFiles ${LANG_SIMPCHINESE} "正在删除程序文件……"
LangString RemovingFiles ${LANG_TRADCHINESE} "正在刪除程式檔案……"

LangString FolderKept ${LANG_ENGLISH} "$INSTDIR holds other files: the folder is kept."
LangString FolderKept ${LANG_SIMPCHINESE} "$INSTDIR 中还有其他文件，已保留这个文件夹。"
LangString FolderKept ${LANG_TRADCHINESE} "$INSTDIR 中還有其他檔案，已保留這個資料夾。"

LangString StartAtLoginRemoved ${LANG_ENGLISH} "${PROGRAM} no longer starts at login."
LangString StartAtLoginRemoved ${LANG_SIMPCHINESE} "已取消登录时自动启动。"
LangString StartAtLoginRemoved ${LANG_TRADCHINESE} "已取消登入時自動啟動。"

LangString UserDataKept ${LANG_ENGLISH} "Your settings and quotes in $APPDATA\${PROGRAM} were not removed."
LangString UserDataKept ${LANG_SIMPCHINESE} "你的设置和格言保留在 $APPDATA\${PROGRAM} 中，没有删除。"
LangString UserDataKept ${LANG_TRADCHINESE} "你的設定和格言保留在 $APPDATA\${PROGRAM} 中，沒有刪除。"
