// The international office's rules for paying a charge, as a table of activity, code, sign, member
// type and status, arrears and the rule exception; the right behind the exception and its audit row.
#include "support/dues/DuesEditionFixture.h"

#include "framework/periods/Periods.h"
#include "platform/data/DatabaseError.h"

namespace dues::test {
namespace {

// One row is one payment attempt by member 7. The sign is given twice, in the quantity and in the
// amount, and for dues the quantity's sign also picks the period of the charge. The type and
// status are written to the member's stored row, while the activity and the exception are set on
// the opened transaction.
struct RuleCase {
    const char* name;
    const char* activity;
    const char* code;
    int quantity;
    const char* amount;
    const char* type;
    const char* status;
    int periodsBehind;  // the dues paid-through date, in periods before the batch period (March 2024)
    bool ruleException;
    const char* expected;  // "" paid; "abort" a silent abort; else the start of the refusal
};

const RuleCase kRuleCases[] = {
    {"dues paid by an active member", "X", "D", 1, "40", "A", "A", 3, false, ""},
    {"dues refused for a member not in A status", "X", "D", 1, "40", "A", "I", 3, false,
     "Dues charges can only be paid for members who are in A status"},
    {"the exception lets dues be paid for a member not in A status", "X", "D", 1, "40", "A", "I", 3, true, ""},
    {"four periods behind in a payment: reinstate first", "X", "D", 1, "40", "A", "A", 4, false,
     "This member needs to be reinstated.  Dues charges can only be negative"},
    {"the sign rule is an inner rule: the exception does not lift it", "X", "D", 1, "40", "A", "A", 4, true,
     "This member needs to be reinstated.  Dues charges can only be negative"},
    {"four periods behind in another activity: reinstate first", "M", "D", 1, "40", "A", "A", 4, false,
     "This member needs to be reinstated before any positive dues charges can be paid"},
    {"the exception lifts the arrears rule of other activities", "M", "D", 1, "40", "A", "A", 4, true, ""},
    {"retired members are not held to arrears", "M", "D", 1, "40", "SR", "A", 4, false, ""},
    {"a dues refund with unvoided dues in the period", "X", "D", -1, "-40", "A", "A", 3, false,
     "This member has un-voided dues transactions within the current period"},
    {"negative charges only in payments", "N", "OT", 1, "-10", "A", "A", 3, false,
     "Negative charges can only be paid on a Payment Activity"},
    {"a negative CDP charge is not negative", "N", "CDP", 1, "-10", "A", "A", 3, false, ""},
    {"reinstatement fees outside a reinstatement", "X", "R-IO", 1, "50", "A", "A", 3, true,
     "Reinstatement charges cannot be paid here."},
    {"reinstatement fees in a reinstatement", "R", "R-IO", 1, "50", "A", "A", 3, false, ""},
    {"difference in fee in an initiation", "N", "DF", 1, "5", "A", "A", 3, false,
     "Difference in fee cannot be paid in Initiation."},
    {"initiation fee in the wrong activity", "A", "I", 1, "100", "A", "A", 3, true,
     "Initiation fee cannot be paid on this membership activity."},
    {"initiation fee of a person not active: the batch default declines", "X", "I", 1, "100", "A", "I", 3, false, "abort"},
    {"initiation fee in an initiation", "N", "I", 1, "100", "A", "A", 3, false, ""},
    {"one PBF fee only", "N", "PBF", 2, "20", "A", "A", 3, false, "Only one PBF fee is allowed per member. "},
    {"PBF in a payment", "X", "PBF", 1, "10", "A", "A", 3, true, "PBF fees cannot be paid on this activity. "},
    {"a new AP member pays PBF and initiation only", "N", "OT", 1, "10", "AP", "A", 3, false,
     "Only PBF and Initiation charges can be paid for New AP Members"},
    {"no charges in activity T", "T", "OT", 1, "10", "A", "A", 3, true, "Charges cannot be paid in this activity"},
};

class EditionRulesTable : public DuesEditionFixture, public ::testing::WithParamInterface<RuleCase> {};

// The member and the charge are stored first, then the transaction is opened on them, then the
// activity and the exception are set. The exception has to come after Open, because a newly opened
// transaction starts without one.
TEST_P(EditionRulesTable, PaysOrRefusesAsTheRulesSay) {
    const RuleCase& c = GetParam();
    const QDate batchPeriod(2024, 3, 31);
    // Three periods before March 2024 give 31 December 2023, the last date not in arrears; four
    // give 30 November 2023.
    const QDate paidThru = IncPeriod(ptMonthly, -c.periodsBehind, true, batchPeriod);
    Exec(QStringLiteral("update MEMBER set MEMBER_TYPE_CODE = '%1', MEMBER_STATUS_CODE = '%2' where MEMBER_TABLE_ID = 7")
             .arg(QString::fromLatin1(c.type), QString::fromLatin1(c.status)));
    Exec(QStringLiteral("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '%1' where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'")
             .arg(paidThru.toString(Qt::ISODate)));
    const QString code = QString::fromLatin1(c.code);
    // A dues charge of the period that follows (or, for a refund, precedes) the paid-through date.
    const QString period = code == "D" ? IncPeriod(ptMonthly, c.quantity < 0 ? -1 : 1, true, paidThru).toString(Qt::ISODate)
                                       : QString();
    // With dues paid through December 2023, a dues charge of quantity 1 is for 31 January 2024 and
    // a refund of quantity -1 for 30 November 2023. Codes other than D get no period at all.
    AddUnpaid(120, c.code, code == "D" ? period.toLatin1().constData() : nullptr, c.quantity, c.amount);
    // The right is given in every case, so a refusal comes from the rule on trial and not from a
    // missing right. The right itself has its own test below.
    rights << QStringLiteral("$DUES_RULE_EXCEPTION");
    Open();
    SetActivity(QString::fromLatin1(c.activity));
    Edition().SetRuleException(c.ruleException);
    const QString expected = QString::fromLatin1(c.expected);
    // A paid case must return here: every message starts with the empty string, so the prefix
    // check below would accept any refusal for it.
    if (expected.isEmpty()) {
        EXPECT_TRUE(PayId(120)) << c.name;
        EXPECT_TRUE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", 120)) << c.name;
        return;
    }
    // A silent abort is caught by its own handler and matched by the word, not by its message. So
    // a row expecting a message fails on an abort, and a row expecting an abort fails on a
    // message.
    try {
        PayId(120);
        ADD_FAILURE() << c.name << ": paid";
    } catch (const EAbort&) {
        EXPECT_EQ(expected, QStringLiteral("abort")) << c.name;
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(expected)) << c.name << ": " << e.what();
    }
    // Checked for aborts and refusals alike: the attempt must not leave the charge in the paid
    // list.
    EXPECT_FALSE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", 120)) << c.name;
}

// Test names may hold only letters, digits and underscores, which the row names break with spaces
// and colons. The index is used instead, from Case0, so inserting a row renumbers those after it;
// the failure texts carry the row's name.
INSTANTIATE_TEST_SUITE_P(Rules, EditionRulesTable, ::testing::ValuesIn(kRuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return "Case" + std::to_string(info.index); });

using EditionRules = DuesEditionFixture;

TEST_F(EditionRules, ArrearsStartBeyondThreePeriodsAndNeedADate) {
    Open();
    EXPECT_FALSE(Edition().InArrears());  // paid through December 2023, batch March 2024: three periods
    Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2023-11-30' where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'");
    Open();
    EXPECT_TRUE(Edition().InArrears());
    // A date decades before the batch period gives no arrears here, so arrears are not just a
    // matter of counting periods.
    Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '1982-02-18' where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'");
    Open();
    EXPECT_FALSE(Edition().InArrears());
}

// The same refund as in the table, -40.00 for November 2023, which is refused there while the dues
// of transaction 500 stand.
TEST_F(EditionRules, ARefundIsAcceptedOnceThePeriodsDuesAreVoided) {
    Exec("update MEMBER_TRANSACTION set VOIDED = 'T' where TRANSACTION_TABLE_ID = 500");
    AddUnpaid(120, "D", "2023-11-30", -1, "-40");
    Open();
    EXPECT_TRUE(PayId(120));
}

// Each charge could be paid alone in a payment activity; it is the positive one already in the
// paid list that shuts out the negative one.
TEST_F(EditionRules, PositiveAndNegativeChargesDoNotMix) {
    AddUnpaid(120, "OT", nullptr, 1, "10");
    AddUnpaid(121, "FE", nullptr, 1, "-10");
    Open();
    EXPECT_TRUE(PayId(120));
    EXPECT_THROW(PayId(121), EChargeException);
    EXPECT_FALSE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", 121));
}

TEST_F(EditionRules, APriorityChargeIsPaidFirstAndUnpaidLast) {
    AddUnpaid(120, "OT", nullptr, 1, "10", 0x40000);
    AddUnpaid(121, "FE", nullptr, 1, "10");
    Open();
    try {
        PayId(121);
        ADD_FAILURE() << "paid before the priority charge";
    } catch (const EChargeException& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("This charge cannot be paid until the charge with code -OT- is paid."));
    }
    EXPECT_TRUE(PayId(120));
    EXPECT_TRUE(PayId(121));
    ASSERT_TRUE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", 120));
    // The check works on the current row of the paid list, hence the Locate before it. Charge 120
    // is held while 121 is still paid; 121 itself may go.
    EXPECT_THROW(module->ValidatePaidChargeForUnPayment(), EChargeException);
    ASSERT_TRUE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", 121));
    EXPECT_NO_THROW(module->ValidatePaidChargeForUnPayment());
}

