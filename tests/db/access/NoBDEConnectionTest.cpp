/*
 * Exercises database connections from the parsing of a connection string up to transactions and
 * error reports on live databases. An alias is looked up in a data file, its connection string
 * names a local file or a server, and queries then find the open connection by its DatabaseName.
 * The data file path is process-wide state, so the fixtures here that set it also reset it in
 * TearDown. Tests on NoBDEFixture act through database_ and compare the outcome with what the
 * fixture's own helpers read or write. Failures are checked both in the message for the user and
 * in the codes of the first error entry.
 */
#include "support/NoBDEFixture.h"

#include "db/connection/ServerProbe.h"
#include "platform/StringListValues.h"
#include "support/PrivateFirebirdServer.h"
#include "support/TestDatabaseName.h"

#include <QDir>
#include <QTemporaryDir>

TEST(ServerAddress, ComesOnlyFromHostAndPortForm) {
    struct Case {
        const char* connection;
        bool server;
        const char* host;
        int port;
    };
    // A path without a host part is local and yields no address. Port 3050 applies when no port is
    // given and also for the service name gds_db; a numeric port is taken whole, so 30555 is not
    // cut to four digits.
    const Case cases[] = {
        {"/data/db.fdb", false, "", 0},
        {"server:/data/db.fdb", true, "server", 3050},
        {"server/3051:/data/db.fdb", true, "server", 3051},
        // A "305" inside the file name says nothing about the port.
        {"server:C:\\data\\db3055.fdb", true, "server", 3050},
        {"127.0.0.1/30555:/data/db.fdb", true, "127.0.0.1", 30555},
        {"server/gds_db:/data/db.fdb", true, "server", 3050},
    };
    for (const Case& c : cases) {
        auto address = ServerAddressOf(QString::fromLatin1(c.connection));
        // Must be fatal: the lines below dereference the address, which is empty for a local path.
        ASSERT_EQ(address.has_value(), c.server) << c.connection;
        if (!c.server)
            continue;
        EXPECT_EQ(address->Host, QString::fromLatin1(c.host)) << c.connection;
        EXPECT_EQ(address->Port, c.port) << c.connection;
    }
}

namespace {

// A connection configured through a data file of the test's own.
class AliasFiles : public ::testing::Test {
protected:
    // Only names the data file; it does not exist until a test calls Write.
    void SetUp() override {
        dataFile_ = dir_.path() + QStringLiteral("/ostrivo_data.ini");
        TDatabase::SetDataFilePath(dataFile_);
    }
    // Both the path and the environment variable outlive the fixture, so leaving either set would
    // change how later tests in the process resolve aliases.
    void TearDown() override {
        TDatabase::SetDataFilePath(QString());
        qunsetenv("OSTRIVO_ALIAS_DIR");
    }
    void Write(const QString& file, const QString& section, const QString& key, const QString& value) {
        TIniFile(file).WriteString(section, key, value);
    }
    QTemporaryDir dir_;
    QString dataFile_;
};

}  // namespace

TEST_F(AliasFiles, MissingAliasNamesTheDataFile) {
    TDatabase db;
    // Nothing was written to the data file, so the lookup has to fail. The message must name that
    // file and show the line an administrator has to add to it.
    db.AliasName = QStringLiteral("NOWHERE");
    try {
        db.Open();
        FAIL() << "opened without an alias";
    } catch (const EAliasError& e) {
        EXPECT_EQ(e.AliasName(), "NOWHERE");
        EXPECT_TRUE(e.Message().contains(dataFile_)) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("NOWHERE=<path to your firebird database>")));
    }
    EXPECT_FALSE(db.Connected());
}

TEST_F(AliasFiles, AliasOnlyInTheFallbackFileWorks) {
    TestDatabase fixture;
    fixture.CloseAttachment();
    QTemporaryDir designDir;
    // The alias goes only into _Aliases.ini in the folder named by OSTRIVO_ALIAS_DIR. The main
    // data file has no entry, so a successful open proves that the fallback was used.
    Write(designDir.path() + QStringLiteral("/_Aliases.ini"), QStringLiteral("Aliases"), QStringLiteral("DESIGN"),
          fixture.Path());
    qputenv("OSTRIVO_ALIAS_DIR", designDir.path().toLocal8Bit());
    TDatabase db;
    db.AliasName = QStringLiteral("DESIGN");
    db.Open();
    EXPECT_TRUE(db.Connected());
    // The test never sets a dialect; opening the connection fills it in.
    EXPECT_EQ(ValueOfName(db.Params, QStringLiteral("SQLDialect")), "1");
    EXPECT_TRUE(Session().GetAliasNames().contains(QStringLiteral("DESIGN")));
}

