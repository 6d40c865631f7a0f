// On Windows the copies of the program talk through a named pipe, \\.\pipe\<name>-<SID>:
// named after the settings file and the user, open to that user only (the user owns it and
// no one else has any right on it) and to no other machine. The running copy makes the
// first instance of the pipe, so that nobody can have made it before; it keeps one instance
// waiting for the next start and answers every connected one from the event loop
// (overlapped I/O, its events watched by QWinEventNotifier), never waiting itself. A later
// start writes its request line and reads the reply (see RemoteCommand); it talks only to
// a pipe that its own user owns.

#include "SingleInstance.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QWinEventNotifier>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A follower that reads nothing gets no more than this waiting for it; then it is dropped.
constexpr qsizetype MaxFollowerBacklog = 64 * 1024;
// What the pipe keeps for each side; the system grows it as needed.
constexpr DWORD PipeBufferSize = 4096;
// A start that got its reply closes its end; one that does not is closed after this.
constexpr int AnsweredForMs = 30000;
// How long a cancelled operation may take to end before its buffers are left to it.
constexpr DWORD CancelWaitMs = 1000;
// While every instance of the pipe is busy, a later start asks again this often.
constexpr DWORD BusyRetryMs = 10;

struct LocalFreer
{
    void operator()(void* memory) const { LocalFree(memory); }
};

// The user this process runs as: its SID as the system keeps it, empty when it cannot be told.
QByteArray currentUserSid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> buffer(size);
    const bool known = size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    CloseHandle(token);
    if (!known) {
        return {};
    }
    const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    return QByteArray(static_cast<const char*>(sid), int(GetLengthSid(sid)));
}

PSID sidOf(const QByteArray& sid)
{
    return PSID(const_cast<char*>(sid.constData()));
}

QString sidText(const QByteArray& sid)
{
    LPWSTR text = nullptr;
    if (sid.isEmpty() || !ConvertSidToStringSidW(sidOf(sid), &text)) {
        return {};
    }
    const QString result = QString::fromWCharArray(text);
    LocalFree(text);
    return result;
}

// Each user has a pipe of their own for each settings file: two users never meet.
std::wstring pipeName(const QString& name, const QByteArray& sid)
{
    const QString user = sidText(sid);
    if (user.isEmpty()) {
        return {};
    }
    return (QStringLiteral("\\\\.\\pipe\\") + name + QLatin1Char('-') + user).toStdWString();
}

// The user owns the pipe and has every right on it; nobody else has any (no Everyone, no
// network logon), and nothing is inherited.
std::unique_ptr<void, LocalFreer> onlyUserMayOpen(const QByteArray& sid)
{
    const QString user = sidText(sid);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (user.isEmpty()
        || !ConvertStringSecurityDescriptorToSecurityDescriptorW(
            QStringLiteral("O:%1D:P(A;;GA;;;%1)").arg(user).toStdWString().c_str(),
            SDDL_REVISION_1,
            &descriptor,
            nullptr)) {
        return nullptr;
    }
    return std::unique_ptr<void, LocalFreer>(descriptor);
}

// Whether the user owns the pipe: one made by somebody else under this name is not ours.
bool isOwnedBy(HANDLE pipe, const QByteArray& sid)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(
            pipe, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr, &descriptor)
        != ERROR_SUCCESS) {
        return false;
    }
    const bool owned = owner && EqualSid(owner, sidOf(sid));
    LocalFree(descriptor);
    return owned;
}

