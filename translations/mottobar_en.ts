<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>BannerState</name>
    <message>
        <source>免打扰中，已隐藏
</source>
        <translation>Hidden during Do Not Disturb
</translation>
    </message>
</context>
<context>
    <name>BannerWindow</name>
    <message>
        <source>嵌入桌面</source>
        <translation>Pin to Desktop</translation>
        <extra-menu>Banner</extra-menu>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
        <extra-menu>Banner</extra-menu>
    </message>
    <message>
        <source>收藏这一条(&amp;V)</source>
        <translation>Add to Fa&amp;vorites</translation>
        <extra-menu>Banner</extra-menu>
    </message>
    <message>
        <source>选项(&amp;O)</source>
        <translation>&amp;Options</translation>
        <extra-menu>Banner</extra-menu>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
        <extra-menu>Banner</extra-menu>
    </message>
</context>
<context>
    <name>CollectionImporter</name>
    <message>
        <source>导入格言库</source>
        <translation>Import Quote Collection</translation>
    </message>
    <message>
        <source>无法导入&quot;%1&quot;：%2</source>
        <translation>Could not import &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>“%1”已在数据文件夹中（%2），内容相同，没有再导入。</source>
        <translation>&quot;%1&quot; is already in the data folder (%2) with the same content, so it was not imported again.</translation>
    </message>
    <message>
        <source>已导入格言库：%1</source>
        <translation>Imported quote collections: %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>另一个 mottobar 似乎正在运行，但没有响应。
仍要启动吗？</source>
        <translation>Another mottobar seems to be running but is not responding.
Start anyway?</translation>
    </message>
</context>
<context>
    <name>EditsKeeper</name>
    <message>
        <source>暂存未保存修改的文件&quot;%1&quot;无法删除：%2
下次启动时它会再次被提出，届时可选择&quot;否&quot;。</source>
        <translation>The file &quot;%1&quot; that holds unsaved changes could not be deleted: %2
It will be offered again at the next start; you can choose &quot;No&quot; then.</translation>
    </message>
    <message>
        <source>未保存的修改无法暂存到&quot;%1&quot;：%2</source>
        <translation>Unsaved changes could not be kept in &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>上次保留的未保存修改&quot;%1&quot;无法读取（%2），未使用。%3</source>
        <translation>The unsaved changes kept last time in &quot;%1&quot; could not be read (%2) and were not used.%3</translation>
    </message>
    <message>
        <source>它已移至&quot;%1&quot;。</source>
        <translation> They have been moved to &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>上次退出时，文件&quot;%1&quot;有未保存的修改，已保留下来。
是否恢复这些修改？</source>
        <translation>When mottobar last quit, the file &quot;%1&quot; had unsaved changes, which were kept.
Restore these changes?</translation>
    </message>
</context>
<context>
    <name>FontDialog</name>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>常规</source>
        <translation>Regular</translation>
    </message>
    <message>
        <source>倾斜</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>粗体</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>粗偏斜体</source>
        <translation>Bold Italic</translation>
    </message>
    <message>
        <source>下划线(&amp;U)</source>
        <translation>&amp;Underline</translation>
    </message>
    <message>
        <source>删除线(&amp;K)</source>
        <translation>Stri&amp;keout</translation>
    </message>
    <message>
        <source>选择...</source>
        <translation>Choose...</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>字体(&amp;F):</source>
        <translation>&amp;Font:</translation>
    </message>
    <message>
        <source>字形(&amp;Y):</source>
        <translation>Font st&amp;yle:</translation>
    </message>
    <message>
        <source>大小(&amp;S):</source>
        <translation>&amp;Size:</translation>
    </message>
    <message>
        <source>效果:</source>
        <translation>Effects:</translation>
    </message>
    <message>
        <source>颜色(&amp;C):</source>
        <translation>&amp;Color:</translation>
    </message>
    <message>
        <source>字符集(&amp;R):</source>
        <translation>Sc&amp;ript:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Color</translation>
    </message>
