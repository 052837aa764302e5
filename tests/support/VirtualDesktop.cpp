#include "support/VirtualDesktop.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/prctl.h>
#include <xcb/xcb.h>

namespace {

constexpr int kPollMs = 200;
// What a program may take to handle the keys it was given (a search, a save) before the next step.
constexpr int kIdleMs = 30000;

// A child of the test dies with it, even when the test itself is killed (a ctest timeout).
void DieWithParent(QProcess& process) {
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// Runs a short tool to its end within `timeoutMs`; its standard output, or empty with `ok` false.
QString RunTool(const QString& program, const QStringList& arguments, const QString& display, int timeoutMs,
                bool* ok) {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    tool.setProcessEnvironment(env);
    DieWithParent(tool);
    tool.start(program, arguments);
    bool done = tool.waitForStarted(timeoutMs) && tool.waitForFinished(timeoutMs);
    if (!done)
        EndProcess(tool, 0);
    done = done && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    if (ok)
        *ok = done;
    return done ? QString::fromLocal8Bit(tool.readAllStandardOutput()) : QString();
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

// One round trip through the event queue of the program that owns `window`: the window manager's
// "ping" (a client message the program answers to the root window from its event loop, after every
// event that reached it before). False when no answer came within the deadline; true at once when
// the window is gone (its program has handled what was sent to it).
bool PingProgram(const QString& display, uint32_t window, const QDeadlineTimer& deadline) {
    xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    struct Disconnect {
        xcb_connection_t* c;
        ~Disconnect() { xcb_disconnect(c); }
    } disconnect{connection};
    if (xcb_connection_has_error(connection))
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    static uint32_t token = 0;
    xcb_client_message_event_t ping{};
    ping.response_type = XCB_CLIENT_MESSAGE;
    ping.format = 32;
    ping.window = window;
    ping.type = Atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t pingAtom = Atom(connection, "_NET_WM_PING");
    ping.data.data32[0] = pingAtom;
    ping.data.data32[1] = ++token;
    ping.data.data32[2] = window;
    const xcb_void_cookie_t sent =
        xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ping));
    if (xcb_generic_error_t* error = xcb_request_check(connection, sent)) {
        std::free(error);
        return true;  // no such window any more
    }
    const int fd = xcb_get_file_descriptor(connection);
    while (!deadline.hasExpired()) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool answer = (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                                reinterpret_cast<xcb_client_message_event_t*>(event)->data.data32[0] == pingAtom &&
                                reinterpret_cast<xcb_client_message_event_t*>(event)->data.data32[1] == token;
            std::free(event);
            if (answer)
                return true;
        }
        if (xcb_connection_has_error(connection))
            return false;
        pollfd wait{fd, POLLIN, 0};
        ::poll(&wait, 1, int(std::clamp<qint64>(deadline.remainingTime(), 0, 1000)));
    }
    return false;
}

}  // namespace

void EndProcess(QProcess& process, int graceMs) {
    if (process.state() == QProcess::NotRunning)
        return;
    if (graceMs > 0) {
        process.terminate();
        if (process.waitForFinished(graceMs))
            return;
    }
    process.kill();
    process.waitForFinished(5000);
}

TVirtualDesktop::TVirtualDesktop(const QString& pictureFolder) : pictureFolder_(pictureFolder) {
    QDir().mkpath(pictureFolder_);
}

TVirtualDesktop::~TVirtualDesktop() { Stop(); }

void TVirtualDesktop::Stop() {
    if (windowManager_)
        EndProcess(*windowManager_, 2000);
    windowManager_.reset();
    if (server_)
        EndProcess(*server_, 2000);
    server_.reset();
}

bool TVirtualDesktop::Start(bool windowManager, QString& error) {
    // The server picks a free display itself and writes its number to its standard output.
    server_ = std::make_unique<QProcess>();
    DieWithParent(*server_);
    server_->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp")});
    if (!server_->waitForStarted(10000)) {
        error = QStringLiteral("Xvfb did not start: ") + server_->errorString();
        return false;
    }
    QByteArray number;
    QDeadlineTimer deadline(20000);
    while (!number.contains('\n') && !deadline.hasExpired() && server_->state() == QProcess::Running) {
        server_->waitForReadyRead(kPollMs);
        number += server_->readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        error = QStringLiteral("Xvfb named no display: ") + QString::fromLocal8Bit(server_->readAllStandardError());
        return false;
    }
    display_ = u':' + QString::fromLatin1(number.trimmed());
    if (!windowManager)
        return true;
    windowManager_ = std::make_unique<QProcess>();
    StartProgram(*windowManager_, QStringLiteral("openbox"), {}, QProcessEnvironment::systemEnvironment());
    if (!windowManager_->waitForStarted(10000)) {
        error = QStringLiteral("openbox did not start: ") + windowManager_->errorString();
        return false;
    }
    // openbox is ready once it has claimed the screen: the root window then names it.
    while (!deadline.hasExpired()) {
        bool ok = false;
        const QString root = RunTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")},
                                     display_, 5000, &ok);
        if (ok && root.contains(QStringLiteral("window id")))
            return true;
        QThread::msleep(kPollMs);
    }
    error = QStringLiteral("openbox did not take the screen");
    return false;
}