// One overlapped operation on a pipe with its event and what it reads or writes. It must
// outlive the operation: one that does not end when cancelled is left to it (settle()).
struct PipeIo
{
    PipeIo()
        : event(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    { }
    ~PipeIo() { CloseHandle(event); }
    PipeIo(const PipeIo&) = delete;
    PipeIo& operator=(const PipeIo&) = delete;

    OVERLAPPED* restart()
    {
        overlapped = OVERLAPPED {};
        overlapped.hEvent = event;
        return &overlapped;
    }

    // An operation just started: it runs, or it ended at once and its event is set.
    bool started(BOOL done)
    {
        pending = done || GetLastError() == ERROR_IO_PENDING;
        return pending;
    }

    HANDLE event;
    OVERLAPPED overlapped {};
    bool pending = false;
    QByteArray bytes; // being written
    char buffer[PipeBufferSize]; // being read
};

// Cancels the operation and waits a moment for it to end; false when it did not, and the
// PipeIo is then to be left to it.
bool settle(HANDLE pipe, PipeIo& io)
{
    if (!io.pending) {
        return true;
    }
    CancelIoEx(pipe, &io.overlapped);
    if (WaitForSingleObject(io.event, CancelWaitMs) != WAIT_OBJECT_0) {
        return false;
    }
    io.pending = false;
    return true;
}

void closePipe(HANDLE& pipe, std::unique_ptr<PipeIo>& read, std::unique_ptr<PipeIo>& write)
{
    if (pipe == INVALID_HANDLE_VALUE) {
        return;
    }
    for (std::unique_ptr<PipeIo>* io : {&read, &write}) {
        if (*io && !settle(pipe, **io)) {
            io->release(); // the system may still write into it
        }
    }
    CloseHandle(pipe);
    pipe = INVALID_HANDLE_VALUE;
}

class PipeEnd;

// What an end of the pipe tells the running copy.
class PipeHost
{
public:
    // A later start connected: the next one needs an instance of its own.
    virtual void clientConnected(PipeEnd* end) = 0;
    virtual QByteArray answer(const QByteArray& line, SingleInstance::Keep* keep) = 0;
    // The end is closed and may go.
    virtual void ended(PipeEnd* end) = 0;

    virtual ~PipeHost() = default;
};

// The running copy's end of one instance of the pipe: it waits for a later start, reads its
// request, answers it and, for a follower, writes each new line until the follower goes.
class PipeEnd : public QObject
{
public:
    PipeEnd(HANDLE pipe, PipeHost* host, QObject* parent)
        : QObject(parent)
        , m_pipe(pipe)
        , m_host(host)
        , m_read(std::make_unique<PipeIo>())
        , m_write(std::make_unique<PipeIo>())
        , m_readNotifier(m_read->event)
        , m_writeNotifier(m_write->event)
    {
        connect(&m_readNotifier, &QWinEventNotifier::activated, this, [this] { onReadDone(); });
        connect(&m_writeNotifier, &QWinEventNotifier::activated, this, [this] { onWriteDone(); });
    }
    ~PipeEnd() override { close(); }

    // Waits for a later start; false when the pipe cannot.
    bool waitForClient()
    {
        const BOOL connected = ConnectNamedPipe(m_pipe, m_read->restart());
        const DWORD error = GetLastError();
        if (connected || error == ERROR_PIPE_CONNECTED || error == ERROR_NO_DATA) {
            // It came before it was waited for (and may be gone already: the read tells).
            m_connectedEarly = true;
            SetEvent(m_read->event);
            return true;
        }
        return m_read->started(FALSE);
    }

    bool isFollower() const { return m_state == State::Following; }
    bool waitsForEnd() const { return m_state == State::WaitingForEnd; }

