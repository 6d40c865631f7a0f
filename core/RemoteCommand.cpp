/*
 * Turns requests into protocol lines and back, and builds the reply lines. Both encode and decode
 * go through the Names table, so each kind and its word are paired in one place.
 */
#include "RemoteCommand.h"

#include "QuoteText.h"

#include <QList>

namespace RemoteCommand {

namespace {

struct Name
{
    Kind kind;
    const char* word;
};

constexpr Name Names[] = {
    {Kind::Show, "show"},
    {Kind::Next, "next"},
    {Kind::Previous, "previous"},
    {Kind::Pause, "pause"},
    {Kind::Resume, "resume"},
    {Kind::Toggle, "toggle"},
    {Kind::Options, "options"},
    {Kind::Quit, "quit"},
    {Kind::Current, "current"},
    {Kind::Follow, "follow"},
    {Kind::Favorite, "favorite"},
    {Kind::Lock, "lock"},
    {Kind::Unlock, "unlock"},
};

// Minutes as plain decimal digits, 1 to MaxPauseMinutes.
std::optional<int> minutesOf(const QByteArray& text)
{
    // At most six digits keeps the value within int before the range check. Leading zeros pass, so
    // "0030" is 30.
    if (text.isEmpty() || text.size() > 6) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > MaxPauseMinutes) {
        return std::nullopt;
    }
    return value;
}

} // namespace

QByteArray encode(const Request& request)
{
    for (const Name& name : Names) {
        if (name.kind == request.kind) {
            QByteArray line(name.word);
            // A pause of 0 minutes is written as a bare "pause", which decode reads back as 0
            // (until resumed). {Pause, 30} gives "pause 30\n".
            if (request.kind == Kind::Pause && request.minutes > 0) {
                line += ' ' + QByteArray::number(request.minutes);
            }
            return line + '\n';
        }
    }
    return {};
}

std::optional<Request> decode(const QByteArray& line)
{
    if (line.size() > MaxRequest) {
        return std::nullopt;
    }
    QByteArray text = line;
    // Only the LF is removed, so a line ending in CR LF keeps its CR and matches no name.
    if (text.endsWith('\n')) {
        text.chop(1);
    }
    const QList<QByteArray> words = text.split(' ');
    for (const Name& name : Names) {
        if (words.constFirst() != name.word) {
            continue;
        }
        if (words.size() == 1) {
            return Request {name.kind, 0};
        }
        // Any other extra word, a count outside 1 to MaxPauseMinutes, or an empty word from a
        // double space makes the line no request.
        if (name.kind == Kind::Pause && words.size() == 2) {
            if (const std::optional<int> minutes = minutesOf(words.at(1))) {
                return Request {Kind::Pause, *minutes};
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

QByteArray shownReply()
{
    return QByteArrayLiteral("shown\n");
}

QByteArray doneReply()
{
    return QByteArrayLiteral("ok\n");
}

QByteArray cancelledReply()
{
    return QByteArrayLiteral("cancelled\n");
}

QByteArray lineReply(const QString& line)
{
    // Breaks inside the banner line become spaces, so the reply stays one LF-terminated line.
    return QuoteText::asOneLine(line).toUtf8() + '\n';
}

} // namespace RemoteCommand
