// The pay-rate wizard through its widgets, opened from the main window: the type preselected by
// PayRateSource, the page checks and their messages, the preview on leaving page 3 and the change
// only on Finish, the rows' messages and colours, and a contract chosen through its lookup.
#include "support/entry/PaymentMainWindowFixture.h"

#include "dues/setup/jobclasses/PayRateChange.h"
#include "entry/setup/jobclasses/SelectionLookupDlg.h"
#include "entry/setup/jobclasses/SetPayRates.h"
#include "framework/registry/Formutil.h"
#include "records/RecordsLibrary.h"
#include "support/ModalDialogDriver.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// The tests share one local: a contract with one job class in it, a second class outside it, and
// two members of whom only one has a rate. Open starts the program on that data and fetches the
// wizard through the main window's menu item. Each test then sets widgets and clicks through the
// pages, checking the wizard's own state and the collected messages. The tests that press Finish
// also count rows in the rate tables, which is how a preview is told from a real change.
class PayRateWizard : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        InstallRecordsLibrary();
        db_->Exec("insert into CONTRACT (CONTRACT_CODE, DESCRIPTION) values ('INSIDE', 'Inside agreement')");
        // JRN belongs to INSIDE and gets a rate of 30 below, while APP has neither contract nor
        // rate, so choosing the contract must narrow the result to one class.
        db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, CONTRACT_CODE) values ('JRN', 'Journeyman', 'INSIDE')");
        db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION) values ('APP', 'Apprentice')");
        db_->Exec("insert into JOB_CLASS_RATE (JOB_CLASS_CODE, EFFECTIVE_DATE, RATE) values ('JRN', '2024-01-01', 30)");
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, JOB_CLASS_CODE) values (501, 'ABEL', 'ANN', 'JRN')");
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, JOB_CLASS_CODE) values (502, 'BORG', 'BEN', 'APP')");
        // Only member 501 gets a rate. BORG has nothing to raise, so one run over all members
        // yields both a success and a refusal.
        db_->Exec("insert into MEMBER_RATE (MEMBER_TABLE_ID, EFFECTIVE_DATE, RATE, GROSS) values (501, '2024-01-01', 30.00, 900)");
    }
    // Returns nullptr when the program does not start or the form is not found, so callers assert
    // on the result before using it. Passing 0 leaves the option row out altogether.
    TAddPayRateForm* Open(int payRateSource) {
        // The option is stored before Start and before the menu item is triggered, so the wizard
        // finds it when it opens.
        if (payRateSource)
            db_->Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('PayRateSource', ?)"),
                      {QString::number(payRateSource)});
        if (!Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) {
            // ADD_FAILURE with an explicit return is used because the ASSERT macros return without
            // a value and do not compile in a function that returns a pointer.
            ADD_FAILURE() << TakeMessages().join(" | ").toStdString();
            return nullptr;
        }
        Item("AddNewPayRates1")->trigger();
        Settle();
        return qobject_cast<TAddPayRateForm*>(TFormUtility::GetForm(QStringLiteral("TAddPayRateForm")));
    }
    int Count(const char* sql) { return db_->Scalar(QString::fromLatin1(sql)).toInt(); }
};

