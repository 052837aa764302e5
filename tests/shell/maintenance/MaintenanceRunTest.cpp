// The maintenance screen and its runs on real databases: a database of an earlier build brought to
// the current schema by the release's list, messages kept for the end of a run, local exceptions in
// the summary, the refusals, the version gate and the rights update.
#include "shell/administration/AdminFixture.h"
#include "shell/maintenance/ModificationRecords.h"
#include "shell/administration/AdminSql.h"
#include "shell/maintenance/DBMaintenance.h"
#include "shell/maintenance/ModificationList.h"
#include "support/ModalDialogDriver.h"

#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {


// Puts the test's own records in place of the release's list, so that the form can be tried with
// one or two of them.
class TTestMaintenanceForm : public TCustDBMaintenanceForm {
public:
    // The list is stored only after the base constructor has finished. During that constructor C++
    // would not reach the override of ReleaseList anyway, so the base may ask for the list only
    // later.
    TTestMaintenanceForm(TAdministrationContext& context, QList<TModificationRecord> list)
        : TCustDBMaintenanceForm(context), list_(std::move(list)) {}
    QList<TModificationRecord> ReleaseList() override { return list_; }

private:
    QList<TModificationRecord> list_;
};

// Everything the schema defines, one line per object, column, index, constraint and grant.
QStringList Catalogue(const QString& connection) {
    // Reads through an attachment of its own, so any database file can be listed, whichever one
    // the context is connected to.
    SecondAttachment attachment(connection);
    QStringList lines;
    // A column line holds type, length, scale, null flag and domain: a nullable varchar(20) NOTE
    // in PAY gives "COLUMN PAY.NOTE 37/20/0/0/". The coalesce calls matter because one null would
    // make the whole line null. Names the server makes up (RDB$..., INTEG_...) are left out, as
    // they depend on the order of creation and would differ between equal schemas. The status
    // table is left out because a maintenance run creates it. Views, procedures, functions and
    // triggers are listed by name only.
    const QStringList queries = {
        QStringLiteral("select 'COLUMN ' || trim(rf.RDB$RELATION_NAME) || '.' || trim(rf.RDB$FIELD_NAME) || ' ' || f.RDB$FIELD_TYPE "
                       "|| '/' || coalesce(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH) || '/' || coalesce(f.RDB$FIELD_SCALE, 0) || "
                       "'/' || coalesce(rf.RDB$NULL_FLAG, 0) || '/' || iif(rf.RDB$FIELD_SOURCE starting with 'RDB$', '', "
                       "trim(rf.RDB$FIELD_SOURCE)) from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = "
                       "rf.RDB$FIELD_SOURCE join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME where "
                       "coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 and rf.RDB$RELATION_NAME <> 'OV_DATABASE_MODIFICATIONS'"),
        QStringLiteral("select 'INDEX ' || trim(RDB$INDEX_NAME) || ' ON ' || trim(RDB$RELATION_NAME) || ' ' || coalesce(RDB$UNIQUE_FLAG, 0) "
                       "from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$INDEX_NAME not starting with 'RDB$' "
                       "and RDB$RELATION_NAME <> 'OV_DATABASE_MODIFICATIONS'"),
        QStringLiteral("select 'CONSTRAINT ' || trim(RDB$CONSTRAINT_NAME) || ' ' || trim(RDB$CONSTRAINT_TYPE) from "
                       "RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME not starting with 'INTEG_' and RDB$RELATION_NAME "
                       "<> 'OV_DATABASE_MODIFICATIONS'"),
        QStringLiteral("select 'VIEW ' || trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$VIEW_BLR is not null and "
                       "coalesce(RDB$SYSTEM_FLAG, 0) = 0"),
        QStringLiteral("select 'PROCEDURE ' || trim(RDB$PROCEDURE_NAME) from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0"),
        QStringLiteral("select 'FUNCTION ' || trim(RDB$FUNCTION_NAME) from RDB$FUNCTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"),
        QStringLiteral("select 'TRIGGER ' || trim(RDB$TRIGGER_NAME) from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"),
        QStringLiteral("select 'GENERATOR ' || trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"),
        QStringLiteral("select 'DOMAIN ' || trim(RDB$FIELD_NAME) from RDB$FIELDS where RDB$FIELD_NAME not starting with 'RDB$' "
                       "and coalesce(RDB$SYSTEM_FLAG, 0) = 0"),
        QStringLiteral("select 'EXCEPTION ' || trim(RDB$EXCEPTION_NAME) from RDB$EXCEPTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"),
        QStringLiteral("select 'GRANT ' || trim(RDB$RELATION_NAME) || ' TO ' || trim(RDB$USER) from RDB$USER_PRIVILEGES where "
                       "RDB$PRIVILEGE = 'M'"),
    };
    for (const QString& sql : queries)
        for (const auto& row : attachment.Rows(sql))
            lines << row[0].toString();
    // Sorted so that two catalogues can be compared directly, whatever order the server returns
    // the rows in.
    lines.sort();
    return lines;
}

