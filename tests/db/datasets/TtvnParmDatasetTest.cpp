// The parameter data set on a real database: the name/value rows of the master's current record come
// back as one record with a field per attribute, and edits, inserts and deletes go back into the rows
// (written on by a live query over the value table).
#include "db/datasets/tvnParmDataset.h"

#include "support/NoBDEFixture.h"
#include "support/SqlTestPrinting.h"

#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"
#include "support/TestDatabaseName.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kAlias = TestDatabaseName();

// Sets up a master query over three members, a structure query listing the attributes with their
// type codes, and a live query over the value rows, all joined by the parameter data set. A test
// adds its rows, calls UseValueTable or UseHistoryTable to wire the data set, then opens the
// master and after it the parameter data set. Results are checked twice: through the fields, and
// by reading the tables directly.
class TtvnParmDatasetTest : public NoBDEFixture {
protected:
    // The base set-up comes first, because the statements below already run on its database.
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("create table PROBE_PARM_MEMBER (MEMBER_ID integer not null primary key, NAME varchar(30))"));
        Exec(QStringLiteral("create table PROBE_PARM_STRUCT (FIELD_NAME varchar(40) not null, TYPE_CODE integer)"));
        // The key allows one row per member and attribute. A value sits in one of three columns:
        // plain text, memo or blob.
        Exec(QStringLiteral("create table PROBE_PARM_VALUE (MEMBER_ID integer not null, PARM_CODE varchar(40) not null, "
                            "PARM_VALUE varchar(255), PARM_MEMO blob sub_type 1, PARM_BLOB blob, "
                            "primary key (MEMBER_ID, PARM_CODE))"));
        // The date is part of the key here, so one member can hold the same attribute once per
        // date.
        Exec(QStringLiteral("create table PROBE_PARM_HISTORY (MEMBER_ID integer not null, HIST_DATE date not null, "
                            "PARM_CODE varchar(40) not null, PARM_VALUE varchar(255), ENTERED_BY varchar(20), "
                            "primary key (MEMBER_ID, HIST_DATE, PARM_CODE))"));
        for (int id : {1, 2, 3})
            Exec(QStringLiteral("insert into PROBE_PARM_MEMBER values (%1, 'Member %1')").arg(id));
        // Each entry is an attribute name and its type code. The key columns are listed as well,
        // because the combined record has fields for them too. The tests show how codes come back:
        // 5 is read as a boolean, 8 as currency, 9 as a date.
        for (const char* row : {"'MEMBER_ID', 3", "'HIST_DATE', 11", "'NOTE', 1", "'VISITS', 3", "'ACTIVE', 5",
                                "'RATE', 8", "'SEEN', 9", "'REMARKS', 16", "'PHOTO', 15", "'ENTERED_BY', 1"})
            Exec(QStringLiteral("insert into PROBE_PARM_STRUCT values (%1)").arg(QLatin1String(row)));

        // The component names matter: the messages expected in ConfigurationErrorsStopTheOpen
        // quote them.
        master_.SetName(QStringLiteral("MemberQuery"));
        master_.SetDatabaseName(kAlias);
        master_.SetSQLText(QStringLiteral("select MEMBER_ID, NAME from PROBE_PARM_MEMBER order by MEMBER_ID"));
        // The master must be editable, since one test posts it to see the pending attribute edit
        // go along.
        master_.SetRequestLive(true);
        masterSource_.SetName(QStringLiteral("MemberSource"));
        masterSource_.SetDataSet(&master_);
        structure_.SetName(QStringLiteral("StructQuery"));
        structure_.SetDatabaseName(kAlias);
    }

    // The attributes of one record per member (no extra keys).
    void UseValueTable(const QString& structureWhere = QStringLiteral("FIELD_NAME not in ('HIST_DATE', 'ENTERED_BY')")) {
        // The default condition drops two of the ten structure rows, leaving MEMBER_ID and seven
        // attributes. Nothing is opened here, so a test can still change properties before the
        // open.
        structure_.SetSQLText(QStringLiteral("select FIELD_NAME, TYPE_CODE from PROBE_PARM_STRUCT where ") + structureWhere);
        values_.SetName(QStringLiteral("ValueQuery"));
        values_.SetDatabaseName(kAlias);
        // Selects the rows of all members; the parameter data set shows just those of the master's
        // current one.
        values_.SetSQLText(QStringLiteral("select * from PROBE_PARM_VALUE"));
        // Edits of the combined record are written through this query, so it has to be live.
        values_.SetRequestLive(true);
        parm_.SetName(QStringLiteral("MemberParms"));
        parm_.ValueTable = &values_;
        parm_.StructureTable = &structure_;
        parm_.SetParmMasterDataSource(&masterSource_);
        // The column has the same name in the master and in the value table.
        parm_.MasterKeyFieldNames = QStringLiteral("MEMBER_ID");
        parm_.ParmCodeFieldName = QStringLiteral("PARM_CODE");
        parm_.ParmValueFieldName = QStringLiteral("PARM_VALUE");
        parm_.ParmMemoFieldName = QStringLiteral("PARM_MEMO");
        parm_.ParmBlobFieldName = QStringLiteral("PARM_BLOB");
        parm_.StructCodeFieldName = QStringLiteral("FIELD_NAME");
        parm_.StructCodeTypeFieldName = QStringLiteral("TYPE_CODE");
    }

    // Several records per member, one per history date.
    void UseHistoryTable() {
        // ENTERED_BY is let into the structure on purpose of the ignore list below, which names
        // it.
        structure_.SetSQLText(QStringLiteral("select FIELD_NAME, TYPE_CODE from PROBE_PARM_STRUCT "
                                             "where FIELD_NAME in ('MEMBER_ID', 'HIST_DATE', 'NOTE', 'VISITS', 'ENTERED_BY')"));
        values_.SetName(QStringLiteral("HistoryQuery"));
        values_.SetDatabaseName(kAlias);
        values_.SetSQLText(QStringLiteral("select * from PROBE_PARM_HISTORY"));
        values_.SetRequestLive(true);
        parm_.SetName(QStringLiteral("HistoryParms"));
        parm_.ValueTable = &values_;
        parm_.StructureTable = &structure_;
        parm_.SetParmMasterDataSource(&masterSource_);
        parm_.MasterKeyFieldNames = QStringLiteral("MEMBER_ID");
        // The spaces and the closing semicolon are not part of a name: the list must still give
        // exactly one extra key, which ExtraKeysGiveOneRecordPerCombination checks.
        parm_.ExtraKeyFieldNames = QStringLiteral(" HIST_DATE ;");
        parm_.IgnoreFieldNames = QStringLiteral("ENTERED_BY");
        parm_.ParmCodeFieldName = QStringLiteral("PARM_CODE");
        // This table has no memo or blob column, so those two names stay unset.
        parm_.ParmValueFieldName = QStringLiteral("PARM_VALUE");
        parm_.StructCodeFieldName = QStringLiteral("FIELD_NAME");
        parm_.StructCodeTypeFieldName = QStringLiteral("TYPE_CODE");
    }

    // Inserts by SQL, past the data sets, so a query that is already open does not show the row
    // until it is opened again. The text goes between quotes as it is and must not contain a
    // single quote.
    void AddValue(int member, const char* code, const char* value) {
        Exec(QStringLiteral("insert into PROBE_PARM_VALUE (MEMBER_ID, PARM_CODE, PARM_VALUE) values (%1, '%2', '%3')")
                 .arg(member)
                 .arg(QLatin1String(code), QLatin1String(value)));
    }
    // The date is given as year-month-day text, and the same limit on quotes holds as for
    // AddValue.
    void AddHistory(int member, const char* date, const char* code, const char* value) {
        Exec(QStringLiteral("insert into PROBE_PARM_HISTORY (MEMBER_ID, HIST_DATE, PARM_CODE, PARM_VALUE) "
                            "values (%1, '%2', '%3', '%4')")
                 .arg(member)
                 .arg(QLatin1String(date), QLatin1String(code), QLatin1String(value)));
    }

    // "CODE=VALUE" of each value row of a member, by code.
    QStringList StoredValues(int member) {
        // Reads the table itself instead of the data sets, so it shows what was really written. A
        // null PARM_VALUE gives an empty text, so a row whose content is in the memo or blob
        // column appears as "REMARKS=" or "PHOTO=".
        QStringList rows;
        for (const auto& row : db_->Rows(QStringLiteral("select PARM_CODE, PARM_VALUE from PROBE_PARM_VALUE "
                                                        "where MEMBER_ID = ? order by PARM_CODE"),
                                         {member}))
            rows << row[0].toString().trimmed() + QLatin1Char('=') + row[1].toString();
        return rows;
    }
    // Like StoredValues, with the date in front and leading the order: "2024-01-20 VISITS=3".
    QStringList StoredHistory(int member) {
        QStringList rows;
        for (const auto& row : db_->Rows(QStringLiteral("select HIST_DATE, PARM_CODE, PARM_VALUE from PROBE_PARM_HISTORY "
                                                        "where MEMBER_ID = ? order by HIST_DATE, PARM_CODE"),
                                         {member}))
            rows << row[0].toDateTime().date().toString(Qt::ISODate) + QLatin1Char(' ') + row[1].toString().trimmed() +
                        QLatin1Char('=') + row[2].toString();
        return rows;
    }

    // Looks the field up at each call, so no test keeps a field pointer across a close and a new
    // open.
    TField* F(const char* name) { return parm_.FieldByName(QString::fromLatin1(name)); }

    TQuery master_;
    TDataSource masterSource_;
    TQuery structure_;
    TQuery values_;
    // Declared last and so destroyed first, while the queries and the data source it points to
    // still exist.
    TtvnParmDataset parm_;
};

}  // namespace

