// The amount rules of payroll-deduction payment rows on a real database: the basic-dues check and its
// notes, the parts of basic dues, death benefits, working dues and extra charges, the total deduction
// by method, the import adjustments, one basic-dues payment per member and batch (also against
// another workstation), and the recalculation after the batch's settings changed.
#include "platform/data/DatabaseError.h"
#include "platform/data/TypedFields.h"
#include "support/SecondAttachment.h"
#include "support/entry/PayrollFixture.h"

using namespace payroll_test;

namespace {

class PayrollAmounts : public PayrollFixture {};

}  // namespace

TEST_F(PayrollAmounts, TheBasicDuesCheckAcceptsOrRefusesWithItsNote) {
    struct Case {
        const char* name;
        const char* member;    // MEMBER columns set
        const char* paidThru;  // basic paid-through, NULL for none
        bool future;           // an official receipt of May 2024 exists
        bool accepted;
        const char* note;
        int months;  // BASIC_MONTHS after the check
    };
    const Case cases[] = {
        {"another local", "LOCAL_CODE = '0999'", "'2023-12-31'", false, false, "", 1},
        {"a future IO payment", "", "'2023-12-31'", true, false,
         "Member has IO-related payment in future period (05/24):  Basic dues cannot be charged", 0},
        {"withdrawn BA paid before the work period", "MEMBER_STATUS_CODE = 'W', MEMBER_TYPE_CODE = 'BA'",
         "'2024-01-31'", false, true, "Member on Withdrawal: Return Activity will be created", 1},
        {"withdrawn BA paid to the work period", "MEMBER_STATUS_CODE = 'W', MEMBER_TYPE_CODE = 'BA'",
         "'2024-02-29'", false, false, "Cannot R/W: Invalid Member paid thru > work period", 0},
        {"not active", "MEMBER_STATUS_CODE = 'W'", "'2023-12-31'", false, false, "", 1},  // no dues apply
        {"4 months behind", "", "'2023-11-30'", false, false, "Member requires reinstatement", 0},
        {"3 months behind", "", "'2023-12-31'", false, true, "", 1},
        {"99 months ahead", "", "'2032-06-30'", false, false, "Member paid too far ahead", 0},
        {"98 months ahead", "", "'2032-05-31'", false, true, "", 1},
        {"no paid-through", "", "NULL", false, false, "Invalid Paid Thru Date: No Basic Dues will be charged", 0},
        {"an empty card", "CARD_NUMBER = ''", "'2023-12-31'", false, false,
         "Invalid Card Number: No Basic Dues will be charged", 0},
        // A returning member keeps his months when refused.
        {"a paid-thru below day 1000", "MEMBER_STATUS_CODE = 'W', MEMBER_TYPE_CODE = 'BA'", "'1901-06-30'", false,
         false, "Missing/invalid basic paid thru info", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("update MEMBER set LOCAL_CODE = '0123', MEMBER_STATUS_CODE = 'A', MEMBER_TYPE_CODE = 'A', "
             "CARD_NUMBER = '5501' where MEMBER_TABLE_ID = 7");
        if (*c.member)
            Exec(QStringLiteral("update MEMBER set %1 where MEMBER_TABLE_ID = 7").arg(QString::fromLatin1(c.member)));
        Exec(QStringLiteral("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = %1 where MEMBER_TABLE_ID = 7 and "
                            "CHARGE_CODE = 'D'")
                     .arg(QString::fromLatin1(c.paidThru)));
        Exec("delete from MEMBER_TRANSACTION");
        Exec("delete from TRANSACTION_BATCH");
        if (c.future) {
            Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD) values (5, "
                 "'MAY', '2024-05-31')");
            Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
                 "OFFICIAL_RECEIPT) values (50, 7, 5, 'T')");
        }
        Exec("update WORKING_FEE set BASIC_MONTHS = 1, BASIC_IO_DUES = 43, BASIC_LOCAL_DUES = 15");
        EditRow();
        EXPECT_EQ(amounts->CheckBasicDues(), c.accepted);
        EXPECT_EQ(F("BDERROR").AsString(), QString::fromLatin1(c.note));
        EXPECT_EQ(F("BASIC_MONTHS").AsInteger(), c.months);
        // A refusal with a note clears the parts; accepted rows and silent refusals keep them.
        EXPECT_EQ(Amount("CALC_BASIC"), c.months ? M("58.00") : M("0"));
        data.WorkingFeeSDS.Cancel();
    }
}