// Each test works on the fixture's database through the context. Form() is for tests that drive
// the form directly, without showing it; the others go through RunDatabaseMaintenance and its
// modal dialog.
class MaintenanceScreen : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        db_->CloseAttachment();
        Connect();
    }
    std::unique_ptr<TTestMaintenanceForm> Form(const QList<TModificationRecord>& list, bool superMode = true) {
        auto form = std::make_unique<TTestMaintenanceForm>(context_, list);
        form->SuperMode = superMode;
        // The target database and table name have to be set before InitializeForDatabase.
        // Synchronising then creates the status rows, and the filter is set last so that it works
        // on a filled table.
        form->TargetDatabase = &Db();
        form->TargetDBModTableName = QStringLiteral("OV_Database_Modifications");
        form->InitializeForDatabase();
        form->Engine().SynchronizeProcedureData(false);
        form->SetFilter(mfShowIncomplete);
        return form;
    }
};

}  // namespace

TEST_F(MaintenanceScreen, ADatabaseOfAnEarlierBuildReachesTheCurrentSchema) {
    const QList<TModificationRecord> release = ReleaseModifications();
    // Guards the test itself: with a very short list, the half taken below would prove little.
    ASSERT_GT(release.size(), 20);
    // The earlier build had the first half of the records.
    const qsizetype earlier = release.size() / 2;
    QStringList statements;
    // The statements are split at "^" as in a script record and run directly, not through the
    // engine. The older database therefore has the objects but no record of how they got there.
    for (qsizetype i = 0; i < earlier; ++i)
        for (const QString& part : release[i].sqlStatement.split(u'^'))
            if (!part.trimmed().isEmpty())
                statements << part.trimmed();
    QTemporaryDir folder;
    const QString older = folder.filePath(QStringLiteral("older.fdb"));
    TestDatabase::CreateEmpty(older, 1, statements);
    // The context connects by alias, so from here on Db() is the older database and no longer the
    // fixture's own.
    WriteAlias(QStringLiteral("OLDER"), older);
    Connect(QStringLiteral("SYSDBA"), {}, QStringLiteral("OLDER"));

    // Below the required version, so maintenance has work to do; the run writes the new version
    // back into this variable.
    double version = 3.0;
    // Has to be set up before the run starts, because the dialog blocks until it is closed. The
    // handler is called while the form is open.
    modal_dialogs::WhenModal<TDBMaintenanceForm>([&](TDBMaintenanceForm* form) {
        EXPECT_EQ(form->TotalCount()->text().toInt(), release.size());
        // Even the records whose objects already exist count as incomplete, since the older
        // database has no status rows. The run has to recognise those objects and complete the
        // records.
        EXPECT_EQ(form->IncompleteCount()->text().toInt(), release.size());
        TDialogTestHook::Push(mrOk);   // the summary
        form->AutoUpdateButtonClick();
    });
    // Answers are used up in the order they were pushed, and this one goes in before the handler
    // pushes its own. Both are mrOk, so it makes no difference here.
    TDialogTestHook::Push(mrOk);   // "All upgrade procedures have been completed..."
    RunDatabaseMaintenance(context_, false, Db(), QStringLiteral("OV_Database_Modifications"), RequiredDatabaseVersion(), version);
    // Reports each record left incomplete together with its messages, so a failure names the
    // record instead of only a wrong total.
    for (const QVariantMap& row : SelectRows(Db(), QStringLiteral("select MODIFICATION_ID, MESSAGES from OV_DATABASE_MODIFICATIONS "
                                                                  "where COMPLETED <> 'T'")))
        ADD_FAILURE() << "record " << row.value(QStringLiteral("MODIFICATION_ID")).toInt() << " failed: "
                      << row.value(QStringLiteral("MESSAGES")).toString().replace(u'\r', u'\n').toStdString();
    // Only the first 17 characters, "Update Completed!", are compared, as the counts after them
    // change with the length of the release's list.
    EXPECT_EQ(ShownTexts().front().left(17), QStringLiteral("Update Completed!")) << ShownTexts().join(u'\n').toStdString();
    EXPECT_EQ(ShownTexts().back(), QStringLiteral("All upgrade procedures have been completed: Database is now compatible with the "
                                             "current software."));
    EXPECT_DOUBLE_EQ(version, 3.61);
    // The new version is also saved as an option, so it is there beyond this variable.
    EXPECT_EQ(context_.OptionValue(QStringLiteral("DBVersion")), QStringLiteral("3.61"));
    Db().Close();

    const QStringList current = Catalogue(TestDatabase::TemplatePath(false));
    const QStringList upgraded = Catalogue(older);
    // Differences are gathered in both directions: objects the upgrade failed to create, and
    // objects it left that the current schema does not have.
    QStringList onlyCurrent, onlyUpgraded;
    for (const QString& line : current)
        if (!upgraded.contains(line))
            onlyCurrent << line;
    for (const QString& line : upgraded)
        if (!current.contains(line))
            onlyUpgraded << line;
    EXPECT_TRUE(onlyCurrent.isEmpty()) << "missing after the upgrade:\n" << onlyCurrent.join(u'\n').toStdString();
    EXPECT_TRUE(onlyUpgraded.isEmpty()) << "not in the current schema:\n" << onlyUpgraded.join(u'\n').toStdString();
}

