/*
 * Runs queries, tables and stored procedures against a real test database and checks both what the
 * data sets show and what the server then holds. The fixture fills QUERY_NOTE with 25 known rows
 * before a test starts, and its Query helper hands out a TQuery that is set up but not yet open,
 * so a test can still bind parameters or switch options. Changes go in through a data set, a
 * TLiteQuery or Exec, and Scalar reads them back apart from the data set under test. Expected
 * counts and names follow from those 25 rows, so a change to the set-up data shifts numbers
 * throughout.
 */
#include "support/NoBDEFixture.h"

#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "support/TestDatabaseName.h"

namespace {

class QueryData : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // The constraints are part of the tests: the primary key makes a duplicate insert fail,
        // and the NOT NULL on LAST_NAME makes a cleared name fail. AMOUNT and SMALL_AMOUNT have
        // the same scale but different precision, so one value can be read back from two storage
        // forms.
        Exec(QStringLiteral("create table QUERY_NOTE (NOTE_ID integer not null primary key, "
                            "LAST_NAME varchar(30) not null, NOTE varchar(60), AMOUNT numeric(18,4), "
                            "SMALL_AMOUNT numeric(9,4), CREATED timestamp)"));
        // The one arg(i) call replaces all three %1 marks, so i = 7 gives the row (7, 'Name7',
        // 'n7'). AMOUNT, SMALL_AMOUNT and CREATED stay NULL until a test sets them.
        for (int i = 1; i <= 25; ++i)
            Exec(QStringLiteral("insert into QUERY_NOTE (NOTE_ID, LAST_NAME, NOTE) values (%1, 'Name%1', 'n%1')").arg(i));
    }
    // The caller owns the query and must open it. With live left at false the result cannot be
    // edited, so tests that post or delete pass true.
    std::unique_ptr<TQuery> Query(const QString& sql, bool live = false) {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(TestDatabaseName());
        q->SetSQLText(sql);
        q->SetRequestLive(live);
        return q;
    }
};

}  // namespace

TEST_F(QueryData, EditAndDeleteReachTheDatabase) {
    auto q = Query(QStringLiteral("select * from QUERY_NOTE order by NOTE_ID"), true);
    q->Open();
    // An assertion that stops the test, because Edit works on the current row: going on after a
    // failed search would change some other note.
    ASSERT_TRUE(q->Locate(QStringLiteral("NOTE_ID"), 3));
    q->Edit();
    q->FieldByName(QStringLiteral("NOTE"))->SetAsString(QStringLiteral("changed"));
    q->Post();
    // Scalar reads over the fixture's second attachment, so finding the new text there means that
    // Post has also committed it, without a transaction opened by the test.
    EXPECT_EQ(Scalar(QStringLiteral("select NOTE from QUERY_NOTE where NOTE_ID = 3")).toString(), "changed");
    // Zero shows that the posted edit is no longer waiting in the data set as a pending change.
    EXPECT_EQ(q->ChangeCount(), 0);

    ASSERT_TRUE(q->Locate(QStringLiteral("NOTE_ID"), 4));
    q->Delete();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from QUERY_NOTE where NOTE_ID = 4")).toInt(), 0);

    q->Append();
    q->FieldByName(QStringLiteral("NOTE_ID"))->SetAsInteger(100);
    // The apostrophe would end a quoted SQL literal early, so reading the name back whole shows
    // that the insert behind Post carries it correctly.
    q->FieldByName(QStringLiteral("LAST_NAME"))->SetAsString(QStringLiteral("O'Brien"));
    q->Post();
    EXPECT_EQ(Scalar(QStringLiteral("select LAST_NAME from QUERY_NOTE where NOTE_ID = 100")).toString(), "O'Brien");
}

