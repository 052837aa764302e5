// "Prepare Billing statements" as a wizard, opened from the main window and driven through its
// widgets: the pages in order with their Next and Back rules and what each page keeps, a new code
// that is already taken, the last template deleted, Cancel dropping the edits, and the additional
// charges edited in their grid and billed.
#include "support/entry/PaymentMainWindowFixture.h"
#include "entry/arrears/ArrearsReports.h"
#include "entry/billing/BillingChargesGrid.h"
#include "entry/billing/BillingStatementEdit.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "records/RecordsLibrary.h"
#include "support/DuesOwedRows.h"
#include "support/ModalDialogDriver.h"
#include "support/entry/BillingMemberRows.h"
#include "support/entry/BillingWizard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {

class NoReports : public IArrearsReports {
public:
    void Show(const TArrearsReportRequest& request) override { requests.push_back(request); }
    bool WritePdf(const TArrearsReportRequest&, const QString&) override { return false; }
    std::vector<TArrearsReportRequest> requests;
};

class BillingWizard : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        InstallRecordsLibrary();
        billing_rows::InsertHolmOnDuesOwedRates(*db_);
        db_->Exec("update CHARGE_TYPE set ACTIVE_CHARGE = 'T' where CHARGE_CODE in ('AS', 'F')");
        db_->Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, ACTIVE_CHARGE) values ('DUE', 'LATE DUE', 'T')");
        InstallArrearsReports(&reports_);
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    }
    void TearDown() override {
        InstallArrearsReports(nullptr);
        PaymentMainWindowFixture::TearDown();
    }

    // Opens the wizard from the menu and runs drive inside its modal loop; closes it unless drive did.
    void WithWizard(const std::function<void(TBillingStatementEditForm*)>& drive) {
        bool shown = false;
        modal_dialogs::WhenModal<TBillingStatementEditForm>([&](TBillingStatementEditForm* form) {
            shown = true;
            drive(form);
            if (form->isVisible())
                form->close();
        });
        Item("BillingStatments1")->trigger();
        Settle();
        ASSERT_TRUE(shown) << TakeMessages().join(" | ").toStdString();
    }
    QString Stored(const char* columns, const char* code) {
        return db_->Scalar(QStringLiteral("select ") + QString::fromLatin1(columns) +
                                   QStringLiteral(" from AUTO_BILLING_STATEMENT where AUTO_BILLING_CODE = ?"),
                           {QString::fromLatin1(code)})
                .toString();
    }
    static QString LastShown() {
        const auto& shown = TDialogTestHook::Shown();
        return shown.empty() ? QString() : shown.back().text;
    }

    NoReports reports_;
};