// Charge 190 has the code, period and flags (4352 is 0x1100) of charge 191, so only the status of
// its transaction, 16384 or 0x4000, keeps it from counting as a duplicate.
TEST_F(EditionRules, AReplacementsDuesDoNotMakeADuplicate) {
    // January's dues were paid by a transaction that a replacement stands for now.
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, STATUS, "
         "ACTIVITY_CODE) values (510, 7, 1, 16384, 'O')");
    Exec("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_AMOUNT, APPLIED) values (610, 510, 40, 'T')");
    Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TABLE_ID, CHARGE_CODE, "
         "CHARGE_DATE, PAID_THRU_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, APPLIED, CONTROL_FLAG) values "
         "(190, 7, 510, 610, 'D', '2024-01-05', '2024-01-31', 1, 40, 'T', 4352)");
    AddUnpaid(191, "D", "2024-01-31", 1, "40", 0x1100);  // discontinuous, no duplicates
    Open();
    EXPECT_TRUE(PayId(191)) << "no duplicate question: the replacement's charge is out of the history";
}

TEST_F(EditionRules, PBFOutsideItsActivitiesPassesOnlyTheCheckedAdministrator) {
    AddUnpaid(120, "PBF", nullptr, 1, "10");
    module->CurrentUser = [] { return QStringLiteral("SYSDBA"); };
    Open();
    EXPECT_THROW(PayId(120), EChargeException);  // the name alone is not the checked login
    // The login is looked at when the charge is paid: the same charge passes on the second try
    // without opening the transaction again.
    loginChecked = true;
    EXPECT_TRUE(PayId(120));
}

