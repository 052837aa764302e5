// One schema modification at a time on a real database: the status table, the synchronisation of the
// list, the dispatch by action and entity, local exceptions, a column replacement that fails, and the
// messages the status row keeps.
#include "shell/administration/AdminFixture.h"
#include "shell/maintenance/ModificationRecords.h"
#include "shell/administration/AdminSql.h"
#include "shell/maintenance/DatabaseMaintenance.h"

namespace {


// Gives each test a small PAY table, a procedure P_OLD and an engine over the connected database.
// A test calls Engine() with its records first, then Run() for one id at a time, and checks the
// result through the status row and through Value().
class Maintenance : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        db_->ExecScript(QStringLiteral("create table PAY (ID integer not null, AMOUNT varchar(10), NOTE varchar(20), constraint PK_PAY primary key (ID));"
                                       "insert into PAY values (1, '12.50', 'first');"
                                       "insert into PAY values (2, '7', 'second');"));
        db_->Exec(QStringLiteral("create procedure P_OLD returns (X integer) as begin X = 1; end"));
        // db_ has an attachment of its own beside the connection the engine uses. It is closed
        // after direct work on the database, because Firebird can refuse to change a table or
        // procedure that another attachment still has in use.
        db_->CloseAttachment();
        Connect();
    }
    // Syncs `records` into the status table and runs each one (not as a single run from the screen).
    TDatabaseMaintenance& Engine(const QList<TModificationRecord>& records) {
        // Only the first hook is set, and it collects the texts in informed_; the other two stay
        // empty. The engine is kept in engine_, so the reference returned below holds until the
        // next call of Engine().
        engine_ = std::make_unique<TDatabaseMaintenance>(Db(), QStringLiteral("OV_Database_Modifications"), records,
                                                         TMaintenanceHooks{[this](const QString& t) { informed_ << t; }, {}, {}});
        // Both tables have to exist before the records are synchronised, and a record needs its
        // status row before it can be run. The false asks for missing rows only, not for a rewrite
        // of existing ones.
        engine_->PrepareModificationTable();
        engine_->PrepareExceptionTable();
        engine_->SynchronizeProcedureData(false);
        return *engine_;
    }
    TModificationStatus Run(int id) {
        engine_->ProcessCurrentModification(id, false);
        // Returns a copy of the row as the run left it. The id must belong to a record that was
        // synchronised, since the result of StatusRow is dereferenced unchecked.
        return *engine_->StatusRow(id);
    }
    QVariant Value(const QString& sql) {
        // The value is copied out before the attachment closes, so reading a result never leaves
        // PAY held for the next record.
        const QVariant v = db_->Scalar(sql);
        db_->CloseAttachment();
        return v;
    }

    std::unique_ptr<TDatabaseMaintenance> engine_;
    QStringList informed_;
};

}  // namespace