TEST_F(PayrollAmounts, BasicDuesAreSplitAndAFailedCalculationLeavesItsReasonOnTheRow) {
    EditRow();
    F("BASIC_MONTHS").SetAsInteger(2);  // January 58.00, February 59.00
    EXPECT_EQ(Amount("BASIC_IO_DUES"), M("86.00"));
    EXPECT_EQ(Amount("BASIC_LOCAL_DUES"), M("31.00"));
    EXPECT_EQ(Amount("BASIC_SC_DUES"), M("0"));
    EXPECT_EQ(Amount("SubTotal"), M("117.00"));
    EXPECT_EQ(Amount("TOTAL_DEDUCTION_AMOUNT"), M("117.00")) << "method A: the subtotal";

    // More months than the calculator takes: no basic dues, and the row says why.
    F("BASIC_MONTHS").SetAsInteger(40000);
    EXPECT_EQ(Amount("CALC_BASIC"), M("0"));
    EXPECT_EQ(F("BDERROR").AsString(), QStringLiteral("Basic dues calc failed: months out of range"));
    data.WorkingFeeSDS.Post();
    EXPECT_EQ(Scalar("select BDERROR from WORKING_FEE where WORKING_FEE_TABLE_ID = 11").toString(),
              QStringLiteral("Basic dues calc failed: months out of range"));

    // Local 1260 takes the credit balance less the IO part as its local part.
    amounts->LocalNumber = QStringLiteral("1260");
    Exec("update MEMBER set LOCAL_CODE = '1260' where MEMBER_TABLE_ID = 7");
    EditRow();
    F("BASIC_MONTHS").SetAsInteger(1);
    EXPECT_EQ(Amount("BASIC_IO_DUES"), M("43.00"));
    EXPECT_EQ(Amount("BASIC_LOCAL_DUES"), M("57.00"));
}

TEST_F(PayrollAmounts, TheTotalDeductionFollowsTheBatchsMethod) {
    struct Case {
        const char* method;
        const char* subTotal;
        const char* total;
    };
    // An assessment of 130.00 is the row's only charge.
    const Case cases[] = {{"W", "0", "30.00"}, {"B", "0", "60.00"}, {"N", "130.00", "77.00"}, {"A", "130.00", "130.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        SetBatch(QStringLiteral("INCLUDE_BASIC_DUES = 'F', CHARGE_1_CODE = 'AS', DEDUCTION_METHOD_CODE = '%1'")
                         .arg(QString::fromLatin1(c.method)));
        Exec("update WORKING_FEE set TOTAL_DEDUCTION_AMOUNT = 77, CHARGE_1_AMT = 0");
        EditRow();
        F("CHARGE_1_AMT").SetAsCurrency(M("130.00"));
        EXPECT_EQ(amounts->CalcChargeSubTotal(), M("130.00"));
        EXPECT_EQ(Amount("SubTotal"), M(c.subTotal));
        EXPECT_EQ(Amount("TOTAL_DEDUCTION_AMOUNT"), M(c.total));
        data.WorkingFeeSDS.Cancel();
    }
    // A weekly share that is not a whole number of cents: 3/13 of 100.00 is 23.0769...
    SetBatch(QStringLiteral("DEDUCTION_METHOD_CODE = 'W'"));
    EditRow();
    F("CHARGE_1_AMT").SetAsCurrency(M("100.00"));
    EXPECT_EQ(Amount("TOTAL_DEDUCTION_AMOUNT"), M("23.08"));
}

