// The initiation split of GET_INIT_ITEM_AMOUNT (the international office's item 1, the local's item 2)
// and the save's correction of the items of initiation charges from it.
#include "support/dues/DuesEditionFixture.h"

namespace dues::test {
namespace {

// The split is tested in two steps: first the stored procedure alone, then the save that corrects
// charge items by it. PaidBefore sets up what the office already received, Share asks the
// procedure for one item's part, and StoredItems reads the items back after a save. For a fee the
// office gets half, but no more than what is left of its 60.00, and the local gets the rest; a
// refund returns at most what the office had.
class EditionInitiation : public DuesEditionFixture {
protected:
    // What reached the international office before: an applied charge whose item 1 is `io`, in a
    // transaction of `status`.
    void PaidBefore(int id, const char* code, const char* io, int status = 0) {
        // One id serves as the key of the transaction, the payment and the charge, so the rows can
        // be linked and deleted together. They are inserted in the order in which they refer to
        // each other.
        Exec(QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, "
                            "TRANSACTION_BATCH_TABLE_ID, STATUS) values (%1, 7, 1, %2)")
                 .arg(id).arg(status));
        Exec(QStringLiteral("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, APPLIED) "
                            "values (%1, %1, 0, 'T')")
                 .arg(id));
        Exec(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, "
                            "CHARGE_QUANTITY, CHARGE_AMOUNT, APPLIED, PAYMENT_TABLE_ID) values (%1, 7, '%2', "
                            "'2024-01-15', 1, 0, 'T', %1)")
                 .arg(id).arg(QString::fromLatin1(code)));
        AddItems(id, code, {{1, io}});
    }
    QString Share(const char* total, const char* code, int item, const char* memberType = "A") {
        // The inner cast fixes two decimals and the outer one makes text, so 25.01 compares
        // exactly. A null amount comes back as an empty string.
        return Scalar(QStringLiteral("select cast(cast(INIT_ITEM_AMOUNT as numeric(9,2)) as varchar(24)) from GET_INIT_ITEM_AMOUNT(7, %1, '%2', "
                                     "%3, '%4', 999)")
                          .arg(QString::fromLatin1(total), QString::fromLatin1(code))
                          .arg(item)
                          .arg(QString::fromLatin1(memberType)))
            .toString();
    }
    std::string StoredItems(int charge) {
        QStringList out;
        // Items are read in number order and missing ones skipped, which gives text such as
        // "1:25.01 2:25.00".
        for (int item = 1; item <= 3; ++item) {
            const QVariant amount = Scalar(QStringLiteral("select cast(cast(ITEM_AMOUNT as numeric(9,2)) as varchar(24)) from CHARGE_ITEM where "
                                                          "CHARGE_TABLE_ID = %1 and ITEM_NUMBER = %2")
                                               .arg(charge)
                                               .arg(item));
            if (amount.isValid() && !amount.isNull())
                out << QStringLiteral("%1:%2").arg(item).arg(amount.toString());
        }
        return out.join(' ').toStdString();
    }
};

