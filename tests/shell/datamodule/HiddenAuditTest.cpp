// The data module's hidden audit of member changes: its batch type, activity and period, the audit
// transaction's key taken from the generator when it is prepared (so a second workstation drawing
// keys meanwhile never gets the same one), the member snapshot, the DB-count prompt and the last
// batch.
#include "support/shell/DataModuleFixture.h"

#include "platform/data/TypedFields.h"
#include "shell/audit/OVAudit.h"

namespace {

// Follows a member change from the data module into the audit tables. SetUp logs CLERK1 in with
// March 2024 as the first open period, which becomes the period of the hidden batch. A change is
// then recorded in a fixed order: SetupHiddenAudit sets the codes, PrepareAuditTransaction draws
// the key, AuditMeThis adds the changed field, and FinishAuditTransaction completes the record,
// after which the tests read it back through db_.
class HiddenAudit : public DataModuleFixture {
protected:
    void SetUp() override {
        DataModuleFixture::SetUp();
        UseEmbeddedDatabase();
        AddStaff("CLERK1", "pw-1");
        db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('FirstOpenPeriod', '03/31/2024')");
        // Names MEMBER.CITY as an audited field; it is the field the tests below report as
        // changed.
        db_->Exec("insert into AUDIT_FIELDS (TABLE_NAME, FIELD_NAME) values ('MEMBER', 'CITY')");
        ASSERT_TRUE(Login("clerk1", "pw-1")) << status_.toStdString();
    }
    // A step of 0 reads the generator without moving it, so looking at the key does not use one
    // up.
    int Generator() { return db_->Scalar("select gen_id(TRANSACTION_TABLE_ID, 0) from rdb$database").toInt(); }
};

TEST_F(HiddenAudit, ResetBeforeSetUpLeavesTheCodesEmpty) {
    // The reset runs before any setup, so the codes are still empty, yet the batch period is
    // already known. The period therefore comes from the option and not from SetupHiddenAudit.
    form_->ResetHiddenAudit();
    EXPECT_TRUE(form_->HiddenAuditBatchType().isEmpty());
    EXPECT_TRUE(form_->HiddenAuditActivityCode().isEmpty());
    EXPECT_EQ(form_->BatchPeriod().date(), QDate(2024, 3, 31)) << "the first open period";
    form_->SetupHiddenAudit();
    EXPECT_EQ(form_->HiddenAuditBatchType(), "MEM");
    EXPECT_EQ(form_->HiddenAuditActivityCode(), "CN");
    form_->SetHiddenAuditActivityCode("XX");
    EXPECT_EQ(form_->HiddenAuditActivityCode(), "XX");
}

TEST_F(HiddenAudit, AMemberChangeIsOneTransactionOfTheUsersHiddenBatch) {
    form_->SetupHiddenAudit();
    form_->PrepareAuditTransaction(7);
    // The key is read before the transaction is finished, to compare it later with the row that
    // was written. Equal values show that the key handed out at preparation is the one stored.
    const int prepared = form_->AuditForm().PreparedTransactionID();
    EXPECT_EQ(prepared, Generator()) << "the key is drawn from the generator as the transaction is prepared";
    form_->AuditMeThis("MEMBER", "CITY", "Oslo", "Bergen", false);
    form_->FinishAuditTransaction();
    const auto rows = db_->Rows("select TRANSACTION_TABLE_ID, ACTIVITY_CODE, USER_CODE, TRANSACTION_BATCH_TABLE_ID "
                                "from MEMBER_TRANSACTION");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toInt(), prepared);
    EXPECT_EQ(rows[0][1].toString(), "CN");
    EXPECT_EQ(rows[0][2].toString(), "CLERK1");
    // The row has to hang on the user's hidden batch, so the batch ID is asked of the form and not
    // assumed.
    EXPECT_EQ(rows[0][3].toInt(), form_->GetHiddenAuditBatchID());
    EXPECT_EQ(db_->Scalar("select BATCH_TYPE_CODE from TRANSACTION_BATCH").toString(), "MEM");
    EXPECT_EQ(db_->Scalar("select BATCH_PERIOD from TRANSACTION_BATCH").toDate(), QDate(2024, 3, 31));
    EXPECT_EQ(db_->Scalar("select count(*) from AUTO_AUDIT where TRANSACTION_TABLE_ID = ?", {prepared}).toInt(), 1);
    EXPECT_EQ(Generator(), prepared) << "one key per audit transaction, no second draw";
}