TEST_F(TtvnParmDatasetTest, NameValueRowsRoundTripAsOneRecord) {
    AddValue(1, "NOTE", "hello");
    AddValue(1, "VISITS", "3");
    AddValue(1, "ACTIVE", "True");
    AddValue(1, "RATE", "12.3456");
    AddValue(1, "RETIRED_CODE", "kept");  // an attribute the structure no longer defines
    // The text goes into PARM_MEMO and leaves PARM_VALUE null, so it can only come back through
    // the memo column.
    Exec(QStringLiteral("insert into PROBE_PARM_VALUE (MEMBER_ID, PARM_CODE, PARM_MEMO) values (1, 'REMARKS', 'long text')"));
    UseValueTable();
    master_.Open();
    parm_.Open();

    // Six value rows have to fold into one record.
    ASSERT_EQ(parm_.RecordCount(), 1);
    EXPECT_EQ(F("NOTE")->DataType(), TFieldType::ftString);
    EXPECT_EQ(F("NOTE")->Size(), 255);
    // No row has the code MEMBER_ID; the field is filled from the key of the rows.
    EXPECT_EQ(F("MEMBER_ID")->AsInteger(), 1);
    EXPECT_EQ(F("NOTE")->AsString(), "hello");
    // Comparing variants checks that the text "3" became a number, not only that it reads like
    // one.
    EXPECT_EQ(F("VISITS")->Value(), QVariant(3));
    EXPECT_TRUE(F("ACTIVE")->AsBoolean());
    EXPECT_EQ(F("RATE")->AsCurrency(), TMoney::Parse(QStringLiteral("12.3456")).value());
    EXPECT_EQ(F("REMARKS")->AsString(), "long text");
    // An attribute in the structure without a row is null, not zero or empty data.
    EXPECT_TRUE(F("SEEN")->IsNull());
    EXPECT_TRUE(F("PHOTO")->IsNull());
    // FindField answers null for a missing field, which makes it the way to ask whether there is
    // one.
    EXPECT_EQ(parm_.FindField(QStringLiteral("RETIRED_CODE")), nullptr);
    EXPECT_TRUE(parm_.ValuesExist());

    // Changed values update their rows, a cleared one loses its row, new ones get rows.
    parm_.Edit();
    F("VISITS")->SetAsInteger(4);
    F("NOTE")->Clear();
    F("RATE")->SetAsCurrency(TMoney::Parse(QStringLiteral("0.0625")).value());
    F("SEEN")->SetAsDate(QDate(2024, 2, 29));
    // The length is passed because the data contains a zero byte; without it the array would end
    // after two bytes.
    F("PHOTO")->SetAsBytes(QByteArray("\x01\x02\x00\x03", 4));
    F("REMARKS")->SetAsString(QStringLiteral("shorter"));
    parm_.Post();
    // NOTE is gone and the row of the undefined attribute is untouched. The date's text is taken
    // from the field, so the test does not depend on its format.
    EXPECT_EQ(StoredValues(1), (QStringList{"ACTIVE=True", "PHOTO=", "RATE=0.0625", "REMARKS=", "RETIRED_CODE=kept",
                                            "SEEN=" + F("SEEN")->AsString(), "VISITS=4"}));
    EXPECT_EQ(Scalar(QStringLiteral("select PARM_MEMO from PROBE_PARM_VALUE where PARM_CODE = 'REMARKS'")).toString(), "shorter");
    EXPECT_EQ(Scalar(QStringLiteral("select PARM_BLOB from PROBE_PARM_VALUE where PARM_CODE = 'PHOTO'")).toByteArray(),
              QByteArray("\x01\x02\x00\x03", 4));

    // Read back from the rows, every value has its type again.
    parm_.Close();
    // Opening again discards the record in memory, so the checks below see only what the rows
    // hold.
    parm_.Open();
    EXPECT_EQ(F("VISITS")->AsInteger(), 4);
    EXPECT_TRUE(F("NOTE")->IsNull());
    EXPECT_EQ(F("RATE")->AsCurrency(), TMoney::Parse(QStringLiteral("0.0625")).value());
    EXPECT_EQ(F("SEEN")->AsDate(), QDate(2024, 2, 29));
    EXPECT_EQ(F("PHOTO")->AsBytes(), QByteArray("\x01\x02\x00\x03", 4));
    EXPECT_EQ(F("REMARKS")->AsString(), "shorter");

    // NOTE lost its row in the earlier post, so this one has to insert a row again, not update
    // one.
    parm_.Edit();
    F("NOTE")->SetAsString(QStringLiteral("again"));
    parm_.Post();
    EXPECT_TRUE(StoredValues(1).contains("NOTE=again"));
}

