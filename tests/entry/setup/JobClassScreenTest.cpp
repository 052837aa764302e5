// The job-class and classification-code screens through their widgets, opened from the main window:
// adding a class with a rate, the code prompt's answers, the classification question on save and on
// leaving a new class, rights by code level, the shared job-class list after an inactive change, and
// the classification-code screen's repeat, set-multiple and closing question.
#include "support/entry/PaymentMainWindowFixture.h"

#include "components/prompts/EditLookupDlg.h"
#include "dues/setup/jobclasses/JobClassRules.h"
#include "entry/setup/jobclasses/IOJobClassCodesForm.h"
#include "entry/setup/jobclasses/IOJobClassLookupDlg.h"
#include "entry/setup/jobclasses/JobClassAndRateForm.h"
#include "entry/setup/jobclasses/MultipleIOClassDlg.h"
#include "entry/setup/jobclasses/SetupSearchForms.h"
#include "components/audit/FieldAuditDisplay.h"
#include "components/edits/DBPictureEdit.h"
#include "entry/setup/jobclasses/FieldHelp.h"
#include "records/controls/FieldPopup.h"
#include "FieldPopupClick.h"
#include "components/search/tvnDBLookupDlg.h"
#include "db/sql/tvnQueryComponent.h"
#include "framework/registry/Formutil.h"
#include "records/RecordsLibrary.h"
#include "shell/lookup/LookupDataModule.h"
#include "support/ModalDialogDriver.h"

#include <QCheckBox>
#include <QMenu>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// Works the job-class screen and the classification-code screen from the main menu, as a clerk
// with full rights and as a viewer without them. SetUp stores an active class APP, an inactive
// class RET and one industry with one category and two classifications. A test signs on with
// StartAs, then fetches a screen with OpenClasses or OpenCodes. Plain questions take their answers
// from TDialogTestHook, while dialogs with widgets are handled by callbacks given to WhenModal;
// both must be in place before the action that opens the dialog. The last classification picked is
// state shared by the whole process, so SetUp clears it.
class JobClassScreens : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        InstallRecordsLibrary();
        // VIEWER gets level 1 for CODE, which is below what the edit buttons ask for; the rights
        // test signs on with it.
        AddStaff(QStringLiteral("VIEWER"), QStringLiteral("pw"), {{"CODE", 1}});
        // APP is active and has no classification, the condition under which saving it brings up
        // the classification question.
        db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, INACTIVE_CLASS) values ('APP', 'Apprentice', 'F')");
        db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, INACTIVE_CLASS) values ('RET', 'Retired', 'T')");
        db_->Exec("insert into IO_INDUSTRY values ('C', 'Construction')");
        db_->Exec("insert into IO_CATEGORY values ('C', 1, 'Inside')");
        // Code 10 comes before 11, so a picker accepted on its first entry stores 10.
        db_->Exec("insert into IO_JOB_CLASS values ('C', 1, 10, 'Journeyman')");
        db_->Exec("insert into IO_JOB_CLASS values ('C', 1, 11, 'Apprentice')");
        // LastIOClass returns a reference to shared state. Without this reset a pick made in one
        // test would still be there in the next, and the repeat button would apply it where the
        // code-screen test expects the picker to open.
        TORVUIOJobClassCodeForm::LastIOClass() = {};
    }
    // Adds the program's messages to a failure here, and returns the outcome so that the caller
    // can stop with ASSERT_TRUE.
    bool StartAs(const char* user) {
        const bool started = Start(QString::fromLatin1(user), QStringLiteral("pw"));
        EXPECT_TRUE(started) << TakeMessages().join(" | ").toStdString();
        return started;
    }
    TJobClassAndRateForm* OpenClasses() {
        Item("LocalJobClassifications1")->trigger();
        Settle();
        // Null when no such form is registered or it is of another type; the rights test uses this
        // to tell whether the viewer was given the screen.
        return qobject_cast<TJobClassAndRateForm*>(TFormUtility::GetForm(QStringLiteral("TJobClassAndRateForm")));
    }
    TIOJobClassCodesForm* OpenCodes() {
        Item("IOJobClassifications1")->trigger();
        Settle();
        return qobject_cast<TIOJobClassCodesForm*>(TFormUtility::GetForm(QStringLiteral("TIOJobClassCodesForm")));
    }
    // Compares whole texts over the recorded dialogs. It cannot tell a second showing from the
    // first, so a test that must prove that nothing new was asked compares the number of dialogs
    // instead.
    static bool Shown(const QString& text) {
        for (const TDialogRequest& request : TDialogTestHook::Shown())
            if (request.text == text)
                return true;
        return false;
    }
    // Finds a class by the code in column 0, with -1 for none. Tests look rows up this way because
    // the place of a class depends on the list's order and on what was added.
    static int Row(QTableWidget* grid, const QString& code) {
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, 0)->text() == code)
                return row;
        return -1;
    }
    QVariant Value(const char* sql) { return db_->Scalar(QString::fromLatin1(sql)); }
    // The picker answered with its first classification ("Journeyman").
    static void PickFirstClassification() {
        // Has to be called before the picker is opened, because the opening call does not return
        // until the dialog has closed. The callback changes no selection, so OK takes the entry
        // that the picker starts on.
        modal_dialogs::WhenModal<TIOJobClassLookupDlg>([](TIOJobClassLookupDlg* picker) {
            EXPECT_EQ(picker->windowTitle(), QStringLiteral("IO Job Classification Lookup"));
            picker->OKButton->click();
        });
    }
};