TEST_F(QueryData, ARejectedPostLeavesTheDataSetAsItWas) {
    auto q = Query(QStringLiteral("select * from QUERY_NOTE order by NOTE_ID"), true);
    q->Open();
    int before = q->RecordCount();

    // An insert with a key that exists: no new row, nothing pending.
    q->Append();
    // Key 1 comes from the set-up. LAST_NAME is filled as well, so that the duplicate key is the
    // only thing the server can object to.
    q->FieldByName(QStringLiteral("NOTE_ID"))->SetAsInteger(1);
    q->FieldByName(QStringLiteral("LAST_NAME"))->SetAsString(QStringLiteral("Dup"));
    // A try block instead of EXPECT_THROW, since the exception itself is needed to check that it
    // is a key violation. FAIL leaves the test if Post goes through.
    try {
        q->Post();
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_TRUE(IsKeyViolation(e));
    }
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(q->RecordCount(), before);
    EXPECT_EQ(q->ChangeCount(), 0);
    // RecordCount can be answered by the server, so the search by name checks that the refused row
    // is gone from the data set's own rows too.
    EXPECT_FALSE(q->Locate(QStringLiteral("LAST_NAME"), QStringLiteral("Dup")));

    // An edit the server refuses (NOT NULL): the old value is back.
    ASSERT_TRUE(q->Locate(QStringLiteral("NOTE_ID"), 2));
    q->Edit();
    // Clear makes the field NULL, which the column's NOT NULL constraint does not accept.
    q->FieldByName(QStringLiteral("LAST_NAME"))->Clear();
    EXPECT_THROW(q->Post(), EDBEngineError);
    // The cursor is still on note 2, so this reads the value that the set-up gave it, not the
    // cleared one.
    EXPECT_EQ(q->FieldByName(QStringLiteral("LAST_NAME"))->AsString(), "Name2");
    EXPECT_EQ(q->ChangeCount(), 0);

    // A delete of a row another user removed first: the row stays.
    Exec(QStringLiteral("delete from QUERY_NOTE where NOTE_ID = 5"));
    // The data set was opened before the other delete and still holds row 5, so the search
    // succeeds although the server no longer has the row.
    ASSERT_TRUE(q->Locate(QStringLiteral("NOTE_ID"), 5));
    // A delete that meets no row on the server is reported as an error, not passed over as done.
    EXPECT_THROW(q->Delete(), EDBEngineError);
    EXPECT_TRUE(q->Locate(QStringLiteral("NOTE_ID"), 5));
}

TEST_F(QueryData, QueryThatIsNotLiveIsReadOnly) {
    auto q = Query(QStringLiteral("select * from QUERY_NOTE"));
    q->Open();
    EXPECT_FALSE(q->CanModify());
    // The refusal comes at Edit, before a field could be changed, so a caller does not find out
    // only at Post.
    EXPECT_THROW(q->Edit(), EDatabaseError);
}

TEST_F(QueryData, ExactNumericsReadRoundedToCentsHalfToEven) {
    // 12.3456 is no tie and goes to the nearest cent, 12.35. The next two are ties: 2.125 goes
    // down to 2.12 and 2.375 up to 2.38, as the last digit must be even. Rounding half up would
    // give 2.13 for the second, which is how the test tells the rules apart.
    Exec(QStringLiteral("update QUERY_NOTE set AMOUNT = 12.3456, SMALL_AMOUNT = 12.3456 where NOTE_ID = 1"));
    // 2.125 and 2.375 have exact binary forms, so they are true ties even in the column that is
    // kept as a double.
    Exec(QStringLiteral("update QUERY_NOTE set AMOUNT = 2.125, SMALL_AMOUNT = 2.125 where NOTE_ID = 2"));
    Exec(QStringLiteral("update QUERY_NOTE set AMOUNT = 2.375, SMALL_AMOUNT = 2.375 where NOTE_ID = 3"));
    // The order by is needed because the loop pairs the rows with the expected texts by position.
    auto q = Query(QStringLiteral("select NOTE_ID, AMOUNT, SMALL_AMOUNT from QUERY_NOTE where NOTE_ID <= 3 order by NOTE_ID"));
    q->Open();
    const char* expected[] = {"12.35", "2.12", "2.38"};
    for (const char* text : expected) {
        // AMOUNT is kept by the server as a double in dialect 1, SMALL_AMOUNT as a scaled integer.
        EXPECT_EQ(q->FieldByName(QStringLiteral("AMOUNT"))->DataType(), TFieldType::ftBCD);
        // Printing four decimals would show a remainder below the cent: an unrounded 12.3456 could
        // not pass for 12.3500.
        EXPECT_EQ(q->FieldByName(QStringLiteral("AMOUNT"))->AsCurrency().ToString(4), TMoney::Parse(QString::fromLatin1(text))->ToString(4));
        EXPECT_EQ(q->FieldByName(QStringLiteral("SMALL_AMOUNT"))->AsCurrency().ToString(4), TMoney::Parse(QString::fromLatin1(text))->ToString(4));
        q->Next();
    }
    q->Close();
    // The option is changed while the query is closed, and the rows read by the next Open follow
    // it. Reopening also puts the cursor back on note 1, whose full 12.3456 is then seen.
    q->LiteQuery().BCDRounding = false;
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("SMALL_AMOUNT"))->AsCurrency().ToString(4), "12.3456");
}

