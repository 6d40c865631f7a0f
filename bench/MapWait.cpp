// MapWait: starts a command and prints how long it took until the command's first
// top-level window was mapped.
//
// Meant for a display without a window manager: there every top-level window is a child
// of the root window, so its MapNotify reaches a client that selected SubstructureNotify
// on the root, with nothing in between. The selection is in place (checked with a round
// trip) before the command is started, so no map can be missed.
//
// Usage: MapWait [--timeout SECONDS] [--ready] [--painted] [--watch SECONDS] [--hold SECONDS] [--any]
//                -- COMMAND [ARG...]
//   --timeout  give up after this long (default 20 s)
//   --ready    also report when the program first answers an event: right after the map
//              MapWait sends the window a _NET_WM_PING, which a Qt program answers from its
//              event loop, so the answer comes once the program's start-up has finished
//              (work it does after showing its window included)
//   --painted  also report when the window first shows something drawn: after the map
//              MapWait reads the window's pixels (GetImage) again and again, about once a
//              millisecond, until they hold at least two different values (text on a
//              plain background). An X window whose background is None (Qt's) shows what
//              was beneath it until its program draws, so the screen must be plain before
//              the command starts: MapWait checks that the root window's pixels are all
//              alike and refuses to start otherwise (Xvfb's root is black unless -retro)
//   --watch    with --ready: for this long after the first answer, keep asking (the next
//              _NET_WM_PING 5 ms after each answer) and report the longest wait for an
//              answer and when that ping was sent: how long the program stopped answering
//              events at worst, while it does work after its start-up (a ping still
//              unanswered at the end counts with the time it has waited)
//   --hold     keep the command running this long after the map, then report its
//              resident memory (VmRSS) and peak resident memory (VmHWM)
//   --any      take the first window mapped by anyone (default: only a window whose
//              _NET_WM_PID is the command's process, or a managed one that has no
//              _NET_WM_PID)
// Prints one line "map_ms=<ms>[ ready_ms=<ms>][ paint_ms=<ms> reads=<n>]
// [ longest_ms=<ms> longest_at_ms=<ms> pings=<n>][ rss_kib=<n> hwm_kib=<n>]" on standard output
// (reads: the images read until the painted one, that one included; pings: those answered
// while watching), all times from just before the fork;
// then ends the command (its whole process group). The command's own standard output is
// discarded. Exit status: 0 when a window was mapped (and, with --ready, answered; with
// --painted, drawn), 1 on a usage or start-up error, 2 on a time-out or when the command
// ended too early.

#include <xcb/xcb.h>
#include <xcb/xcbext.h> // xcb_poll_for_reply

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options
{
    double timeout = 20.0;
    double hold = 0.0;
    double watch = 0.0;
    bool ready = false;
    bool painted = false;
    bool any = false;
    std::vector<char*> command;
};

int usage()
{
    std::fprintf(stderr,
                 "usage: MapWait [--timeout SECONDS] [--ready] [--painted] [--watch SECONDS] [--hold SECONDS] "
                 "[--any] -- COMMAND [ARG...]\n");
    return 1;
}

bool parseSeconds(const char* text, double& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text, &end);
    return errno == 0 && end != text && *end == '\0' && value >= 0;
}

bool parseOptions(int argc, char* argv[], Options& options)
{
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--any") {
            options.any = true;
        } else if (arg == "--ready") {
            options.ready = true;
        } else if (arg == "--painted") {
            options.painted = true;
        } else if ((arg == "--timeout" || arg == "--hold" || arg == "--watch") && i + 1 < argc) {
            double& value = arg == "--timeout" ? options.timeout : arg == "--hold" ? options.hold : options.watch;
            if (!parseSeconds(argv[++i], value))
                return false;
        } else {
            return false;
        }
    }
    for (; i < argc; ++i)
        options.command.push_back(argv[i]);
    options.command.push_back(nullptr);
    return options.command.size() > 1 && (options.watch == 0 || options.ready);
}