TEST_F(JobClassScreens, FromTheMainWindowAClassIsAddedWithARate) {
    ASSERT_TRUE(StartAs("CLERK1"));
    TJobClassAndRateForm* screen = OpenClasses();
    ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Job Classifications"));
    TDialogTestHook::PushInput(QStringLiteral("JRN"));
    screen->AddClassButton->click();
    const int row = Row(screen->ClassGrid, QStringLiteral("JRN"));
    ASSERT_GE(row, 0);
    // The added class becomes the current row, so the rate added below belongs to JRN without any
    // further selection.
    EXPECT_EQ(screen->ClassGrid->currentRow(), row);
    screen->ClassGrid->item(row, TJobClassAndRateForm::colDescription)->setText(QStringLiteral("Journeyman"));
    screen->AddRateButton->click();
    // Fatal, because the next lines use the items of row 0, which would be null in an empty grid.
    ASSERT_EQ(screen->RateGrid->rowCount(), 1);
    screen->RateGrid->item(0, 0)->setText(QStringLiteral("2024-07-01"));
    screen->RateGrid->item(0, 1)->setText(QStringLiteral("41.1234"));
    EXPECT_EQ(Value("select JOB_CLASS_DESCRIPTION from JOB_CLASS_CODE where JOB_CLASS_CODE = 'JRN'").toString(), QStringLiteral("Journeyman"));
    // Shows that four decimals survive: 41.1234 times 10000 is 411234, compared as a whole number
    // to avoid rounding in the comparison.
    EXPECT_EQ(Value("select cast(RATE * 10000 as integer) from JOB_CLASS_RATE where JOB_CLASS_CODE = 'JRN' and "
                    "EFFECTIVE_DATE = '2024-07-01'")
                      .toInt(),
              411234);
    // The test sets no flag on the new class, so F is the value the screen supplies.
    EXPECT_EQ(Value("select INACTIVE_CLASS from JOB_CLASS_CODE where JOB_CLASS_CODE = 'JRN'").toString(), QStringLiteral("F"));
    // Leaving the new class asks for its classification; No moves on.
    TDialogTestHook::Push(mrNo);
    screen->ClassGrid->setCurrentCell(Row(screen->ClassGrid, QStringLiteral("APP")), 1);
    EXPECT_TRUE(Shown(TJobClassRules::kIOQuestion));
    // The rate list follows the current class: the rate just entered belongs to JRN, and APP has
    // none.
    EXPECT_EQ(screen->RateGrid->rowCount(), 0);
}

