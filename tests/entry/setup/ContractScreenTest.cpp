// The contract screen through its widgets, opened from the main window: a new contract with a note,
// the typed-"YES" delete, the "NONE" search, "Cascade Dates", and the double click on a job class.
#include "support/entry/PaymentMainWindowFixture.h"

#include "dues/setup/jobclasses/ContractRules.h"
#include "entry/setup/jobclasses/AdvancedContractForm.h"
#include "entry/setup/jobclasses/JobClassAndRateForm.h"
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

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <utility>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace {

// Works the contract screen from the main menu down to the tables. SetUp stores contract INSIDE
// with one employer, one note and job class JRN, plus class APP, which belongs to no contract.
// Open signs on and brings up the screen, so further rows a test needs are inserted before that
// call. Answers to the screen's questions are queued in TDialogTestHook ahead of each click, and
// afterwards Count reads the tables while Shown searches the dialogs recorded so far.
class ContractScreen : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        InstallRecordsLibrary();
        db_->Exec("insert into CONTRACT (CONTRACT_CODE, DESCRIPTION) values ('INSIDE', 'Inside agreement')");
        db_->Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme Electric')");
        // The employer's contract row has no expire date. The cascade tests depend on that when
        // they count dated rows going from 0 to 1.
        db_->Exec("insert into EMPLOYER_CONTRACT (EMPLOYER_CODE, CONTRACT_CODE, INACTIVE_CONTRACT) values ('ACME', 'INSIDE', 'F')");
        db_->Exec("insert into CONTRACT_NOTE (CONTRACT_NOTE_ID, CONTRACT_CODE, NOTE_DATE, CONTRACT_NOTE) values (5, 'INSIDE', '2024-01-02', "
                  "'Signed')");
        db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, CONTRACT_CODE, INACTIVE_CLASS) values ('JRN', "
                  "'Journeyman', 'INSIDE', 'F')");
        // With no contract code, APP must stay out of INSIDE's class list, which is why the tests
        // expect one row there and not two.
        db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, INACTIVE_CLASS) values ('APP', 'Apprentice', 'F')");
    }
    // Gives null when the sign-on fails or the registered form is of another type, so callers
    // assert the result before using it. ADD_FAILURE is used because GoogleTest's ASSERT macros
    // need a function that returns void.
    TAdvancedContractForm* Open() {
        if (!Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) {
            ADD_FAILURE() << TakeMessages().join(" | ").toStdString();
            return nullptr;
        }
        Item("Contracts1")->trigger();
        Settle();
        return qobject_cast<TAdvancedContractForm*>(TFormUtility::GetForm(QStringLiteral("TAdvancedContractForm")));
    }
    int Count(const char* sql) { return db_->Scalar(QString::fromLatin1(sql)).toInt(); }
    // Looks for the exact text among the recorded dialogs, whatever their order, so a dialog from
    // an earlier step of the same test matches too.
    static bool Shown(const QString& text) {
        for (const TDialogRequest& request : TDialogTestHook::Shown())
            if (request.text == text)
                return true;
        return false;
    }
};

