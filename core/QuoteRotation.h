#pragma once

#include "Editor.h"
#include "FortuneText.h"

#include <QList>
#include <QString>
#include <QStringList>

// The rotation of the quote list: the read position, the step of every timer tick,
// the random jump, the counter and the marking of the current line in the editor.
// The options window owns one and copies the texts into its labels after each call.
//
// The list's quotes are its lines; a text in fortune form (a line of "%" alone in it)
// has its entries as quotes instead, each the one line it reads as: ReadPos, N and the
// counter count entries, and the current one is selected as its lines. Entries are found
// once after each change of the text, never at a tick. What a quote shows leaves out
// terminal control sequences and other control characters, in plain lines too.
class QuoteRotation
{
public:
    explicit QuoteRotation(IEditor& memo);

    // The 0-based index of the next line to take.
    qint32 ReadPos = 0;
    // The check box "随机出".
    bool Random = false;

    QString previewText() const { return m_preview; }
    void setPreviewText(const QString& text) { m_preview = text; }
    QString bannerText() const { return m_banner; }
    void setBannerText(const QString& text) { m_banner = text; }
    QString counterText() const { return m_counter; }

    // Returns Line(ReadPos) and advances; past the end (or below 0) it takes line 0 and
    // ReadPos becomes 1.
    QString NextLine();
    // N: the number of quotes (lines, or entries in fortune form).
    int count() const;
    // Whether the list is in fortune form.
    bool inFortuneForm() const;
    // The text of quote i as shown (an entry as its one line); empty outside the list.
    QString quote(int i) const;
    // A quote as the editor's text has it: one line, or the lines of an entry.
    struct Source
    {
        QStringList lines;
        bool entry = false;
    };
    Source source(int i) const;
    // The quote that shows as the text (blanks at its ends aside), the ones taken last
    // looked at first; where none shows it, the text itself as a line.
    Source sourceOf(const QString& text) const;
    // A position from 1 to n, drawn after reseeding from a high-resolution clock; for n <= 0
    // the draw is 0 and the result 1. A result of n wraps to line 0 in NextLine.
    static qint32 RandomPosition(qint32 n);

    // The timer tick: random draw when Random, banner := preview, next line into the
    // preview padded with one blank each side, counter, and the editor's selection.
    void Tick();
    // The tray's random jump: draw, banner := preview, next line into the preview.
    void RandomJump();
    // Counter := " %d/%d" with ReadPos and N. The counter's position is ReadPos kept
    // within 0 and N, so that it never passes the count (" 0/0" for an empty list).
    void UpdateCounter();
    // The editor's change handler: counter := " %d/%d" with ReadPos + 1 and N + 1, ReadPos
    // kept within 0 and N. Both count the same: entries of a text in fortune form, lines
    // of a plain one (a long plain text is counted by its lines while it is typed into).
    void EditCounter();
    // The program is about to set the editor's whole text (a file read, edits restored):
    // the counter's next count looks the new text through, whatever it was before.
    void textReplaced() { m_indexedLines = 0; }
    // Selects and scrolls to the line taken last.
    void SelectCurrentLine();
    // The editor's hint: the line taken last (empty when ReadPos is 0).
    QString MemoHint() const;

    // Selects line n, counted from 1 (its first 4096 characters at most); for a line that
    // does not exist nothing stays selected.
    static void SelectMemoLine(IEditor& memo, int n);
    // Makes line n, counted from 1, the first visible line: scrolls up by N, then down n - 1.
    static void ScrollMemoToLine(IEditor& memo, int n);
    // The timer period for the interval field's text (StrToInt32's grammar): seconds x 1000;
    // 0 (stopped) for a text that is not an integer and for 0 or a negative value; above
    // 2147483 s, where the product leaves 32 bits, the largest period, INT_MAX ms.
    static int IntervalMs(const QString& spinText);

private:
    // Finds the entries again when the editor's text has changed since.
    void index() const;

    IEditor& m_memo;
    mutable quint64 m_indexed = ~quint64(0); // the editor's revision the index is of
    mutable int m_indexedLines = 0; // the lines of the text then
    mutable bool m_fortune = false;
    mutable QList<FortuneText::Entry> m_entries;
    QString m_preview = QStringLiteral("Hello World!");
    QString m_banner = QStringLiteral("Hello World!");
    QString m_counter = QStringLiteral(" 0/0");
};
