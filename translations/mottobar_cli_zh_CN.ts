<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: mottobar [--help | --version | COMMAND]</source>
        <translation>用法：mottobar [--help | --version | 命令]</translation>
    </message>
    <message>
        <source>Keeps one line of text floating across the screen and moves on to the next
line, or a random one, every few seconds. The lines come from the text files of
its data folder; the tray icon opens the options window.

Portable beside the program (Data and mottobar.ini there) when its folder may be
written; installed, it keeps them in $XDG_DATA_HOME/mottobar/Data and
$XDG_CONFIG_HOME/mottobar/mottobar.ini.</source>
        <translation>让一行文字浮在屏幕上，每隔几秒换到下一行，或随机换一行。这些行取自数据文件夹
中的文本文件；单击托盘图标可打开选项窗口。

程序所在的文件夹可写入时，程序以便携方式运行，Data 和 mottobar.ini 都在程序
旁边；安装后，二者分别在 $XDG_DATA_HOME/mottobar/Data 和
$XDG_CONFIG_HOME/mottobar/mottobar.ini。</translation>
    </message>
    <message>
        <source>Options:
  -h, --help         Show this help.
  -v, --version      Show the version.

Commands for the running copy (it must run: otherwise status 3):
  --next             Show the next line.
  --previous         Show the line shown before.
  --pause [MINUTES]  Hide the banner and stop the rotation, for MINUTES or until
                     resumed.
  --resume           End a pause.
  --toggle           Hide the banner, or show it again.
  --options          Open or close the options window, as a click on the tray icon.
  --favorite         Keep the line the banner shows in Data/收藏.txt.
  --lock             Let every click pass through the banner to the window below.
  --unlock           Let the banner take clicks again.
  --quit             End the program, as its menu&apos;s quit (it may ask first).
  --current          Print the line the banner shows.
  --follow           Print that line, then each new one as the banner changes,
                     until the program ends.

Bind a command to a key in the desktop&apos;s own shortcut settings, for example
&quot;mottobar --toggle&quot;.</source>
        <translation>选项：
  -h, --help         显示本帮助。
  -v, --version      显示版本。

发给正在运行的 mottobar 的命令（它必须在运行，否则退出状态为 3）：
  --next             显示下一条。
  --previous         显示上一条。
  --pause [分钟数]   隐藏横幅并停止轮换，持续给定的分钟数，或直到继续。
  --resume           结束暂停。
  --toggle           隐藏横幅，或重新显示它。
  --options          打开或关闭选项窗口，与单击托盘图标相同。
  --favorite         把横幅上的这一条收藏到 Data/收藏.txt。
  --lock             让每次点击都穿过横幅，落到下面的窗口上。
  --unlock           让横幅重新接收点击。
  --quit             退出程序，与菜单中的“退出”相同（可能先询问）。
  --current          输出横幅上的这一条。
  --follow           输出这一条，之后横幅每换一条就输出新的一条，
                     直到程序退出。

可以在桌面环境自己的快捷键设置中把命令绑定到按键上，例如
“mottobar --toggle”。</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos; after %2</source>
        <translation>%2 之后有多余的参数“%1”</translation>
    </message>
    <message>
        <source>Home page: %1</source>
        <translation>主页：%1</translation>
    </message>
    <message>
        <source>--pause takes a number of minutes from 1 to %1, not &apos;%2&apos;</source>
        <translation>--pause 需要 1 到 %1 之间的分钟数，而不是“%2”</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>未知选项“%1”</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>无法识别的参数“%1”</translation>
    </message>
    <message>
        <source>the running copy did not quit: its user cancelled, and it goes on running</source>
        <translation>正在运行的 mottobar 没有退出：用户取消了退出，它继续运行</translation>
    </message>
    <message>
        <source>no copy of mottobar is running with the settings file &apos;%1&apos;; nothing was done</source>
        <translation>没有使用设置文件“%1”的 mottobar 在运行；什么也没做</translation>
    </message>
    <message>
        <source>the running copy of mottobar does not answer; nothing was done</source>
        <translation>正在运行的 mottobar 没有响应；什么也没做</translation>
    </message>
    <message>
        <source>the lock of the copy that does not answer could not be taken; running without it.</source>
        <translation>无法接管那个没有响应的 mottobar 的锁；不持有锁继续运行。</translation>
    </message>
    <message>
        <source>running on Wayland without XWayland: the banner cannot keep its place or stay on top of other windows. Start it with QT_QPA_PLATFORM=xcb where XWayland is available.</source>
        <translation>正在没有 XWayland 的 Wayland 上运行：横幅无法保持位置，也无法停留在其他窗口之上。有 XWayland 时，请用 QT_QPA_PLATFORM=xcb 启动。</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>用法：%1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[选项]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>选项：</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>未知选项“%1”。</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>未知选项：%1。</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>“%1”后面缺少值。</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>“%1”后面不应有值。</translation>
    </message>
