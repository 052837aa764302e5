// The database utility: field-type names and column types, adding a column, display names of tables,
// and what the reconnection does when the error is not a broken connection or cannot be mended.
#include "support/NoBDEFixture.h"
#include "db/connection/Dbutil.h"
#include "db/sql/tvnQueryComponent.h"
#include "db/datasets/tvnClientDataSet.h"
#include "db/datasets/tvnQueryProvider.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/TestDatabaseName.h"

#include <gtest/gtest.h>

namespace {

// Runs one table through three functions: code to name, name back to code, and name with a length
// to a column type. The way back starts from the name, since column types are not unique: codes 3
// and 4 both give INTEGER, and 9 and 11 both give DATE.
TEST(DBUtilityFieldTypes, NamesAndColumnTypesFollowTheTypeCodes) {
    struct Case {
        int code;
        const char* name;
        const char* sql;  // with Length 10
    };
    // The length of 10 shows up only in some types: String becomes CHARACTER(10) and Memo
    // BLOB(10,1), while Integer ignores it. Code 14 has no row here.
    const Case cases[] = {
        {0, "Unknown", ""},           {1, "String", "CHARACTER(10)"}, {2, "SmallInt", "SMALLINT"},
        {3, "Integer", "INTEGER"},    {4, "Word", "INTEGER"},         {5, "Boolean", "BOOLEAN"},
        {6, "Float", "FLOAT(10,0)"},  {7, "Currency", "MONEY"},       {8, "BCD", "BCD"},
        {9, "Date", "DATE"},          {10, "Time", "TIME"},           {11, "DateTime", "DATE"},
        {12, "Bytes", "BYTES(10)"},   {13, "VarBytes", "VarBytes"},   {15, "Blob", "Blob"},
        {16, "Memo", "BLOB(10,1)"},   {17, "Graphic", "BLOB(10,5)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TDBUtility::FTypetoFStr(c.code), c.name) << c.code;
        EXPECT_EQ(TDBUtility::FStrtoFType(QString::fromLatin1(c.name)), c.code) << c.name;
        EXPECT_EQ(TDBUtility::FStrToSQLStr(QString::fromLatin1(c.name), 10), c.sql) << c.name;
    }
    // Names compare exactly; codes outside the table have no name.
    EXPECT_EQ(TDBUtility::FStrtoFType(QStringLiteral("string")), 0);
    // An unknown name yields an empty column type and no exception, so a caller has to test for
    // empty before building SQL from it.
    EXPECT_EQ(TDBUtility::FStrToSQLStr(QStringLiteral("string"), 10), "");
    // 14 is the gap between VarBytes and Blob, and 18 lies just past Graphic.
    EXPECT_EQ(TDBUtility::FTypetoFStr(14), "");
    EXPECT_EQ(TDBUtility::FTypetoFStr(18), "");
}

TEST(DBUtilityNames, DisplayNamesOfIdentifiersAndTables) {
    EXPECT_EQ(TDBUtility::MakeNiceName(QStringLiteral("MemberName")), "Member Name");
    // A space goes before each capital after the first, and the underscore becomes a space too.
    // That is why two spaces stand between R and I.
    EXPECT_EQ(TDBUtility::MakeNiceName(QStringLiteral("MEMBER_ID")), "M E M B E R  I D");

    // With no data set attached, the name comes from the source itself, less its ending:
    // MemberSource gives Member.
    TDataSource bare;
    bare.SetName(QStringLiteral("MemberSource"));
    EXPECT_EQ(TDBUtility::ExtractTableName(&bare), "Member");

    // An attached data set takes precedence over the source's own name. ChargeItemsSDS loses SDS
    // and is split into Charge Items, where ChargeSource would have given Charge.
    TClientDataSet charges;
    charges.SetName(QStringLiteral("ChargeItemsSDS"));
    TDataSource chargeSource(&charges);
    chargeSource.SetName(QStringLiteral("ChargeSource"));
    EXPECT_EQ(TDBUtility::ExtractTableName(&chargeSource), "Charge Items");

    // The endings come off in their order, each from what the one before left.
    TClientDataSet stacked;
    stacked.SetName(QStringLiteral("DuesTableQuery"));
    TDataSource stackedSource(&stacked);
    // Only Query is removed. What is left, DuesTable, keeps its last word and is merely split.
    EXPECT_EQ(TDBUtility::ExtractTableName(&stackedSource), "Dues Table");

    TtvnSQLDataSet payments;
    payments.SetName(QStringLiteral("PaymentBDS"));
    // For this kind of data set the entry in the table list is used, not the name PaymentBDS. Here
    // an upper-case identifier becomes whole capitalised words, unlike the letter by letter result
    // of MakeNiceName above.
    payments.TableList().Add(QStringLiteral("MEMBER_PAYMENT_DATE"));
    TDataSource paymentSource(&payments);
    EXPECT_EQ(TDBUtility::ExtractTableName(&paymentSource), "Member Payment Date");
}

// The match is by name and the first in the list wins: other comes before own, so it is found
// although it feeds a different object. A source without a data set is passed over. When nothing
// matches, found is set to null and does not keep the pointer from the earlier call.
TEST(DBUtilityNames, FindDataSourceMatchesTheDataSetName) {
    TClientDataSet member, sameName;
    member.SetName(QStringLiteral("MemberBDS"));
    sameName.SetName(QStringLiteral("MemberBDS"));
    TDataSource empty, other(&sameName), own(&member);
    TDBUtility utility;
    TDataSource* found = nullptr;
    EXPECT_TRUE(utility.FindDataSource({&empty, &other, &own}, &member, found));
    EXPECT_EQ(found, &other);
    TClientDataSet stranger;
    stranger.SetName(QStringLiteral("Stranger"));
    EXPECT_FALSE(utility.FindDataSource({&empty, &own}, &stranger, found));
    EXPECT_EQ(found, nullptr);
}

// Gives each test a small table of two columns and one row to alter. The base class has to be set
// up first, because Exec works on the database it provides.
class DBUtilityDatabase : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("CREATE TABLE PROBE_ADDF (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))"));
        Exec(QStringLiteral("INSERT INTO PROBE_ADDF (ID, NAME) VALUES (1, 'one')"));
    }
    // Reads a column's type from the Firebird catalogue as "type/length": a CHAR(12) gives 14/12
    // and an INTEGER 8/4. Text columns report characters, and others fall back to bytes through
    // COALESCE. The name is pasted into the query, so it must be written as the catalogue stores
    // it, in upper case.
    QString ColumnType(const QString& column) {
        return Scalar(QStringLiteral(
                          "SELECT f.RDB$FIELD_TYPE || '/' || COALESCE(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH) FROM RDB$RELATION_FIELDS r "
                          "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                          "WHERE r.RDB$RELATION_NAME = 'PROBE_ADDF' AND r.RDB$FIELD_NAME = '%1'")
                          .arg(column))
            .toString();
    }
    TDialogTestScope dialogs_;
};

