#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What a start with a command (mottobar --next, ...) asks of the running copy, and how it
// goes over the channel between the copies: one request line, one reply line (or, for
// Follow, a reply line for every new line of the banner until the copy ends).
//
//   request                reply
//   show                   shown           a plain second start: show the options window
//   next, previous, resume, toggle, options, favorite, lock, unlock
//                          ok
//   quit                   ok, and once the copy stays (the user cancelled its end)
//                          cancelled; the channel closes when the copy has ended
//   pause [MINUTES]        ok              no number: until resumed
//   current                the line the banner shows
//   follow                 that line, then each new one
//
// Lines end with LF and are UTF-8. A request that is none of these gets no reply.
namespace RemoteCommand {

enum class Kind { Show, Next, Previous, Pause, Resume, Toggle, Options, Quit, Current, Follow, Favorite, Lock, Unlock };

struct Request
{
    Kind kind = Kind::Show;
    int minutes = 0; // Pause: how long; 0 until resumed
};

// A request longer than this is none of ours.
constexpr qsizetype MaxRequest = 64;
// The longest pause a request may ask for: a week.
constexpr int MaxPauseMinutes = 7 * 24 * 60;

QByteArray encode(const Request& request);
// The request a line (with or without its LF) holds; none for anything else.
std::optional<Request> decode(const QByteArray& line);

QByteArray shownReply();
QByteArray doneReply();
// The copy was asked to quit and goes on: the user cancelled its end.
QByteArray cancelledReply();
// A line of the banner as a reply: one line whatever it holds, blanks at its ends trimmed.
QByteArray lineReply(const QString& line);

} // namespace RemoteCommand