TEST_F(JobClassScreens, TheCodePromptRefusesBlankAndTakenCodesAndItsCancelAddsNothing) {
    ASSERT_TRUE(StartAs("CLERK1"));
    TJobClassAndRateForm* screen = OpenClasses();
    ASSERT_NE(screen, nullptr);
    // Two spaces count as blank, so the entry is refused in the same way as an empty one.
    TDialogTestHook::PushInput(QStringLiteral("  "));
    screen->AddClassButton->click();
    EXPECT_TRUE(Shown(TJobClassRules::kBlankCode));
    TDialogTestHook::PushInput(QStringLiteral("APP"));
    screen->AddClassButton->click();
    EXPECT_TRUE(Shown(TJobClassRules::kCodeTaken));
    // A cancelled prompt is queued with its own call, apart from an entry of blank text, and
    // brings no class into the list.
    TDialogTestHook::PushInputCancel();
    screen->AddClassButton->click();
    // APP and RET are still the only two classes, so none of the three attempts added one.
    EXPECT_EQ(Value("select count(*) from JOB_CLASS_CODE").toInt(), 2);
    EXPECT_EQ(screen->ClassGrid->rowCount(), 2);

    // A changed code takes the class's rates with it.
    db_->Exec("insert into JOB_CLASS_RATE (JOB_CLASS_CODE, EFFECTIVE_DATE, RATE) values ('APP', '2024-01-01', 20)");
    screen->ClassGrid->setCurrentCell(Row(screen->ClassGrid, QStringLiteral("APP")), 1);
    TDialogTestHook::PushInput(QStringLiteral("APR"));
    // Takes its new code from the queued prompt. Rates are tied to their class by the code, so the
    // change must reach both tables, or the rate of 20 would be left under APP.
    screen->EditClassCode();
    EXPECT_EQ(Value("select count(*) from JOB_CLASS_RATE where JOB_CLASS_CODE = 'APR'").toInt(), 1);
    EXPECT_EQ(screen->CurrentCode(), QStringLiteral("APR"));
    EXPECT_EQ(screen->RateGrid->rowCount(), 1);
}

TEST_F(JobClassScreens, SavingAnEditedActiveClassAsksForItsClassificationAndYesOpensThePicker) {
    ASSERT_TRUE(StartAs("CLERK1"));
    TJobClassAndRateForm* screen = OpenClasses();
    ASSERT_NE(screen, nullptr);
    const int app = Row(screen->ClassGrid, QStringLiteral("APP"));
    // PostClass works on the current class, so APP's row is made current before it is edited and
    // saved.
    screen->ClassGrid->setCurrentCell(app, 1);
    screen->ClassGrid->item(app, TJobClassAndRateForm::colDescription)->setText(QStringLiteral("Apprentice wireman"));
    // The question and the picker follow each other inside the one PostClass call, so the Yes and
    // the picker's callback are both prepared beforehand.
    TDialogTestHook::Push(mrYes);
    PickFirstClassification();
    screen->PostClass();
    EXPECT_TRUE(Shown(TJobClassRules::kIOQuestion));
    EXPECT_EQ(Value("select IO_JOB_CLASS_CODE from JOB_CLASS_CODE where JOB_CLASS_CODE = 'APP'").toInt(), 10);
    // The cell shows the three levels joined: industry C is Construction, category 1 is Inside and
    // classification 10 is Journeyman.
    EXPECT_EQ(screen->ClassGrid->item(app, TJobClassAndRateForm::colIO)->text(), QStringLiteral("Construction: Inside: Journeyman"));

    // An inactive class is never asked.
    const size_t asked = TDialogTestHook::Shown().size();
    const int ret = Row(screen->ClassGrid, QStringLiteral("RET"));
    screen->ClassGrid->setCurrentCell(ret, 1);
    screen->ClassGrid->item(ret, TJobClassAndRateForm::colDescription)->setText(QStringLiteral("Retired members"));
    screen->PostClass();
    EXPECT_EQ(TDialogTestHook::Shown().size(), asked);
}

