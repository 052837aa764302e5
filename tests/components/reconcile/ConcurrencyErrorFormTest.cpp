// The conflict dialog of an edit someone else changed meanwhile, driven through its widgets, and the
// answers ShowConcurrencyError gives without asking.
#include "components/reconcile/UpdateErrorDialogDriver.h"

#include "components/reconcile/ConcurrencyErrorForm.h"
#include "components/reconcile/ReconcileActionGroup.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace update_error_dialogs;

namespace {

// Drives the modal conflict dialog with scripted clicks and checks which action
// ShowConcurrencyError returns and what is left in the edited record. The fixture keeps a one-row
// data set in the middle of an edit, NAME going from Ann to Bob, and a conflict description that
// points at it. A test completes that description with rules and, where needed, server values. If
// it expects the dialog, it registers its script before the call, because ShowConcurrencyError
// returns only after the form has closed. Reading the fields afterwards shows whether the answer
// touched the local record.
class ConcurrencyErrorFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallConcurrencyErrorForm();
        ds_.SetName(QStringLiteral("Members"));
        ds_.AddField<TIntegerField>(QStringLiteral("MEMBER_ID"));
        name_ = ds_.AddField<TStringField>(QStringLiteral("NAME"));
        phone_ = ds_.AddField<TStringField>(QStringLiteral("PHONE"));
        phone_->SetDisplayLabel(QStringLiteral("Phone"));
        // A calculated field is present so that the tests can show it never becomes a row in the
        // grid.
        TField* calc = ds_.AddField<TStringField>(QStringLiteral("SHOWN"), fkCalculated);
        (void)calc;
        ds_.CreateDataSet();
        ds_.AppendRecord({1, QStringLiteral("Ann"), QStringLiteral("555")});
        // The edit is left open, without a Post, so that the dialog meets the record while it is
        // still being changed.
        ds_.Edit();
        name_->SetAsString(QStringLiteral("Bob"));
        conflict_.LocalDataSet = &ds_;
        // The values as they were before the edit, in field order: NAME is still Ann here although
        // the record now says Bob. The calculated field takes the last, empty place.
        conflict_.OldFieldValues = {QStringLiteral("1"), QStringLiteral("Ann"), QStringLiteral("555"), QString()};
    }
    // NAME changed by both sides; PHONE changed on the server only.
    void BothSidesChangedName() {
        // PostError holds the kinds of conflict for the whole record, while BadFields says which
        // field has which kind. The two are filled to agree with each other.
        conflict_.PostError = {peCurrentFieldChange, peDiffFieldChange};
        conflict_.BadFields = {{QStringLiteral("NAME"), peCurrentFieldChange}, {QStringLiteral("PHONE"), peDiffFieldChange}};
        // Server values travel as NAME=value strings and only for the fields that differ, so
        // MEMBER_ID has none.
        conflict_.ServerFieldValues = {QStringLiteral("NAME=Anne"), QStringLiteral("PHONE=556")};
    }

    TDialogTestScope hook_;
    TClientDataSet ds_;
    TField* name_;
    TField* phone_;
    // Holds the address of ds_. It is declared after ds_ and so is destroyed before it.
    TConcurrencyConflict conflict_;
};

}  // namespace

