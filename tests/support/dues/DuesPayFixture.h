#pragma once
// The module fixture with charge codes of every kind for paying: MO monthly, QT quarterly, CT count,
// OT one-time (no paid-through row), DI monthly but discontinuous; member 7 is paid through December
// 2023 for MO and QT and has a count of 5 for CT. Charges are added unpaid to the database before the
// transaction is opened. The calculator prices W at 25.00 a month and the fee FE at 10.00.
#include "support/dues/DuesModuleFixture.h"
#include "dues/pricing/CustomChargeCalcForm.h"
#include "dues/records/DuesExceptions.h"

namespace dues::test {

class DuesPayFixture : public DuesModuleFixture {
protected:
    void SetUp() override {
        DuesModuleFixture::SetUp();
        for (const char* row : {"('MO', 'M', 10)", "('QT', 'Q', 11)", "('CT', 'C', 12)", "('OT', NULL, 13)",
                                "('DI', 'M', 14)", "('FE', NULL, 15)"})
            Exec(QStringLiteral("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY) values %1")
                     .arg(QString::fromLatin1(row)));
        Exec("update CHARGE_TYPE set PAID_THRU_FLAGS = 4096 where CHARGE_CODE = 'DI'");
        Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
             "values (7, 'MO', '2023-12-31', '2024-02-29')");
        Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
             "values (7, 'QT', '2023-12-31', '2024-03-31')");
        Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_COUNT, CHARGE_THRU_COUNT) "
             "values (7, 'CT', 5, 8)");
        Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
             "values (7, 'W', '2024-02-29', '2024-02-29')");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
             "values ('W', 1, 'T', 'WorkCalc', 'M')");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
             "values ('FE', 1, 'T', 'FeeCalc', 'N')");
        module->ChargeCalculator().LoadCalcDefinitions(R"({ "Format": "OstrivoCalcDefinitions", "Version": 1,
            "Components": [ { "Class": "TtvnConstantCalc", "Name": "WorkCalc", "ConstantValue": "25.00" },
                            { "Class": "TtvnConstantCalc", "Name": "FeeCalc", "ConstantValue": "10.00" } ] })");
        module->CurrentRole = [this] { return role; };
    }

    void AddUnpaid(int id, const char* code, const char* periodEnd, int quantity, const char* amount,
                   int controlFlag = 0, int member = 7) {
        const QString period = periodEnd ? QStringLiteral("'%1'").arg(QString::fromLatin1(periodEnd)) : QStringLiteral("NULL");
        Exec(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, "
                            "PAID_THRU_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, APPLIED, CONTROL_FLAG) "
                            "values (%1, %2, '%3', '2024-03-01', %4, %5, %6, 'F', %7)")
                 .arg(id).arg(member).arg(QString::fromLatin1(code), period).arg(quantity)
                 .arg(QString::fromLatin1(amount)).arg(controlFlag));
    }
    // Charge type SP, paid in parts: its one item is priced by the unit cost a part is given.
    void AddSplitChargeType() {
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, SPLIT_CHARGE_FLAGS) "
             "values ('SP', 'Z', 16, 1024)");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
             "values ('SP', 1, 'T', 'SplitCalc', 'N')");
        module->ChargeCalculator().LoadCalcDefinitions(R"({ "Format": "OstrivoCalcDefinitions", "Version": 1,
            "Components": [ { "Class": "TtvnConstantCalc", "Name": "SplitCalc", "ConstantValue": "0.00" } ] })");
    }
    // Charge type SP and its unpaid charge 301 of 100.00 in two items of 60.00 and
    // 40.00 (its one item is priced by the unit cost a part is given).
    void AddSplitCharge301() {
        AddSplitChargeType();
        AddUnpaid(301, "SP", nullptr, 1, "100", 1024);
        for (const char* item : {"(301, 1, 60, 7, 'SP')", "(301, 2, 40, 7, 'SP')"})
            Exec(QStringLiteral("insert into CHARGE_ITEM (CHARGE_TABLE_ID, ITEM_NUMBER, ITEM_AMOUNT, MEMBER_TABLE_ID, "
                                "CHARGE_CODE) values %1")
                     .arg(QString::fromLatin1(item)));
    }
    // A new transaction of member 7 in batch 1.
    void Open(bool withScreen = true) {
        if (withScreen)
            module->PaymentScreen = &screen;
        module->OpenBatch(1, false);
        ASSERT_TRUE(module->CreateATransaction(7));
    }
    bool PayId(int id) {
        EXPECT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", id)) << id;
        return module->PayCharge();
    }
    void UnpayId(int id) {
        ASSERT_TRUE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", id)) << id;
        module->Unpaycharge();
    }
    // The cached paid-through row of a code: "date" or "#count", "-" when there is none.
    QString Row(const char* code) {
        TClientDataSet& rows = *module->PaidThruBDS;
        if (!rows.Locate("CHARGE_CODE", QString::fromLatin1(code)))
            return QStringLiteral("-");
        if (QString::fromLatin1(code) == "CT")
            return QStringLiteral("#") + rows.FieldByName("PAID_THRU_COUNT")->AsString();
        return rows.FieldByName("PAID_THRU_DATE")->AsDate().toString(Qt::ISODate);
    }
    QString StoredRow(int member, const char* code) {
        return Scalar(QStringLiteral("select coalesce(cast(PAID_THRU_DATE as varchar(24)), '') || '/' || "
                                     "coalesce(cast(PAID_THRU_COUNT as varchar(6)), '') from MEMBER_PAYMENT_DATE "
                                     "where MEMBER_TABLE_ID = %1 and CHARGE_CODE = '%2'")
                          .arg(member)
                          .arg(QString::fromLatin1(code)))
            .toString();
    }

    QString role = QStringLiteral("CASHIER");
};

}  // namespace dues::test
