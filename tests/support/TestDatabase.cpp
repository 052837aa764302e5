/*
 * Gives each fixture a private database by copying a template file, which is built only when none
 * exists for the current scripts. TemplatePath remembers the path for the process and otherwise
 * goes through BuildTemplate, whose file name carries a fingerprint of the scripts. The
 * constructor copies that file into its temporary folder and opens it, and the fixture's query
 * helpers reach it through Attachment(), which reopens it when it was closed. ExecAs and
 * CreateEmpty work on an attachment of their own and leave the fixture's alone.
 */
#include "support/TestDatabase.h"
#include "db/schema/SchemaBuilder.h"
#include "db/fb/FbAttachment.h"
#include "db/fb/FbConnectParams.h"
#include "db/fb/FbCursor.h"
#include "db/fb/FbError.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

// A fingerprint of everything the template is built from: every script's path and text.
QByteArray SchemaFingerprint(const QString& schemaDir, bool withSampleData) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(withSampleData ? QByteArrayView("sample") : QByteArrayView("plain"));
    QDirIterator it(schemaDir, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    // Directory iteration promises no order, yet the hash depends on it; unsorted, the same
    // scripts could give another name and an unneeded rebuild.
    files.sort();
    for (const QString& path : files) {
        QFile file(path);
        // The path is hashed along with the text, so renaming a script also leads to a new
        // template.
        hash.addData(path.toUtf8());
        if (file.open(QIODevice::ReadOnly))
            hash.addData(file.readAll());
    }
    // Sixteen hex digits keep the first 8 of the 20 SHA-1 bytes, which keeps the file name short.
    return hash.result().toHex().left(16);
}

// Built once from the schema scripts and then copied for every fixture (a copy of a closed database file
// is a valid database), which is far quicker than running the scripts each time. ctest runs every test
// in its own process, so the template is kept beside the test programs under a name that changes
// whenever a script does, and shared by all of them.
QString BuildTemplate(bool withSampleData) {
    const QString schemaDir = TSchemaBuilder::DefaultSchemaDir();
    const QString cacheDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../test-db-templates");
    QDir().mkpath(cacheDir);
    const QString name = QStringLiteral("%1-%2.fdb")
                             .arg(withSampleData ? QStringLiteral("sample") : QStringLiteral("plain"),
                                  QString::fromLatin1(SchemaFingerprint(schemaDir, withSampleData)));
    const QString path = QDir(cacheDir).filePath(name);
    if (QFileInfo::exists(path))
        return path;
    // Built under a name of its own and renamed when complete, so that test programs running side by
    // side never copy a half-built file.
    const QString building = QDir(cacheDir).filePath(
        QStringLiteral("building-%1-%2").arg(QCoreApplication::applicationPid()).arg(name));
    // An interrupted run that had the same process id may have left its unfinished file here.
    QFile::remove(building);
    TSchemaBuilder(schemaDir).CreateDatabase(building, withSampleData, TestDatabase::Params(), /*forcedWrites=*/false);
    // QFile::rename does not replace an existing file, so a template that others may be copying
    // stays untouched. The existence check that follows tells a lost race, where the template is
    // there, from a failure to store it.
    if (!QFile::rename(building, path))
        QFile::remove(building);   // another program finished the same template first
    if (!QFileInfo::exists(path))
        throw std::runtime_error("cannot store the template database in " + cacheDir.toStdString());
    return path;
}

}  // namespace

QString TestDatabase::TemplatePath(bool withSampleData) {
    // One path for each kind: once it is set, later fixtures in the process skip the hashing, and
    // a script edited meanwhile goes unnoticed until the next process.
    static QString plain, sample;
    QString& path = withSampleData ? sample : plain;
    if (path.isEmpty())
        path = BuildTemplate(withSampleData);
    return path;
}

FbConnectParams TestDatabase::Params() { return TSchemaBuilder::DefaultParams(); }

TestDatabase::TestDatabase(bool withSampleData)
    : dir_(QDir::tempPath() + QStringLiteral("/ostrivo-testdb-XXXXXX")), attachment_(std::make_unique<FbAttachment>()) {
    if (!dir_.isValid())
        throw std::runtime_error("cannot make a temporary folder for the test database");
    path_ = dir_.filePath(QStringLiteral("test.fdb"));
    if (!QFile::copy(TemplatePath(withSampleData), path_))
        throw std::runtime_error("cannot copy the template database");
    // QFile::copy carries the template's permissions over, and the fixture must be able to write
    // to its copy.
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    attachment_->Open(path_, Params());
}

// Closes the database while its file still exists: members are destroyed afterwards in reverse
// order of declaration, so the folder goes last.
TestDatabase::~TestDatabase() { attachment_->Close(); }

QString TestDatabase::Folder() const { return dir_.path(); }

// The same FbAttachment object is reopened, so references taken before CloseAttachment still refer
// to the fixture's attachment.
FbAttachment& TestDatabase::Attachment() {
    if (!attachment_->IsOpen())
        attachment_->Open(path_, Params());
    return *attachment_;
}