</context>
<context>
    <name>MottoBar</name>
    <message>
        <source>这台电脑的系统不能让横幅避开屏幕共享和截图，已取消“共享屏幕时隐藏”。</source>
        <translation>This computer&apos;s system cannot keep the banner out of screen sharing and screenshots, so &quot;Hide from Screen Capture&quot; has been turned off.</translation>
    </message>
    <message>
        <source>合并工具&quot;%1&quot;运行超过%2秒，已被终止。</source>
        <translation>The merge tool &quot;%1&quot; ran for more than %2 seconds and was stopped.</translation>
    </message>
    <message>
        <source>合并工具&quot;%1&quot;异常退出。</source>
        <translation>The merge tool &quot;%1&quot; ended abnormally.</translation>
    </message>
    <message>
        <source>已收藏到&quot;%1&quot;</source>
        <translation>Added to &quot;%1&quot;</translation>
    </message>
    <message>
        <source>这一条已在&quot;%1&quot;中</source>
        <translation>This line is already in &quot;%1&quot;</translation>
    </message>
    <message>
        <source>无法收藏到&quot;%1&quot;：%2</source>
        <translation>Could not add to &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>mottobar %1

新版本随安装方式而来：由软件包管理器安装的，随系统更新一同更新；解压或安装程序安装的，请向提供它的地方取得新版本。</source>
        <translation>mottobar %1

New versions come the way this one was installed: installed by a package manager, it is updated with the system; unpacked or installed by an installer, get the new version from where you got this one.</translation>
    </message>
    <message>
        <source>无法打开网页&quot;%1&quot;：没有能打开它的浏览器。</source>
        <translation>Could not open the web page &quot;%1&quot;: there is no browser to open it.</translation>
    </message>
</context>
<context>
    <name>OptionsWindow</name>
    <message>
        <source>选项[*]</source>
        <translation>Options[*]</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>单击设置字体...</source>
        <translation>Click to choose the font...</translation>
    </message>
    <message>
        <source>文件:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>间隔:</source>
        <translation>Every:</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>sec</translation>
    </message>
    <message>
        <source>重新读取</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>继续编辑</source>
        <translation>Keep Editing</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>删除文件</source>
        <translation>Delete file</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>字符串操作</source>
        <translation>Text operations</translation>
    </message>
    <message>
        <source>将所有的TXT文件里的内容合并到all.txt中</source>
        <translation>Merge the contents of all TXT files into all.txt</translation>
    </message>
    <message>
        <source>自动合并文件</source>
        <translation>Auto-merge</translation>
    </message>
    <message>
        <source>背景透明</source>
        <translation>Clear bg</translation>
    </message>
    <message>
        <source>文字透明</source>
        <translation>Transparent background behind the text</translation>
    </message>
    <message>
        <source>随机出</source>
        <translation>Shuffle</translation>
    </message>
    <message>
        <source>文字描边</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>背景透明时给文字加上衬边，在任何背景上都看得清</source>
        <translation>Outline the text when the background is transparent, so that it can be read on any background</translation>
    </message>
    <message>
        <source>文件&quot;%1&quot;已被其他程序修改。</source>
        <translation>The file &quot;%1&quot; was changed by another program.</translation>
    </message>
    <message>
        <source>打开文件夹 &quot;%1&quot;</source>
        <translation>Open the folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>间隔</source>
        <translation>Every</translation>
    </message>
    <message>
        <source>格言</source>
        <translation>Quotes</translation>
    </message>
    <message>
        <source>合并文件</source>
        <translation>Merge files</translation>
    </message>
</context>
<context>
    <name>Pause</name>
    <message>
        <source>已暂停，直到继续</source>
        <translation>Paused until resumed</translation>
    </message>
    <message>
        <source>已暂停至 %1</source>
        <translation>Paused until %1</translation>
    </message>
    <message>
        <source>已暂停至 %1月%2日 %3</source>
        <translation>Paused until %1/%2 %3</translation>
    </message>
</context>
<context>
    <name>QuoteFileCommands</name>
    <message>
        <source>文件&quot;%1&quot;的内容已修改，是否保存？</source>
        <translation>The file &quot;%1&quot; has been changed. Save the changes?</translation>
    </message>
    <message>
        <source>新建失败</source>
        <translation>Could not create the file</translation>
    </message>
    <message>
        <source>文件&quot;%1&quot;已存在，确定要清空吗？</source>
        <translation>The file &quot;%1&quot; already exists. Do you really want to empty it?</translation>
    </message>
    <message>
        <source>删除文件:&quot;%1&quot;</source>
        <translation>Delete the file &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Could not delete the file</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Could not save the file</translation>
    </message>
    <message>
        <source>文件&quot;%1&quot;已被其他程序修改，仍要保存吗？</source>
        <translation>The file &quot;%1&quot; was changed by another program. Save anyway?</translation>
    </message>
    <message>
        <source>无法打开文件夹&quot;%1&quot;：没有能打开它的文件管理器。</source>
        <translation>Could not open the folder &quot;%1&quot;: there is no file manager to open it.</translation>
    </message>
