// The reconcile dialog of a batch apply, shown from a client data set's reconcile handler and driven
// through its widgets: its columns and actions per kind of change, the filters, and what the chosen
// action does to the apply.
#include "components/reconcile/UpdateErrorDialogDriver.h"

#include "components/reconcile/ReconcileActionGroup.h"
#include "components/reconcile/tvnDefaultReconcileError.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/TypedFields.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <map>

using namespace update_error_dialogs;

namespace {

// Refuses each change the first time it sees it, reporting the server values it was given; records
// the names each accepted change carried.
class RefusingResolver : public TUpdateResolver {
public:
    // Field name to the value the server is said to hold now. A field not listed here gets no
    // conflicting value in the dialog.
    std::map<QString, QVariant> serverValues;
    // With this set a change is never accepted, so the refusal does not depend on how often the
    // change is sent.
    bool refuseAlways = false;
    QStringList acceptedNames;

    // Plays the server's part in an apply. A refusal is an exception, which leads the data set to
    // its reconcile handler; a normal return accepts the change.
    void ResolveChange(TChangeRecord& change) override {
        TClientDataSet& ds = change.DataSet();
        // The flag belongs to the resolver and not to a change, so only the very first call is
        // refused. That is enough here, as each test applies a single change.
        if (refuseAlways || !refused_) {
            refused_ = true;
            // The server values must be set before the throw, because the dialog opened for the
            // refusal shows them.
            for (const auto& [name, value] : serverValues)
                change.SetCurValue(*ds.FieldByName(name), value);
            throw EDatabaseError(QStringLiteral("Record changed by another user"));
        }
        // Written as NAME/PHONE, so one string shows the corrected field beside one that was left
        // alone, for example Bobby/555.
        acceptedNames << change.NewValue(*ds.FieldByName(QStringLiteral("NAME"))).toString() + u'/' +
                             change.NewValue(*ds.FieldByName(QStringLiteral("PHONE"))).toString();
    }

private:
    bool refused_ = false;
};

// Each test makes one change, registers a script for the dialog and calls ApplyUpdates. The
// resolver refuses the change, the handler shows the dialog, and the script's answer goes back to
// the data set through the action parameter. answered_ keeps that answer for checking after the
// apply.
class ReconcileErrorFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ds_.SetName(QStringLiteral("Members"));
        ds_.AddField<TIntegerField>(QStringLiteral("MEMBER_ID"));
        name_ = ds_.AddField<TStringField>(QStringLiteral("NAME"));
        phone_ = ds_.AddField<TStringField>(QStringLiteral("PHONE"));
        ds_.AddField<TBlobField>(QStringLiteral("PHOTO"));
        ds_.CreateDataSet();
        ds_.AppendRecord({1, QStringLiteral("Ann"), QStringLiteral("555"), QByteArray("\x01\x02")});
        // Makes the appended row the unchanged starting point. Without this the row would itself
        // be a pending insert, and later edits would not be reported as modifications of an
        // existing record.
        ds_.MergeChangeLog();
        ds_.SetResolver(&resolver_);
        ds_.OnReconcileError = [this](TClientDataSet& ds, const EDatabaseError& e, TUpdateKind kind,
                                      TReconcileAction& action) {
            // context_ is read when the handler runs, so a test can set it at any time before
            // ApplyUpdates.
            action = ShowReconcileErrorDialog(&ds, kind, e, context_);
            answered_.push_back(action);
        };
    }
    void EditName(const QString& name) {
        ds_.Edit();
        name_->SetAsString(name);
        // Post completes the edit, so that the apply finds it as a pending change.
        ds_.Post();
    }

    TClientDataSet ds_;
    TField* name_;
    TField* phone_;
    RefusingResolver resolver_;
    // Extra text for the error box, shown on a line below the exception's message. The tests that
    // leave it empty do not check the message.
    QString context_;
    std::vector<TReconcileAction> answered_;
};

// Reads the buttons in index order, the same order the scripts use when they click Item(i).
QStringList ActionTexts(const TtvnDefaultReconcileErrorForm* form) {
    QStringList texts;
    for (int i = 0; i < form->ActionGroup->Count(); ++i)
        texts << form->ActionGroup->Item(i)->text();
    return texts;
}

}  // namespace