// Covers the answers that need no conflict dialog. No script is registered for a form here; only
// the message box answers are queued.
TEST_F(ConcurrencyErrorFormTest, AnswersWithoutAskingWhenTheRulesAllow) {
    struct Case {
        const char* name;
        TReconcileRules rules;
        TPostErrorSet errors;
        TReconcileAction expected;
    };
    const Case cases[] = {
        {"merge always, even a real conflict", rrMergeAlways, {peCurrentFieldChange}, raSkip},
        {"conflicts only, nothing changed on both sides", rrAlertConflictOnly, {peDiffFieldChange}, raMerge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conflict_.ReconcileRules = c.rules;
        conflict_.PostError = c.errors;
        EXPECT_EQ(ShowConcurrencyError(conflict_), c.expected);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // No message box was recorded for either case, so both answers came from the rules alone.
    EXPECT_TRUE(TDialogTestHook::Shown().empty());

    // A row deleted meanwhile is reported in a message box: OK erases it, anything else aborts.
    conflict_.PostError = {peRecordDeleted};
    // One answer is queued before each call, since the message box is answered from the queue and
    // not by a click.
    TDialogTestHook::Push(mrOk);
    EXPECT_EQ(ShowConcurrencyError(conflict_), raRefresh);
    TDialogTestHook::Push(mrCancel);
    EXPECT_EQ(ShowConcurrencyError(conflict_), raAbort);
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(TDialogTestHook::Shown().size(), 2u);
    const TDialogRequest& shown = TDialogTestHook::Shown()[0];
    EXPECT_EQ(shown.text, QStringLiteral("The record you edited was deleted by someone else while you were looking "
                                         "at it.\rThe record will be erased."));
    EXPECT_EQ(shown.type, mtError);
    EXPECT_EQ(shown.buttons, mbOKCancel);
}

TEST_F(ConcurrencyErrorFormTest, ConflictOnBothSidesOpensOnTheConflictingFieldWithMergeChosen) {
    BothSidesChangedName();
    conflict_.ReconcileRules = rrAlertConflictOnly;
    WhenModal<TConcurrencyErrorForm>([](TConcurrencyErrorForm* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Update Error - Members"));
        EXPECT_EQ(form->UpdateType->text(), QStringLiteral("Modified"));
        EXPECT_TRUE(form->UpdateType->font().bold());
        EXPECT_FALSE(form->ErrorMsg->isVisible());
        EXPECT_TRUE(form->ConflictsOnly->isChecked());
        EXPECT_TRUE(form->ConflictsOnly->isEnabled());
        EXPECT_FALSE(form->ChangedOnly->isChecked());
        EXPECT_EQ(form->ActionGroup->title(), QStringLiteral(" Reconcile Action "));
        // Four actions are offered when server values are known; without them the dialog offers
        // two. The count is asserted before the items are read by index.
        ASSERT_EQ(form->ActionGroup->Count(), 4);
        QStringList items;
        for (int i = 0; i < form->ActionGroup->Count(); ++i)
            items << form->ActionGroup->Item(i)->text();
        EXPECT_EQ(items, (QStringList{"Cancel", "Correct", "Refresh", "Merge"}));
        // Index 3 is Merge. It is preselected, and pressing OK without another choice makes the
        // call return raMerge.
        EXPECT_EQ(form->ActionGroup->ItemIndex(), 3);
        EXPECT_EQ(Titles(form->UpdateData),
                  (QStringList{"Field Name", " Your Value", "Current Server Value", "Original Server Value"}));
        // Only NAME was changed on both sides. PHONE changed on the server alone, so the conflicts
        // filter hides it.
        auto rows = Rows(form->UpdateData);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], (QStringList{"NAME", "Bob", "Anne", "Ann"}));

        // Unchecking shows every data field (the calculated one stays out), with its own label.
        form->ConflictsOnly->click();
        rows = Rows(form->UpdateData);
        ASSERT_EQ(rows.size(), 3u);
        // Without a server value of its own, a field shows its original value in the server
        // column, so MEMBER_ID reads 1 in all three.
        EXPECT_EQ(rows[0], (QStringList{"MEMBER_ID", "1", "1", "1"}));
        EXPECT_EQ(rows[2], (QStringList{"Phone", "555", "556", "555"}));
        form->OKBtn->click();
    });
    EXPECT_EQ(ShowConcurrencyError(conflict_), raMerge);
    // Merge leaves the local edit as it was: the record keeps Bob and does not take the server's
    // Anne.
    EXPECT_EQ(name_->AsString(), QStringLiteral("Bob"));
}