TEST_F(JobClassScreens, EnterEditLookupValuesOpensTheTableOfTheFocusedChoice) {
    ASSERT_TRUE(StartAs("CLERK1"));
    TJobClassAndRateForm* screen = OpenClasses();
    ASSERT_NE(screen, nullptr);
    // The menu action opens the table behind the focused column, so a column with a choice list is
    // made current first.
    screen->ClassGrid->setCurrentCell(0, TJobClassAndRateForm::colType);
    bool opened = false;
    // The flag shows that the editor really opened; without it the test would pass even if the
    // action did nothing. Rejecting the editor ends its modal loop.
    modal_dialogs::WhenModal<TEditLookupDlg>([&opened](TEditLookupDlg* editor) {
        opened = true;
        editor->reject();
    });
    screen->EnterEditLookupValues1->trigger();
    EXPECT_TRUE(opened) << TakeMessages().join(" | ").toStdString();
}

TEST_F(JobClassScreens, TypingInTheCodeColumnMovesToTheNearestCode) {
    // Gives RET a neighbour with the same first two letters, so that "RE" alone does not settle
    // which class is meant.
    db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, INACTIVE_CLASS) values ('REF', 'F')");
    ASSERT_TRUE(StartAs("CLERK1"));
    TJobClassAndRateForm* screen = OpenClasses();
    ASSERT_NE(screen, nullptr);
    screen->ClassGrid->setCurrentCell(0, TJobClassAndRateForm::colCode);
    QTest::keyClicks(screen->ClassGrid, QStringLiteral("RE"));
    EXPECT_EQ(screen->CurrentCode(), QStringLiteral("REF"));
    // The letters add up across the two calls: "RE" stops at REF, and the T extends the search to
    // "RET". Had the T begun a new search, CurrentSearch would hold just that letter.
    QTest::keyClicks(screen->ClassGrid, QStringLiteral("T"));
    EXPECT_EQ(screen->CurrentCode(), QStringLiteral("RET"));
    EXPECT_EQ(screen->CurrentSearch, QStringLiteral("RET"));
}

TEST_F(JobClassScreens, TheContractCellChoosesFromTheContracts) {
    db_->Exec("insert into CONTRACT (CONTRACT_CODE) values ('INSIDE')");
    ASSERT_TRUE(StartAs("CLERK1"));
    TJobClassAndRateForm* screen = OpenClasses();
    ASSERT_NE(screen, nullptr);
    const int app = Row(screen->ClassGrid, QStringLiteral("APP"));
    screen->ClassGrid->setCurrentCell(app, TJobClassAndRateForm::colContract);
    // The cell's combo box exists only while the cell is being edited, so editing is started first
    // and the editor is then found among the grid's children by its object name.
    screen->ClassGrid->editItem(screen->ClassGrid->item(app, TJobClassAndRateForm::colContract));
    auto* combo = screen->ClassGrid->findChild<QComboBox*>(QStringLiteral("ChoiceEditor"));
    ASSERT_NE(combo, nullptr);
    // findText returns -1 for a missing entry, so any index from 0 up means that the contract is
    // offered.
    EXPECT_GE(combo->findText(QStringLiteral("INSIDE")), 0);
    combo->setCurrentText(QStringLiteral("INSIDE"));
    // Moving on in the row takes the choice.
    screen->ClassGrid->setCurrentCell(app, TJobClassAndRateForm::colDescription);
    EXPECT_EQ(screen->ClassGrid->item(app, TJobClassAndRateForm::colContract)->text(), QStringLiteral("INSIDE"));
    TDialogTestHook::Push(mrNo);  // no classification now
    screen->PostClass();
    EXPECT_EQ(Value("select CONTRACT_CODE from JOB_CLASS_CODE where JOB_CLASS_CODE = 'APP'").toString(), QStringLiteral("INSIDE"));
}

