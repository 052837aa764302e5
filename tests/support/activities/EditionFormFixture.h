#pragma once
// The payment screen with the edition's activity form: member 7 (active, type A, home local 0048),
// 'D' paid through December 2023 and charged through February 2024, unpaid dues 101 and 102 of one
// month each, death benefits paid through count 10 of the office's 12; batch 1 of March 2024. The
// payment activity "X" shows the edition's payment-only form.
#include "activities/edition/CustORVUActivityForm.h"
#include "support/activities/ActivityScreenFixture.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

#include <stdexcept>

namespace activities::test {

class EditionFormFixture : public ActivityScreenFixture {
protected:
    void SetUp() override {
        ActivityScreenFixture::SetUp();
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, ACTIVE_CHARGE) values ('DB', NULL, 3, 'T')");
        Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_COUNT, CHARGE_THRU_COUNT) "
             "values (7, 'DB', 10, 10)");
        for (const char* row : {"('New_Member_Type_Code', '1')", "('New_Card_Number', '1')",
                                "('Issued_New_Card_Number', '5')", "('Difference_In_Fee', '7')", "('Initial_DB_Count', '2')"})
            Exec(QStringLiteral("insert into ACTIVITY_STRUCTURE (PARAMETER_CODE, PARAMETER_DATATYPE) values %1")
                     .arg(QString::fromLatin1(row)));
        options.insert("DeathBenefitEnabled", "T");
        options.insert("DeathBenefitCount", "12");
        Exec("update ACTIVITY_TYPE set FORM_NAME = 'TOVExpActivityPaymentForm' where ACTIVITY_CODE = 'X'");
        Reread();
    }
    TCustORVUActivityForm& Form() {
        auto* f = dynamic_cast<TCustORVUActivityForm*>(Chooser().ActivityForm());
        if (!f)
            throw std::runtime_error("the activity form is not the edition's");
        return *f;
    }
    // "code:quantity" of the charges of one list (the unpaid or the paid ones), sorted. A cursor
    // cloned from the list sees the whole charge store, so the list's APPLIED mark is asked for.
    QStringList Charges(const char* applied) {
        QStringList out;
        TClientDataSet view;
        view.CloneCursor(module->UnpaidChargeBDS);
        view.SetFilter(QStringLiteral("APPLIED = '%1'").arg(QString::fromLatin1(applied)));
        view.SetFiltered(true);
        for (view.First(); !view.Eof(); view.Next())
            out << view.FieldByName("CHARGE_CODE")->AsString().trimmed() + ":" +
                       view.FieldByName("CHARGE_QUANTITY")->AsString();
        out.sort();
        return out;
    }
    QStringList Unpaid() { return Charges("F"); }
    QStringList Paid() { return Charges("T"); }
    void AddUnpaidOfQuantity(int id, const char* code, int quantity, int controlFlag = 0) {
        AddUnpaid(id, code, "2024-03-31", quantity, "5", controlFlag);
    }
};

// The member two months behind: January's dues (101) paid, so paid and charged through January, and
// no dues stored unpaid: the payment-only activity proposes them. A 'D' month and a death benefit
// cost 25.00 each; death benefits are counted. Payment type CHECK exists.
class PaymentOnlyFixture : public EditionFormFixture {
protected:
    void SetUp() override {
        EditionFormFixture::SetUp();
        Exec("update CHARGE set APPLIED = 'T', PAYMENT_TABLE_ID = 600 where CHARGE_TABLE_ID = 101");
        Exec("update CHARGE_ITEM set PAYMENT_TABLE_ID = 600 where CHARGE_TABLE_ID = 101");
        Exec("delete from CHARGE_ITEM where CHARGE_TABLE_ID = 102");
        Exec("delete from CHARGE where CHARGE_TABLE_ID = 102");
        Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2024-01-31', CHARGE_THRU_DATE = '2024-01-31' "
             "where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
             "values ('D', 1, 'T', 'WorkCalc', 'M')");
        // Death benefits are counted: paying them moves the member's count.
        Exec("update CHARGE_TYPE set DATE_VARIABLE_TYPE = 'C' where CHARGE_CODE = 'DB'");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
             "values ('DB', 1, 'T', 'WorkCalc', 'C')");
        Exec("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, DESCRIPTION, ALLOWED_FOR_MANUAL) values ('CHECK', 'Check', 'T')");
        Reread();
    }
};

}  // namespace activities::test