xcb_atom_t internAtom(xcb_connection_t* conn, const char* name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, std::strlen(name), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The process that owns a window according to _NET_WM_PID, or -1 when it does not say.
long windowPid(xcb_connection_t* conn, xcb_window_t window, xcb_atom_t pidAtom)
{
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(conn, xcb_get_property(conn, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) < 4)
        return -1;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

pid_t startCommand(const Options& options)
{
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDOUT_FILENO);
        execvp(options.command[0], options.command.data());
        std::fprintf(stderr, "MapWait: cannot run %s: %s\n", options.command[0], std::strerror(errno));
        _exit(127);
    }
    if (pid > 0)
        setpgid(pid, pid);
    return pid;
}

void endCommand(pid_t pid)
{
    kill(-pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < deadline) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::string statusField(pid_t pid, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size() + 1, field + ":") == 0) {
            const auto start = line.find_first_of("0123456789");
            const auto end = line.find_first_not_of("0123456789", start);
            return start == std::string::npos ? std::string("?") : line.substr(start, end - start);
        }
    }
    return "?";
}

// Waits for the first fitting MapNotify and notes when it arrived and which window it was;
// false on time-out or exit.
bool waitForMap(xcb_connection_t* conn,
                const Options& options,
                pid_t pid,
                Clock::time_point deadline,
                Clock::time_point& mappedAt,
                xcb_window_t& window)
{
    const xcb_atom_t pidAtom = internAtom(conn, "_NET_WM_PID");
    pollfd fd {xcb_get_file_descriptor(conn), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(conn)) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const auto now = Clock::now();
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            const long owner = options.any ? pid : windowPid(conn, map->window, pidAtom);
            // A window that names the command as its owner counts even when it bypasses
            // the window manager (a banner kept above full-screen windows does); one that
            // names no owner counts only when it is managed (not a menu or a tip).
            if (options.any || owner == pid || (!map->override_redirect && owner == -1)) {
                mappedAt = now;
                window = map->window;
                return true;
            }
        }
        if (xcb_connection_has_error(conn)) {
            std::fprintf(stderr, "MapWait: lost the connection to the display\n");
            return false;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "MapWait: %s ended without mapping a window\n", options.command[0]);
            return false;
        }
        poll(&fd, 1, 20);
    }
    std::fprintf(stderr, "MapWait: no window mapped within %.1f s\n", options.timeout);
    return false;
}

// Sends the window a _NET_WM_PING; a program answers by sending the message back to the
// root window, unchanged but for the window, so `tag` (in the time field) tells the answers
// apart.
void sendPing(xcb_connection_t* conn, xcb_window_t window, xcb_atom_t protocols, xcb_atom_t ping, uint32_t tag)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = tag;
    message.data.data32[2] = window;
    xcb_send_event(conn, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(conn);
}

// Whether an event is the window's answer to the ping tagged `tag`.
bool isAnswer(
    const xcb_generic_event_t* event, xcb_window_t window, xcb_atom_t protocols, xcb_atom_t ping, uint32_t tag)
{
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event);
    return answer->type == protocols && answer->data.data32[0] == ping && answer->data.data32[1] == tag
        && answer->data.data32[2] == window;
}

// How the pixels of one depth lie in a ZPixmap image.
struct PixelLayout
{
    int bytesPerPixel = 0;
    int scanlinePad = 32; // bits
    bool msbFirst = false;
    uint32_t mask = 0; // the bits that belong to the depth
};

std::optional<PixelLayout> pixelLayout(const xcb_setup_t* setup, uint8_t depth)
{
    for (xcb_format_iterator_t it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->depth != depth)
            continue;
        const int bits = it.data->bits_per_pixel;
        if (bits == 0 || bits % 8 != 0 || bits > 32 || it.data->scanline_pad % 8 != 0)
            return std::nullopt;
        PixelLayout layout;
        layout.bytesPerPixel = bits / 8;
        layout.scanlinePad = it.data->scanline_pad;
        layout.msbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
        layout.mask = depth >= 32 ? 0xffffffffu : (uint32_t(1) << depth) - 1;
        return layout;
    }
    return std::nullopt;
}

