// Reversing a saved payment into an open batch: the replacement pays the exact negation of its charges
// and payment, in order; a returned payment (NSF) of a plain payment makes the charges owed again with
// the returned-payment mark, charges the fee and writes a priority note; an NSF of another activity is
// undone through the activity chooser. The reversal is one database transaction.
#include "support/dues/VoidReverseFixture.h"

#include "dues/records/DuesFlags.h"
#include "support/SecondAttachment.h"

#include <sstream>

namespace dues::test {
namespace {

class EditionReversal : public VoidReverseFixture {
protected:
    void SetUp() override {
        VoidReverseFixture::SetUp();
        batchScript.choose = 1;
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, PRIORITY, ACTIVE_CHARGE) values ('NSF', 30, 'T')");
        module->InitializeGlobals();
    }
};

struct ReversalCase {
    const char* name;
    bool nsf;
    const char* activity;
    bool chooser;
    // What the replacement's payment note starts with, the VOIDED marks (old, new), the unpaid
    // re-charges of 101 and 102, and whether the fee and note exist and the chooser ran.
    const char* notePrefix;
    const char* voidedOld;
    const char* voidedNew;
    int recharges;
    bool feeAndNote;
    bool chooserRan;
};
void PrintTo(const ReversalCase& c, std::ostream* os) { *os << c.name; }

class EditionReversalKinds : public EditionReversal, public ::testing::WithParamInterface<ReversalCase> {};

TEST_P(EditionReversalKinds, TheReplacementIsTheExactNegationAndEachKindDoesItsOwnRest) {
    const ReversalCase& c = GetParam();
    {
        const int old = SavePayment(QString::fromLatin1(c.activity));
        const QString oldNumber = dues::F(module->TransactionBDS, "TRANSACTION_NUMBER")->AsString();
        int chooserRuns = 0;
        if (c.chooser)
            Edition().UndoReversedActivity = [&] {
                ++chooserRuns;
                EXPECT_EQ(dues::F(module->TransactionBDS, "TRANSACTION_TABLE_ID")->AsInteger(), old)
                    << "the chooser works on the old transaction";
            };
        const int replacement = Edition().ReverseTransaction(old, 7, c.nsf);
        ASSERT_GT(replacement, old);

        EXPECT_EQ(Status(old) & 0x1000, 0x1000);
        EXPECT_EQ(Status(replacement) & 0x4000, 0x4000);
        EXPECT_EQ(Scalar(QStringLiteral("select ACTIVITY_CODE from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1")
                             .arg(replacement))
                      .toString(),
                  QStringLiteral("O"));
        EXPECT_EQ(Voided(old), QString::fromLatin1(c.voidedOld));
        EXPECT_EQ(Voided(replacement), QString::fromLatin1(c.voidedNew));
        // The old keeps its rows; the replacement pays their negation, in order, one second apart.
        EXPECT_EQ(Count("select count(*) from CHARGE where CHARGE_TABLE_ID in (101, 102) and APPLIED = 'T'"), 2);
        const QString payment =
            QStringLiteral("(select PAYMENT_TABLE_ID from PAYMENT where TRANSACTION_TABLE_ID = %1)").arg(replacement);
        EXPECT_EQ(Charges(QStringLiteral("C.PAYMENT_TABLE_ID = ") + payment, false),
                  (QStringList{"D -1 -40.00 T [-24.00,-16.00]", "D -1 -40.00 T [-24.00,-16.00]"}));
        EXPECT_EQ(Count(QStringLiteral("select datediff(second from min(CHARGE_DATE) to max(CHARGE_DATE)) from CHARGE "
                                       "where PAYMENT_TABLE_ID = %1")
                            .arg(payment)),
                  1);
        EXPECT_EQ(Scalar(QStringLiteral("select cast(cast(PAYMENT_AMOUNT as numeric(9,2)) as varchar(20)) from PAYMENT "
                                        "where TRANSACTION_TABLE_ID = %1")
                             .arg(replacement))
                      .toString(),
                  QStringLiteral("-100.00"));
        EXPECT_TRUE(Scalar(QStringLiteral("select PAYMENT_NOTE from PAYMENT where TRANSACTION_TABLE_ID = %1").arg(replacement))
                        .toString()
                        .startsWith(QString::fromLatin1(c.notePrefix)));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE where TRANSACTION_TABLE_ID = %1 and APPLIED = 'F' and "
                                       "CHARGE_CODE = 'D' and CHARGE_AMOUNT = 40 and bin_and(CONTROL_FLAG, %2) = %2")
                            .arg(replacement)
                            .arg(0x48050006)),
                  c.recharges)
            << Charges(QStringLiteral("C.APPLIED = 'F' and C.MEMBER_TABLE_ID = 7")).join(" | ").toStdString() << " "
            << Scalar(QStringLiteral("select list(CONTROL_FLAG || ':' || TRANSACTION_TABLE_ID) from CHARGE where APPLIED = 'F'")).toString().toStdString();
        EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE where TRANSACTION_TABLE_ID = %1 and CHARGE_CODE = 'NSF' "
                                       "and CONTROL_FLAG = %2")
                            .arg(replacement)
                            .arg(0x48050006)),
                  c.feeAndNote ? 1 : 0);
        if (c.feeAndNote)
            EXPECT_EQ(Scalar("select NOTE || '/' || PRIORITY || HOT from MEMBER_NOTE where MEMBER_TABLE_ID = 7").toString(),
                      QStringLiteral("NSF for payment made on 3/15/2024 for $100.00 in Transaction #%1/TT").arg(oldNumber));
        else
            EXPECT_EQ(Count("select count(*) from MEMBER_NOTE"), 0);
        EXPECT_EQ(chooserRuns, c.chooserRan ? 1 : 0);
        EXPECT_EQ(Scalar("select coalesce(cast(CASH_ONLY_EXPIRATION as varchar(11)), '-') from MEMBER_UNION where "
                         "MEMBER_TABLE_ID = 7")
                      .toString(),
                  QStringLiteral("-"))
            << "the leaf sets no cash-only date";
        // Both sides of the reversal are left out alike: the member is as before the payment.
        EXPECT_EQ(StoredCredit(), creditBefore);
        EXPECT_EQ(StoredRow(7, "D"), paidThruBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EditionReversalKinds,
    ::testing::Values(ReversalCase{"plain", false, "X", false, "- Reversed ", "F", "F", 0, false, false},
                      ReversalCase{"NSF of a payment", true, "X", false, "- NSF Correction of Trans #: ", "Q", "Q", 2, true, false},
                      ReversalCase{"NSF of another activity", true, "N", true, "- NSF Correction of Trans #: ", "Q", "Q", 0,
                                   true, true}),
    [](const ::testing::TestParamInfo<ReversalCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(EditionReversal, ANegativePaidChargeIsRefusedAndACancelledBatchChoiceChangesNothing) {
    const int old = SavePayment();
    const QString before = Snapshot();
    batchScript.choose = -1;
    EXPECT_THROW(Edition().ReverseTransaction(old, 7, false), EAbort);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(dues::F(module->TransactionBDS, "TRANSACTION_TABLE_ID")->AsInteger(), old);

    batchScript.choose = 1;
    module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", 101);
    module->PaidChargeBDS.Edit();
    module->PaidChargeBDS.FieldByName("CHARGE_AMOUNT")->SetAsCurrency(Money("-5"));
    module->PaidChargeBDS.Post();
    try {
        Edition().ReverseTransaction(old, 7, false);
        ADD_FAILURE() << "a negative paid charge was reversed";
    } catch (const EDuesError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Negative charges can not be reversed."));
    }
    EXPECT_EQ(batchScript.shown, 1) << "refused before the batch is asked for";
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(EditionReversal, AFailureAfterTheMarksLeavesTheDatabaseAsItWasAndTheOldTransactionOpen) {
    const int old = SavePayment();
    // The note of a returned payment is written after the old transaction's marks were saved.
    Exec("create exception E_NOTE_REFUSED 'notes refused'");
    Exec("create trigger NOTE_REFUSED for MEMBER_NOTE before insert as begin exception E_NOTE_REFUSED; end");
    const QString before = Snapshot();
    EXPECT_ANY_THROW(Edition().ReverseTransaction(old, 7, true));
    EXPECT_EQ(Snapshot(), before) << "the marks, the replacement and the re-charges are all rolled back";
    EXPECT_EQ(Status(old) & 0x1000, 0);
    ASSERT_TRUE(module->TransactionBDS.Active());
    EXPECT_EQ(dues::F(module->TransactionBDS, "TRANSACTION_TABLE_ID")->AsInteger(), old) << "the old transaction is open again";
    EXPECT_EQ(FlagValue(dues::F(module->TransactionBDS, "STATUS")) & 0x1000, 0);
    EXPECT_EQ(module->PaidChargeBDS.RecordCount(), 2);
    EXPECT_FALSE(module->ChangesMade());
}

// The copies' keys come from one draw of the generator, taken first to last; a reversal that ends,
// done or failed, leaves no drawn key behind for the module's next charge. A returned payment of the
// two charges makes five: two negative copies, two charges owed again and the fee.
class EditionReversalKeys : public EditionReversal {
protected:
    int Generator() { return Scalar("select gen_id(CHARGE_TABLE_ID, 0) from RDB$DATABASE").toInt(); }
    int NextChargeKey() {
        module->UnpaidChargeBDS.Insert();
        const int key = dues::F(module->UnpaidChargeBDS, "CHARGE_TABLE_ID")->AsInteger();
        module->UnpaidChargeBDS.Cancel();
        return key;
    }
};

TEST_F(EditionReversalKeys, TheCopiesTakeTheKeysOfOneDrawInOrder) {
    const int old = SavePayment();
    const int before = Generator();
    const int replacement = Edition().ReverseTransaction(old, 7, true);
    // The copies in the order they were made (one second apart), then the fee.
    EXPECT_EQ(Scalar(QStringLiteral("select list(CHARGE_TABLE_ID, ' ') from (select CHARGE_TABLE_ID from CHARGE where "
                                    "TRANSACTION_TABLE_ID = %1 order by iif(CHARGE_CODE = 'NSF', 1, 0), CHARGE_DATE)")
                         .arg(replacement))
                  .toString(),
              QStringLiteral("%1 %2 %3 %4 %5").arg(before + 1).arg(before + 2).arg(before + 3).arg(before + 4).arg(before + 5));
    EXPECT_EQ(Generator(), before + 5);
    EXPECT_EQ(NextChargeKey(), before + 6);
}

TEST_F(EditionReversalKeys, AFailedReversalLeavesNoDrawnKeyForTheNextCharge) {
    const int old = SavePayment();
    Exec("create exception E_NOTE_REFUSED 'notes refused'");
    Exec("create trigger NOTE_REFUSED for MEMBER_NOTE before insert as begin exception E_NOTE_REFUSED; end");
    const int before = Generator();
    EXPECT_ANY_THROW(Edition().ReverseTransaction(old, 7, true));
    EXPECT_EQ(Generator(), before + 5);
    EXPECT_EQ(NextChargeKey(), before + 6);
}

// Another workstation reversed or voided the transaction after this one opened it: this one's reversal
// or void is refused inside its own database transaction and writes nothing.
TEST_F(EditionReversal, AReversalByAnotherWorkstationMeanwhileIsNotDoneTwice) {
    const int old = SavePayment();
    SecondAttachment other(db_->Path());
    other.Rows(QStringLiteral("update MEMBER_TRANSACTION set STATUS = 4096 where TRANSACTION_TABLE_ID = %1").arg(old));
    const QString before = Snapshot();
    EXPECT_THROW(Edition().ReverseTransaction(old, 7, true), EDuesError);
    EXPECT_EQ(Snapshot(), before) << "no second replacement, no charges owed twice";
}

TEST_F(EditionReversal, AVoidAfterAnotherWorkstationVoidedMeanwhileIsRefused) {
    const int old = SavePayment();
    SecondAttachment other(db_->Path());
    other.Rows(QStringLiteral("update MEMBER_TRANSACTION set VOIDED = 'T', STATUS = 8192 where TRANSACTION_TABLE_ID = %1").arg(old));
    const QString before = Snapshot();
    EXPECT_THROW(Edition().VoidTransaction(), EDuesError);
    EXPECT_EQ(Snapshot(), before);
}

// A period charge the member owes for a later period waits outside the unpaid list while the
// replacement is made: the returned payment's charges are owed again for the months it paid, not after
// the later charge, and the later charge comes back as it was, under its key, transaction and date.
class EditionReversalBesideOwedCharge : public EditionReversal, public ::testing::WithParamInterface<bool> {};

TEST_P(EditionReversalBesideOwedCharge, LeavesTheLaterOwedChargeAsItWasAndOwesThePaidMonthsAgain) {
    const bool nsf = GetParam();
    const int old = SavePayment();
    // Another workstation charged March since.
    AddCharge(401, 7, "2024-03-31", "40", QString());
    Exec("update CHARGE set TRANSACTION_TABLE_ID = 500, CHARGE_DATE = '2024-03-01' where CHARGE_TABLE_ID = 401");
    Exec("execute procedure FIX_PAID_THRU_CHARGE_THRU(7)");
    module->FindTransaction(old);

    const int replacement = Edition().ReverseTransaction(old, 7, nsf);
    // Priced again for the member's dates: after the returned payment's charges, or, the payment
    // undone, right after the standing ones.
    EXPECT_EQ(Charges("C.CHARGE_TABLE_ID = 401"),
              QStringList{nsf ? "D 1 40.00 31-MAR-2024 F [24.00,16.00]" : "D 1 40.00 31-JAN-2024 F [24.00,16.00]"});
    EXPECT_EQ(Scalar("select TRANSACTION_TABLE_ID || ' ' || CHARGE_DATE from CHARGE where CHARGE_TABLE_ID = 401")
                  .toString(),
              QStringLiteral("500 01-MAR-2024"));
    const QStringList recharges = nsf ? QStringList{"D 1 40.00 31-JAN-2024 F [24.00,16.00]", "D 1 40.00 29-FEB-2024 F [24.00,16.00]"}
                                      : QStringList{};
    EXPECT_EQ(Charges(QStringLiteral("C.TRANSACTION_TABLE_ID = %1 and C.APPLIED = 'F' and C.CHARGE_CODE = 'D'").arg(replacement)),
              recharges);
    EXPECT_EQ(Count("select count(*) from CHARGE where APPLIED = 'F' and MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'"),
              nsf ? 3 : 1)
        << "March is owed once";
    EXPECT_EQ(StoredRow(7, "D"), paidThruBefore);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditionReversalBesideOwedCharge, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "NSF" : "Plain");
                         });

// A discontinuous code the replacement paid is dated again by the member's standing charges of it.
TEST_F(EditionReversal, ADiscontinuousPaidThroughDateGoesBackToTheLatestStandingCharge) {
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
         "values (7, 'DI', '2023-10-31', '2023-10-31')");
    AddUnpaid(310, "DI", "2023-10-31", 1, "5", 4096);
    Exec("update CHARGE set APPLIED = 'T', PAYMENT_TABLE_ID = 600, TRANSACTION_TABLE_ID = 500 where CHARGE_TABLE_ID = 310");
    AddUnpaid(311, "DI", "2024-06-30", 1, "5", 4096);
    Open(false);
    EXPECT_TRUE(PayId(101));
    EXPECT_TRUE(PayId(102));
    EXPECT_TRUE(PayId(311));
    module->SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C"), .AmountReceived = Money("100")});
    ASSERT_TRUE(module->SaveTransaction()) << module->UntoldMessages.join(" | ").toStdString();
    const int old = dues::F(module->TransactionBDS, "TRANSACTION_TABLE_ID")->AsInteger();
    ASSERT_EQ(StoredRow(7, "DI"), QStringLiteral("30-JUN-2024/"));
    module->FindTransaction(old);

    Edition().ReverseTransaction(old, 7, false);
    EXPECT_EQ(Row("DI"), QStringLiteral("2023-10-31")) << "the replacement's paid-through row";
    EXPECT_EQ(module->PaidThruBDS->FieldByName("CHARGE_THRU_DATE")->AsDate(), QDate(2023, 10, 31));
    EXPECT_EQ(StoredRow(7, "DI"), QStringLiteral("31-OCT-2023/"));
}

