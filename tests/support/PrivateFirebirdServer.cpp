/*
 * Gives tests a Firebird server of their own, with a private root folder, port, security database
 * and SYSDBA password. Construction prepares the root, sets the password through isql, then forks
 * the server and waits until its port accepts connections, trying again with another port if that
 * fails. The process id is the shared state: StartOnce sets it, Stop and Kill signal the whole
 * process group through it, and zero means there is no child to stop. Failure to get a server
 * running is reported by exception.
 */
#include "support/PrivateFirebirdServer.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>
#include <arpa/inet.h>
#include <csignal>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const kFirebirdLib = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
const char* const kSystemSecurityDb = "/var/lib/firebird/3.0/system/security3.fdb";
const char* const kIsql = "/usr/bin/isql-fb";
// The Debian build writes every server's log here; the FIREBIRD root does not move it.
const char* const kSystemLog = "/var/log/firebird/firebird3.0.log";

// Binding to port 0 makes the kernel choose a free port, and getsockname tells which. The socket
// is closed before returning, so another program can take the port before the server binds it; the
// constructor's retries cover that case.
int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("cannot open a socket to find a free port");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot find a free loopback port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

bool PortAccepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

QString RandomPassword() {
    static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString password;
    // The bound leaves out the terminating NUL: 57 characters make an array of 58, and the index
    // runs from 0 to 56. With letters and digits only, the password fits into the quoted SQL
    // literal without escaping.
    for (int i = 0; i < 20; ++i)
        password += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))]);
    return password;
}

qint64 FileSize(const char* path) {
    QFileInfo info(QString::fromLatin1(path));
    return info.exists() ? info.size() : 0;
}

}  // namespace

QString PrivateFirebirdServer::ServerProgram() { return QStringLiteral("/usr/sbin/firebird"); }

bool PrivateFirebirdServer::IsAvailable() { return QFileInfo(ServerProgram()).isExecutable(); }

std::string PrivateFirebirdServer::MissingReason() {
    return QStringLiteral("%1 is not installed (package firebird3.0-server, which scripts/install-deps.sh "
                          "installs); the tests that need a Firebird server cannot run without it")
        .arg(ServerProgram())
        .toStdString();
}

PrivateFirebirdServer::PrivateFirebirdServer()
    : root_(QDir::tempPath() + QStringLiteral("/ostrivo-fbserver-XXXXXX")), password_(RandomPassword()) {
    if (!IsAvailable())
        throw std::runtime_error(MissingReason());
    if (!root_.isValid())
        throw std::runtime_error("cannot make the server's root folder");
    // Remembers the log's size before the first start, so that LogText can skip what earlier
    // servers wrote.
    logStart_ = FileSize(kSystemLog);
    QString failure;
    // Each attempt takes a new port and rewrites the configuration to match. The password is set
    // only once because the copied security database stays in the root between attempts. A failed
    // StartOnce leaves no child behind, which matters because the destructor does not run when the
    // constructor throws.
    for (int attempt = 0; attempt < 5; ++attempt) {
        port_ = FreeLoopbackPort();
        PrepareRoot();
        if (attempt == 0)
            SetSysdbaPassword();
        if (StartOnce(failure))
            return;
    }
    throw std::runtime_error(("the private Firebird server did not start: " + failure + "\n" + LogText())
                                 .toStdString());
}

PrivateFirebirdServer::~PrivateFirebirdServer() { Stop(); }

// Can be run again for a later attempt: existing folders, link and security database are kept, and
// only firebird.conf is written anew with the current port.
void PrivateFirebirdServer::PrepareRoot() {
    const QDir root(root_.path());
    root.mkpath(QStringLiteral("lock"));
    root.mkpath(QStringLiteral("data"));
    // The character-set module is looked up below the root; the plugins and messages keep their
    // installed places.
    QFile::link(QString::fromLatin1(kFirebirdLib) + QStringLiteral("/intl"), root.filePath(QStringLiteral("intl")));
    const QString securityDb = root.filePath(QStringLiteral("security3.fdb"));
    if (!QFileInfo::exists(securityDb) && !QFile::copy(QString::fromLatin1(kSystemSecurityDb), securityDb))
        throw std::runtime_error("cannot copy the security database " + std::string(kSystemSecurityDb));
    // The copy takes over the permissions of the system's file, so the owner's read and write
    // access is set explicitly.
    QFile::setPermissions(securityDb, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QFile conf(root.filePath(QStringLiteral("firebird.conf")));
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the server's firebird.conf");
    conf.write(QStringLiteral("RemoteServicePort = %1\n"
                              "RemoteBindAddress = 127.0.0.1\n"
                              "GuardianOption = 0\n"
                              "SecurityDatabase = %2\n"
                              "AuthServer = Srp\n"
                              "UserManager = Srp\n"
                              "WireCrypt = Enabled\n")
                   .arg(port_)
                   .arg(securityDb)
                   .toUtf8());
}

void PrivateFirebirdServer::SetSysdbaPassword() {
    // Through the embedded engine with this root's configuration, so that the change lands in the copy of
    // the security database and never in the system's.
    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), root_.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), root_.filePath(QStringLiteral("lock")));
    // Credentials inherited from the caller's environment must not take part in this login.
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    isql.setProcessEnvironment(env);
    isql.setWorkingDirectory(root_.path());
    // With both channels merged, the text read for the exception below includes isql's error
    // messages. The -b option makes isql stop at the first error, and the exit code then shows it.
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QString::fromLatin1(kIsql),
               {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                root_.filePath(QStringLiteral("security3.fdb"))});
    if (!isql.waitForStarted(10000))
        throw std::runtime_error("cannot run " + std::string(kIsql));
    isql.write(QStringLiteral("CREATE OR ALTER USER SYSDBA PASSWORD '%1' USING PLUGIN Srp;\nCOMMIT;\nQUIT;\n")
                   .arg(password_)
                   .toUtf8());
    // End of input after the last statement, so isql cannot sit waiting for more.
    isql.closeWriteChannel();
    if (!isql.waitForFinished(30000) || isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        throw std::runtime_error("cannot set the SYSDBA password of the private server: " +
                                 isql.readAll().toStdString());
}