TEST_F(TtvnParmDatasetTest, FollowsTheMasterInsertsAndDeletes) {
    AddValue(1, "VISITS", "7");
    AddValue(3, "NOTE", "third");
    UseValueTable();
    master_.Open();
    parm_.Open();
    EXPECT_EQ(parm_.RecordCount(), 1);

    // A master without rows gives no record; moving back reloads.
    master_.Next();
    EXPECT_EQ(master_.FieldByName(QStringLiteral("MEMBER_ID"))->AsInteger(), 2);
    // Member 2 has no value rows, so there is no record at all instead of one with empty fields.
    EXPECT_EQ(parm_.RecordCount(), 0);
    EXPECT_FALSE(parm_.ValuesExist());
    master_.Next();
    EXPECT_EQ(F("NOTE")->AsString(), "third");
    master_.First();
    EXPECT_EQ(F("VISITS")->AsInteger(), 7);

    // The new record of member 2 writes its rows; a field left empty writes none.
    master_.Next();
    parm_.Insert();
    // The key is set by hand before the post, since the new rows are stored under it.
    F("MEMBER_ID")->SetAsInteger(2);
    F("VISITS")->SetAsInteger(1);
    parm_.Post();
    EXPECT_EQ(StoredValues(2), QStringList{"VISITS=1"});

    // Posting the master posts the pending edit of its attributes.
    master_.Edit();
    // Both data sets are now in edit; only the master is posted below, and the attributes must
    // follow it to the browse state.
    parm_.Edit();
    F("NOTE")->SetAsString(QStringLiteral("with the master"));
    master_.Post();
    EXPECT_EQ(parm_.State(), dsBrowse);
    EXPECT_EQ(StoredValues(2), (QStringList{"NOTE=with the master", "VISITS=1"}));

    // Deleting the record deletes every row of its keys, attributes unknown to the structure too.
    master_.First();
    // This row goes in past the open data sets, so both are closed and the parameter data set is
    // opened again before the delete.
    AddValue(1, "RETIRED_CODE", "x");
    values_.Close();
    parm_.Close();
    parm_.Open();
    parm_.Delete();
    EXPECT_TRUE(StoredValues(1).isEmpty());
    // The rows of the other members show that the delete is limited to the keys of the current
    // record.
    EXPECT_EQ(StoredValues(2).size(), 2);
    EXPECT_EQ(StoredValues(3), QStringList{"NOTE=third"});
}