TEST_F(PayrollAmounts, DeathBenefitsWorkingDuesAndChargesArePricedForTheRow) {
    SetBatch(QStringLiteral("INCLUDE_DBS = 'T', CHARGE_2_CODE = 'AS', CHARGE_2_QTY = 3"));
    EditRow();
    // The 6th and 7th benefit of a member who has paid five.
    F("DB_QTY").SetAsInteger(2);
    EXPECT_EQ(Amount("DB_AMT"), M("24.00"));
    F("PAY_RATE").SetAsCurrency(M("25.50"));  // a change of the rate recalculates the row
    EXPECT_EQ(Amount("CHARGE_2_AMT"), M("12.00")) << "three assessments";
    EXPECT_EQ(Amount("SubTotal"), M("58.00") + M("24.00") + M("12.00"));

    // Working-dues unit cost and quantity.
    TMoney unit;
    int qty = 0;
    F("HOURS").SetAsFloat(8);
    amounts->AlwaysRecordHoursWorked = true;
    amounts->GetUnitCostAndQty(unit, qty);
    EXPECT_EQ(unit, TMoney::FromTicks(10)) << "0.0010 carries the hours";
    EXPECT_EQ(qty, 1);
    F("WORKING_DUES_RECEIVED").SetAsCurrency(M("30.00"));
    F("WORKING_DUES_QTY").SetAsInteger(0);
    amounts->GetUnitCostAndQty(unit, qty);
    EXPECT_EQ(unit, M("30.00"));
    EXPECT_EQ(qty, 1) << "quantity 0 counts as 1";
    F("WORKING_DUES_QTY").SetAsInteger(7);
    amounts->GetUnitCostAndQty(unit, qty);
    EXPECT_EQ(unit, M("4.2857"));
    EXPECT_EQ(qty, 7);

    // Local 0015 takes working dues from the credit balance less the other charges.
    amounts->LocalNumber = QStringLiteral("0015");
    EXPECT_EQ(amounts->CalcChargeAmount(QStringLiteral("W"), QStringLiteral("JRN"), 1),
              M("100.00") - (Amount("SubTotal") - M("30.00")));
}

TEST_F(PayrollAmounts, ImportedMoneyGoesIntoWorkingDuesOrTheLocalPart) {
    TClientDataSet import;
    import.AddField<TCurrencyField>(QStringLiteral("AMOUNT"));
    import.CreateDataSet();
    import.Append();
    import.FieldByName(QStringLiteral("AMOUNT"))->SetAsCurrency(M("100.00"));
    import.Post();
    amounts->Import.Amount = import.FieldByName(QStringLiteral("AMOUNT"));
    SetBatch(QStringLiteral("INCLUDE_WORKING_DUES = 'T', DEDUCTION_METHOD_CODE = 'N'"));

    EditRow();
    F("BASIC_MONTHS").SetAsInteger(1);  // 58.00
    amounts->ImportAdjustCharge = QStringLiteral("W");
    amounts->AdjustImportedAmountFields(&import, &import);
    EXPECT_EQ(Amount("TOTAL_DEDUCTION_AMOUNT"), M("100.00"));
    EXPECT_EQ(Amount("WORKING_DUES_RECEIVED"), M("42.00"));
    EXPECT_EQ(F("WORKING_DUES_QTY").AsInteger(), 1);
    data.WorkingFeeSDS.Cancel();

    EditRow();
    F("BASIC_MONTHS").SetAsInteger(1);
    amounts->ImportAdjustCharge = QStringLiteral("D");
    amounts->AdjustImportedAmountFields(&import, &import);
    EXPECT_EQ(Amount("BASIC_LOCAL_DUES"), M("57.00")) << "15.00 and the 42.00 left over";
    // Less money than the other parts: the local part does not go below 0.
    data.WorkingFeeSDS.Cancel();
    EditRow();
    F("BASIC_MONTHS").SetAsInteger(1);
    import.Edit();
    import.FieldByName(QStringLiteral("AMOUNT"))->SetAsCurrency(M("20.00"));
    import.Post();
    amounts->AdjustImportedAmountFields(&import, &import);
    EXPECT_EQ(Amount("BASIC_LOCAL_DUES"), M("0"));
    // Another source is no import.
    TClientDataSet other;
    F("TOTAL_DEDUCTION_AMOUNT").SetAsCurrency(M("5.00"));
    amounts->AdjustImportedAmountFields(&other, &import);
    EXPECT_EQ(Amount("TOTAL_DEDUCTION_AMOUNT"), M("5.00"));
}

