// The counts of a count code (kind 'C') in the stored paid-through row follow what a save of the union
// edition (the normalised mode, whose save writes no paid-through row itself) paid and took back: a
// payment adds its quantities, a void, a reversal, an unpay or a deletion of that payment takes them
// back, and a count another workstation moved meanwhile stays moved.
#include "support/dues/VoidReverseFixture.h"

#include "support/SecondAttachment.h"


namespace dues::test {
namespace {

// Member 7 counts "CT" (paid through 5, charged through 8) and owes the unpaid 'CT' charge 203 of 3.
class EditionPaidCounts : public VoidReverseFixture {
protected:
    void SetUp() override {
        VoidReverseFixture::SetUp();
        batchScript.choose = 1;
        AddUnpaid(203, "CT", nullptr, 3, "30");
    }
    // Pays 101, 102 and 203 exactly, saves and opens the saved transaction again; its key.
    int SaveCountPayment() {
        Open(false);
        EXPECT_TRUE(PayId(101));
        EXPECT_TRUE(PayId(102));
        EXPECT_TRUE(PayId(203));
        module->SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C"), .AmountReceived = Money("110")});
        EXPECT_TRUE(module->SaveTransaction()) << module->UntoldMessages.join(" | ").toStdString();
        const int trans = dues::F(module->TransactionBDS, "TRANSACTION_TABLE_ID")->AsInteger();
        module->FindTransaction(trans);
        return trans;
    }
    // "paid/charged" counts of the stored 'CT' row.
    QString StoredCounts() {
        return Scalar("select coalesce(cast(PAID_THRU_COUNT as varchar(6)), '-') || '/' || "
                      "coalesce(cast(CHARGE_THRU_COUNT as varchar(6)), '-') from MEMBER_PAYMENT_DATE "
                      "where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'CT'")
            .toString();
    }
};

TEST_F(EditionPaidCounts, APaymentAddsItsQuantityAndASecondSaveAddsNothingMore) {
    SaveCountPayment();
    EXPECT_EQ(StoredCounts(), QStringLiteral("8/8")) << "paid 3 more; the charge was already charged";
    EXPECT_EQ(StoredRow(7, "CT"), QStringLiteral("/8")) << "a count code has no date";
    // Saved again with a change elsewhere: the count stays where the first save put it.
    module->SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C"), .AmountReceived = Money("115")});
    EXPECT_TRUE(module->SaveTransaction()) << module->UntoldMessages.join(" | ").toStdString();
    EXPECT_EQ(StoredCounts(), QStringLiteral("8/8"));
}

enum class TTakeBack { Void, Reversal, Unpay, Deletion };
const char* Name(TTakeBack t) {
    switch (t) {
    case TTakeBack::Void: return "Void";
    case TTakeBack::Reversal: return "Reversal";
    case TTakeBack::Unpay: return "Unpay";
    case TTakeBack::Deletion: return "Deletion";
    }
    return "";
}
void PrintTo(TTakeBack t, std::ostream* out) { *out << Name(t); }

class EditionPaidCountsTakenBack : public EditionPaidCounts, public ::testing::WithParamInterface<TTakeBack> {};

// Each takes the payment's 3 off the paid count. A void owes the charge again as a new unpaid charge,
// an unpaid charge is still charged, and a deletion leaves the stored unpaid charge 203 as it was
// before the payment: the charged count stays. Neither side of a plain reversal counts and nothing is
// owed again: the charge is no longer charged either.
TEST_P(EditionPaidCountsTakenBack, ThePaymentsQuantityComesOffTheCount) {
    const int trans = SaveCountPayment();
    ASSERT_EQ(StoredCounts(), QStringLiteral("8/8"));
    switch (GetParam()) {
    case TTakeBack::Void:
        ASSERT_TRUE(Edition().VoidTransaction()) << module->UntoldMessages.join(" | ").toStdString();
        break;
    case TTakeBack::Reversal:
        ASSERT_GT(Edition().ReverseTransaction(trans, 7, false), trans);
        break;
    case TTakeBack::Unpay:
        UnpayId(203);
        module->SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C"), .AmountReceived = Money("80")});
        ASSERT_TRUE(module->SaveTransaction()) << module->UntoldMessages.join(" | ").toStdString();
        break;
    case TTakeBack::Deletion:
        ASSERT_TRUE(module->DeleteTrans(false)) << module->UntoldMessages.join(" | ").toStdString();
        break;
    }
    EXPECT_EQ(StoredCounts(), GetParam() == TTakeBack::Reversal ? QStringLiteral("5/5") : QStringLiteral("5/8"));
}

INSTANTIATE_TEST_SUITE_P(Edition, EditionPaidCountsTakenBack,
                         ::testing::Values(TTakeBack::Void, TTakeBack::Reversal, TTakeBack::Unpay, TTakeBack::Deletion),
                         [](const auto& info) { return std::string(Name(info.param)); });

// Another workstation paid 2 of the code after this one read the member's row: this save adds its own
// 3 to the stored count, it does not write back the count it read.
TEST_F(EditionPaidCounts, ACountAnotherWorkstationMovedMeanwhileStaysMoved) {
    Open(false);
    EXPECT_TRUE(PayId(203));
    {
        SecondAttachment other(db_->Path());
        other.Rows(QStringLiteral("update MEMBER_PAYMENT_DATE set PAID_THRU_COUNT = PAID_THRU_COUNT + 2 "
                                  "where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'CT'"));
    }
    module->SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C"), .AmountReceived = Money("30")});
    ASSERT_TRUE(module->SaveTransaction()) << module->UntoldMessages.join(" | ").toStdString();
    EXPECT_EQ(StoredCounts(), QStringLiteral("10/8"));
}

}  // namespace
}  // namespace dues::test