TEST_F(TtvnParmDatasetTest, SwitchesRefuseThePersonButNotTheLoading) {
    AddValue(1, "VISITS", "7");
    UseValueTable();
    // Both switches are off before the open, so the open itself shows that building the record
    // from its rows is not refused.
    parm_.SetAllowInserts(false);
    parm_.SetAllowDeletes(false);
    master_.Open();
    parm_.Open();
    EXPECT_EQ(F("VISITS")->AsInteger(), 7);
    // EAbort is the exception that ends an action without an error message to the user.
    EXPECT_THROW(parm_.Insert(), EAbort);
    // A refused delete leaves the record and its rows.
    EXPECT_THROW(parm_.Delete(), EAbort);
    EXPECT_EQ(parm_.RecordCount(), 1);
    EXPECT_EQ(StoredValues(1), QStringList{"VISITS=7"});
    EXPECT_FALSE(parm_.AllowInserts());
}

TEST_F(TtvnParmDatasetTest, ARefusedRowLeavesTheRecordInEdit) {
    // Gives the database a reason to refuse one value. Null is allowed, as memo and blob rows have
    // no PARM_VALUE.
    Exec(QStringLiteral("alter table PROBE_PARM_VALUE add constraint PROBE_PARM_VALUE_OK "
                        "check (PARM_VALUE is null or PARM_VALUE <> 'bad')"));
    AddValue(1, "VISITS", "7");
    UseValueTable();
    master_.Open();
    parm_.Open();
    parm_.Edit();
    // A good change goes along with the bad one, so the failing post covers more than one row.
    F("VISITS")->SetAsString(QStringLiteral("8"));
    F("NOTE")->SetAsString(QStringLiteral("bad"));
    EXPECT_ANY_THROW(parm_.Post());
    EXPECT_EQ(parm_.State(), dsEdit);
    // The value query must not be left in the middle of the refused row, or the next post could
    // not start cleanly.
    EXPECT_EQ(values_.State(), dsBrowse);
    // Put right, the same record posts.
    F("NOTE")->SetAsString(QStringLiteral("good"));
    parm_.Post();
    // The change to VISITS was kept through the failure and is stored by the second post, with one
    // row for each attribute.
    EXPECT_EQ(StoredValues(1), (QStringList{"NOTE=good", "VISITS=8"}));
}

