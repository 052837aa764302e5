// Saving and deleting a transaction: the payment road end to end, one database transaction per save,
// the conflict with another workstation, a closed batch, the deletion restoring the member's values,
// the change audit's text and the editability answers.
#include "support/dues/DuesPayFixture.h"
#include "support/SecondAttachment.h"

namespace dues::test {
namespace {

// The helpers come in two kinds: TransKey, SetAmount and NewChargeId work on the module's open
// transaction, while Stored reads the tables. The tests use both to compare what the cashier sees
// with what was saved. DuesModeSave builds on this class.
class DuesSave : public DuesPayFixture {
protected:
    // The key belongs to whichever transaction is open, so tests keep it in a variable before they
    // save, delete or start another one.
    int TransKey() { return module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger(); }
    // Enters an amount the way an edit does: edit state, value, Post. Recalc and
    // SyncCreditBalances follow the Post so that they work from the posted amount and the member's
    // credit follows it, for example from 50.00 to 60.00 when 70 is paid against charges of 60.
    void SetAmount(const char* amount) {
        module->VerifyEdit(module->PaymentBDS);
        module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->SetAsCurrency(Money(amount));
        module->PaymentBDS.Post();
        module->Recalc();
        module->SyncCreditBalances();
    }
    // The new unpaid charges of the open transaction, by code.
    int NewChargeId(const char* code, int nth = 0) {
        TClientDataSet& list = module->UnpaidChargeBDS;
        // Counts matches from 0. The counter is the last operand of the condition, so it advances
        // only for a charge of this code that belongs to the open transaction; NewChargeId("W", 1)
        // is the second such W charge.
        int seen = 0;
        for (list.First(); !list.Eof(); list.Next())
            if (list.FieldByName("CHARGE_CODE")->AsString() == QString::fromLatin1(code) &&
                list.FieldByName("TRANSACTION_TABLE_ID")->AsInteger() == TransKey() && seen++ == nth)
                return list.FieldByName("CHARGE_TABLE_ID")->AsInteger();
        // 0 means there was no such charge, and callers test for it before paying.
        return 0;
    }
    // The stored charges, items and payment of a transaction as one line each.
    QStringList Stored(int trans) {
        // Entry 0 holds the charges, entry 1 the item count and sum, entry 2 the payment. The
        // coalesce matters because joining text with a null gives null in SQL; with it, a fee
        // without a paid-through date reads "FE:10.00::T".
        QStringList out;
        for (const QString& sql :
             {QStringLiteral("select list(c.CHARGE_CODE || ':' || c.CHARGE_AMOUNT || ':' || coalesce(cast(c.PAID_THRU_DATE "
                             "as varchar(24)), '') || ':' || c.APPLIED, ' ') from (select * from CHARGE where "
                             "TRANSACTION_TABLE_ID = %1 order by CHARGE_TABLE_ID) c"),
              QStringLiteral("select count(*) || ' items ' || cast(sum(i.ITEM_AMOUNT) as numeric(9,2)) from CHARGE_ITEM i join CHARGE c on "
                             "c.CHARGE_TABLE_ID = i.CHARGE_TABLE_ID where c.TRANSACTION_TABLE_ID = %1"),
              QStringLiteral("select PAYMENT_AMOUNT || ' ' || APPLIED from PAYMENT where TRANSACTION_TABLE_ID = %1")})
            out << Scalar(sql.arg(trans)).toString();
        return out;
    }
};

// Follows one transaction from making its charges to saving, reopening, saving unchanged and
// saving a change. The later steps depend on what the earlier ones stored.
TEST_F(DuesSave, ThePaymentRoadEndToEnd) {
    // Another part of the program marked the member for export; the save must not clear the mark.
    Exec("update MEMBER set EXPORT_FLAG = 'T' where MEMBER_TABLE_ID = 7");
    Open();
    module->SimplyMakeACharge("W", 1);
    module->SimplyMakeACharge("W", 1);
    module->SimplyMakeACharge("FE", 1);
    // Both W charges belong to this transaction, so they are told apart by position. The dues 101
    // and 102 existed before it and are not counted as new.
    const int w1 = NewChargeId("W"), w2 = NewChargeId("W", 1), fee = NewChargeId("FE");
    ASSERT_TRUE(w1 && w2 && fee);
    EXPECT_EQ(module->GetSumCharges(0, false), Money("140")) << "two dues of 40.00, two months of 25.00 and 10.00";
    for (int id : {w1, w2, fee})
        ASSERT_TRUE(PayId(id));
    // Exactly the sum of the three charges, 25 + 25 + 10, so nothing is left over to change the
    // credit of 50.00.
    SetAmount("60");
    EXPECT_EQ(module->PaymentBDS.FieldByName("New Balance")->AsCurrency(), Money("50")) << "the credit is not touched";
    const int trans = TransKey();
    module->ValidatePayment(true);

    // The two W charges carry consecutive months, the fee carries no date, each of the three has
    // one item, and the charges and the payment are all marked as applied.
    EXPECT_EQ(Stored(trans).join(" | ").toStdString(),
              "W:25.00:31-MAR-2024:T W:25.00:30-APR-2024:T FE:10.00::T | 3 items 60.00 | 60.00 T");
    // The member's W row moves by both months at once, from 29 February to 30 April.
    EXPECT_EQ(StoredRow(7, "W").toStdString(), "30-APR-2024/");
    EXPECT_EQ(Scalar("select CHARGE_THRU_DATE from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'W'")
                  .toDate(),
              QDate(2024, 4, 30));
    // Cast to text in SQL so that the comparison covers the two decimals exactly.
    EXPECT_EQ(Scalar("select cast(CREDIT_BALANCE as varchar(20)) from MEMBER where MEMBER_TABLE_ID = 7").toString().toStdString(), "50.00");
    EXPECT_EQ(Scalar("select EXPORT_FLAG from MEMBER where MEMBER_TABLE_ID = 7").toString().toStdString(), "T");

    // Reopened, the transaction shows the same money.
    module->EditTransaction(1, trans);
    // From here on the values come from the database again, so a figure that was right only in the
    // cache would show up.
    EXPECT_EQ(module->PaidChargeBDS.RecordCount(), 3);
    EXPECT_EQ(module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->AsCurrency(), Money("60"));
    EXPECT_EQ(module->PaymentBDS.FieldByName("Applied Amount")->AsCurrency(), Money("60"));
    EXPECT_EQ(Row("W").toStdString(), "2024-04-30");
    EXPECT_EQ(module->MemberBDS.FieldByName("CREDIT_BALANCE")->AsCurrency(), Money("50"));
    { const bool ro = module->ShouldFormBeReadOnly(); EXPECT_FALSE(ro) << module->BlockMessage.toStdString() << log.join(" / ").toStdString(); }

    // A second save with nothing changed writes nothing.
    const QVariant status =
        Scalar(QStringLiteral("select coalesce(STATUS, 0) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1").arg(trans));
    // The status was read just before this save. An unchanged transaction must neither list a
    // write nor have its row marked again.
    module->ValidatePayment(true);
    EXPECT_TRUE(module->LastSaveWrites.isEmpty()) << module->LastSaveWrites.join(' ').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select coalesce(STATUS, 0) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1")
                         .arg(trans)),
              status);