TEST_F(BillingWizard, ThePagesFollowInOrderWithTheirNextAndBackRules) {
    db_->Exec("update CHARGE_TYPE_ITEM set ACTIVE_CHARGE = 'F' where CHARGE_CODE = 'DB'");
    WithWizard([&](TBillingStatementEditForm* form) {
        EXPECT_EQ(form->CurrentPage(), TBillingStatementEditForm::ListingPage);
        EXPECT_EQ(form->HeaderPanel->text(), QStringLiteral("Information"));
        EXPECT_FALSE(form->bbBack->isEnabled());
        EXPECT_FALSE(form->ExistingTemplateRadio->isEnabled()) << "no template exists yet";
        EXPECT_TRUE(form->NewTemplateRadio->isChecked());

        TDialogTestHook::PushInputCancel();
        form->bbNext->click();
        TDialogTestHook::PushInput(QStringLiteral("  "));
        form->bbNext->click();
        EXPECT_EQ(form->CurrentPage(), TBillingStatementEditForm::ListingPage) << "no code, no template";

        billing_wizard::CreateTemplate(form, QStringLiteral("ARREARS"));
        ASSERT_EQ(form->CurrentPage(), TBillingStatementEditForm::BasicPage);
        EXPECT_EQ(form->HeaderPanel->text(), QStringLiteral("Members to be Billed"));
        EXPECT_EQ(Stored("QUERY_METHOD || PRESET_METHOD || NAME_FORMAT || INCLUDE_FINANCIAL_SECRETARY || "
                         "INCLUDE_COPE || BASIC_DUES_MONTHS_AHEAD",
                         "ARREARS"),
                  QStringLiteral("PMFTF0"))
                << "a new template is kept at once, with the defaults";
        EXPECT_TRUE(form->PresetMethodRadio->isChecked());
        EXPECT_TRUE(form->AllActiveRadio->isChecked());
        EXPECT_FALSE(form->SqlMethodRadio->isVisibleTo(form));
        EXPECT_FALSE(form->QueryFileEdit->isEnabled()) << "the query file belongs to the query method";

        for (QRadioButton* preset : {form->ExactlyRadio, form->OrMoreRadio}) {
            preset->setChecked(true);
            form->bbNext->click();
            EXPECT_EQ(LastShown(), TBillingStatementEditForm::kMonthsInArrears);
            EXPECT_EQ(form->CurrentPage(), TBillingStatementEditForm::BasicPage);
        }
        form->ExactlyRadio->setChecked(true);
        form->ExactlyMonthsSpin->setValue(2);
        form->bbNext->click();
        ASSERT_EQ(form->CurrentPage(), TBillingStatementEditForm::BillingChargesPage);

        EXPECT_TRUE(form->BasicDuesSpin->isVisibleTo(form));
        EXPECT_FALSE(form->WorkingDuesSpin->isVisibleTo(form)) << "a month spin shows only while its box is ticked";
        EXPECT_FALSE(form->DeathBenefitCheck->isVisibleTo(form)) << "death benefit is not in use";
        form->UnpaidCheck->click();
        EXPECT_FALSE(form->SelectUnpaidCheck->isEnabled()) << "only while unpaid charges are included";
        form->UnpaidCheck->click();
        form->WorkingDuesCheck->click();
        EXPECT_TRUE(form->WorkingDuesSpin->isVisibleTo(form));
        EXPECT_EQ(form->WorkingDuesSpin->PeriodDate(), QDate(2024, 3, 31)) << "the working period's month end";
        EXPECT_TRUE(form->ShowWorkPtdCheck->isChecked());
        EXPECT_FALSE(form->ShowWorkPtdCheck->isEnabled()) << "fixed while working dues are billed";

        form->bbNext->click();
        ASSERT_EQ(form->CurrentPage(), TBillingStatementEditForm::LetterOptionsPage);
        EXPECT_EQ(form->BillingDateEdit->date(), QDate::currentDate());
        EXPECT_TRUE(form->FinancialSecretaryCheck->isChecked());
        form->LetterTitleEdit->setText(QStringLiteral("Dues Statement"));
        form->NameFormatCombo->setCurrentIndex(1);
        form->CopeCheck->setChecked(true);
        form->bbNext->click();
        ASSERT_EQ(form->CurrentPage(), TBillingStatementEditForm::OutputPage);
        EXPECT_FALSE(form->bbNext->isEnabled());
        EXPECT_FALSE(form->PrintButton->isEnabled());
        EXPECT_EQ(form->SortCombo->currentText(), QStringLiteral("Name"));
        EXPECT_TRUE(form->PreviewCheck->isChecked());
        form->bbBack->click();
        EXPECT_EQ(form->CurrentPage(), TBillingStatementEditForm::LetterOptionsPage);
        EXPECT_TRUE(form->PrintButton->isEnabled());
        form->bbClose->click();
    });
    db_->Exec("update CHARGE_TYPE_ITEM set ACTIVE_CHARGE = 'T' where CHARGE_CODE = 'DB'");
    EXPECT_EQ(Stored("PRESET_METHOD || PRESET_MONTHS || INCLUDE_WORKING_DUES || ALWAYS_SHOW_WORK_PTD || NAME_FORMAT || "
                     "INCLUDE_COPE || LETTER_TITLE",
                     "ARREARS"),
              QStringLiteral("R2TTLTDues Statement"))
            << "closing keeps the edits";

    WithWizard([&](TBillingStatementEditForm* form) {
        EXPECT_TRUE(form->ExistingTemplateRadio->isChecked()) << "templates exist";
        ASSERT_EQ(form->CodeList->count(), 1);
        form->bbNext->click();
        ASSERT_EQ(form->CurrentPage(), TBillingStatementEditForm::BasicPage);
        EXPECT_TRUE(form->ExactlyRadio->isChecked());
        EXPECT_EQ(form->ExactlyMonthsSpin->value(), 2);
        EXPECT_EQ(form->LetterTitleEdit->text(), QStringLiteral("Dues Statement"));
        EXPECT_FALSE(form->WorkingDuesSpin->isHidden()) << "working dues are billed";
        EXPECT_FALSE(form->DeathBenefitCheck->isHidden()) << "death benefit is in use now";
        form->OrMoreRadio->setChecked(true);
        form->OrMoreMonthsSpin->setValue(4);
        form->LetterTitleEdit->setText(QStringLiteral("Changed"));
        form->CancelButton->click();
        EXPECT_FALSE(form->isVisible());
    });
    EXPECT_EQ(Stored("PRESET_METHOD || PRESET_MONTHS || LETTER_TITLE", "ARREARS"), QStringLiteral("R2Dues Statement"))
            << "Cancel drops the edits";
}