TEST_F(HiddenAudit, AnotherWorkstationDrawingKeysMeanwhileNeverSharesTheKey) {
    form_->SetupHiddenAudit();
    form_->PrepareAuditTransaction(7);
    const int mine = form_->AuditForm().PreparedTransactionID();
    // Another workstation makes and commits an audit transaction of its own while this one is open.
    const int theirs = db_->Scalar("select gen_id(TRANSACTION_TABLE_ID, 1) from rdb$database").toInt();
    db_->Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_NUMBER) values (?, 8, '-999')",
              {theirs});
    db_->Exec("insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE, NEW_VALUE) "
              "values (?, 'MEMBER', 'CITY', 'Rome', 'Milan')",
              {theirs});
    EXPECT_NE(mine, theirs);
    form_->AuditMeThis("MEMBER", "CITY", "Oslo", "Bergen", false);
    form_->FinishAuditTransaction();
    EXPECT_EQ(db_->Scalar("select MEMBER_TABLE_ID from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = ?", {mine}).toInt(), 7);
    EXPECT_EQ(db_->Scalar("select NEW_VALUE from AUTO_AUDIT where TRANSACTION_TABLE_ID = ?", {mine}).toString(), "Bergen");
    EXPECT_EQ(db_->Scalar("select NEW_VALUE from AUTO_AUDIT where TRANSACTION_TABLE_ID = ?", {theirs}).toString(), "Milan")
        << "the other workstation's rows are untouched";
    // One audit row for each of the two keys: nothing was doubled, and neither side overwrote the
    // other.
    EXPECT_EQ(db_->Scalar("select count(*) from AUTO_AUDIT").toInt(), 2);
}

TEST_F(HiddenAudit, AForcedTransactionCarriesTheMembersSnapshotWhenGivenOne) {
    form_->SetupHiddenAudit();
    TClientDataSet member;
    // The data set carries the seven member fields under these exact names. MI, MEMBER_TYPE_CODE,
    // First_Name_mixed and NAME_SUFFIX_MIXED stay unfilled, so the snapshot also has to cope with
    // empty fields.
    for (const char* name : {"MEMBER_ID", "Last_Name_mixed", "First_Name_mixed", "Card_number", "MEMBER_TYPE_CODE", "MI",
                             "NAME_SUFFIX_MIXED"})
        member.AddField<TStringField>(QString::fromLatin1(name))->SetSize(50);
    member.CreateDataSet();
    member.Append();
    member.FieldByName("MEMBER_ID")->SetAsString("000-00-1234");
    member.FieldByName("Last_Name_mixed")->SetAsString("Kane");
    member.FieldByName("Card_number")->SetAsString("C7");
    member.Post();
    const int withSnapshot = form_->AuditForm().ForceAuditTransaction("CN", "MEM", "CLERK1", 7, form_->BatchPeriod(), 0, &member);
    // The same call with no data set, for member 8, so the null snapshot columns below can be put
    // down to the missing argument.
    const int without = form_->AuditForm().ForceAuditTransaction("CN", "MEM", "CLERK1", 8, form_->BatchPeriod(), 0, nullptr);
    const auto row = [&](int key) {
        return db_->Rows("select SNAP_MEMBER_ID, SNAP_LAST_NAME, SNAP_CARD_NUMBER from MEMBER_TRANSACTION "
                         "where TRANSACTION_TABLE_ID = ?",
                         {key})
            .at(0);
    };
    EXPECT_EQ(row(withSnapshot)[0].toString(), "000-00-1234");
    EXPECT_EQ(row(withSnapshot)[1].toString(), "Kane");
    EXPECT_EQ(row(withSnapshot)[2].toString(), "C7");
    // An invalid QVariant stands for a database null here: the column was left unset, not filled
    // with an empty text.
    EXPECT_FALSE(row(without)[0].isValid());
    EXPECT_FALSE(row(without)[1].isValid());
}