void TestDatabase::CloseAttachment() { attachment_->Close(); }

int64_t TestDatabase::Exec(const QString& sql, const std::vector<QVariant>& params) {
    FbAttachment& attachment = Attachment();
    FbTransaction transaction(attachment);
    // Declared outside the block so that the count outlives the statement, which is destroyed
    // before the commit.
    int64_t rows = 0;
    {
        FbStatement statement(attachment, transaction, sql);
        rows = statement.Execute(transaction, params);
    }
    transaction.Commit();
    return rows;
}

void TestDatabase::ExecScript(const QString& script) {
    FbAttachment& attachment = Attachment();
    FbTransaction transaction(attachment);
    for (const TSchemaStatement& part : TSchemaBuilder::SplitStatements(script)) {
        FbStatement statement(attachment, transaction, part.text);
        statement.Execute(transaction);
        // Firebird makes new metadata usable at commit. With "create table" followed by "insert",
        // the insert is prepared only after this commit, in the restarted transaction, and so
        // finds the table. Data changes made before a DDL statement are committed along with it.
        if (statement.Type() == FbStatementType::Ddl) {
            statement.Unprepare();
            transaction.Commit();
            transaction.Start(attachment);
        }
    }
    transaction.Commit();
}

std::vector<std::vector<QVariant>> TestDatabase::Rows(const QString& sql, const std::vector<QVariant>& params) {
    FbAttachment& attachment = Attachment();
    FbTransaction transaction(attachment);
    std::vector<std::vector<QVariant>> rows;
    {
        // The block ends the cursor first and then the statement, both before the transaction
        // commits.
        FbStatement statement(attachment, transaction, sql);
        FbCursor cursor = statement.OpenCursor(transaction, params);
        std::vector<QVariant> row;
        while (cursor.Fetch(row))
            rows.push_back(row);
    }
    transaction.Commit();
    return rows;
}

QVariant TestDatabase::Scalar(const QString& sql, const std::vector<QVariant>& params) {
    // Fetches the whole result to use one value, so a query with many rows is better limited in
    // its SQL. An invalid QVariant stands for no row.
    const auto rows = Rows(sql, params);
    return rows.empty() || rows.front().empty() ? QVariant() : rows.front().front();
}

std::vector<QVariant> TestDatabase::ScalarForEach(const QString& sql, const std::vector<std::vector<QVariant>>& params) {
    FbAttachment& attachment = Attachment();
    FbTransaction transaction(attachment, FbTransactionOptions{.readOnly = true});
    FbStatement statement(attachment, transaction, sql);
    std::vector<QVariant> values;
    std::vector<QVariant> row;
    for (const std::vector<QVariant>& set : params) {
        // Each cursor goes out of scope at the end of its turn, before the statement is opened
        // again with the next set.
        FbCursor cursor = statement.OpenCursor(transaction, set);
        // Exactly one value is added per set, keeping results and sets aligned. `row` is reused
        // between turns, so it is read only after a successful Fetch; otherwise a set without a
        // row could repeat the previous set's value.
        values.push_back(cursor.Fetch(row) && !row.empty() ? row.front() : QVariant());
    }
    return values;
}

namespace {

// Runs one statement in a committed transaction of its own (dialect 0: the attachment's own).
void ExecCommitted(FbAttachment& attachment, const QString& sql, int dialect, const std::vector<QVariant>& params = {}) {
    // The transaction is declared first and so outlives the statement that runs in it.
    FbTransaction transaction(attachment);
    FbStatement statement(attachment, transaction, sql, dialect);
    statement.Execute(transaction, params);
    transaction.Commit();
}

}  // namespace

void TestDatabase::ExecAs(const QString& connectionString, const QString& user, const QString& password,
                          const QStringList& statements, const std::vector<std::vector<QVariant>>& params) {
    // Starts from the fixture parameters, so only the user and password differ.
    FbConnectParams connect = Params();
    connect.userName = user;
    connect.password = password;
    FbAttachment attachment = FbAttachment::Opened(connectionString, connect);
    // `params` may be shorter than `statements`: with three statements and one set, the first gets
    // that set and the other two run without parameters. Statements already run stay committed if
    // a later one fails.
    for (qsizetype i = 0; i < statements.size(); ++i)
        ExecCommitted(attachment, statements[i], 0,
                      size_t(i) < params.size() ? params[size_t(i)] : std::vector<QVariant>{});
}

void TestDatabase::CreateEmpty(const QString& path, int dialect, const QStringList& statements) {
    FbConnectParams params = Params();
    // The dialect is set for the new database here and passed again with each statement below.
    params.sqlDialect = dialect;
    FbAttachment attachment;
    attachment.Create(path, params, 8192, false);
    for (const QString& sql : statements)
        ExecCommitted(attachment, sql, dialect);
}
