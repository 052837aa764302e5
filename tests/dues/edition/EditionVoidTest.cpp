// Voiding a saved payment in its own batch: the older charges it paid are owed again exactly as they
// were, the transaction is marked void, and the database upkeep gives the member back the credit and
// paid-through date of before the payment. The reason asked by option "VoidComment".
#include "support/dues/VoidReverseFixture.h"

namespace dues::test {
namespace {

using EditionVoid = VoidReverseFixture;

// The message of the rule's refusal, or "(not refused)".
QString Refusal(const std::function<void()>& run) {
    try {
        run();
    } catch (const EDuesError& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(not refused)");
}

TEST_F(EditionVoid, OlderChargesAreOwedAgainExactlyAndTheCreditAndPaidThroughComeBack) {
    Exec("update CHARGE set CONTROL_FLAG = 32768 + 2 where CHARGE_TABLE_ID = 101");
    const int trans = SavePayment();
    ASSERT_TRUE(Edition().VoidTransaction()) << module->UntoldMessages.join(" | ").toStdString();

    EXPECT_EQ(Status(trans) & 0x2000, 0x2000);
    EXPECT_EQ(Voided(trans), QStringLiteral("T"));
    EXPECT_EQ(Charges("C.APPLIED = 'F' and C.MEMBER_TABLE_ID = 7 and C.CHARGE_TABLE_ID not in (101, 102)"),
              (QStringList{"D 1 40.00 31-JAN-2024 F [24.00,16.00]", "D 1 40.00 29-FEB-2024 F [24.00,16.00]"}))
        << "the two older charges are owed again with the same quantity, code, period, items and amount";
    EXPECT_EQ(Count(QStringLiteral("select CONTROL_FLAG from CHARGE where APPLIED = 'F' and MEMBER_TABLE_ID = 7 and "
                                   "CHARGE_CODE = 'D' and PAID_THRU_DATE = '2024-01-31'")),
              2)
        << "the must-be-paid bit is cleared, the others kept";
    EXPECT_EQ(Count("select count(*) from CHARGE where CHARGE_TABLE_ID in (101, 102) and APPLIED = 'T' and "
                    "bin_and(CONTROL_FLAG, 67108864) = 67108864"),
              2)
        << "the voided payment keeps its paid charges, marked as a voided transaction's";
    EXPECT_TRUE(Scalar(QStringLiteral("select PAYMENT_NOTE from PAYMENT where TRANSACTION_TABLE_ID = %1").arg(trans))
                    .toString()
                    .startsWith(QStringLiteral("*Voided on ")));
    EXPECT_EQ(StoredCredit(), creditBefore);
    EXPECT_EQ(StoredRow(7, "D"), paidThruBefore);
}

TEST_F(EditionVoid, TheVoidCommentIsAskedUntilGivenAndCancelChangesNothing) {
    options.insert(QStringLiteral("VoidComment"), QStringLiteral("T"));
    const int trans = SavePayment();
    const QString before = Snapshot();

    QStringList answers{QString(), QStringLiteral("   "), QString(256, u'x')};
    int asked = 0;
    Edition().VoidReasonPrompt = [&](const QString& caption, const QString& prompt) -> std::optional<QString> {
        EXPECT_EQ(caption, QStringLiteral("Void Comment"));
        EXPECT_EQ(prompt, QStringLiteral("Reason for Voiding: "));
        ++asked;
        if (answers.isEmpty())
            return std::nullopt;  // Cancel
        return answers.takeFirst();
    };
    EXPECT_FALSE(Edition().VoidTransaction());
    EXPECT_EQ(asked, 4) << "an empty or too long reason asks again, then Cancel";
    EXPECT_TRUE(module->UntoldMessages.contains(QStringLiteral("The reason for voiding is too long: at most 255 characters.")))
        << "refused with a word, never cut";
    EXPECT_TRUE(module->UntoldMessages.contains(QStringLiteral("You must enter a reason for voiding the transaction")));
    EXPECT_EQ(Snapshot(), before) << "Cancel leaves everything";
    EXPECT_FALSE(module->ChangesMade());

    answers = {QString(), QStringLiteral("Bounced card")};
    EXPECT_TRUE(Edition().VoidTransaction());
    EXPECT_EQ(Scalar(QStringLiteral("select PARAMETER_STRING from ACTIVITY_DETAIL_VALUE where TRANSACTION_TABLE_ID = %1 "
                                    "and PARAMETER_CODE = 'VOID_REASON'")
                         .arg(trans))
                  .toString(),
              QStringLiteral("Bounced card"));
}

TEST_F(EditionVoid, ABatchCallerCannotGiveAReasonSoTheVoidIsDeclined) {
    options.insert(QStringLiteral("VoidComment"), QStringLiteral("T"));
    SavePayment();
    const QString before = Snapshot();
    EXPECT_FALSE(Edition().VoidTransaction());
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(EditionVoid, AFailureInTheSaveLeavesTheDatabaseAsItWasAndTheTransactionOpenAsStored) {
    const int trans = SavePayment();
    // The charges made owed again are written last but one, before the commit.
    Exec("create exception E_CHARGE_REFUSED 'charges refused'");
    Exec("create trigger CHARGE_REFUSED for CHARGE before insert as begin exception E_CHARGE_REFUSED; end");
    const QString before = Snapshot();
    EXPECT_ANY_THROW(Edition().VoidTransaction());
    EXPECT_EQ(Snapshot(), before);
    ASSERT_TRUE(module->TransactionBDS.Active());
    EXPECT_EQ(dues::F(module->TransactionBDS, "TRANSACTION_TABLE_ID")->AsInteger(), trans);
    EXPECT_FALSE(Edition().Voided()) << "the cache does not take the void for saved";
    EXPECT_EQ(module->PaidChargeBDS.RecordCount(), 2);
    EXPECT_FALSE(module->ChangesMade());
}

// The void takes away the transaction's own unpaid charges, items and all; those of other
// transactions stay owed.
TEST_F(EditionVoid, ItsOwnUnpaidChargesGoWithTheirItems) {
    Open(false);
    EXPECT_TRUE(PayId(101));
    EXPECT_TRUE(PayId(102));
    const int own = module->AddCharge(QStringLiteral("W"));
    module->SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C"), .AmountReceived = Money("100")});
    ASSERT_TRUE(module->SaveTransaction()) << module->UntoldMessages.join(" | ").toStdString();
    const int trans = dues::F(module->TransactionBDS, "TRANSACTION_TABLE_ID")->AsInteger();
    ASSERT_EQ(Count(QStringLiteral("select count(*) from CHARGE where CHARGE_TABLE_ID = %1").arg(own)), 1);
    module->FindTransaction(trans);

    ASSERT_TRUE(Edition().VoidTransaction()) << module->UntoldMessages.join(" | ").toStdString();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE where TRANSACTION_TABLE_ID = %1 and APPLIED = 'F' and "
                                   "CHARGE_CODE = 'W'")
                        .arg(trans)),
              0)
        << "the transaction's own unpaid charge is gone";
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE_ITEM where CHARGE_TABLE_ID = %1").arg(own)), 0);
    EXPECT_EQ(Count("select count(*) from CHARGE where APPLIED = 'F' and MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'"), 2)
        << "the older charges it paid are owed again";
}

// The void's trial run unpays the paid charges and tries to delete those the transaction made: a
// charge whose deletion the paid-through order refuses (a later charge of its code exists) is owed
// again instead of disappearing with the void; one that could go is not.
class EditionVoidOwnPaidCharge : public VoidReverseFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(EditionVoidOwnPaidCharge, IsOwedAgainOnlyWhenALaterChargeOfItsCodeKeepsItsPeriod) {
    const bool laterCharge = GetParam();
    // MO is charged and paid through December: the transaction charges and pays January.
    Exec("update MEMBER_PAYMENT_DATE set CHARGE_THRU_DATE = '2023-12-31' where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'MO'");
    Open(false);
    EXPECT_TRUE(PayId(101));
    EXPECT_TRUE(PayId(102));
    const int january = module->AddCharge(QStringLiteral("MO"));
    ASSERT_TRUE(PayId(january));
    module->SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C"), .AmountReceived = Money("80")});
    ASSERT_TRUE(module->SaveTransaction()) << module->UntoldMessages.join(" | ").toStdString();
    const int trans = dues::F(module->TransactionBDS, "TRANSACTION_TABLE_ID")->AsInteger();
    if (laterCharge) {
        // Another transaction charged February since.
        AddUnpaid(401, "MO", "2024-02-29", 1, "25");
        Exec("update CHARGE set TRANSACTION_TABLE_ID = 500 where CHARGE_TABLE_ID = 401");
        Exec("execute procedure FIX_PAID_THRU_CHARGE_THRU(7)");
    }
    module->FindTransaction(trans);