QProcessEnvironment TVirtualDesktop::Environment(QProcessEnvironment base) const {
    base.insert(QStringLiteral("DISPLAY"), display_);
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const char* name : {"WAYLAND_DISPLAY", "XAUTHORITY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
        base.remove(QString::fromLatin1(name));
    return base;
}

void TVirtualDesktop::StartProgram(QProcess& process, const QString& program, const QStringList& arguments,
                                   const QProcessEnvironment& environment) const {
    process.setProcessEnvironment(Environment(environment));
    DieWithParent(process);
    process.start(program, arguments);
}

QString TVirtualDesktop::Xdotool(const QStringList& arguments, int timeoutMs, bool* ok) {
    return RunTool(QStringLiteral("xdotool"), arguments, display_, timeoutMs, ok);
}

QString TVirtualDesktop::WaitForWindow(const QString& titlePattern, int timeoutMs) {
    const QRegularExpression title(titlePattern);
    QDeadlineTimer deadline(timeoutMs);
    do {
        for (const TWindow& window : VisibleWindows())
            if (title.match(window.title).hasMatch())
                return window.id;
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    return {};
}

QString TVirtualDesktop::WaitForNewWindow(const QStringList& before, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    do {
        for (const TWindow& window : VisibleWindows())
            if (!before.contains(window.id))
                return window.id;
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    return {};
}

bool TVirtualDesktop::WaitForWindowGone(const QString& id, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    do {
        if (!WindowIds().contains(id))
            return true;
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    return false;
}

QStringList TVirtualDesktop::WindowIds() {
    // Every mapped top-level window of a Qt program carries its class (the program's name), titled or not.
    QStringList ids;
    for (const QString& id :
         Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), QStringLiteral(".")})
             .split(u'\n', Qt::SkipEmptyParts))
        if (!IsPopup(id.trimmed()))
            ids << id.trimmed();
    return ids;
}

QString TVirtualDesktop::Describe(const QString& id) {
    QStringList facts;
    const QString info = RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}, display_, 5000, nullptr);
    static const QRegularExpression wanted(QStringLiteral("^\\s*(Absolute upper-left [XY]|Width|Height|Map State|Override Redirect State):.*$"),
                                           QRegularExpression::MultilineOption);
    for (auto match = wanted.globalMatch(info); match.hasNext();)
        facts << match.next().captured(0).trimmed();
    const QString properties = RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_CLASS"),
                                                                 QStringLiteral("_NET_WM_WINDOW_TYPE"), QStringLiteral("WM_TRANSIENT_FOR")},
                                       display_, 5000, nullptr);
    for (const QString& line : properties.split(u'\n', Qt::SkipEmptyParts))
        facts << line.trimmed();
    return facts.join(QStringLiteral("; "));
}

bool TVirtualDesktop::IsPopup(const QString& id) {
    // Tooltips, menus and drop-down lists bypass the window manager (override-redirect): they belong to
    // the window they pop up from and are no window of their own that a person moves, answers or closes.
    bool ok = false;
    const QString info = RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}, display_, 5000, &ok);
    return ok && info.contains(QStringLiteral("Override Redirect State: yes"));
}

std::vector<TVirtualDesktop::TWindow> TVirtualDesktop::VisibleWindows() {
    std::vector<TWindow> windows;
    for (const QString& id : WindowIds())
        windows.push_back({id.trimmed(), Title(id.trimmed())});
    return windows;
}

QString TVirtualDesktop::Title(const QString& id) {
    // The title as the window manager shows it (UTF-8); WM_NAME is empty for some titles.
    const QString property = RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_NAME")},
                                     display_, 5000, nullptr);
    const qsizetype first = property.indexOf(u'"');
    const qsizetype last = property.lastIndexOf(u'"');
    if (first >= 0 && last > first)
        return property.mid(first + 1, last - first - 1);
    return Xdotool({QStringLiteral("getwindowname"), id}).trimmed();
}

bool TVirtualDesktop::WaitForIdle(const QString& id, int timeoutMs) {
    bool numeric = false;
    const uint32_t window = id.trimmed().toUInt(&numeric, 0);
    if (!numeric)
        return false;
    // The first answer comes once the program has read every event sent before; the second once it
    // has also handled them (a key's work included, or the modal window it opened is up); the third
    // once the work they posted for the next turn of its loop is done.
    QDeadlineTimer deadline(timeoutMs);
    for (int round = 0; round < 3; ++round)
        if (!PingProgram(display_, window, deadline))
            return false;
    return true;
}

QString TVirtualDesktop::FocusedWindow() {
    return Xdotool({QStringLiteral("getwindowfocus")}, 5000).trimmed();
}

bool TVirtualDesktop::Focus(const QString& id) {
    bool ok = false;
    // A window manager hands the keyboard over on request; without one the input focus is set.
    Xdotool({windowManager_ ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"), QStringLiteral("--sync"), id},
            5000, &ok);
    WaitForIdle(id, kIdleMs);
    return ok;
}

bool TVirtualDesktop::Keys(const QStringList& keys) {
    const QString target = FocusedWindow();
    bool ok = false;
    Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"), QStringLiteral("80")} +
                keys,
            20000, &ok);
    WaitForIdle(target, kIdleMs);
    return ok;
}

bool TVirtualDesktop::Type(const QString& text) {
    const QString target = FocusedWindow();
    bool ok = false;
    Xdotool({QStringLiteral("type"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"), QStringLiteral("60"), text},
            30000, &ok);
    WaitForIdle(target, kIdleMs);
    return ok;
}

QString TVirtualDesktop::Picture(const QString& name) {
    const QString path =
        QDir(pictureFolder_).filePath(QStringLiteral("%1-%2.png").arg(++pictureCount_, 2, 10, QLatin1Char('0')).arg(name));
    bool ok = false;
    RunTool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path}, display_, 20000, &ok);
    return ok ? path : QString();
}
