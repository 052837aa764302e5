// What a transaction's audit rows tell later: whether the member's paid-through rows still hold what it
// wrote (AUTO_AUDIT_DETAIL_2) and the member's type and status before it changed them (AUTO_AUDIT).
#include "support/dues/DuesPayFixture.h"

namespace dues::test {
namespace {

class DuesAuditChecks : public DuesPayFixture {
protected:
    // The old values are read as fields of the member dataset, so they belong to its current row.
    QString Old(const char* field) { return module->MemberBDS.FieldByName(QString::fromLatin1(field))->AsString(); }
};

TEST_F(DuesAuditChecks, ThePaidThroughCheckComparesWhatTheTransactionWroteWithTheRowsNow) {
    struct Case {
        // written is the text kept in the audit row, with dates as month/day/year. now goes into
        // the member's row through SQL, with dates as year-month-day.
        const char *code, *field, *written, *now;
        bool current;
    };
    // Dates are compared by period and not by day: 12/15/2023 still matches 2023-12-31, while
    // 12/31/2023 no longer matches 2024-01-31. Counts have to be equal, so 11 against 12 fails.
    const Case cases[] = {
        {"D", "PAID_THRU_DATE", "12/31/2023", "2023-12-31", true},
        {"D", "PAID_THRU_DATE", "12/15/2023", "2023-12-31", true},  // the same period
        {"D", "PAID_THRU_DATE", "12/31/2023", "2024-01-31", false},
        {"CT", "PAID_THRU_COUNT", "11", "12", false},
        {"CT", "PAID_THRU_COUNT", "12", "12", true},
        {"D", "PAYMENT_TABLE_ID", "600", "2024-01-31", true},  // the payment key is not compared
        {"DI", "PAID_THRU_DATE", "12/31/2023", "2024-01-31", true},  // a discontinuous code is not compared
    };
    // The update in the loop needs an existing row for the DI code.
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (7, 'DI', '2024-01-31')");
    for (const Case& c : cases) {
        // The transaction has a single audit row in each round, so the result can be put down to
        // that row.
        Exec("delete from AUTO_AUDIT_DETAIL_2");
        Exec(QStringLiteral("insert into AUTO_AUDIT_DETAIL_2 (TRANSACTION_TABLE_ID, TABLE_NAME, KEY_FIELD_NAMES, "
                            "KEY_FIELD_VALUES, FIELD_NAME, PARAMETER_STRING_NEW) values (500, 'MEMBER_PAYMENT_DATE', "
                            "'CHARGE_CODE', '%1', '%2', '%3')")
                 .arg(QString::fromLatin1(c.code), QString::fromLatin1(c.field), QString::fromLatin1(c.written)));
        // The PAYMENT_TABLE_ID case has no column of its own here. It moves the date on instead,
        // and the check still has to come out true because the audit row is not about the date.
        const QString column = QString::fromLatin1(c.field) == "PAID_THRU_COUNT" ? QStringLiteral("PAID_THRU_COUNT")
                                                                                   : QStringLiteral("PAID_THRU_DATE");
        Exec(QStringLiteral("update MEMBER_PAYMENT_DATE set %1 = '%2' where MEMBER_TABLE_ID = 7 and CHARGE_CODE = '%3'")
                 .arg(column, QString::fromLatin1(c.now), QString::fromLatin1(c.code)));
        // Emptied first, so that a message found below comes from this round.
        module->BlockMessage.clear();
        module->EditTransaction(1, 500);
        const std::string label = std::string(c.code) + " " + c.field + " written " + c.written + ", now " + c.now;
        EXPECT_EQ(module->PaidThruAuditStillCurrent(), c.current) << label;
        // A failed check also has to say which charge code and which field have moved on.
        if (!c.current) {
            EXPECT_TRUE(module->BlockMessage.startsWith(QStringLiteral("The value for Charge code %1: %2 is now ")
                                                            .arg(QString::fromLatin1(c.code), QString::fromLatin1(c.field))))
                << module->BlockMessage.toStdString();
        }
        module->OpenTransaction(-2);
    }
}

TEST_F(DuesAuditChecks, TheMembersTypeAndStatusBeforeTheTransaction) {
    Exec("update MEMBER set MEMBER_TYPE_CODE = 'A', MEMBER_STATUS_CODE = 'IP' where MEMBER_TABLE_ID = 7");
    // Only the type is listed as an audited field. Its old value is therefore still known when the
    // transaction is opened again, while the old status is lost.
    Exec("insert into AUDIT_FIELDS (TABLE_NAME, FIELD_NAME, FLAGS) values ('MEMBER', 'MEMBER_TYPE_CODE', 0)");
    Open();
    EXPECT_EQ(Old("OldMemberTypeCode"), "A");
    EXPECT_EQ(Old("OldMemberStatusCode"), "IP");
    module->VerifyEdit(module->MemberBDS);
    module->MemberBDS.FieldByName("MEMBER_TYPE_CODE")->SetAsString("B");
    module->MemberBDS.FieldByName("MEMBER_STATUS_CODE")->SetAsString("AC");
    module->MemberBDS.Post();
    // The change is posted but not saved yet, and the old value must already differ from the field
    // itself, which now holds B.
    EXPECT_EQ(Old("OldMemberTypeCode"), "A") << "the values before the change";
    // Kept now, because the test opens the transaction again by this key at its end.
    const int trans = module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
    ASSERT_TRUE(PayId(101));
    module->VerifyEdit(module->PaymentBDS);
    // Charge 101 comes to 40.00, so the payment covers it exactly.
    module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->SetAsCurrency(Money("40"));
    module->PaymentBDS.Post();
    module->ValidatePayment(true);
    EXPECT_EQ(Old("OldMemberTypeCode"), "A") << "after the first save";
    EXPECT_EQ(Old("OldMemberStatusCode"), "IP");

    // Opened again later: the type comes from the audit row, the status (not audited) from the row now.
    module->EditTransaction(1, trans);
    // The member row holds B by now, so A can only come from the audit row.
    EXPECT_EQ(Old("OldMemberTypeCode"), "A");
    EXPECT_EQ(Old("OldMemberStatusCode"), "AC");
}

}  // namespace
}  // namespace dues::test