// Whether a ZPixmap image holds at least two different pixel values (padding ignored).
bool holdsTwoValues(const xcb_get_image_reply_t* image, int width, int height, const PixelLayout& layout)
{
    const uint8_t* data = xcb_get_image_data(image);
    const size_t length = size_t(xcb_get_image_data_length(image));
    const size_t padBytes = size_t(layout.scanlinePad) / 8;
    const size_t stride = (size_t(width) * layout.bytesPerPixel + padBytes - 1) / padBytes * padBytes;
    if (width <= 0 || height <= 0 || stride * size_t(height) > length)
        return false;
    bool first = true;
    uint32_t seen = 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* pixel = data + stride * size_t(y);
        for (int x = 0; x < width; ++x, pixel += layout.bytesPerPixel) {
            uint32_t value = 0;
            for (int b = 0; b < layout.bytesPerPixel; ++b) {
                if (layout.msbFirst)
                    value = (value << 8) | pixel[b];
                else
                    value |= uint32_t(pixel[b]) << (8 * b);
            }
            value &= layout.mask;
            if (first) {
                seen = value;
                first = false;
            } else if (value != seen) {
                return true;
            }
        }
    }
    return false;
}

// A rectangle of a window, in the window's own coordinates.
struct Part
{
    int16_t x = 0;
    int16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
};

// The part of the window that lies on the screen (GetImage refuses anything beyond it) and
// how its pixels are laid out; false when none of it is on the screen or it is gone.
bool visiblePart(xcb_connection_t* conn,
                 const xcb_screen_t* screen,
                 xcb_window_t window,
                 Part& part,
                 PixelLayout& layout,
                 bool& unreadable)
{
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(conn, xcb_get_geometry(conn, window), nullptr), &std::free);
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origin(
        xcb_translate_coordinates_reply(conn, xcb_translate_coordinates(conn, window, screen->root, 0, 0), nullptr),
        &std::free);
    if (!geometry || !origin)
        return false;
    const std::optional<PixelLayout> found = pixelLayout(xcb_get_setup(conn), geometry->depth);
    if (!found) {
        unreadable = true;
        return false;
    }
    layout = *found;
    const int left = origin->dst_x;
    const int top = origin->dst_y;
    const int x0 = std::max(0, -left);
    const int y0 = std::max(0, -top);
    const int x1 = std::min(int(geometry->width), screen->width_in_pixels - left);
    const int y1 = std::min(int(geometry->height), screen->height_in_pixels - top);
    if (x1 <= x0 || y1 <= y0)
        return false;
    part = Part {int16_t(x0), int16_t(y0), uint16_t(x1 - x0), uint16_t(y1 - y0)};
    return true;
}

// Whether every pixel of the screen is alike: a window whose background is None shows the
// screen beneath it until it is drawn, so anything else would pass for a drawn window.
bool screenIsPlain(xcb_connection_t* conn, const xcb_screen_t* screen)
{
    const std::optional<PixelLayout> layout = pixelLayout(xcb_get_setup(conn), screen->root_depth);
    if (!layout)
        return false;
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(conn,
                            xcb_get_image(conn,
                                          XCB_IMAGE_FORMAT_Z_PIXMAP,
                                          screen->root,
                                          0,
                                          0,
                                          screen->width_in_pixels,
                                          screen->height_in_pixels,
                                          ~0u),
                            nullptr),
        &std::free);
    return image && !holdsTwoValues(image.get(), screen->width_in_pixels, screen->height_in_pixels, *layout);
}

// What happened after the map.
struct AfterMap
{
    Clock::time_point answeredAt;
    Clock::time_point paintedAt;
    int reads = 0; // images read until the drawn one, that one included
    double longestMs = 0; // --watch: the longest wait for an answer
    Clock::time_point longestSentAt; // and when that ping was sent
    int pings = 0; // the pings answered while watching
};