    // A later change is written with the transaction row marked once more.
    SetAmount("70");
    module->ValidatePayment(true);
    // A save that writes something flips this bit of STATUS instead of setting it, so the expected
    // value is the exclusive or with the earlier one: 0 becomes 0x40000, and 0x40000 becomes 0.
    EXPECT_EQ(Scalar(QStringLiteral("select coalesce(STATUS, 0) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1")
                         .arg(trans))
                  .toInt(),
              status.toInt() ^ 0x40000);
    // The payment is now 10.00 more than the charges of 60.00, and the difference is added to the
    // credit of 50.00.
    EXPECT_EQ(Scalar("select cast(CREDIT_BALANCE as varchar(20)) from MEMBER where MEMBER_TABLE_ID = 7").toString().toStdString(), "60.00");
}

// Twenty charges with two items each make 40 items. Once they are paid, each item carries the key
// of the payment, and that key is what keeps it out of the next transaction's read.
TEST_F(DuesSave, PaidChargeItemsCarryTheirPaymentSoTheNextTransactionDoesNotReadThem) {
    // Eighteen more unpaid dues charges of member 7 (two items each) beside 101 and 102.
    for (int i = 0; i < 18; ++i) {
        // The last day of a month, reached by going one month on from the first and back a day.
        // This avoids the short months: i = 0 gives 31 March 2024 and i = 17 gives 31 August 2025.
        const QDate end = QDate(2024, 3, 1).addMonths(i + 1).addDays(-1);
        // The temporary byte array lives until the end of this statement, so the pointer from
        // constData is valid for the length of the call.
        AddCharge(200 + i, 7, end.toString(Qt::ISODate).toLatin1().constData(), "40", QString());
    }
    Open();
    QList<int> charges{101, 102};
    for (int i = 0; i < 18; ++i)
        charges << 200 + i;
    for (int id : charges)
        ASSERT_TRUE(PayId(id)) << id;
    // Twenty charges of 40.00, so the payment covers them exactly.
    SetAmount("800");
    const int payment = module->PaymentBDS.FieldByName("PAYMENT_TABLE_ID")->AsInteger();
    const int trans = TransKey();
    module->ValidatePayment(true);
    const QString items = QStringLiteral(
        "select count(*) from CHARGE_ITEM where CHARGE_TABLE_ID in (101, 102) or CHARGE_TABLE_ID between 200 and 217");
    // Checked first because the next count is only meaningful if all 40 items exist.
    ASSERT_EQ(Count(items), 40);
    EXPECT_EQ(Count(items + QStringLiteral(" and PAYMENT_TABLE_ID = %1").arg(payment)), 40);

    // The member's next transaction reads the items of open charges only: all are paid.
    ASSERT_TRUE(module->CreateATransaction(7));
    EXPECT_EQ(module->AllChargeItemsBDS.RecordCount(), 0) << Ids(module->AllChargeItemsBDS, "CHARGE_TABLE_ID").join(' ').toStdString();

    // Unpaid again on a later save, a charge's items lose the payment with it.
    module->EditTransaction(1, trans);
    // 217 is the latest of the twenty charges. The amount then drops by its 40.00 to 760, which
    // pays the other nineteen exactly.
    UnpayId(217);
    SetAmount("760");
    module->ValidatePayment(true);
    EXPECT_EQ(Count("select count(*) from CHARGE_ITEM where CHARGE_TABLE_ID = 217 and PAYMENT_TABLE_ID is null"), 2);
    // The nineteen charges still paid keep the payment on their items, 19 x 2 = 38.
    EXPECT_EQ(Count(items + QStringLiteral(" and PAYMENT_TABLE_ID = %1").arg(payment)), 38);
}

// Starting the transaction for member 7 leaves the one for member 8, where nothing was entered. It
// must disappear without a transaction row or a payment row.
TEST_F(DuesSave, AnUntouchedNewTransactionIsNotWrittenWhenTheNextStarts) {
    module->OpenBatch(1, false);
    ASSERT_TRUE(module->CreateATransaction(8));
    ASSERT_TRUE(module->CreateATransaction(7));
    EXPECT_EQ(Count("select count(*) from MEMBER_TRANSACTION where MEMBER_TABLE_ID = 8"), 0);
    EXPECT_EQ(Count("select count(*) from PAYMENT"), 1) << "only the fixture's";
}

// The other change is made by SQL after the module has read the charge, so the cache still
// believes that 101 is unpaid. The save has to notice this, and not one of its rows may remain.
TEST_F(DuesSave, AnotherWorkstationPayingTheSameChargesIsAConflictAndNothingIsWritten) {
    Open();
    ASSERT_TRUE(PayId(101));
    SetAmount("40");
    const int trans = TransKey();
    // The other workstation pays charge 101 after this one read it.
    Exec("update CHARGE set APPLIED = 'T', PAYMENT_TABLE_ID = 999 where CHARGE_TABLE_ID = 101");
    TDialogTestHook::Push(mrYes);
    // Even the answer Yes ends in EAbort here: this transaction was never stored, so there is
    // nothing to read again and the caller must not take the save as done.
    EXPECT_THROW(module->ValidatePayment(true), EAbort) << "a first save starts afresh";
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.contains("a new empty transaction will be created"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1").arg(trans)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PAYMENT where TRANSACTION_TABLE_ID = %1").arg(trans)), 0);
    EXPECT_EQ(StoredRow(7, "D").toStdString(), "31-DEC-2023/") << "the paid-through row is not moved either";
    // The other workstation's payment key is still on the charge; the refused save did not
    // overwrite it.
    EXPECT_EQ(Scalar("select PAYMENT_TABLE_ID from CHARGE where CHARGE_TABLE_ID = 101").toInt(), 999);
    EXPECT_EQ(module->AllChargesCDS->ChangeCount(), 0) << "the cached changes were discarded";
}

// Unlike a first save, transaction 500 is already stored. After Yes it can be read again, and
// ValidatePayment returns normally instead of throwing.
TEST_F(DuesSave, AConflictOnALaterSaveReloadsTheStoredTransaction) {
    module->PaymentScreen = &screen;
    module->OpenBatch(1, false);
    module->EditTransaction(1, 500);
    ASSERT_TRUE(PayId(101));
    // The stored 25.00 plus 40.00 for charge 101.
    SetAmount("65");
    Exec("update CHARGE set CHARGE_AMOUNT = 41 where CHARGE_TABLE_ID = 101");
    TDialogTestHook::Push(mrYes);
    module->ValidatePayment(true);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.contains("reverted back to the state before your current changes"));
    EXPECT_EQ(Scalar("select cast(PAYMENT_AMOUNT as varchar(20)) from PAYMENT where PAYMENT_TABLE_ID = 600")
                  .toString()
                  .toStdString(),
              "25.00");
    EXPECT_EQ(Scalar("select APPLIED from CHARGE where CHARGE_TABLE_ID = 101").toString().toStdString(), "F");
    // The screen shows the stored transaction again.
    EXPECT_EQ(module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->AsCurrency(), Money("25"));
    // Charge 101 was paid only in the discarded entries, so after the reload it is no longer among
    // the paid charges.
    EXPECT_FALSE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", 101));
}