    ASSERT_TRUE(Edition().VoidTransaction()) << module->UntoldMessages.join(" | ").toStdString();
    const QStringList expected = laterCharge ? QStringList{"MO 1 25.00 29-FEB-2024 F []", "MO 1 0.00 31-JAN-2024 F []"}
                                             : QStringList{};
    EXPECT_EQ(Charges("C.APPLIED = 'F' and C.MEMBER_TABLE_ID = 7 and C.CHARGE_CODE = 'MO'"), expected)
        << Charges("C.APPLIED = 'F' and C.MEMBER_TABLE_ID = 7 and C.CHARGE_CODE = 'MO'").join(" | ").toStdString();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE where CHARGE_TABLE_ID = %1 and APPLIED = 'T'").arg(january)), 1)
        << "the voided payment keeps its paid charge";
    EXPECT_EQ(Charges("C.APPLIED = 'F' and C.MEMBER_TABLE_ID = 7 and C.CHARGE_CODE = 'D'").size(), 2);
}

INSTANTIATE_TEST_SUITE_P(LaterCharge, EditionVoidOwnPaidCharge, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithALaterCharge" : "WithoutALaterCharge");
                         });

// A part of a split charge that the voided payment paid goes back into its unpaid master: the master
// is whole again, its items add up to its amount, and the part stays in the voided payment.
TEST_F(EditionVoid, APaidPartOfASplitChargeIsMergedBackIntoItsMaster) {
    AddSplitCharge301();
    Open(false);
    EXPECT_TRUE(PayId(101));
    EXPECT_TRUE(PayId(102));
    module->SplitCharge(301, Money("40"));
    module->SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C"), .AmountReceived = Money("120")});
    ASSERT_TRUE(module->SaveTransaction()) << module->UntoldMessages.join(" | ").toStdString();
    const int trans = dues::F(module->TransactionBDS, "TRANSACTION_TABLE_ID")->AsInteger();
    ASSERT_EQ(Scalar("select cast(cast(CHARGE_AMOUNT as numeric(9,2)) as varchar(20)) from CHARGE where CHARGE_TABLE_ID = 301")
                  .toString(),
              QStringLiteral("60.00"));
    module->FindTransaction(trans);

    ASSERT_TRUE(Edition().VoidTransaction()) << module->UntoldMessages.join(" | ").toStdString();
    EXPECT_EQ(Charges("C.CHARGE_TABLE_ID = 301"), QStringList{"SP 1 100.00 - F [60.00,40.00]"});
    EXPECT_EQ(Count("select count(*) from CHARGE where CHARGE_TABLE_ID = 301 and coalesce(MASTER_CHARGE_AMOUNT, 0) = 0 "
                    "and bin_and(CONTROL_FLAG, 6) = 0"),
              1)
        << "whole again: no master amount, editable and deletable";
    EXPECT_EQ(Count("select count(*) from CHARGE where CHARGE_CODE = 'SP' and APPLIED = 'F'"), 1)
        << "the part is not owed a second time beside its master";
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE C join PAYMENT P on P.PAYMENT_TABLE_ID = C.PAYMENT_TABLE_ID "
                                   "where P.TRANSACTION_TABLE_ID = %1 and C.CHARGE_CODE = 'SP' and C.APPLIED = 'T' and "
                                   "C.MASTER_CHARGE_TABLE_ID = 301")
                        .arg(trans)),
              1)
        << "the part stays in the voided payment";
}

