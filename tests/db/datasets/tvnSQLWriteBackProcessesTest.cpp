// Workstations racing on one row, as processes of their own on a real server, so that the engine
// alone decides the order of their reads and writes: every post that reports success must show in
// the row, and no other.
#include "db/access/NoBDE.h"
#include "platform/StringListValues.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/ini/IniFile.h"
#include "support/PrivateFirebirdServer.h"
#include "support/TestChildProcess.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

const char* kPasswordVariable = "OSTRIVO_TEST_SERVER_PASSWORD";
const QString kCounterSelect =
    QStringLiteral("select ID, COUNTER, NOTES, TOUCH_1, TOUCH_2, TOUCH_3 from PROBE_COUNTER where ID = 1");

void Connect(TDatabase& db, const QString& alias, const QString& name, const QString& password) {
    db.AliasName = alias;
    db.DatabaseName = name;
    SetValueOfName(db.Params, QStringLiteral("User_Name"), PrivateFirebirdServer::SysdbaUser());
    SetValueOfName(db.Params, QStringLiteral("Password"), password);
    db.Open();
}

// Workstation n, `iterations` times: reads the row, marks its own column and, every other time, adds
// one to the counter, and posts. The others' marks are merged; a post that meets another's change of
// the counter gives up (it is not retried). Prints how many posts of the counter succeeded.
int CounterChild(const QStringList& args) {
    if (args.size() != 4)
        return 2;
    const QString ownColumn = QStringLiteral("TOUCH_") + args[3];
    TDatabase::SetDataFilePath(args[0]);
    try {
        TDatabase db;
        Connect(db, args[1], QStringLiteral("CounterDB"), qEnvironmentVariable(kPasswordVariable));
        TtvnSQLDataSet ds;
        ds.SetName(QStringLiteral("CounterSDS"));
        ds.SetDatabaseName(QStringLiteral("CounterDB"));
        ds.SetSQLText(kCounterSelect);
        ds.OnConcurrencyError = [](TtvnSQLDataSet&, TPostErrorSet errors, const TBadFieldList&, const QStringList&,
                                   TReconcileAction& action) {
            action = errors.Contains(peCurrentFieldChange) || errors.Contains(peRecordDeleted) ? raCancel : raMerge;
        };
        ds.Open();
        int posted = 0;
        const int iterations = args[2].toInt();
        for (int i = 0; i < iterations; ++i) {
            try {
                ds.Refresh();
                ds.Edit();
                const bool increments = i % 2 == 0;
                TField* counter = ds.FieldByName(QStringLiteral("COUNTER"));
                if (increments)
                    counter->SetAsInteger(counter->AsInteger() + 1);
                ds.FieldByName(ownColumn)->SetAsInteger(i);
                ds.Post();
                if (increments)
                    ++posted;
            } catch (const std::exception&) {
                // Lost the race (a conflict or a lock held by another): this post did not happen.
                if (ds.State() != dsBrowse)
                    ds.Cancel();
            }
        }
        std::printf("posted %d\n", posted);
        std::fflush(stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", ExceptionMessage(e).toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

const TestChildRegistration counterChild("sql-counter", CounterChild);

TEST(SQLWriteBackProcesses, ThreeWorkstationsIncrementingOneCounterLoseNoPost) {
    ASSERT_TRUE(PrivateFirebirdServer::IsAvailable()) << PrivateFirebirdServer::MissingReason();
    constexpr int Workstations = 3;
    constexpr int Iterations = 400;
    PrivateFirebirdServer server;
    const QString path = server.DataFolder() + QStringLiteral("/counter.fdb");
    ASSERT_TRUE(QFile::copy(TestDatabase::TemplatePath(false), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    QTemporaryDir dir;
    const QString dataFile = dir.path() + QStringLiteral("/ostrivo_data.ini");
    TIniFile(dataFile).WriteString(QStringLiteral("Aliases"), QStringLiteral("COUNTED"), server.ConnectionString(path));
    TDatabase::SetDataFilePath(dataFile);
    struct ResetDataFile {
        ~ResetDataFile() { TDatabase::SetDataFilePath(QString()); }
    } resetDataFile;

    TDatabase db;
    Connect(db, QStringLiteral("COUNTED"), QStringLiteral("CounterAdmin"), server.SysdbaPassword());
    TLiteQuery sql;
    sql.SetDatabaseName(QStringLiteral("CounterAdmin"));
    // A memo in the select sent every post through the full check; the marks of the others send a post
    // there whenever another workstation wrote since it read.
    sql.SetSQLText(QStringLiteral("create table PROBE_COUNTER (ID integer not null primary key, COUNTER integer, "
                                  "NOTES blob sub_type text, TOUCH_1 integer, TOUCH_2 integer, TOUCH_3 integer)"));
    sql.ExecSQL();
    sql.SetSQLText(QStringLiteral("insert into PROBE_COUNTER (ID, COUNTER, NOTES) values (1, 0, 'counted')"));
    sql.ExecSQL();

    QProcessEnvironment environment;
    environment.insert(QString::fromLatin1(kPasswordVariable), server.SysdbaPassword());
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < Workstations; ++i) {
        children.push_back(std::make_unique<QProcess>());
        StartTestChild(*children.back(), QStringLiteral("sql-counter"),
                       {dataFile, QStringLiteral("COUNTED"), QString::number(Iterations), QString::number(i + 1)},
                       environment);
    }
    int posted = 0;
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(180000)) << "a workstation did not finish";
        const QString out = QString::fromLocal8Bit(child->readAllStandardOutput()).trimmed();
        ASSERT_EQ(child->exitCode(), 0) << child->readAllStandardError().toStdString();
        ASSERT_TRUE(out.startsWith(QStringLiteral("posted "))) << out.toStdString();
        posted += out.mid(7).toInt();
    }

    sql.SetSQLText(QStringLiteral("select COUNTER from PROBE_COUNTER where ID = 1"));
    sql.Open();
    const int counter = sql.Fields()[0]->AsInteger();
    sql.Close();
    EXPECT_GT(posted, 0);
    EXPECT_EQ(counter, posted) << "posts reported as done that the row does not show";
}

}  // namespace