    // The start waiting for this copy's end is to see the pipe close only when the process
    // has ended, after everything it does on its way out: a second handle of this end,
    // never closed here, keeps it connected until the system closes it with the process.
    void keepOpenUntilExit()
    {
        HANDLE copy = INVALID_HANDLE_VALUE;
        if (!DuplicateHandle(
                GetCurrentProcess(), m_pipe, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
            qWarning("mottobar: a start waiting for this copy's end hears it early");
        }
    }

    // A start waiting for this copy's end hears the line, and the pipe closes after it.
    void answerLate(const QByteArray& line)
    {
        m_state = State::Answered;
        QTimer::singleShot(AnsweredForMs, this, [this] { end(); });
        m_queue += line;
        writeQueued();
    }

    // Queues the line for a follower; false when too much waits for it already.
    bool send(const QByteArray& line)
    {
        if (m_queue.size() + m_write->bytes.size() + line.size() > MaxFollowerBacklog) {
            return false;
        }
        m_queue += line;
        return writeQueued();
    }

    // Closes this end (a follower sees its pipe end) and hands it to the host to go.
    void end()
    {
        if (m_state == State::Ended) {
            return;
        }
        m_state = State::Ended;
        close();
        m_host->ended(this);
    }

private:
    enum class State { Waiting, Reading, Answered, Following, WaitingForEnd, Ended };

    void close()
    {
        m_readNotifier.setEnabled(false);
        m_writeNotifier.setEnabled(false);
        closePipe(m_pipe, m_read, m_write);
    }

    // Whether the operation of io ended well; false also when it has not ended yet (*ended).
    bool takeResult(PipeIo& io, DWORD* transferred, bool* ended)
    {
        *transferred = 0;
        *ended = false;
        if (!io.pending) {
            ResetEvent(io.event);
            return false;
        }
        const bool ok = GetOverlappedResult(m_pipe, &io.overlapped, transferred, FALSE);
        if (!ok && GetLastError() == ERROR_IO_INCOMPLETE) {
            return false;
        }
        *ended = true;
        io.pending = false;
        ResetEvent(io.event);
        return ok;
    }

    void onReadDone()
    {
        if (m_state == State::Ended) {
            return;
        }
        DWORD read = 0;
        bool ended = true;
        bool ok = true;
        if (m_state == State::Waiting && std::exchange(m_connectedEarly, false)) {
            ResetEvent(m_read->event);
        } else {
            ok = takeResult(*m_read, &read, &ended);
        }
        if (!ended) {
            return;
        }
        if (!ok) {
            end(); // the other side closed its end, or the pipe failed
            return;
        }
        if (m_state == State::Waiting) {
            m_state = State::Reading;
            m_host->clientConnected(this);
        } else if (m_state == State::Reading) {
            m_request.append(m_read->buffer, qsizetype(read));
            takeRequest();
        } // a start that has its answer has nothing more to say
        if (m_state != State::Ended
            && !m_read->started(ReadFile(m_pipe, m_read->buffer, PipeBufferSize, nullptr, m_read->restart()))) {
            end();
        }
    }

    void takeRequest()
    {
        const qsizetype lineEnd = m_request.indexOf('\n');
        if (lineEnd < 0 && m_request.size() < RemoteCommand::MaxRequest) {
            return; // the rest of the request is on its way
        }
        SingleInstance::Keep keep = SingleInstance::Keep::No;
        const QByteArray reply = m_host->answer(lineEnd < 0 ? m_request : m_request.left(lineEnd + 1), &keep);
        m_request.clear();
        if (reply.isEmpty() && keep == SingleInstance::Keep::No) {
            end();
            return;
        }
        switch (keep) {
        case SingleInstance::Keep::Follow:
            m_state = State::Following;
            break;
        case SingleInstance::Keep::UntilEnd:
            m_state = State::WaitingForEnd; // the pipe closes when this copy ends
            break;
        case SingleInstance::Keep::No:
            m_state = State::Answered;
            QTimer::singleShot(AnsweredForMs, this, [this] { end(); });
            break;
        }
        m_queue = reply;
        writeQueued();
    }

    bool writeQueued()
    {
        if (m_state == State::Ended || m_write->pending || m_queue.isEmpty()) {
            return true;
        }
        m_write->bytes = std::exchange(m_queue, QByteArray());
        if (!m_write->started(WriteFile(
                m_pipe, m_write->bytes.constData(), DWORD(m_write->bytes.size()), nullptr, m_write->restart()))) {
            end();
            return false;
        }
        return true;
    }

    void onWriteDone()
    {
        if (m_state == State::Ended) {
            return;
        }
        DWORD written = 0;
        bool ended = false;
        const bool ok = takeResult(*m_write, &written, &ended);
        if (!ended) {
            return;
        }
        if (!ok) {
            end(); // the follower is gone
            return;
        }
        m_queue.prepend(m_write->bytes.mid(qsizetype(written)));
        m_write->bytes.clear();
        writeQueued();
    }

    HANDLE m_pipe;
    PipeHost* m_host;
    State m_state = State::Waiting;
    bool m_connectedEarly = false;
    QByteArray m_request;
    QByteArray m_queue; // for a follower, what waits to be written
    std::unique_ptr<PipeIo> m_read; // also waits for the connection
    std::unique_ptr<PipeIo> m_write;
    QWinEventNotifier m_readNotifier;
    QWinEventNotifier m_writeNotifier;
};

// A later start's end of the pipe: overlapped reads and writes, each waited for at most a
// while (or, for a follower, until the running copy ends).
class ClientPipe
{
public:
    explicit ClientPipe(HANDLE pipe)
        : m_pipe(pipe)
        , m_read(std::make_unique<PipeIo>())
        , m_write(std::make_unique<PipeIo>())
    { }
    ~ClientPipe() { closePipe(m_pipe, m_read, m_write); }
    ClientPipe(const ClientPipe&) = delete;
    ClientPipe& operator=(const ClientPipe&) = delete;

    bool write(const QByteArray& bytes, const QDeadlineTimer& deadline)
    {
        m_write->bytes = bytes;
        DWORD written = 0;
        return m_write->started(
                   WriteFile(m_pipe, m_write->bytes.constData(), DWORD(bytes.size()), nullptr, m_write->restart()))
            && finish(*m_write, deadline, &written) && written == DWORD(bytes.size());
    }

