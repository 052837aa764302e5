#pragma once
// A Firebird server of the test's own: its own root folder (configuration, security database with a
// known SYSDBA password, lock folder, log) and a free loopback port. Started by the constructor, stopped
// (the whole process group) by Stop or the destructor. Tests that need passwords checked or a real
// network connection use it.
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <sys/types.h>

class PrivateFirebirdServer {
public:
    PrivateFirebirdServer();   // starts; throws std::runtime_error with the server's log on failure
    ~PrivateFirebirdServer();
    PrivateFirebirdServer(const PrivateFirebirdServer&) = delete;
    PrivateFirebirdServer& operator=(const PrivateFirebirdServer&) = delete;

    // True when the server program is installed (scripts/install-deps.sh installs it). A test that
    // needs the server fails without it, so that no run passes with those tests left out:
    //   ASSERT_TRUE(PrivateFirebirdServer::IsAvailable()) << PrivateFirebirdServer::MissingReason();
    static bool IsAvailable();
    static std::string MissingReason();
    static QString ServerProgram();   // /usr/sbin/firebird

    // "127.0.0.1/PORT:path"
    QString ConnectionString(const QString& databasePath) const;
    int Port() const { return port_; }
    static QString SysdbaUser() { return QStringLiteral("SYSDBA"); }
    QString SysdbaPassword() const { return password_; }
    // A folder for database files that the server may open.
    QString DataFolder() const;
    bool IsRunning() const;
    void Stop();
    // Kills the server at once, as a crash or pulled cable would (for lost-connection tests).
    void Kill();
    // The server's firebird.log so far.
    QString LogText() const;

private:
    void PrepareRoot();
    void SetSysdbaPassword();
    bool StartOnce(QString& failure);

    QTemporaryDir root_;
    int port_ = 0;
    QString password_;
    pid_t pid_ = 0;
    qint64 logStart_ = 0;   // where this server's lines begin in the shared system log
};
