// MapWait: starts a command and prints how long it took until the command's first
// top-level window was mapped.
//
// Meant for a display without a window manager: there every top-level window is a child
// of the root window, so its MapNotify reaches a client that selected SubstructureNotify
// on the root, with nothing in between. The selection is in place (checked with a round
// trip) before the command is started, so no map can be missed.
//
// Usage: MapWait [--timeout SECONDS] [--ready] [--hold SECONDS] [--any] -- COMMAND [ARG...]
//   --timeout  give up after this long (default 20 s)
//   --ready    also report when the program first answers an event: right after the map
//              MapWait sends the window a _NET_WM_PING, which a Qt program answers from its
//              event loop, so the answer comes once the program's start-up has finished
//              (work it does after showing its window included)
//   --hold     keep the command running this long after the map, then report its
//              resident memory (VmRSS) and peak resident memory (VmHWM)
//   --any      take the first window mapped by anyone (default: only a window whose
//              _NET_WM_PID is the command's process, or that has no _NET_WM_PID)
// Prints one line "map_ms=<ms>[ ready_ms=<ms>][ rss_kib=<n> hwm_kib=<n>]" on standard output,
// then ends the command (its whole process group). The command's own standard output is
// discarded. Exit status: 0 when a window was mapped (and, with --ready, answered), 1 on a
// usage or start-up error, 2 on a time-out or when the command ended too early.

#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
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
    bool ready = false;
    bool any = false;
    std::vector<char*> command;
};

int usage()
{
    std::fprintf(stderr, "usage: MapWait [--timeout SECONDS] [--ready] [--hold SECONDS] [--any] -- COMMAND [ARG...]\n");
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
        } else if ((arg == "--timeout" || arg == "--hold") && i + 1 < argc) {
            if (!parseSeconds(argv[++i], arg == "--timeout" ? options.timeout : options.hold))
                return false;
        } else {
            return false;
        }
    }
    for (; i < argc; ++i)
        options.command.push_back(argv[i]);
    options.command.push_back(nullptr);
    return options.command.size() > 1;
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
            if (options.any || (!map->override_redirect && (owner == pid || owner == -1))) {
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

// Sends the window a _NET_WM_PING and waits for the answer, which the program sends back
// to the root window; notes when it arrived. False on time-out or exit.
bool waitForPong(xcb_connection_t* conn,
                 const Options& options,
                 pid_t pid,
                 xcb_window_t window,
                 Clock::time_point deadline,
                 Clock::time_point& answeredAt)
{
    const xcb_atom_t protocols = internAtom(conn, "WM_PROTOCOLS");
    const xcb_atom_t ping = internAtom(conn, "_NET_WM_PING");
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = XCB_CURRENT_TIME;
    message.data.data32[2] = window;
    xcb_send_event(conn, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(conn);

    pollfd fd {xcb_get_file_descriptor(conn), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(conn)) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                continue;
            const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (answer->type == protocols && answer->data.data32[0] == ping && answer->data.data32[2] == window) {
                answeredAt = Clock::now();
                return true;
            }
        }
        if (xcb_connection_has_error(conn) || waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "MapWait: %s ended before answering\n", options.command[0]);
            return false;
        }
        poll(&fd, 1, 20);
    }
    std::fprintf(stderr, "MapWait: no answer to _NET_WM_PING within %.1f s\n", options.timeout);
    return false;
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

    const auto started = Clock::now();
    const pid_t pid = startCommand(options);
    if (pid < 0) {
        std::fprintf(stderr, "MapWait: fork failed: %s\n", std::strerror(errno));
        return 1;
    }
    const auto deadline
        = started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.timeout));
    const auto ms = [started](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(t - started).count();
    };
    Clock::time_point mappedAt;
    Clock::time_point answeredAt;
    xcb_window_t window = XCB_WINDOW_NONE;
    const bool mapped = waitForMap(conn, options, pid, deadline, mappedAt, window);
    const bool answered = mapped && (!options.ready || waitForPong(conn, options, pid, window, deadline, answeredAt));
    if (answered) {
        std::printf("map_ms=%.3f", ms(mappedAt));
        if (options.ready)
            std::printf(" ready_ms=%.3f", ms(answeredAt));
        if (options.hold > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(options.hold));
            std::printf(" rss_kib=%s hwm_kib=%s", statusField(pid, "VmRSS").c_str(), statusField(pid, "VmHWM").c_str());
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    endCommand(pid);
    xcb_disconnect(conn);
    return answered ? 0 : 2;
}