TEST_F(PayrollAmounts, AMemberHasOneBasicDuesPaymentPerBatch) {
    AddStoredRow(12, 0);
    // On validation: the second row cannot take months.
    TDataSet& rows = EditRow(12);
    EXPECT_THROW(F("BASIC_MONTHS").SetAsInteger(1), EAbort);
    EXPECT_EQ(F("BASIC_MONTHS").AsInteger(), 0);
    ASSERT_EQ(host.errors.size(), 1);
    EXPECT_EQ(host.errors[0], TPayrollDeductionAmounts::kOneBasicPaymentError);
    rows.Cancel();

    // On the spinner: the months go back to 0.
    host.errors.clear();
    Exec("update WORKING_FEE set BASIC_MONTHS = 1 where WORKING_FEE_TABLE_ID = 12");
    EditRow(12);
    EXPECT_FALSE(amounts->BasicMonthsSpunToOne());
    EXPECT_EQ(F("BASIC_MONTHS").AsInteger(), 0);
    EXPECT_EQ(host.errors.size(), 1);
    rows.Cancel();
    Exec("update WORKING_FEE set BASIC_MONTHS = 0 where WORKING_FEE_TABLE_ID = 12");

    // The row that has the months keeps them; a member of his own is free.
    EditRow(11);
    EXPECT_TRUE(amounts->OneBasicPaymentOK(kMember, 11));
    EXPECT_TRUE(amounts->BasicMonthsSpunToOne());
    rows.Cancel();
}

TEST_F(PayrollAmounts, AnotherWorkstationsBasicPaymentIsSeenWhenTheRowIsSaved) {
    Exec("update WORKING_FEE set BASIC_MONTHS = 0");
    AddStoredRow(12, 0);
    EditRow(12);
    F("BASIC_MONTHS").SetAsInteger(1);
    // Meanwhile another workstation gives the member's other row its month.
    SecondAttachment other(db_->Path());
    other.Rows("update WORKING_FEE set BASIC_MONTHS = 1 where WORKING_FEE_TABLE_ID = 11");
    try {
        amounts->SavePaymentRow();
        ADD_FAILURE() << "the second basic payment was saved";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), TPayrollDeductionAmounts::kOneBasicPaymentError);
    }
    data.WorkingFeeSDS.Cancel();
    EXPECT_EQ(Scalar("select BASIC_MONTHS from WORKING_FEE where WORKING_FEE_TABLE_ID = 11").toInt(), 1);
    EXPECT_EQ(Scalar("select BASIC_MONTHS from WORKING_FEE where WORKING_FEE_TABLE_ID = 12").toInt(), 0);

    // Without another basic payment the row is saved.
    other.Rows("update WORKING_FEE set BASIC_MONTHS = 0 where WORKING_FEE_TABLE_ID = 11");
    EditRow(12);
    F("BASIC_MONTHS").SetAsInteger(1);
    amounts->SavePaymentRow();
    EXPECT_EQ(Scalar("select BASIC_MONTHS from WORKING_FEE where WORKING_FEE_TABLE_ID = 12").toInt(), 1);
}

