#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Quote collections in the fortune format: entries separated by a line that holds only
// "%". An entry runs over several lines, often with its author on a line of its own
// ("-- Stanislaw Lem", "    -- 贺知章《回乡偶书》", or a title line "《…》" and "作者：…"),
// and many are wrapped in terminal colour codes. Here an entry becomes the one line the
// banner shows, and what a terminal would act on is taken out of what is shown.
namespace FortuneText {

// Lines of a file's text: CR LF, LF and a lone CR end a line; a last empty line is none.
QStringList linesOf(QStringView text);

// Whether a line separates entries: "%" alone (a "%" with blanks after it does not).
bool isSeparator(QStringView line);

// Whether the text is in fortune form: at least one of its lines is a separator.
bool isFortuneForm(QStringView text);

// An entry as lines of the text: its first line and how many, blank lines at its start
// and end left out.
struct Entry
{
    int first = 0;
    int count = 0;
    bool operator==(const Entry& other) const { return first == other.first && count == other.count; }
};

// The entries of lines in fortune form, in their order; entries with nothing but blank
// lines are skipped.
QList<Entry> entries(const QStringList& lines);

// What a line shows: terminal control sequences (ESC "[" ... a final letter) taken out,
// an overstrike (a character, a backspace, a character) as its second character, a tab as
// a blank and every other control character taken out.
QString shown(QStringView line);

// The text as a terminal leaves it on the screen, for a file of its own: terminal control
// sequences taken out (ESC "[" ... a final byte, the other ESC sequences, and the strings
// that ESC "]" and its like begin, up to their end), each overstrike (a character, a
// backspace, a character: nroff's bold, and underline by "_") as the character that shows,
// and every other control character but the tab taken out. Line ends stay as they are.
QString plainText(QStringView text);

// The one line an entry reads as: its lines shown, runs of blanks made one, and joined:
// nothing between two lines when either side of the join is a Chinese, Japanese or Korean
// character, one blank otherwise, except that a paragraph of Chinese (after a blank line)
// begins after an ideographic space when the one before ends without closing punctuation
// (a heading). Its attribution comes at the end: a last line that begins with "--" or
// "——", or a "作者：" line with the title of a "《…》" or "题目：" line after the name, as
// " ——<who>" after Chinese and " — <who>" after Latin script, a word joiner or a no-break
// space between the dash and the name so that no row of a wrapped line ends between them.
QString entryLine(const QStringList& lines);

} // namespace FortuneText
