// The transaction engine on a fixture database: numbers, batches, payments, priced charges and the
// member rows, in the calling order of a batch run.
#include "dues/records/DuesExceptions.h"
#include "support/dues/PostingFixture.h"

#include <gtest/gtest.h>

namespace dues::test {

namespace {

// Returns an empty string when the work does not throw, so comparing with a non-empty message also
// proves that something was thrown. EDuesError is caught ahead of std::exception so that its own
// Message is used.
QString ErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const EDuesError& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

}  // namespace

using TransMakerRun = PostingFixture;

TEST_F(TransMakerRun, TransactionNumbersAreReservedOnceAndTheUnusedOnesHandedBack) {
    // No count: refused, nothing reserved.
    auto none = MakeEngine(0);
    // A count of zero is an error at initialization, and without initialization no number can be
    // drawn either.
    EXPECT_EQ(ErrorOf([&] { none->InitializeTransactions(); }), "TransMaxCount must be set");
    EXPECT_EQ(ErrorOf([&] { none->SetNextTransNo(); }), "You must InitializeTransactions");
    // gen_id with a step of 0 reads the generator without moving it, and RDB$DATABASE supplies the
    // single row to select from. The value 700 is where the fixture's generator stands before any
    // reservation.
    EXPECT_EQ(Count("select gen_id(T_GEN1, 0) from RDB$DATABASE"), 700);

    // Three reserved in one call; two used, the third handed back.
    auto engine = MakeEngine(3);
    // The generator has moved by 3 before any member is posted: the numbers are reserved when the
    // engine is set up, not one by one as transactions are made.
    EXPECT_EQ(Count("select gen_id(T_GEN1, 0) from RDB$DATABASE"), 703);
    {
        TTransactionScope run(*database_);
        PostDuesMember(*engine, 7, "17.50");
        PostDuesMember(*engine, 8, "17.50");
        run.Commit();
    }
    EXPECT_EQ(Text("select list(TRANSACTION_NUMBER) from (select TRANSACTION_NUMBER from MEMBER_TRANSACTION "
                   "order by TRANSACTION_NUMBER)"),
              "701,702");
    engine->CleanupDatasets();
    // The range was 701 to 703 and two members were posted, so CleanupDatasets writes the single
    // leftover, 703, for reuse.
    EXPECT_EQ(Text("select list(CANCELLED_VALUE) from GENERATOR_REUSE where GENERATOR_CODE = 'T'"), "703");

    // A run that used all its numbers hands none back; one beyond them is refused.
    Exec("delete from GENERATOR_REUSE");
    auto exact = MakeEngine(1);
    // The reservation continues from the generator's 703 and takes 704 alone.
    EXPECT_EQ(Count("select gen_id(T_GEN1, 0) from RDB$DATABASE"), 704);
    exact->SetNextTransNo();
    EXPECT_EQ(exact->TransNoStr, "704");
    // The first call used up the range of one, so the second is refused instead of drawing a
    // further number from the generator.
    EXPECT_EQ(ErrorOf([&] { exact->SetNextTransNo(); }), "Out of trans #s");
    // A member's transaction beyond the count names the member by key and card, never by SSN.
    exact->MemberTableID = 7;
    // The member has to be read first, because the card number in the message comes from the
    // member's row.
    exact->GetMemberInfoFromTableID();
    EXPECT_EQ(ErrorOf([&] { exact->CreateTransaction(); }), "Transaction for member 7, card C700: Out of trans #s");
    exact->CleanupDatasets();
    // The table was emptied before this engine was made, so the zero speaks for this run alone.
    EXPECT_EQ(Count("select count(*) from GENERATOR_REUSE"), 0);
}

TEST_F(TransMakerRun, BatchNamesMustBeGivenAndUnique) {
    auto engine = MakeEngine();
    // The name is trimmed before it is tested, so three blanks count as empty, and the refusal
    // comes before any batch row is written.
    EXPECT_EQ(ErrorOf([&] { engine->CreateTransactionBatch(QStringLiteral("   "), QStringLiteral("AUTO")); }),
              "Batch Name is empty");
    EXPECT_EQ(Count("select count(*) from TRANSACTION_BATCH"), 0);

    engine->PrintBAReceipts = true;
    // Blanks around the name are cut off: " RUN1 " is kept and stored as "RUN1".
    EXPECT_TRUE(engine->CreateTransactionBatch(QStringLiteral(" RUN1 "), QStringLiteral("AUTO")));
    EXPECT_EQ(engine->TransBatchName, "RUN1");
    EXPECT_TRUE(engine->AutoTimeStamp);
    // In SQL a null joined with || makes the whole text null, so this one comparison also proves
    // that all five columns were filled. PrintBAReceipts set to true beforehand arrives as 'T'.
    EXPECT_EQ(Text(QStringLiteral("select BATCH_CODE || '|' || BATCH_OWNER || '|' || RECONCILED || '|' || BATCH_TYPE_CODE "
                                  "|| '|' || PRINT_BA_RECEIPTS from TRANSACTION_BATCH where TRANSACTION_BATCH_TABLE_ID = %1")
                       .arg(engine->TransBatchTableID)),
              "RUN1|TESTER|F|AUTO|T");

    // A name the database refuses (here: a unique index over the names) keeps the driver's message.
    Exec("create unique index UX_TEST_BATCH_CODE on TRANSACTION_BATCH (BATCH_CODE)");
    // The index is created while one RUN1 row is already stored, so this second RUN1 is the first
    // insert to violate it.
    const QString clash = ErrorOf([&] { engine->CreateTransactionBatch(QStringLiteral("RUN1"), QStringLiteral("AUTO")); });
    EXPECT_TRUE(clash.startsWith("Duplicate or Invalid Batch name: Detailed message= ")) << clash.toStdString();
    // The driver's wording is not fixed here; the test only demands that some text follows the
    // prefix.
    EXPECT_GT(clash.size(), QString("Duplicate or Invalid Batch name: Detailed message= ").size());
    EXPECT_EQ(Count("select count(*) from TRANSACTION_BATCH"), 1);

    // A rate-change run makes no batch at all.
    EXPECT_FALSE(engine->CreateTransactionBatch(QStringLiteral("RATES"), QStringLiteral("Rate Change")));
    EXPECT_EQ(Count("select count(*) from TRANSACTION_BATCH"), 1);
}

TEST_F(TransMakerRun, AChargeOfATenthOfACentIsPostedOnlyWhenZeroIsAllowed) {
    auto engine = MakeEngine();
    engine->MemberTableID = 7;
    engine->GetMemberInfoFromTableID();
    engine->ChargeCode = QStringLiteral("Z");
    engine->GetMemberPaymentDateInfo();
    // The last argument says whether a zero charge is allowed. With false, the charge is turned
    // down and no row is left on the charge writer.
    EXPECT_FALSE(engine->MakeCharge(&engine->Member_SW, nullptr, 1, TMoney(), TMoney(), QDate(), nullptr, nullptr, false));
    EXPECT_EQ(engine->Charge_SW.RecordCount(), 0);
    // The plain engine posts it when asked to.
    TCustomTransMakerForm& base = *engine;
    // The qualified name bypasses virtual dispatch and runs the base class's MakeCharge on this
    // same object; a plain call through base would land in the edition's override if the method is
    // virtual.
    EXPECT_TRUE(base.TCustomTransMakerForm::MakeCharge(&engine->Member_SW, nullptr, 1, TMoney(), TMoney(), QDate(),
                                                         nullptr, nullptr, true));
    EXPECT_EQ(engine->Charge_SW.RecordCount(), 1);
    // The edition never allows a zero charge, whatever the caller passes.
    engine->CleanupCharges();
    // The arguments are those the base version just accepted, true included, so the different
    // result comes from the edition's own version.
    EXPECT_FALSE(engine->MakeCharge(&engine->Member_SW, nullptr, 1, TMoney(), TMoney(), QDate(), nullptr, nullptr, true));
    // MakeCharge only fills the writer. InsertCharge is never called in this test, so even the
    // charge accepted above has not reached the table.
    EXPECT_EQ(Count("select count(*) from CHARGE"), 0);
}

TEST_F(TransMakerRun, AZeroPaymentIsWrittenWithBothAmountsZero) {
    auto engine = MakeEngine();
    TTransactionScope run(*database_);
    // PostMember wraps all the steps of one member. Inside it the order matters: the member is
    // read first, then the transaction is created, then the payment that belongs to it.
    engine->PostMember([&] {
        engine->MemberTableID = 8;
        engine->GetMemberInfoFromTableID();
        engine->ActivityCode = QStringLiteral("X");
        engine->PaymentAmount = TMoney();
        engine->CreateTransaction();
        engine->CreatePayment();
    });
    run.Commit();
    // The amounts are compared as whole cents, which avoids depending on how decimals are printed.
    // A null amount would turn the whole text null, so "0|0" means real zeros.
    EXPECT_EQ(Text("select cast(PAYMENT_AMOUNT * 100 as integer) || '|' || cast(CREDIT_AMOUNT * 100 as integer) "
                   "|| '|' || APPLIED || '|' || PAYMENT_TYPE_CODE from PAYMENT"),
              "0|0|F|CA");
    // A plain payment without money is stored as "V" with no display code.
    EXPECT_EQ(Text("select ACTIVITY_CODE || '|' || coalesce(DISPLAY_CODE, '<none>') from MEMBER_TRANSACTION"), "V|<none>");
}

TEST_F(TransMakerRun, MembersAreFoundByKeySSNOrCard) {
    auto engine = MakeEngine();
    engine->MemberSSN = QStringLiteral("111-22-3333");
    // The flag limits the search to active members; false searches all of them.
    engine->GetMemberInfoFromSSN(false);
    EXPECT_EQ(engine->MemberTableID, 7);
    engine->MemberSSN = QStringLiteral("222-33-4444");
    engine->GetMemberInfoFromSSN(false);
    // Members 8 and 9 share this SSN. More than one match gives -1 and clears the key string, so
    // that neither member is picked by chance.
    EXPECT_EQ(engine->MemberTableID, -1);
    EXPECT_TRUE(engine->MemberTableIDStr.isEmpty());
    Exec("update MEMBER set INACTIVE_RECORD = 'T' where MEMBER_TABLE_ID = 9");
    // With member 9 now inactive, the search among active members has a single match left, 8.
    engine->GetMemberInfoFromSSN(true);
    EXPECT_EQ(engine->MemberTableID, 8);
    engine->MemberSSN = QStringLiteral("999-99-9999");
    engine->GetMemberInfoFromSSN(false);
    // No match gives 0, which a caller can tell apart from the -1 of an ambiguous number.
    EXPECT_EQ(engine->MemberTableID, 0);

    EXPECT_TRUE(engine->GetMemberRecordbyCardNumber(QStringLiteral("C900"), false));
    EXPECT_EQ(engine->MemberTableID, 9);
    EXPECT_FALSE(engine->GetMemberRecordbyCardNumber(QStringLiteral("NONE"), false));
    // A failed card search resets the key to 0; member 9 from the search before must not stay
    // selected.
    EXPECT_EQ(engine->MemberTableID, 0);

    engine->MemberTableID = 7;
    engine->GetMemberInfoFromTableID();
    EXPECT_EQ(engine->MemberSSN, "111-22-3333");
    EXPECT_EQ(engine->MemberText("CARD_NUMBER"), "C700");
    // A member deleted by another workstation after it was read: the update touches no row and says so.
    engine->SetMemberValue(QStringLiteral("INACTIVE_RECORD"), QStringLiteral("T"));
    Exec("delete from MEMBER where MEMBER_TABLE_ID = 7");
    // The card in the message comes from the row read before the deletion, since the table no
    // longer has it.
    EXPECT_EQ(ErrorOf([&] { engine->PostMemberinfo(); }), "Member missing: member 7, card C700");
    // A value too long for its column is refused before anything is written.
    EXPECT_TRUE(ErrorOf([&] { engine->SetMemberValue(QStringLiteral("CARD_NUMBER"), QString(36, u'9')); })
                    .startsWith("The value of CARD_NUMBER is too long"));
    engine->MemberTableID = 4711;
    // The key string is emptied, so the 4711 in the message is taken from the numeric key.
    engine->MemberTableIDStr.clear();
    EXPECT_EQ(ErrorOf([&] { engine->GetMemberInfoFromTableID(); }), "Missing Table ID: 4711");
}

TEST_F(TransMakerRun, AMemberIsReadWithTheColumnsMarkedAtTheTimeAndTheirTypes) {
    auto engine = MakeEngine();
    Exec("update MEMBER set BOOK_DATE = '2021-05-04', INITIATION_DATE = '2020-01-31', CREDIT_BALANCE = 12.5 "
         "where MEMBER_TABLE_ID = 7");
    Exec("update MEMBER set BOOK_DATE = '2022-06-07' where MEMBER_TABLE_ID = 8");
    engine->MemberTableID = 7;
    engine->GetMemberInfoFromTableID();
    // The column has a date in the database, but it was not marked when the member was read, so it
    // comes back as an invalid value instead of the stored date.
    EXPECT_FALSE(engine->MemberValue("BOOK_DATE").isValid());
    EXPECT_EQ(engine->MemberValue("INITIATION_DATE").toDate(), QDate(2020, 1, 31));
    // The stored 12.5 reads back as a TMoney equal to 12.50; the value keeps its money type and
    // does not arrive as a bare number.
    EXPECT_EQ(engine->MemberValue("CREDIT_BALANCE").value<TMoney>(), *TMoney::Parse(u"12.50"));

    // A column marked later is read from the next member on, beside the others.
    engine->MarkMemberField("book_date");
    // Marked in lower case and asked for in upper case below: field marks ignore case, as row
    // columns do.
    engine->MemberTableID = 8;
    engine->GetMemberInfoFromTableID();
    EXPECT_EQ(engine->MemberValue("BOOK_DATE").toDate(), QDate(2022, 6, 7));
    EXPECT_EQ(engine->MemberText("CARD_NUMBER"), "C800");
    // Member 7 was read once without BOOK_DATE. Reading it again must fetch the wider column set,
    // not bring back the earlier row.
    engine->MemberTableID = 7;
    engine->GetMemberInfoFromTableID();
    EXPECT_EQ(engine->MemberValue("BOOK_DATE").toDate(), QDate(2021, 5, 4));
    EXPECT_EQ(engine->MemberText("LAST_NAME_MIXED"), "Smith");
    // Each read replaces the row on the writer; after members 7, 8 and 7 again there is still one
    // row, not three.
    EXPECT_EQ(engine->Member_SW.RecordCount(), 1);

    // A row written in the caller's open transaction is what the next read sees.
    TTransactionScope run(*database_);
    engine->SetMemberValue("BOOK_DATE", QDate(2023, 8, 9));
    engine->PostMemberinfo();
    // The new date is not committed yet. The read finds it only because it runs in the same open
    // transaction as the write.
    engine->GetMemberInfoFromTableID();
    EXPECT_EQ(engine->MemberValue("BOOK_DATE").toDate(), QDate(2023, 8, 9));
    // Takes the 2023 date back, so nothing from this part stays in the table.
    run.Rollback();
}

// An engine whose second charge of a member fails after the member's first rows were written.
class FailingSecondCharge : public TTransMakerForm {
public:
    using TTransMakerForm::TTransMakerForm;
    // Counts over the engine's whole life and is not reset between members.
    int charges = 0;
    // The real work is done first and the error thrown afterwards, so the failure strikes when the
    // charge is already under way. The test is for exactly 2: later calls go through, which lets
    // the member after the failed one be posted.
    void UpdateCharge() override {
        TTransMakerForm::UpdateCharge();
        if (++charges == 2)
            throw EDuesError(QStringLiteral("the charge could not be completed"));
    }
};

TEST_F(TransMakerRun, AMemberThatFailsInMidChargeLeavesNoRowOnceTheCallerCommits) {
    auto engine = MakeEngine<FailingSecondCharge>(3);
    QString error;
    {
        // One transaction spans all three members and is committed in spite of the error, so the
        // rows of member 8 have to be undone by PostMember itself and not by a rollback of the
        // run.
        TTransactionScope run(*database_);
        PostDuesMember(*engine, 7, "17.50");
        try {
            // The error leaves PostMember and is caught inside the transaction scope. Caught
            // outside it, the scope would end before the commit and members 7 and 9 would be lost
            // as well.
            engine->PostMember([&] {
                engine->MemberTableID = 8;
                engine->GetMemberInfoFromTableID();
                engine->ActivityCode = QStringLiteral("X");
                engine->PaymentAmount = *TMoney::Parse(u"35.00");
                engine->ChargeCode = QStringLiteral("D");
                engine->CreateTransaction();
                engine->CreatePayment();
                engine->GetMemberPaymentDateInfo();
                // Two separate one-month charges are attempted, each inserted before the next is
                // made, so the member can have rows of several tables written when the error
                // comes.
                for (int month = 0; month < 2; ++month)
                    if (engine->MakeCharge(&engine->Member_SW, nullptr, 1, TMoney(), TMoney(), QDate(), nullptr, nullptr,
                                           false))
                        engine->InsertCharge();
            });
        } catch (const EDuesError& e) {
            error = e.Message();
            int errors = 0;
            // The counter is passed by reference and raised by the call, from 0 to 1.
            engine->RecordBatchError(error, errors);
            EXPECT_EQ(errors, 1);
        }
        PostDuesMember(*engine, 9, "17.50");
        run.Commit();
    }
    // The engine puts "Charge Error: " before the text thrown by the override.
    EXPECT_EQ(error, "Charge Error: the charge could not be completed");
    for (const char* table : {"MEMBER_TRANSACTION", "CHARGE", "CHARGE_ITEM", "MEMBER_NOTE"})
        EXPECT_EQ(Count(QStringLiteral("select count(*) from %1 where MEMBER_TABLE_ID = 8").arg(QString::fromLatin1(table))), 0)
            << table;
    // Payments are reached through their transaction here. The joined count equals the plain count
    // below, 2 and 2, so no payment is left behind without its transaction.
    EXPECT_EQ(Count("select count(*) from PAYMENT P join MEMBER_TRANSACTION T on T.TRANSACTION_TABLE_ID = P.TRANSACTION_TABLE_ID"), 2);
    EXPECT_EQ(Count("select count(*) from PAYMENT"), 2);
    EXPECT_EQ(Count("select count(*) from ACTIVITY_DETAIL_VALUE"), 4);  // changed-record and note key, twice
    // Member 8's number went to the next member: the run has no gap.
    EXPECT_EQ(Text("select TRANSACTION_NUMBER from MEMBER_TRANSACTION where MEMBER_TABLE_ID = 9"), "702");
    // The error is kept, naming the member by key, without a transaction.
    EXPECT_EQ(Text("select MEMBER_TABLE_ID || '|' || coalesce(TRANSACTION_TABLE_ID, 0) || '|' || ERRORSTRING from BATCH_ERROR"),
              "8|0|Charge Error: the charge could not be completed");
}

TEST_F(TransMakerRun, ThreeMembersArePostedInTheCallingOrder) {
    auto engine = MakeEngine(3);
    {
        TTransactionScope run(*database_);
        PostDuesMember(*engine, 7, "17.50");
        // Two months at 17.50 make the 35.00 paid here, whereas member 9 below pays nothing and is
        // still charged for one month.
        PostDuesMember(*engine, 8, "35.00", 2);
        PostDuesMember(*engine, 9, "0");
        run.Commit();
    }
    // Called after the commit, once all three members are posted, so only numbers that no member
    // used could be handed back.
    engine->CleanupDatasets();
    EXPECT_EQ(Count("select count(*) from TRANSACTION_BATCH"), 1);
    EXPECT_EQ(Count("select count(*) from CHARGE_BATCH"), 1);
    // Counted through the engine's batch key, which proves that the rows hang on this run's batch
    // and not merely that they exist.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_BATCH_TABLE_ID = %1")
                        .arg(engine->TransBatchTableID)),
              3);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE where CHARGE_BATCH_TABLE_ID = %1").arg(engine->ChargeBatchTableID)), 3);
    EXPECT_EQ(engine->ChargeCount, 3);
    // Each charge is its items' sum, over the months charged.
    EXPECT_EQ(Text("select list(M || ':' || A || ':' || N, ' ') from (select C.MEMBER_TABLE_ID M, "
                   "cast(C.CHARGE_AMOUNT * 100 as integer) A, (select count(*) from CHARGE_ITEM I "
                   "where I.CHARGE_TABLE_ID = C.CHARGE_TABLE_ID) N from CHARGE C order by C.MEMBER_TABLE_ID)"),
              "7:1750:3 8:3500:3 9:1750:3");
    EXPECT_EQ(Count("select count(*) from CHARGE where APPLIED = 'F' and TRANSACTION_TABLE_ID is not null "
                    "and CHARGE_DATE = '2024-03-15'"),
              3);
    // The charge-through dates moved by the months charged.
    EXPECT_EQ(Text("select list(MEMBER_TABLE_ID || '=' || extract(month from CHARGE_THRU_DATE) || '/' || "
                   "extract(year from CHARGE_THRU_DATE), ' ') from (select * from MEMBER_PAYMENT_DATE "
                   "where CHARGE_CODE = 'D' order by MEMBER_TABLE_ID)"),
              "7=1/2024 8=2/2024 9=2/2024");
    // An exact time can be expected because the engine's clock is fixed by the fixture; a running
    // clock would never match it.
    EXPECT_EQ(Count("select count(*) from MEMBER_NOTE where NOTE_DATE = '2024-03-15 10:00'"), 3);
    // The snapshot row keeps the names in capitals, while the transaction's own SNAP_LAST_NAME,
    // tested next, keeps the mixed-case form "Smith".
    EXPECT_EQ(Text("select LAST_NAME || '|' || FIRST_NAME || '|' || CARD_NUMBER || '|' || MEMBER_ID from TRANSACTION_SNAPSHOT S "
                   "join MEMBER_TRANSACTION T on T.TRANSACTION_TABLE_ID = S.TRANSACTION_TABLE_ID where T.MEMBER_TABLE_ID = 7"),
              "SMITH|ANNA|C700|111-22-3333");
    EXPECT_EQ(Text("select SNAP_LAST_NAME || '|' || SNAP_CARD_NUMBER || '|' || OFFICIAL_RECEIPT || '|' || USER_CODE "
                   "from MEMBER_TRANSACTION where MEMBER_TABLE_ID = 7"),
              "Smith|C700|T|TESTER");
    // Three numbers were reserved and three members posted, the one with no money included, so
    // none is left to hand back.
    EXPECT_EQ(Count("select count(*) from GENERATOR_REUSE"), 0);
}

}  // namespace dues::test

