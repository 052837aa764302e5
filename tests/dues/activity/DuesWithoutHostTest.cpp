// A caller without a person (no host): each question the engine would ask gets its default answer,
// each message is kept for the caller, and no dialog is ever shown.
#include "support/dues/DuesModuleFixture.h"

namespace dues::test {
namespace {

class DuesWithoutHost : public DuesModuleFixture {
protected:
    void SetUp() override {
        DuesModuleFixture::SetUp();
        module->Host = nullptr;
    }
};

TEST_F(DuesWithoutHost, AClosedBatchRefusesTheTransactionWithoutAsking) {
    module->PaymentScreen = &screen;
    module->OpenBatch(2, false);
    batchScript.choose = 1;  // a batch the caller would have been offered
    EXPECT_FALSE(module->StartTransaction(7)) << "the default answer is not to move to another batch";
    EXPECT_FALSE(module->TransactionBDS.Active());
    EXPECT_EQ(batchScript.shown, 0);
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    EXPECT_TRUE(log.filter("Not asked").join(' ').contains("The batch B2 is closed")) << log.join(" | ").toStdString();
}

TEST_F(DuesWithoutHost, AMessageIsKeptForTheCallerInsteadOfShown) {
    struct Chooser : TCustDuesActivityDataForm {
        QString DefaultActivityCode() override { return QStringLiteral("N"); }
        void SetupActivity(const QString& code, bool) override {
            if (code == "N")
                throw std::runtime_error("no initiation form");
        }
    };
    auto chooser = std::make_unique<Chooser>();
    chooser->CurrentUser = module->CurrentUser;
    chooser->OptionValue = module->OptionValue;
    chooser->InitializeGlobals();
    module = std::move(chooser);
    module->OpenBatchForWork(1);
    ASSERT_TRUE(module->StartTransaction(7));
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    ASSERT_EQ(module->UntoldMessages.size(), 1);
    EXPECT_TRUE(module->UntoldMessages[0].startsWith("An error occurred while trying to create activity \"N\"."));
}

// The charge-items window is the host's: without one nothing is shown and the items stay as they are.
TEST_F(DuesWithoutHost, TheChargeItemsAreNotShownAndStayAsTheyAre) {
    module->OpenBatchForWork(1);
    ASSERT_TRUE(module->StartTransaction(7));
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 102));
    const bool readOnly = module->AllChargeItemsBDS.ReadOnly();
    module->ShowChargeItems(true, module->UnpaidChargeBDS);
    EXPECT_EQ(module->AllChargeItemsBDS.ReadOnly(), readOnly);
    EXPECT_FALSE(module->AllChargeItemsBDS.RangeActive());
    EXPECT_EQ(module->AllChargeItemsBDS.RecordCount(), 4);
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

}  // namespace
}  // namespace dues::test