// An initiation fee of which the international office's share was capped: the office had 30.00 of its
// 60.00 before, so the fee of 100.00 was saved as 30.00 for the office and 70.00 for the local. Taking
// the payment back copies those items as they were saved, never split again: a replacement pays
// exactly -30.00/-70.00, and what is owed again is 30.00/70.00. The member's credit, paid-through date
// and counts, and the office's share of a later fee, are those of before the payment.
enum class TInitiationTakeBack { Void, Reversal, ReturnedPayment };
void PrintTo(TInitiationTakeBack t, std::ostream* out) {
    *out << (t == TInitiationTakeBack::Void ? "Void" : t == TInitiationTakeBack::Reversal ? "Reversal" : "ReturnedPayment");
}

class EditionCappedInitiationTakenBack : public EditionReversal,
                                         public ::testing::WithParamInterface<TInitiationTakeBack> {
protected:
    void SetUp() override {
        EditionReversal::SetUp();
        // What reached the office before: item 1 of an earlier initiation charge, applied.
        Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, STATUS) "
             "values (800, 7, 1, 0)");
        Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, APPLIED) values (800, 800, 0, 'T')");
        Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_QUANTITY, "
             "CHARGE_AMOUNT, APPLIED, PAYMENT_TABLE_ID) values (800, 7, 'I', '2024-01-15', 1, 0, 'T', 800)");
        AddItems(800, "I", {{1, "30"}});
        // The fee, split evenly as charged; the save caps the office's part.
        AddUnpaid(150, "I", nullptr, 1, "100");
        AddItems(150, "I", {{1, "50"}, {2, "50"}});
        AddUnpaid(203, "CT", nullptr, 3, "30");
        countsBefore = StoredCounts();
        shareBefore = OfficeShareOfAFee();
    }
    QString StoredCounts() {
        return Scalar("select coalesce(cast(PAID_THRU_COUNT as varchar(6)), '-') || '/' || "
                      "coalesce(cast(CHARGE_THRU_COUNT as varchar(6)), '-') from MEMBER_PAYMENT_DATE "
                      "where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'CT'")
            .toString();
    }
    // The office's share of a new initiation fee of 100.00, by what it has had.
    QString OfficeShareOfAFee() {
        return Scalar("select cast(cast(INIT_ITEM_AMOUNT as numeric(9,2)) as varchar(24)) from "
                      "GET_INIT_ITEM_AMOUNT(7, 100, 'I', 1, 'A', 999)")
            .toString();
    }
    QString countsBefore, shareBefore;
};

