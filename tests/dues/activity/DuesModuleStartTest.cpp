// Starting a transaction: by the member search, by a scanned card and for a new member, in a chosen
// or an automatically created batch; and the stored count of later transactions that forbids it.
#include "support/dues/DuesModuleFixture.h"

namespace dues::test {
namespace {

// The tests start transactions in the ways a user can, by member search, scanned card or new
// member, and check the cached transaction in the module against the rows stored in the database.
// A start needs an open batch, passes through CreateATransaction and ends at the payment screen; a
// failure on that path must undo the whole start and give its transaction number back. The
// scripted fakes of the fixture (member entry, batch choice, dialog answers) have to be set before
// the call that uses them. The last tests cover when member values are copied into the transaction
// and which stored transactions count as later ones.
class DuesModuleStart : public DuesModuleFixture {
protected:
    // Counts the stored rows, not the cached ones, so a transaction that is open but unsaved does
    // not show.
    int Transactions() { return Count("select count(*) from MEMBER_TRANSACTION"); }
    int OpenMember() { return module->TransactionBDS.FieldByName("MEMBER_TABLE_ID")->AsInteger(); }
};

TEST_F(DuesModuleStart, ByMemberSearchInTheCurrentBatch) {
    module->PaymentScreen = &screen;
    module->OpenBatch(1, false);
    // Stands in for the search dialog: the choice is handed over through MemberSearchChose while
    // the search runs, and the result true says that a member was chosen.
    module->RunMemberSearch = [this] {
        module->MemberSearchChose(8);
        return true;
    };
    EXPECT_TRUE(module->SearchForMemberAndCreateATransaction());
    EXPECT_EQ(OpenMember(), 8);
    EXPECT_TRUE(module->IsNewTransaction());
    EXPECT_FALSE(module->StartingToInsertNewMember);
    EXPECT_EQ(module->MemberBDS.FieldByName("LAST_NAME")->AsString(), "LUND");
    EXPECT_EQ(Ids(module->UnpaidChargeBDS, "CHARGE_TABLE_ID"), QStringList{"105"});
    EXPECT_EQ(screen.DetailsOpened, 1);
    // The one row was stored before the test; the transaction of member 8 exists only in the
    // module's data sets.
    EXPECT_EQ(Transactions(), 1) << "nothing written before the save";

    // Starting the next one drops this one: nothing was entered in it.
    module->RunMemberSearch = [this] {
        module->MemberSearchChose(7);
        return true;
    };
    // The count below stays at 1, so the empty transaction of member 8 was dropped and not
    // written.
    module->SearchForMemberAndCreateATransaction();
    EXPECT_EQ(OpenMember(), 7);
    EXPECT_EQ(Transactions(), 1);
}

TEST_F(DuesModuleStart, AnEnteredTransactionIsWrittenBeforeTheNextStarts) {
    module->PaymentScreen = &screen;
    module->OpenBatch(1, false);
    ASSERT_TRUE(module->CreateATransaction(8));
    // The key is kept now, because the next start puts another transaction into the same data set.
    const int key = module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
    module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->SetAsCurrency(Money("12.50"));
    // No save is called here: the entered amount alone makes the second start write the first
    // transaction.
    ASSERT_TRUE(module->CreateATransaction(7));
    // The join finds a row only if the payment and its transaction were both written and the
    // payment refers to the right key.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PAYMENT p join MEMBER_TRANSACTION t on "
                                   "t.TRANSACTION_TABLE_ID = p.TRANSACTION_TABLE_ID where t.TRANSACTION_TABLE_ID = %1 "
                                   "and t.MEMBER_TABLE_ID = 8 and p.PAYMENT_AMOUNT = 12.5")
                        .arg(key)),
              1);
}

TEST_F(DuesModuleStart, ByScannedCard) {
    module->PaymentScreen = &screen;
    module->OpenBatch(1, false);
    module->CardScanned("c700");
    EXPECT_EQ(OpenMember(), 7) << "the card text is compared in upper case";
    // A try block is used where EXPECT_THROW would do for the type alone, because the message is
    // checked as well.
    try {
        module->CardScanned("C999");
        FAIL() << "no member bears the card";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No current member matches the bar code data.");
    }
    // The member stays 7 from the first scan, so the scan was ignored without an error and without
    // a new transaction.
    screen.Active = false;
    module->CardScanned("C800");
    EXPECT_EQ(OpenMember(), 7) << "a scan while another screen is active does nothing";
}

