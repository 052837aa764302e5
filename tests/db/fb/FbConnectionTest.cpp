// Attaching, creating and closing databases through the embedded engine.
#include "db/fb/FbAttachment.h"
#include "db/fb/FbCursor.h"
#include "db/fb/FbError.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include "support/TestDatabase.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Takes databases through creating, opening, closing, moving and dropping, and judges each step by
// a query, the file on disk or the FbError thrown. ScalarOn is the probe for attachments a test
// opens itself: it reads in a transaction of its own and returns the first column of the first
// row, or an invalid QVariant when no row comes. It never commits, so it suits reads only. Its
// cursor, statement and transaction are gone when it returns, so a test may close the attachment
// straight after.
QVariant ScalarOn(FbAttachment& attachment, const QString& sql) {
    FbTransaction transaction(attachment);
    FbStatement statement(attachment, transaction, sql);
    FbCursor cursor = statement.OpenCursor(transaction);
    std::vector<QVariant> row;
    return cursor.Fetch(row) ? row.at(0) : QVariant();
}

TEST(FbConnection, CreatesDatabaseInTheAskedDialectWithUtf8AndReopensIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.fdb"));
    for (int dialect : {1, 3}) {
        // Each dialect gets a file of its own, new.fdb1 and new.fdb3, because creating over an
        // existing file fails.
        const QString file = path + QString::number(dialect);
        FbConnectParams params = TestDatabase::Params();
        params.sqlDialect = dialect;
        FbAttachment attachment;
        attachment.Create(file, params, 8192, false);
        ASSERT_TRUE(attachment.IsOpen());
        EXPECT_EQ(ScalarOn(attachment, QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE")).toInt(), dialect);
        EXPECT_EQ(ScalarOn(attachment, QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")).toInt(), 8192);
        EXPECT_EQ(ScalarOn(attachment, QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE"))
                      .toString()
                      .trimmed(),
                  QStringLiteral("UTF8"));
        attachment.Close();
        EXPECT_FALSE(attachment.IsOpen());
        attachment.Close();   // closing twice is harmless

        // The same object is opened again, so Close must leave it fit for another connection and
        // not merely shut.
        attachment.Open(file, params);
        EXPECT_TRUE(attachment.IsAlive());
        EXPECT_EQ(ScalarOn(attachment, QStringLiteral("SELECT CURRENT_USER FROM RDB$DATABASE")).toString().trimmed(),
                  QStringLiteral("SYSDBA"));
    }
}

TEST(FbConnection, ReportsEngineVersionAndStaysAliveUntilClosed) {
    TestDatabase db;
    FbAttachment& attachment = db.Attachment();
    const QString version = attachment.ServerVersionText();
    EXPECT_TRUE(version.startsWith(QLatin1String("3.0."))) << version.toStdString();
    EXPECT_NO_THROW(attachment.Ping());
    EXPECT_TRUE(attachment.IsAlive());
    attachment.Close();
    EXPECT_FALSE(attachment.IsAlive());
    // On a closed attachment IsAlive answers false, while Ping reports the same state by throwing.
    EXPECT_THROW(attachment.Ping(), FbError);
}

TEST(FbConnection, OpeningAMissingFileFailsWithFirebirdsMessage) {
    QTemporaryDir dir;
    FbAttachment attachment;
    try {
        attachment.Open(dir.filePath(QStringLiteral("missing.fdb")), TestDatabase::Params());
        FAIL() << "opened a file that does not exist";
    } catch (const FbError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("missing.fdb"))) << e.Message().toStdString();
        EXPECT_NE(e.GdsCode(), 0);
        EXPECT_FALSE(attachment.IsOpen());
    }
}

TEST(FbConnection, CreatingOverAnExistingFileFailsAndLeavesItIntact) {
    TestDatabase db;
    db.ExecScript(QStringLiteral("CREATE TABLE KEEP_ME (ID INTEGER NOT NULL PRIMARY KEY);"));
    // Closed first, so that the size is taken from a file no longer in use and the Create below
    // meets an existing file, not an open one.
    db.CloseAttachment();
    const qint64 size = QFileInfo(db.Path()).size();
    FbAttachment attachment;
    EXPECT_THROW(attachment.Create(db.Path(), TestDatabase::Params()), FbError);
    EXPECT_EQ(QFileInfo(db.Path()).size(), size);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'KEEP_ME'")).toInt(),
              1);
}

TEST(FbConnection, MovedAttachmentKeepsTheConnectionAndClosingRollsBackOpenWork) {
    TestDatabase db;
    db.ExecScript(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY);"));
    FbAttachment first = FbAttachment::Opened(db.Path(), TestDatabase::Params());
    FbAttachment second = std::move(first);
    // Reading the moved-from object is deliberate: it must count as closed, or two objects would
    // claim one connection.
    EXPECT_FALSE(first.IsOpen());
    ASSERT_TRUE(second.IsOpen());

    // Both objects outlive the connection they were made on, so Close has to leave them inert: the
    // transaction inactive, the statement throwing.
    FbTransaction transaction(second);
    FbStatement insert(second, transaction, QStringLiteral("INSERT INTO T (ID) VALUES (?)"));
    insert.Execute(transaction, {1});
    second.Close();   // the transaction is still active: it must be rolled back, not committed
    EXPECT_FALSE(transaction.IsActive());
    EXPECT_THROW(insert.Execute(transaction, {2}), FbError);
    // Counted through the connection of db, which sees committed rows only: 0 proves the rollback,
    // a commit on closing would give 1.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
}

TEST(FbConnection, DropDeletesTheDatabaseFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drop.fdb"));
    FbAttachment attachment;
    attachment.Create(path, TestDatabase::Params(), 8192, false);
    ASSERT_TRUE(QFileInfo::exists(path));
    attachment.Drop();
    EXPECT_FALSE(attachment.IsOpen());
    EXPECT_FALSE(QFileInfo::exists(path));
}

}  // namespace
