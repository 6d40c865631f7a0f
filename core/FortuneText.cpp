#include "FortuneText.h"

#include <algorithm>
#include <utility>

namespace FortuneText {

namespace {

constexpr QChar Escape(0x1B);
constexpr QChar Backspace(0x08);
constexpr QChar Tab(0x09);
constexpr char16_t Bell = 0x07;
constexpr char16_t StringTerminator = 0x9C;
constexpr char16_t ControlSequenceIntroducer = 0x9B;

// A letter of a Chinese, Japanese or Korean script: what makes a line one of Chinese.
bool isCjkLetter(char32_t u)
{
    switch (QChar::script(u)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
        return true;
    default:
        return false;
    }
}

bool isCjk(QChar c)
{
    if (isCjkLetter(c.unicode())) {
        return true;
    }
    const char16_t u = c.unicode();
    // CJK punctuation, full-width forms and the ideographic space.
    return (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF00 && u <= 0xFFEF) || (u >= 0x2E80 && u <= 0x2FDF) || u == 0x00B7
        || u == 0x2014 || u == 0x2026 || u == 0x201C || u == 0x201D || u == 0x2018 || u == 0x2019 || c.isSurrogate();
}

bool hasCjkLetter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t u = text.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            u = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (isCjkLetter(u)) {
            return true;
        }
    }
    return false;
}

// Punctuation that closes a sentence, a clause or a bracket, in full and half width: a
// paragraph that ends in one runs on without a gap.
bool isClosingPunctuation(QChar c)
{
    static const QString closing = QStringLiteral("。！？；：，、…」』）》”’】〉〗〕—.!?;:,)]}\"'");
    return closing.contains(c);
}

// Runs of blanks as one blank, none at the ends.
QString simplifiedBlanks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool blank = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QChar(0x3000)) {
            blank = !out.isEmpty();
            continue;
        }
        if (blank) {
            out += QLatin1Char(' ');
            blank = false;
        }
        out += c;
    }
    return out;
}

// What goes between two lines of an entry, each shown and with its blanks made one: a
// line wrapped within a paragraph of Chinese runs on with nothing between, and so does a
// new paragraph after closing punctuation; a paragraph of Chinese after one that ends
// without it (a heading) begins after an ideographic space. Words in Latin script are kept
// apart by a blank, and a Chinese character next to a Latin letter by nothing.
QString joint(const QString& before, const QString& after, bool newParagraph)
{
    if (newParagraph && !isClosingPunctuation(before.back()) && hasCjkLetter(before) && hasCjkLetter(after)) {
        return QString(QChar(0x3000));
    }
    if (isCjk(before.back()) || isCjk(after.front())) {
        return QString();
    }
    return QStringLiteral(" ");
}

// The author after the text: " ——<who>" after Chinese, " — <who>" after Latin script
// (judged by the text, or by the name when there is no text), the dash held to the name
// (a word joiner, a no-break space) so that a row never ends between them.
QString attributed(const QString& text, const QString& who)
{
    const bool latin = !hasCjkLetter(text.isEmpty() ? who : text);
    const QString dash = latin ? QStringLiteral("—") + QChar(0x00A0) : QStringLiteral("——") + QChar(0x2060);
    return text.isEmpty() ? dash + who : text + QLatin1Char(' ') + dash + who;
}

// The text after a label such as "作者：" or "题目:", or a null string when the line has
// none.
QString afterLabel(const QString& line, const QString& label)
{
    if (!line.startsWith(label)) {
        return {};
    }
    QString rest = line.mid(label.size());
    if (rest.startsWith(QChar(0xFF1A)) || rest.startsWith(QLatin1Char(':'))) {
        return rest.mid(1).trimmed();
    }
    return {};
}

bool isTitleLine(const QString& line)
{
    return line.size() >= 2 && line.startsWith(QChar(0x300A)) && line.endsWith(QChar(0x300B))
        && line.indexOf(QChar(0x300B)) == line.size() - 1;
}

