// The member's history rows a transaction records: the payment type of each period a paid charge
// covers, and a value for a run of periods. They reach the database only with the transaction's save.
#include "support/dues/DuesPayFixture.h"

namespace dues::test {
namespace {

class DuesHistory : public DuesPayFixture {
protected:
    void SetPayType(const char* code) {
        module->VerifyEdit(module->PaymentBDS);
        module->PaymentBDS.FieldByName("PAYMENT_TYPE_CODE")->SetAsString(QString::fromLatin1(code));
        module->PaymentBDS.Post();
    }
    // The stored history of member 7, "date:field:value" in date order.
    std::string Stored() {
        return Scalar("select list(h.HISTORY_DATE || ':' || h.CHARGE_CODE || ':' || h.FIELD_CODE || ':' || "
                      "h.PARAMETER_STRING, ' ') from (select * from MEMBER_HISTORY where MEMBER_TABLE_ID = 7 "
                      "order by HISTORY_DATE, CHARGE_CODE) h")
            .toString()
            .toStdString();
    }
    void SetAmount(const char* amount) {
        module->VerifyEdit(module->PaymentBDS);
        module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->SetAsCurrency(Money(amount));
        module->PaymentBDS.Post();
        module->Recalc();
    }
    void Save() { module->ValidatePayment(true); }
};

TEST_F(DuesHistory, ThePaymentTypeOfEveryPeriodOfAPaidChargeIsRecordedOnceBySave) {
    Exec("update CHARGE_TYPE set FIELD_CODE_2 = 'PAYTYPE' where CHARGE_CODE = 'QT'");
    AddUnpaid(401, "QT", "2024-06-30", 2, "30");
    AddUnpaid(402, "MO", "2024-01-31", 1, "5");
    Open();
    module->DoMemberHistory = true;
    ASSERT_TRUE(PayId(401));
    ASSERT_TRUE(PayId(402));
    SetPayType("CA");
    // The cashier closes the payment-type list twice, the second time with another type: the rows of
    // the periods are rewritten, not doubled. MO has no history field and records nothing.
    for (const char* type : {"CA", "CK"}) {
        SetPayType(type);
        TClientDataSet& paid = module->PaidChargeBDS;
        for (paid.First(); !paid.Eof(); paid.Next())
            module->RecordPaymentHistory(paid);
    }
    SetAmount("35");
    EXPECT_EQ(Stored(), "") << "nothing is written before the save";
    Save();
    EXPECT_EQ(Stored(), "31-MAR-2024:QT:PAYTYPE:CK 30-JUN-2024:QT:PAYTYPE:CK");
}

TEST_F(DuesHistory, AChargeWithoutPeriodOrWithoutTheSwitchRecordsNothing) {
    Exec("update CHARGE_TYPE set FIELD_CODE_2 = 'PAYTYPE' where CHARGE_CODE in ('QT', 'OT')");
    AddUnpaid(401, "QT", "2024-06-30", 2, "30");
    AddUnpaid(403, "OT", nullptr, 1, "7");
    Open();
    ASSERT_TRUE(PayId(401));
    ASSERT_TRUE(PayId(403));
    SetPayType("CA");
    TClientDataSet& paid = module->PaidChargeBDS;
    // DoMemberHistory is off: the quarterly charge records nothing either.
    for (paid.First(); !paid.Eof(); paid.Next())
        module->RecordPaymentHistory(paid);
    module->DoMemberHistory = true;
    ASSERT_TRUE(paid.Locate("CHARGE_TABLE_ID", 403));
    module->RecordPaymentHistory(paid);
    SetAmount("37");
    Save();
    EXPECT_EQ(Stored(), "");
}

TEST_F(DuesHistory, AValueIsWrittenForEveryMonthFromTheEffectiveDateThroughTheBatchPeriod) {
    Open();
    module->DoMemberHistory = true;
    module->RecordMemberHistoryValue(7, "W", "12.50", "RATE", QDate(2024, 5, 31), QDate(2024, 3, 15));
    // A batch period before the effective date still writes the effective date's own period.
    module->RecordMemberHistoryValue(7, "D", "X", "RATE", QDate(2024, 1, 31), QDate(2024, 3, 15));
    // A later value of a period replaces the earlier one.
    module->RecordMemberHistoryValue(7, "W", "13.00", "RATE", QDate(2024, 4, 30), QDate(2024, 4, 1));
    SetPayType("CA");
    Save();
    EXPECT_EQ(Stored(), "31-MAR-2024:D:RATE:X 31-MAR-2024:W:RATE:12.50 30-APR-2024:W:RATE:13.00 31-MAY-2024:W:RATE:12.50");
}

}  // namespace
}  // namespace dues::test