TEST_F(DuesModuleStart, ForANewMemberEnteredOnThePaymentSide) {
    module->PaymentScreen = &screen;
    module->OpenBatch(1, false);
    // The entry form is played by memberScript, which supplies the member with key 900. The member
    // has to be stored before the transaction starts, since the start reads it by its key.
    module->MemberSearchInsert();
    EXPECT_TRUE(memberScript.shown);
    EXPECT_EQ(Count("select count(*) from MEMBER where MEMBER_TABLE_ID = 900 and LAST_NAME = 'NEWMAN'"), 1);
    EXPECT_EQ(Count("select count(*) from MEMBER_OTHER where MEMBER_TABLE_ID = 900"), 1);
    EXPECT_TRUE(module->MakingANewMember);
    EXPECT_EQ(OpenMember(), 900);
    EXPECT_EQ(module->MemberBDS.FieldByName("LAST_NAME")->AsString(), "NEWMAN");
    // Both checks look for leftovers of the insert: audits must be running again, and the member
    // data set must be back on its select by key, which later openings rely on.
    EXPECT_FALSE(module->StopAudits);
    EXPECT_EQ(module->MemberBDS.SQL().join(' '), "SELECT * FROM MEMBER WHERE (MEMBER_TABLE_ID=:MEMBER_TABLE_ID)");

    // Cancelled: nothing is created and the screen is locked.
    memberScript.ok = false;
    // Earlier steps may have locked the screen too, so the test compares with the count just
    // before the call.
    const int locks = screen.Locks;
    module->MemberSearchInsert();
    EXPECT_EQ(screen.Locks, locks + 1);
    EXPECT_FALSE(module->MakingANewMember);
}

TEST_F(DuesModuleStart, ATransactionThatAddedItsMemberSaysSoInItsActivityDetails) {
    // MEMBER_RECORD_ADDED comes with every new database.
    for (const char* row : {"('NEW_LODGE_NUMBER', '1', 'Lodge')", "('VISITS', '3', 'Visits')"})
        Exec(QStringLiteral("insert into ACTIVITY_STRUCTURE (PARAMETER_CODE, PARAMETER_DATATYPE, DESCRIPTION) values %1")
                 .arg(QString::fromLatin1(row)));
    module->PaymentScreen = &screen;
    module->OpenBatch(1, false);
    module->MemberSearchInsert();
    ASSERT_TRUE(module->ActivityDetailsPDS.Active());
    TtvnParmDataset& details = module->ActivityDetailsPDS;
    EXPECT_EQ(details.FieldByName("MEMBER_RECORD_ADDED")->AsString(), "True");
    EXPECT_EQ(details.FieldByName("VISITS")->DataType(), TFieldType::ftInteger) << "a field per structure row";
    const int trans = module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
    // This call saves the transaction; the queries after it read the stored detail rows.
    module->ValidatePayment(true);
    EXPECT_EQ(Scalar(QStringLiteral("select PARAMETER_STRING from ACTIVITY_DETAIL_VALUE where TRANSACTION_TABLE_ID = %1 "
                                    "and PARAMETER_CODE = 'MEMBER_RECORD_ADDED'")
                         .arg(trans))
                  .toString()
                  .toStdString(),
              "True");
    // Only MEMBER_RECORD_ADDED has a value, so the empty VISITS and NEW_LODGE_NUMBER leave no
    // rows.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ACTIVITY_DETAIL_VALUE where TRANSACTION_TABLE_ID = %1").arg(trans)), 1)
        << "empty details write no rows";

    // Opened again, the view reads the stored rows.
    module->EditTransaction(1, trans);
    ASSERT_TRUE(details.Active());
    EXPECT_EQ(details.FieldByName("MEMBER_RECORD_ADDED")->AsString(), "True");
}

