<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_CN">
<context>
    <name>BannerState</name>
    <message>
        <source>免打扰中，已隐藏
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BannerWindow</name>
    <message>
        <source>嵌入桌面</source>
        <translation type="unfinished"></translation>
        <extra-menu>Banner</extra-menu>
    </message>
    <message>
        <source>复制</source>
        <translation type="unfinished"></translation>
        <extra-menu>Banner</extra-menu>
    </message>
    <message>
        <source>收藏这一条(&amp;V)</source>
        <translation type="unfinished"></translation>
        <extra-menu>Banner</extra-menu>
    </message>
    <message>
        <source>选项(&amp;O)</source>
        <translation type="unfinished"></translation>
        <extra-menu>Banner</extra-menu>
    </message>
    <message>
        <source>退出</source>
        <translation type="unfinished"></translation>
        <extra-menu>Banner</extra-menu>
    </message>
</context>
<context>
    <name>CollectionImporter</name>
    <message>
        <source>导入格言库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法导入&quot;%1&quot;：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1”已在数据文件夹中（%2），内容相同，没有再导入。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已导入格言库：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另一个 mottobar 似乎正在运行，但没有响应。
仍要启动吗？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditsKeeper</name>
    <message>
        <source>暂存未保存修改的文件&quot;%1&quot;无法删除：%2
下次启动时它会再次被提出，届时可选择&quot;否&quot;。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未保存的修改无法暂存到&quot;%1&quot;：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上次保留的未保存修改&quot;%1&quot;无法读取（%2），未使用。%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>它已移至&quot;%1&quot;。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上次退出时，文件&quot;%1&quot;有未保存的修改，已保留下来。
是否恢复这些修改？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FontDialog</name>
    <message>
        <source>字体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>常规</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>倾斜</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>粗体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>粗偏斜体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下划线(&amp;U)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除线(&amp;K)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字体(&amp;F):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字形(&amp;Y):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大小(&amp;S):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>效果:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>颜色(&amp;C):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字符集(&amp;R):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>颜色</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MottoBar</name>
    <message>
        <source>这台电脑的系统不能让横幅避开屏幕共享和截图，已取消“共享屏幕时隐藏”。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>合并工具&quot;%1&quot;运行超过%2秒，已被终止。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>合并工具&quot;%1&quot;异常退出。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已收藏到&quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这一条已在&quot;%1&quot;中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法收藏到&quot;%1&quot;：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mottobar %1

新版本随安装方式而来：由软件包管理器安装的，随系统更新一同更新；解压或安装程序安装的，请向提供它的地方取得新版本。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法打开网页&quot;%1&quot;：没有能打开它的浏览器。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OptionsWindow</name>
    <message>
        <source>选项[*]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>预览</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单击设置字体...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>间隔:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重新读取</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>继续编辑</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字符串操作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将所有的TXT文件里的内容合并到all.txt中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动合并文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>背景透明</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文字透明</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>随机出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文字描边</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>背景透明时给文字加上衬边，在任何背景上都看得清</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件&quot;%1&quot;已被其他程序修改。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开文件夹 &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Pause</name>
    <message>
        <source>已暂停，直到继续</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已暂停至 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已暂停至 %1月%2日 %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuoteFileCommands</name>
    <message>
        <source>文件&quot;%1&quot;的内容已修改，是否保存？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件&quot;%1&quot;已存在，确定要清空吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除文件:&quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件&quot;%1&quot;已被其他程序修改，仍要保存吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法打开文件夹&quot;%1&quot;：没有能打开它的文件管理器。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShortcutBindings</name>
    <message>
        <source>“%1”（%2）：%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>以下快捷键未能启用：
