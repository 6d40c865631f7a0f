<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A mnemonic lost, one added, two in a translation, two in a source; an ampersand of the text is none. -->
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>OptionsWindow</name>
    <message>
        <source>保存(&amp;S)</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>打开(&amp;O)</source>
        <translation>&amp;Open &amp;file</translation>
    </message>
    <message>
        <source>导入(&amp;I)和合并(&amp;M)</source>
        <translation>&amp;Import and merge</translation>
    </message>
    <message>
        <source>汤姆&amp;&amp;杰瑞(&amp;T)</source>
        <translation>&amp;Tom &amp;&amp; Jerry</translation>
    </message>
    <message>
        <source>汤姆&amp;&amp;杰瑞</source>
        <translation>Tom &amp;&amp;Jerry</translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation>A&amp;bout</translation>
    </message>
</context>
</TS>
