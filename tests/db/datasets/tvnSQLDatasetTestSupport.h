#pragma once
// A fresh database with a member table and a note table that joins it one-to-one, and an SQL data
// set on them; another user's changes come through the fixture's own attachment.
#include "support/NoBDEFixture.h"

#include "db/datasets/tvnSQLDataset.h"
#include "db/writing/tvnSQLUpdater.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/TestDatabaseName.h"

#include <gtest/gtest.h>
#include <vector>

class SQLDatasetFixture : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("create table PROBE_SQL_MEMBER (MEMBER_ID integer not null primary key, LAST_NAME varchar(30), "
             "PHONE varchar(20), NOTES blob sub_type text, STATUS varchar(10) default 'NEW', PHOTO blob sub_type 0)");
        Exec("create table PROBE_SQL_NOTE (MEMBER_ID integer not null primary key, NOTE varchar(40))");
        Exec("insert into PROBE_SQL_MEMBER (MEMBER_ID, LAST_NAME, PHONE, NOTES, PHOTO) "
             "values (1, 'Adams', '111', 'first', x'FFD8FF01')");
        Exec("insert into PROBE_SQL_MEMBER (MEMBER_ID, LAST_NAME, PHONE, NOTES) values (2, 'Brown', '222', 'second')");
        Exec("insert into PROBE_SQL_NOTE (MEMBER_ID, NOTE) values (1, 'note one')");
        TableIndexManager().Clear();
    }
    void TearDown() override {
        SetConcurrencyErrorDialog(nullptr);
        NoBDEFixture::TearDown();
    }
    template <class DataSet>
    void OpenOn(DataSet& ds, const QString& sql) {
        ds.SetName(QStringLiteral("MemberSDS"));
        ds.SetDatabaseName(TestDatabaseName());
        ds.SetSQLText(sql);
        ds.Open();
    }
    QVariant Column(const QString& column, int memberId, const QString& table = QStringLiteral("PROBE_SQL_MEMBER")) {
        return db_->Scalar(QStringLiteral("select %1 from %2 where MEMBER_ID = ?").arg(column, table), {memberId});
    }
    int Rows(const QString& table) { return db_->Scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(); }
    // Another user's committed change, through an attachment of its own.
    void OtherUser(const QString& sql, const std::vector<QVariant>& params = {}) { db_->Exec(sql, params); }

    TDialogTestScope dialogs_;
};

// The conflict dialog as the component library installs it, answering as told and keeping what it saw.
class ScriptedConflictDialog : public TConcurrencyErrorDialog {
public:
    explicit ScriptedConflictDialog(TReconcileAction answer) : answer_(answer) { SetConcurrencyErrorDialog(this); }
    ~ScriptedConflictDialog() override { SetConcurrencyErrorDialog(nullptr); }
    TReconcileAction Execute(const TConcurrencyConflict& conflict) override {
        ++calls;
        seen = conflict;
        return answer_;
    }
    int calls = 0;
    TConcurrencyConflict seen;

private:
    TReconcileAction answer_;
};