TEST_F(MaintenanceScreen, ADatabaseOfThisBuildCompletesEveryRecordAsItIs) {
    // Taken before the run: every object is there already, so the records must complete without
    // changing the schema.
    const QStringList before = Catalogue(db_->Path());
    // Zero makes the run go ahead even though the schema is already current.
    double version = 0;
    modal_dialogs::WhenModal<TDBMaintenanceForm>([](TDBMaintenanceForm* form) {
        TDialogTestHook::Push(mrOk);
        form->AutoUpdateButtonClick();
    });
    TDialogTestHook::Push(mrOk);
    RunDatabaseMaintenance(context_, false, Db(), QStringLiteral("OV_Database_Modifications"), RequiredDatabaseVersion(), version);
    for (const QVariantMap& row : SelectRows(Db(), QStringLiteral("select MODIFICATION_ID, MESSAGES from OV_DATABASE_MODIFICATIONS "
                                                                  "where COMPLETED <> 'T'")))
        ADD_FAILURE() << "record " << row.value(QStringLiteral("MODIFICATION_ID")).toInt() << " failed: "
                      << row.value(QStringLiteral("MESSAGES")).toString().toStdString();
    EXPECT_DOUBLE_EQ(version, 3.61);
    Db().Close();
    // Holds although the run has made its status table, because Catalogue leaves that table out.
    EXPECT_EQ(Catalogue(db_->Path()), before);
}

TEST_F(MaintenanceScreen, ADatabaseAtTheRequiredVersionNeedsNothingAndKeepsItsVersion) {
    double version = 3.61;
    modal_dialogs::WhenModal<TDBMaintenanceForm>([](TDBMaintenanceForm* form) {
        EXPECT_EQ(form->StatusLabel()->text(), QStringLiteral("Database is compatible with program, no update is needed."));
        EXPECT_FALSE(form->Pages()->isTabVisible(1));   // no super mode
        // Closes the dialog so that the run can return. No answer is pushed in this test, as no
        // message is expected.
        form->reject();
    });
    RunDatabaseMaintenance(context_, false, Db(), QStringLiteral("OV_Database_Modifications"), RequiredDatabaseVersion(), version);
    EXPECT_DOUBLE_EQ(version, 3.61);
    // With no update done, no version is written to the options either.
    EXPECT_TRUE(context_.OptionValue(QStringLiteral("DBVersion")).isEmpty());
}

TEST_F(MaintenanceScreen, MessagesWaitForTheEndOfARunAndLocalExceptionsAreCounted) {
    // The exception names the table STAFF. It stops record 2 but not record 3, whose entity is the
    // field STAFF.NICKNAME: type and name both have to match.
    db_->Exec(QStringLiteral("insert into OV_DATABASE_MOD_EXCEPTION (ENTITY_TYPE, ENTITY_NAME) values ('TABLE', 'STAFF')"));
    db_->CloseAttachment();
    auto form = Form({Mod(1, QStringLiteral("MESSAGE"), QStringLiteral("NOTE"), QString(), QStringLiteral("Back up first.")),
                      Mod(2, QStringLiteral("TABLE"), QStringLiteral("STAFF"), QStringLiteral("UPDATE"), QStringLiteral("delete from STAFF")),
                      Mod(3, QStringLiteral("FIELD"), QStringLiteral("STAFF.NICKNAME"), QStringLiteral("ADD"),
                          QStringLiteral("alter table STAFF add NICKNAME varchar(20)"))});
    // One answer for the summary and one for the collected messages that follow it.
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::Push(mrOk);
    form->AutoUpdateButtonClick();
    const QStringList shown = ShownTexts();
    ASSERT_EQ(shown.size(), 2) << shown.join(u'\n').toStdString();
    // The skipped record still counts as attempted: the message, the blocked update and the new
    // column make 3, with 0 failed and 1 skipped.
    EXPECT_EQ(shown[0], QStringLiteral("Update Completed!\r3 procedures attempted.\r0 procedures failed.\r\r1 procedures were "
                                       "skipped because of Local Exceptions.  Please be sure to review these procedures."));
    EXPECT_EQ(shown[1], QStringLiteral("The following messages should be reviewed.  \r\rBack up first.\r\r"));
    // The message and the blocked record count as done too, so nothing is left for a second run.
    EXPECT_EQ(form->IncompleteCount()->text(), QStringLiteral("0"));
}