TEST_F(PayrollAmounts, TheBatchChangeRecalculationPricesChargesWithTheRowsPayRate) {
    Exec("update WORKING_FEE set PAY_RATE = 25.50, CHARGE_1_AMT = 9, CHARGE_2_AMT = 8, CHARGE_3_AMT = 7, "
         "WORKING_DUES_RECEIVED = 30, WORKING_DUES_QTY = 1, DB_QTY = 2, DB_AMT = 24");
    SetBatch(QStringLiteral("CHARGE_1_CODE = 'UA', CHARGE_3_CODE = 'AS', INCLUDE_WORKING_DUES = 'F', "
                            "INCLUDE_BASIC_DUES = 'F', INCLUDE_DBS = 'F'"));
    data.OpenPaymentRows(kBatch);
    TBatchChangeMarks marks;
    marks.Charge = {true, false, false, false};
    amounts->RecalcAfterBatchChange(marks);
    auto stored = [this](const char* column) {
        return Scalar(QStringLiteral("select cast(%1 as double precision) from WORKING_FEE where "
                                     "WORKING_FEE_TABLE_ID = 11")
                              .arg(QString::fromLatin1(column)))
                .toDouble();
    };
    EXPECT_DOUBLE_EQ(stored("CHARGE_1_AMT"), 25.50) << "the rate-based charge takes the row's pay rate";
    EXPECT_DOUBLE_EQ(stored("CHARGE_2_AMT"), 0) << "a slot without a code is cleared";
    EXPECT_DOUBLE_EQ(stored("CHARGE_3_AMT"), 7) << "an unchanged charge keeps its amount";
    EXPECT_DOUBLE_EQ(stored("WORKING_DUES_RECEIVED"), 0);
    EXPECT_DOUBLE_EQ(stored("WORKING_DUES_QTY"), 0);
    EXPECT_DOUBLE_EQ(stored("BASIC_MONTHS"), 0);
    EXPECT_DOUBLE_EQ(stored("DB_QTY"), 0);
    EXPECT_DOUBLE_EQ(stored("DB_AMT"), 0);
}

TEST_F(PayrollAmounts, AChosenJobClassIsWrittenToTheMemberWithItsAudit) {
    QStringList audits;
    amounts->AuditJobClassChange = [&](int member, const QString& was, const QString& now) {
        audits << QStringLiteral("%1 %2 %3").arg(member).arg(was, now);
    };
    amounts->JobClassChangeOption = 2;
    EditRow();
    F("JOB_CLASS_CODE").SetAsString(QStringLiteral("HLP"));
    amounts->JobClassChosen();
    EXPECT_EQ(host.questions, 1);
    EXPECT_EQ(Scalar("select JOB_CLASS_CODE from MEMBER where MEMBER_TABLE_ID = 7").toString(), QStringLiteral("HLP"));
    EXPECT_EQ(audits, QStringList{QStringLiteral("7 JRN HLP")});
    EXPECT_EQ(F("MEMBER_CLASS_CODE").AsString(), QStringLiteral("HLP"));
    EXPECT_EQ(Amount("BASIC_LOCAL_DUES"), M("12.00")) << "the row was priced for the new class";
    // Option 0 leaves the member to the finalize.
    amounts->JobClassChangeOption = 0;
    F("JOB_CLASS_CODE").SetAsString(QStringLiteral("JRN"));
    amounts->JobClassChosen();
    EXPECT_EQ(host.questions, 1);

    // The working-dues spinner moves the work period.
    amounts->WorkDuesSpinnerClicked(true);
    EXPECT_EQ(F("WORK_PERIOD").AsDate(), QDate(2024, 3, 31));
    amounts->WorkDuesSpinnerClicked(false);
    amounts->WorkDuesSpinnerClicked(false);
    EXPECT_EQ(F("WORK_PERIOD").AsDate(), QDate(2024, 1, 31));
}