TEST_F(ContractScreen, FromTheMainWindowANewContractIsSavedWithANote) {
    TAdvancedContractForm* screen = Open();
    ASSERT_NE(screen, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Contracts"));
    EXPECT_EQ(screen->ContractGrid->rowCount(), 1);
    screen->NewButton->click();
    EXPECT_EQ(screen->Views->currentWidget(), screen->DetailPages);
    screen->CodeEdit->setText(QStringLiteral("LINE"));
    screen->DescriptionEdit->setText(QStringLiteral("Outside line"));
    // The contract is saved before the note is added, because the note is stored under the
    // contract's code, LINE.
    screen->SaveButton->click();
    EXPECT_EQ(db_->Scalar(QStringLiteral("select DESCRIPTION from CONTRACT where CONTRACT_CODE = 'LINE'")).toString(),
              QStringLiteral("Outside line"));
    EXPECT_EQ(screen->CurrentCode(), QStringLiteral("LINE"));
    TDialogTestHook::PushInput(QStringLiteral("Ratified by the members"));
    screen->AddNoteButton->click();
    EXPECT_EQ(Count("select count(*) from CONTRACT_NOTE where CONTRACT_CODE = 'LINE' and CONTRACT_NOTE = 'Ratified by the members'"), 1);
    // One row shows that the list follows the current contract: the "Signed" note of INSIDE does
    // not appear under LINE.
    EXPECT_EQ(screen->NoteGrid->rowCount(), 1);
}

TEST_F(ContractScreen, OnlyATypedYESDeletesTheContractWithItsNotesAndSignatories) {
    TAdvancedContractForm* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Each attempt uses two answers: OK for the warning, then the typed word. Both are queued
    // before the click because the click runs through both dialogs before it returns.
    TDialogTestHook::Push(mrOk);
    // The word is compared with its letter case, so "yes" leaves the contract in place.
    TDialogTestHook::PushInput(QStringLiteral("yes"));
    screen->DeleteButton->click();
    EXPECT_TRUE(Shown(TContractRules::kDeleteWarning));
    EXPECT_EQ(Count("select count(*) from CONTRACT"), 1);
    // The first attempt used up its answers, so the second needs its own pair.
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::PushInput(QStringLiteral("YES"));
    screen->DeleteButton->click();
    EXPECT_EQ(Count("select count(*) from CONTRACT"), 0);
    // Note 5 and the ACME row hang on the contract's code and have to go with it.
    EXPECT_EQ(Count("select count(*) from CONTRACT_NOTE"), 0);
    EXPECT_EQ(Count("select count(*) from EMPLOYER_CONTRACT"), 0);
    EXPECT_EQ(screen->ContractGrid->rowCount(), 0);
    // Deleting the last contract leaves the same state as the "NONE" search: an empty list and
    // disabled pages.
    EXPECT_FALSE(screen->DetailPages->isEnabled());
}

TEST_F(ContractScreen, SearchNoneEmptiesTheListAndDisablesTheDetailPages) {
    TAdvancedContractForm* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->SearchContracts(QStringLiteral("NONE"));
    EXPECT_EQ(screen->ContractGrid->rowCount(), 0);
    EXPECT_FALSE(screen->DetailPages->isEnabled());
    // A real code after "NONE" must bring the pages back and fill their lists: ACME as the one
    // employer and JRN as the one class.
    screen->SearchContracts(QStringLiteral("INSIDE"));
    EXPECT_TRUE(screen->DetailPages->isEnabled());
    EXPECT_EQ(screen->EmployerGrid->rowCount(), 1);
    EXPECT_EQ(screen->JobClassGrid->rowCount(), 1);
}

// "&Find" (and the "SEARCH" mode) is the contract search by code and description; the contract chosen
// is the one contract listed, shown in the detail view; a search the person cancels changes nothing.
TEST_F(ContractScreen, FindSearchesTheContractsAndShowsTheOneChosen) {
    db_->Exec("insert into CONTRACT (CONTRACT_CODE, DESCRIPTION) values ('OUTSIDE', 'Outside line')");
    TAdvancedContractForm* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->FindDialog, nullptr);
    EXPECT_EQ(screen->ContractGrid->rowCount(), 2);
    // The handler below captures this and rows by reference, so one handler serves the three
    // searches; each search sets its text before it opens the dialog.
    const char* description = "";
    // No search can return -1, so a later 0 means that the search ran and found nothing.
    int rows = -1;
    QString title;
    screen->FindDialog->OnShow = [&](QObject*, TtvnSearchForm* shown) {
        // The work is put off to a zero timer so that it runs once the dialog's event loop is
        // turning. The dialog is the timer's context, so the call is dropped if the dialog is
        // destroyed first. The pointer is captured by value because the parameter is gone by then.
        QTimer::singleShot(0, shown, [&, shown] {
            auto* form = qobject_cast<TtvnContractSearchForm*>(shown);
            ASSERT_NE(form, nullptr);
            title = form->windowTitle();
            form->ClearSearchBitBtn->click();
            form->DescriptionEdit->setText(QString::fromLatin1(description));
            form->SearchBtn->click();
            rows = form->LocalSearchQuery->RecordCount();
            // The dialog must be ended on both paths, or the click that opened it would not
            // return. A single match is accepted and anything else is cancelled.
            if (rows == 1)
                form->OKBitBtn->click();
            else
                form->CancelClick();
        });
    };
    description = "Nothing like it";
    screen->FindButton->click();
    Settle();
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(screen->ContractGrid->rowCount(), 2);

    description = "Outs";
    screen->FindButton->click();
    Settle();
    // "Outs" matches the start of "Outside line" but not "Inside agreement", so one of the two
    // contracts is found.
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(title, QStringLiteral("Find Contract"));
    EXPECT_EQ(screen->ContractGrid->rowCount(), 1);
    EXPECT_EQ(screen->CurrentCode(), QStringLiteral("OUTSIDE"));
    EXPECT_EQ(screen->Views->currentWidget(), screen->DetailPages);

    description = "Inside";
    // The list holds just OUTSIDE at this point, yet INSIDE is found, so the search covers the
    // table and not the rows on show.
    screen->SearchContracts(QStringLiteral("SEARCH"));
    Settle();
    EXPECT_EQ(screen->CurrentCode(), QStringLiteral("INSIDE"));
}