TEST_P(EditionCappedInitiationTakenBack, CopiesTheSavedItemsExactlyAndLeavesTheMemberAsBeforeThePayment) {
    Open(false);
    for (int id : {101, 102, 150, 203})
        ASSERT_TRUE(PayId(id)) << id;
    module->SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C"), .AmountReceived = Money("230")});
    ASSERT_TRUE(module->SaveTransaction()) << module->UntoldMessages.join(" | ").toStdString();
    const int old = dues::F(module->TransactionBDS, "TRANSACTION_TABLE_ID")->AsInteger();
    ASSERT_EQ(Charges("C.CHARGE_TABLE_ID = 150", false), QStringList{"I 1 100.00 T [30.00,70.00]"})
        << "the office had 30.00 of its 60.00";
    ASSERT_EQ(StoredCredit(), QStringLiteral("20.00"));
    ASSERT_EQ(StoredCounts(), QStringLiteral("8/8"));
    ASSERT_EQ(OfficeShareOfAFee(), QStringLiteral("0.00"));
    module->FindTransaction(old);

    const QString owedAgain = QStringLiteral("C.APPLIED = 'F' and C.MEMBER_TABLE_ID = 7 and C.CHARGE_CODE = 'I'");
    switch (GetParam()) {
    case TInitiationTakeBack::Void:
        ASSERT_TRUE(Edition().VoidTransaction()) << module->UntoldMessages.join(" | ").toStdString();
        EXPECT_EQ(Charges(owedAgain, false), QStringList{"I 1 100.00 F [30.00,70.00]"});
        break;
    case TInitiationTakeBack::Reversal:
    case TInitiationTakeBack::ReturnedPayment: {
        const bool nsf = GetParam() == TInitiationTakeBack::ReturnedPayment;
        const int replacement = Edition().ReverseTransaction(old, 7, nsf);
        ASSERT_GT(replacement, old);
        EXPECT_EQ(Charges(QStringLiteral("C.CHARGE_CODE = 'I' and C.PAYMENT_TABLE_ID = (select PAYMENT_TABLE_ID from "
                                         "PAYMENT where TRANSACTION_TABLE_ID = %1)")
                              .arg(replacement),
                          false),
                  QStringList{"I -1 -100.00 T [-30.00,-70.00]"})
            << "the exact negation of the saved items";
        EXPECT_EQ(Charges(owedAgain, false), nsf ? QStringList{"I 1 100.00 F [30.00,70.00]"} : QStringList{});
        break;
    }
    }
    EXPECT_EQ(Charges("C.CHARGE_TABLE_ID = 150", false), QStringList{"I 1 100.00 T [30.00,70.00]"})
        << "the paid charge keeps its items";
    EXPECT_EQ(StoredCredit(), creditBefore);
    EXPECT_EQ(StoredRow(7, "D"), paidThruBefore);
    // A plain reversal takes the count charge back altogether: it is no longer charged either.
    EXPECT_EQ(StoredCounts(), GetParam() == TInitiationTakeBack::Reversal ? QStringLiteral("5/5") : countsBefore);
    EXPECT_EQ(OfficeShareOfAFee(), shareBefore) << "the office has had 30.00 again";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditionCappedInitiationTakenBack,
                         ::testing::Values(TInitiationTakeBack::Void, TInitiationTakeBack::Reversal,
                                           TInitiationTakeBack::ReturnedPayment),
                         [](const ::testing::TestParamInfo<TInitiationTakeBack>& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

// The batch screen reads its batch list again when the reversal's batch was made in the batch dialog.
class EditionReversalBatchList : public EditionReversal, public ::testing::WithParamInterface<bool> {};

TEST_P(EditionReversalBatchList, IsReadAgainOnlyForABatchMadeInTheDialog) {
    const int old = SavePayment();
    int reopened = 0;
    Edition().ReopenBatchList = [&] { ++reopened; };
    batchScript.insertedNew = GetParam();
    Edition().ReverseTransaction(old, 7, false);
    EXPECT_EQ(reopened, GetParam() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(NewBatch, EditionReversalBatchList, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "MadeInTheDialog" : "Existing");
                         });

}  // namespace
}  // namespace dues::test