namespace dues::test {

TEST_F(TransMakerRun, UnpaidChargesPaymentDatesFutureTransactionsAndDateAudits) {
    // Member 7's unpaid dues: December and January charged on 11/15 and 12/15, February on 2/15.
    const char* charges[] = {"21, '2023-11-15', '2023-12-31'", "22, '2023-12-15', '2024-01-31'",
                             "23, '2024-02-15', '2024-02-29'"};
    // Each string supplies the first three columns: key, charge date and paid-through date.
    // Quantity, amount, member, code and the unpaid mark are the same for all three rows.
    for (const char* row : charges)
        Exec(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, CHARGE_DATE, PAID_THRU_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, "
                            "MEMBER_TABLE_ID, CHARGE_CODE, APPLIED) values (%1, 1, 17.50, 7, 'D', 'F')")
                 .arg(QString::fromLatin1(row)));
    // This older charge is marked as applied. It is there to prove that the deletions leave paid
    // charges alone, whatever their date.
    Exec("insert into CHARGE (CHARGE_TABLE_ID, CHARGE_DATE, MEMBER_TABLE_ID, CHARGE_CODE, APPLIED) "
         "values (24, '2023-10-01', 7, 'D', 'T')");
    auto engine = MakeEngine(1);
    engine->MemberTableID = 7;
    engine->MemberTableIDStr = QStringLiteral("7");
    engine->ChargeCode = QStringLiteral("D");
    // Has to come before the deletions: it loads the payment date row for the member and code set
    // above, and that is the row whose charge-through date is moved back.
    engine->GetMemberPaymentDateInfo();

