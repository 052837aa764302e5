// The browse-and-edit base screen over a self-writing SQL data set on a fresh database: the query
// mode's panel and size, the two views, insert and delete through the navigator, and closing in
// query mode.
#include "components/entry/MainEntry.h"
#include "components/grid/tvnDBNav.h"
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/scaling/DPIUtil.h"
#include "platform/dialogs/MessageDialogs.h"

#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Runs the base entry screen over a two-row table and checks how query mode, the form and table
// views, the buttons and the data set change together. SetUp connects the data set to the form,
// opens it and shows the form outside query mode, on row 1; CheckQuery then switches the mode. The
// tests call the click handlers directly, so those handlers and not mouse events are what is
// exercised.
class MainEntryFormTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("CREATE TABLE PROBE_ENTRY_MEMBER (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))"));
        Exec(QStringLiteral("INSERT INTO PROBE_ENTRY_MEMBER VALUES (1, 'ADAMS')"));
        Exec(QStringLiteral("INSERT INTO PROBE_ENTRY_MEMBER VALUES (2, 'BROWN')"));
        sds.SetName(QStringLiteral("EntrySDS"));
        sds.SetDatabaseName(TestDatabaseName());
        sds.SetSQLText(QStringLiteral("SELECT ID, NAME FROM PROBE_ENTRY_MEMBER ORDER BY ID"));
        form = new TMainEntryForm();
        form->AlreadyScaled = true;
        form->PrimaryDataSource->SetDataSet(&sds);
        form->resize(600, 400);
        sds.Open();
        form->show();
        form->UpdateButtonState();
    }
    void TearDown() override {
        // The form goes first because its data source still points at sds. QPointer turns null if
        // the form has already been destroyed, and the delete then does nothing.
        delete form.data();
        if (sds.Active())
            sds.Close();
        NoBDEFixture::TearDown();
    }
    // setChecked does not send the clicked signal, so the click handler is called by hand after
    // the box has its new state; it must come second.
    void CheckQuery(bool on) {
        form->QueryCB->setChecked(on);
        form->QueryCBClick();
    }
    TDialogTestScope dialogs;
    TtvnSQLDataSet sds;
    QPointer<TMainEntryForm> form;
};

TEST_F(MainEntryFormTest, QueryModeShowsTheBottomPanelAndTheTableAndGivesBackTheHeight) {
    EXPECT_TRUE(form->FormActive);
    EXPECT_FALSE(form->SetFilterButton->isEnabled());
    const int before = form->height();
    CheckQuery(true);
    // The window grows by exactly the panel's height, 34 scaled to the zoom, so opening the panel
    // takes no room from the rest of the screen.
    EXPECT_EQ(form->height(), before + ScaleToZoom(34));
    EXPECT_EQ(form->BottomPanel->height(), ScaleToZoom(34));
    EXPECT_TRUE(form->TableBtn->isChecked());
    EXPECT_FALSE(form->MainPageControl->isVisible());
    EXPECT_TRUE(form->SetFilterButton->isEnabled());
    EXPECT_TRUE(form->ClearFilterButton->isEnabled());
    EXPECT_TRUE(sds.Active());
    EXPECT_EQ(sds.RecordCount(), 2);
    CheckQuery(false);
    // Back to the exact starting height, so switching the mode on and off repeatedly does not make
    // the window creep.
    EXPECT_EQ(form->height(), before);
    EXPECT_TRUE(form->FormBtn->isChecked());
    EXPECT_TRUE(form->MainPageControl->isVisible());
    EXPECT_FALSE(form->SetFilterButton->isEnabled());
}

TEST_F(MainEntryFormTest, InsertInQueryModeSwitchesToTheFormViewAndItsDefaultPage) {
    CheckQuery(true);
    ASSERT_TRUE(form->TableBtn->isChecked());
    form->InsertButtonClick();
    EXPECT_EQ(sds.State(), dsInsert);
    EXPECT_TRUE(form->FormBtn->isChecked());
    EXPECT_EQ(form->MainPageControl->currentWidget(), form->TabSheet1);
    EXPECT_TRUE(form->SaveButton->isEnabled());
    // Cancels the unfinished insert so that TearDown does not close the set with a row pending.
    sds.Cancel();
}

TEST_F(MainEntryFormTest, DeletingOutsideQueryModeMakesTheScreenInactive) {
    // Without this the navigator would ask before deleting.
    form->MainNavigator->SetConfirmDelete(false);
    form->DeleteButtonClick();
    EXPECT_FALSE(form->FormActive);
    EXPECT_FALSE(sds.Active());
    EXPECT_FALSE(form->DeleteButton->isEnabled());
    EXPECT_FALSE(form->SaveButton->isEnabled());
    // One of the two rows is still stored, so the screen became inactive because of the mode and
    // not because the table ran empty.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM PROBE_ENTRY_MEMBER")).toInt(), 1);
}

TEST_F(MainEntryFormTest, DeletingInQueryModeWithRowsLeftKeepsTheScreenActive) {
    CheckQuery(true);
    form->MainNavigator->SetConfirmDelete(false);
    form->DeleteButtonClick();
    EXPECT_TRUE(form->FormActive);
    EXPECT_TRUE(sds.Active());
    // 2 rows - 1 deleted = 1 left, and in query mode that is enough to keep the data open.
    EXPECT_EQ(sds.RecordCount(), 1);
}

TEST_F(MainEntryFormTest, ClosingInQueryModeLeavesItAndClosesTheData) {
    CheckQuery(true);
    // The form object is still there after close, so its controls can be checked; TearDown deletes
    // it.
    form->close();
    EXPECT_FALSE(form->QueryCB->isChecked());
    EXPECT_EQ(form->BottomPanel->height(), 0);
    EXPECT_FALSE(sds.Active());
}

} // namespace