// The cashier's message after another workstation's change: plain words, what was not saved, and the
// question whether to reload; never the server's text.
void ExpectPlainConflictMessage(const QString& text, const char* notSaved) {
    // Prints the whole message with a failing check. The checks below are EXPECTs, so one wrong
    // phrase does not hide the others.
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(text.startsWith("Another workstation changed this member's charges or payment"));
    // Matched as a part of the message, so a caller can pass the full sentence with amount and
    // count, or just "not saved".
    EXPECT_TRUE(text.contains(QString::fromLatin1(notSaved)));
    EXPECT_TRUE(text.contains("Reload the member's charges and payment now?"));
    // Phrases of the database server's own errors, compared without regard to case.
    for (const char* server : {"deadlock", "update conflicts", "lock conflict", "concurrent transaction"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(server), Qt::CaseInsensitive)) << server;
}

// Another workstation holds charge 101 in its open transaction (it updated the row and has not yet
// committed) while this one saves a new transaction paying it.
TEST_F(DuesSave, AChargeHeldByAnotherWorkstationRefusesTheFirstSaveInPlainWordsAndNewStartsClean) {
    // The lock is met during the save itself, since the other connection has changed the row
    // without committing. The server's error has to be turned into the plain message for the
    // cashier.
    Open();
    ASSERT_TRUE(PayId(101));
    SetAmount("40");
    const int trans = TransKey();
    // A connection of its own to the same database file. An update made through the module's
    // connection could not conflict with the module's save.
    SecondAttachment other(db_->Path());
    other.HoldCursor("update CHARGE set CHARGE_AMOUNT = 41 where CHARGE_TABLE_ID = 101");
    TDialogTestHook::Push(mrYes);
    EXPECT_THROW(module->ValidatePayment(true), EAbort) << "a first save starts afresh";
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    // The message counts what was lost, here with the singular "1 paid charge"; the later-save
    // test expects the plural for two.
    ExpectPlainConflictMessage(TDialogTestHook::Shown()[0].text,
                               "Your entries in this transaction were not saved: the payment of 40.00 and 1 paid charge.");
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.contains("a new empty transaction will be created"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PAYMENT where TRANSACTION_TABLE_ID = %1").arg(trans)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1").arg(trans)), 0);
    EXPECT_TRUE(log.join(' ').contains("Apply Update Error")) << "the server's text goes to the debug log";
    // The row is let go before the next transaction starts, so what follows no longer runs into
    // the lock.
    other.ReleaseCursor();

    // New: the refused save is not tried again.
    EXPECT_TRUE(module->CreateATransaction(8));
    // Still the one dialog from before: starting a new transaction did not try the refused save
    // again, which would have asked a second time.
    EXPECT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(Count("select count(*) from PAYMENT"), 1) << "only the fixture's";
    EXPECT_EQ(Scalar("select APPLIED from CHARGE where CHARGE_TABLE_ID = 101").toString().toStdString(), "F");
}

// A later save of stored transaction 500: the other workstation's change is committed between this
// one's read and its save, or still held; answered Yes the stored transaction is read again, answered
// No it is closed. Either way the next New writes nothing of the refused save.
TEST_F(DuesSave, AnotherWorkstationsChangeRefusesALaterSaveAndTheReloadIsOffered) {
    const struct {
        const char* name;
        bool holdLock;
        TModalResult answer;
    } cases[] = {{"committed, reloaded", false, mrYes}, {"held, reloaded", true, mrYes}, {"held, declined", true, mrNo}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have left charge 101 at 41.00. It is put back to an unpaid 40.00 so
        // that each case starts from the same stored row.
        Exec("update CHARGE set CHARGE_AMOUNT = 40, APPLIED = 'F', PAYMENT_TABLE_ID = NULL where CHARGE_TABLE_ID = 101");
        TDialogTestHook::Reset();
        module->PaymentScreen = &screen;
        module->OpenBatch(1, false);
        module->EditTransaction(1, 500);
        ASSERT_TRUE(PayId(101));
        SetAmount("65");
        // Declared inside the loop, so each case has its own second connection.
        SecondAttachment other(db_->Path());
        const QString change = QStringLiteral("update CHARGE set CHARGE_AMOUNT = 41 where CHARGE_TABLE_ID = 101");
        // Either the change stays uncommitted and the save meets a lock, or it is committed and
        // the save finds a row that differs from what it read. Both must lead to the same message.
        if (c.holdLock)
            other.HoldCursor(change);
        else
            other.Rows(change);
        TDialogTestHook::Push(c.answer);
        // With Yes the transaction is reloaded and the call returns; with No it is closed and
        // EAbort tells the caller that nothing was saved.
        if (c.answer == mrYes)
            EXPECT_NO_THROW(module->ValidatePayment(true));
        else
            EXPECT_THROW(module->ValidatePayment(true), EAbort);
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
        // Two charges, because the transaction already paid one for 25.00 and this edit added 101
        // for 40.00, together 65.00.
        ExpectPlainConflictMessage(TDialogTestHook::Shown()[0].text,
                                   "Your entries in this transaction were not saved: the payment of 65.00 and 2 paid charges.");
        EXPECT_EQ(Scalar("select cast(PAYMENT_AMOUNT as varchar(20)) from PAYMENT where PAYMENT_TABLE_ID = 600")
                      .toString()
                      .toStdString(),
                  "25.00");
        EXPECT_EQ(Scalar("select APPLIED from CHARGE where CHARGE_TABLE_ID = 101").toString().toStdString(), "F");
        if (c.answer == mrYes) {
            EXPECT_EQ(module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->AsCurrency(), Money("25"));
            EXPECT_FALSE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", 101));
        } else {
            EXPECT_FALSE(module->TransactionBDS.Active()) << "the transaction is closed";
            // Declining locks the screen once. The counter is set back to 0 at the end of the case
            // so that the next one counts from the start.
            EXPECT_EQ(screen.Locks, 1);
        }
        other.ReleaseCursor();
        // The batch is opened again because a declined reload leaves no transaction open.
        module->OpenBatch(1, false);
        EXPECT_TRUE(module->CreateATransaction(8));
        EXPECT_EQ(TDialogTestHook::Shown().size(), 1u) << "nothing of the refused save is tried again";
        EXPECT_EQ(Scalar("select cast(PAYMENT_AMOUNT as varchar(20)) from PAYMENT where PAYMENT_TABLE_ID = 600")
                      .toString()
                      .toStdString(),
                  "25.00");
        screen.Locks = 0;
    }
}

