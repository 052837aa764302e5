// The text prompt and the lookup table editor, driven through their widgets.
#include "components/prompts/EditLookupDlg.h"
#include "components/prompts/GetMeAString.h"

#include "support/EditKeys.h"
#include "components/edits/PictureMaskEdit.h"
#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "db/datasets/tvnSQLDataset.h"
#include "db/datasets/tvnSQLTableList.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/ModalDialogDriver.h"
#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using modal_dialogs::WhenModal;

// GetMeAString blocks until its dialog closes, so the steps for the dialog are handed to WhenModal
// beforehand. Its last three arguments switch on required input, upper case and password display,
// in that order.
TEST(GetMeAString, PasswordsShowAsterisksAndUpperCaseTypesCapitals) {
    TDialogTestScope dialogs;
    QString value = "old";
    WhenModal<TGetMeAStringDlg>([](TGetMeAStringDlg* dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Batch password");
        EXPECT_EQ(dlg->PromptLabel->text(), "Enter the batch password:");
        EXPECT_EQ(dlg->Edit1->text(), "old");
        dlg->Edit1->clear();
        TypeKeys(dlg->Edit1, "abc1");
        // Only the display is masked, one asterisk for each of the four characters; the field's
        // real text is what comes back as "ABC1".
        EXPECT_EQ(dlg->Edit1->displayText(), "****");
        dlg->Button1->click();
    });
    EXPECT_TRUE(GetMeAString("Batch password", "Enter the batch password:", value, false, true, true));
    EXPECT_EQ(value, "ABC1");
}

TEST(GetMeAString, RequiredInputKeepsThePromptOpenAndCancelKeepsTheValue) {
    TDialogTestScope dialogs;
    QString value;
    WhenModal<TGetMeAStringDlg>([](TGetMeAStringDlg* dlg) {
        // The complaint about the empty input is itself a dialog and needs its answer queued
        // before the click that raises it.
        TDialogTestHook::Push(mrOk);
        dlg->Button1->click();
        EXPECT_TRUE(dlg->isVisible());
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
        EXPECT_EQ(TDialogTestHook::Shown()[0].text, "Please entered required information");
        TypeKeys(dlg->Edit1, "x");
        dlg->Button1->click();
    });
    EXPECT_TRUE(GetMeAString("Code", "Code:", value, true));
    EXPECT_EQ(value, "x");

    value = "kept";
    WhenModal<TGetMeAStringDlg>([](TGetMeAStringDlg* dlg) {
        // The typed text is given up on cancel: value is written only when the prompt is
        // confirmed.
        TypeKeys(dlg->Edit1, "zzz");
        dlg->Button2->click();
    });
    EXPECT_FALSE(GetMeAString("Code", "Code:", value));
    EXPECT_EQ(value, "kept");

    // No WhenModal is needed here, since the queued text replaces the dialog. It still passes
    // through the upper case conversion.
    TDialogTestHook::PushInput("queued");
    EXPECT_TRUE(GetMeAString("Code", "Code:", value, false, true));
    EXPECT_EQ(value, "QUEUED") << "a queued test answer stands in for the person";
}

// Stands in for a combo box with the two things the editor asks of it, a table and its columns.
// The second column names a field the table lacks, to see it dropped. The table is not owned and
// must outlive the object.
class FakeLookupCombo : public ItvnLookupCombo {
public:
    explicit FakeLookupCombo(TDataSet* table) : table_(table) {}
    TDataSet* LookupTable() const override { return table_; }
    QStringList Selected() const override { return {"DESCRIPTION\t30\tName", "NO_SUCH_FIELD\t5\tGone"}; }

private:
    TDataSet* table_;
};

