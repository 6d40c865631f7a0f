<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- What the code fills in, lost, doubled or changed in the translation. -->
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>QuoteFileCommands</name>
    <message>
        <source>%1 的第 %2 行</source>
        <translation>Line %2 of %1</translation>
    </message>
    <message>
        <source>无法保存 %1：%2</source>
        <translation>Cannot save %1</translation>
    </message>
    <message>
        <source>已导入 %1 条</source>
        <translation>Imported %L1 lines</translation>
    </message>
    <message>
        <source>%1 与 %2</source>
        <translation>%1 and %1</translation>
    </message>
    <message>
        <source>第 %10 条</source>
        <translation>Line %1</translation>
    </message>
    <message numerus="yes">
        <source>%n 个文件</source>
        <translation>
            <numerusform>one file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
</context>
</TS>