TEST_F(TtvnParmDatasetTest, ChangingAMasterKeyMovesTheRowsFirst) {
    AddValue(1, "VISITS", "7");
    AddValue(1, "NOTE", "mine");
    UseValueTable();
    master_.Open();
    parm_.Open();
    parm_.Edit();
    // Member 3 has no rows yet, so the moved rows meet no existing key.
    F("MEMBER_ID")->SetAsInteger(3);
    F("VISITS")->SetAsInteger(8);
    parm_.Post();
    EXPECT_TRUE(StoredValues(1).isEmpty());
    // NOTE was not edited and still moves to member 3, so the key change reaches all rows of the
    // record, not only the changed ones.
    EXPECT_EQ(StoredValues(3), (QStringList{"NOTE=mine", "VISITS=8"}));
}

TEST_F(TtvnParmDatasetTest, ExtraKeysGiveOneRecordPerCombination) {
    // March goes in before January, so the order checked below cannot come from the order of
    // inserting.
    AddHistory(1, "2024-03-01", "NOTE", "march");
    AddHistory(1, "2024-01-15", "NOTE", "january");
    AddHistory(1, "2024-01-15", "VISITS", "2");
    AddHistory(1, "2024-02-10", "VISITS", "5");
    AddHistory(2, "2024-01-15", "NOTE", "other member");
    UseHistoryTable();
    master_.Open();
    parm_.Open();

    // One record per date, in date order.
    ASSERT_EQ(parm_.RecordCount(), 3);
    QStringList records;
    for (parm_.First(); !parm_.Eof(); parm_.Next())
        records << F("HIST_DATE")->AsDateTime().date().toString(Qt::ISODate) + QLatin1Char(' ') + F("NOTE")->AsString() +
                       QLatin1Char('/') + F("VISITS")->AsString();
    // A missing attribute reads as empty text: 2024-02-10 has only VISITS, which gives "/5" with
    // nothing before the slash.
    EXPECT_EQ(records, (QStringList{"2024-01-15 january/2", "2024-02-10 /5", "2024-03-01 march/"}));
    EXPECT_EQ(parm_.ExtraKeys().size(), 1u);
    EXPECT_EQ(parm_.IgnoreFields().size(), 1u);

    // Moving a record to another date moves its rows before the values are written.
    parm_.First();
    parm_.Edit();
    // Only the date part is compared later; midnight in UTC matches the form used in the Locate
    // below.
    F("HIST_DATE")->SetAsDateTime(QDateTime(QDate(2024, 1, 20), QTime(0, 0), Qt::UTC));
    F("VISITS")->SetAsInteger(3);
    parm_.Post();
    // The NOTE row moved to the 20th although only the date and VISITS were edited, and nothing is
    // left under the 15th.
    EXPECT_EQ(StoredHistory(1), (QStringList{"2024-01-20 NOTE=january", "2024-01-20 VISITS=3", "2024-02-10 VISITS=5",
                                             "2024-03-01 NOTE=march"}));

    // A new record after an edit writes only its own rows: the rows of the edited one stay.
    ASSERT_TRUE(parm_.Locate(QStringLiteral("HIST_DATE"), QDateTime(QDate(2024, 2, 10), QTime(0, 0), Qt::UTC)));
    parm_.Edit();
    F("VISITS")->SetAsInteger(6);
    parm_.Post();
    // Insert follows directly on a posted edit, so values or keys remembered from the February
    // record would show up here as wrong or missing rows.
    parm_.Insert();
    F("MEMBER_ID")->SetAsInteger(1);
    F("HIST_DATE")->SetAsDateTime(QDateTime(QDate(2024, 4, 1), QTime(0, 0), Qt::UTC));
    F("NOTE")->SetAsString(QStringLiteral("april"));
    parm_.Post();
    EXPECT_EQ(StoredHistory(1), (QStringList{"2024-01-20 NOTE=january", "2024-01-20 VISITS=3", "2024-02-10 VISITS=6",
                                             "2024-03-01 NOTE=march", "2024-04-01 NOTE=april"}));
    // Member 2 also has a row on 2024-01-15, the date moved above; it stays because the member is
    // part of the key.
    EXPECT_EQ(StoredHistory(2), QStringList{"2024-01-15 NOTE=other member"});
}

