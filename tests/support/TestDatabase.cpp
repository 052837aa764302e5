#include "support/TestDatabase.h"
#include "db/SchemaBuilder.h"
#include "db/fb/FbCursor.h"
#include "db/fb/FbError.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include <QDir>
#include <QFile>
#include <memory>
#include <stdexcept>

namespace {

// Made once per test program; every fixture copies it (a copy of a closed database file is a valid
// database), which is far quicker than running the schema scripts each time.
struct TemplateDatabase {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/ostrivo-template-XXXXXX")};
    QString path;

    explicit TemplateDatabase(bool withSampleData) {
        if (!dir.isValid())
            throw std::runtime_error("cannot make a temporary folder for the template database");
        path = dir.filePath(withSampleData ? QStringLiteral("template-sample.fdb") : QStringLiteral("template.fdb"));
        TSchemaBuilder().CreateDatabase(path, withSampleData, TestDatabase::Params(), /*forcedWrites=*/false);
    }
};

const TemplateDatabase& Template(bool withSampleData) {
    static std::unique_ptr<TemplateDatabase> plain, sample;
    auto& slot = withSampleData ? sample : plain;
    if (!slot)
        slot = std::make_unique<TemplateDatabase>(withSampleData);
    return *slot;
}

}  // namespace

QString TestDatabase::TemplatePath(bool withSampleData) { return Template(withSampleData).path; }

FbConnectParams TestDatabase::Params() { return TSchemaBuilder::DefaultParams(); }

TestDatabase::TestDatabase(bool withSampleData) : dir_(QDir::tempPath() + QStringLiteral("/ostrivo-testdb-XXXXXX")) {
    if (!dir_.isValid())
        throw std::runtime_error("cannot make a temporary folder for the test database");
    path_ = dir_.filePath(QStringLiteral("test.fdb"));
    if (!QFile::copy(TemplatePath(withSampleData), path_))
        throw std::runtime_error("cannot copy the template database");
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    attachment_.Open(path_, Params());
}

TestDatabase::~TestDatabase() { attachment_.Close(); }

QString TestDatabase::Folder() const { return dir_.path(); }

FbAttachment& TestDatabase::Attachment() {
    if (!attachment_.IsOpen())
        attachment_.Open(path_, Params());
    return attachment_;
}

void TestDatabase::CloseAttachment() { attachment_.Close(); }

int64_t TestDatabase::Exec(const QString& sql, const std::vector<QVariant>& params) {
    FbAttachment& attachment = Attachment();
    FbTransaction transaction(attachment);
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
    const auto rows = Rows(sql, params);
    return rows.empty() || rows.front().empty() ? QVariant() : rows.front().front();
}