TEST_F(DBUtilityDatabase, AddFieldAltersTheMainTableOfTheDataSetsQuery) {
    // The form owns the query, the provider and the client data set, and deletes them at the end.
    // The client data set knows its provider only by name, so AddField has to get from there to
    // the query and its FROM clause to learn which table to alter.
    QObject form;
    auto* query = new TtvnQuery(&form);
    query->SetName(QStringLiteral("ProbeQuery"));
    query->SetDatabaseName(TestDatabaseName());
    query->SetSQLText(QStringLiteral("SELECT ID, NAME FROM probe_addf"));
    auto* provider = new TQueryProvider(&form, QStringLiteral("ProbeProvider"));
    provider->SetDataSet(query);
    auto* cds = new TtvnClientDataSet(&form);
    cds->SetProviderName(QStringLiteral("ProbeProvider"));
    cds->Open();

    TDBUtility utility;
    EXPECT_TRUE(utility.AddField(*cds, QStringLiteral("NOTE_TEXT"), QStringLiteral("String"), 12));
    // AddField leaves the data set closed, so a caller that goes on using it has to open it again.
    EXPECT_FALSE(cds->Active());
    EXPECT_EQ(ColumnType(QStringLiteral("NOTE_TEXT")), "14/12");  // CHAR(12)
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

// The table name arrives as a file name in lower case. The ending .db is dropped and PROBE_ADDF is
// altered. A length of 0 does no harm here, as INTEGER takes none.
TEST_F(DBUtilityDatabase, AddFieldTakesTheTableOfAFileNameAndRefusesWhatIsNoIdentifier) {
    TDBUtility utility;
    EXPECT_TRUE(utility.AddFieldToTable(QStringLiteral("probe_addf.db"), nullptr, QStringLiteral("AMOUNT"),
                                        QStringLiteral("Integer"), 0));
    EXPECT_EQ(ColumnType(QStringLiteral("AMOUNT")), "8/4");

    // Each refusal is shown as an error and leaves the table as it was.
    struct Case {
        const char* table;
        const char* field;
        const char* type;
    };
    // The first three rows have a table or field name that is more than one identifier. The fourth
    // fails on its type, since type names compare exactly and "string" is unknown.
    const Case refused[] = {
        {"PROBE_ADDF", "X INTEGER, Y", "Integer"},
        {"PROBE_ADDF", "Z; DROP TABLE PROBE_ADDF", "Integer"},
        {"PROBE_ADDF ADD W INTEGER", "V", "Integer"},
        {"PROBE_ADDF", "UNKNOWN_TYPE", "string"},
        {"PROBE_ADDF", "AMOUNT", "Integer"},  // the column exists already
    };
    for (const Case& c : refused) {
        // Each refusal opens one dialog, so one answer is queued for each call.
        TDialogTestHook::Push(mrOk);
        EXPECT_FALSE(utility.AddFieldToTable(QString::fromLatin1(c.table), nullptr, QString::fromLatin1(c.field),
                                             QString::fromLatin1(c.type), 0))
            << c.field;
    }
    ASSERT_EQ(TDialogTestHook::Shown().size(), std::size(refused));
    for (const TDialogRequest& shown : TDialogTestHook::Shown())
        EXPECT_EQ(shown.type, mtError);
    // ID and NAME from the set-up plus AMOUNT make three; a refused call that still altered the
    // table would change the count.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PROBE_ADDF'"))
                  .toInt(),
              3);
}