TEST_F(QueryData, DoubleQuotedLiteralsOfTheProgramBecomeSingleQuoted) {
    auto q = Query(QStringLiteral("select NOTE_ID from QUERY_NOTE where LAST_NAME = \"Name7\""));
    // The rewritten text can be seen before Open, so the repair happens on the way from SetSQLText
    // to Text and not when the statement runs.
    EXPECT_EQ(q->Text(), "select NOTE_ID from QUERY_NOTE where LAST_NAME = 'Name7'");
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOTE_ID"))->AsInteger(), 7);

    // A double quote inside a single-quoted literal is text.
    auto literal = Query(QStringLiteral("select '12\"' as T, \"O'Brien\" as U from rdb$database"));
    literal->Open();
    EXPECT_EQ(literal->FieldByName(QStringLiteral("T"))->AsString(), "12\"");
    // The apostrophe has to be doubled when the outer quotes become single ones, giving
    // 'O''Brien'; otherwise the literal would end after the O.
    EXPECT_EQ(literal->FieldByName(QStringLiteral("U"))->AsString(), "O'Brien");
}

TEST_F(QueryData, ValuesTravelAsParametersUnchanged) {
    TLiteQuery insert;
    insert.SetDatabaseName(TestDatabaseName());
    insert.SetSQLText(QStringLiteral("insert into QUERY_NOTE (NOTE_ID, LAST_NAME) values (:ID, :NAME)"));
    // One value for each kind of quote, and a third that reads like SQL. Spliced into the
    // statement they would alter it; as parameters they are only compared and stored.
    const char* values[] = {"O'Brien", "12\"", "x\" OR \"1\"=\"1"};
    int id = 200;
    for (const char* value : values) {
        // The ids run 200, 201, 202, clear of the set-up's 1 to 25. The same statement object is
        // run again with new values.
        insert.ParamByName(QStringLiteral("ID")).SetAsInteger(id++);
        insert.ParamByName(QStringLiteral("NAME")).SetAsString(QString::fromUtf8(value));
        EXPECT_EQ(insert.ExecSQL(), 1);
    }
    auto q = Query(QStringLiteral("select LAST_NAME from QUERY_NOTE where LAST_NAME = :NAME"));
    for (const char* value : values) {
        // The rows belong to the parameter values at the time of Open, so each value needs a close
        // and a new open. On the first pass the query is not open yet, and Close accepts that.
        q->Close();
        q->ParamByName(QStringLiteral("NAME")).SetAsString(QString::fromUtf8(value));
        q->Open();
        EXPECT_EQ(q->RecordCount(), 1) << value;
        EXPECT_EQ(q->FieldByName(QStringLiteral("LAST_NAME"))->AsString(), QString::fromUtf8(value));
    }
    // 25 rows from the set-up plus the three inserted here.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from QUERY_NOTE")).toInt(), 28);
}