TEST_F(TtvnParmDatasetTest, ConfigurationErrorsStopTheOpen) {
    UseValueTable();
    master_.Open();
    // Each case spoils one part of a working set-up and names the exact message the open must then
    // give.
    struct Case {
        const char* expected;
        std::function<void()> breakIt;
    };
    const Case cases[] = {
        {"ParmMasterDatasource Property is missing for MemberParms",
         [this] { parm_.SetParmMasterDataSource(nullptr); }},
        {"Dataset Property is missing for MemberSource", [this] { masterSource_.SetDataSet(nullptr); }},
        {"FValueTable Property is missing for MemberParms", [this] { parm_.ValueTable = nullptr; }},
        {"StructureTable Property is missing for MemberParms", [this] { parm_.StructureTable = nullptr; }},
        {"No records in StructureTable: StructQuery",
         [this] { structure_.SetSQLText(QStringLiteral("select * from PROBE_PARM_STRUCT where 1 = 0")); }},
        {"StructCodeFieldName Property not set or invalid in MemberParms",
         [this] { parm_.StructCodeTypeFieldName = QStringLiteral("NO_SUCH"); }},
        {"Field 'NO_SUCH' not found", [this] { parm_.ParmCodeFieldName = QStringLiteral("NO_SUCH"); }},
        {"ParmValueFieldName has not been set or is not a real fieldname",
         [this] {
             // The row gives the open a value to read while the name of its column is empty.
             AddValue(1, "VISITS", "1");
             parm_.ParmValueFieldName.clear();
         }},
        {"Field Name: ABCDEFGHIJKLMNOPQRSTUVWXYZ012345  too long",
         [this] {
             // This 32-character name stays in the structure table for the rest of the test, so
             // the case has to remain last: a later one would meet it too.
             Exec(QStringLiteral("insert into PROBE_PARM_STRUCT values ('ABCDEFGHIJKLMNOPQRSTUVWXYZ012345', 1)"));
         }},
    };
    for (const Case& c : cases) {
        // Restores the properties an earlier case has changed. The link from the data source to
        // the master is not among them and is set again on the next line.
        UseValueTable();
        masterSource_.SetDataSet(&master_);
        // Closing both queries makes the next open read the tables anew, including rows a case has
        // just added.
        structure_.Close();
        values_.Close();
        c.breakIt();
        try {
            parm_.Open();
            // Reached only when the open did not throw. The failure does not end the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "opened despite: " << c.expected;
        } catch (const EDatabaseError& e) {
            // The whole text is compared, down to the two spaces before "too long".
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.expected));
        }
        // Runs after a failed open as well, so that each case starts from a closed data set.
        parm_.Close();
    }
}