TEST_F(ReconcileErrorFormTest, ConflictingEditShowsFourColumnsAndFiveActions) {
    EditName(QStringLiteral("Bob"));
    resolver_.serverValues = {{QStringLiteral("NAME"), QStringLiteral("Anne")}, {QStringLiteral("PHONE"), QStringLiteral("556")}};
    context_ = QStringLiteral("Table MEMBER");
    WhenModal<TtvnDefaultReconcileErrorForm>([](TtvnDefaultReconcileErrorForm* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Update Error - Members"));
        EXPECT_EQ(form->UpdateType->text(), QStringLiteral("Modified"));
        EXPECT_EQ(form->ErrorMsg->toPlainText(), QStringLiteral("Record changed by another user\nTable MEMBER"));
        EXPECT_TRUE(form->ErrorMsg->isReadOnly());
        EXPECT_EQ(Titles(form->UpdateData),
                  (QStringList{"Field Name", "Modified Value", "Conflicting Value", "Original Value"}));
        EXPECT_EQ(ActionTexts(form), (QStringList{"Skip - Do not update this record", "Cancel - Drop all changes",
                                                  "Correct - Fix the local data",
                                                  "Refresh - Cancel and get current data",
                                                  "Merge - Post changes to database"}));
        // Skip is the action selected at opening, so pressing OK straight away answers raSkip.
        EXPECT_EQ(form->SelectedAction(), raSkip);
        EXPECT_TRUE(form->ConflictsOnly->isChecked());
        EXPECT_TRUE(form->ChangedOnly->isEnabled());
        auto rows = Rows(form->UpdateData);
        // The conflicts filter is on at opening and keeps the fields that have a server value:
        // NAME and PHONE, but not MEMBER_ID or PHOTO.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], (QStringList{"NAME", "Bob", "Anne", "Ann"}));
        // PHONE was not edited here, so its modified column shows the placeholder while the
        // server's 556 stands beside the original 555.
        EXPECT_EQ(rows[1], (QStringList{"PHONE", "<Unchanged>", "556", "555"}));

        form->ConflictsOnly->click();
        rows = Rows(form->UpdateData);
        ASSERT_EQ(rows.size(), 4u);
        // The blob's bytes are not printed; a fixed text stands in for them in the original
        // column.
        EXPECT_EQ(rows[3], (QStringList{"PHOTO", "<Unchanged>", "<Unchanged>", "(Binary)"}));

        form->ActionGroup->Item(3)->click();  // Refresh
        rows = Rows(form->UpdateData);
        // With the filter off MEMBER_ID takes row 0, so NAME is now row 1. Refresh replaces the
        // user's Bob by the placeholder and shows the server's Anne as the original value as well.
        EXPECT_EQ(rows[1], (QStringList{"NAME", "<Unchanged>", "Anne", "Anne"}));
        EXPECT_EQ(rows[0], (QStringList{"MEMBER_ID", "<Unchanged>", "<Unchanged>", "1"}));
        form->BitBtn2->click();  // Cancel
    });
    // The result counts the changes that could not be applied: 1 here, and 0 where a correction is
    // accepted.
    EXPECT_EQ(ds_.ApplyUpdates(-1), 1);
    ASSERT_EQ(answered_.size(), 1u);
    EXPECT_EQ(answered_[0], raAbort);
    // Cancelling the dialog does not drop the edit, which stays pending in the data set.
    EXPECT_EQ(ds_.ChangeCount(), 1);
}

TEST_F(ReconcileErrorFormTest, DeletedRowShowsItsOriginalValuesAndThreeActions) {
    resolver_.refuseAlways = true;
    ds_.Delete();
    WhenModal<TtvnDefaultReconcileErrorForm>([](TtvnDefaultReconcileErrorForm* form) {
        EXPECT_EQ(form->UpdateType->text(), QStringLiteral("Deleted"));
        EXPECT_EQ(Titles(form->UpdateData), (QStringList{"Field Name", "Original Value"}));
        EXPECT_EQ(form->ActionGroup->Count(), 3);
        // With a single column of values there is nothing to compare, so both filters are disabled
        // and all four fields are listed.
        EXPECT_FALSE(form->ConflictsOnly->isEnabled());
        EXPECT_FALSE(form->ChangedOnly->isEnabled());
        auto rows = Rows(form->UpdateData);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[1], (QStringList{"NAME", "Ann"}));
        form->BitBtn1->click();  // OK with Skip
    });
    EXPECT_EQ(ds_.ApplyUpdates(-1), 1);
    ASSERT_EQ(answered_.size(), 1u);
    EXPECT_EQ(answered_[0], raSkip);
}