TEST_F(HiddenAudit, AMissingDBCountIsRecordedUnderAnAuditTransactionUnlessCancelled) {
    form_->MainFormSettings().CurrentDBCount = 30;
    // Answers are queued before the call, as the prompt opens inside CreateValidDBCountForMember
    // and takes the next one from the queue. A cancel gives 0, the same result as a refused count.
    TDialogTestHook::PushInputCancel();
    EXPECT_EQ(form_->CreateValidDBCountForMember(7), 0);
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_TRANSACTION").toInt(), 0) << "cancelled: nothing written";

    TDialogTestHook::PushInput("12");
    EXPECT_EQ(form_->CreateValidDBCountForMember(7), 12);
    // The join finds the override only if it points at an existing audit transaction, so a single
    // row proves that both were written and linked.
    const auto rows = db_->Rows("select O.PAID_THRU_COUNT, O.OVERRIDE_COMMENT, O.CHARGE_CODE, T.ACTIVITY_CODE, T.MEMBER_TABLE_ID "
                                "from MEMBER_PAYMENT_DATE_OVERRIDE O join MEMBER_TRANSACTION T "
                                "on T.TRANSACTION_TABLE_ID = O.TRANSACTION_TABLE_ID");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toInt(), 12);
    EXPECT_EQ(rows[0][1].toString(), "Initial Value");
    EXPECT_EQ(rows[0][2].toString(), "DB");
    EXPECT_EQ(rows[0][3].toString(), "CN");
    EXPECT_EQ(rows[0][4].toInt(), 7);
}

TEST_F(HiddenAudit, ADBCountLargerThanTheCountColumnHoldsIsRefusedWithAWord) {
    // Two dialogs follow one another, so two answers are queued: 40000 for the prompt, then OK for
    // the message that refuses it. The column is a 16-bit integer, whose largest value is 32767.
    TDialogTestHook::PushInput("40000");
    TDialogTestHook::Push(mrOk);
    EXPECT_EQ(form_->CreateValidDBCountForMember(7), 0);
    EXPECT_EQ(TDialogTestHook::Shown().back().text,
              "A DB count of 40000 cannot be stored: the largest is 32767. Nothing was changed.");
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_TRANSACTION").toInt(), 0) << "refused: nothing written";

    // The limit itself is still accepted, so the check must refuse from 32768 on and not from
    // 32767.
    TDialogTestHook::PushInput("32767");
    EXPECT_EQ(form_->CreateValidDBCountForMember(7), 32767);
    EXPECT_EQ(db_->Scalar("select PAID_THRU_COUNT from MEMBER_PAYMENT_DATE_OVERRIDE").toInt(), 32767);
}

TEST_F(HiddenAudit, TheLastBatchIsThePersonalOption) {
    EXPECT_EQ(form_->GetLastBatchID(), 0) << "the factory default";
    form_->SetLastBatchID(77);
    EXPECT_EQ(form_->GetLastBatchID(), 77);
    // The value was read back as 77 just above, so a count of 0 shows that it is kept somewhere
    // other than the office-wide OPTION_VALUE table.
    EXPECT_EQ(db_->Scalar("select count(*) from OPTION_VALUE where OPTION_CODE = 'LastBatchID'").toInt(), 0)
        << "a user's own batch is not an office-wide value";
}

}  // namespace