bool PrivateFirebirdServer::StartOnce(QString& failure) {
    const QByteArray program = ServerProgram().toLocal8Bit();
    const QByteArray rootDir = root_.path().toLocal8Bit();
    const QByteArray outPath = root_.filePath(QStringLiteral("server.out")).toLocal8Bit();
    // Everything the child needs is built before fork: between fork and exec only plain system calls run.
    std::vector<QByteArray> envStrings;
    for (const QString& entry : QProcessEnvironment::systemEnvironment().toStringList()) {
        // Inherited settings are dropped before the private ones are added, so no name occurs
        // twice. The "=" in the first two keeps other variables that merely begin with FIREBIRD.
        if (entry.startsWith(QLatin1String("FIREBIRD=")) || entry.startsWith(QLatin1String("FIREBIRD_LOCK=")) ||
            entry.startsWith(QLatin1String("ISC_")))
            continue;
        envStrings.push_back(entry.toLocal8Bit());
    }
    envStrings.push_back("FIREBIRD=" + rootDir);
    envStrings.push_back("FIREBIRD_LOCK=" + root_.filePath(QStringLiteral("lock")).toLocal8Bit());
    // These pointers lead into the strings of envStrings, so that vector must be complete before
    // this loop and stay unchanged until the exec.
    std::vector<char*> envp;
    for (QByteArray& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.constData()), nullptr};
    const pid_t parent = ::getpid();

    const pid_t pid = ::fork();
    if (pid < 0) {
        failure = QStringLiteral("fork failed");
        return false;
    }
    if (pid == 0) {
        ::setpgid(0, 0);                    // its own process group, so Stop reaches everything it starts
        ::prctl(PR_SET_PDEATHSIG, SIGKILL); // and it dies with the test program, whatever happens to it
        // The death signal covers only a parent that dies after the prctl call. If the parent was
        // already gone by then, the child has a new parent and must leave by itself; _exit skips
        // the exit handlers and buffers copied from the test program.
        if (::getppid() != parent)
            ::_exit(127);
        if (::chdir(rootDir.constData()) != 0)
            ::_exit(127);
        // Truncated at each start, so after several attempts the file holds the output of the last
        // one.
        const int out = ::open(outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::close(out);
        }
        const int in = ::open("/dev/null", O_RDONLY);
        if (in >= 0) {
            ::dup2(in, 0);
            ::close(in);
        }
        ::execve(program.constData(), argv, envp.data());
        ::_exit(127);
    }
    ::setpgid(pid, pid);
    // Parent and child both make the setpgid call, so the group exists whichever of them runs
    // first and can be signalled as -pid_.
    pid_ = pid;

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < deadline) {
        int status = 0;
        // A result equal to the child's id means it has exited and is now reaped. The id is
        // cleared at once because the system may give that number to another process.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = 0;
            failure = QStringLiteral("the server exited at start (port %1)").arg(port_);
            return false;
        }
        if (PortAccepts(port_)) {
            // Another program could have taken the port in the meantime; ours would then exit at once.
            QThread::msleep(100);
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                failure = QStringLiteral("the server exited at start (port %1)").arg(port_);
                return false;
            }
            return true;
        }
        QThread::msleep(25);
    }
    // The child is still running here, so it is killed and reaped before the caller tries another
    // port.
    Kill();
    failure = QStringLiteral("the server did not accept connections on port %1 within 30 seconds").arg(port_);
    return false;
}

QString PrivateFirebirdServer::ConnectionString(const QString& databasePath) const {
    return QStringLiteral("127.0.0.1/%1:%2").arg(port_).arg(databasePath);
}

QString PrivateFirebirdServer::DataFolder() const { return root_.filePath(QStringLiteral("data")); }

bool PrivateFirebirdServer::IsRunning() const {
    if (pid_ <= 0)
        return false;
    // Signal 0 only tests that the process exists, which also holds for one that has exited but is
    // not yet reaped; waitpid returning 0 shows that it is still running.
    return ::kill(pid_, 0) == 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0;
}

// Asks the whole group to end, waits up to ten seconds for the server itself and then falls back
// to Kill. A second call does nothing, since the id is zero by then.
void PrivateFirebirdServer::Stop() {
    if (pid_ <= 0)
        return;
    ::kill(-pid_, SIGTERM);
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            ::kill(-pid_, SIGKILL);   // anything the server left in its group
            pid_ = 0;
            return;
        }
        QThread::msleep(20);
    }
    Kill();
}

// The wait has no time limit, as SIGKILL cannot be caught or ignored; it also collects the child
// so that no zombie remains.
void PrivateFirebirdServer::Kill() {
    if (pid_ <= 0)
        return;
    ::kill(-pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
}

// Joins the child's own output with the part of the system log added since construction. A file
// that cannot be opened is left out, so the text may be empty.
QString PrivateFirebirdServer::LogText() const {
    QString text;
    QFile out(root_.filePath(QStringLiteral("server.out")));
    if (out.open(QIODevice::ReadOnly))
        text += QString::fromLocal8Bit(out.readAll());
    QFile log(QString::fromLatin1(kSystemLog));
    if (log.open(QIODevice::ReadOnly) && log.seek(logStart_))
        text += QString::fromLocal8Bit(log.readAll());
    return text;
}