TEST_F(PayRateWizard, PayRateSourcePreselectsTheTypeAndItsPage) {
    // The option read when the wizard opens: 2, the job classes.
    TAddPayRateForm* wizard = Open(2);
    ASSERT_NE(wizard, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(wizard->Page(), 1);
    // isVisibleTo asks whether the widget would show if the wizard did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(wizard->ClassChoices->isVisibleTo(wizard));
    EXPECT_FALSE(wizard->MemberChoices->isVisibleTo(wizard));
    EXPECT_FALSE(TakeMessages().contains(TPayRateChange::kChooseTarget));
    struct Case {
        int source;
        int page;
        bool members, classes;
    };
    // The same wizard is restarted each time, so Begin must also clear the previous choice: 1
    // follows the 2 from opening, and 0 follows 1. Source 3 names no type and behaves like 0, with
    // page 0, neither radio checked and the prompt to choose.
    for (const Case& c : {Case{1, 1, true, false}, Case{0, 0, false, false}, Case{3, 0, false, false}}) {
        SCOPED_TRACE(c.source);
        wizard->Begin(c.source);
        EXPECT_EQ(wizard->Page(), c.page);
        EXPECT_EQ(wizard->MembersRadio->isChecked(), c.members);
        EXPECT_EQ(wizard->JobClassesRadio->isChecked(), c.classes);
        EXPECT_EQ(TakeMessages().contains(TPayRateChange::kChooseTarget), c.page == 0);
    }
    EXPECT_FALSE(wizard->BackButton->isEnabled());
}

// Page() counts from zero, so the third page is 2 and the preview page is 3. Runs counts preview
// and real run alike, and LastRunWasPreview tells them apart.
TEST_F(PayRateWizard, ThePreviewRunsOnLeavingPageThreeAndOnlyFinishChangesTheRates) {
    TAddPayRateForm* wizard = Open(1);
    ASSERT_NE(wizard, nullptr);
    wizard->AllMembersRadio->setChecked(true);
    wizard->NextButton->click();
    ASSERT_EQ(wizard->Page(), 2);
    EXPECT_TRUE(wizard->BackButton->isEnabled());
    // Each refused Next is followed by filling in just the missing item, which pins the order of
    // the checks: date, then kind of change, then amount.
    wizard->NextButton->click();  // no date
    EXPECT_TRUE(TakeMessages().contains(TPayRateChange::kNeedDate));
    wizard->EffectiveDateEdit->setDate(QDate(2024, 7, 1));
    wizard->NextButton->click();  // no change kind: nothing runs
    EXPECT_TRUE(TakeMessages().contains(TPayRateChange::kChooseKind));
    EXPECT_EQ(wizard->Runs, 0);
    wizard->IncreaseRadio->setChecked(true);
    EXPECT_TRUE(wizard->IncreaseEdit->isEnabled());
    EXPECT_FALSE(wizard->FlatEdit->isEnabled());
    EXPECT_TRUE(wizard->IncreaseRadio->font().bold());
    wizard->NextButton->click();  // empty amount
    EXPECT_TRUE(TakeMessages().contains(TPayRateChange::kNeedIncrease));
    EXPECT_EQ(wizard->Page(), 2);
    wizard->IncreaseEdit->setText(QStringLiteral("1.50"));
    wizard->NextButton->click();
    ASSERT_EQ(wizard->Page(), 3);
    EXPECT_EQ(wizard->Runs, 1);
    EXPECT_TRUE(wizard->LastRunWasPreview);
    // The preview has already computed the new rate, yet the table still holds only the seeded
    // row.
    EXPECT_EQ(Count("select count(*) from MEMBER_RATE"), 1);
    EXPECT_EQ(wizard->TypeLabel->text(), QStringLiteral("Update Member Pay Rates"));
    EXPECT_EQ(wizard->ScopeLabel->text(), QStringLiteral("All Members"));
    EXPECT_EQ(wizard->ChangeLabel->text(), QStringLiteral("Increase each rate by $1.50"));
    EXPECT_TRUE(wizard->EffectiveLabel->text().startsWith(QStringLiteral("Effective ")));
    // ABEL: a new rate; BORG: no rate to raise, painted red.
    ASSERT_EQ(wizard->ResultGrid->rowCount(), 2);
    // 30.00 plus 1.50 gives 31.50.
    EXPECT_EQ(wizard->ResultGrid->item(0, 3)->text(), QStringLiteral("31.50"));
    EXPECT_EQ(wizard->ResultGrid->item(0, 4)->text(), QStringLiteral("New Pay Rate ok."));
    EXPECT_NE(wizard->ResultGrid->item(0, 4)->background().color(), QColor(Qt::red));
    EXPECT_TRUE(wizard->ResultGrid->item(1, 4)->text().startsWith(QStringLiteral("Cannot create new rate for BORG, BEN")));
    EXPECT_EQ(wizard->ResultGrid->item(1, 4)->background().color(), QColor(Qt::red));
    EXPECT_FALSE(wizard->NextButton->isVisibleTo(wizard));

    wizard->FinishButton->click();
    EXPECT_EQ(wizard->Runs, 2);
    EXPECT_FALSE(wizard->LastRunWasPreview);
    // The list is searched for a whole message, so the count of unchanged rates must directly
    // follow the completion text. The one counted is BORG.
    EXPECT_TRUE(TakeMessages().contains(TPayRateChange::kComplete + QStringLiteral("1 rate(s) not changed.")));
    // The gross of 900 is carried over from the old rate row unchanged.
    EXPECT_EQ(Count("select count(*) from MEMBER_RATE where MEMBER_TABLE_ID = 501 and EFFECTIVE_DATE = '2024-07-01' and RATE = 31.50 "
                    "and GROSS = 900"),
              1);
    // The seeded row stays beside the new one, and BORG gets none.
    EXPECT_EQ(Count("select count(*) from MEMBER_RATE"), 2);
    EXPECT_FALSE(wizard->FinishButton->isEnabled());
}

TEST_F(PayRateWizard, AContractIsChosenThroughItsLookupAndNothingChosenStaysOnThePage) {
    TAddPayRateForm* wizard = Open(2);
    ASSERT_NE(wizard, nullptr);
    wizard->ClassContractRadio->setChecked(true);
    // The handler is registered before the click, because the click opens a modal dialog that
    // would otherwise wait for input. The second lookup gets a handler of its own.
    modal_dialogs::WhenModal<TSelectionLookupDlg>([](TSelectionLookupDlg* lookup) { lookup->CancelButton->click(); });
    wizard->NextButton->click();
    EXPECT_TRUE(TakeMessages().contains(TAddPayRateForm::kMustSelect));
    EXPECT_EQ(wizard->Page(), 1);
    modal_dialogs::WhenModal<TSelectionLookupDlg>([](TSelectionLookupDlg* lookup) {
        EXPECT_EQ(lookup->windowTitle(), QStringLiteral("Contract Lookup"));
        // Only one contract is seeded, so row 0 is INSIDE.
        lookup->Grid->selectRow(0);
        lookup->OKButton->click();
    });
    wizard->NextButton->click();
    ASSERT_EQ(wizard->Page(), 2);
    EXPECT_EQ(wizard->Selection, QStringLiteral("INSIDE"));
    wizard->EffectiveDateEdit->setDate(QDate(2024, 7, 1));
    wizard->PercentRadio->setChecked(true);
    wizard->PercentEdit->setText(QStringLiteral("10"));
    wizard->NextButton->click();
    ASSERT_EQ(wizard->Page(), 3);
    EXPECT_EQ(wizard->ScopeLabel->text(), QStringLiteral("Contract INSIDE"));
    EXPECT_EQ(wizard->ChangeLabel->text(), QStringLiteral("Increase each rate by 10%"));
    ASSERT_EQ(wizard->ResultGrid->rowCount(), 1);
    EXPECT_EQ(wizard->ResultGrid->item(0, 0)->text(), QStringLiteral("JRN"));
    // 30 raised by 10% is 33, shown with four decimals. For job classes column 4 holds the new
    // rate, whereas for members it holds the message.
    EXPECT_EQ(wizard->ResultGrid->item(0, 4)->text(), QStringLiteral("33.0000"));
    wizard->FinishButton->click();
    EXPECT_EQ(Count("select count(*) from JOB_CLASS_RATE where JOB_CLASS_CODE = 'JRN' and EFFECTIVE_DATE = '2024-07-01' and RATE = 33"), 1);
    EXPECT_TRUE(TakeMessages().contains(TPayRateChange::kComplete));
}

}  // namespace
