#pragma once
// Another program's attachment of a database (a second workstation, a server tool) for tests that need
// one beside the program's own connection, or that read a database file the program does not hold.
// It wraps the driver, so that tests above the db layer never name it.
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class SecondAttachment {
public:
    // Attaches at once (dialect 1, UTF8); throws std::runtime_error with the server's message when it
    // cannot. An empty user on the embedded engine is the operating-system user, as SYSDBA.
    explicit SecondAttachment(const QString& connectionString, const QString& user = {}, const QString& password = {},
                              const QString& role = {});
    ~SecondAttachment();
    SecondAttachment(const SecondAttachment&) = delete;
    SecondAttachment& operator=(const SecondAttachment&) = delete;

    // A round trip still succeeds (false once the server ended the attachment).
    bool Works();
    // CURRENT_CONNECTION of this attachment.
    qint64 Id();
    // Each runs in a transaction of its own, committed.
    std::vector<std::vector<QVariant>> Rows(const QString& sql, const std::vector<QVariant>& params = {});
    QVariant Scalar(const QString& sql, const std::vector<QVariant>& params = {});
    // Opens a cursor that stays open, in a transaction that stays open, until ReleaseCursor or Close.
    void HoldCursor(const QString& sql);
    void ReleaseCursor();
    // Runs a statement in a transaction that stays open, its writes pending and seen by no other
    // attachment, until CommitHeld (or ReleaseCursor or Close, which roll it back). Statements held
    // one after the other share that transaction.
    void ExecuteHeld(const QString& sql, const std::vector<QVariant>& params = {});
    void CommitHeld();
    void Close();

    // Whether the server lets the user in with the password (and role).
    static bool CanLogIn(const QString& connectionString, const QString& user, const QString& password,
                         const QString& role = {});

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
