// Quick Dues on the expanded edition's screen: the months typed replace or pay the member's owed dues
// charges in months mode, and only the payment's amount, check number and type are set otherwise.
#include "support/entry/PaymentScreenFixture.h"

namespace entry::test {
namespace {

// Runs Quick Dues on the edition's form with the dialog replaced by a callback, then checks the
// member's charges and the payment. SetUp gives dues a monthly price, Run clicks the button and
// returns what the form offered to the dialog, and the helpers read the paid charges back. One
// test goes through three month counts in months mode; the other takes an inactive member, whose
// charges must stay as they were.
class QuickDuesScreen : public PaymentScreenFixture {
protected:
    void SetUp() override {
        PaymentScreenFixture::SetUp();
        // Basic dues are priced at 40.00 a month.
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, DATE_VARIABLE_TYPE) "
             "values ('D', 1, 'T', 'DuesCalc', 'M')");
        // DuesCalc here is the CALC_NAME of the item inserted above; the two names must agree for
        // code D to be priced at 40.00.
        module->ChargeCalculator().LoadCalcDefinitions(R"({ "Format": "OstrivoCalcDefinitions", "Version": 1,
            "Components": [ { "Class": "TtvnConstantCalc", "Name": "WorkCalc", "ConstantValue": "25.00" },
                            { "Class": "TtvnConstantCalc", "Name": "FeeCalc", "ConstantValue": "10.00" },
                            { "Class": "TtvnConstantCalc", "Name": "DuesCalc", "ConstantValue": "40.00" } ] })");
    }
    // Runs Quick Dues answering the dialog with the entry; returns the setup the dialog was given.
    TQuickDuesSetup Run(const TQuickDuesEntry& entry) {
        TQuickDuesSetup seen;
        // The lambda refers to this call's locals, so Run installs a new one each time before it
        // clicks.
        form->QuickDuesPrompt = [&](const TQuickDuesSetup& setup) -> std::optional<TQuickDuesEntry> {
            seen = setup;
            return entry;
        };
        // A disabled button ignores click(), so it is enabled first; when the form itself enables
        // it is not tested here.
        form->DuesDialog->setEnabled(true);
        form->DuesDialog->click();
        return seen;
    }
    QStringList PaidCodes() { return Column(*form->PaidChargeGrid, 1); }
    // Adds up months, not rows: two charges of one month and one charge of two months both give 2.
    // The loop leaves the dataset's cursor at the end.
    int PaidDuesQuantity() {
        int total = 0;
        TClientDataSet& paid = module->PaidChargeBDS;
        for (paid.First(); !paid.Eof(); paid.Next())
            if (paid.FieldByName("CHARGE_CODE")->AsString().trimmed() == "D")
                total += paid.FieldByName("CHARGE_QUANTITY")->AsInteger();
        return total;
    }
};

TEST_F(QuickDuesScreen, MonthsReplaceOrPayTheOwedDuesCharges) {
    struct Row {
        const char* name;
        int months;
        int paidDuesQuantity;
        bool oldChargesStayUnpaid;
    } rows[] = {
        {"the same months pay the owed charges", 2, 2, false},
        {"other months replace them by one charge", 3, 3, false},
        {"no months only delete them", 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartOnMember7();
        module->TransactionBDS.Edit();
        module->TransactionBDS.FieldByName("ACTIVITY_CODE")->SetAsString("X");
        module->TransactionBDS.Post();
        const TQuickDuesSetup setup = Run({row.months, TMoney::FromUnits(50), QStringLiteral("CHK-123456789-ABCDEFGHIJ"), {}});
        EXPECT_TRUE(setup.monthsMode) << Messages().toStdString();
        // The form offers 2, the months owed on charges 101 and 102. Typing 2 therefore pays them,
        // while 3 puts one charge of three months in their place.
        EXPECT_EQ(setup.defaultMonths, 2);
        EXPECT_EQ(PaidDuesQuantity(), row.paidDuesQuantity) << Messages().toStdString();
        EXPECT_FALSE(UnpaidIds().contains("101"));
        EXPECT_FALSE(UnpaidIds().contains("102"));
        // The whole check number stays (CHECK_NUMBER holds 35 characters).
        EXPECT_EQ(module->PaymentBDS.FieldByName("CHECK_NUMBER")->AsString(), "CHK-123456789-ABCDEFGHIJ");
        // Reverting gives the next row the same owed charges to start from.
        form->RevertButton->click();
    }
}

TEST_F(QuickDuesScreen, AnInactiveMemberOnlyGetsTheAmountCheckAndType) {
    // The status is changed before StartOnMember7, so the form meets the member as inactive from
    // the start.
    Exec("update MEMBER set MEMBER_STATUS_CODE = 'I' where MEMBER_TABLE_ID = 7");
    StartOnMember7();
    const QStringList unpaidBefore = UnpaidIds();
    // Five months are typed on purpose: the paid quantity of 0 below shows that the number is
    // ignored outside months mode.
    const TQuickDuesSetup setup = Run({5, TMoney::FromUnits(12), QStringLiteral("881"), {}});
    EXPECT_FALSE(setup.monthsMode);
    EXPECT_EQ(setup.defaultMonths, 0);
    EXPECT_EQ(UnpaidIds(), unpaidBefore);
    EXPECT_EQ(PaidDuesQuantity(), 0);
    EXPECT_EQ(module->PaymentBDS.FieldByName("CHECK_NUMBER")->AsString(), "881");
    EXPECT_EQ(module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->AsCurrency(), TMoney::FromUnits(12));
}

}  // namespace
}  // namespace entry::test