TEST_F(EditionInitiation, TheInitiationFeeIsSplitByTheInternationalOfficesRules) {
    struct Case {
        const char* name;
        const char* paidIO;  // item 1 of an earlier 'I' charge; none: nothing paid
        const char* total;
        const char* code;
        const char* memberType;
        const char* io;
        const char* local;
    };
    const Case cases[] = {
        {"an odd cent goes to the office", nullptr, "50.01", "I", "A", "25.01", "25.00"},
        {"the office's 60.00 less what it had", "50", "200", "I", "A", "10.00", "190.00"},
        {"the office had its 60.00", "60", "200", "I", "BA", "0.00", "200.00"},
        {"a refund gives back what the office had", "30", "-100", "I", "A", "-30.00", "-70.00"},
        {"a refund with nothing paid", nullptr, "-100", "I", "A", "0.00", "-100.00"},
        {"a refund within what the office had", "60", "-100", "I", "A", "-50.00", "-50.00"},
        {"another member type owes neither part", nullptr, "100", "I", "AP", "0.00", "0.00"},
        {"a difference in fee counts the initiation paid", "55", "40", "DF", "A", "5.00", "35.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows of the case before go first, children before the rows they refer to; ids below 800
        // belong to the fixture and stay.
        Exec("delete from CHARGE_ITEM where CHARGE_TABLE_ID >= 800");
        Exec("delete from CHARGE where CHARGE_TABLE_ID >= 800");
        Exec("delete from PAYMENT where PAYMENT_TABLE_ID >= 800");
        Exec("delete from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID >= 800");
        // No name of an amount here means no earlier charge at all, which is not the same as one
        // with an item of 0.
        if (c.paidIO)
            PaidBefore(800, "I", c.paidIO);
        EXPECT_EQ(Share(c.total, c.code, 1, c.memberType), QString::fromLatin1(c.io));
        EXPECT_EQ(Share(c.total, c.code, 2, c.memberType), QString::fromLatin1(c.local));
    }
    // A voided payment never reached the office; nor is any other code or item split.
    Exec("delete from CHARGE_ITEM where CHARGE_TABLE_ID >= 800");
    Exec("delete from CHARGE where CHARGE_TABLE_ID >= 800");
    // Were the voided 60 counted, the office would have had its full share and get 0.00; 50.00
    // shows that it is left out.
    PaidBefore(810, "I", "60", 0x2000);
    EXPECT_EQ(Share("100", "I", 1), "50.00");
    // An item or code outside the split gives no amount, which is different from a part of 0.00.
    EXPECT_TRUE(Share("100", "I", 3).isEmpty());
    EXPECT_TRUE(Share("100", "FE", 1).isEmpty());
}

TEST_F(EditionInitiation, TheSaveCorrectsTheItemsAndUpdatesAnItemOneItHas) {
    // Charge 140 has a right item 1 and a wrong item 2: one correction (odd), and its item 1 is kept
    // as the one item 1. Charge 141 has only a wrong item 2: its item 1 is added.
    AddUnpaid(140, "I", nullptr, 1, "50.01");
    // The items add up to 75.02 on a charge of 50.01; the corrected ones add up to 50.01 again.
    AddItems(140, "I", {{1, "25.01"}, {2, "50.01"}});
    Open();
    ASSERT_TRUE(PayId(140));
    module->SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C"), .AmountReceived = Money("50.01")});
    ASSERT_TRUE(module->SaveTransaction()) << module->UntoldMessages.join(" | ").toStdString() << log.join(" | ").toStdString();
    EXPECT_EQ(StoredItems(140), "1:25.01 2:25.00");
}

TEST_F(EditionInitiation, AChargeWithoutItemOneGetsItFromTheSplit) {
    AddUnpaid(141, "I", nullptr, 1, "100");
    // The whole 100 sits on the local's item. Half of it is under the office's 60.00, so both
    // parts become 50.00.
    AddItems(141, "I", {{2, "100"}});
    Open();
    ASSERT_TRUE(PayId(141));
    module->SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C"), .AmountReceived = Money("100")});
    ASSERT_TRUE(module->SaveTransaction()) << module->UntoldMessages.join(" | ").toStdString() << log.join(" | ").toStdString();
    EXPECT_EQ(StoredItems(141), "1:50.00 2:50.00");
    // Count is used here to read a single number, the payment key, and not to count rows.
    EXPECT_EQ(Count("select PAYMENT_TABLE_ID from CHARGE_ITEM where CHARGE_TABLE_ID = 141 and ITEM_NUMBER = 1"),
              Count("select PAYMENT_TABLE_ID from CHARGE where CHARGE_TABLE_ID = 141"))
        << "the added item carries the charge's payment";
}

}  // namespace
}  // namespace dues::test