TEST_F(AliasFiles, DevartSwitchIsReadButTheDriverIsNotAvailable) {
    struct Case { const char* value; bool on; };
    // The values t, TRUE and 1 switch the driver on, while yes and 0 leave it off. Each round
    // overwrites the same two keys and uses a new TDatabase, so no setting carries over.
    for (Case c : {Case{"t", true}, Case{"TRUE", true}, Case{"1", true}, Case{"yes", false}, Case{"0", false}}) {
        Write(dataFile_, QStringLiteral("Aliases"), QStringLiteral("DV"), QStringLiteral("/nonexistent/x.fdb"));
        Write(dataFile_, QStringLiteral("DevartDriver"), QStringLiteral("DV"), QString::fromLatin1(c.value));
        TDatabase db;
        db.AliasName = QStringLiteral("DV");
        try {
            db.Open();
        } catch (const EDatabaseError& e) {
            // The message tells the two routes apart: only a connection with the switch on may
            // complain about the missing driver. With the switch off, a failure must have some
            // other cause, such as the path.
            if (c.on)
                EXPECT_TRUE(e.Message().contains(QStringLiteral("not available on this system"))) << c.value;
            else
                EXPECT_FALSE(e.Message().contains(QStringLiteral("not available on this system"))) << c.value;
        }
        // Checked outside the try block because the switch must have been read even when opening
        // failed.
        EXPECT_EQ(db.UseDevartDriver, c.on) << c.value;
    }
}

TEST_F(AliasFiles, UnreachableServerIsReportedWithTheConnectionString) {
    // A loopback port nobody listens on.
    Write(dataFile_, QStringLiteral("Aliases"), QStringLiteral("SRV"), QStringLiteral("127.0.0.1/1:/data/db.fdb"));
    TDatabase db;
    db.AliasName = QStringLiteral("SRV");
    try {
        db.Open();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Could not connect to the database server at: '127.0.0.1' on port 1.")))
            << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("(Admin info: connection string = '127.0.0.1/1:/data/db.fdb'.)")));
    }
}

TEST_F(NoBDEFixture, SessionFindsConnectionsIgnoringCase) {
    // The connection's name is given here in lower case on purpose. An unknown name returns null
    // instead of throwing, so callers have to test the result.
    EXPECT_EQ(Session().FindDatabase(QStringLiteral("ostrivo32q")), database_.get());
    EXPECT_EQ(Session().FindDatabase(QStringLiteral("other")), nullptr);
    EXPECT_TRUE(Session().GetDatabaseNames().contains(TestDatabaseName()));
}

TEST_F(NoBDEFixture, EngineVersionIsTheDottedVersionAsANumber) {
    QString text = Scalar(QStringLiteral("SELECT rdb$get_context('SYSTEM', 'ENGINE_VERSION') from rdb$database")).toString();
    // Dropping the dots turns 3.0.0 into 300, the lowest value accepted below. A two-digit last
    // part adds a digit: 3.0.10 becomes 3010.
    EXPECT_EQ(database_->FBVersion(), text.remove(u'.').toInt());
    EXPECT_GE(database_->FBVersion(), 300);
}

TEST_F(NoBDEFixture, SecondStartTransactionIsRefusedAndTheFirstGoesOn) {
    Exec(QStringLiteral("create table T1 (ID integer not null primary key)"));
    database_->StartTransaction();
    try {
        database_->StartTransaction();
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), 10256);
        EXPECT_EQ(e.Message(), "A user transaction is already in progress.");
    }
    // The refused call must leave the first transaction usable. The insert below finds the
    // connection by name and runs in that transaction, and the commit then makes its row count.
    EXPECT_TRUE(database_->InTransaction());
    TLiteQuery insert;
    insert.SetDatabaseName(TestDatabaseName());
    insert.SetSQLText(QStringLiteral("insert into T1 (ID) values (1)"));
    insert.ExecSQL();
    database_->Commit();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from T1")).toInt(), 1);
}

TEST_F(NoBDEFixture, ClosingWithAnOpenTransactionKeepsNothingHalfDone) {
    Exec(QStringLiteral("create table T1 (ID integer not null primary key)"));
    database_->StartTransaction();
    TLiteQuery insert;
    insert.SetDatabaseName(TestDatabaseName());
    insert.SetSQLText(QStringLiteral("insert into T1 (ID) values (1)"));
    insert.ExecSQL();
    // Closing without a commit has to roll the insert back. The table itself was created before
    // the transaction began, so it is still there to be counted, with 0 rows.
    database_->Close();
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from T1")).toInt(), 0);
}