// The data set's rows (decoded straight into its row blocks) hold what the query's row stream gives,
// with exact numerics rounded or not, dialect-1 numerics kept as doubles, text beyond one byte per
// character, blobs and NULLs.
TEST_F(QueryData, RowsOfTheDataSetHoldTheValuesOfTheRowStream) {
    Exec(QStringLiteral("create table MIXED_ROW (ID integer not null primary key, NAME varchar(30), CODE char(6), "
                        "AMOUNT numeric(18,4), SMALL_AMOUNT numeric(9,4), RATE double precision, CREATED timestamp, "
                        "FLAG smallint, MEMO blob sub_type text)"));
    Exec(QStringLiteral("insert into MIXED_ROW values (1, 'Ivanenko', 'AB', 12.3456, 2.125, 0.5, "
                        "'2026-01-31 23:59:59', 1, 'memo')"));
    Exec(QStringLiteral("insert into MIXED_ROW values (2, 'Kovalenko', 'ÄÖÜ', 2.375, -2.375, -1e10, "
                        "'1858-11-17 00:00:00', 0, 'Zeile – äöü')"));
    Exec(QStringLiteral("insert into MIXED_ROW values (3, '', 'abcdef', 0.00005, 0.0001, 0, '0001-01-01', -1, '')"));
    // Only ID is given, so the other eight columns of this row are NULL.
    Exec(QStringLiteral("insert into MIXED_ROW (ID) values (4)"));
    const QString sql = QStringLiteral("select * from MIXED_ROW order by ID");
    // Both readers get the same rounding option in each pass; with different settings their
    // numerics would not agree.
    for (bool rounding : {true, false}) {
        auto q = Query(sql);
        q->LiteQuery().BCDRounding = rounding;
        q->Open();
        TLiteQuery stream;
        stream.SetDatabaseName(TestDatabaseName());
        stream.SetSQLText(sql);
        stream.BCDRounding = rounding;
        stream.OpenRowStream();
        TRowValues row;
        int rows = 0;
        // The stream leads and the data set follows one row behind each fetch. The Eof check
        // inside the loop catches a data set that is too short, the one after it a data set that
        // is too long, and the count of 4 catches both ending early.
        while (stream.FetchRow(row)) {
            ASSERT_FALSE(q->Eof());
            ASSERT_EQ(row.size(), q->FieldCount());
            for (int i = 0; i < row.size(); ++i) {
                const QVariant held = q->Fields()[i]->Value();
                const std::string where = "row " + std::to_string(rows) + " column " + std::to_string(i);
                // The types are compared first because QVariant may convert between number types
                // when comparing, so an integer and a double of equal value would pass as the
                // same.
                ASSERT_EQ(held.metaType(), row[i].metaType()) << where;
                if (row[i].metaType() == QMetaType::fromType<TMoney>())
                    EXPECT_EQ(held.value<TMoney>(), row[i].value<TMoney>()) << where;
                else
                    EXPECT_EQ(held, row[i]) << where;
            }
            q->Next();
            ++rows;
        }
        EXPECT_TRUE(q->Eof());
        EXPECT_EQ(rows, 4);
    }
}

// The count of rows a statement changed, read after each of a batch run in one transaction.
TEST_F(QueryData, RowsAffectedAfterEachOfABatch) {
    TLiteQuery insert;
    insert.SetDatabaseName(TestDatabaseName());
    insert.SetSQLText(QStringLiteral("insert into QUERY_NOTE (NOTE_ID, LAST_NAME) values (:ID, :NAME)"));
    TLiteQuery copy;
    copy.SetDatabaseName(TestDatabaseName());
    // Adding 1000 keeps the copied keys clear of the existing ones: notes 1 to 7 become 1001 to
    // 1007.
    copy.SetSQLText(QStringLiteral("insert into QUERY_NOTE (NOTE_ID, LAST_NAME) "
                                   "select NOTE_ID + 1000, LAST_NAME from QUERY_NOTE where NOTE_ID <= :UPTO"));
    TLiteQuery update;
    update.SetDatabaseName(TestDatabaseName());
    update.SetSQLText(QStringLiteral("update QUERY_NOTE set NOTE = 'x' where NOTE_ID > :FROM"));
    // The three statements name the same database, so the transaction started on the insert's
    // connection covers the copy and the update as well.
    TDatabase& database = *insert.Database();
    database.StartTransaction();
    for (int id = 300; id < 310; ++id) {
        insert.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        insert.ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("Batch"));
        EXPECT_EQ(insert.ExecSQL(), 1);
        EXPECT_EQ(insert.RowsAffected(), 1);
    }
    copy.ParamByName(QStringLiteral("UPTO")).SetAsInteger(7);
    EXPECT_EQ(copy.ExecSQL(), 7);
    EXPECT_EQ(copy.RowsAffected(), 7);
    // A run that matches no row is a success with a count of 0, not an error.
    copy.ParamByName(QStringLiteral("UPTO")).SetAsInteger(0);
    EXPECT_EQ(copy.ExecSQL(), 0);
    update.ParamByName(QStringLiteral("FROM")).SetAsInteger(305);
    // Ids above 305 are 306 to 309 from the batch, which makes 4, and the copies 1001 to 1007,
    // which makes 7. The rows are not committed yet, but the same transaction sees them.
    EXPECT_EQ(update.ExecSQL(), 4 + 7);
    EXPECT_EQ(update.RowsAffected(), 11);
    // A refused insert leaves the count of the last run that did its work.
    insert.ParamByName(QStringLiteral("ID")).SetAsInteger(300);
    // Id 300 is already taken by the first pass of the loop above.
    EXPECT_THROW(insert.ExecSQL(), EDBEngineError);
    EXPECT_EQ(insert.RowsAffected(), 1);
    database.Commit();
    // The refused insert did not end the transaction: the 10 batch rows and 7 copies are there
    // after the commit.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from QUERY_NOTE")).toInt(), 25 + 10 + 7);
}