// Each test edits its own small lookup table with the single row A / Alpha. Edit rights come from
// a function installed for the whole process, so a test has to install what it needs before
// opening the editor.
class EditLookupTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("create table PROBE_LOOKUP_CODE (CODE varchar(12) not null primary key, DESCRIPTION varchar(40))");
        Exec("insert into PROBE_LOOKUP_CODE (CODE, DESCRIPTION) values ('A', 'Alpha')");
        TableIndexManager().Clear();
    }
    void TearDown() override {
        // Left in place, the function would also answer for later tests, and the one that expects
        // a refusal without installed rights would fail.
        SetLookupEditRights(nullptr);
        NoBDEFixture::TearDown();
    }
    // A template, because the tests open both the batch data set and the plain SQL data set in the
    // same way.
    template <class DataSet>
    void OpenOn(DataSet& ds) {
        ds.SetName("LookupSDS");
        ds.SetDatabaseName(TestDatabaseName());
        ds.SetSQLText("select CODE, DESCRIPTION from PROBE_LOOKUP_CODE order by CODE");
        ds.Open();
    }
    // The installed function returns the permission and reports view-only through its reference
    // parameter. It captures by value because it is called long after Rights has returned.
    void Rights(bool allowed, bool viewOnly) {
        SetLookupEditRights([allowed, viewOnly](bool& only) {
            only = viewOnly;
            return allowed;
        });
    }
    QString Description(const char* code) {
        return db_->Scalar("select DESCRIPTION from PROBE_LOOKUP_CODE where CODE = ?", {QString::fromLatin1(code)}).toString();
    }
    int Rows() { return Scalar("select count(*) from PROBE_LOOKUP_CODE").toInt(); }
    TDialogTestScope dialogs;
};

TEST_F(EditLookupTest, NewRowsTakeTheCodeOrTheDescriptionFromEachOtherAndAreWritten) {
    Rights(true, false);
    TtvnBatchSQLDataset ds;
    OpenOn(ds);
    int ownBeforePost = 0;
    // Set before the editor opens, to prove that the editor's own handler calls this one too. The
    // count is 1 after B, 2 after Gamma and 3 after C, which is posted once the dialog has closed.
    ds.BeforePost = [&](TDataSet&) { ++ownBeforePost; };
    WhenModal<TEditLookupDlg>([&](TEditLookupDlg* dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Edit Lookup Values");
        // With no caption given, the prompt is built from the table's name, with blanks for the
        // underscores.
        EXPECT_EQ(dlg->PromptLabel->text(), "Enter / Edit values for PROBE LOOKUP CODE");
        EXPECT_FALSE(dlg->bbCancel->isVisible());
        EXPECT_EQ(dlg->CodeField, ds.FieldByName("CODE"));
        EXPECT_EQ(dlg->DescriptionField, ds.FieldByName("DESCRIPTION"));
        EXPECT_EQ(ds.FieldByName("DESCRIPTION")->DisplayLabel(), "DESCRIPTION");
        // The record picker's grid, editable here; a double-click chooses nothing and closes nothing.
        EXPECT_FALSE(dlg->wwDBGrid1->ReadOnly());
        emit dlg->wwDBGrid1->doubleClicked(dlg->wwDBGrid1->model()->index(0, 0));
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_FALSE(dlg->DoubleClicked);
        dlg->wwDBNavigator1->BtnClick(nbInsert);
        // Only the code is filled in, so posting must copy B to the description. The next row goes
        // the other way, from description to code.
        ds.FieldByName("CODE")->SetAsString("B");
        dlg->wwDBNavigator1->BtnClick(nbPost);
        dlg->wwDBNavigator1->BtnClick(nbInsert);
        ds.FieldByName("DESCRIPTION")->SetAsString("Gamma");
        // The second insert is still unposted here; closing with OK has to post it and write it to
        // the table.
        dlg->bbOK->click();
    });
    EditLookupValues(nullptr, &ds, 0, 0, true, QString());
    EXPECT_EQ(ownBeforePost, 2) << "the data set's own handler still ran";
    EXPECT_EQ(Description("B"), "B");
    EXPECT_EQ(Description("Gamma"), "Gamma") << "the pending insert was posted and written";
    // No change is left waiting in the data set, so both rows have reached the table.
    EXPECT_EQ(ds.ChangeCount(), 0);
    ds.Append();
    ds.FieldByName("CODE")->SetAsString("C");
    ds.Post();
    EXPECT_EQ(ds.FieldByName("DESCRIPTION")->AsString(), "") << "the dialog's handler is gone";
    EXPECT_EQ(ownBeforePost, 3);
}