TEST_F(JobClassScreens, DeleteAsksAndTakesTheRates) {
    // Gives APP a dependent row, so the last check can tell whether deleting the class also takes
    // its rates.
    db_->Exec("insert into JOB_CLASS_RATE (JOB_CLASS_CODE, EFFECTIVE_DATE, RATE) values ('APP', '2024-01-01', 20)");
    ASSERT_TRUE(StartAs("CLERK1"));
    TJobClassAndRateForm* screen = OpenClasses();
    ASSERT_NE(screen, nullptr);
    screen->ClassGrid->setCurrentCell(Row(screen->ClassGrid, QStringLiteral("APP")), 1);
    // No is tried first and must leave the class in place, which shows that the deletion waits for
    // the answer.
    TDialogTestHook::Push(mrNo);
    screen->DeleteClassButton->click();
    EXPECT_EQ(Value("select count(*) from JOB_CLASS_CODE where JOB_CLASS_CODE = 'APP'").toInt(), 1);
    TDialogTestHook::Push(mrYes);
    screen->DeleteClassButton->click();
    EXPECT_TRUE(Shown(TJobClassRules::kDeleteQuestion));
    EXPECT_EQ(Value("select count(*) from JOB_CLASS_CODE where JOB_CLASS_CODE = 'APP'").toInt(), 0);
    EXPECT_EQ(Value("select count(*) from JOB_CLASS_RATE").toInt(), 0);
}

TEST_F(JobClassScreens, AnInactiveChangeRefreshesTheSharedJobClassListWhenTheScreenCloses) {
    ASSERT_TRUE(StartAs("CLERK1"));
    // This list belongs to the lookup module and not to the screen. It is opened before the
    // screen, so the test sees whether a list already in use is refreshed.
    TLookupDataSet& shared = TDMLookup::Instance()->Lookup(QStringLiteral("JobClassLookupSDS"));
    shared.Open();
    // The one record is APP, since RET is inactive and left out.
    ASSERT_EQ(shared.RecordCount(), 1);
    TJobClassAndRateForm* screen = OpenClasses();
    ASSERT_NE(screen, nullptr);
    const int app = Row(screen->ClassGrid, QStringLiteral("APP"));
    screen->ClassGrid->setCurrentCell(app, 1);
    // No save is called after this, so closing the screen has to write the flag. No answer is
    // queued either, because a class that has become inactive is not asked about its
    // classification.
    screen->ClassGrid->item(app, TJobClassAndRateForm::colInactive)->setCheckState(Qt::Checked);
    screen->close();
    Settle();
    EXPECT_EQ(Value("select INACTIVE_CLASS from JOB_CLASS_CODE where JOB_CLASS_CODE = 'APP'").toString(), QStringLiteral("T"));
    // With APP inactive too, the open list goes from one record to none.
    EXPECT_EQ(shared.RecordCount(), 0);
}