// After the map: with --ready sends the window a _NET_WM_PING and waits for the answer,
// which the program sends back to the root window; with --painted reads the window's
// pixels until they show something drawn, one GetImage at a time, the next one a
// millisecond after the last was sent. Notes when each happened. False on time-out or exit.
bool watchWindow(xcb_connection_t* conn,
                 const xcb_screen_t* screen,
                 const Options& options,
                 pid_t pid,
                 xcb_window_t window,
                 Clock::time_point deadline,
                 AfterMap& after)
{
    const xcb_atom_t protocols = internAtom(conn, "WM_PROTOCOLS");
    const xcb_atom_t ping = internAtom(conn, "_NET_WM_PING");
    if (options.ready)
        sendPing(conn, window, protocols, ping, XCB_CURRENT_TIME);

    bool answered = !options.ready;
    bool painted = !options.painted;
    Part part; // where to read, looked up again after every failed read
    bool havePart = false;
    PixelLayout layout;
    std::optional<unsigned int> pending; // the GetImage whose reply is awaited
    Part requested;
    auto nextRead = Clock::now();
    pollfd fd {xcb_get_file_descriptor(conn), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(conn)) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            if (!answered && isAnswer(event, window, protocols, ping, XCB_CURRENT_TIME)) {
                after.answeredAt = Clock::now();
                answered = true;
            }
        }
        if (pending) {
            void* reply = nullptr;
            xcb_generic_error_t* error = nullptr;
            if (xcb_poll_for_reply(conn, *pending, &reply, &error)) {
                const auto now = Clock::now();
                pending.reset();
                std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
                    static_cast<xcb_get_image_reply_t*>(reply), &std::free);
                std::free(error);
                if (image) {
                    ++after.reads;
                    if (holdsTwoValues(image.get(), requested.width, requested.height, layout)) {
                        after.paintedAt = now;
                        painted = true;
                    }
                } else {
                    havePart = false; // moved, resized or unmapped meanwhile: look again
                }
            }
        }
        if (answered && painted)
            return true;
        const auto now = Clock::now();
        if (now >= deadline)
            break;
        if (!painted && !pending && now >= nextRead) {
            bool unreadable = false;
            if (!havePart)
                havePart = visiblePart(conn, screen, window, part, layout, unreadable);
            if (unreadable) {
                std::fprintf(stderr, "MapWait: cannot read the pixels of the window's depth\n");
                return false;
            }
            if (havePart) {
                requested = part;
                pending = xcb_get_image(conn,
                                        XCB_IMAGE_FORMAT_Z_PIXMAP,
                                        window,
                                        requested.x,
                                        requested.y,
                                        requested.width,
                                        requested.height,
                                        ~0u)
                              .sequence;
                xcb_flush(conn);
            }
            nextRead = now + std::chrono::milliseconds(1);
        }
        if (xcb_connection_has_error(conn) || waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr,
                         "MapWait: %s ended before %s\n",
                         options.command[0],
                         answered ? "drawing its window" : "answering");
            return false;
        }
        poll(&fd, 1, painted ? 20 : 1);
    }
    if (!answered)
        std::fprintf(stderr, "MapWait: no answer to _NET_WM_PING within %.1f s\n", options.timeout);
    if (!painted)
        std::fprintf(stderr, "MapWait: the window showed nothing drawn within %.1f s\n", options.timeout);
    return false;
}