%1
可在托盘菜单的“快捷键”中另设。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShortcutsDialog</name>
    <message>
        <source>暂停</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>继续</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>锁定横幅</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解锁横幅</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示/隐藏横幅</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一条</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上一条</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>暂停/继续</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制当前这一条</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>收藏这一条</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>锁定/解锁横幅</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 已用于“%2”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单独的 %1 会妨碍打字：请和 Ctrl 或 Alt 一起按</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextOperationsMenu</name>
    <message>
        <source>移除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空行(&amp;B)	Alt+1</source>
        <translation type="unfinished"></translation>
        <extra-menu>TextOperationsRemove</extra-menu>
    </message>
    <message>
        <source>空格(&amp;S)	Alt+2</source>
        <translation type="unfinished"></translation>
        <extra-menu>TextOperationsRemove</extra-menu>
    </message>
    <message>
        <source>数字(&amp;N)	Alt+3</source>
        <translation type="unfinished"></translation>
        <extra-menu>TextOperationsRemove</extra-menu>
    </message>
    <message>
        <source>字母(&amp;L)	Alt+4</source>
        <translation type="unfinished"></translation>
        <extra-menu>TextOperationsRemove</extra-menu>
    </message>
    <message>
        <source>在最左边插入数字(&amp;N)</source>
        <translation type="unfinished"></translation>
        <extra-menu>TextOperations</extra-menu>
    </message>
    <message>
        <source>在最右边插入字符串(&amp;L)</source>
        <translation type="unfinished"></translation>
        <extra-menu>TextOperations</extra-menu>
    </message>
    <message>
        <source>放在每行的最右边的字符串</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>全屏时隐藏(&amp;F)</source>
        <translation type="unfinished"></translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>总在最前(T)</source>
        <translation type="unfinished"></translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>锁定横幅(&amp;L)</source>
        <translation type="unfinished"></translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>免打扰时隐藏(&amp;D)</source>
        <translation type="unfinished"></translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>共享屏幕时隐藏(&amp;C)</source>
        <translation type="unfinished"></translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>开机启动(&amp;S)</source>
        <translation type="unfinished"></translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>随机</source>
        <translation type="unfinished"></translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>下一条(&amp;N)</source>
        <translation type="unfinished"></translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>上一条(&amp;P)</source>
        <translation type="unfinished"></translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>收藏这一条(&amp;V)</source>
        <translation type="unfinished"></translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>导入格言库(&amp;I)...</source>
        <translation type="unfinished"></translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>暂停(&amp;A)</source>
        <translation type="unfinished"></translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>继续(&amp;A)</source>
        <translation type="unfinished"></translation>
        <extra-menu>TrayPaused</extra-menu>
    </message>
    <message>
        <source>检查更新(&amp;U)</source>
        <translation type="unfinished"></translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>选项(&amp;O)</source>
        <translation type="unfinished"></translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>快捷键(&amp;K)...</source>
        <translation type="unfinished"></translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>语言(&amp;G)</source>
        <translation type="unfinished"></translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>退出(&amp;E)</source>
        <translation type="unfinished"></translation>
        <extra-menu>Tray</extra-menu>
    </message>
    <message>
        <source>15 分钟</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 小时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>直到继续</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UnavailableShortcuts</name>
    <message>
        <source>这里不能设置全局快捷键：Wayland 不让任何程序截取按键。请在桌面环境自己的键盘快捷键设置中，把下面的命令绑定到想用的组合键上。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowsShortcuts</name>
    <message>
        <source>无法创建接收全局快捷键的窗口，不能设置全局快捷键。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 已用于另一个命令</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 已被其他程序或系统占用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 不能用作全局快捷键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这个键盘上没有 %1 键</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>X11Shortcuts</name>
    <message>
        <source>无法连接到 X 显示服务器，不能设置全局快捷键。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X 显示服务器没有这个屏幕，不能设置全局快捷键。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这是 Wayland 会话，本程序经由 XWayland 运行：这里设的快捷键只在 X 程序的窗口有焦点时才起作用。要让它们处处可用，请在桌面环境自己的键盘快捷键设置中，把下面的命令绑定到组合键上。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 不能用作全局快捷键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这个键盘上没有 %1 键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 已用于另一个命令</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 已被其他程序占用</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