TEST_F(ConcurrencyErrorFormTest, CorrectWritesTheTypedValueIntoTheField) {
    BothSidesChangedName();
    conflict_.ReconcileRules = rrAlertAlways;
    WhenModal<TConcurrencyErrorForm>([](TConcurrencyErrorForm* form) {
        EXPECT_TRUE(form->ChangedOnly->isChecked());
        ASSERT_EQ(Rows(form->UpdateData).size(), 2u);  // NAME and PHONE differ; MEMBER_ID does not
        // Rows move with the filters, so the row is looked up by its label. NAME has no display
        // label and appears under its field name.
        int nameRow = RowOf(form->UpdateData, QStringLiteral("NAME"));
        // Merge is chosen: the grid takes no typing.
        EXPECT_FALSE(TypeIntoCell(form->UpdateData, nameRow, 1, QStringLiteral("X")));
        form->ActionGroup->Item(1)->click();  // Correct
        // Even under Correct only column 1, the user's own value, can be typed into. Column 2
        // shows the server's value and stays closed.
        EXPECT_FALSE(TypeIntoCell(form->UpdateData, nameRow, 2, QStringLiteral("X")));
        EXPECT_TRUE(TypeIntoCell(form->UpdateData, nameRow, 1, QStringLiteral("Bobby")));
        EXPECT_EQ(form->UpdateData->item(nameRow, 1)->text(), QStringLiteral("Bobby"));
        // DataFields() is indexed by field and not by grid row: 0 is MEMBER_ID, 1 is NAME and 2 is
        // PHONE. Only the field that was typed into is marked as edited.
        EXPECT_TRUE(form->DataFields()[1].Edited);
        EXPECT_FALSE(form->DataFields()[2].Edited);
        form->OKBtn->click();
    });
    EXPECT_EQ(ShowConcurrencyError(conflict_), raCorrect);
    EXPECT_EQ(name_->AsString(), QStringLiteral("Bobby"));
    // PHONE was not typed into, so it keeps the local 555 although the server has 556.
    EXPECT_EQ(phone_->AsString(), QStringLiteral("555"));
}

TEST_F(ConcurrencyErrorFormTest, RefreshShowsTheServersValuesAndCancelAborts) {
    BothSidesChangedName();
    conflict_.ReconcileRules = rrAlertAlways;
    WhenModal<TConcurrencyErrorForm>([](TConcurrencyErrorForm* form) {
        form->ActionGroup->Item(2)->click();  // Refresh
        int nameRow = RowOf(form->UpdateData, QStringLiteral("NAME"));
        // Under Refresh the grid previews the outcome: the user's Bob gives way to a placeholder,
        // and the original column takes the server's Anne in place of Ann.
        EXPECT_EQ(form->UpdateData->item(nameRow, 1)->text(), QStringLiteral("<Unchanged>"));
        EXPECT_EQ(form->UpdateData->item(nameRow, 3)->text(), QStringLiteral("Anne"));
        form->CancelBtn->click();
    });
    // Cancel wins over the chosen action: Refresh was selected, yet the call returns raAbort and
    // the record keeps Bob.
    EXPECT_EQ(ShowConcurrencyError(conflict_), raAbort);
    EXPECT_EQ(name_->AsString(), QStringLiteral("Bob"));
}

TEST_F(ConcurrencyErrorFormTest, WithoutServerValuesTheChangedFilterLeavesNoRecords) {
    // PostError, BadFields and ServerFieldValues stay as the fixture left them, so the dialog has
    // nothing from the server to compare with.
    conflict_.ReconcileRules = rrAlertAlways;
    WhenModal<TConcurrencyErrorForm>([](TConcurrencyErrorForm* form) {
        EXPECT_EQ(Titles(form->UpdateData), (QStringList{"Field Name", " Your Value", "Original Server Value"}));
        EXPECT_FALSE(form->ConflictsOnly->isEnabled());
        EXPECT_TRUE(form->ChangedOnly->isChecked());
        ASSERT_EQ(form->ActionGroup->Count(), 2);
        EXPECT_EQ(form->ActionGroup->SelectedAction(), raCorrect);
        auto rows = Rows(form->UpdateData);
        // The placeholder is a real grid row, so an empty result still counts as one row, with
        // blanks in the remaining columns.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], (QStringList{"<No Records>", "", ""}));
        form->ChangedOnly->click();
        // With the filter off, the three data fields appear; the calculated one is still left out.
        EXPECT_EQ(Rows(form->UpdateData).size(), 3u);
        form->OKBtn->click();
    });
    EXPECT_EQ(ShowConcurrencyError(conflict_), raCorrect);
    EXPECT_EQ(name_->AsString(), QStringLiteral("Bob"));
}
