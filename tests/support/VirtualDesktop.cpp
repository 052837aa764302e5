/*
 * Runs a private X display and drives the programs on it through command-line tools. Start
 * launches Xvfb, learns the display number and, if asked, waits for openbox; it must succeed
 * before anything else is used, because display_ goes into the environment of every tool and
 * program. Window queries, input and pictures each start a short-lived tool through RunTool, and
 * the waiting methods repeat such queries until a deadline. The caller owns the QProcess objects
 * given to StartProgram; Stop ends only the window manager and the server.
 */
#include "support/VirtualDesktop.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QThread>
#include <csignal>
#include <sys/prctl.h>

namespace {

constexpr int kPollMs = 200;

// A child of the test dies with it, even when the test itself is killed (a ctest timeout).
void DieWithParent(QProcess& process) {
    // Must be set before the process starts: the modifier runs in the child between fork and exec,
    // where only simple system calls are allowed, and the setting survives the exec. Linux sends
    // the signal when the thread that started the child ends, so a short-lived thread should not
    // start programs meant to outlast it.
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
    // The limit applies to starting and to finishing separately, so a call with 5000 ms can take
    // close to 10 seconds, plus the time to kill the tool.
    bool done = tool.waitForStarted(timeoutMs) && tool.waitForFinished(timeoutMs);
    if (!done)
        EndProcess(tool, 0);
    // A tool that ran but returned a non-zero code counts as failed too, and its output is
    // dropped.
    done = done && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    if (ok)
        *ok = done;
    return done ? QString::fromLocal8Bit(tool.readAllStandardOutput()) : QString();
}

}  // namespace

void EndProcess(QProcess& process, int graceMs) {
    if (process.state() == QProcess::NotRunning)
        return;
    // With a grace of 0 the polite request is skipped and the process is killed at once.
    if (graceMs > 0) {
        process.terminate();
        if (process.waitForFinished(graceMs))
            return;
    }
    process.kill();
    // Collects the killed process, so that its QProcess is not destroyed while still running.
    process.waitForFinished(5000);
}

TVirtualDesktop::TVirtualDesktop(const QString& pictureFolder) : pictureFolder_(pictureFolder) {
    QDir().mkpath(pictureFolder_);
}

TVirtualDesktop::~TVirtualDesktop() { Stop(); }

// The window manager is a client of the server, so it ends first, while its display still exists.
// Both pointers are reset, which makes a second call do nothing.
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
    // This one deadline covers both the display number and, further down, the wait for openbox to
    // take the screen.
    QDeadlineTimer deadline(20000);
    // The number may arrive in pieces, so only the newline marks it complete: after a first read
    // of "1" from "102", stopping early would name the wrong display. A server that exits ends the
    // loop at once.
    while (!number.contains('\n') && !deadline.hasExpired() && server_->state() == QProcess::Running) {
        server_->waitForReadyRead(kPollMs);
        number += server_->readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        error = QStringLiteral("Xvfb named no display: ") + QString::fromLocal8Bit(server_->readAllStandardError());
        return false;
    }
    // An output of "99" and a newline becomes ":99". StartProgram and RunTool depend on this
    // value, so it is set before openbox starts.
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
        // Until a window manager has set the property, xprop reports it as missing, without the
        // words "window id".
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
    // These could lead a program to the Wayland session or X credentials of the person running the
    // tests, or change the window sizes through scaling.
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

// The pattern may match anywhere in the title: "Pay" also finds "Payments" unless it is anchored.
// Looking comes before checking the time, so even a timeout of 0 gives one look; a look runs
// several tools per window and can overrun the deadline.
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

// `before` should be a WindowIds() result taken before the action that opens the window; taken
// later, it may already contain the new one.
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
    // The class pattern "." matches any non-empty class, so the search does not depend on titles.
    // Finding nothing gives empty output and thus an empty list.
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
    // Keeps just the listed lines of the xwininfo report; an indented "Width: 640" is trimmed and
    // joined to the others with "; ".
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
    // When xwininfo fails, for instance because the window has just closed, the answer is false.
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
    // For _NET_WM_NAME(UTF8_STRING) = "Payments" the quotes are at 28 and 37, so the 8 characters
    // from 29 are returned. Searching for the last quote keeps quotes inside a title. Without a
    // quoted value, xdotool is asked instead.
    const qsizetype first = property.indexOf(u'"');
    const qsizetype last = property.lastIndexOf(u'"');
    if (first >= 0 && last > first)
        return property.mid(first + 1, last - first - 1);
    return Xdotool({QStringLiteral("getwindowname"), id}).trimmed();
}

bool TVirtualDesktop::Focus(const QString& id) {
    bool ok = false;
    // A window manager hands the keyboard over on request; without one the input focus is set.
    Xdotool({windowManager_ ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"), QStringLiteral("--sync"), id},
            5000, &ok);
    // The pause gives the program time to handle the focus change before keys follow.
    QThread::msleep(150);
    return ok;
}

bool TVirtualDesktop::Keys(const QStringList& keys) {
    bool ok = false;
    // The whole list goes to one xdotool call, pressed in order with 80 ms between keys; modifiers
    // held at that moment are released for the duration.
    Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"), QStringLiteral("80")} +
                keys,
            20000, &ok);
    QThread::msleep(250);
    return ok;
}

bool TVirtualDesktop::Type(const QString& text) {
    bool ok = false;
    // At 60 ms a character, 100 characters need about 6 of the 30 seconds allowed, so very long
    // texts should be split.
    Xdotool({QStringLiteral("type"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"), QStringLiteral("60"), text},
            30000, &ok);
    QThread::msleep(250);
    return ok;
}

QString TVirtualDesktop::Picture(const QString& name) {
    // The first picture, named "login", becomes "01-login.png". The counter rises before the
    // picture is taken, so a failed one leaves a gap in the numbers.
    const QString path =
        QDir(pictureFolder_).filePath(QStringLiteral("%1-%2.png").arg(++pictureCount_, 2, 10, QLatin1Char('0')).arg(name));
    bool ok = false;
    RunTool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path}, display_, 20000, &ok);
    return ok ? path : QString();
}