</context>
<context>
    <name>Unitext</name>
    <message>
        <source>Merges the text files of mottobar&apos;s data folder into all.txt.

Without options the folder &quot;Data&quot; beside this program is merged.

The lines all.txt already holds come first and are kept. Then every file directly in
the folder whose name ends in &quot;.txt&quot; is read, hidden ones too, except all.txt itself (names compared without regard to case); subfolders are not
entered. The files are taken in name order: without regard to case, names that differ
only in case by their character codes. A file is read as mottobar reads it: a mark picks
UTF-8, UTF-16 LE or UTF-16 BE; without a mark the bytes are UTF-8, or GB18030 when they
are not valid UTF-8 (on Windows: the system&apos;s ANSI code page).
Blank lines (nothing but spaces and control characters) are dropped, and so is every
line that appeared before, compared exactly as read. The remaining lines, in order, are
written to all.txt as UTF-8 with its mark, each followed by CR LF (nothing at all when no
line is left). The file is replaced in one step, and left untouched when its content
would not change. Special files (FIFOs, sockets, devices), dangling links and names
that are not valid UTF-8 are never opened: they are named and skipped.

Exit status:
  0   all.txt holds the merge of every file
  1   a file could not be read, or was a special file or an undecodable name; it was
      named, skipped, and the rest merged
  2   the data folder is missing, or all.txt could not be read or written, a full disk
      included (the old one is kept)
  64  unknown option or argument</source>
        <translation>把 mottobar 数据文件夹中的文本文件合并到 all.txt。

不带选项时，合并本程序旁边的文件夹“Data”。

all.txt 原有的行排在最前，并保留下来。然后读取文件夹中直接包含的、名称以
“.txt”结尾的每个文件，隐藏文件也读，all.txt 本身除外（比较名称时不区分大小
写）；不进入子文件夹。文件按名称顺序读取：不区分大小写，仅大小写不同的名称按
字符编码排序。文件的读法与 mottobar 相同：有字节顺序标记时，按标记选用 UTF-8、
UTF-16 LE 或 UTF-16 BE；没有标记时按 UTF-8 读取，不是有效的 UTF-8 时按 GB18030
读取（在 Windows 上按系统的 ANSI 代码页读取）。
空行（只有空格和控制字符的行）被丢弃，之前出现过的行（按读到的原样比较）也被
丢弃。其余的行按原顺序写入 all.txt，编码为带字节顺序标记的 UTF-8，每行后接
CR LF（一行都不剩时文件为空）。文件一步替换完成；内容不变时不动它。特殊文件
（FIFO、套接字、设备）、失效的链接和不是有效 UTF-8 的名称一律不打开：报出其
名称后跳过。

退出状态：
  0   all.txt 包含所有文件的合并结果
  1   有文件无法读取，或是特殊文件，或名称无法解码；已报出其名称并跳过，
      其余文件已合并
  2   数据文件夹不存在，或 all.txt 无法读取或写入，包括磁盘已满的情况（旧文件
      保留）
  64  未知的选项或参数</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>显示本帮助并退出。</translation>
    </message>
    <message>
        <source>Merge the folder &lt;dir&gt; instead of &quot;Data&quot; beside the program.</source>
        <translation>合并文件夹 &lt;dir&gt;，而不是程序旁边的“Data”。</translation>
    </message>
    <message>
        <source>The option --data needs a folder.</source>
        <translation>选项 --data 需要一个文件夹。</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>无法识别的参数“%1”。</translation>
    </message>
    <message>
        <source>Usage: Unitext [--data &lt;dir&gt;] | --help</source>
        <translation>用法：Unitext [--data &lt;dir&gt;] | --help</translation>
    </message>
    <message>
        <source>Unitext: no data folder %1</source>
        <translation>Unitext：没有数据文件夹 %1</translation>
    </message>
    <message>
        <source>Unitext: cannot read %1: %2; it is left as it is</source>
        <translation>Unitext：无法读取 %1：%2；保持原样</translation>
    </message>
    <message>
        <source>Unitext: skipped %1: the name is not valid UTF-8</source>
        <translation>Unitext：已跳过 %1：文件名不是有效的 UTF-8</translation>
    </message>
    <message>
        <source>Unitext: skipped %1: %2</source>
        <translation>Unitext：已跳过 %1：%2</translation>
    </message>
    <message>
        <source>Unitext: cannot write %1: %2; the old file is kept</source>
        <translation>Unitext：无法写入 %1：%2；保留原来的文件</translation>
    </message>
</context>
</TS>