// Reads outside a user transaction share one read-only transaction, and each still sees what another
// attachment committed just before it; a user transaction reads in itself.
TEST_F(NoBDEFixture, ReadsShareOneTransactionAndSeeWhatOthersCommitted) {
    Exec(QStringLiteral("create table T1 (ID integer not null primary key, NAME varchar(10))"));
    Exec(QStringLiteral("insert into T1 (ID, NAME) values (1, 'one')"));
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Ostrivo32Q"));
    q.SetSQLText(QStringLiteral("select NAME from T1 where ID = 1"));
    // Closing after each read makes the next call run the select again instead of returning the
    // row already fetched.
    auto nameNow = [&q] {
        q.Open();
        const QString name = q.Fields()[0]->AsString();
        q.Close();
        return name;
    };
    EXPECT_EQ(nameNow(), QStringLiteral("one"));
    // Two calls return the same transaction, so separate reads do not start one each.
    EXPECT_EQ(database_->ReadTransaction(), database_->ReadTransaction());
    Exec(QStringLiteral("update T1 set NAME = 'two' where ID = 1"));  // the fixture's own attachment
    // The update was committed by another attachment after the first read. Sharing one transaction
    // must not freeze the data at that earlier state.
    EXPECT_EQ(nameNow(), QStringLiteral("two"));
    database_->StartTransaction();
    // While a user transaction is open it also serves the reads, so they see its own uncommitted
    // changes.
    EXPECT_EQ(database_->ReadTransaction().get(), database_->UserTransaction());
    database_->Commit();
    // A new connection reads in a transaction of its own.
    const auto before = database_->ReadTransaction();
    database_->Close();
    database_->Open();
    // The transaction taken before Close must not be handed out again, since it belonged to the
    // connection that has ended.
    EXPECT_NE(database_->ReadTransaction(), before);
    EXPECT_EQ(nameNow(), QStringLiteral("two"));
}

TEST_F(NoBDEFixture, KeyViolationIsRecognisedByItsFirstEntry) {
    Exec(QStringLiteral("create table T1 (ID integer not null primary key)"));
    Exec(QStringLiteral("insert into T1 (ID) values (1)"));
    TLiteQuery insert;
    insert.SetDatabaseName(TestDatabaseName());
    insert.SetSQLText(QStringLiteral("insert into T1 (ID) values (:ID)"));
    // The row with ID 1 already exists, so this value forces the primary key conflict.
    insert.ParamByName(QStringLiteral("ID")).SetAsInteger(1);
    try {
        insert.ExecSQL();
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_TRUE(IsKeyViolation(e));
        // The exception carries a plain sentence for the user, while its first entry keeps the
        // server's wording and codes. Code that needs the cause should therefore use
        // IsKeyViolation or the entry, not the message text.
        EXPECT_EQ(e.Message(),
                  "The attempt to save your data was not successful due to a conflicting ID.  Please try to save again.");
        EXPECT_EQ(e.Errors(0).ErrorCode(), 0x2601);
        EXPECT_EQ(e.Errors(0).NativeError(), 65);
        EXPECT_TRUE(e.Errors(0).Message().contains(QStringLiteral("PRIMARY or UNIQUE KEY")));
    }
}

// Code 12 yields entry code 10036, which is 0x27 x 256 + 0x34, its category and subcode joined.
// That sum is no general rule: code 16 has category 0x11 and subcode 0 but entry code 10257. Code
// 3 shows that an error without details still gets one entry, filled with zeros.
TEST(EngineErrorTable, EntriesFollowTheErrorCode) {
    struct Case { uint16_t code; uint8_t category; uint8_t subCode; int32_t native; int32_t entryCode; };
    for (Case c : {Case{12, 0x27, 0x34, -902, 10036}, Case{16, 0x11, 0, 0, 10257}, Case{3, 0, 0, 0, 0}}) {
        EDBEngineError e(QStringLiteral("some failure"), c.code);
        EXPECT_EQ(e.ErrorCode(), c.code);
        // Fatal because the checks below read entry 0.
        ASSERT_EQ(e.ErrorCount(), 1);
        EXPECT_EQ(e.Errors(0).Category(), c.category);
        EXPECT_EQ(e.Errors(0).SubCode(), c.subCode);
        EXPECT_EQ(e.Errors(0).NativeError(), c.native);
        EXPECT_EQ(e.Errors(0).ErrorCode(), c.entryCode);
        EXPECT_EQ(e.Message(), "some failure");
    }
}

