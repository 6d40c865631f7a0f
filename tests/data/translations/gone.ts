<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts the code no longer has, kept with their translations. -->
<TS version="2.1" language="zh_TW" sourcelanguage="zh_CN">
<context>
    <name>TrayMenu</name>
    <message>
        <source>退出(&amp;X)</source>
        <translation>退出(&amp;X)</translation>
        <extra-menu>TrayMenu</extra-menu>
    </message>
    <message>
        <source>暂停(&amp;P)</source>
        <translation type="vanished">暫停(&amp;P)</translation>
        <extra-menu>TrayMenu</extra-menu>
    </message>
    <message>
        <source>旧的菜单项(&amp;X)</source>
        <translation type="obsolete">舊的選單項(&amp;X)</translation>
        <extra-menu>TrayMenu</extra-menu>
    </message>
</context>
</TS>