QString titled(const QString& title)
{
    if (title.isEmpty() || title.startsWith(QChar(0x300A))) {
        return title;
    }
    return QChar(0x300A) + title + QChar(0x300B);
}

bool isIntermediate(QChar c)
{
    return c.unicode() >= 0x20 && c.unicode() <= 0x2F;
}

bool isParameter(QChar c)
{
    return c.unicode() >= 0x30 && c.unicode() <= 0x3F;
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Where a control string (the window title after ESC "]" and its like) ends: after its
// BEL or string terminator, or at the end of its line, which it never runs past.
qsizetype stringEnd(QStringView text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() == Bell || c.unicode() == StringTerminator) {
            return i + 1;
        }
        if (c == Escape && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\\')) {
            return i + 2;
        }
        if (isLineEnd(c)) {
            return i;
        }
    }
    return text.size();
}

// Where the control sequence that an ESC or a C1 control at `at` begins ends. A lone ESC
// is the ESC alone.
qsizetype sequenceEnd(QStringView text, qsizetype at)
{
    char16_t control = text.at(at).unicode();
    qsizetype next = at + 1;
    if (text.at(at) == Escape) {
        const char16_t after = next < text.size() ? text.at(next).unicode() : 0;
        if (after < 0x40 || after > 0x5F) {
            // Intermediate bytes and a final byte: a character set, a keypad mode.
            qsizetype end = next;
            while (end < text.size() && isIntermediate(text.at(end))) {
                ++end;
            }
            const bool hasFinal = end < text.size() && text.at(end).unicode() >= 0x30 && text.at(end).unicode() <= 0x7E;
            return hasFinal ? end + 1 : next;
        }
        // ESC and one of these stands for the C1 control 0x40 above it ("[" for CSI).
        control = after + 0x40;
        ++next;
    }
    switch (control) {
    case ControlSequenceIntroducer: {
        // Parameters and intermediates up to the final byte, which ends it.
        qsizetype end = next;
        while (end < text.size() && (isParameter(text.at(end)) || isIntermediate(text.at(end)))) {
            ++end;
        }
        const bool hasFinal = end < text.size() && text.at(end).unicode() >= 0x40 && text.at(end).unicode() <= 0x7E;
        return hasFinal ? end + 1 : end;
    }
    case 0x90: // DCS
    case 0x98: // SOS
    case 0x9D: // OSC
    case 0x9E: // PM
    case 0x9F: // APC
        return stringEnd(text, next);
    default:
        return next;
    }
}

// What shows where one character is struck over another: the character that an underline
// goes with, else the later one.
char32_t struck(char32_t under, char32_t over)
{
    return over == U'_' ? under : over;
}

void appendCode(QString& out, char32_t code)
{
    if (QChar::requiresSurrogates(code)) {
        out += QChar(QChar::highSurrogate(code));
        out += QChar(QChar::lowSurrogate(code));
    } else {
        out += QChar(char16_t(code));
    }
}

} // namespace

QStringList linesOf(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n') || text.at(i) == QLatin1Char('\r')) {
            lines.append(text.mid(start, i - start).toString());
            if (text.at(i) == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < text.size()) {
        lines.append(text.mid(start).toString());
    }
    return lines;
}

bool isSeparator(QStringView line)
{
    return line == QLatin1String("%");
}

bool isFortuneForm(QStringView text)
{
    // A "%" alone between line ends, or at the text's start or end.
    for (qsizetype at = text.indexOf(QLatin1Char('%')); at >= 0; at = text.indexOf(QLatin1Char('%'), at + 1)) {
        const bool lineStarts = at == 0 || text.at(at - 1) == QLatin1Char('\n') || text.at(at - 1) == QLatin1Char('\r');
        const bool lineEnds
            = at + 1 == text.size() || text.at(at + 1) == QLatin1Char('\n') || text.at(at + 1) == QLatin1Char('\r');
        if (lineStarts && lineEnds) {
            return true;
        }
    }
    return false;
}