// A batch process has nobody to ask: the stored transaction is read again, the conflict logged and
// raised to the caller.
TEST_F(DuesSave, ABatchCallerReloadsAfterAConflictAndAHostIsAsked) {
    // The first half has neither a screen nor a callback, so the conflict arrives as
    // ESaveConflict. The second half sets the callback, which is asked instead and whose answer
    // then decides.
    module->OpenBatch(1, false);
    module->EditTransaction(1, 500);
    ASSERT_TRUE(PayId(101));
    SetAmount("65");
    // The second connection is a temporary that ends with this statement, so the other change is
    // finished before the save starts.
    SecondAttachment(db_->Path()).Rows("update CHARGE set CHARGE_AMOUNT = 41 where CHARGE_TABLE_ID = 101");
    EXPECT_THROW(module->ValidatePayment(true), ESaveConflict);
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    EXPECT_TRUE(log.join(' ').contains("Apply Update Error"));
    // Shows that the reload took place although an exception was thrown: the payment of 101 is
    // gone from the cache.
    EXPECT_FALSE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", 101));

    QStringList asked;
    // Returning false is the answer No. The list is captured by reference so that the test can
    // read the message afterwards.
    module->OfferReloadAfterConflict = [&](const QString& message) {
        asked << message;
        return false;
    };
    // Possible only because the reload took in the amount of 41.00. The next change, to 42.00,
    // makes a new conflict against that fresh copy.
    ASSERT_TRUE(PayId(101));
    SetAmount("70");
    SecondAttachment(db_->Path()).Rows("update CHARGE set CHARGE_AMOUNT = 42 where CHARGE_TABLE_ID = 101");
    EXPECT_THROW(module->ValidatePayment(true), EAbort);
    ASSERT_EQ(asked.size(), 1);
    ExpectPlainConflictMessage(asked[0], "not saved");
    // After No the transaction is closed and not read again, and the host's callback has taken the
    // place of the dialog.
    EXPECT_FALSE(module->TransactionBDS.Active());
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

// A failure late in the save must undo the rows written earlier in it and still leave the entries
// in memory. The missing paid-through row causes the failure, and putting it back lets the same
// entries save.
TEST_F(DuesSave, ASaveWhoseThirdWriteFailsLeavesNothingWrittenAndTheCacheReadyToRetry) {
    Open();
    ASSERT_TRUE(PayId(101));
    SetAmount("40");
    const int trans = TransKey();
    // The payment and the member are written; the paid-through row, gone meanwhile, cannot be.
    Exec("delete from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'");
    try {
        module->ValidatePayment(true);
        FAIL() << "the paid-through row cannot be written";
    } catch (const EDuesError& e) {
        // Only the end of the message is fixed here; the text before it may describe the cause.
        EXPECT_TRUE(e.Message().endsWith("Your changes were not saved to the database.")) << e.Message().toStdString();
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PAYMENT where TRANSACTION_TABLE_ID = %1").arg(trans)), 0)
        << "the payment, written before, was rolled back";
    // The member row was written before the failure as well, so its export mark must have been
    // rolled back with the payment.
    EXPECT_NE(Scalar("select coalesce(EXPORT_FLAG, 'F') from MEMBER where MEMBER_TABLE_ID = 7").toString().toStdString(), "T");
    EXPECT_EQ(Scalar("select APPLIED from CHARGE where CHARGE_TABLE_ID = 101").toString().toStdString(), "F");
    // The module must still treat the transaction as new; the retry has to store its rows for the
    // first time.
    EXPECT_TRUE(module->IsNewTransaction());

    // The row returns with its earlier paid-through date, 31 December.
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
         "values (7, 'D', '2023-12-31', '2024-02-29')");
    module->ValidatePayment(true);
    EXPECT_EQ(Stored(trans)[2].toStdString(), "40.00 T");
    EXPECT_EQ(Scalar("select APPLIED from CHARGE where CHARGE_TABLE_ID = 101").toString().toStdString(), "T");
    // The retry pays charge 101 for January, which moves the row from 31 December to 31 January.
    EXPECT_EQ(StoredRow(7, "D").toStdString(), "31-JAN-2024/");
}

// The batch is closed after the transaction was opened, so it is the save that finds out. The
// refusal must not cost the cashier the entries.
TEST_F(DuesSave, ASaveIntoAClosedBatchTellsTheUserAndKeepsTheEntries) {
    Open();
    ASSERT_TRUE(PayId(101));
    SetAmount("40");
    Exec("update TRANSACTION_BATCH set RECONCILED = 'T' where TRANSACTION_BATCH_TABLE_ID = 1");
    try {
        module->ValidatePayment(true);
        FAIL();
    } catch (const EDuesError& e) {
        EXPECT_TRUE(e.Message().startsWith("The current batch is closed")) << e.Message().toStdString();
    }
    EXPECT_TRUE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", 101)) << "the paid charge is still in the cache";
    EXPECT_EQ(module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->AsCurrency(), Money("40"));
    EXPECT_EQ(Count("select count(*) from PAYMENT"), 1) << "only the fixture's payment";
    // SYSDBA's override writes it.
    module->SysdbaOverrideRules = true;
    module->CurrentUser = [] { return QStringLiteral("SYSDBA"); };
    module->ValidatePayment(true);
    EXPECT_EQ(Count("select count(*) from PAYMENT"), 2);
}

// The transaction changes values of three kinds: paid-through dates, the credit, and audited
// member fields. Deleting it must put each back to what it was, except for the field whose audit
// entry has FLAGS 2.
TEST_F(DuesSave, DeletingASavedTransactionRestoresTheMembersValuesPaidThroughAndCredit) {
    Exec("insert into AUDIT_FIELDS (TABLE_NAME, FIELD_NAME, FLAGS) values ('MEMBER', 'CITY', 16)");
    Exec("insert into AUDIT_FIELDS (TABLE_NAME, FIELD_NAME, FLAGS) values ('MEMBER', 'CREDIT_BALANCE', 0)");
    Exec("insert into AUDIT_FIELDS (TABLE_NAME, FIELD_NAME, FLAGS) values ('MEMBER', 'LAST_NAME', 2)");
    Open();
    module->SimplyMakeACharge("W", 1);
    ASSERT_TRUE(PayId(101));
    ASSERT_TRUE(PayId(NewChargeId("W")));
    // The charges come to 40 + 25 = 65, so 35.00 of the 100 is left over and the credit rises from
    // 50.00 to 85.00.
    SetAmount("100");
    module->VerifyEdit(module->MemberBDS);
    module->MemberBDS.FieldByName("CITY")->SetAsString("BERGEN");
    module->MemberBDS.FieldByName("LAST_NAME")->SetAsString("KANE-LUND");
    module->MemberBDS.Post();
    const int trans = TransKey();
    module->ValidatePayment(true);
    ASSERT_EQ(Scalar("select cast(CREDIT_BALANCE as varchar(20)) from MEMBER where MEMBER_TABLE_ID = 7").toString(), "85.00");
    ASSERT_EQ(StoredRow(7, "D"), "31-JAN-2024/");
    // The audit rows read back to exactly what was there.
    EXPECT_EQ(Scalar(QStringLiteral("select OLD_VALUE || '>' || NEW_VALUE from AUTO_AUDIT where TRANSACTION_TABLE_ID = "
                                    "%1 and FIELD_NAME = 'CREDIT_BALANCE'")
                         .arg(trans))
                  .toString(),
              "50.00>85.00");

    // The deletion works on the transaction as read back from the database, so it relies on the
    // stored rows and not on leftovers of the edit.
    module->EditTransaction(1, trans);
    ASSERT_TRUE(module->DeleteTrans(false));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1").arg(trans)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PAYMENT where TRANSACTION_TABLE_ID = %1").arg(trans)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE where TRANSACTION_TABLE_ID = %1").arg(trans)), 0)
        << "the charge the transaction made goes";
    // Looks through the whole table for items without a charge, so items left behind by any
    // deleted charge would be found.
    EXPECT_EQ(Count("select count(*) from CHARGE_ITEM i where not exists (select 1 from CHARGE c where "
                    "c.CHARGE_TABLE_ID = i.CHARGE_TABLE_ID)"),
              0)
        << "with its items";
    // Charge 101 existed before the transaction, so it goes back to unpaid, while the W charge
    // that the transaction made is deleted.
    EXPECT_EQ(Scalar("select APPLIED from CHARGE where CHARGE_TABLE_ID = 101").toString().toStdString(), "F");
    EXPECT_EQ(StoredRow(7, "D").toStdString(), "31-DEC-2023/");
    // Both dates of the W row go back to 29 February: the paid-through date here and the
    // charged-through date below.
    EXPECT_EQ(StoredRow(7, "W").toStdString(), "29-FEB-2024/");
    EXPECT_EQ(Scalar("select CHARGE_THRU_DATE from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'W'")
                  .toDate(),
              QDate(2024, 2, 29));
    EXPECT_EQ(Scalar("select cast(CREDIT_BALANCE as varchar(20)) from MEMBER where MEMBER_TABLE_ID = 7").toString().toStdString(), "50.00");
    EXPECT_EQ(Scalar("select CITY from MEMBER where MEMBER_TABLE_ID = 7").toString().toStdString(), "OSLO");
    EXPECT_EQ(Scalar("select LAST_NAME from MEMBER where MEMBER_TABLE_ID = 7").toString().toStdString(), "KANE-LUND")
        << "a field marked to be kept stays";
}

