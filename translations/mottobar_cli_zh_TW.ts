<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: mottobar [--help | --version | COMMAND]</source>
        <translation>用法：mottobar [--help | --version | 指令]</translation>
    </message>
    <message>
        <source>Keeps one line of text floating across the screen and moves on to the next
line, or a random one, every few seconds. The lines come from the text files of
its data folder; the tray icon opens the options window.

Portable beside the program (Data and mottobar.ini there) when its folder may be
written; installed, it keeps them in $XDG_DATA_HOME/mottobar/Data and
$XDG_CONFIG_HOME/mottobar/mottobar.ini.</source>
        <translation>讓一行文字浮在螢幕上，每隔幾秒換到下一行，或隨機換一行。這些文字取自 Data
資料夾中的文字檔；按一下系統匣圖示可開啟選項視窗。

程式所在的資料夾可寫入時，程式以可攜方式執行，Data 和 mottobar.ini 都在程式
旁邊；安裝後，兩者分別位於 $XDG_DATA_HOME/mottobar/Data 和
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
        <translation>選項：
  -h, --help         顯示這份說明。
  -v, --version      顯示版本。

給執行中 mottobar 的指令（它必須正在執行，否則結束狀態為 3）：
  --next             顯示下一則。
  --previous         顯示上一則。
  --pause [分鐘數]   隱藏橫幅並停止輪播，持續指定的分鐘數，或直到繼續。
  --resume           結束暫停。
  --toggle           隱藏橫幅，或再次顯示。
  --options          開啟或關閉選項視窗，和按一下系統匣圖示相同。
  --favorite         把橫幅上的這一則收藏到 Data/收藏.txt。
  --lock             讓每次點按都穿過橫幅，落到下方的視窗上。
  --unlock           讓橫幅再次接收點按。
  --quit             結束程式，和選單中的「結束」相同（可能會先詢問）。
  --current          印出橫幅上的這一則。
  --follow           印出這一則，之後橫幅每換一則就印出新的一則，
                     直到程式結束。

可以在桌面環境本身的快速鍵設定中把指令指定給按鍵，例如
「mottobar --toggle」。</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos; after %2</source>
        <translation>%2 之後有多餘的引數「%1」</translation>
    </message>
    <message>
        <source>Home page: %1</source>
        <translation>首頁：%1</translation>
    </message>
    <message>
        <source>--pause takes a number of minutes from 1 to %1, not &apos;%2&apos;</source>
        <translation>--pause 需要 1 到 %1 之間的分鐘數，而不是「%2」</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>不明的選項「%1」</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>無法辨識的引數「%1」</translation>
    </message>
    <message>
        <source>the running copy did not quit: its user cancelled, and it goes on running</source>
        <translation>執行中的 mottobar 沒有結束：使用者取消了結束，它會繼續執行</translation>
    </message>
    <message>
        <source>no copy of mottobar is running with the settings file &apos;%1&apos;; nothing was done</source>
        <translation>沒有使用設定檔「%1」的 mottobar 正在執行；未做任何事</translation>
    </message>
    <message>
        <source>the running copy of mottobar does not answer; nothing was done</source>
        <translation>執行中的 mottobar 沒有回應；未做任何事</translation>
    </message>
    <message>
        <source>the lock of the copy that does not answer could not be taken; running without it.</source>
        <translation>無法接管那個沒有回應的 mottobar 的鎖；不持有鎖繼續執行。</translation>
    </message>
    <message>
        <source>running on Wayland without XWayland: the banner cannot keep its place or stay on top of other windows. Start it with QT_QPA_PLATFORM=xcb where XWayland is available.</source>
        <translation>正在沒有 XWayland 的 Wayland 上執行：橫幅無法保持位置，也無法停留在其他視窗之上。有 XWayland 時，請用 QT_QPA_PLATFORM=xcb 啟動。</translation>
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
        <translation>[選項]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>選項：</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>不明的選項「%1」。</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>不明的選項：%1。</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>「%1」後面缺少值。</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>「%1」後面不應有值。</translation>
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
        <translation>把 mottobar 的 Data 資料夾中的文字檔合併到 all.txt。

不帶選項時，合併本程式旁邊的資料夾「Data」。

all.txt 原有的行排在最前面，並保留下來。接著讀取資料夾中直接包含、名稱以
「.txt」結尾的每個檔案，隱藏檔也讀，all.txt 本身除外（比較名稱時不分大小寫）；
不進入子資料夾。檔案依名稱順序讀取：不分大小寫，只有大小寫不同的名稱依字元碼
排序。檔案的讀法和 mottobar 相同：有位元組順序標記時，依標記選用 UTF-8、
UTF-16 LE 或 UTF-16 BE；沒有標記時以 UTF-8 讀取，不是有效的 UTF-8 時以 GB18030
讀取（在 Windows 上以系統的 ANSI 字碼頁讀取）。
空白行（只有空格和控制字元的行）會捨棄，先前出現過的行（依讀到的原樣比較）也
會捨棄。其餘的行依原順序寫入 all.txt，編碼為帶位元組順序標記的 UTF-8，每行後
接 CR LF（一行都不剩時檔案為空）。檔案一次替換完成；內容不變時不動它。特殊檔
案（FIFO、通訊端、裝置）、失效的連結和不是有效 UTF-8 的名稱一律不開啟：列出其
名稱後略過。

結束狀態：
  0   all.txt 包含所有檔案的合併結果
  1   有檔案無法讀取，或是特殊檔案，或名稱無法解碼；已列出其名稱並略過，
      其餘檔案已合併
  2   資料夾不存在，或 all.txt 無法讀取或寫入，包括磁碟已滿的情況（保留舊
      檔案）
  64  不明的選項或引數</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>顯示這份說明後結束。</translation>
    </message>
    <message>
        <source>Merge the folder &lt;dir&gt; instead of &quot;Data&quot; beside the program.</source>
        <translation>合併資料夾 &lt;dir&gt;，而不是程式旁邊的「Data」。</translation>
    </message>
    <message>
        <source>The option --data needs a folder.</source>
        <translation>選項 --data 需要一個資料夾。</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>無法辨識的引數「%1」。</translation>
    </message>
    <message>
        <source>Usage: Unitext [--data &lt;dir&gt;] | --help</source>
        <translation>用法：Unitext [--data &lt;dir&gt;] | --help</translation>
    </message>
    <message>
        <source>Unitext: no data folder %1</source>
        <translation>Unitext：沒有資料夾 %1</translation>
    </message>
    <message>
        <source>Unitext: cannot read %1: %2; it is left as it is</source>
        <translation>Unitext：無法讀取 %1：%2；保持原樣</translation>
    </message>
    <message>
        <source>Unitext: skipped %1: the name is not valid UTF-8</source>
        <translation>Unitext：已略過 %1：檔名不是有效的 UTF-8</translation>
    </message>
    <message>
        <source>Unitext: skipped %1: %2</source>
        <translation>Unitext：已略過 %1：%2</translation>
    </message>
    <message>
        <source>Unitext: cannot write %1: %2; the old file is kept</source>
        <translation>Unitext：無法寫入 %1：%2；保留原來的檔案</translation>
    </message>
</context>
</TS>