TEST_F(MaintenanceScreen, RunningAllIsRefusedUnderShowAllAndAFailureAsksWhetherToGoOn) {
    auto form = Form({Mod(1, QStringLiteral("SCRIPT"), QStringLiteral("BAD"), QStringLiteral("EXECUTE"), QStringLiteral("not sql")),
                      Mod(2, QStringLiteral("FIELD"), QStringLiteral("STAFF.NICKNAME"), QStringLiteral("ADD"),
                          QStringLiteral("alter table STAFF add NICKNAME varchar(20)"))});
    form->SetFilter(mfShowAll);
    TDialogTestHook::Push(mrOk);
    // An empty summary means that the run was refused; the unset attempt date below confirms that
    // no record was touched.
    EXPECT_TRUE(form->ExecuteAllButtonClick().isEmpty());
    EXPECT_TRUE(ShownTexts()[0].startsWith(QStringLiteral("You really dont want to do this")));
    EXPECT_FALSE(form->Engine().StatusRow(1)->attemptDate.isValid());

    form->SetFilter(mfShowIncomplete);
    // Clears the texts shown so far, so that index 0 below is the question from the second run and
    // not the refusal from the first.
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrNo);   // stop after the failure
    TDialogTestHook::Push(mrOk);   // the summary
    const QString summary = form->ExecuteAllButtonClick();
    EXPECT_EQ(ShownTexts()[0], QStringLiteral("One database update has failed.  Continue with next statement anyway?"));
    EXPECT_EQ(summary, QStringLiteral("All procedures did not complete:  \r2 procedures attempted.\r2 procedures failed."));
    // The No ended the run before record 2, which therefore stays due for a later one.
    EXPECT_FALSE(form->Engine().StatusRow(2)->attemptDate.isValid());
}

TEST_F(MaintenanceScreen, AFailingRightsUpdateIsReported) {
    // Updating the rights does not depend on any records, so the list is empty.
    auto form = Form({});
    TDialogTestHook::Push(mrOk);
    form->UpdateRightsButtonClick();
    EXPECT_EQ(ShownTexts().back(), QStringLiteral("Rights updated"));
    // The connection has just used CLONE_RIGHTS, and Firebird can refuse to drop a procedure that
    // is still in use. It is closed for the drop and opened again for the second try.
    Db().Close();
    db_->Exec(QStringLiteral("drop procedure CLONE_RIGHTS"));
    db_->CloseAttachment();
    Db().Open();
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrOk);
    form->UpdateRightsButtonClick();
    // Exactly one text: the problem is shown and "Rights updated" must not follow it.
    ASSERT_EQ(ShownTexts().size(), 1);
    EXPECT_TRUE(ShownTexts()[0].startsWith(QStringLiteral("Problem updating user rights: "))) << ShownTexts()[0].toStdString();
}

TEST_F(MaintenanceScreen, SynchronizeMakesEveryRecordIncompleteAgain) {
    auto form = Form({Mod(1, QStringLiteral("PROCEDURE"), QStringLiteral("X"), QStringLiteral("IGNORE"), {}),
                      Mod(2, QStringLiteral("PROCEDURE"), QStringLiteral("Y"), QStringLiteral("IGNORE"), {})});
    form->Engine().ProcessCurrentModification(1, false);
    // The record was run on the engine directly, behind the form's back, so the counts on the
    // screen have to be refreshed by hand.
    form->UpdateCaptions();
    EXPECT_EQ(form->IncompleteCount()->text(), QStringLiteral("1"));
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::Push(mrOk);
    form->SyncButtonClick();
    // The button goes further than a forced synchronisation of the engine, which keeps completion:
    // record 1 was done and is due again, so the count goes from 1 back to 2.
    EXPECT_EQ(form->IncompleteCount()->text(), QStringLiteral("2"));
    EXPECT_EQ(ShownTexts().back(), QStringLiteral("Synchronize complete"));
    // Answers the message that refuses EXECUTE for a view; the valid pair after it has no answer
    // waiting.
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(form->ValidateActionEntity(QStringLiteral("EXECUTE"), QStringLiteral("VIEW")));
    EXPECT_TRUE(form->ValidateActionEntity(QStringLiteral("ADD"), QStringLiteral("FIELD")));
}