TEST_F(JobClassScreens, BelowFullCodeRightsTheButtonsAreDisabled) {
    ASSERT_TRUE(StartAs("VIEWER"));
    TJobClassAndRateForm* screen = OpenClasses();
    // The viewer may or may not be given this screen: if it opens, its four buttons must be
    // disabled. The code screen below has to open in either case.
    if (screen) {
        for (QPushButton* button : {screen->AddClassButton, screen->DeleteClassButton, screen->AddRateButton, screen->DeleteRateButton})
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        screen->close();
    }
    TIOJobClassCodesForm* codes = OpenCodes();
    ASSERT_NE(codes, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_FALSE(codes->RepeatButton->isEnabled());
    EXPECT_FALSE(codes->SetMultipleButton->isEnabled());
    codes->PickIOClass();  // does nothing: no picker opens
    // No picker callback was registered, and no class has a classification afterwards, so the call
    // left the table alone.
    EXPECT_EQ(Value("select count(*) from JOB_CLASS_CODE where IO_JOB_CLASS_CODE is not null").toInt(), 0);
}

TEST_F(JobClassScreens, TheCodeScreenListsActiveClassesRepeatsAndSetsMany) {
    // The flag is left null here, the case that has to count as active.
    db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION) values ('NOFLAG', 'No flag')");
    // DONE already has classification 11, so setting the remaining classes must pass it by.
    db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, INACTIVE_CLASS, IO_INDUSTRY_CODE, IO_CATEGORY_CODE, IO_JOB_CLASS_CODE) "
              "values ('DONE', 'F', 'C', 1, 11)");
    ASSERT_TRUE(StartAs("CLERK1"));
    TIOJobClassCodesForm* codes = OpenCodes();
    ASSERT_NE(codes, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(codes->windowTitle(), QStringLiteral("International Job Classifications"));
    // The active classes only: an empty flag counts as active, 'T' does not.
    EXPECT_EQ(codes->ClassGrid->rowCount(), 3);
    EXPECT_EQ(Row(codes->ClassGrid, QStringLiteral("RET")), -1);
    EXPECT_GE(Row(codes->ClassGrid, QStringLiteral("NOFLAG")), 0);

    codes->InitialEntryCheck->setChecked(true);
    // isVisibleTo asks whether the panel would show whenever the form does, so the answer does not
    // depend on the form itself being on the screen.
    EXPECT_TRUE(codes->InitialEntryPanel->isVisibleTo(codes));
    codes->ClassGrid->setCurrentCell(Row(codes->ClassGrid, QStringLiteral("APP")), 0);
    PickFirstClassification();
    codes->RepeatButton->click();  // nothing picked yet: the picker opens
    // The pick was stored at once for the current class, APP, and it also becomes the
    // classification that the set-multiple dialog offers next.
    EXPECT_EQ(Value("select IO_JOB_CLASS_CODE from JOB_CLASS_CODE where JOB_CLASS_CODE = 'APP'").toInt(), 10);
    EXPECT_TRUE(codes->LastClassLabel->text().endsWith(QStringLiteral("Construction: Inside: Journeyman")));

    // The remaining classes: NOFLAG only, DONE keeps its own classification.
    modal_dialogs::WhenModal<TMultipleIOClassDlg>([](TMultipleIOClassDlg* dialog) {
        // The dialog names the classification from the last pick, which ties it to the shared
        // state that RepeatButton set.
        EXPECT_EQ(dialog->ClassLabel->text(), QStringLiteral("Journeyman"));
        dialog->RemainingRadio->setChecked(true);
        dialog->OKButton->click();
    });
    codes->SetMultipleButton->click();
    // Here the dialogs before it carry other texts, so "Done" reports the end of the set-multiple
    // run.
    EXPECT_TRUE(Shown(QStringLiteral("Done")));
    EXPECT_EQ(Value("select IO_JOB_CLASS_CODE from JOB_CLASS_CODE where JOB_CLASS_CODE = 'NOFLAG'").toInt(), 10);
    EXPECT_EQ(Value("select IO_JOB_CLASS_CODE from JOB_CLASS_CODE where JOB_CLASS_CODE = 'DONE'").toInt(), 11);

    // RET (inactive) still lacks a code: the closing question; Yes keeps the screen open.
    QPointer<TIOJobClassCodesForm> open(codes);
    TDialogTestHook::Push(mrYes);
    codes->close();
    Settle();
    EXPECT_TRUE(Shown(TORVUIOJobClassCodeForm::kMissingCodesQuestion));
    // Fatal, because the lines below use codes again and need the form to be still there.
    ASSERT_TRUE(open && open->isVisible());
    TDialogTestHook::Push(mrNo);
    codes->close();
    Settle();
    // The form counts as closed whether it was deleted or just hidden.
    EXPECT_TRUE(!open || !open->isVisible());
}

}  // namespace