// The resolver refuses once and then accepts, so this test follows a correction through the dialog
// and back to the resolver in a second attempt.
TEST_F(ReconcileErrorFormTest, CorrectSendsTheEditedValueAndKeepsTheOthers) {
    EditName(QStringLiteral("Bob"));
    resolver_.serverValues = {{QStringLiteral("NAME"), QStringLiteral("Anne")}};
    WhenModal<TtvnDefaultReconcileErrorForm>([](TtvnDefaultReconcileErrorForm* form) {
        int nameRow = RowOf(form->UpdateData, QStringLiteral("NAME"));
        EXPECT_FALSE(TypeIntoCell(form->UpdateData, nameRow, 1, QStringLiteral("X")));  // Skip: no editing
        form->ActionGroup->Item(2)->click();                                             // Correct
        EXPECT_FALSE(TypeIntoCell(form->UpdateData, nameRow, 2, QStringLiteral("X")));
        EXPECT_TRUE(TypeIntoCell(form->UpdateData, nameRow, 1, QStringLiteral("Bobby")));
        form->BitBtn1->click();
    });
    // The refused change is sent again after Correct. That second call is accepted, so the apply
    // ends with no errors although the dialog was shown.
    EXPECT_EQ(ds_.ApplyUpdates(-1), 0);
    ASSERT_EQ(answered_.size(), 1u);
    EXPECT_EQ(answered_[0], raCorrect);
    // Exactly one entry: the refused call throws before it reaches the list. PHONE goes out as
    // 555, since only NAME was retyped.
    EXPECT_EQ(resolver_.acceptedNames, QStringList{"Bobby/555"});
    EXPECT_EQ(name_->AsString(), QStringLiteral("Bobby"));
}

TEST_F(ReconcileErrorFormTest, FiltersThatLeaveNoFieldShowNoRecords) {
    EditName(QStringLiteral("Bob"));
    resolver_.serverValues = {{QStringLiteral("PHONE"), QStringLiteral("556")}};
    WhenModal<TtvnDefaultReconcileErrorForm>([](TtvnDefaultReconcileErrorForm* form) {
        ASSERT_EQ(Rows(form->UpdateData).size(), 1u);  // PHONE: the only field with a server value
        // Both filters now apply together. NAME was changed but has no server value, and PHONE has
        // one but was not changed, so no field passes both.
        form->ChangedOnly->click();                     // ...but it was not changed here
        auto rows = Rows(form->UpdateData);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], (QStringList{"<No Records>", "", "", ""}));
        // Closing the dialog through reject() gives raAbort, the same answer as its Cancel button.
        form->reject();
    });
    ds_.ApplyUpdates(-1);
    ASSERT_EQ(answered_.size(), 1u);
    EXPECT_EQ(answered_[0], raAbort);
}

TEST_F(ReconcileErrorFormTest, InsertedRowNamesItsKindAndHasNoOriginalColumn) {
    resolver_.refuseAlways = true;
    // Only the first two of the four fields receive a value. PHONE and PHOTO stay empty, and the
    // changed filter leaves them out.
    ds_.AppendRecord({2, QStringLiteral("Cy")});
    WhenModal<TtvnDefaultReconcileErrorForm>([](TtvnDefaultReconcileErrorForm* form) {
        EXPECT_EQ(form->UpdateType->text(), QStringLiteral("Inserted"));
        EXPECT_EQ(Titles(form->UpdateData), (QStringList{"Field Name", "Inserted Value"}));
        form->ChangedOnly->click();
        auto rows = Rows(form->UpdateData);
        ASSERT_EQ(rows.size(), 2u);  // the fields given a value
        EXPECT_EQ(rows[1], (QStringList{"NAME", "Cy"}));
        form->BitBtn1->click();
    });
    EXPECT_EQ(ds_.ApplyUpdates(-1), 1);
    // The whole list is compared, so this also proves that the handler ran exactly once.
    EXPECT_EQ(answered_, std::vector<TReconcileAction>{raSkip});
}
