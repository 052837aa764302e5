// Refunds of the initiation and reinstatement fees from the payment popup menu: offered only from the
// unpaid grid of a membership or reinstatement activity that takes changes, each adding a fee of -1.
#include "support/entry/PaymentScreenFixture.h"

#include "entry/payment/edition/CustORVUDuesActivityForm.h"

#include <QAction>
#include <QTableWidget>

namespace entry::test {
namespace {

// Adds the charge types that the refund commands need, each with one active item, since the
// commands create charges by these codes.
class EditionRefunds : public PaymentScreenFixture {
protected:
    void SetUp() override {
        PaymentScreenFixture::SetUp();
        for (const char* code : {"I", "R-IO", "R-LU"}) {
            Exec(QStringLiteral("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, ACTIVE_CHARGE) "
                                "values ('%1', NULL, 30, 'T')").arg(QString::fromLatin1(code)));
            Exec(QStringLiteral("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME, "
                                "DATE_VARIABLE_TYPE) values ('%1', 1, 'T', 'FeeCalc', 'N')").arg(QString::fromLatin1(code)));
        }
    }
    // Changes the activity of the transaction just started and posts it, so the popup rules read
    // the new code from the dataset and not from a pending edit.
    void StartActivity(const char* activity) {
        StartOnMember7();
        module->TransactionBDS.Edit();
        module->TransactionBDS.FieldByName("ACTIVITY_CODE")->SetAsString(QString::fromLatin1(activity));
        module->TransactionBDS.Post();
    }
    // "code quantity flag" of the unpaid charges of a code.
    QStringList Unpaid(const char* code) {
        // Walks the whole dataset and leaves its cursor at the end. Codes are trimmed before they
        // are compared, so padding in the column does not hide a match.
        QStringList out;
        TClientDataSet& unpaid = module->UnpaidChargeBDS;
        for (unpaid.First(); !unpaid.Eof(); unpaid.Next())
            if (unpaid.FieldByName("CHARGE_CODE")->AsString().trimmed() == QString::fromLatin1(code))
                out << QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(code))
                           .arg(unpaid.FieldByName("CHARGE_QUANTITY")->AsInteger())
                           .arg(unpaid.FieldByName("CONTROL_FLAG")->AsInteger());
        return out;
    }
};

TEST_F(EditionRefunds, TheRefundIsOfferedFromTheUnpaidGridOfAMembershipOrReinstatementActivity) {
    // "X" is tried from both grids and is offered from the unpaid one alone; "P" shows that the
    // unpaid grid is not enough without a fitting activity.
    struct Row {
        const char* activity;
        bool fromUnpaid;
        bool offered;
    } rows[] = {{"X", true, true}, {"V", true, true}, {"X", false, false}, {"P", true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.activity) + (row.fromUnpaid ? " unpaid" : " paid"));
        StartActivity(row.activity);
        // The cast gives both branches of the conditional the type QWidget*.
        form->PreparePaymentPopup(row.fromUnpaid ? static_cast<QWidget*>(form->UnpaidChargeGrid) : form->PaidChargeGrid);
        // This is the action's own visibility flag, so the menu need not be open for the check.
        EXPECT_EQ(form->RefundInitFeeItem->isVisible(), row.offered);
        EXPECT_FALSE(form->RefundReinstatementFeeItem->isVisible());
        // Gives up the activity of this row before the next one starts its own.
        form->RevertButton->click();
    }
    // A read-only screen offers none.
    StartActivity("X");
    // Same activity and grid as the first row, which was offered the refund, so the read-only
    // state alone accounts for the difference.
    form->SetFormReadOnly(true);
    form->PreparePaymentPopup(form->UnpaidChargeGrid);
    EXPECT_FALSE(form->RefundInitFeeItem->isVisible());
}

TEST_F(EditionRefunds, EachRefundAddsItsFeesOfMinusOne) {
    StartActivity("X");
    form->RefundInitFeeItem->trigger();
    // One fee with quantity -1, so it counts against the charge. The last figure is the control
    // flag, which the reinstatement fees below leave at 0.
    EXPECT_EQ(Unpaid("I"), QStringList{"I -1 131072"}) << Messages().toStdString();  // unit cost editable
    // One command adds two charges, R-IO and R-LU, each with quantity -1.
    form->RefundReinstatementFeeItem->trigger();
    EXPECT_EQ(Unpaid("R-IO"), QStringList{"R-IO -1 0"}) << Messages().toStdString();
    EXPECT_EQ(Unpaid("R-LU"), QStringList{"R-LU -1 0"});
}

}  // namespace
}  // namespace entry::test
