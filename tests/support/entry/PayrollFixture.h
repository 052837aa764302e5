#pragma once
// A payroll-deduction batch on a fresh database, with the rates its amounts are priced by: basic
// dues (43.00 IO, 15.00 local for JRN in January 2024), death benefits priced by their number (the
// 6th 11.00, the 7th 13.00), an assessment 'AS' of 4.00 and a union charge 'UA' priced at the row's
// pay rate; a member of local 0123, active, paid through December 2023; an open batch of user OVEXP
// (report period March 2024, work period February 2024) with one row of one basic month (key 11).
#include "dues/pricing/ChargeCalcForm.h"
#include "entry/payroll/PayrollDeductionAmounts.h"
#include "entry/payroll/PayrollDeductionData.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "support/DuesOwedRows.h"
#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>

namespace payroll_test {

inline constexpr int kMember = 7;
inline constexpr int kBatch = 1;

inline TMoney M(const char* text) { return *TMoney::Parse(QString::fromLatin1(text)); }

class RecordingHost : public IPayrollAmountsHost {
public:
    void ShowError(const QString& message) override { errors << message; }
    bool ConfirmJobClassUpdate() override {
        ++questions;
        return answer;
    }
    QStringList errors;
    int questions = 0;
    bool answer = true;
};

class PayrollFixture : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        for (const char* sql : test_rows::kDuesOwedRates)
            Exec(QString::fromLatin1(sql));
        Exec("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
             "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('DB', 1, '6', '2000-01-01', 'A', 11.00)");
        Exec("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
             "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('DB', 1, '7', '2000-01-01', 'A', 13.00)");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
             "USE_LOOKUP_VALUE) values ('AS', 1, 'ASSESSMENT', 'T', 'T', 'F')");
        Exec("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
             "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('AS', 1, 'DEFAULT', '2000-01-01', 'A', 4.00)");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE, ACTIVE_CHARGE) values ('UA', "
             "'UNION ASSESSMENT', 'O', 'T')");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, DESCRIPTION, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
             "USE_LOOKUP_VALUE) values ('UA', 1, 'UNION ASSESSMENT', 'T', 'T', 'F')");
        Exec("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
             "CALCULATION_TYPE_CODE, MULTIPLIER) values ('UA', 1, 'DEFAULT', '2000-01-01', 'H', 100)");
        Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED, LOCAL_CODE, "
             "MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, CARD_NUMBER, JOB_CLASS_CODE, CREDIT_BALANCE) values (7, 'KANE', "
             "'Kane', 'Anna', '0123', 'A', 'A', '5501', 'JRN', 100)");
        Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (7, 'D', "
             "'2023-12-31')");
        Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_COUNT) values (7, 'DB', 5)");
        Exec("insert into PAYROLL_BATCH (PAYROLL_BATCH_TABLE_ID, FINALIZED, BATCH_CODE, USER_CODE, WORK_PERIOD, "
             "REPORT_PERIOD, INCLUDE_BASIC_DUES, INCLUDE_WORKING_DUES, INCLUDE_DBS, DEDUCTION_METHOD_CODE, "
             "LOCAL_DUES_ADJUSTMENT, CHARGE_1_QTY, CHARGE_2_QTY, CHARGE_3_QTY, CHARGE_4_QTY, BASIC_MONTHS) values (1, "
             "'F', 'ACME FEB 2024', 'OVEXP', '2024-02-29', '2024-03-31', 'T', 'F', 'F', 'A', 'F', 1, 1, 1, 1, 1)");
        // The keys drawn from here on follow the rows made above.
        Exec("set generator PAYROLL_BATCH_TABLE_ID to 20");
        Exec("set generator WORKING_FEE_TABLE_ID to 100");
        AddStoredRow(11, 1);

        calc.DatabaseName = TestDatabaseName();
        calc.Today = [] { return QDate(2024, 3, 15); };
        data.Setup(TestDatabaseName());
        amounts = std::make_unique<TPayrollDeductionAmounts>(*database_, data, calc, host);
        amounts->LocalNumber = QStringLiteral("0123");
        amounts->InstallRowHandlers();
        data.OpenBatches(QStringLiteral("OVEXP"), false);
    }
    // "FirstOpenPeriod" and "LastOpenPeriod" as the option store gives them afresh: read from the
    // database at each call (ISO dates), so that another workstation's change is seen.
    std::function<QDate(const QString&)> StoredPeriodOption() {
        return [this](const QString& name) {
            return QDate::fromString(
                    Scalar(QStringLiteral("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = '%1'").arg(name))
                            .toString(),
                    Qt::ISODate);
        };
    }
    void TearDown() override {
        data.WorkingFeeCloneSDS.Close();
        data.WorkingFeeSDS.Close();
        data.PayrollBatchSDS.Close();
        amounts.reset();
        NoBDEFixture::TearDown();
    }
    void AddStoredRow(int key, int months, int member = kMember) {
        Exec(QStringLiteral("insert into WORKING_FEE (WORKING_FEE_TABLE_ID, MEMBER_TABLE_ID, PAYROLL_BATCH_TABLE_ID, "
                            "WORK_PERIOD, JOB_CLASS_CODE, BASIC_MONTHS, WORKING_DUES_QTY, DB_QTY) values (%1, %2, 1, "
                            "'2024-02-29', 'JRN', %3, 0, 0)")
                     .arg(key)
                     .arg(member)
                     .arg(months));
    }
    // Sets batch columns as the batch dialog leaves them.
    void SetBatch(const QString& sets) {
        Exec(QStringLiteral("update PAYROLL_BATCH set %1 where PAYROLL_BATCH_TABLE_ID = 1").arg(sets));
        data.OpenBatches(QStringLiteral("OVEXP"), false);
    }
    // Opens the rows and goes to the row of the key, editing it.
    TDataSet& EditRow(int key = 11) {
        data.OpenPaymentRows(kBatch);
        TDataSet& rows = data.WorkingFeeSDS;
        EXPECT_TRUE(rows.Locate(QStringLiteral("WORKING_FEE_TABLE_ID"), key));
        rows.Edit();
        return rows;
    }
    TField& F(const char* name) { return *data.WorkingFeeSDS.FieldByName(QString::fromLatin1(name)); }
    TMoney Amount(const char* name) { return F(name).AsCurrency(); }

    RecordingHost host;
    dues::TChargeCalcForm calc;
    TPayrollDeductionData data;
    std::unique_ptr<TPayrollDeductionAmounts> amounts;
};

}  // namespace payroll_test
