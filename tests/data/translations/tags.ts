<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Rich text whose tags the translation loses, changes or adds; the order of the tags may change. -->
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>ShortcutsDialog</name>
    <message>
        <source>&lt;b&gt;快捷键&lt;/b&gt;</source>
        <translation>&lt;b&gt;Shortcuts</translation>
    </message>
    <message>
        <source>第一行&lt;br/&gt;第二行</source>
        <translation>First line&lt;br&gt;second line</translation>
    </message>
    <message>
        <source>见&lt;a href=&quot;https://example.org&quot;&gt;主页&lt;/a&gt;</source>
        <translation>See the &lt;a href=&quot;https://example.com&quot;&gt;home page&lt;/a&gt;</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>&lt;i&gt;Merge&lt;/i&gt;</translation>
    </message>
    <message>
        <source>&lt;i&gt;斜&lt;/i&gt;&lt;b&gt;粗&lt;/b&gt;</source>
        <translation>&lt;b&gt;bold&lt;/b&gt; &lt;i&gt;italic&lt;/i&gt;</translation>
    </message>
    <message>
        <source>1 &lt; 2 且 3 &gt; 2</source>
        <translation>1 &lt; 2 and 3 &gt; 2</translation>
    </message>
</context>
</TS>