QList<Entry> entries(const QStringList& lines)
{
    QList<Entry> found;
    int start = 0;
    const auto close = [&](int end) {
        int first = start;
        int last = end - 1;
        while (first <= last && shown(lines.at(first)).trimmed().isEmpty()) {
            ++first;
        }
        while (last >= first && shown(lines.at(last)).trimmed().isEmpty()) {
            --last;
        }
        if (first <= last) {
            found.append({first, last - first + 1});
        }
    };
    for (int i = 0; i < lines.size(); ++i) {
        if (isSeparator(lines.at(i))) {
            close(i);
            start = i + 1;
        }
    }
    close(int(lines.size()));
    return found;
}

QString shown(QStringView line)
{
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == Escape) {
            // A control sequence goes whole; any other escape goes alone.
            if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('[')) {
                i = sequenceEnd(line, i) - 1;
            }
            continue;
        }
        if (c == Backspace) {
            // An overstrike: the character after it takes the place of the one before.
            if (!out.isEmpty()) {
                out.chop(1);
            }
            continue;
        }
        if (c == Tab) {
            out += QLatin1Char(' ');
            continue;
        }
        if (c.category() == QChar::Other_Control) {
            continue;
        }
        out += c;
    }
    return out;
}

QString plainText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    // The line as a terminal holds it: a backspace moves back over it, and what comes
    // after is struck over what is there.
    QList<char32_t> line;
    qsizetype column = 0;
    const auto endLine = [&] {
        for (const char32_t code : std::as_const(line)) {
            appendCode(out, code);
        }
        line.clear();
        column = 0;
    };
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (isLineEnd(c)) {
            endLine();
            out += c;
            ++i;
            continue;
        }
        if (c == Escape || (c.unicode() >= 0x80 && c.unicode() <= 0x9F)) {
            i = sequenceEnd(text, i);
            continue;
        }
        if (c == Backspace) {
            column = std::max<qsizetype>(column - 1, 0);
            ++i;
            continue;
        }
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            ++i;
        }
        ++i;
        if (c != Tab && QChar::category(code) == QChar::Other_Control) {
            continue;
        }
        if (column < line.size()) {
            line[column] = struck(line.at(column), code);
        } else {
            line.append(code);
        }
        ++column;
    }
    endLine();
    return out;
}

QString entryLine(const QStringList& lines)
{
    QStringList body;
    QList<bool> paragraphStarts;
    bool blankBefore = false;
    QString author;
    QString title;
    QString attribution;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = simplifiedBlanks(shown(lines.at(i)).trimmed());
        if (line.isEmpty()) {
            blankBefore = true;
            continue;
        }
        const bool last = i == lines.size() - 1;
        if (last && (line.startsWith(QLatin1String("--")) || line.startsWith(QStringLiteral("——")))) {
            attribution = line.mid(2).trimmed();
            continue;
        }
        const QString writer = afterLabel(line, QStringLiteral("作者"));
        if (!writer.isNull()) {
            author = writer;
            continue;
        }
        const QString named = afterLabel(line, QStringLiteral("题目"));
        if (!named.isNull()) {
            title = titled(named);
            continue;
        }
        if (isTitleLine(line) && title.isEmpty() && body.isEmpty()) {
            title = line;
            continue;
        }
        body.append(line);
        paragraphStarts.append(std::exchange(blankBefore, false));
    }
    if (!author.isEmpty()) {
        attribution = author + title;
    } else if (!title.isEmpty()) {
        body.prepend(title); // a title without an author stays where it was
        paragraphStarts.prepend(false);
    }
    QString joined;
    for (int i = 0; i < body.size(); ++i) {
        if (i > 0) {
            joined += joint(body.at(i - 1), body.at(i), paragraphStarts.at(i));
        }
        joined += body.at(i);
    }
    return attribution.isEmpty() ? joined : attributed(joined, attribution);
}

} // namespace FortuneText