TEST_F(Maintenance, EachActionAndEntityDoesItsPart) {
    // One record with the outcome its status row must show. The messages are compared in full,
    // including the '\r' that ends many of them.
    struct Case {
        TModificationRecord record;
        bool completed;
        QString messages;
    };
    // The cases share one database and run in list order, not by id (15 comes before 11), so later
    // ones build on earlier ones: 8 leaves P_OLD alone and 9 then replaces it. Completed means
    // that nothing is left to do, not that a statement ran: a column already there (1), a missing
    // view to drop (5) and an ignored record (14) all complete. A bad name (7, 12), an action that
    // does not fit its entity (11) and a step that fails (13) stay incomplete.
    const std::vector<Case> cases = {
        // An existing column is left alone when no replacement is asked for.
        {Mod(1, QStringLiteral("FIELD"), QStringLiteral("PAY.NOTE"), QStringLiteral("ADD"), QStringLiteral("ALTER TABLE PAY ADD NOTE varchar(99)")),
         true, QStringLiteral("Field already exists, No Replacement indicated.")},
        {Mod(2, QStringLiteral("FIELD"), QStringLiteral("PAY.PAID"), QStringLiteral("ADD"), QStringLiteral("ALTER TABLE PAY ADD PAID char(1)")),
         true, QStringLiteral("Field Added\r")},
        // A missing column: nothing to drop, and the record is done.
        {Mod(3, QStringLiteral("FIELD"), QStringLiteral("PAY.NOWHERE"), QStringLiteral("DROP"), QStringLiteral("unused")), true,
         QStringLiteral("No field found by this name.\r")},
        {Mod(4, QStringLiteral("FIELD"), QStringLiteral("NOTABLE.X"), QStringLiteral("DROP"), QStringLiteral("unused")), true,
         QStringLiteral("No Table found by this name.\rNo field found by this name.\r")},
        {Mod(5, QStringLiteral("VIEW"), QStringLiteral("V_NONE"), QStringLiteral("DROP"), QStringLiteral("unused")), true,
         QStringLiteral("No View found by this name.\r")},
        // Two statements each ended by "^": both run, the empty rest runs nothing.
        {Mod(6, QStringLiteral("SCRIPT"), QStringLiteral("FILL"), QStringLiteral("EXECUTE"),
             QStringLiteral("insert into PAY (ID, NOTE) values (3, 'third') ^\n update PAY set NOTE = 'x;y' where ID = 3 ^  ")),
         true, QStringLiteral("Script Statement Executed\rScript Statement Executed\r")},
        // UPDATE of a table that does not exist fails before its statement runs.
        {Mod(7, QStringLiteral("TABLE"), QStringLiteral("NO_SUCH.COL"), QStringLiteral("UPDATE"), QStringLiteral("delete from PAY")),
         false, QStringLiteral("Invalid Table Name: Table does not exist")},
        {Mod(8, QStringLiteral("PROCEDURE"), QStringLiteral("P_OLD"), QStringLiteral("ADD"),
             QStringLiteral("create procedure P_OLD returns (X integer) as begin X = 2; end")),
         true, QStringLiteral("Procedure already exists, No Replacement indicated.")},
        {Mod(9, QStringLiteral("PROCEDURE"), QStringLiteral("P_OLD"), QStringLiteral("ADD"),
             QStringLiteral("create procedure P_OLD returns (X integer) as begin X = :X + 3; end"), true),
         true, QStringLiteral("Procedure Dropped\rProcedure Added\r")},
        // An existing constraint is never replaced, whatever the flag says.
        {Mod(10, QStringLiteral("CONSTRAINT"), QStringLiteral("PK_PAY"), QStringLiteral("ADD"),
             QStringLiteral("alter table PAY add constraint PK_PAY primary key (ID, NOTE)"), true),
         true, QStringLiteral("Constraint already exists and cannot be replaced.")},
        {Mod(15, QStringLiteral("CONSTRAINT"), QStringLiteral("UQ_PAY_NOTE"), QStringLiteral("ADD"),
             QStringLiteral("alter table PAY add constraint UQ_PAY_NOTE unique (NOTE)")),
         true, QStringLiteral("Constraint Added\r")},
        {Mod(11, QStringLiteral("VIEW"), QStringLiteral("V_PAY"), QStringLiteral("EXECUTE"), QStringLiteral("select 1 from rdb$database")),
         false, QStringLiteral("EXECUTE action is only available for entities: \"Procedure\" or \"Script\".")},
        {Mod(12, QStringLiteral("FIELD"), QStringLiteral("NOPOINT"), QStringLiteral("ADD"), QStringLiteral("alter table PAY add X integer")),
         false, QStringLiteral("Invalid Entity Name: TableName.FieldName format is required.")},
        {Mod(13, QStringLiteral("TABLE"), QStringLiteral("PAY"), QStringLiteral("IO_DATA"), QStringLiteral("unused")), false,
         QStringLiteral("IO Data update failed: IOData.GlobalUpdatePhysicalIODataTables not implemented with NoBDE\r")},
        {Mod(14, QStringLiteral("PROCEDURE"), QStringLiteral("GONE"), QStringLiteral("IGNORE"), QString()), true,
         QStringLiteral("Action listed as IGNORE.  Statement is no longer necessary or valid\r")},
    };
    QList<TModificationRecord> records;
    for (const Case& c : cases)
        records << c.record;
    TDatabaseMaintenance& engine = Engine(records);
    for (const Case& c : cases) {
        // The attempt date is checked for failed records as well: a run that gets as far as the
        // row stamps it whatever the outcome.
        const TModificationStatus status = Run(c.record.id);
        EXPECT_EQ(status.completed, c.completed) << c.record.id;
        EXPECT_EQ(status.messages, c.messages) << c.record.id;
        EXPECT_TRUE(status.attemptDate.isValid()) << c.record.id;
    }
    // The script is split at "^" alone, so the semicolon inside the quoted text must survive as
    // part of the value.
    EXPECT_EQ(Value(QStringLiteral("select NOTE from PAY where ID = 3")).toString(), QStringLiteral("x;y"));
    // Two rows from SetUp plus the one that the script of record 6 inserted.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from PAY")).toInt(), 3);   // the failed UPDATE deleted nothing
    // A message only says that a step was reported, so the system tables are asked whether the
    // column and the constraint are really there.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'PAY' and "
                                   "RDB$FIELD_NAME = 'PAID'")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = 'UQ_PAY_NOTE'")).toInt(), 1);
    // Starting from true shows that the call itself clears handled for an action and entity it
    // does not know. The second call then has to set it again, as it starts from the false left by
    // the first.
    bool handled = true, succeeded = true;
    engine.ProcessActionEntity(false, QStringLiteral("ALTER"), QStringLiteral("VIEW"), true, handled, succeeded);
    EXPECT_FALSE(handled);
    engine.ProcessActionEntity(false, QStringLiteral("ALTER"), QStringLiteral("TRIGGER"), true, handled, succeeded);
    EXPECT_TRUE(handled);
}