// A second void or a reversal of a voided, reversed or replacement transaction would make the same
// charges owed, or negate them, once more: each is refused with the block message and changes nothing.
TEST_F(EditionVoid, AVoidedReversedOrReplacementTransactionIsNeitherVoidedNorReversedAgain) {
    batchScript.choose = 1;
    const int trans = SavePayment();
    ASSERT_TRUE(Edition().VoidTransaction());
    module->FindTransaction(trans);
    const QString voided = Snapshot();
    EXPECT_EQ(Refusal([&] { Edition().VoidTransaction(); }), QStringLiteral("Transaction was voided"));
    EXPECT_EQ(Refusal([&] { Edition().ReverseTransaction(trans, 7, false); }), QStringLiteral("Transaction was voided"));
    EXPECT_EQ(Snapshot(), voided);
}

TEST_F(EditionVoid, AReversedTransactionAndItsReplacementAreRefusedToo) {
    batchScript.choose = 1;
    const int trans = SavePayment();
    const int replacement = Edition().ReverseTransaction(trans, 7, false);
    const QString reversed = Snapshot();
    module->FindTransaction(replacement);
    EXPECT_EQ(Refusal([&] { Edition().VoidTransaction(); }),
              QStringLiteral("Transaction is a replacement for a Reversed Transaction"));
    module->FindTransaction(trans);
    EXPECT_EQ(Refusal([&] { Edition().ReverseTransaction(trans, 7, true); }), QStringLiteral("Transaction was Reversed"));
    EXPECT_EQ(Snapshot(), reversed);
}

}  // namespace
}  // namespace dues::test