namespace {

// Serves a copy of the template database from a private server, so that connections go through a
// host and port instead of opening the file directly. Each test gets its own server, database copy
// and data file.
class ServerConnection : public ::testing::Test {
protected:
    void SetUp() override {
        // A missing server fails the test instead of skipping it, and the fatal check keeps the
        // test body from running without server_.
        ASSERT_TRUE(PrivateFirebirdServer::IsAvailable()) << PrivateFirebirdServer::MissingReason();
        server_ = std::make_unique<PrivateFirebirdServer>();
        QString path = server_->DataFolder() + QStringLiteral("/served.fdb");
        QFile::copy(TestDatabase::TemplatePath(false), path);
        // Set explicitly so that access to the served copy does not depend on the template's own
        // permissions.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        dataFile_ = dir_.path() + QStringLiteral("/ostrivo_data.ini");
        TIniFile(dataFile_).WriteString(QStringLiteral("Aliases"), QStringLiteral("SERVED"), server_->ConnectionString(path));
        TDatabase::SetDataFilePath(dataFile_);
    }
    void TearDown() override { TDatabase::SetDataFilePath(QString()); }
    // Returns a configured but unopened connection, which the caller owns and opens. AliasName
    // selects the database through the data file; DatabaseName is the name under which queries
    // find the connection.
    std::unique_ptr<TDatabase> Connection(const QString& password) {
        auto db = std::make_unique<TDatabase>();
        db->AliasName = QStringLiteral("SERVED");
        db->DatabaseName = QStringLiteral("Served");
        SetValueOfName(db->Params, QStringLiteral("User_Name"), PrivateFirebirdServer::SysdbaUser());
        SetValueOfName(db->Params, QStringLiteral("Password"), password);
        return db;
    }
    QTemporaryDir dir_;
    QString dataFile_;
    std::unique_ptr<PrivateFirebirdServer> server_;
};

}  // namespace

TEST_F(ServerConnection, OpensOnAFiveDigitPortAndRunsThePreConnectHookOnce) {
    // Counts the calls of the hook. After open, close and open again the count must still be 1, so
    // the hook belongs to the object's first opening and not to each one.
    struct Hooked : TDatabase {
        int hooks = 0;
        void PreConnect() override { ++hooks; }
    };
    Hooked db;
    db.AliasName = QStringLiteral("SERVED");
    SetValueOfName(db.Params, QStringLiteral("User_Name"), PrivateFirebirdServer::SysdbaUser());
    SetValueOfName(db.Params, QStringLiteral("Password"), server_->SysdbaPassword());
    db.Open();
    EXPECT_TRUE(db.Connected());
    db.Close();
    db.Open();
    EXPECT_EQ(db.hooks, 1);
}

TEST_F(ServerConnection, WrongPasswordIsAMisconfiguredLoginError) {
    auto db = Connection(QStringLiteral("not-the-password"));
    try {
        db->Open();
        FAIL() << "the server accepted a wrong password";
    } catch (const EDBEngineError& e) {
        // Code 12 with entry 10036 and category 0x27 is the login row of the table checked in
        // EngineErrorTable, here produced by a real server.
        EXPECT_EQ(e.ErrorCode(), 12);
        EXPECT_EQ(e.Errors(0).ErrorCode(), 10036);
        EXPECT_EQ(e.Errors(0).Category(), 0x27);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("user name and password"))) << e.Message().toStdString();
    }
    EXPECT_FALSE(db->Connected());
}

TEST_F(ServerConnection, LostConnectionSaysTheNetworkRequestFailed) {
    auto db = Connection(server_->SysdbaPassword());
    db->Open();
    // The server dies after a successful open, so the failure first shows when the query is
    // opened. The db object has to stay alive until then because the query looks it up as
    // "Served".
    server_->Kill();
    TLiteQuery query;
    query.SetDatabaseName(QStringLiteral("Served"));
    query.SetSQLText(QStringLiteral("select count(*) from rdb$relations"));
    try {
        query.Open();
        FAIL() << "a query ran on a dead server";
    } catch (const EDBEngineError& e) {
        // Either wording is accepted, as the loss can be reported in both ways.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Unable to complete network request to host")) ||
                    e.Message().contains(QStringLiteral("connection lost")))
            << e.Message().toStdString();
    }
}
