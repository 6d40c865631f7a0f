<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Items of one menu, across contexts, that share a mnemonic in the translation or the source;
     the same letters in another menu, or on a text outside any menu, or on an entry the code no
     longer has, share nothing. -->
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>TrayMenu</name>
    <message>
        <source>下一条(&amp;N)</source>
        <translation>&amp;Next</translation>
        <extra-menu>TrayMenu</extra-menu>
    </message>
    <message>
        <source>选项(&amp;O)</source>
        <translation>&amp;Options</translation>
        <extra-menu>TrayMenu</extra-menu>
    </message>
    <message>
        <source>打开数据文件夹(&amp;D)</source>
        <translation>&amp;Open the data folder</translation>
        <extra-menu>TrayMenu</extra-menu>
    </message>
    <message>
        <source>复制(&amp;C)</source>
        <translation>&amp;Copy</translation>
        <extra-menu>EditMenu</extra-menu>
    </message>
    <message>
        <source>剪切(&amp;C)</source>
        <translation>Cu&amp;t</translation>
        <extra-menu>EditMenu</extra-menu>
    </message>
    <message>
        <source>旧的(&amp;N)</source>
        <translation type="vanished">&amp;New</translation>
        <extra-menu>TrayMenu</extra-menu>
    </message>
</context>
<context>
    <name>BannerWindow</name>
    <message>
        <source>新建(&amp;W)</source>
        <translation>&amp;new</translation>
        <extra-menu>TrayMenu</extra-menu>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>&amp;Next time</translation>
    </message>
    <message>
        <source>粘贴(&amp;C)</source>
        <translation>&amp;Paste</translation>
        <extra-menu>EditMenu</extra-menu>
    </message>
    <message>
        <source>选项(&amp;O)</source>
        <translation>&amp;Options</translation>
        <extra-menu>OtherMenu</extra-menu>
    </message>
</context>
</TS>
