// "Edit Working Fee " in the payment popup: shown exactly on an unpaid charge flagged as a working fee,
// and it prices that charge anew.
#include "support/entry/PaymentScreenFixture.h"

#include "entry/payment/edition/CustORVUDuesActivityForm.h"
#include "platform/data/Field.h"

#include <QAction>

namespace entry::test {
namespace {

class EditionWorkingFee : public PaymentScreenFixture {};

TEST_F(EditionWorkingFee, TheItemShowsOnAWorkingFeeChargeAndPricesItAnew) {
    // A working-fee charge whose stored amount is out of date (its calculation gives 25.00).
    AddUnpaid(201, "W", nullptr, 1, "3.00", 0x1000000);
    StartOnMember7();
    ASSERT_TRUE(form->SelectUnpaidCharge(101));
    EXPECT_FALSE(form->EditWorkingFeeItem->isVisible()) << "a dues charge is no working fee";
    ASSERT_TRUE(form->SelectUnpaidCharge(201));
    EXPECT_TRUE(form->EditWorkingFeeItem->isVisible());

    form->EditWorkingFeeItem->trigger();
    TClientDataSet& unpaid = module->UnpaidChargeBDS;
    ASSERT_TRUE(unpaid.Locate("CHARGE_TABLE_ID", 201));
    EXPECT_EQ(unpaid.FieldByName("CHARGE_AMOUNT")->AsString(), "25") << Messages().toStdString();
    EXPECT_FALSE(unpaid.IsEditing()) << "the priced charge is posted";

    ASSERT_TRUE(form->SelectUnpaidCharge(101));
    EXPECT_FALSE(form->EditWorkingFeeItem->isVisible());
}

}  // namespace
}  // namespace entry::test