// "What is this Field?" on the contract's edits names the table and column behind them.
TEST_F(ContractScreen, ARightClickOnAContractEditOffersWhatIsThisField) {
    TAdvancedContractForm* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->FieldHelp, nullptr);
    // The right click is placed by the control's position on the screen, so the detail view has to
    // be shown and settled first.
    screen->ShowDetail();
    Settle();
    for (const auto& [control, column] : {std::pair<QWidget*, const char*>{screen->DescriptionEdit, "DESCRIPTION"},
                                          {screen->InactiveCheck, "INACTIVE_RECORD"}}) {
        SCOPED_TRACE(column);
        RightRelease(screen, control);
        EXPECT_EQ(screen->FieldHelp->Popup->TargetControl(), control);
        // The click hangs the pop-up's own menu on the control, so the same menu object must come
        // back.
        EXPECT_EQ(ControlPopupMenu(control), screen->FieldHelp->Popup->Menu);
        // The field's description appears in a dialog, whose OK has to be queued before the action
        // is triggered.
        TDialogTestHook::Push(mrOk);
        screen->FieldHelp->Popup->WhatIsThisField->trigger();
        EXPECT_TRUE(LastShown().contains(QStringLiteral("Table: \tCONTRACT"))) << LastShown().toStdString();
        EXPECT_TRUE(LastShown().contains(QString::fromLatin1(column))) << LastShown().toStdString();
    }
    // A button is no data control: no pop-up.
    RightRelease(screen, screen->CascadeButton);
    EXPECT_EQ(ControlPopupMenu(screen->CascadeButton), nullptr);
}

TEST_F(ContractScreen, CascadeDatesAsksAndReports) {
    // This variant carries the dates to be copied, and its 'T' marks them as the single date for
    // the contract.
    db_->Exec("insert into CONTRACT_VARIANT (CONTRACT_VARIANT_TABLE_ID, CONTRACT_CODE, CONTRACT_EXPIRE_DATE, NOTIFY_DATE, "
              "SINGLE_EXPIRATION_DATE) values (1, 'INSIDE', '2026-05-31', '2026-02-28', 'T')");
    TAdvancedContractForm* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Answering No must leave the employer's row without a date, so the count of 1 after Yes comes
    // from the second click.
    TDialogTestHook::Push(mrNo);
    screen->CascadeButton->click();
    EXPECT_EQ(Count("select count(*) from EMPLOYER_CONTRACT where CONTRACT_EXPIRE_DATE is not null"), 0);
    TDialogTestHook::Push(mrYes);
    screen->CascadeButton->click();
    EXPECT_TRUE(Shown(TContractRules::kCascadeDone));
    EXPECT_EQ(Count("select count(*) from EMPLOYER_CONTRACT where CONTRACT_EXPIRE_DATE = '2026-05-31'"), 1);
}

TEST_F(ContractScreen, AVariantEnteredOnItsPageWithOneExpireDateCascadesItsDates) {
    TAdvancedContractForm* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->ShowDetail();
    screen->AddVariantButton->click();
    ASSERT_EQ(screen->VariantGrid->rowCount(), 1);
    EXPECT_EQ(screen->DetailPages->currentWidget(), screen->VariantPage);
    // Cell edits reach the table as they are made: the count below finds the row although no save
    // button is clicked.
    screen->VariantGrid->item(0, TAdvancedContractForm::colExpire)->setText(QStringLiteral("2026-05-31"));
    screen->VariantGrid->item(0, TAdvancedContractForm::colNotify)->setText(QStringLiteral("2026-02-28"));
    screen->VariantGrid->item(0, TAdvancedContractForm::colOneExpireDate)->setCheckState(Qt::Checked);
    // The bad text is refused with a message, and the stored notify date stays at 2026-02-28, as
    // the query after it shows.
    screen->VariantGrid->item(0, TAdvancedContractForm::colNotify)->setText(QStringLiteral("not a date"));
    EXPECT_TRUE(Shown(QStringLiteral("Please enter a valid date.")));
    EXPECT_EQ(Count("select count(*) from CONTRACT_VARIANT where CONTRACT_CODE = 'INSIDE' and SINGLE_EXPIRATION_DATE = 'T' and "
                    "CONTRACT_EXPIRE_DATE = '2026-05-31' and NOTIFY_DATE = '2026-02-28'"),
              1);
    TDialogTestHook::Push(mrYes);
    screen->CascadeButton->click();
    // SetUp stores no variant, so both dates found on the employer's row can have come from the
    // typed one alone.
    EXPECT_EQ(Count("select count(*) from EMPLOYER_CONTRACT where CONTRACT_EXPIRE_DATE = '2026-05-31' and NOTIFY_DATE = '2026-02-28'"), 1);
}

TEST_F(ContractScreen, ADoubleClickOnAJobClassOpensTheJobClassScreenOnIt) {
    TAdvancedContractForm* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->ShowDetail();
    screen->DetailPages->setCurrentWidget(screen->JobClassPage);
    ASSERT_EQ(screen->JobClassGrid->rowCount(), 1);
    // Calls the double-click handler directly with the row number, so no mouse position is
    // involved.
    screen->JobClassDoubleClicked(0);
    Settle();
    auto* classes = qobject_cast<TJobClassAndRateForm*>(TFormUtility::GetForm(QStringLiteral("TJobClassAndRateForm")));
    ASSERT_NE(classes, nullptr) << TakeMessages().join(" | ").toStdString();
    // APP is in the table as well, so finding JRN current shows that the new screen was moved to
    // the class that was clicked.
    EXPECT_EQ(classes->CurrentCode(), QStringLiteral("JRN"));
}

}  // namespace