TEST_F(Maintenance, MissingEntityOrStatementStopsBeforeTheRowIsTouched) {
    // Record 1 has no entity type and record 2 no statement; each lacks just one required part.
    TDatabaseMaintenance& engine = Engine({Mod(1, QString(), QStringLiteral("X"), QStringLiteral("ADD"), QStringLiteral("x")),
                                           Mod(2, QStringLiteral("TABLE"), QStringLiteral("X"), QStringLiteral("ADD"), QString())});
    // This goes to the caller as an exception, unlike a failing statement, which ends up as a
    // message in the status row.
    EXPECT_THROW(engine.ProcessCurrentModification(1, false), EDatabaseError);
    try {
        engine.ProcessCurrentModification(2, false);
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Statement must be completed"));
    }
    // An unset attempt date shows that the check comes before the run writes anything to the row.
    EXPECT_FALSE(engine.StatusRow(1)->attemptDate.isValid());
    EXPECT_FALSE(engine.StatusRow(2)->attemptDate.isValid());
}

TEST_F(Maintenance, AColumnReplacementKeepsTheDataWhenAStepFails) {
    // A view uses the column, so dropping it fails when the drop is committed.
    db_->Exec(QStringLiteral("create view V_AMOUNT as select AMOUNT from PAY"));
    db_->CloseAttachment();
    // The last argument of each record asks for the existing column to be replaced. Records 2 and
    // 3 aim at the same column, so 3 can succeed only if the failure of 2 left NOTE in a state
    // that can be replaced again.
    Engine({Mod(1, QStringLiteral("FIELD"), QStringLiteral("PAY.AMOUNT"), QStringLiteral("ADD"),
                    QStringLiteral("ALTER TABLE PAY ADD AMOUNT numeric(9,2)"), true),
                // The new definition itself is refused after the old column went.
                Mod(2, QStringLiteral("FIELD"), QStringLiteral("PAY.NOTE"), QStringLiteral("ADD"),
                    QStringLiteral("ALTER TABLE PAY ADD NOTE no_such_type"), true),
                Mod(3, QStringLiteral("FIELD"), QStringLiteral("PAY.NOTE"), QStringLiteral("ADD"),
                    QStringLiteral("ALTER TABLE PAY ADD NOTE varchar(40)"), true)});
    TModificationStatus status = Run(1);
    EXPECT_FALSE(status.completed);
    // The server's own error is kept in the messages, so the user can read which view stands in
    // the way.
    EXPECT_TRUE(status.messages.contains(QStringLiteral("V_AMOUNT"))) << status.messages.toStdString();
    EXPECT_EQ(Value(QStringLiteral("select AMOUNT from PAY where ID = 1")).toString(), QStringLiteral("12.50"));
    // No helper column may stay behind after a failure: a leftover AMOUNT_TEMP would change the
    // table and could get in the way of the next attempt.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'PAY' and "
                                   "RDB$FIELD_NAME = 'AMOUNT_TEMP'")).toInt(), 0);

    status = Run(2);
    EXPECT_FALSE(status.completed);
    // This message proves that the old column was already gone when the new definition was
    // refused. The value read below must therefore have been put back, not merely left alone.
    EXPECT_TRUE(status.messages.contains(QStringLiteral("Existing Field Dropped"))) << status.messages.toStdString();
    EXPECT_EQ(Value(QStringLiteral("select NOTE from PAY where ID = 2")).toString(), QStringLiteral("second"));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'PAY' and "
                                   "RDB$FIELD_NAME = 'NOTE_TEMP'")).toInt(), 0);

    status = Run(3);
    EXPECT_TRUE(status.completed) << status.messages.toStdString();
    EXPECT_EQ(Value(QStringLiteral("select NOTE from PAY where ID = 2")).toString(), QStringLiteral("second"));
    // A column's type is stored in RDB$FIELDS under the name given by RDB$FIELD_SOURCE, hence the
    // join. The length is 20 from SetUp and must be 40 now, which shows that the new definition is
    // in place and not the restored old one.
    EXPECT_EQ(Value(QStringLiteral("select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS rf join RDB$FIELDS f on "
                                   "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = 'PAY' and "
                                   "rf.RDB$FIELD_NAME = 'NOTE'")).toInt(), 40);
}