TEST_F(EditLookupTest, ViewOnlyLetsNoChangeReachTheTable) {
    Rights(true, true);
    TtvnSQLDataSet ds;
    OpenOn(ds);
    WhenModal<TEditLookupDlg>([&](TEditLookupDlg* dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Lookup Values");
        EXPECT_EQ(dlg->PromptLabel->text(), "Lookup values for Codes");
        EXPECT_TRUE(dlg->wwDBGrid1->ReadOnly());
        // The buttons are both hidden and disabled, so an attempt to change something has to come
        // from code, as below.
        for (TtvnNavigateBtn b : {nbInsert, nbDelete, nbPost, nbCancel}) {
            EXPECT_FALSE(dlg->wwDBNavigator1->Button(b)->isVisible()) << b;
            EXPECT_FALSE(dlg->wwDBNavigator1->ButtonEnabled(b)) << b;
        }
        TDialogTestHook::Push(mrOk);
        dlg->wwDBNavigator1->BtnClick(nbDelete);
        dlg->wwDBNavigator1->BtnClick(nbInsert);
        EXPECT_EQ(ds.State(), dsBrowse);
        // The data set refuses by itself, so view-only does not depend on the navigator's buttons.
        EXPECT_ANY_THROW(ds.Edit());
        EXPECT_ANY_THROW(ds.Insert());
        EXPECT_ANY_THROW(ds.Delete());
        dlg->bbOK->click();
    });
    EditLookupValues(nullptr, &ds, 500, 300, true, "Codes");
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Description("A"), "Alpha");
    // View-only is lifted on closing. Together with the combo test below, where the data set
    // starts and ends read-only, this shows that the state from before the call is restored.
    EXPECT_FALSE(ds.ReadOnly()) << "the table may be edited again elsewhere";
}

TEST_F(EditLookupTest, AComboTableIsEditedWithTheCombosColumnsAndStaysReadOnlyAfterwards) {
    Rights(true, false);
    TtvnSQLDataSet ds;
    OpenOn(ds);
    // A read-only table has to become writable while the editor is open and be locked again
    // afterwards.
    ds.SetReadOnly(true);
    FakeLookupCombo combo(&ds);
    WhenModal<TEditLookupDlg>([&](TEditLookupDlg* dlg) {
        EXPECT_FALSE(ds.ReadOnly());
        EXPECT_EQ(dlg->wwDBGrid1->Selected(), QStringList{"DESCRIPTION\t30\tName"});
        // The edit is left unposted on purpose; OK must save it, just as it does for a pending
        // insert.
        ds.Edit();
        ds.FieldByName("DESCRIPTION")->SetAsString("Alphabet");
        dlg->bbOK->click();
    });
    // With no data set passed, the editor takes the table from the combo's LookupTable().
    EditLookupValues(&combo, nullptr, 0, 0, false, QString());
    EXPECT_TRUE(ds.ReadOnly());
    EXPECT_EQ(Description("A"), "Alphabet");
    // The combo's title "Name" is used for the grid only and must not stay behind on the field.
    EXPECT_EQ(ds.FieldByName("DESCRIPTION")->DisplayLabel(), "DESCRIPTION");
}

// Refusals are thrown before a dialog opens, so nothing has to be prepared with WhenModal.
TEST_F(EditLookupTest, WithoutTheRightTheEditorRefuses) {
    TtvnSQLDataSet ds;
    OpenOn(ds);
    // Without an installed rights function, access is denied, not granted.
    EXPECT_THROW(EditLookupValues(nullptr, &ds), ELookupEditRefused) << "no rights installed";
    Rights(false, false);
    try {
        EditLookupValues(nullptr, &ds);
        FAIL();
    } catch (const ELookupEditRefused& e) {
        EXPECT_STREQ(e.what(), "You do not have permission to edit lookup tables");
    }
    // The right is granted here, so the exception that follows comes from the kind of data set
    // alone.
    Rights(true, false);
    TClientDataSet plain;
    EXPECT_THROW(EditLookupValues(nullptr, &plain), EDatabaseError) << "only SQL data sets name their table";
}

}  // namespace