TEST_F(EditionRules, ARuleExceptionNeedsTheRightAndLeavesOneAuditRow) {
    Open();
    try {
        Edition().SetRuleException(true);
        ADD_FAILURE() << "granted without the right";
    } catch (const EDuesError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("$DUES_RULE_EXCEPTION")));
    }
    // A refused request leaves neither the exception nor an audit row behind.
    EXPECT_FALSE(Edition().RuleException());
    EXPECT_EQ(AuditRows(), 0);

    rights << QStringLiteral("$DUES_RULE_EXCEPTION");
    Edition().SetRuleException(true);
    EXPECT_TRUE(Edition().RuleException());
    Edition().SetRuleException(true);  // already granted: not recorded twice
    EXPECT_EQ(AuditRows(), 1);
    // The audit row names the open transaction by its key, though nothing has been saved yet.
    const QString key = module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsString();
    EXPECT_TRUE(Scalar("select DESCRIPTION from AUDIT_MAIN where ACTION_CODE = 'RULE EXCEPTION'").toString().contains(key));
    EXPECT_EQ(Scalar("select USER_ID from AUDIT_MAIN where ACTION_CODE = 'RULE EXCEPTION'").toString(), QStringLiteral("CASHIER"));
    // A transaction opened next starts under the rules again.
    Open();
    EXPECT_FALSE(Edition().RuleException());
}

TEST_F(EditionRules, ArrearsHideBasicDuesFromTheLookupUnlessTheExceptionAllows) {
    // The filter is applied again at each call, so the answer follows the activity and exception
    // of that moment.
    auto offered = [this] {
        module->ApplyChargeTypeLookupFilter();
        return module->ChargeTypeCloneForLookup.Locate("CHARGE_CODE", QStringLiteral("D"));
    };
    Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2023-11-30' where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'");
    Open();
    EXPECT_TRUE(offered());  // a payment may carry dues (its pay rules decide)
    SetActivity(QStringLiteral("M"));
    EXPECT_FALSE(offered());
    rights << QStringLiteral("$DUES_RULE_EXCEPTION");
    Edition().SetRuleException(true);
    EXPECT_TRUE(offered());
    Exec("update MEMBER set LOCAL_CODE = '0099' where MEMBER_TABLE_ID = 7");
    Open();
    SetActivity(QStringLiteral("M"));
    EXPECT_FALSE(offered());  // a member of another local in an activity without a status
}

}  // namespace
}  // namespace dues::test
