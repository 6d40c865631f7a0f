<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Entries still to be translated: new ones, one begun, one left empty, a plural form missing. -->
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>OptionsWindow</name>
    <message>
        <source>选项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字体(&amp;F):</source>
        <translation type="unfinished">&amp;Font:</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation></translation>
    </message>
    <message>
        <source>间隔</source>
    </message>
    <message numerus="yes">
        <source>%n 秒</source>
        <translation>
            <numerusform>%n second</numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 条</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