    // The newest first: February stops the walk at once, so nothing before March 1 is deleted.
    EXPECT_FALSE(engine->DeleteUnpaidChargesBefore(QDate(2024, 2, 1)));
    // Charge 23 of 2/15 is not before 2/1, so the walk ended there and left 21 and 22 in place,
    // although both are older than the date given.
    EXPECT_EQ(Count("select count(*) from CHARGE"), 4);
    // Removes 23, 22 and 21 in that order. The last one ran through 12/31 for a quantity of one
    // month, which leaves the charge-through date a month earlier, at 2023-11-30.
    EXPECT_TRUE(engine->DeleteUnpaidChargesBefore(QDate(2024, 3, 1)));
    EXPECT_EQ(Count("select count(*) from CHARGE"), 1);  // the paid one stays
    // The charge-through date went back with each deleted charge (on the writer, not yet written).
    EXPECT_EQ(engine->Member_Payment_Date_SW.FieldByName("CHARGE_THRU_DATE")->AsDateTime().date(), QDate(2023, 11, 30));
    // With only the paid charge left there is nothing to delete, and that is reported as false,
    // not as an error.
    EXPECT_FALSE(engine->DeleteUnpaidChargesBefore(QDate(2024, 3, 1)));

    Exec("insert into CHARGE (CHARGE_TABLE_ID, CHARGE_DATE, PAID_THRU_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, MEMBER_TABLE_ID, "
         "CHARGE_CODE, APPLIED) values (25, '2024-03-01', '2024-03-31', 1, 17.50, 7, 'D', 'F')");
    // Date and amount fit, but the stored quantity is 1 and not 2, so nothing is deleted. The next
    // call differs in the quantity alone and succeeds.
    EXPECT_FALSE(engine->DeleteSpecificUnpaidCharge(QDate(2024, 3, 31), 2, *TMoney::Parse(u"17.50")));
    EXPECT_TRUE(engine->DeleteSpecificUnpaidCharge(QDate(2024, 3, 31), 1, *TMoney::Parse(u"17.50")));
    Exec("insert into CHARGE (CHARGE_TABLE_ID, CHARGE_DATE, MEMBER_TABLE_ID, CHARGE_CODE, APPLIED) "
         "values (26, '2024-03-01', 7, 'W', 'F')");
    // Unlike the two methods above, this one returns the number of charges deleted.
    EXPECT_EQ(engine->DeleteUnpaidCharges(QStringLiteral("W")), 1);

