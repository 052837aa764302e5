// "Manage Imports" offscreen, opened by the flexible import's "Setup": a new specification and a
// value position posted through the grids are in the database at once; a name too long is refused.
#include "integrations/imports/flex/CustFlexImport.h"
#include "integrations/imports/flex/CustManageFlexImport.h"
#include "integrations/imports/flex/FlexSpecificationStore.h"
#include "platform/data/DatabaseError.h"
#include "support/shell/ShellFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Follows one specification, MEMBERS, from the grids of the manage window into the tables, back
// into the flexible import's combo, and out again through the store. The steps build on one
// another: the detail row belongs to the specification posted before it, and the delete at the end
// has to take that row along.
class ManageImports : public ShellFixture {};

TEST_F(ManageImports, RowsPostedThroughTheGridsAreWrittenAtOnce) {
    TFlexImportForm flex;
    flex.show();
    flex.ManageImportBtn->click();
    TManageFlexImportForm* manage = flex.ManageForm();
    ASSERT_NE(manage, nullptr);
    EXPECT_TRUE(manage->isVisible());
    manage->SpecInsertButton->click();
    const int row = manage->SpecificationGrid->currentRow();
    manage->SpecificationGrid->item(row, 0)->setText(QStringLiteral("MEMBERS"));
    // This cell is given a new item, which the table widget then owns; the cells in columns 0 and
    // 3 are edited in place.
    manage->SpecificationGrid->setItem(row, 1, new QTableWidgetItem(QStringLiteral("1")));
    manage->SpecificationGrid->item(row, 3)->setCheckState(Qt::Checked);
    manage->PostSpecification();
    EXPECT_EQ(Count("IMPORT_SPECIFICATION where IMPORT_NAME = 'MEMBERS' and SKIP_LINE_COUNT = 1 and ALLOW_NEW_MEMBER = 'T'"), 1);

    manage->DetailInsertButton->click();
    const int detail = manage->DetailGrid->currentRow();
    manage->DetailGrid->item(detail, 1)->setText(QStringLiteral("0"));
    // The target field is picked in a combo box set into the cell, so it is reached through
    // cellWidget and not through item.
    qobject_cast<QComboBox*>(manage->DetailGrid->cellWidget(detail, 2))->setCurrentText(QStringLiteral("MEMBER_ID"));
    manage->PostDetail();
    EXPECT_EQ(Count("IMPORT_SPECIFICATION_DETAIL where IMPORT_NAME = 'MEMBERS' and FIELD_POSITION = 0 and "
                    "TARGET_FIELD_NAME = 'MEMBER_ID'"),
              1);
    flex.ReadSpecifications();
    EXPECT_EQ(flex.ImportCombo->findText(QStringLiteral("MEMBERS")), 1);

    TFlexSpecificationStore store(Db());
    TFlexSpecificationRow tooLong;
    // A name of 36 characters, handed straight to the store: the refusal comes from there and
    // needs no grid.
    tooLong.ImportName = QString(36, u'X');
    EXPECT_THROW(store.SaveSpecification(tooLong, QString()), EDatabaseError);
    EXPECT_THROW(store.SaveDetail(QStringLiteral("MEMBERS"), {1, QStringLiteral("CREDIT_BALANCE")}, -1), EDatabaseError);
    store.DeleteSpecification(QStringLiteral("MEMBERS"));
    // Deleting the specification also removed its detail row for position 0.
    EXPECT_EQ(Count("IMPORT_SPECIFICATION_DETAIL"), 0);
}

}  // namespace
