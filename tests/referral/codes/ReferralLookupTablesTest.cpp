// The referral lookup tables on a new office's database: a code row is added, changed and deleted
// through the navigator under the grid, as in the general lookup tables editor.
#include "components/grid/tvnDBNav.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/registry/RegistryStore.h"
#include "referral/codes/ReferralLookupEntryForm.h"
#include "support/NoBDEFixture.h"

#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Runs the lookup editor's navigator through insert, edit and delete on the Regions table,
// checking each step with a query of its own. The fixture points the registry store at a temporary
// folder, so saved settings stay apart from those of other runs.
class ReferralLookupTables : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        TRegistry::SetStoreFolder(registryDir_.path());
    }
    // The store folder is reset while the temporary directory still exists, since members are
    // destroyed after TearDown.
    void TearDown() override {
        TRegistry::SetStoreFolder(QString());
        NoBDEFixture::TearDown();
    }
    // Finds the node by its caption and makes it current, which is what opens the table's dataset.
    // An unknown caption fails the test.
    void Select(TReferralLookupEntryForm& form, const QString& caption) {
        for (int i = 0; i < form.TableNameList.size(); ++i)
            if (form.NodeAt(i)->text(0) == caption) {
                form.LookupTreeView()->setCurrentItem(form.NodeAt(i));
                return;
            }
        ADD_FAILURE() << "no node " << caption.toStdString();
    }
    QTemporaryDir registryDir_;
    TDialogTestScope dialogs_;
};

TEST_F(ReferralLookupTables, TheNavigatorUnderTheGridAddsChangesAndDeletesARow) {
    TReferralLookupEntryForm form;
    // Completes the form before any node is looked up.
    form.FinishCreation();
    Select(form, QStringLiteral("Regions"));
    TtvnSQLDataSet& regions = form.LookupSDS();
    ASSERT_TRUE(regions.Active());
    TtvnDBNavigator* navigator = form.LookupNavigator();
    ASSERT_NE(navigator, nullptr);
    // The form is never shown, so isVisible would be false; isVisibleTo asks whether the navigator
    // would appear along with it.
    EXPECT_TRUE(navigator->isVisibleTo(&form));
    ASSERT_TRUE(navigator->Button(nbInsert)->isEnabled());

    navigator->BtnClick(nbInsert);
    // The fields can be filled only once the dataset is in insert state.
    ASSERT_EQ(regions.State(), dsInsert);
    regions.FieldByName(QStringLiteral("REGION_CODE"))->SetAsString(QStringLiteral("NORTH"));
    regions.FieldByName(QStringLiteral("REGION_DESCRIPTION"))->SetAsString(QStringLiteral("North county"));
    navigator->BtnClick(nbPost);
    EXPECT_EQ(Scalar(QStringLiteral("select REGION_DESCRIPTION from REGION where REGION_CODE = 'NORTH'")).toString(),
              QStringLiteral("North county"));

    // Edits the current row, which is still the one just posted.
    navigator->BtnClick(nbEdit);
    regions.FieldByName(QStringLiteral("REGION_DESCRIPTION"))->SetAsString(QStringLiteral("North"));
    navigator->BtnClick(nbPost);
    EXPECT_EQ(Scalar(QStringLiteral("select REGION_DESCRIPTION from REGION where REGION_CODE = 'NORTH'")).toString(),
              QStringLiteral("North"));

    // The answer is queued first because the question comes up inside the delete click.
    TDialogTestHook::Push(mrOk);  // "Delete record?"
    navigator->BtnClick(nbDelete);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from REGION")).toInt(), 0);
}

}  // namespace