    // Appends what comes to received; false when the pipe ended or the time is up first.
    bool read(QByteArray* received, const QDeadlineTimer& deadline)
    {
        DWORD read = 0;
        if (!m_read->started(ReadFile(m_pipe, m_read->buffer, PipeBufferSize, nullptr, m_read->restart()))
            || !finish(*m_read, deadline, &read)) {
            return false;
        }
        received->append(m_read->buffer, qsizetype(read));
        return true;
    }

private:
    bool finish(PipeIo& io, const QDeadlineTimer& deadline, DWORD* transferred)
    {
        const DWORD waitMs = deadline.isForever() ? INFINITE : DWORD(std::max<qint64>(0, deadline.remainingTime()));
        if (WaitForSingleObject(io.event, waitMs) != WAIT_OBJECT_0) {
            return false; // the operation is cancelled when the pipe closes
        }
        io.pending = false;
        return GetOverlappedResult(m_pipe, &io.overlapped, transferred, FALSE);
    }

    HANDLE m_pipe;
    std::unique_ptr<PipeIo> m_read;
    std::unique_ptr<PipeIo> m_write;
};

// Opens the pipe, waiting at most until the deadline while every instance of it is busy;
// INVALID_HANDLE_VALUE when there is none, when it stays busy (*busy) or is not the user's.
HANDLE openPipe(const std::wstring& name, const QByteArray& sid, const QDeadlineTimer& deadline, bool* busy)
{
    *busy = false;
    for (;;) {
        // The copy may see who asks, but not act as this user.
        const HANDLE pipe = CreateFileW(name.c_str(),
                                        GENERIC_READ | GENERIC_WRITE,
                                        0,
                                        nullptr,
                                        OPEN_EXISTING,
                                        FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
                                        nullptr);
        if (pipe != INVALID_HANDLE_VALUE) {
            if (isOwnedBy(pipe, sid)) {
                return pipe;
            }
            CloseHandle(pipe);
            return INVALID_HANDLE_VALUE;
        }
        *busy = GetLastError() == ERROR_PIPE_BUSY;
        if (!*busy) {
            return INVALID_HANDLE_VALUE;
        }
        const qint64 remaining = deadline.remainingTime();
        if (remaining <= 0) {
            return INVALID_HANDLE_VALUE;
        }
        // Waits for a free instance; where that returns at once, asks again a moment later.
        if (!WaitNamedPipeW(name.c_str(), DWORD(std::max<qint64>(1, remaining)))
            && GetLastError() != ERROR_SEM_TIMEOUT) {
            QThread::msleep(std::min<qint64>(BusyRetryMs, remaining));
        }
    }
}

// The first complete line of bytes, without its LF, taken out of them.
QByteArray takeLine(QByteArray* bytes)
{
    const qsizetype lineEnd = bytes->indexOf('\n');
    QByteArray line = bytes->left(lineEnd);
    bytes->remove(0, lineEnd + 1);
    return line;
}

// The file name of a process's program, empty when it cannot be told.
QString programName(HANDLE process)
{
    std::wstring path(32768, L'\0');
    DWORD size = DWORD(path.size());
    if (!QueryFullProcessImageNameW(process, 0, path.data(), &size)) {
        return {};
    }
    return QFileInfo(QString::fromWCharArray(path.data(), int(size))).fileName();
}

} // namespace

// The running copy's side: the instance waiting for the next start, and the connected ones.
struct SingleInstance::Channel : PipeHost
{
    explicit Channel(SingleInstance* owner)
        : m_owner(owner)
        , m_sid(currentUserSid())
        , m_name(pipeName(owner->m_name, m_sid))
        , m_security(onlyUserMayOpen(m_sid))
    { }
    ~Channel()
    {
        for (PipeEnd* end : std::exchange(m_ends, {})) {
            if (end->waitsForEnd()) {
                end->keepOpenUntilExit();
            }
            delete end;
        }
    }

    void listen()
    {
        if (m_name.empty() || !m_security) {
            qWarning("mottobar: the user's SID is not known; later starts cannot reach this copy");
            return;
        }
        listenNext(true);
    }