</context>
<context>
    <name>ShortcutBindings</name>
    <message>
        <source>“%1”（%2）：%3</source>
        <translation>&quot;%1&quot; (%2): %3</translation>
    </message>
    <message>
        <source>以下快捷键未能启用：
%1
可在托盘菜单的“快捷键”中另设。</source>
        <translation>These shortcuts could not be turned on:
%1
You can set others under &quot;Keyboard Shortcuts&quot; in the tray menu.</translation>
    </message>
</context>
<context>
    <name>ShortcutsDialog</name>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>锁定横幅</source>
        <translation>Lock Banner</translation>
    </message>
    <message>
        <source>解锁横幅</source>
        <translation>Unlock Banner</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>Keyboard Shortcuts</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>显示/隐藏横幅</source>
        <translation>Show/Hide Banner</translation>
    </message>
    <message>
        <source>下一条</source>
        <translation>Next Line</translation>
    </message>
    <message>
        <source>上一条</source>
        <translation>Previous Line</translation>
    </message>
    <message>
        <source>暂停/继续</source>
        <translation>Pause/Resume</translation>
    </message>
    <message>
        <source>复制当前这一条</source>
        <translation>Copy Current Line</translation>
    </message>
    <message>
        <source>收藏这一条</source>
        <translation>Add to Favorites</translation>
    </message>
    <message>
        <source>锁定/解锁横幅</source>
        <translation>Lock/Unlock Banner</translation>
    </message>
    <message>
        <source>%1 已用于“%2”</source>
        <translation>%1 is already used for &quot;%2&quot;</translation>
    </message>
    <message>
        <source>单独的 %1 会妨碍打字：请和 Ctrl 或 Alt 一起按</source>
        <translation>%1 alone would get in the way of typing: press it with Ctrl or Alt</translation>
    </message>
    <message>
        <source>清除“%1”</source>
        <translation>Clear &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>TextOperationsMenu</name>
    <message>
        <source>移除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>空行(&amp;B)	Alt+1</source>
        <translation>&amp;Blank Lines	Alt+1</translation>
        <extra-menu>TextOperationsRemove</extra-menu>
    </message>
    <message>
        <source>空格(&amp;S)	Alt+2</source>
        <translation>&amp;Spaces	Alt+2</translation>
        <extra-menu>TextOperationsRemove</extra-menu>
    </message>
    <message>
        <source>数字(&amp;N)	Alt+3</source>
        <translation>&amp;Numbers	Alt+3</translation>
        <extra-menu>TextOperationsRemove</extra-menu>
    </message>
    <message>
        <source>字母(&amp;L)	Alt+4</source>
        <translation>&amp;Letters	Alt+4</translation>
        <extra-menu>TextOperationsRemove</extra-menu>
    </message>
    <message>
        <source>在最左边插入数字(&amp;N)</source>
        <translation>Insert &amp;Numbers at Line Start</translation>
        <extra-menu>TextOperations</extra-menu>
    </message>
    <message>
        <source>在最右边插入字符串(&amp;L)</source>
        <translation>Insert &amp;Text at Line End</translation>
        <extra-menu>TextOperations</extra-menu>
    </message>
    <message>
        <source>放在每行的最右边的字符串</source>
        <translation>Text to add at the end of every line</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>全屏时隐藏(&amp;F)</source>
        <translation>Hide in &amp;Full Screen</translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>总在最前(T)</source>
        <translation>Always on Top</translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>锁定横幅(&amp;L)</source>
        <translation>&amp;Lock Banner</translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>免打扰时隐藏(&amp;D)</source>
        <translation>Hide During &amp;Do Not Disturb</translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>共享屏幕时隐藏(&amp;C)</source>
        <translation>Hide from Screen &amp;Capture</translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>开机启动(&amp;S)</source>
        <translation>&amp;Start at Login</translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>随机</source>
        <translation>Random Line</translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>下一条(&amp;N)</source>
        <translation>&amp;Next Line</translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>上一条(&amp;P)</source>
        <translation>&amp;Previous Line</translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>收藏这一条(&amp;V)</source>
        <translation>Add to Fa&amp;vorites</translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>导入格言库(&amp;I)...</source>
        <translation>&amp;Import Quote Collection...</translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>暂停(&amp;A)</source>
        <translation>P&amp;ause</translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>继续(&amp;A)</source>
        <translation>&amp;Resume</translation>
        <extra-menu>TrayPaused</extra-menu>
    </message>
    <message>
        <source>检查更新(&amp;U)</source>
        <translation>Check for &amp;Updates</translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>选项(&amp;O)</source>
        <translation>&amp;Options</translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>快捷键(&amp;K)...</source>
        <translation>&amp;Keyboard Shortcuts...</translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>语言(&amp;G)</source>
        <translation>Lan&amp;guage</translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>退出(&amp;E)</source>
        <translation>&amp;Quit</translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>15 分钟</source>
        <translation>15 Minutes</translation>
    </message>
    <message>
        <source>1 小时</source>
        <translation>1 Hour</translation>
    </message>
    <message>
        <source>直到继续</source>
        <translation>Until Resumed</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>System Default</translation>
    </message>
