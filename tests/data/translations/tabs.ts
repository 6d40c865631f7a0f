<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A shortcut's keys after the tab, changed, lost or added in the translation. -->
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>TextOperationsMenu</name>
    <message>
        <source>空行(&amp;B)	Alt+1</source>
        <translation>&amp;Blank lines	Alt+2</translation>
    </message>
    <message>
        <source>空格(&amp;S)	Alt+2</source>
        <translation>&amp;Spaces</translation>
    </message>
    <message>
        <source>数字(&amp;N)</source>
        <translation>&amp;Digits&#9;Alt+3</translation>
    </message>
    <message>
        <source>字母(&amp;L)&#9;Alt+4</source>
        <translation>&amp;Letters	Alt+4</translation>
    </message>
</context>
</TS>
