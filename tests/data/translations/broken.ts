<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Cut off in the middle of a message. -->
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>TrayMenu</name>
    <message>
        <source>下一条(&amp;N)</source>
        <translation>&amp;Next</translation>