// --watch: from the first answer on, pings the window again and again until `until`, the
// next one 5 ms after each answer, and notes the longest wait for an answer. False when the
// program ended meanwhile.
bool watchAnswers(xcb_connection_t* conn,
                  const Options& options,
                  pid_t pid,
                  xcb_window_t window,
                  Clock::time_point until,
                  AfterMap& after)
{
    const xcb_atom_t protocols = internAtom(conn, "WM_PROTOCOLS");
    const xcb_atom_t ping = internAtom(conn, "_NET_WM_PING");
    uint32_t tag = 1; // XCB_CURRENT_TIME, 0, was the first ping's
    auto sentAt = Clock::now();
    sendPing(conn, window, protocols, ping, tag);
    bool waiting = true;
    auto nextPing = sentAt;
    const auto note = [&after](Clock::time_point sent, Clock::time_point answered) {
        const double waited = std::chrono::duration<double, std::milli>(answered - sent).count();
        if (waited > after.longestMs) {
            after.longestMs = waited;
            after.longestSentAt = sent;
        }
    };
    pollfd fd {xcb_get_file_descriptor(conn), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(conn)) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            if (waiting && isAnswer(event, window, protocols, ping, tag)) {
                const auto now = Clock::now();
                note(sentAt, now);
                ++after.pings;
                waiting = false;
                nextPing = now + std::chrono::milliseconds(5);
            }
        }
        const auto now = Clock::now();
        if (now >= until) {
            if (waiting)
                note(sentAt, now);
            return true;
        }
        if (!waiting && now >= nextPing) {
            ++tag;
            sentAt = now;
            sendPing(conn, window, protocols, ping, tag);
            waiting = true;
        }
        if (xcb_connection_has_error(conn) || waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "MapWait: %s ended while watched\n", options.command[0]);
            return false;
        }
        poll(&fd, 1, waiting ? 20 : 5);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    Options options;
    if (!parseOptions(argc, argv, options))
        return usage();

    int screenNumber = 0;
    xcb_connection_t* conn = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(conn)) {
        std::fprintf(stderr, "MapWait: cannot connect to the display\n");
        return 1;
    }
    fcntl(xcb_get_file_descriptor(conn), F_SETFD, FD_CLOEXEC);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(conn));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    // StructureNotify as well: a Qt program sends its answer to _NET_WM_PING to the root
    // window for clients that selected StructureNotify or SubstructureRedirect there.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    if (xcb_generic_error_t* error = xcb_request_check(
            conn, xcb_change_window_attributes_checked(conn, screens.data->root, XCB_CW_EVENT_MASK, &mask))) {
        std::free(error);
        std::fprintf(stderr, "MapWait: cannot watch the root window\n");
        return 1;
    }
    if (options.painted && !screenIsPlain(conn, screens.data)) {
        std::fprintf(stderr,
                     "MapWait: the screen is not plain (a pattern or other windows); --painted could not tell an "
                     "undrawn window from a drawn one\n");
        return 1;
    }

    const auto started = Clock::now();
    const pid_t pid = startCommand(options);
    if (pid < 0) {
        std::fprintf(stderr, "MapWait: fork failed: %s\n", std::strerror(errno));
        return 1;
    }
    const auto seconds = [](double value) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(value));
    };
    const auto deadline = started + seconds(options.timeout);
    const auto ms = [started](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(t - started).count();
    };
    Clock::time_point mappedAt;
    AfterMap after;
    xcb_window_t window = XCB_WINDOW_NONE;
    const bool mapped = waitForMap(conn, options, pid, deadline, mappedAt, window);
    const bool watched = mapped
        && (!(options.ready || options.painted)
            || watchWindow(conn, screens.data, options, pid, window, deadline, after))
        && (options.watch == 0
            || watchAnswers(conn, options, pid, window, after.answeredAt + seconds(options.watch), after));
    if (watched) {
        std::printf("map_ms=%.3f", ms(mappedAt));
        if (options.ready)
            std::printf(" ready_ms=%.3f", ms(after.answeredAt));
        if (options.painted)
            std::printf(" paint_ms=%.3f reads=%d", ms(after.paintedAt), after.reads);
        if (options.watch > 0)
            std::printf(
                " longest_ms=%.3f longest_at_ms=%.3f pings=%d", after.longestMs, ms(after.longestSentAt), after.pings);
        if (options.hold > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(options.hold));
            std::printf(" rss_kib=%s hwm_kib=%s", statusField(pid, "VmRSS").c_str(), statusField(pid, "VmHWM").c_str());
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    endCommand(pid);
    xcb_disconnect(conn);
    return watched ? 0 : 2;
}