    // Payment dates: updated where the row exists, inserted where not; charge-through back to paid-through.
    engine->SetPaymentDates(QStringLiteral("D"), QDate(2024, 1, 31), QDate(2024, 3, 31));
    engine->SetPaymentDates(QStringLiteral("W"), QDate(2024, 2, 29), QDate(2024, 2, 29));
    EXPECT_EQ(Count("select count(*) from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'W' "
                    "and PAID_THRU_DATE = '2024-02-29'"),
              1);
    // Moves the charge-through date of code D from 3/31 back to the paid-through 1/31, in the
    // table itself, as the query below proves.
    engine->SetChargeThrutoPaidThruDate(QStringLiteral("D"));
    EXPECT_EQ(Count("select count(*) from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D' "
                    "and CHARGE_THRU_DATE = '2024-01-31'"),
              1);

    // Future transactions: a transaction in a batch of a later period than the run's.
    EXPECT_FALSE(engine->HasFutureTransactions());
    Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD) values (90, 'LATER', '2024-04-30')");
    // The transaction is tied to batch 90 with its April period. Neither row is made by the
    // engine, so HasFutureTransactions has to find them in the database.
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, TRANSACTION_NUMBER) "
         "values (91, 7, 90, '9')");
    EXPECT_TRUE(engine->HasFutureTransactions());

    // The date audits of a transaction: details in order, and a second change of a date keeps its first old value.
    engine->TransTableID = 91;
    // The payment dates were changed in the table since the row was last loaded, so it is read
    // again before the audit is made.
    engine->GetMemberPaymentDateInfo();
    // The new date is the first argument and the old one the second, the reverse of
    // CreatePaymentDateAudit below. The paid-through date did not change, so its old and new
    // details are both 01/31/2024.
    engine->CreateSpecialAudit(QStringLiteral("03/31/2024"), QStringLiteral("01/31/2024"));
    EXPECT_EQ(Text("select list(PARAMETER_CODE || '=' || coalesce(PARAMETER_STRING, ''), ' ') from ACTIVITY_DETAIL_VALUE "
                   "where TRANSACTION_TABLE_ID = 91"),
              "OLD_CHARGE_THRU_DATE=01/31/2024 NEW_CHARGE_THRU_DATE=03/31/2024 OLD_PAID_THRU_DATE=01/31/2024 "
              "NEW_PAID_THRU_DATE=01/31/2024 SAVED_OLD_DATES=True");
    engine->CreatePaymentDateAudit(91, QStringLiteral("D"), QStringLiteral("PAID_THRU_DATE"), QStringLiteral("01/31/2024"),
                                   QStringLiteral("02/29/2024"));
    // The change from 2/29 to 3/31 joins the earlier one from 1/31 to 2/29 in a single audit,
    // which then reads 1/31 to 3/31: the first old value stays and only the new one moves.
    engine->CreatePaymentDateAudit(91, QStringLiteral("D"), QStringLiteral("PAID_THRU_DATE"), QStringLiteral("02/29/2024"),
                                   QStringLiteral("03/31/2024"));
    EXPECT_EQ(Text("select TABLE_NAME || '|' || KEY_FIELD_NAMES || '|' || PARAMETER_STRING_OLD || '>' || PARAMETER_STRING_NEW "
                   "from AUTO_AUDIT_DETAIL_2 where TRANSACTION_TABLE_ID = 91"),
              "MEMBER_PAYMENT_DATE|CHARGE_CODE|01/31/2024>03/31/2024");
}

