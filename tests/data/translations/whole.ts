<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A whole translation: nothing to report, though every check has something to look at. -->
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>TrayMenu</name>
    <message>
        <location filename="../ui/views/TrayMenu.cpp" line="16"/>
        <source>全屏时隐藏(&amp;F)</source>
        <translation>Hide in &amp;full screen</translation>
        <extra-menu>TrayMenu</extra-menu>
    </message>
    <message>
        <location filename="../ui/views/TrayMenu.cpp" line="18"/>
        <source>下一条(&amp;N)</source>
        <extracomment>Shows the next line at once.</extracomment>
        <translation>&amp;Next line</translation>
        <extra-menu>TrayMenu</extra-menu>
    </message>
    <message>
        <location filename="../ui/views/TrayMenu.cpp" line="20"/>
        <source>关于</source>
        <translation>About</translation>
        <extra-menu>TrayMenu</extra-menu>
    </message>
    <message>
        <location filename="../ui/views/TrayMenu.cpp" line="22"/>
        <source>汤姆&amp;&amp;杰瑞</source>
        <translation>Tom &amp;&amp; Jerry</translation>
        <extra-menu>TrayMenu</extra-menu>
    </message>
</context>
<context>
    <name>BannerWindow</name>
    <message>
        <location filename="../ui/views/BannerWindow.cpp" line="103"/>
        <source>收藏这一条(&amp;V)</source>
        <translation>Keep this line (&amp;K)</translation>
        <extra-menu>TrayMenu</extra-menu>
    </message>
    <message>
        <location filename="../ui/views/BannerWindow.cpp" line="110"/>
        <source>下一条(&amp;N)</source>
        <translation>&amp;Next line</translation>
        <extra-menu>TrayMenu</extra-menu>
    </message>
    <message>
        <location filename="../ui/views/BannerWindow.cpp" line="120"/>
        <source>新建(&amp;N)</source>
        <translation>&amp;New</translation>
        <extra-menu>BannerMenu</extra-menu>
    </message>
</context>
<context>
    <name>TextOperationsMenu</name>
    <message>
        <location filename="../ui/views/TextOperationsMenu.cpp" line="51"/>
        <source>空行(&amp;B)	Alt+1</source>
        <translation>&amp;Blank lines	Alt+1</translation>
    </message>
    <message>
        <location filename="../ui/views/TextOperationsMenu.cpp" line="60"/>
        <source>把第 %1 行移到第 %2 行</source>
        <comment>moving a line</comment>
        <translation>Line %2 takes line %1</translation>
    </message>
    <message numerus="yes">
        <location filename="../ui/views/TextOperationsMenu.cpp" line="70"/>
        <source>删除了 %n 行</source>
        <translation>
            <numerusform>Removed %n line</numerusform>
            <numerusform>Removed %n lines</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../ui/views/TextOperationsMenu.cpp" line="80"/>
        <source>共 %L1 条，&lt;b&gt;%2&lt;/b&gt;&lt;br/&gt;见&lt;a href=&quot;https://example.org&quot;&gt;主页&lt;/a&gt;</source>
        <translation>&lt;b&gt;%2&lt;/b&gt; of %L1&lt;br/&gt;See the &lt;a href=&quot;https://example.org&quot;&gt;home page&lt;/a&gt;</translation>
    </message>
    <message>
        <location filename="../ui/views/TextOperationsMenu.cpp" line="90"/>
        <source>50% 的行</source>
        <translation>50% of the lines</translation>
    </message>
</context>
</TS>