TEST_F(BillingWizard, ATakenCodeAsksBeforeUsingItAndTheLastDeletedLeavesOnlyANewTemplate) {
    db_->Exec("insert into AUTO_BILLING_STATEMENT (AUTO_BILLING_CODE, QUERY_METHOD, PRESET_METHOD, LETTER_TITLE) "
              "values ('OLD', 'P', 'M', 'Old title')");
    db_->Exec("insert into AUTO_BILLING_DETAIL (AUTO_BILLING_CODE, CHARGE_CODE, CHARGE_AMOUNT) values ('OLD', 'AS', 5)");
    WithWizard([&](TBillingStatementEditForm* form) {
        form->NewTemplateRadio->setChecked(true);
        TDialogTestHook::PushInput(QStringLiteral("OLD"));
        TDialogTestHook::Push(mrNo);
        form->bbNext->click();
        EXPECT_EQ(LastShown(), QStringLiteral("A query named OLD already exists.  Do you want to overwrite the existing "
                                              "information?"));
        EXPECT_EQ(form->CurrentPage(), TBillingStatementEditForm::ListingPage) << "No stays";
        TDialogTestHook::PushInput(QStringLiteral("OLD"));
        TDialogTestHook::Push(mrYes);
        form->bbNext->click();
        ASSERT_EQ(form->CurrentPage(), TBillingStatementEditForm::BasicPage) << "Yes goes on with the stored one";
        EXPECT_EQ(form->LetterTitleEdit->text(), QStringLiteral("Old title"));
        EXPECT_EQ(form->ChargesGrid->Grid->rowCount(), 1) << "with its additional charges";

        form->bbBack->click();
        ASSERT_EQ(form->CurrentPage(), TBillingStatementEditForm::ListingPage);
        TDialogTestHook::Push(mrOk);
        form->DeleteButton->click();
        EXPECT_EQ(form->CodeList->count(), 0);
        EXPECT_FALSE(form->ExistingTemplateRadio->isEnabled());
        EXPECT_TRUE(form->NewTemplateRadio->isChecked());
        form->bbClose->click();
    });
    EXPECT_EQ(db_->Scalar("select count(*) from AUTO_BILLING_STATEMENT").toInt(), 0);
    EXPECT_EQ(db_->Scalar("select count(*) from AUTO_BILLING_DETAIL").toInt(), 0) << "its charges go with it";
}

// The cells of the grid's pending row, as the clerk fills them.
void ChooseCode(TBillingChargesGrid* grid, int row, const QString& code) {
    QComboBox* combo = grid->CodeCombo(row);
    combo->setCurrentText(code);
    emit combo->activated(combo->currentIndex());
}

void TypeAmount(TBillingChargesGrid* grid, int row, const QString& amount) {
    QLineEdit* edit = grid->AmountEdit(row);
    edit->setText(amount);
    emit edit->textEdited(amount);
}