TEST_F(TransMakerRun, ANewMemberRecordGetsItsSideRows) {
    // No transaction numbers are needed to add a member, so a count of zero is enough here.
    auto engine = MakeEngine(0);
    engine->MemberSSN = QStringLiteral("333-44-5555");
    engine->InsertMemberRecord();
    // Stops the test if no key was assigned, because the queries below are built from it.
    ASSERT_GT(engine->MemberTableID, 0);
    // The SSN given to the engine is stored in the MEMBER_ID column.
    EXPECT_EQ(Text(QStringLiteral("select MEMBER_ID from MEMBER where MEMBER_TABLE_ID = %1").arg(engine->MemberTableID)),
              "333-44-5555");
    // One row in each side table, no more: a second row for the same member would fail the test
    // just as a missing one would.
    for (const char* table : {"MEMBER_WORK", "MEMBER_UNION", "MEMBER_OTHER"})
        EXPECT_EQ(Count(QStringLiteral("select count(*) from %1 where MEMBER_TABLE_ID = %2")
                            .arg(QString::fromLatin1(table))
                            .arg(engine->MemberTableID)),
                  1)
            << table;
}

}  // namespace dues::test

namespace dues::test {

TEST_F(TransMakerRun, TwoChargesOfOneCodeEachInsertOnlyTheirOwnItems) {
    auto engine = MakeEngine(1);
    TTransactionScope run(*database_);
    engine->PostMember([&] {
        engine->MemberTableID = 7;
        engine->GetMemberInfoFromTableID();
        engine->ActivityCode = QStringLiteral("X");
        engine->ChargeCode = QStringLiteral("D");
        engine->CreateTransaction();
        engine->GetMemberPaymentDateInfo();
        // Two charges of one month each, not one charge of two months. InsertCharge runs while the
        // first charge's items may still be on the writer, so it has to pick out those of the
        // current charge.
        for (int month = 0; month < 2; ++month)
            if (engine->MakeCharge(&engine->Member_SW, nullptr, 1, TMoney(), TMoney(), QDate(), nullptr, nullptr, false))
                engine->InsertCharge();
        // The charge writers are cleared only after both charges are in. The payment date row is
        // then written once, with the sum of both moves.
        engine->CleanupCharges();
        engine->PostMemberPaymentDateInfo();
    });
    run.Commit();
    // Grouped by charge, three items for each. If the second insert had taken the first charge's
    // items along, the counts would no longer be "3 3".
    EXPECT_EQ(Text("select list(N, ' ') from (select count(*) N from CHARGE C join CHARGE_ITEM I "
                   "on I.CHARGE_TABLE_ID = C.CHARGE_TABLE_ID group by C.CHARGE_TABLE_ID)"),
              "3 3");
    // Two charges of one month carry the date from 2023-12-31 over 2024-01-31 to 2024-02-29, the
    // end of the month in a leap year.
    EXPECT_EQ(Count("select count(*) from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D' "
                    "and CHARGE_THRU_DATE = '2024-02-29'"),
              1);
}

}  // namespace dues::test

