#pragma once
// The edition fixture with a saved payment to void or reverse: member 7's unpaid dues 101 (January)
// and 102 (February), 40.00 each in items of 24.00 and 16.00, paid by a payment of 100.00 that left
// 20.00 of credit. The member's stored credit and dues paid-through date as the database upkeep gave
// them before that payment are kept to compare with.
#include "support/dues/DuesEditionFixture.h"
#include "dues/activity/DuesFields.h"

namespace dues::test {

class VoidReverseFixture : public DuesEditionFixture {
protected:
    void SetUp() override {
        DuesEditionFixture::SetUp();
        Exec("execute procedure RECALC_MEMBER_CREDIT_BALANCE(7)");
        Exec("execute procedure FIX_PAID_THRU_CHARGE_THRU(7)");
        creditBefore = StoredCredit();
        paidThruBefore = StoredRow(7, "D");
    }
    // Saves the payment of 101 and 102 with 100.00 received and opens it again; its key.
    int SavePayment(const QString& activity = QStringLiteral("X")) {
        Open(false);
        if (activity != QLatin1String("X"))
            SetActivity(activity);
        EXPECT_TRUE(PayId(101));
        EXPECT_TRUE(PayId(102));
        module->SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C"), .AmountReceived = Money("100")});
        EXPECT_TRUE(module->SaveTransaction()) << module->UntoldMessages.join(" | ").toStdString();
        const int trans = dues::F(module->TransactionBDS, "TRANSACTION_TABLE_ID")->AsInteger();
        EXPECT_EQ(StoredCredit(), QStringLiteral("20.00")) << "the payment left 20.00 of credit";
        EXPECT_EQ(StoredRow(7, "D"), QStringLiteral("29-FEB-2024/"));
        module->FindTransaction(trans);
        return trans;
    }
    QString StoredCredit() {
        return Scalar("select cast(cast(CREDIT_BALANCE as numeric(9,2)) as varchar(20)) from MEMBER where MEMBER_TABLE_ID = 7")
            .toString();
    }
    int Status(int trans) {
        return Count(QStringLiteral("select coalesce(STATUS, 0) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1").arg(trans));
    }
    QString Voided(int trans) {
        return Scalar(QStringLiteral("select coalesce(VOIDED, '-') from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1").arg(trans))
            .toString();
    }
    // "code qty amount flags paidthru applied [items]" of the charges the query selects, by charge date.
    // Without withPeriod the paid-through date is left out (a computed negative charge's own).
    QStringList Charges(const QString& where, bool withPeriod = true) {
        QStringList out;
        const QString sql = QStringLiteral(
            "select list(line, '|') from (select C.CHARGE_CODE || ' ' || C.CHARGE_QUANTITY || ' ' || "
            "cast(cast(C.CHARGE_AMOUNT as numeric(9,2)) as varchar(20)) || ' ' || %2C.APPLIED || ' [' || coalesce((select list(cast(cast(I.ITEM_AMOUNT as "
            "numeric(9,2)) as varchar(20)), ',') from (select ITEM_AMOUNT from CHARGE_ITEM where CHARGE_TABLE_ID = "
            "C.CHARGE_TABLE_ID order by ITEM_NUMBER) I), '') || ']' as line from CHARGE C where %1 order by "
            "C.CHARGE_DATE, C.CHARGE_TABLE_ID)")
                                .arg(where, withPeriod ? QStringLiteral("coalesce(cast(C.PAID_THRU_DATE as varchar(11)), '-') || ' ' || ")
                                                       : QString());
        const QString text = Scalar(sql).toString();
        return text.isEmpty() ? QStringList() : text.split(u'|');
    }
    // Every stored row of the tables a void or reversal writes, to compare before and after.
    QString Snapshot() {
        QStringList parts;
        for (const char* sql :
             {"select count(*) || '/' || coalesce(sum(STATUS), 0) || '/' || coalesce(list(VOIDED), '') from MEMBER_TRANSACTION",
              "select count(*) || '/' || coalesce(sum(CHARGE_AMOUNT), 0) || '/' || coalesce(sum(CONTROL_FLAG), 0) || '/' || "
              "coalesce(list(APPLIED), '') from CHARGE",
              "select count(*) || '/' || coalesce(sum(ITEM_AMOUNT), 0) from CHARGE_ITEM",
              "select count(*) || '/' || coalesce(sum(PAYMENT_AMOUNT), 0) || '/' || coalesce(list(PAYMENT_NOTE), '') from PAYMENT",
              "select count(*) from MEMBER_NOTE",
              "select coalesce(CREDIT_BALANCE, 0) from MEMBER where MEMBER_TABLE_ID = 7",
              "select coalesce(list(CHARGE_CODE || PAID_THRU_DATE), '') from MEMBER_PAYMENT_DATE"})
            parts << Scalar(QString::fromLatin1(sql)).toString();
        return parts.join(QStringLiteral(" ; "));
    }

    QString creditBefore, paidThruBefore;
};

}  // namespace dues::test