TEST_F(BillingWizard, TheAdditionalChargesAreEditedInTheirGridKeptAndBilled) {
    int report = -1;
    WithWizard([&](TBillingStatementEditForm* form) {
        billing_wizard::CreateTemplate(form, QStringLiteral("EXTRA"));
        form->bbNext->click();
        ASSERT_EQ(form->CurrentPage(), TBillingStatementEditForm::BillingChargesPage);
        TBillingChargesGrid* grid = form->ChargesGrid;
        grid->InsertButton->click();
        QComboBox* codes = grid->CodeCombo(0);
        ASSERT_NE(codes, nullptr);
        EXPECT_EQ(codes->findText(QStringLiteral("D")), -1) << "built-in codes are not offered";
        EXPECT_EQ(codes->findText(QStringLiteral("DB")), -1);
        EXPECT_GE(codes->findText(QStringLiteral("AS")), 0);

        TypeAmount(grid, 0, QStringLiteral("5"));
        EXPECT_EQ(LastShown(), TBillingChargesGrid::kCodeFirst);
        EXPECT_EQ(grid->Grid->rowCount(), 0) << "the row is cancelled";
        EXPECT_FALSE(grid->Editing());

        grid->InsertButton->click();
        ChooseCode(grid, 0, QStringLiteral("AS"));
        EXPECT_EQ(grid->Grid->item(0, 1)->text(), QStringLiteral("ASSESSMENT")) << "the code brings its description";
        TypeAmount(grid, 0, QStringLiteral("6.00"));
        grid->PostButton->click();
        grid->InsertButton->click();
        ChooseCode(grid, 1, QStringLiteral("F"));
        grid->PostButton->click();
        ASSERT_EQ(grid->Charges().size(), 2u);

        struct TRefusal {
            const char* code;
            const char* amount;
            QString message;
        };
        const TRefusal refusals[] = {
            {"", "", TBillingChargesGrid::kCodeRequired},
            {"AS", "", QStringLiteral("The charge code AS is already an additional charge.")},
            {"DUE", "1.005", QStringLiteral("'1.005' is not an amount the Amount field can hold")},
            {"DUE", "12345678", QStringLiteral("'12345678' is not an amount the Amount field can hold")},
            {"DUE", "ten", QStringLiteral("'ten' is not an amount the Amount field can hold")},
        };
        for (const TRefusal& r : refusals) {
            grid->InsertButton->click();
            if (*r.code)
                ChooseCode(grid, 2, QString::fromLatin1(r.code));
            if (*r.amount)
                TypeAmount(grid, 2, QString::fromLatin1(r.amount));
            EXPECT_FALSE(grid->Post()) << r.amount;
            EXPECT_TRUE(LastShown().startsWith(r.message)) << LastShown().toStdString();
            EXPECT_TRUE(grid->Editing()) << "the refused row stays to be mended";
            grid->CancelButton->click();
            EXPECT_EQ(grid->Grid->rowCount(), 2);
        }

        grid->Grid->setCurrentCell(0, 0);
        grid->EditButton->click();
        TypeAmount(grid, 0, QStringLiteral("7.50"));
        grid->PostButton->click();
        EXPECT_EQ(grid->Charges()[0].Amount, TMoney::FromCents(750));

        form->PrintButton->click();
        ASSERT_EQ(form->CurrentPage(), TBillingStatementEditForm::OutputPage);
        form->BasicDuesSpin->SetPeriodDate(QDate(2024, 3, 31));
        form->LettersButton->click();
        report = form->LastResult().ReportID;
        ASSERT_GT(report, 0) << TakeMessages().join(" | ").toStdString();
        EXPECT_EQ(db_->Scalar("select CHARGE_DESCRIPTION || ' ' || CHARGE_AMOUNT from AUTO_BILLING_TEMP_DETAIL where "
                              "REPORT_ID = ? and CHARGE_CODE = 'AS'",
                              {report})
                          .toString()
                          .left(14),
                  QStringLiteral("ASSESSMENT 7.5"));
        EXPECT_EQ(db_->Scalar("select count(*) from AUTO_BILLING_TEMP_DETAIL where REPORT_ID = ? and CHARGE_CODE = 'F'",
                              {report})
                          .toInt(),
                  1)
                << "a blank amount is priced for the member";
    });
    EXPECT_EQ(db_->Scalar("select list(CHARGE_CODE || '=' || coalesce(cast(CHARGE_AMOUNT as varchar(20)), 'priced'), ' ') "
                          "from (select * from AUTO_BILLING_DETAIL where AUTO_BILLING_CODE = 'EXTRA' order by CHARGE_CODE)")
                      .toString(),
              QStringLiteral("AS=7.50 F=priced"))
            << "the grid's rows are kept with the template";
}