// Two transactions move the same paid-through row one after the other. The second must add rows
// under its own key and leave those of the first alone.
TEST_F(DuesSave, EachSavedTransactionKeepsItsOwnPaidThroughAuditRows) {
    Open();
    ASSERT_TRUE(PayId(101));
    SetAmount("40");
    const int first = TransKey();
    module->ValidatePayment(true);
    // The coalesce keeps a missing old or new value from blanking its entry, and the fixed order
    // makes two readings comparable as text.
    const QString rows = QStringLiteral("select list(KEY_FIELD_VALUES || '.' || FIELD_NAME || '=' || "
                                        "coalesce(PARAMETER_STRING_OLD, '') || '>' || coalesce(PARAMETER_STRING_NEW, ''), "
                                        "' ') from (select * from AUTO_AUDIT_DETAIL_2 where TRANSACTION_TABLE_ID = %1 "
                                        "order by FIELD_NAME)");
    const QString firstRows = Scalar(rows.arg(first)).toString();
    EXPECT_TRUE(firstRows.contains("D.PAID_THRU_DATE=12/31/2023>01/31/2024")) << firstRows.toStdString();

    // The next transaction of the same member moves the same row: its rows are its own.
    ASSERT_TRUE(module->CreateATransaction(7));
    ASSERT_TRUE(PayId(102));
    SetAmount("40");
    const int second = TransKey();
    module->ValidatePayment(true);
    // The text kept before the second save is compared in full, so a changed, added or missing row
    // of the first transaction fails the test.
    EXPECT_EQ(Scalar(rows.arg(first)).toString().toStdString(), firstRows.toStdString());
    // The second move starts where the first ended, at 31 January, and not at the date the member
    // had before both.
    EXPECT_TRUE(Scalar(rows.arg(second)).toString().contains("D.PAID_THRU_DATE=01/31/2024>02/29/2024"))
        << Scalar(rows.arg(second)).toString().toStdString();
}

// Needs no fixture because both conversions are static. A value turned into audit text and back
// must be the same value, since deleting a transaction restores old values from stored text.
TEST(DuesAuditText, ValuesReadBackExactly) {
    using M = TCustDuesActivityDataForm;
    struct Case {
        QVariant value;
        TFieldType type;
    };
    // Chosen for what text easily loses: four decimals, a negative amount, milliseconds, an
    // apostrophe, and the difference between an empty string and null.
    for (const Case& c : {Case{QVariant::fromValue(*TMoney::Parse(u"12.3456")), TFieldType::ftCurrency},
                          Case{QVariant::fromValue(*TMoney::Parse(u"-0.10")), TFieldType::ftBCD},
                          Case{QVariant(QDate(2024, 2, 29)), TFieldType::ftDate},
                          Case{QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7, 250))), TFieldType::ftTimeStamp},
                          Case{QVariant(QStringLiteral("")), TFieldType::ftString},
                          Case{QVariant(QStringLiteral("O'Hara")), TFieldType::ftString}, Case{QVariant(), TFieldType::ftDate},
                          Case{QVariant(), TFieldType::ftString}}) {
        const QString text = M::AuditValueText(c.value);
        const QVariant back = M::AuditTextToValue(text, c.type);
        // Null is compared first and on its own. A null and an invalid variant count as the same,
        // but an empty string must not come back as null.
        EXPECT_EQ(back.isNull() || !back.isValid(), c.value.isNull() || !c.value.isValid()) << text.toStdString();
        if (c.value.isValid() && !c.value.isNull()) {
            // Money is compared as TMoney values and not through the variants that hold it.
            if (c.value.metaType() == QMetaType::fromType<TMoney>())
                EXPECT_EQ(back.value<TMoney>(), c.value.value<TMoney>()) << text.toStdString();
            else
                EXPECT_EQ(back, c.value) << text.toStdString();
        }
    }
    EXPECT_EQ(M::AuditValueText(QVariant(QDate(2024, 3, 5))), "03/05/2024") << "the short date format";
}