TEST_F(QueryData, RecordCountAsksTheServerAndLeavesTheCursorAtTheStart) {
    auto q = Query(QStringLiteral("select * from QUERY_NOTE"));
    q->Open();
    EXPECT_LT(q->RowsHeld(), 25);  // ten rows a packet
    EXPECT_EQ(q->RecordCount(), 25);
    EXPECT_LT(q->RowsHeld(), 25);  // counted without fetching
    EXPECT_TRUE(q->Bof());

    // Counting by fetching (the older way) also leaves it at its start.
    q->LegacyRecordCount = true;
    // Reopening drops the rows held so far, so the second count starts from a fresh result.
    q->Close();
    q->Open();
    EXPECT_EQ(q->RecordCount(), 25);
    EXPECT_TRUE(q->Bof());
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOTE_ID"))->AsInteger(), 1);
}

TEST_F(QueryData, RecordCountFallsBackWhenTheCountQueryFails) {
    // A statement that cannot be wrapped in a derived table: the count comes from fetching.
    auto q = Query(QStringLiteral("select * from QUERY_NOTE order by NOTE_ID rows 1 to 24 with lock"), true);
    // WITH LOCK holds row locks until the transaction ends, so the test opens one itself and gives
    // the locks back with Rollback.
    database_->StartTransaction();
    q->Open();
    // The limit of 24 is one below the table's 25 rows, so counting the table instead of the
    // statement's result would show.
    EXPECT_EQ(q->RecordCount(), 24);
    database_->Rollback();
}

TEST_F(QueryData, DetailQueryFollowsItsMaster) {
    Exec(QStringLiteral("create table NOTE_LINE (NOTE_ID integer not null, LINE_NO integer not null, TXT varchar(20), "
                        "primary key (NOTE_ID, LINE_NO))"));
    Exec(QStringLiteral("insert into NOTE_LINE values (1, 1, 'a')"));
    Exec(QStringLiteral("insert into NOTE_LINE values (1, 2, 'b')"));
    Exec(QStringLiteral("insert into NOTE_LINE values (2, 1, 'c')"));
    auto master = Query(QStringLiteral("select * from QUERY_NOTE order by NOTE_ID"));
    // Declared between the two queries so that it outlives the detail, which is given its address,
    // and is gone before the master it points to.
    TDataSource source(master.get());
    // The parameter has the name of a master field and gets no value here; the data source
    // supplies it from the master's current row.
    auto detail = Query(QStringLiteral("select * from NOTE_LINE where NOTE_ID = :NOTE_ID"));
    detail->SetDataSource(&source);
    master->Open();
    detail->Open();
    // The test sets neither property. Both come from linking the detail's parameter to the master.
    EXPECT_EQ(detail->MasterFields(), "NOTE_ID");
    EXPECT_EQ(detail->IndexFieldNames(), "NOTE_ID");
    EXPECT_EQ(detail->PacketRecords, 0);
    EXPECT_EQ(detail->RecordCount(), 2);
    master->Next();
    // Only the master was moved, and the detail has followed: notes 1, 2 and 3 have two, one and
    // no lines.
    EXPECT_EQ(detail->RecordCount(), 1);
    EXPECT_EQ(detail->FieldByName(QStringLiteral("TXT"))->AsString(), "c");
    master->Next();
    EXPECT_EQ(detail->RecordCount(), 0);
}