TEST_F(DuesModuleStart, ANewMemberWhoseRowsFailIsRolledBackReportedAndGetsNoTransaction) {
    // SET TERM changes the statement end to ^, so that the semicolons inside the trigger body do
    // not cut it apart. The trigger refuses every insert into MEMBER_OTHER, which lets the test
    // see that MEMBER and MEMBER_OTHER are written together or not at all.
    db_->ExecScript("SET TERM ^ ;\nCREATE EXCEPTION E_NO_OTHER 'no member-other rows today'^\n"
                    "CREATE TRIGGER NO_OTHER FOR MEMBER_OTHER BEFORE INSERT AS BEGIN EXCEPTION E_NO_OTHER; END^\n"
                    "SET TERM ; ^");
    module->PaymentScreen = &screen;
    module->OpenBatch(1, false);
    EXPECT_THROW(module->CreateANewMemberWithMemberEnterForm(true, false), std::exception);
    EXPECT_EQ(Count("select count(*) from MEMBER where MEMBER_TABLE_ID = 900"), 0) << "the member row is rolled back";
    EXPECT_FALSE(module->TransactionBDS.Active()) << "no transaction for the member that was not written";
    // Both flags must be cleared on the failing path too, or the next start would be taken for
    // that of a new member.
    EXPECT_FALSE(module->MakingANewMember);
    EXPECT_FALSE(module->StartingToInsertNewMember);
    EXPECT_EQ(Transactions(), 1);
}

TEST_F(DuesModuleStart, AFailedStartLeavesNoTransactionAndHandsItsNumberBack) {
    struct Failing : TCustDuesActivityDataForm {
        bool fail = true;
        // The override throws before the inherited code runs, so the start breaks off after the
        // transaction was begun but before its payment details are open.
        void OpenPaymentDetails() override {
            if (fail)
                throw std::runtime_error("activity set-up failed");
            TCustDuesActivityDataForm::OpenPaymentDetails();
        }
    };
    auto failing = std::make_unique<Failing>();
    // The callbacks are copied while the fixture's module still exists; the move below destroys
    // it. InitializeGlobals follows once they are all in place.
    failing->CurrentUser = module->CurrentUser;
    failing->Today = module->Today;
    failing->OptionValue = module->OptionValue;
    failing->DebugLog = module->DebugLog;
    failing->PaymentScreen = &screen;
    failing->InitializeGlobals();
    module = std::move(failing);
    // After the move the local pointer is empty, so the subclass is reached through module. The
    // cast holds because a Failing object was assigned just above.
    auto& f = static_cast<Failing&>(*module);
    module->OpenBatch(1, false);
    EXPECT_THROW(module->CreateATransaction(7), std::runtime_error);
    EXPECT_FALSE(module->TransactionBDS.Active());
    EXPECT_GE(screen.Locks, 1);
    EXPECT_TRUE(log.join('\n').contains("Starting a transaction for member 7 failed: activity set-up failed"));
    f.fail = false;
    // The same module is used again after the failure, which shows that no half-open data set is
    // left to block a start.
    ASSERT_TRUE(module->CreateATransaction(7));
    EXPECT_EQ(module->TransactionBDS.FieldByName("TRANSACTION_NUMBER")->AsString(), "701")
        << "the number of the failed start is used again";
}

// The screen's part of the start can fail too (the activity chooser finds no set-up for the
// member's activity): the start is undone as wholly, its number handed back.
TEST_F(DuesModuleStart, AStartTheScreenRefusesHandsItsNumberBackToo) {
    struct RefusingScreen : FakePaymentScreen {
        bool refuse = true;
        void TransactionDetailsOpened() override {
            if (refuse)
                throw std::runtime_error("Activity Type Information not found for : X");
            FakePaymentScreen::TransactionDetailsOpened();
        }
    } refusing;
    module->PaymentScreen = &refusing;
    module->OpenBatch(1, false);
    // Two refusals in a row, for different members: a number kept by either of them would move the
    // later start past 701.
    EXPECT_THROW(module->CreateATransaction(7), std::runtime_error);
    EXPECT_THROW(module->CreateATransaction(8), std::runtime_error);
    EXPECT_FALSE(module->TransactionBDS.Active());
    refusing.refuse = false;
    ASSERT_TRUE(module->CreateATransaction(7));
    EXPECT_EQ(module->TransactionBDS.FieldByName("TRANSACTION_NUMBER")->AsString(), "701")
        << "neither refused start kept a number";
    // The refusing screen is a local variable and ends with this test, while the module lives on
    // until the fixture is taken down; the module must not keep a pointer to it.
    module->PaymentScreen = &screen;
}