TEST_F(DuesSave, TheEditabilityAnswers) {
    // A saved transaction of member 7 paying 101, with the payment kind and later charges varied.
    struct Case {
        const char* name;
        // Changes the stored rows after the fixture is set up and before transaction 500 is
        // opened, so the module reads the changed state.
        std::function<void()> arrange;
        bool readOnly;
        // The expected beginning of BlockMessage. An empty text compares zero characters, so those
        // cases check the read-only answer alone.
        const char* message;
    };
    const Case cases[] = {
        {"open batch, latest charges", [] {}, false, ""},
        {"closed batch", [this] { Exec("update TRANSACTION_BATCH set RECONCILED = 'T'"); }, true, ""},
        {"online credit card",
         [this] { Exec("update PAYMENT set PAYMENT_TYPE_CODE = 'CC', PAYMENT_SOURCE_CODE = 'ONLINE' where PAYMENT_TABLE_ID = 600"); },
         true, "Credit card payments cannot be edited once they are saved."},
        {"credit card at the counter",
         [this] { Exec("update PAYMENT set PAYMENT_TYPE_CODE = 'CC', PAYMENT_SOURCE_CODE = 'DESK' where PAYMENT_TABLE_ID = 600"); },
         false, ""},
        {"a later payment moved the paid-through date",
         [this] { Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2024-01-31' where CHARGE_CODE = 'D'"); }, true,
         "The paid charge with code D"},
        {"an audited value changed since",
         [this] {
             // The audit row says the transaction set CITY to STAVANGER, but the member now has
             // OSLO. Someone changed it later, so the transaction can no longer be edited.
             Exec("insert into AUDIT_FIELDS (TABLE_NAME, FIELD_NAME, FLAGS) values ('MEMBER', 'CITY', 16)");
             Exec("insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE, NEW_VALUE) values "
                  "(500, 'MEMBER', 'CITY', 'BERGEN', 'STAVANGER')");
         },
         true, "The value for CITY is now OSLO"},
        {"a test that fails answers read-only",
         [this] {
             // The blank field name makes the test of the audited values fail. The answer must
             // then be read-only, and the error must not reach the caller.
             Exec("insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME) values (500, 'MEMBER', ' ')");
         },
         true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases change shared tables, so each gets a fresh database and module. The first
        // TearDown ends the setup made by the test framework, and the framework's own final
        // TearDown ends the last one.
        TearDown();
        SetUp();
        c.arrange();
        module->EditTransaction(1, 500);
        EXPECT_EQ(module->ShouldFormBeReadOnly(), c.readOnly);
        EXPECT_EQ(module->BlockMessage.left(int(strlen(c.message))).toStdString(), c.message);
    }
}

// Charges 240 and 241 are added with different control flags as their last argument, before Open
// so that the module reads them. Charge 101 serves as the example from the fixture.
TEST_F(DuesSave, TheUnpaidChargesFieldsFollowTheirFlags) {
    AddUnpaid(240, "DI", "2024-03-31", 1, "10", 0x1000 | 0x8);
    AddUnpaid(241, "QT", "2024-06-30", 1, "10", 0x10000 | 0x20000);
    Open();
    struct Case {
        int id;
        // True means that the field must be read-only while this charge is the current record.
        bool quantity, period, code, cost;
    };
    for (const Case& c : {Case{240, true, false, false, true}, Case{241, false, true, true, false},
                          Case{101, false, true, false, true}}) {
        ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", c.id));
        // The access is worked out for the current record, so it has to be called again after each
        // move to another charge.
        module->ResetUnpaidFieldAccess();
        EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CHARGE_QUANTITY")->ReadOnly(), c.quantity) << c.id;
        EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("PAID_THRU_DATE")->ReadOnly(), c.period) << c.id;
        EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CHARGE_CODE")->ReadOnly(), c.code) << c.id;
        EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CHARGE_UNIT_COST")->ReadOnly(), c.cost) << c.id;
    }
    // Only the latest charge of a continuous code is edited; a protected one never.
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 101));
    // 102 is a later charge of the same code, so 101 is not the latest and cannot be edited.
    EXPECT_THROW(module->UnpaidChargeBDS.Edit(), EDuesError);
    // 102 is the latest of its code, so being out of date cannot be the reason for the refusal
    // below; the flag is.
    Exec("update CHARGE set CONTROL_FLAG = 2 where CHARGE_TABLE_ID = 102");
    // Opening a transaction reads the charges again, and with them the flag just written.
    module->EditTransaction(1, 500);
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 102));
    EXPECT_THROW(module->UnpaidChargeBDS.Edit(), EDuesError);
}

// CT has no role rows and is offered. The DEFAULT row closes MO. QT is closed by DEFAULT but
// opened by the row for CASHIER, which wins. OT is open by role but belongs to a group, so it
// appears only with ShowAllCharges.
TEST_F(DuesSave, ChargeTypesOfferedByRoleAndGroup) {
    Exec("update CHARGE_TYPE set CHARGE_GROUP_CODE = 'H' where CHARGE_CODE = 'OT'");
    Exec("insert into CHARGE_TYPE_ROLE (CHARGE_TYPE_CODE, USER_ROLE, AVAILABLE) values ('MO', 'DEFAULT', 'F')");
    Exec("insert into CHARGE_TYPE_ROLE (CHARGE_TYPE_CODE, USER_ROLE, AVAILABLE) values ('QT', 'DEFAULT', 'F')");
    Exec("insert into CHARGE_TYPE_ROLE (CHARGE_TYPE_CODE, USER_ROLE, AVAILABLE) values ('QT', 'CASHIER', 'T')");
    Exec("insert into CHARGE_TYPE_ROLE (CHARGE_TYPE_CODE, USER_ROLE, AVAILABLE) values ('OT', 'CASHIER', 'T')");
    Open();
    struct Case {
        const char* code;
        // The expected answers without and with ShowAllCharges. MO stays hidden in both, since
        // showing all charges does not lift a role's refusal.
        bool offered, withAll;
    };
    for (const Case& c : {Case{"CT", true, true}, Case{"MO", false, false}, Case{"QT", true, true},
                          Case{"OT", false, true}}) {
        const QString group = c.code == QString("OT") ? "H" : "";
        module->ShowAllCharges = false;
        EXPECT_EQ(module->ChargeTypeAvailable(c.code, group), c.offered) << c.code;
        module->ShowAllCharges = true;
        EXPECT_EQ(module->ChargeTypeAvailable(c.code, group), c.withAll) << c.code;
    }
    TtvnPeriodType type = ptNone;
    // The second argument is filled in by the call, as the check on the next line shows.
    EXPECT_TRUE(module->IsChargeCodeContinuous("QT", type));
    EXPECT_EQ(type, ptQuarterly);
    EXPECT_FALSE(module->IsChargeCodeContinuous("DI", type)) << "discontinuous by its flags";
    // A code that does not exist is answered with false and not with an exception.
    EXPECT_FALSE(module->IsChargeCodeContinuous("NOPE", type));
    EXPECT_TRUE(module->IsThereAnEditableCharge("D"));
    ASSERT_TRUE(PayId(101));
    EXPECT_FALSE(module->IsThereAnEditableCharge("D")) << "once one charge of the code is paid";
    // A trial price leaves the unpaid list as it was.
    const int unpaid = module->UnpaidChargeBDS.RecordCount();
    // Pricing has to work on a trial charge, so the count of the unpaid list and the W date are
    // compared afterwards. Three units give 3 x 25 = 75.
    EXPECT_EQ(module->GetDefaultChargeAmount("W"), Money("25"));
    EXPECT_EQ(module->CalculateChargeAmount("W", 3), Money("75"));
    EXPECT_EQ(module->UnpaidChargeBDS.RecordCount(), unpaid);
    EXPECT_EQ(Row("W").toStdString(), "2024-02-29");
    // Also when the computation fails.
    Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
         "values ('OT', 1, 'T', 'NoSuchCalc', 'N')");
    module->ChargeTypeItemBDS.Close();
    module->ChargeTypeItemBDS.Open();
    // Counted before the failing call, because a trial charge left in the cache would show as an
    // additional change and later be saved.
    const int changes = module->AllChargesCDS->ChangeCount();
    EXPECT_THROW(module->GetDefaultChargeAmount("OT"), std::exception);
    EXPECT_EQ(module->UnpaidChargeBDS.RecordCount(), unpaid);
    EXPECT_EQ(module->AllChargesCDS->ChangeCount(), changes);
    // The flag must be cleared even when the computation ends in an exception.
    EXPECT_FALSE(module->InsideComputeChargeRoutine);
}

