// " Data Model Synchronization" offscreen: the list over the replacement cell, the OK check, and the
// dialog as the query build shows it.
#include "PromptFixture.h"
#include "querywriter/dialogs/MpqSyncDialog.h"
#include "support/ModalDialogDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using modal_dialogs::WhenModal;

namespace {

// Starts each test with a query on two model tables, Member and Dues, with one value from each.
// The tests then rename tables or fields in the model, which leaves the query with the old names
// and gives the dialog something to match.
class SyncDialogTest : public PromptFixture {
protected:
    void SetUp() override {
        PromptFixture::SetUp();
        member_ = Add("Member");
        dues_ = Add("Dues");
        Value(member_, "LAST_NAME", "Last Name");
        Value(dues_, "AMOUNT", "Amount");
    }
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so
    // the helper emits it by hand to stand for one. The assertion leaves only this helper: after
    // an unknown text the calling test still goes on.
    static void Choose(TfrmMpqSync& dialog, const QString& text) {
        const int index = dialog.cmbSync->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        dialog.cmbSync->setCurrentIndex(index);
        emit dialog.cmbSync->activated(index);
    }
    QString member_, dues_;
};

TEST_F(SyncDialogTest, ARowWithoutReplacementKeepsTheDialogOpen) {
    TmpqSyncRequest request;
    request.Model = &model_;
    request.Rows = {TmpqSyncRow{QStringLiteral("Dues"), {}, {}, {}}, TmpqSyncRow{QStringLiteral("Staff"), {}, {}, {}}};
    TfrmMpqSync dialog;
    dialog.Setup(request);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral(" Data Model Synchronization"));
    EXPECT_EQ(dialog.lblMismatch->text(), QStringLiteral("Table aliases in the query do not match the Data Model."));
    EXPECT_EQ(dialog.grdSync->rowCount(), 41);
    EXPECT_EQ(dialog.grdSync->currentColumn(), 1);
    ASSERT_TRUE(dialog.cmbSync->isVisible());
    // visualRect is in the coordinates of the grid's viewport and geometry in those of the list's
    // parent, so the two agree only while the list is placed relative to the viewport.
    EXPECT_EQ(dialog.cmbSync->geometry(), dialog.grdSync->visualRect(dialog.grdSync->model()->index(0, 1)));
    EXPECT_EQ(dialog.cmbSync->count(), 3) << "the model's tables";
    // Only the first row gets its replacement, so the OK check passes Dues and stops at Staff.
    Choose(dialog, QStringLiteral("Employer"));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: The new name for [Staff] has not been assigned"));
    EXPECT_EQ(dialog.grdSync->currentRow(), 1) << "the row to assign is chosen";
    // A row without a name cannot be chosen: the choice stays on the last named row.
    dialog.grdSync->setCurrentCell(5, 0);
    // The call asked for row 5, column 0; both parts are put back, to the last named row and to
    // the replacement column.
    EXPECT_EQ(dialog.grdSync->currentRow(), 1);
    EXPECT_EQ(dialog.grdSync->currentColumn(), 1);
    Choose(dialog, QStringLiteral("Member"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The choices arrive in the caller's own request, so it has to outlive the dialog; it is
    // declared first for that reason too.
    EXPECT_EQ(request.Rows[0].Replacement, QStringLiteral("Employer"));
    EXPECT_EQ(request.Rows[1].Replacement, QStringLiteral("Member"));
}

TEST_F(SyncDialogTest, FieldModeListsTheFieldsOfTheRowsTable) {
    // The query values were made in SetUp with LAST_NAME and AMOUNT. Renaming these fields in the
    // model afterwards leaves one unmatched field in each table, hence the two rows below.
    for (const char* table : {"Member", "Dues"}) {
        const int index = model_.GetTableAliasIndex(QString::fromLatin1(table));
        TmpqTable* t = model_.Table(index);
        const bool member = QString::fromLatin1(table) == u"Member";
        ASSERT_TRUE(model_.RenameField(index, t->GetFieldAliasIndex(member ? QStringLiteral("LAST_NAME") : QStringLiteral("AMOUNT")),
                                       member ? QStringLiteral("SURNAME") : QStringLiteral("PAID_AMOUNT")));
    }
    TmpqSyncRequest request = UnmatchedFields(Step(), model_);
    ASSERT_EQ(request.Rows.size(), 2u);
    TfrmMpqSync dialog;
    dialog.Setup(request);
    dialog.show();
    EXPECT_EQ(dialog.lblMismatch->text(), QStringLiteral("Field aliases in the query do not match the Data Model."));
    EXPECT_TRUE(dialog.grdSync->isColumnHidden(2) && dialog.grdSync->isColumnHidden(3));
    // Reads the list afresh at each call, because the dialog refills it when the current row
    // changes.
    auto items = [&] {
        QStringList list;
        for (int i = 0; i < dialog.cmbSync->count(); ++i)
            list << dialog.cmbSync->itemText(i);
        return list;
    };
    EXPECT_EQ(items(), model_.ListFields(QStringLiteral("Member")));
    Choose(dialog, QStringLiteral("SURNAME"));
    dialog.grdSync->setCurrentCell(1, 0);
    EXPECT_EQ(items(), model_.ListFields(QStringLiteral("Dues")));
    Choose(dialog, QStringLiteral("PAID_AMOUNT"));
    // The list was refilled for Dues in between, so SURNAME can only come back from what the first
    // row's cell kept.
    dialog.grdSync->setCurrentCell(0, 1);
    EXPECT_EQ(dialog.cmbSync->currentText(), QStringLiteral("SURNAME")) << "the list shows the cell's text";
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(ApplySync(Step(), request));
    // Value 1 is the Dues value, as SetUp adds it after the Member one.
    EXPECT_EQ(Step().Value(1)->Expression, QStringLiteral("PAID_AMOUNT"));
}

TEST_F(SyncDialogTest, TheBuildShowsTheDialogAndBuildsWithTheMappedTable) {
    ASSERT_TRUE(model_.RenameTable(model_.GetTableAliasIndex(QStringLiteral("Dues")), QStringLiteral("Payments")));
    // Cancelled: the check fails and nothing is built.
    WhenModal<TfrmMpqSync>([](TfrmMpqSync* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); });
    // The click has to be arranged before the build, because BuildQuery does not return until its
    // modal dialog is closed.
    EXPECT_FALSE(document_->BuildQuery());
    // Cancel leaves the old table name in the step, so the next build finds the same mismatch and
    // asks again.
    EXPECT_EQ(Step().TableByAlias(dues_)->TableName(), QStringLiteral("Dues"));
    WhenModal<TfrmMpqSync>([](TfrmMpqSync* dialog) {
        EXPECT_EQ(dialog->grdSync->item(0, 0)->text(), QStringLiteral("Dues"));
        Choose(*dialog, QStringLiteral("Payments"));
        dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    ASSERT_TRUE(document_->BuildQuery()) << LastMessage().toStdString();
    EXPECT_EQ(Step().TableByAlias(dues_)->TableName(), QStringLiteral("Payments"));
    // The mapping changes the model name that the step refers to, from Dues to Payments. The
    // database table behind it is still QW_DUES, and that is the name the SQL needs.
    EXPECT_TRUE(document_->SQL.join(u'\n').contains(QStringLiteral("QW_DUES")));
}

}  // namespace
