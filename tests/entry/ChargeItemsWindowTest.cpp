// The charge-items window: editable only for a charge whose items may be edited, an edited sum that
// differs by more than half a cent becomes the charge amount, a cancelled or refused edit leaves the
// items as they were; and the read-only switch of the charge lists.
#include "components/dialogs/DetailEditForm.h"
#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "db/datasets/tvnDataSource.h"
#include "support/dues/DuesPayFixture.h"
#include "entry/payment/DuesDialogHost.h"
#include "support/ModalDialogDriver.h"

#include <QPushButton>

namespace dues::test {
namespace {

class DuesChargeItems : public DuesPayFixture {
protected:
    void SetUp() override {
        DuesPayFixture::SetUp();
        // The latest dues charge (February, items 24.00 and 16.00) has editable items.
        Exec("update CHARGE set CONTROL_FLAG = 16384 where CHARGE_TABLE_ID in (101, 102)");
        module->Host = &windowHost;
        Open();
    }
    // The program's host, which shows the window.
    TDuesDialogHost windowHost;
    TClientDataSet& Unpaid() { return module->UnpaidChargeBDS; }
    TClientDataSet& Items() { return module->AllChargeItemsBDS; }
    // Adds `delta` to the first shown item, as the user would in the window's grid.
    static void EditFirstItem(TDetailEditForm& window, const char* delta) {
        TDataSet* items = window.DetailSource().DataSet();
        ASSERT_NE(items, nullptr);
        items->First();
        items->Edit();
        TField* amount = items->FieldByName("ITEM_AMOUNT");
        amount->SetAsCurrency(amount->AsCurrency() + *TMoney::Parse(QString::fromLatin1(delta)));
        items->Post();
    }
    std::string ItemAmounts(int chargeId) {
        TClientDataSet scratch;
        scratch.CloneCursor(Items());
        scratch.SetIndexFieldNames("CHARGE_TABLE_ID;ITEM_NUMBER");
        scratch.SetRange({chargeId}, {chargeId});
        QStringList out;
        for (scratch.First(); !scratch.Eof(); scratch.Next())
            out << scratch.FieldByName("ITEM_AMOUNT")->AsCurrency().ToString(4);
        return out.join(' ').toStdString();
    }
    TMoney Amount(int chargeId) {
        EXPECT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", chargeId));
        return Unpaid().FieldByName("CHARGE_AMOUNT")->AsCurrency();
    }
};

TEST_F(DuesChargeItems, AnItemEditChangesTheChargeAmountByTheSameUnlessItIsBelowHalfACent) {
    struct Case {
        const char* delta;
        TModalResult closedWith;
        const char* amount;
        const char* items;
    };
    const Case cases[] = {
        {"10", mrOk, "50.0000", "34.0000 16.0000"},
        {"0.004", mrOk, "50.0000", "34.0040 16.0000"},  // the sum differs by 0.004: rounding, not an edit
        {"5", mrCancel, "50.0000", "34.0040 16.0000"},  // cancelled: the posted item edit goes too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        windowHost.ShowChargeItemsWindow = [&](TDetailEditForm& window) {
            EXPECT_EQ(window.windowTitle().toStdString(), "View Charge Details");
            EXPECT_FALSE(window.DetailGrid()->ReadOnly());
            EXPECT_TRUE(window.DetailNavigator()->VisibleButtons().Contains(nbPost));
            EXPECT_FALSE(window.DetailNavigator()->VisibleButtons().Contains(nbInsert));
            EXPECT_TRUE(module->EditingChargeItemsInGrid);
            EXPECT_EQ(module->AllChargeItemsMasterDS, &Unpaid());
            EXPECT_TRUE(Items().FieldByName("ITEM_QUANTITY")->ReadOnly());
            EditFirstItem(window, c.delta);
            return c.closedWith;
        };
        ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", 102));
        module->ShowChargeItems(true, Unpaid());
        EXPECT_EQ(Amount(102).ToString(4).toStdString(), c.amount);
        EXPECT_EQ(ItemAmounts(102), c.items);
        EXPECT_FALSE(module->EditingChargeItemsInGrid);
        EXPECT_EQ(module->AllChargeItemsMasterDS, nullptr);
        EXPECT_FALSE(Items().RangeActive());
        EXPECT_FALSE(Items().FieldByName("ITEM_QUANTITY")->ReadOnly()) << "the switches are put back";
    }
    EXPECT_EQ(Items().RecordCount(), 4) << "the items of both open charges show again";
}

TEST_F(DuesChargeItems, TheRealWindowCarriesAnEditIntoTheCharge) {
    ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", 102));
    modal_dialogs::WhenModal<TDetailEditForm>([](TDetailEditForm* window) {
        EditFirstItem(*window, "10");
        window->OkBtn()->click();
    });
    module->ShowChargeItems(true, Unpaid());
    EXPECT_EQ(Amount(102), Money("50"));
}

TEST_F(DuesChargeItems, ItemsAreReadOnlyWithoutTheRightOrTheFlagAndARefusedChargeEditPutsThemBack) {
    // Without the flag, or without edits allowed, the window only shows.
    module->ProgrammerEdit = true;
    ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", 102));
    Unpaid().Edit();
    Unpaid().FieldByName("CONTROL_FLAG")->SetAsInteger(0);
    Unpaid().Post();
    module->ProgrammerEdit = false;
    for (bool allowEdits : {true, false}) {
        const int chargeId = allowEdits ? 102 : 101;
        bool shown = false;
        windowHost.ShowChargeItemsWindow = [&](TDetailEditForm& window) {
            shown = true;
            EXPECT_TRUE(window.DetailGrid()->ReadOnly());
            EXPECT_TRUE(window.DetailNavigator()->VisibleButtons() == (TtvnButtonSet{nbFirst, nbPrior, nbNext, nbLast}));
            EXPECT_TRUE(Items().ReadOnly());
            EXPECT_TRUE(Items().FieldByName("ITEM_AMOUNT")->ReadOnly());
            return mrOk;
        };
        ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", chargeId));
        module->ShowChargeItems(allowEdits, Unpaid());
        EXPECT_TRUE(shown);
        EXPECT_FALSE(Items().ReadOnly());
        EXPECT_FALSE(Items().FieldByName("ITEM_AMOUNT")->ReadOnly());
    }

    // January is not the latest dues charge: its amount may not change, so its items go back.
    windowHost.ShowChargeItemsWindow = [](TDetailEditForm& window) {
        EditFirstItem(window, "10");
        return mrOk;
    };
    ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", 101));
    try {
        module->ShowChargeItems(true, Unpaid());
        ADD_FAILURE() << "an earlier charge was edited";
    } catch (const EDuesError& e) {
        EXPECT_EQ(e.Message().toStdString(), "You can only edit the latest charge of this type");
    }
    EXPECT_EQ(Amount(101), Money("40"));
    EXPECT_EQ(ItemAmounts(101), "24.0000 16.0000");
    EXPECT_FALSE(Unpaid().IsEditing());
    EXPECT_FALSE(Items().RangeActive());
}

TEST_F(DuesChargeItems, ReadOnlyChargeListsRefuseChangesUntilSwitchedBack) {
    module->SetDatasetsReadOnly(true);
    EXPECT_TRUE(Unpaid().ReadOnly());
    EXPECT_TRUE(module->PaidChargeBDS.ReadOnly());
    ASSERT_TRUE(Unpaid().Locate("CHARGE_TABLE_ID", 102));
    EXPECT_ANY_THROW(Unpaid().Edit());
    EXPECT_ANY_THROW(module->SimplyMakeACharge("W", 1));
    module->SetDatasetsReadOnly(false);
    module->SimplyMakeACharge("W", 1);
    EXPECT_EQ(Unpaid().RecordCount(), 3);
}

}  // namespace
}  // namespace dues::test