TEST_F(DuesModuleStart, InAChosenBatchWhenTheCurrentOneIsClosed) {
    module->PaymentScreen = &screen;
    module->OpenBatch(2, false);
    // Declined: no transaction, the screen locked.
    TDialogTestHook::Push(mrNo);
    EXPECT_FALSE(module->CreateATransaction(7));
    EXPECT_FALSE(module->TransactionBDS.Active());
    EXPECT_GE(screen.Locks, 1);
    // Accepted: the batch chosen in the dialog takes the transaction.
    TDialogTestHook::Push(mrYes);
    // The dialog's yes only leads to the batch choice; this script then picks batch 1, which must
    // end up in the transaction although batch 2 was opened.
    batchScript.choose = 1;
    ASSERT_TRUE(module->CreateATransaction(7));
    EXPECT_EQ(module->TransactionBDS.FieldByName("TRANSACTION_BATCH_TABLE_ID")->AsInteger(), 1);
    EXPECT_TRUE(TDialogTestHook::Shown().back().text.startsWith("The batch B2 is closed"));
}

TEST_F(DuesModuleStart, ABatchChosenForAnotherPurposeLeavesTheDefaultAlone) {
    module->OpenBatch(1, false);
    int remembered = 0;
    module->OnLastBatchChosen = [&](int id) { remembered = id; };
    EXPECT_EQ(module->GetMeAnOpenBatch(), -1) << "cancelled";
    batchScript.choose = 3;
    // The key is only returned to the caller: the callback for the last chosen batch is not run,
    // so remembered stays 0, and batch 1 remains open.
    EXPECT_EQ(module->GetMeAnOpenBatch(), 3);
    EXPECT_EQ(remembered, 0);
    EXPECT_EQ(module->BatchSDS.FieldByName("TRANSACTION_BATCH_TABLE_ID")->AsInteger(), 1) << "the open batch stays";
}

TEST_F(DuesModuleStart, InAnAutomaticallyCreatedBatch) {
    // With every stored batch reconciled there is none that could take the transaction, so the
    // start has to create one.
    Exec("update TRANSACTION_BATCH set RECONCILED = 'T'");
    options["AutoCreateBatch"] = "T";
    options["LastBatchID"] = "99";
    module = std::make_unique<TCustDuesActivityDataForm>();  // with its own batch selection
    module->CurrentUser = [] { return QStringLiteral("CASHIER"); };
    module->Today = [] { return QDate(2024, 3, 15); };
    module->OptionValue = [this](const QString& name) { return options.value(name); };
    module->InitializeGlobals();
    module->PaymentScreen = &screen;
    module->RunMemberSearch = [this] {
        module->MemberSearchChose(8);
        return true;
    };
    // No OpenBatch call comes before this one. The new batch gets the last day of the current
    // month as its period: 15 March 2024 gives 2024-03-31.
    EXPECT_TRUE(module->SearchForMemberAndCreateATransaction());
    const int batch = module->TransactionBDS.FieldByName("TRANSACTION_BATCH_TABLE_ID")->AsInteger();
    EXPECT_GT(batch, 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TRANSACTION_BATCH where TRANSACTION_BATCH_TABLE_ID = %1 "
                                   "and BATCH_PERIOD = '2024-03-31' and RECONCILED = 'F'")
                        .arg(batch)),
              1);
    EXPECT_TRUE(module->BatchOpen);
}

TEST_F(DuesModuleStart, AMemberWithALaterTransactionGetsNone) {
    Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
         "values (5, 'LATER', '2024-04-30', 'F')");
    // Member 8 now has a transaction in the April batch, which lies after the period of batch 1
    // and so forbids a new one there.
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID) "
         "values (510, 8, 5)");
    module->OpenBatch(1, false);
    int opened = 0;
    module->OpenMemberScreen = [&](int member) { opened = member; };
    // Without the payment screen nobody is asked.
    EXPECT_THROW(module->CreateATransaction(8), EAbort);
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    module->PaymentScreen = &screen;
    // With a screen attached the refusal asks a question first. Yes opens the member's screen, yet
    // the start still ends in EAbort.
    TDialogTestHook::Push(mrYes);
    EXPECT_THROW(module->CreateATransaction(8), EAbort);
    EXPECT_EQ(opened, 8);
    EXPECT_FALSE(module->TransactionBDS.Active());
    // A key of -1 is refused with an error of its own, not with the silent abort used for later
    // transactions.
    EXPECT_THROW(module->CreateATransaction(-1), std::runtime_error);
}