namespace dues::test {
namespace {

// The engine's clock stamps the wall-clock time of the local zone, with that zone's offset, as the
// local clock itself would; in a zone away from UTC the two differ, so the test runs in one.
TEST(TransMakerClock, StampsTheLocalWallClockTimeWithTheZonesOffset) {
    const QByteArray savedTZ = qgetenv("TZ");
    // qgetenv gives an empty value both for an unset variable and for an empty one, so whether TZ
    // was set has to be remembered separately.
    const bool hadTZ = qEnvironmentVariableIsSet("TZ");
    // Standard time is five hours behind UTC and summer time four, with the changes in March and
    // November. The offset is therefore -18000 or -14400 seconds, never 0, at whatever time of
    // year the test runs. It is set before the clock is made, so that a clock that reads the zone
    // on creation sees it too.
    qputenv("TZ", "EST5EDT,M3.2.0,M11.1.0");
    auto clock = TCustomTransMakerForm::LocalClock();
    for (int i = 0; i < 3; ++i) {
        // The clock's reading is bracketed by two readings of the system clock, so no exact time
        // has to be guessed.
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime now = clock();
        const QDateTime after = QDateTime::currentDateTime();
        const QDateTime local = now.toLocalTime();
        EXPECT_LE(before, now);
        EXPECT_LE(now, after);
        // QDateTime compares instants, so the two bounds above would also accept a UTC stamp. The
        // offset, date and time have to be checked one by one.
        EXPECT_EQ(now.offsetFromUtc(), local.offsetFromUtc());
        // Rules out a stamp in UTC, which would be the right instant with the wrong offset.
        EXPECT_NE(now.offsetFromUtc(), 0);
        EXPECT_EQ(now.date(), local.date());
        EXPECT_EQ(now.time(), local.time());
    }
    // The environment belongs to the whole process, so the tests that run afterwards need the old
    // zone back. A variable that was not set is removed, since an empty TZ is not the same as
    // none.
    if (hadTZ)
        qputenv("TZ", savedTZ);
    else
        qunsetenv("TZ");
}

}  // namespace
}  // namespace dues::test