// Needs no database: the structure is a client data set filled in memory, and the fields are made
// without opening the parameter data set.
TEST(TtvnParmDatasetFields, FieldsAreMadePerTypeCode) {
    TClientDataSet structure;
    structure.FieldDefs().Add(QStringLiteral("FIELD_NAME"), TFieldType::ftString, 40);
    structure.FieldDefs().Add(QStringLiteral("TYPE_CODE"), TFieldType::ftInteger);
    structure.CreateDataSet();
    for (const auto& [name, code] : std::vector<std::pair<const char*, int>>{{"NOTE", 1}, {"COUNT", 4}, {"WHEN", 11}, {"PAD", 23}}) {
        structure.Append();
        structure.FieldByName(QStringLiteral("FIELD_NAME"))->SetAsString(QString::fromLatin1(name));
        structure.FieldByName(QStringLiteral("TYPE_CODE"))->SetAsInteger(code);
        structure.Post();
    }
    TtvnParmDataset parm;
    parm.StructureTable = &structure;
    parm.StructCodeFieldName = QStringLiteral("FIELD_NAME");
    parm.StructCodeTypeFieldName = QStringLiteral("TYPE_CODE");
    QStringList created;
    // Records the names in the order the fields are made, which shows which structure rows led to
    // a field.
    parm.OnCreateField = [&](TField& field) { created << field.FieldName(); };

    parm.CreateFields();
    // Fixed-length strings exist as definitions only.
    EXPECT_EQ(created, (QStringList{"NOTE", "COUNT", "WHEN"}));
    ASSERT_NE(dynamic_cast<TStringField*>(parm.FindField(QStringLiteral("NOTE"))), nullptr);
    EXPECT_EQ(parm.FieldByName(QStringLiteral("NOTE"))->Size(), 255);
    EXPECT_EQ(parm.FieldByName(QStringLiteral("NOTE"))->DisplayWidth(), 255);
    EXPECT_EQ(parm.FieldByName(QStringLiteral("COUNT"))->DataType(), TFieldType::ftInteger);
    EXPECT_EQ(parm.FieldByName(QStringLiteral("WHEN"))->DataType(), TFieldType::ftDateTime);
    // A type code that is not known gives null instead of an exception, so a caller has to check
    // the result.
    EXPECT_EQ(parm.CreateField(99, QStringLiteral("ODD"), QStringLiteral("Odd"), 0, 0, fkData), nullptr);

    parm.CreateFieldDefs();
    // Four definitions against three fields: PAD, the last structure row, is the one at index 3.
    ASSERT_EQ(parm.FieldDefs().Count(), 4);
    EXPECT_EQ(parm.FieldDefs()[3].DataType, TFieldType::ftFixedChar);
    EXPECT_EQ(parm.FieldDefs()[3].Size, 255);

    bool overridden = false;
    // Comparing addresses shows that the handler receives this very data set.
    parm.OverrideBuildStructure = [&](TtvnParmDataset& sender) { overridden = &sender == &parm; };
    parm.CreateFieldDefs();
    EXPECT_TRUE(overridden);
    // After a second call there are still four definitions, so they did not pile up to eight.
    EXPECT_EQ(parm.FieldDefs().Count(), 4);
}