    // Makes an instance of the pipe that waits for the next start; the first one must be
    // the pipe's very first, or somebody else holds its name.
    void listenNext(bool first)
    {
        SECURITY_ATTRIBUTES attributes {sizeof(attributes), m_security.get(), FALSE};
        const DWORD openMode = PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
        const HANDLE pipe
            = CreateNamedPipeW(m_name.c_str(),
                               openMode,
                               PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                               PIPE_UNLIMITED_INSTANCES,
                               PipeBufferSize,
                               PipeBufferSize,
                               0,
                               &attributes);
        if (pipe == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            qWarning("mottobar: cannot listen on %ls (error %lu%s); later starts cannot reach this copy",
                     m_name.c_str(),
                     error,
                     first && error == ERROR_ACCESS_DENIED ? ", another program holds it" : "");
            return;
        }
        auto* end = new PipeEnd(pipe, this, m_owner);
        m_ends.push_back(end);
        if (!end->waitForClient()) {
            qWarning("mottobar: cannot wait on %ls (error %lu)", m_name.c_str(), GetLastError());
            end->end();
            return;
        }
        m_waiting = end;
    }

    void clientConnected(PipeEnd* end) override
    {
        if (end == m_waiting) {
            m_waiting = nullptr;
            listenNext(false);
        }
    }

    QByteArray answer(const QByteArray& line, SingleInstance::Keep* keep) override
    {
        return m_owner->answerTo(line, keep);
    }

    void ended(PipeEnd* end) override
    {
        m_ends.erase(std::remove(m_ends.begin(), m_ends.end(), end), m_ends.end());
        end->deleteLater();
        if (end == m_waiting) {
            m_waiting = nullptr;
        }
    }

    void sendToFollowers(const QByteArray& line)
    {
        const std::vector<PipeEnd*> ends = m_ends;
        for (PipeEnd* end : ends) {
            if (end->isFollower() && !end->send(line)) {
                end->end(); // it reads nothing, or is gone
            }
        }
    }

    void answerQuitWaiters(const QByteArray& line)
    {
        const std::vector<PipeEnd*> ends = m_ends;
        for (PipeEnd* end : ends) {
            if (end->waitsForEnd()) {
                end->answerLate(line);
            }
        }
    }

    SingleInstance* m_owner;
    QByteArray m_sid;
    std::wstring m_name;
    std::unique_ptr<void, LocalFreer> m_security;
    std::vector<PipeEnd*> m_ends;
    PipeEnd* m_waiting = nullptr;
};

void SingleInstance::ChannelDeleter::operator()(Channel* channel) const
{
    delete channel;
}

SingleInstance::~SingleInstance() = default;

// A command and a start run together: the start takes its lock within a few milliseconds,
// and nothing tells of it before.
bool SingleInstance::copyStarting()
{
    return false;
}

bool SingleInstance::isRunningCopy(qint64 pid)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process) {
        // Gone; or there but closed to this user, which cannot be told from a copy.
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    DWORD exitCode = 0;
    const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    const QString name = running ? programName(process) : QString();
    CloseHandle(process);
    if (!running) {
        return false;
    }
    return name.isEmpty() || name.compare(programName(GetCurrentProcess()), Qt::CaseInsensitive) == 0;
}

void SingleInstance::listen()
{
    if (m_channel) {
        return;
    }
    m_channel.reset(new Channel(this));
    m_channel->listen();
}

void SingleInstance::sendToFollowers(const QByteArray& line)
{
    if (m_channel) {
        m_channel->sendToFollowers(line);
    }
}

void SingleInstance::answerQuitWaiters(const QByteArray& line)
{
    if (m_channel) {
        m_channel->answerQuitWaiters(line);
    }
}

SingleInstance::Exchange SingleInstance::tryExchange(const QByteArray& request,
                                                     int waitMs,
                                                     const std::function<bool(const QByteArray&)>& hearMore)
{
    const QByteArray sid = currentUserSid();
    const std::wstring name = pipeName(m_name, sid);
    if (name.empty()) {
        return Exchange::NotListening;
    }
    const QDeadlineTimer deadline(waitMs);
    bool busy = false;
    const HANDLE handle = openPipe(name, sid, deadline, &busy);
    if (handle == INVALID_HANDLE_VALUE) {
        // An instance that stays busy is a copy that takes no more starts.
        return busy ? Exchange::Silent : Exchange::NotListening;
    }
    ClientPipe pipe(handle);
    QByteArray received;
    if (!pipe.write(request, deadline)) {
        return Exchange::Silent;
    }
    while (!received.contains('\n')) {
        if (!pipe.read(&received, deadline)) {
            return Exchange::Silent;
        }
    }
    // Read on while more is to come, until the copy ends (this is a command-line start, no
    // window).
    for (;;) {
        while (received.contains('\n')) {
            if (!hearMore(takeLine(&received))) {
                return Exchange::Answered;
            }
        }
        if (!pipe.read(&received, QDeadlineTimer(QDeadlineTimer::Forever))) {
            return Exchange::Answered;
        }
    }
}