// The database's credit-balance procedure on purpose-built rows: only payments of transactions that
// stand count, other members' payments do not, and a member without payments has no credit.
TEST_F(DuesSave, TheCreditBalanceIsRecomputedFromThePaymentsOfStandingTransactions) {
    // Gives the fixture's payment a credit, so member 7 starts the sum with 25.00.
    Exec("update PAYMENT set CREDIT_AMOUNT = 25 where PAYMENT_TABLE_ID = 600");
    struct Row {
        int trans, member, status;
        // A null pointer is written as SQL NULL. Transaction 504 uses it to show that a
        // transaction without a voided value still counts.
        const char* voided;
        const char* credit;
    };
    // Member 7 should get 25 - 5.50 + 0.25 = 19.75. The 100 of the voided 502 and the 1000 of 503,
    // with its different status, would be plain to see in the sum, and the 7 of transaction 505
    // belongs to member 8.
    for (const Row& r : {Row{501, 7, 0, "F", "-5.5"}, Row{502, 7, 0, "T", "100"}, Row{503, 7, 4096 | 1, "F", "1000"},
                         Row{504, 7, 0, nullptr, "0.25"}, Row{505, 8, 0, "F", "7"}}) {
        Exec(QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, "
                            "TRANSACTION_BATCH_TABLE_ID, STATUS, VOIDED) values (%1, %2, 1, %3, %4)")
                 .arg(r.trans).arg(r.member).arg(r.status)
                 .arg(r.voided ? QStringLiteral("'%1'").arg(QString::fromLatin1(r.voided)) : QStringLiteral("NULL")));
        // %1 appears twice and both places take the same number, so each payment has the key of
        // its transaction.
        Exec(QStringLiteral("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, CREDIT_AMOUNT) "
                            "values (%1, %1, 0, %2)")
                 .arg(r.trans).arg(QString::fromLatin1(r.credit)));
    }
    // Starts with a balance of 3 and no payments, so the procedure has to write 0.00 and not just
    // skip the member.
    Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, CREDIT_BALANCE) values (9, 'NONE', 3)");
    for (int member : {7, 8, 9})
        Exec(QStringLiteral("execute procedure RECALC_MEMBER_CREDIT_BALANCE(%1)").arg(member));
    const char* sql = "select list(MEMBER_TABLE_ID || '=' || cast(CREDIT_BALANCE as varchar(20)) || '/' || "
                      "coalesce(cast(RESTRICTED_CREDIT_BALANCE as varchar(20)), '-'), ' ') from "
                      "(select * from MEMBER order by MEMBER_TABLE_ID)";
    EXPECT_EQ(Scalar(sql).toString().toStdString(), "7=19.75/10.00 8=7.00/- 9=0.00/-")
        << "25 - 5.50 + 0.25, voided and reversed left out; the restricted balance untouched";
}

// The modes in which the database, not the save, keeps the member's paid-through rows and credit.
struct SaveMode {
    // Also used as the last part of the test's name, so it must be unique within a list and
    // consist of letters, digits or underscores.
    const char* name;
    bool credit, cumulative;
};
// GoogleTest finds this function by its parameter type and then prints the mode by name instead of
// as raw bytes.
void PrintTo(const SaveMode& mode, std::ostream* os) { *os << mode.name; }

class DuesModeSave : public DuesSave, public ::testing::WithParamInterface<SaveMode> {
protected:
    // The fixture must have built the database and the module first. The modes are set before a
    // test opens its transaction.
    void SetUp() override {
        DuesSave::SetUp();
        // The member's credit of 50.00 is carried by the earlier payment, as the stored rows must say.
        Exec("update PAYMENT set CREDIT_AMOUNT = 50 where PAYMENT_TABLE_ID = 600");
        SetModes(*module, GetParam().credit, GetParam().cumulative);
    }
    // The modes are the leaf module's; reached here through a derived class's member pointers.
    struct Modes : TCustDuesActivityDataForm {
        // A derived class may name protected members of its base through itself, and the resulting
        // member pointer fits a plain base object. So the flags are set without a cast, and no
        // Modes object is ever made.
        static void Set(TCustDuesActivityDataForm& m, bool credit, bool cumulative) {
            m.*(&Modes::NormalizeCreditBalance) = credit;
            m.*(&Modes::NormalizeCumulativeCharges) = cumulative;
        }
    };
    static void SetModes(TCustDuesActivityDataForm& m, bool credit, bool cumulative) { Modes::Set(m, credit, cumulative); }
    QString Credit() {
        return Scalar("select cast(CREDIT_BALANCE as varchar(20)) from MEMBER where MEMBER_TABLE_ID = 7").toString();
    }
    // Reads "paid-through/charged-through" from the table, with an empty part where a date is
    // null.
    QString Dates(const char* code) {
        return Scalar(QStringLiteral("select coalesce(cast(PAID_THRU_DATE as varchar(24)), '') || '/' || "
                                     "coalesce(cast(CHARGE_THRU_DATE as varchar(24)), '') from MEMBER_PAYMENT_DATE "
                                     "where MEMBER_TABLE_ID = 7 and CHARGE_CODE = '%1'")
                          .arg(QString::fromLatin1(code)))
            .toString();
    }
    // Two months of W and the fee FE, paid from 60.00.
    int PayTheRoad() {
        // EXPECT is used in here because an ASSERT cannot return from a function with a result.
        // The three charges make 25 + 25 + 10 = 60, so the payment leaves the credit alone.
        Open();
        module->SimplyMakeACharge("W", 1);
        module->SimplyMakeACharge("W", 1);
        module->SimplyMakeACharge("FE", 1);
        for (int id : {NewChargeId("W"), NewChargeId("W", 1), NewChargeId("FE")})
            EXPECT_TRUE(PayId(id)) << id;
        SetAmount("60");
        return TransKey();
    }
};

