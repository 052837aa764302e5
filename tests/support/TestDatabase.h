#pragma once
// A fresh database for one test fixture: a copy, in a new temporary folder, of a template database that
// the schema builder creates from the schema scripts (with or without sample data) and that is reused
// until a script changes. The copy and its folder are removed afterwards.
#include "db/fb/FbAttachment.h"
#include "db/fb/FbConnectParams.h"
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <vector>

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
    std::vector<std::vector<QVariant>> Rows(const QString& sql, const std::vector<QVariant>& params = {});

    // The template file the copies come from (built on first use).
    static QString TemplatePath(bool withSampleData);

private:
    QTemporaryDir dir_;
    QString path_;
    FbAttachment attachment_;
};