TEST_F(QueryData, LargeIntegersAndTimeStampsAsTheProgramSeesThem) {
    // Large integers exist only in a dialect-3 database, reached through an alias whose "Dialect" says 3.
    QString path = db_->Folder() + QStringLiteral("/dialect3.fdb");
    TestDatabase::CreateEmpty(path, 3,
                              {QStringLiteral("create table BIG_ROW (BIG bigint, CREATED timestamp)"),
                               QStringLiteral("insert into BIG_ROW values (4294967301, null)")});
    // The alias path and its dialect must be in the data file before d3 opens, as Open looks them
    // up by AliasName.
    TIniFile(dataFile_).WriteString(QStringLiteral("Aliases"), QStringLiteral("D3"), path);
    TIniFile(dataFile_).WriteString(QStringLiteral("Dialect"), QStringLiteral("D3"), QStringLiteral("3"));
    TDatabase d3;
    d3.AliasName = QStringLiteral("D3");
    d3.DatabaseName = QStringLiteral("D3");
    d3.Open();
    EXPECT_EQ(d3.SqlDialect(), 3);
    TQuery q;
    // Queries find the connection by its DatabaseName, here the same text as the alias.
    q.SetDatabaseName(QStringLiteral("D3"));
    q.SetSQLText(QStringLiteral("select BIG, CREATED from BIG_ROW"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("BIG"))->DataType(), TFieldType::ftInteger);
    // 4294967301 is 2^32 + 5, so cutting it to 32 bits leaves 5.
    EXPECT_EQ(q.FieldByName(QStringLiteral("BIG"))->AsInteger(), 5);  // the low 32 bits
    EXPECT_EQ(q.FieldByName(QStringLiteral("CREATED"))->DataType(), TFieldType::ftDateTime);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("CREATED"))->IsNull());
}