// Every mode gives what the save that writes the rows itself gives.
TEST_P(DuesModeSave, ThePaymentRoadLeavesTheSamePaidThroughDatesAndCredit) {
    // The expected texts are the same for each mode, including the one in which the save writes
    // the rows itself. A difference between the modes therefore fails the test.
    const int trans = PayTheRoad();
    module->ValidatePayment(true);
    EXPECT_EQ(Stored(trans).join(" | ").toStdString(),
              "W:25.00:31-MAR-2024:T W:25.00:30-APR-2024:T FE:10.00::T | 3 items 60.00 | 60.00 T");
    EXPECT_EQ(Dates("W").toStdString(), "30-APR-2024/30-APR-2024");
    EXPECT_EQ(Dates("MO").toStdString(), "31-DEC-2023/29-FEB-2024") << "a code without charges keeps its dates";
    EXPECT_EQ(Scalar("select list(CHARGE_CODE, ' ') from (select CHARGE_CODE from MEMBER_PAYMENT_DATE where "
                     "MEMBER_TABLE_ID = 7 order by CHARGE_CODE)").toString().toStdString(), "CT D MO QT W")
        << "no row is made for the fee";
    EXPECT_EQ(Credit().toStdString(), "50.00");
    // The amount columns are checked only where the database keeps the sums: two W charges of
    // 25.00, both paid.
    if (GetParam().cumulative)
        EXPECT_EQ(Scalar("select CHARGE_AMOUNT || '/' || PAID_AMOUNT from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 "
                         "and CHARGE_CODE = 'W'")
                      .toString()
                      .toStdString(),
                  "50.00/50.00");

    module->EditTransaction(1, trans);
    EXPECT_EQ(Row("W").toStdString(), "2024-04-30");
    EXPECT_EQ(module->MemberBDS.FieldByName("CREDIT_BALANCE")->AsCurrency(), Money("50"));
    EXPECT_EQ(module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->AsCurrency(), Money("60"));

    // 10.00 more than the charges becomes credit.
    SetAmount("70");
    module->ValidatePayment(true);
    // 70 paid against 60 leaves 10.00, added to the 50.00 that the earlier payment carries.
    EXPECT_EQ(Credit().toStdString(), "60.00");
    EXPECT_EQ(Dates("W").toStdString(), "30-APR-2024/30-APR-2024");

    // Deleted, the transaction takes its credit with it.
    ASSERT_TRUE(module->DeleteTrans(false));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PAYMENT where TRANSACTION_TABLE_ID = %1").arg(trans)), 0);
    // With this payment gone, what is left is the 50.00 of payment 600.
    EXPECT_EQ(Credit().toStdString(), "50.00");
}

// Another workstation stores a payment that leaves 5.00 credit between this one's open and save: the
// recomputed balance keeps it; a save that writes its own cached balance would lose it.
// A member's first payment of a code: its paid-through row exists only in the cache until the save.
TEST_P(DuesModeSave, AFirstPaymentOfACodeStoresItsPaidThroughRow) {
    // Member 7 has no paid-through row for DI at first; the payment-road test lists the member's
    // codes, and DI is not among them. The save has to insert the row, not update one.
    AddUnpaid(220, "DI", "2024-03-31", 1, "10", 0x1000);
    Open();
    ASSERT_TRUE(PayId(220));
    SetAmount("10");
    module->ValidatePayment(true);
    EXPECT_EQ(Dates("DI").toStdString(), "31-MAR-2024/31-MAR-2024");
    // The 10.00 pays the charge exactly, so the credit does not move.
    EXPECT_EQ(Credit().toStdString(), "50.00");
}

// Adds nothing itself. A separate suite lets the next test run with just the modes in which the
// database recomputes the credit.
class DuesCreditModeSave : public DuesModeSave {};

TEST_P(DuesCreditModeSave, ACreditStoredMeanwhileByAnotherWorkstationIsKept) {
    // Opens the transaction and so reads the balance of 50.00 before the other workstation's rows
    // are inserted below.
    PayTheRoad();
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID) "
         "values (510, 7, 1)");
    Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, CREDIT_AMOUNT) values (610, 510, 5, 5)");
    Exec("update MEMBER set CREDIT_BALANCE = 55 where MEMBER_TABLE_ID = 7");
    SetAmount("70");
    module->ValidatePayment(true);
    // 50 from the earlier payment, 5 from the other workstation and 10 left over here make 65.
    // Writing the balance cached at opening plus 10 would have stored 60 and lost the 5.
    EXPECT_EQ(Credit().toStdString(), "65.00");
}

INSTANTIATE_TEST_SUITE_P(Modes, DuesModeSave,
                         ::testing::Values(SaveMode{"RowsWrittenBySave", false, false}, SaveMode{"NormalisedCredit", true, false},
                                           SaveMode{"NormalisedCharges", false, true}, SaveMode{"BothNormalised", true, true}),
                         [](const ::testing::TestParamInfo<SaveMode>& info) { return std::string(info.param.name); });
// Both entries have the credit flag on, which the test depends on.
INSTANTIATE_TEST_SUITE_P(Modes, DuesCreditModeSave,
                         ::testing::Values(SaveMode{"NormalisedCredit", true, false}, SaveMode{"BothNormalised", true, true}),
                         [](const ::testing::TestParamInfo<SaveMode>& info) { return std::string(info.param.name); });

// The database's upkeep fails (a stored credit too large for the member's balance): the whole save is
// rolled back and the cashier's entries stay, ready to save again.
TEST_F(DuesSave, AFailingUpkeepRollsTheWholeSaveBack) {
    // A local version of the same access through a derived class, because this test is based on
    // DuesSave and not on the parameterised fixture. It turns both modes on.
    struct Modes : TCustDuesActivityDataForm {
        static void Set(TCustDuesActivityDataForm& m) {
            m.*(&Modes::NormalizeCreditBalance) = true;
            m.*(&Modes::NormalizeCumulativeCharges) = true;
        }
    };
    Modes::Set(*module);
    // The stored payments must add up to the member's balance of 50.00, since the final save
    // recomputes it from them.
    Exec("update PAYMENT set CREDIT_AMOUNT = 50 where PAYMENT_TABLE_ID = 600");
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID) "
         "values (510, 7, 1)");
    Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, CREDIT_AMOUNT) "
         "values (610, 510, 0, 99999999999)");
    Open();
    module->SimplyMakeACharge("W", 1);
    ASSERT_TRUE(PayId(NewChargeId("W")));
    SetAmount("25");
    const int trans = TransKey();
    // The kind of exception is left open; what matters is the state afterwards.
    EXPECT_ANY_THROW(module->ValidatePayment(true));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1").arg(trans)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PAYMENT where TRANSACTION_TABLE_ID = %1").arg(trans)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE where TRANSACTION_TABLE_ID = %1").arg(trans)), 0);
    EXPECT_EQ(StoredRow(7, "W").toStdString(), "29-FEB-2024/") << "the paid-through row was not moved";
    EXPECT_EQ(Scalar("select cast(CREDIT_BALANCE as varchar(20)) from MEMBER where MEMBER_TABLE_ID = 7").toString().toStdString(),
              "50.00");
    // The transaction must still count as new and keep its changes, because the second save below
    // uses the same entries without entering anything again.
    EXPECT_TRUE(module->IsNewTransaction());
    EXPECT_GT(module->AllChargesCDS->ChangeCount(), 0) << "the entries are kept";

    // Once the stored row is mended, the same entries save.
    Exec("update PAYMENT set CREDIT_AMOUNT = 0 where PAYMENT_TABLE_ID = 610");
    module->ValidatePayment(true);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE where TRANSACTION_TABLE_ID = %1").arg(trans)), 1);
    // One W charge was paid, so the date moves by a single month, from 29 February to 31 March.
    EXPECT_EQ(StoredRow(7, "W").toStdString(), "31-MAR-2024/");
    // 50 from payment 600, 0 from the mended row and 0 from this payment, whose 25.00 pays the W
    // charge exactly.
    EXPECT_EQ(Scalar("select cast(CREDIT_BALANCE as varchar(20)) from MEMBER where MEMBER_TABLE_ID = 7").toString().toStdString(),
              "50.00");
}

}  // namespace
}  // namespace dues::test