namespace {

// "What is This Field?" on the classification lookup: the grid answers for the column under the
// click; the classification is computed, the code is the table's column.
TEST_F(JobClassScreens, ARightClickOnTheClassificationOffersWhatIsThisField) {
    ASSERT_TRUE(StartAs("CLERK1"));
    TIOJobClassCodesForm* codes = OpenCodes();
    ASSERT_NE(codes, nullptr) << TakeMessages().join(" | ").toStdString();
    ASSERT_NE(codes->FieldHelp, nullptr);
    // In a table view the cells lie on the viewport, so the right click and the attached menu
    // belong to that widget and not to the grid.
    QWidget* cells = codes->ClassGrid->viewport();
    struct Case {
        int column;
        const char* text;
    } cases[] = {{2, "This field is calculated and is not in the database."}, {0, "JOB_CLASS_CODE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        codes->ClassGrid->setCurrentCell(0, c.column);
        // visualItemRect gives viewport coordinates, the same system that RightRelease maps from
        // when it is handed the viewport. The click therefore lands in the column that was just
        // made current.
        RightRelease(codes, cells, codes->ClassGrid->visualItemRect(codes->ClassGrid->item(0, c.column)).center());
        EXPECT_EQ(ControlPopupMenu(cells), codes->FieldHelp->Popup->Menu);
        TDialogTestHook::Push(mrOk);
        codes->FieldHelp->Popup->WhatIsThisField->trigger();
        EXPECT_TRUE(LastShown().contains(QString::fromLatin1(c.text))) << LastShown().toStdString();
    }
}

// "Find" is the lookup dialog "Find Job Classification" over code and description of the classes the
// screen lists: an inactive class is not found, the one chosen becomes the current row.
TEST_F(JobClassScreens, FindSearchesTheListedClassesByCodeAndDescription) {
    db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, INACTIVE_CLASS) values ('JRN', 'Journeyman', 'F')");
    ASSERT_TRUE(StartAs("CLERK1"));
    TIOJobClassCodesForm* codes = OpenCodes();
    ASSERT_NE(codes, nullptr) << TakeMessages().join(" | ").toStdString();
    // The cases run in this order on one open screen. The two that find nothing expect APP because
    // the case before them left it current; moving them would change what they must expect.
    struct Case {
        const char* code;
        const char* description;
        int rows;             // what the search finds
        const char* current;  // the current class afterwards
    } cases[] = {
        {"", "Journ", 1, "JRN"},
        {"AP", "", 1, "APP"},
        {"RET", "", 0, "APP"},  // inactive: not listed, not found
        {"", "Retired", 0, "APP"},
    };
    // Points at the case being run. The handler reads it through a reference, so a single OnShow
    // function serves every case.
    const Case* current = nullptr;
    int rows = -1;
    QString title;
    ASSERT_NE(codes->FindDialog, nullptr);
    codes->FindDialog->OnShow = [&](QObject*, TtvnSearchForm* shown) {
        // Runs once the dialog's own event loop has started, so the clicks reach a dialog that is
        // already open and can be closed from inside.
        QTimer::singleShot(0, shown, [&, shown] {
            auto* form = qobject_cast<TtvnJobClassSearchForm*>(shown);
            ASSERT_NE(form, nullptr);
            title = form->windowTitle();
            // Empties the fields that the last search may have left filled; otherwise "Journ" from
            // the first case could still narrow the search for "AP".
            form->ClearSearchBitBtn->click();
            form->CodeEdit->setText(QString::fromLatin1(current->code));
            form->DescriptionEdit->setText(QString::fromLatin1(current->description));
            form->SearchBtn->click();
            rows = form->LocalSearchQuery->RecordCount();
            // One match is accepted and makes its class current. Any other count is cancelled,
            // which ends the dialog and leaves the current row alone.
            if (rows == 1)
                form->OKBitBtn->click();
            else
                form->CancelClick();
        });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.description);
        current = &c;
        // Set back for each case, so a search that fails to run cannot pass on the last result;
        // the final two cases both expect 0.
        rows = -1;
        codes->FindButton->click();
        Settle();
        EXPECT_EQ(rows, c.rows);
        // For RET and "Retired" this shows that a cancelled search keeps the position: APP stays
        // current.
        EXPECT_EQ(codes->CurrentKeyValue(), QString::fromLatin1(c.current));
    }
    EXPECT_EQ(title, QStringLiteral("Find Job Classification"));
}

}  // namespace