TEST_F(Maintenance, SynchronisingInsertsOnlyNewRecordsAndFillsGaps) {
    TDatabaseMaintenance& engine = Engine({Mod(1, QStringLiteral("PROCEDURE"), QStringLiteral("GONE"), QStringLiteral("IGNORE"), {}),
                                           Mod(2, QStringLiteral("PROCEDURE"), QStringLiteral("GONE"), QStringLiteral("IGNORE"), {})});
    // Completes record 1, so that the checks below can show its completion surviving both a plain
    // and a forced synchronisation.
    Run(1);
    // An office's table lost row 2, and the new release brings 3 and 4.
    ExecOne(Db(), QStringLiteral("delete from OV_DATABASE_MODIFICATIONS where MODIFICATION_ID = 2"));
    QList<TModificationRecord> release = engine.List();
    release << Mod(3, QStringLiteral("MESSAGE"), QStringLiteral("NOTE"), QString(), QStringLiteral("Read me"))
            << Mod(4, QStringLiteral("SCRIPT"), QStringLiteral("S"), QStringLiteral("EXECUTE"), QStringLiteral("select 1 from rdb$database"));
    // Changes a record whose row already exists: a plain synchronisation must leave the old
    // description in the table, and only a forced one may bring in the new one.
    release[0].description = QStringLiteral("Renamed in the release");
    engine.SetList(release);
    EXPECT_TRUE(engine.SynchronizeProcedureData(false));
    const QList<TModificationStatus> rows = engine.StatusRows();
    // Row 1 was still there, row 2 is put back, and 3 and 4 are new.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[0].completed);
    EXPECT_EQ(rows[0].record.description, QStringLiteral("PROCEDURE GONE"));   // existing rows are not touched
    // The restored row starts as a new one, so its record is due to be run.
    EXPECT_FALSE(rows[1].completed);
    EXPECT_EQ(rows[2].record.sqlStatement, QStringLiteral("Read me"));         // text kept for messages only
    EXPECT_TRUE(rows[3].record.sqlStatement.isEmpty());
    // Nothing is missing any more. The result tells whether rows were written, so a repeated plain
    // call gives false.
    EXPECT_FALSE(engine.SynchronizeProcedureData(false));
    // Forced, every record is written again; completion stays.
    EXPECT_TRUE(engine.SynchronizeProcedureData(true));
    EXPECT_EQ(engine.StatusRow(1)->record.description, QStringLiteral("Renamed in the release"));
    EXPECT_TRUE(engine.StatusRow(1)->completed);
}

TEST_F(Maintenance, TheOfficesExceptionsBlockTheirEntities) {
    // The exception is written in lower case and its flag is null, yet it must block TABLE PAY:
    // names match regardless of case, and a flag left empty counts as blocking.
    db_->Exec(QStringLiteral("insert into OV_DATABASE_MOD_EXCEPTION (ENTITY_TYPE, ENTITY_NAME, PREVENT_DB_MAINT_UPDATE) values "
                             "('table', 'pay', null)"));
    db_->CloseAttachment();
    TDatabaseMaintenance& engine = Engine({Mod(1, QStringLiteral("TABLE"), QStringLiteral("PAY"), QStringLiteral("UPDATE"),
                                               QStringLiteral("delete from PAY")),
                                           Mod(2, QStringLiteral("TABLE"), QStringLiteral("STAFF"), QStringLiteral("UPDATE"),
                                               QStringLiteral("delete from STAFF"))});
    const TModificationStatus blocked = Run(1);
    // A blocked record counts as completed, so it does not come up again as outstanding; the
    // message and the counter are what tell it from one that ran.
    EXPECT_TRUE(blocked.completed);
    EXPECT_EQ(blocked.messages, QStringLiteral("Local has exception listed for this entity (OV_DATABASE_MOD_EXCEPTION).  "
                                               "Statement will not be run.\r"));
    EXPECT_EQ(engine.LocalExceptionCount, 1);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from PAY")).toInt(), 2);
    // STAFF has no exception, so its statement runs and the counter stays at 1.
    EXPECT_EQ(Run(2).messages, QStringLiteral("TABLE UPDATED\r"));
    EXPECT_EQ(engine.LocalExceptionCount, 1);
}