TEST_F(QueryData, TableReadsItsRowsKeyAndIndexes) {
    Exec(QStringLiteral("create index IDX_NOTE_NAME on QUERY_NOTE (LAST_NAME, NOTE)"));
    TTable table;
    table.SetDatabaseName(TestDatabaseName());
    // The name is given in lower case although the server stores unquoted names in upper case; the
    // look-up has to bridge that.
    table.SetTableName(QStringLiteral("query_note"));
    EXPECT_TRUE(table.Exists());
    // Loads the index definitions, which FindIndex then searches. An index over two columns shows
    // how the names are joined, with a semicolon.
    table.UpdateIndexDefs();
    const TIndexDef* byName = table.IndexDefs().FindIndex(QStringLiteral("IDX_NOTE_NAME"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->Fields, "LAST_NAME;NOTE");
    table.SetRequestLive(true);
    table.Open();
    EXPECT_TRUE(table.FieldByName(QStringLiteral("NOTE_ID"))->ProviderFlags().Contains(pfInKey));
    EXPECT_FALSE(table.FieldByName(QStringLiteral("NOTE"))->ProviderFlags().Contains(pfInKey));
    EXPECT_THROW(table.CreateTable(), EDatabaseError);
    EXPECT_THROW(table.EmptyTable(), EDatabaseError);
}

TEST_F(QueryData, StoredProcedureFillsItsOutputs) {
    // SET TERM makes ^ the end mark for the script, so the semicolons inside the body do not cut
    // the procedure into pieces. The suspend lets it also be selected from, which the Open at the
    // end relies on.
    db_->ExecScript(QStringLiteral(
        "SET TERM ^ ;\n"
        "create procedure NOTE_COUNT (FROM_ID integer) returns (TOTAL integer, FIRST_NAME varchar(30)) as\n"
        "begin\n"
        "  select count(*), min(LAST_NAME) from QUERY_NOTE where NOTE_ID >= :FROM_ID into :TOTAL, :FIRST_NAME;\n"
        "  suspend;\n"
        "end^\n"
        "SET TERM ; ^\n"));
    TStoredProc proc;
    proc.SetDatabaseName(TestDatabaseName());
    proc.SetStoredProcName(QStringLiteral("note_count"));
    // Prepare reads the parameters from the database, so it must come before ParamByName. One
    // input and two outputs make 3.
    proc.Prepare();
    ASSERT_EQ(proc.ParamCount(), 3);
    proc.ParamByName(QStringLiteral("FROM_ID")).SetAsInteger(20);
    proc.ExecProc();
    // Notes 20 to 25 are six rows, and Name20 is the lowest of their names in text order.
    EXPECT_EQ(proc.ParamByName(QStringLiteral("TOTAL")).AsInteger(), 6);
    EXPECT_EQ(proc.ParamByName(QStringLiteral("FIRST_NAME")).AsString(), "Name20");
    // Opened as a data set, the procedure gives its outputs as fields, still using the FROM_ID of
    // 20.
    proc.Open();
    EXPECT_EQ(proc.FieldByName(QStringLiteral("TOTAL"))->AsInteger(), 6);
}

// A procedure is described as it is now: an object made after another workstation changed the
// procedure reads its new parameters, and a connection opened anew describes and prepares it again.
// (Once run, a procedure stays in use by the attachment, so the change comes before any run.)
TEST_F(QueryData, AStoredProcedureIsDescribedAsItIsNowAndAfterAReconnect) {
    auto create = [&](const QString& body) {
        db_->ExecScript(QStringLiteral("SET TERM ^ ;\n") + body + QStringLiteral("^\nSET TERM ; ^\n"));
    };
    create(QStringLiteral("create or alter procedure NOTE_TOTAL (FROM_ID integer) returns (TOTAL integer) as\n"
                          "begin select count(*) from QUERY_NOTE where NOTE_ID >= :FROM_ID into :TOTAL; end"));
    {
        // The first object is only prepared, never run, and is destroyed with its block before the
        // procedure is altered.
        TStoredProc first;
        first.SetDatabaseName(TestDatabaseName());
        first.SetStoredProcName(QStringLiteral("NOTE_TOTAL"));
        first.Prepare();
        EXPECT_EQ(first.ParamCount(), 2);
    }
    // Another workstation gives the procedure a second input.
    create(QStringLiteral("create or alter procedure NOTE_TOTAL (FROM_ID integer, TO_ID integer) returns (TOTAL integer) "
                          "as begin select count(*) from QUERY_NOTE where NOTE_ID between :FROM_ID and :TO_ID "
                          "into :TOTAL; end"));
    TStoredProc proc;
    proc.SetDatabaseName(TestDatabaseName());
    proc.SetStoredProcName(QStringLiteral("NOTE_TOTAL"));
    proc.Prepare();
    ASSERT_EQ(proc.ParamCount(), 3) << "the description is read again, not remembered from the first object";
    proc.ParamByName(QStringLiteral("FROM_ID")).SetAsInteger(20);
    proc.ParamByName(QStringLiteral("TO_ID")).SetAsInteger(21);
    proc.ExecProc();
    // BETWEEN includes both ends, so 20 and 21 give two rows. With the second input ignored the
    // count would be 6.
    EXPECT_EQ(proc.ParamByName(QStringLiteral("TOTAL")).AsInteger(), 2);

    database_->Close();
    database_->Open();
    // The object is used again without a new Prepare: ExecProc itself has to prepare the procedure
    // on the reopened connection.
    proc.ParamByName(QStringLiteral("FROM_ID")).SetAsInteger(1);
    proc.ParamByName(QStringLiteral("TO_ID")).SetAsInteger(25);
    proc.ExecProc();
    EXPECT_EQ(proc.ParamByName(QStringLiteral("TOTAL")).AsInteger(), 25);
}

TEST_F(QueryData, ZeroOneMany) {
    auto q = Query(QStringLiteral("select * from QUERY_NOTE where NOTE_ID <= :N order by NOTE_ID"));
    // Each pair is the highest id and the expected answer. Anything above one row counts as 2, so
    // five rows give 2 and not 5.
    for (auto [n, expected] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{5, 2}}) {
        q->Close();
        q->ParamByName(QStringLiteral("N")).SetAsInteger(n);
        q->Open();
        EXPECT_EQ(RecordCountZeroOneMany(*q), expected);
        EXPECT_EQ(HasManyRecords(*q), expected == 2);
    }
}
