#pragma once
// A fresh database for one test fixture: a copy, in a new temporary folder, of a template database that
// the schema builder creates from the schema scripts (with or without sample data) and that is reused
// until a script changes. The copy and its folder are removed afterwards.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <vector>

// The driver, for the driver's own tests (tests/db/fb) only: other tests reach a database through the
// helpers below, SecondAttachment or the db layer.
class FbAttachment;
struct FbConnectParams;

class TestDatabase {
public:
    explicit TestDatabase(bool withSampleData = false);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // The database file (a bare path: the embedded engine).
    const QString& Path() const { return path_; }
    // The folder holding it, free for other files of the test.
    QString Folder() const;
    // SYSDBA, UTF8, dialect 1.
    static FbConnectParams Params();

    // The attachment the fixture opened (opened again when it was closed).
    FbAttachment& Attachment();
    void CloseAttachment();

    // Each runs in its own committed transaction on Attachment().
    int64_t Exec(const QString& sql, const std::vector<QVariant>& params = {});
    // Runs several statements (";"-separated, SET TERM honoured), committing each DDL statement.
    void ExecScript(const QString& script);
    // The first column of the first row (invalid when there are no rows).
    QVariant Scalar(const QString& sql, const std::vector<QVariant>& params = {});
    // Scalar once per set of parameters, the statement prepared once, in one read-only transaction.
    std::vector<QVariant> ScalarForEach(const QString& sql, const std::vector<std::vector<QVariant>>& params);
    std::vector<std::vector<QVariant>> Rows(const QString& sql, const std::vector<QVariant>& params = {});

    // The template file the copies come from (built on first use).
    static QString TemplatePath(bool withSampleData);

    // Runs each statement, with the parameters of the same position, in a committed transaction of
    // its own on a new attachment of `connectionString` as `user` (for a server that checks passwords).
    static void ExecAs(const QString& connectionString, const QString& user, const QString& password,
                       const QStringList& statements, const std::vector<std::vector<QVariant>>& params = {});
    // Creates an empty database file of the given SQL dialect (SYSDBA, UTF8) and runs the statements
    // in it, each committed.
    static void CreateEmpty(const QString& path, int dialect, const QStringList& statements = {});

private:
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<FbAttachment> attachment_;
};