TEST_F(BillingWizard, ClosingWithAPendingChargeRowPostsIt) {
    WithWizard([&](TBillingStatementEditForm* form) {
        billing_wizard::CreateTemplate(form, QStringLiteral("PENDING"));
        form->bbNext->click();
        form->ChargesGrid->InsertButton->click();
        ChooseCode(form->ChargesGrid, 0, QStringLiteral("AS"));
        TypeAmount(form->ChargesGrid, 0, QStringLiteral("3"));
        form->bbClose->click();
        EXPECT_FALSE(form->isVisible());
    });
    EXPECT_EQ(db_->Scalar("select CHARGE_CODE || ' ' || CHARGE_AMOUNT from AUTO_BILLING_DETAIL where AUTO_BILLING_CODE "
                          "= 'PENDING'")
                      .toString()
                      .left(6),
              QStringLiteral("AS 3.0"));
}

}  // namespace

namespace {

TEST_F(BillingWizard, TheChosenUnpaidChargesAreKeptAndNoneChosenIsRefused) {
    WithWizard([&](TBillingStatementEditForm* form) {
        billing_wizard::CreateTemplate(form, QStringLiteral("UNPAID"));
        form->bbNext->click();
        ASSERT_EQ(form->CurrentPage(), TBillingStatementEditForm::BillingChargesPage);
        EXPECT_FALSE(form->UnpaidCodesList->isEnabled());
        form->SelectUnpaidCheck->setChecked(true);
        EXPECT_TRUE(form->UnpaidCodesList->isEnabled());
        EXPECT_FALSE(form->UnpaidCodesList->findItems(QStringLiteral("D"), Qt::MatchExactly).isEmpty())
                << "every active charge type may be chosen";
        form->PrintButton->click();
        form->LettersButton->click();
        EXPECT_EQ(LastShown(), QStringLiteral("No unpaid charges have been selected"));
        EXPECT_LT(form->LastResult().ReportID, 0);
        form->bbBack->click();
        form->bbBack->click();
        ASSERT_EQ(form->CurrentPage(), TBillingStatementEditForm::BillingChargesPage);
        for (const char* code : {"AS", "F"})
            form->UnpaidCodesList->findItems(QString::fromLatin1(code), Qt::MatchExactly)
                    .first()
                    ->setCheckState(Qt::Checked);
        form->bbClose->click();
    });
    EXPECT_EQ(Stored("SELECT_UNPAID_CHARGES || ' ' || UNPAID_CHARGE_CODES", "UNPAID"), QStringLiteral("T AS,F"));
    WithWizard([&](TBillingStatementEditForm* form) {
        form->bbNext->click();
        form->bbNext->click();
        EXPECT_EQ(form->UnpaidCodesList->findItems(QStringLiteral("F"), Qt::MatchExactly).first()->checkState(),
                  Qt::Checked);
        EXPECT_EQ(form->UnpaidCodesList->findItems(QStringLiteral("DUE"), Qt::MatchExactly).first()->checkState(),
                  Qt::Unchecked);
    });
}

// A clerk cannot see the administrator's SQL, but going through its template must not turn it into a
// preset of all members.
TEST_F(BillingWizard, AClerkGoingThroughAnSqlTemplateLeavesItsSelectAsItIs) {
    db_->Exec("insert into AUTO_BILLING_STATEMENT (AUTO_BILLING_CODE, QUERY_METHOD, PRESET_METHOD, SELECT_QUERY, "
              "INCLUDE_BASIC_DUES) values ('CUSTOM', 'S', 'M', 'select MEMBER_TABLE_ID from MEMBER where "
              "MEMBER_TABLE_ID = 41', 'T')");
    WithWizard([&](TBillingStatementEditForm* form) {
        form->bbNext->click();
        ASSERT_EQ(form->CurrentPage(), TBillingStatementEditForm::BasicPage);
        EXPECT_FALSE(form->SqlMemo->isVisibleTo(form));
        EXPECT_FALSE(form->PresetMethodRadio->isChecked());
        form->PrintButton->click();
        form->BasicDuesSpin->SetPeriodDate(QDate(2024, 3, 31));
        form->LettersButton->click();
        EXPECT_EQ(form->LastResult().Statements, 1) << "the stored SELECT still runs for the clerk";
        form->bbClose->click();
    });
    EXPECT_EQ(Stored("QUERY_METHOD || ' ' || SELECT_QUERY", "CUSTOM"),
              QStringLiteral("S select MEMBER_TABLE_ID from MEMBER where MEMBER_TABLE_ID = 41"));
}

}  // namespace