TEST_F(Maintenance, TheStatusTableIsCompletedAndLongMessagesAreCut) {
    // An older status table without the later columns.
    db_->Exec(QStringLiteral("create table OV_DATABASE_MODIFICATIONS (MODIFICATION_ID integer not null primary key, "
                             "MODIFICATION_DESCRIPTION varchar(50), ENTITY_TYPE varchar(50), ENTITY_NAME varchar(50), "
                             "MAINTENANCE_ACTION varchar(35), REPLACE_IF_EXISTS varchar(1), SQL_STATEMENT varchar(1000), "
                             "COMPLETED varchar(1), ATTEMPT_DATE date, MESSAGES varchar(500))"));
    // Only the id and the completion are filled in, as a check that adding the missing columns
    // gives old rows 'F' in them and keeps their 'T' for completed.
    db_->Exec(QStringLiteral("insert into OV_DATABASE_MODIFICATIONS (MODIFICATION_ID, COMPLETED) values (1, 'T')"));
    db_->CloseAttachment();
    QString longScript;
    // Each of the 40 statements reports "Script Statement Executed\r", 26 characters, so the run
    // gathers 1040 against a MESSAGES column of 500. The script itself has 1160 characters, more
    // than SQL_STATEMENT holds, which does no harm because only message records keep their text in
    // the table.
    for (int i = 0; i < 40; ++i)
        longScript += QStringLiteral("update PAY set NOTE = NOTE ^ ");
    TDatabaseMaintenance& engine = Engine({Mod(1, QStringLiteral("PROCEDURE"), QStringLiteral("GONE"), QStringLiteral("IGNORE"), {}),
                                           Mod(2, QStringLiteral("SCRIPT"), QStringLiteral("LONG"), QStringLiteral("EXECUTE"), longScript)});
    EXPECT_EQ(Value(QStringLiteral("select OPTIONAL from OV_DATABASE_MODIFICATIONS where MODIFICATION_ID = 1")).toString(),
              QStringLiteral("F"));
    EXPECT_EQ(Value(QStringLiteral("select REQUIRES_MARL_DB_MODEL_REBUILD from OV_DATABASE_MODIFICATIONS where MODIFICATION_ID = 1"))
                  .toString(),
              QStringLiteral("F"));
    const TModificationStatus status = Run(2);
    EXPECT_TRUE(status.completed);
    // The cut marker is counted within the limit, so the stored text still fits the column.
    EXPECT_EQ(status.messages.size(), TDatabaseMaintenance::MessagesLength);
    EXPECT_TRUE(status.messages.endsWith(QStringLiteral("...(cut)")));
    EXPECT_TRUE(engine.StatusRow(1)->completed);

    // A fresh database: the table is made whole by one statement.
    EXPECT_TRUE(engine.GetCreateModTableSQL().startsWith(QStringLiteral("CREATE TABLE OV_DATABASE_MODIFICATIONS (MODIFICATION_ID INTEGER_KEY NOT NULL")));
}

TEST_F(Maintenance, OneRecordAloneAsksAboutADoneRecordAndSaysHowItWent) {
    // Built by hand instead of through Engine() because this test needs a second hook, the
    // question, and here it always answers No.
    engine_ = std::make_unique<TDatabaseMaintenance>(
        Db(), QStringLiteral("OV_Database_Modifications"),
        QList<TModificationRecord>{Mod(1, QStringLiteral("FIELD"), QStringLiteral("PAY.PAID"), QStringLiteral("ADD"),
                                       QStringLiteral("ALTER TABLE PAY ADD PAID char(1)"))},
        TMaintenanceHooks{[this](const QString& t) { informed_ << t; }, [](const QString&) { return false; }, {}});
    engine_->PrepareModificationTable();
    engine_->SynchronizeProcedureData(false);
    // The true makes this a single run from the screen. It goes through although the hook says No,
    // so the question cannot have come up for a record not yet done.
    EXPECT_TRUE(engine_->ProcessCurrentModification(1, true));
    EXPECT_EQ(informed_, QStringList{QStringLiteral("Upgrade procedure successful!")});
    // Adding a column sets both flags, which tell the caller what remains to be done after the
    // run.
    EXPECT_TRUE(engine_->RightsUpdateNeeded);
    EXPECT_TRUE(engine_->CaptionsNeedUpdating);
    // Done already, and the answer is No.
    EXPECT_FALSE(engine_->ProcessCurrentModification(1, true));
    // The refused second run adds no text of its own.
    EXPECT_EQ(informed_.size(), 1);
}