</context>
<context>
    <name>UnavailableShortcuts</name>
    <message>
        <source>这里不能设置全局快捷键：Wayland 不让任何程序截取按键。请在桌面环境自己的键盘快捷键设置中，把下面的命令绑定到想用的组合键上。</source>
        <translation>Global shortcuts cannot be set here: Wayland lets no program capture keys. In your desktop environment&apos;s own keyboard shortcut settings, bind the commands below to the key combinations you want.</translation>
    </message>
</context>
<context>
    <name>WindowsShortcuts</name>
    <message>
        <source>无法创建接收全局快捷键的窗口，不能设置全局快捷键。</source>
        <translation>Could not create the window that receives global shortcuts, so global shortcuts cannot be set.</translation>
    </message>
    <message>
        <source>%1 已用于另一个命令</source>
        <translation>%1 is already used for another command</translation>
    </message>
    <message>
        <source>%1 已被其他程序或系统占用</source>
        <translation>%1 is already taken by another program or the system</translation>
    </message>
    <message>
        <source>%1 不能用作全局快捷键</source>
        <translation>%1 cannot be used as a global shortcut</translation>
    </message>
    <message>
        <source>这个键盘上没有 %1 键</source>
        <translation>This keyboard has no %1 key</translation>
    </message>
</context>
<context>
    <name>X11Shortcuts</name>
    <message>
        <source>无法连接到 X 显示服务器，不能设置全局快捷键。</source>
        <translation>Could not connect to the X display server, so global shortcuts cannot be set.</translation>
    </message>
    <message>
        <source>X 显示服务器没有这个屏幕，不能设置全局快捷键。</source>
        <translation>The X display server has no such screen, so global shortcuts cannot be set.</translation>
    </message>
    <message>
        <source>这是 Wayland 会话，本程序经由 XWayland 运行：这里设的快捷键只在 X 程序的窗口有焦点时才起作用。要让它们处处可用，请在桌面环境自己的键盘快捷键设置中，把下面的命令绑定到组合键上。</source>
        <translation>This is a Wayland session and mottobar runs through XWayland: the shortcuts set here work only while a window of an X program has the focus. To use them everywhere, bind the commands below to key combinations in your desktop environment&apos;s own keyboard shortcut settings.</translation>
    </message>
    <message>
        <source>%1 不能用作全局快捷键</source>
        <translation>%1 cannot be used as a global shortcut</translation>
    </message>
    <message>
        <source>这个键盘上没有 %1 键</source>
        <translation>This keyboard has no %1 key</translation>
    </message>
    <message>
        <source>%1 已用于另一个命令</source>
        <translation>%1 is already used for another command</translation>
    </message>
    <message>
        <source>%1 已被其他程序占用</source>
        <translation>%1 is already taken by another program</translation>
    </message>
</context>
</TS>