TEST_F(DBUtilityDatabase, TheOlderInterfaceRefusesQuietly) {
    TDBUtility utility;
    EXPECT_FALSE(utility.Deletefield(QStringLiteral("PROBE_ADDF"), QStringLiteral("NAME")));
    try {
        utility.FStrTOFDesc(QStringLiteral("String"));
        // FAIL returns from the test and throws nothing, so the handler below sees only what the
        // call above threw.
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "TDBUtility.FStrTOFDesc not implemented");
    }
    EXPECT_EQ(TDBUtility::BoolToIBLog(true), "T");
    // The comparison is exact: only the upper-case letter written by BoolToIBLog could count as
    // true.
    EXPECT_FALSE(TDBUtility::IBLogtoBool(QStringLiteral("t")));
}

// Uses a genuine server error, a missing table, on a healthy connection. The result 0 means
// nothing was done, and no answer is queued because no dialog may appear.
TEST_F(DBUtilityDatabase, AnErrorThatIsNoBrokenConnectionIsLeftAloneAndAsksNothing) {
    TDBUtility utility;
    TQuery query;
    query.SetDatabaseName(TestDatabaseName());
    query.SetSQLText(QStringLiteral("SELECT * FROM PROBE_NO_SUCH_TABLE"));
    try {
        query.Open();
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_EQ(utility.CheckAndReconnectDatabase(database_.get(), e, true, {&query}), 0);
    }
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    EXPECT_TRUE(database_->Connected());
}

TEST_F(DBUtilityDatabase, DecliningTheReconnectionOrFailingThreeTimesGivesTwo) {
    TDBUtility utility;
    utility.ApplicationMsgName = [] { return QStringLiteral("Ostrivo"); };
    // Without this the three failing tries below would each cost their waiting time.
    utility.ReconnectWaitMs = 0;
    // The connection is in fact still up. The utility takes the error's text as the sign of a
    // broken one.
    EDatabaseError broken(QStringLiteral("Unable to complete network request to host \"office\".\nconnection lost"));

    TDialogTestHook::Push(mrNo);
    EXPECT_EQ(utility.CheckAndReconnectDatabase(database_.get(), broken, true), 2);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    // This refers into the hook's own list, so it must not be used after the Reset further down.
    const TDialogRequest& question = TDialogTestHook::Shown().front();
    EXPECT_EQ(question.type, mtError);
    EXPECT_EQ(question.buttons, mbYesNo);
    EXPECT_TRUE(question.text.startsWith(QStringLiteral("The connection to the database has been broken")));
    EXPECT_TRUE(question.text.endsWith(QStringLiteral("you will have to close Ostrivo.")));
    EXPECT_TRUE(database_->Connected());
    EXPECT_EQ(utility.FNumberofAttempts, 0u);

    // A connection whose database has gone cannot be reopened.
    TDatabase lost;
    lost.DatabaseName = QStringLiteral("Lost");
    lost.AliasName = QStringLiteral("OVLOST");
    // The alias leads to a file that was never made, so each try to open it fails.
    TIniFile(dataFile_).WriteString(QStringLiteral("Aliases"), QStringLiteral("OVLOST"),
                                    db_->Folder() + QStringLiteral("/gone.fdb"));
    // Clears the first question away, so that the count of two below covers only this run: the
    // question and the closing message.
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrYes);
    TDialogTestHook::Push(mrOk);
    EXPECT_EQ(utility.CheckAndReconnectDatabase(&lost, broken, true), 2);
    EXPECT_EQ(utility.FNumberofAttempts, 3u);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 2u);
    EXPECT_EQ(TDialogTestHook::Shown().back().text,
              "The connection could not be reestablised after three tries.  Please close Ostrivo and try again");
}

}  // namespace