TEST_F(DuesModuleStart, SnapshotValuesOfASavedTransactionAreCopiedOnlyWhenChanged) {
    module->EditTransaction(1, 500);
    TField* last = module->MemberBDS.FieldByName("LAST_NAME");
    TField* snap = module->TransactionBDS.FieldByName("SNAP_LAST_NAME");
    // The member row is unedited and the transaction is saved, so the snapshot stays as stored,
    // even when that is empty.
    module->CopySnapshotValue(*last, *snap);
    EXPECT_TRUE(snap->IsNull()) << "saved and unchanged: not copied";
    module->MemberBDS.Edit();
    last->SetAsString("KANE-LUND");
    module->CopySnapshotValue(*last, *snap);
    EXPECT_EQ(snap->AsString(), "KANE-LUND");
    // The edit served only the comparison; it is dropped so that the changed name does not go
    // along into the next start.
    module->MemberBDS.Cancel();
    // A new transaction copies every value.
    module->PaymentScreen = &screen;
    ASSERT_TRUE(module->CreateATransaction(8));
    // The transaction must be in edit state before a snapshot field can be written. LUND is copied
    // although the member was not edited.
    module->TransactionBDS.Edit();
    module->CopySnapshotValue(*module->MemberBDS.FieldByName("LAST_NAME"),
                              *module->TransactionBDS.FieldByName("SNAP_LAST_NAME"));
    EXPECT_EQ(module->TransactionBDS.FieldByName("SNAP_LAST_NAME")->AsString(), "LUND");
}

TEST_F(DuesModuleStart, TheStoredCountOfLaterTransactions) {
    Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_PERIOD) values (5, '2024-04-30')");
    Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_PERIOD) values (6, '2024-05-31')");
    Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID) values (4)");
    struct Row {
        int id, batch;
        const char* number;
        int status;
        const char* voided;
    };
    // Counted: 601 and 605; not: an earlier period, a voided, a reversed, an audit transaction, a
    // batch without period, another member.
    for (const Row& r : {Row{601, 5, "1", 0, "F"}, Row{602, 1, "2", 0, "F"}, Row{603, 5, "3", 0, "T"},
                         Row{604, 6, "4", 0x1000, "F"}, Row{605, 6, "5", 0x0100, "F"}, Row{606, 5, "-999", 0, "F"},
                         Row{607, 4, "7", 0, "F"}})
        Exec(QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, "
                            "TRANSACTION_BATCH_TABLE_ID, TRANSACTION_NUMBER, STATUS, VOIDED) values (%1, 8, %2, '%3', %4, '%5')")
                 .arg(r.id).arg(r.batch).arg(QString::fromLatin1(r.number)).arg(r.status).arg(QString::fromLatin1(r.voided)));
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID) values (608, 7, 5)");
    module->OpenBatch(1, false);
    // Asks for periods after that of the open batch: 601 in April and 605 in May qualify for batch
    // 1. The count below does not compare with the open batch, so 602 in batch 1 itself is
    // included.
    EXPECT_TRUE(module->HasFutureTransactions(8));
    EXPECT_EQ(module->FutureTransactionCount(8), 3) << "every counted transaction of the member: 601, 602, 605";
    module->OpenBatch(5, false);
    EXPECT_TRUE(module->HasFutureTransactions(8)) << "605 lies in May";
    Exec("update MEMBER_TRANSACTION set VOIDED = 'T' where TRANSACTION_TABLE_ID = 605");
    // Of the rows left, 601 lies in the same period as batch 5 and so is not later, and 604 in May
    // is reversed. The answer follows the stored rows at once, without opening the batch again.
    EXPECT_FALSE(module->HasFutureTransactions(8));
}

}  // namespace
}  // namespace dues::test
