// The payroll-deduction batch dialog and the batch name prompt, driven through their widgets on a
// real database: which changes of the charge settings call for re-pricing the rows, the question on
// OK (never for a new batch), a report period closed meanwhile by another workstation, the
// contractor's choice with its last finalized batch's settings, and the name rebuilt with the period.
#include "entry/payroll/GetMeABatchNameAndPeriodDlg.h"
#include "entry/payroll/PayrollBatchRules.h"
#include "components/search/tvnSearchForm.h"
#include "entry/payroll/PayrollDeductionBatchForm.h"
#include "entry/payroll/PayrollEmployerSearch.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/ModalDialogDriver.h"
#include "support/SecondAttachment.h"
#include "support/entry/PayrollFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

using namespace payroll_test;

namespace {

// Each test starts with one stored batch that already has charges, the rules object and a dialog
// built on both. The tests work the dialog's widgets, then read the data set, the dialog's marks
// and the texts of the message boxes it raised.
class PayrollBatchForm : public PayrollFixture {
protected:
    void SetUp() override {
        PayrollFixture::SetUp();
        // The open periods run from March to December 2024. The default report period of a new
        // batch and the closed-period test both depend on this range.
        Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('FirstOpenPeriod', '2024-03-31')");
        Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LastOpenPeriod', '2024-12-31')");
        Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'ACME BUILDERS')");
        // Active extra charges: the assessment, the union charge and parking; the fine is inactive.
        Exec("update CHARGE_TYPE set ACTIVE_CHARGE = 'T' where CHARGE_CODE = 'AS'");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE, ACTIVE_CHARGE) values ('PK', "
             "'PARKING', 'O', 'T')");
        rules = std::make_unique<TPayrollBatchRules>(*database_, data);
        rules->UserCode = QStringLiteral("OVEXP");
        // Read afresh each time, as the option store refreshes them.
        rules->PeriodOption = StoredPeriodOption();
        // The handler reaches the rules through the fixture when a record is inserted, so the
        // rules must still exist whenever a test starts a new batch.
        data.PayrollBatchSDS.OnNewRecord = [this](TDataSet&) { rules->SetNewBatchDefaults(); };
        // Two charges and working dues are stored beforehand, so that a test has something to
        // remove or replace.
        SetBatch(QStringLiteral("CHARGE_1_CODE = 'AS', CHARGE_2_CODE = 'UA', INCLUDE_WORKING_DUES = 'T'"));
        form = std::make_unique<TPayrollDeductionBatchForm>(*database_, data, *rules);
    }
    void TearDown() override {
        // The dialog was given the data and the rules by reference, so it goes first. An open edit
        // is then cancelled while the rules still exist, and the base fixture is torn down last.
        form.reset();
        if (data.PayrollBatchSDS.IsEditing())
            data.PayrollBatchSDS.Cancel();
        rules.reset();
        PayrollFixture::TearDown();
    }
    // Selects the entry holding this code as a user would. Qt emits activated() only for a user's
    // choice and not for setCurrentIndex(), so the signal is sent by hand. A code that is not in
    // the list fails the test and returns from this helper only.
    void Choose(QComboBox* lookup, const QString& code) {
        const int at = lookup->findData(code);
        ASSERT_GE(at, 0) << qPrintable(code);
        lookup->setCurrentIndex(at);
        emit lookup->activated(at);
    }
    // Texts of the message boxes in the order they were raised. They add up until
    // TDialogTestHook::Reset(), so a test that wants to see only later boxes resets first.
    QStringList Shown() {
        QStringList texts;
        for (const TDialogRequest& request : TDialogTestHook::Shown())
            texts << request.text;
        return texts;
    }
    TDialogTestScope dialogs;
    std::unique_ptr<TPayrollBatchRules> rules;
    std::unique_ptr<TPayrollDeductionBatchForm> form;
};

}  // namespace

TEST_F(PayrollBatchForm, ARemovedOrReplacedChargeCallsForRepricingAnAddedOneDoesNot) {
    struct Case {
        const char* name;
        std::function<void(TPayrollDeductionBatchForm&)> change;
        bool changed;
        // One digit for each mark, '1' when set: "0100000" means that only charge 2 has to be
        // priced again.
        const char* marks;  // charges 1-4, basic, working, death benefits
    };
    const Case cases[] = {
        {"charge 1 removed", [](auto& f) { f.ChargeClearButtons[0]->click(); }, true, "1000000"},
        {"charge 2 replaced", [this](auto& f) { Choose(f.ChargeLookups[1], QStringLiteral("PK")); }, true, "0100000"},
        {"charge 3 added", [this](auto& f) { Choose(f.ChargeLookups[2], QStringLiteral("PK")); }, false, "0000000"},
        {"a quantity changed",
         [](auto& f) {
             // Stands in for the quantity prompt: the new value goes back through the reference,
             // and true means the user confirmed it. The stored quantity is 1, so 3 is a real
             // change.
             f.AskChargeQuantity = [](int& value) {
                 value = 3;
                 return true;
             };
             // The slot number counts from 1 here, while ChargeLookups and ChargeClearButtons are
             // indexed from 0. Slot 2 therefore sets the second digit of the marks.
             f.ChangeChargeQuantity(2);
         },
         true, "0100000"},
        {"working dues dropped", [](auto& f) { f.cbIncludeWorkingDues->setChecked(false); }, true, "0000010"},
        {"death benefits added", [](auto& f) { f.cbIncludeDBs->setChecked(true); }, false, "0000000"},
        {"basic dues dropped",
         [](auto& f) {
             // click() and not setChecked(), because Qt emits clicked() only for the former, and
             // the default months are set by the click.
             f.cbIncludeBasicDues->click();
             EXPECT_EQ(f.BasicMonthsSpin->value(), 0) << "the click also sets the default months";
         },
         true, "0000100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the stored batch back to the same settings for every case. Charge 3 must be empty,
        // or choosing parking there would be a replacement and not an addition.
        SetBatch(QStringLiteral("CHARGE_1_CODE = 'AS', CHARGE_2_CODE = 'UA', CHARGE_3_CODE = NULL, CHARGE_2_QTY = 1, "
                                "INCLUDE_WORKING_DUES = 'T', INCLUDE_BASIC_DUES = 'T', INCLUDE_DBS = 'F'"));
        // A new dialog for each case, so that marks from the case before cannot carry over.
        form = std::make_unique<TPayrollDeductionBatchForm>(*database_, data, *rules);
        form->EditDetailsClick();
        ASSERT_TRUE(form->OnDetailsPage());
        c.change(*form);
        EXPECT_EQ(form->AnyChargeCodeChanged(), c.changed);
        const TBatchChangeMarks& m = form->Marks();
        QString marks;
        for (bool b : {m.Charge[0], m.Charge[1], m.Charge[2], m.Charge[3], m.Basic, m.Working, m.DBs})
            marks += b ? u'1' : u'0';
        EXPECT_EQ(marks, QString::fromLatin1(c.marks));
        // A change can leave the batch in edit state. Cancelling it keeps the unsaved values out
        // of the next case.
        if (data.PayrollBatchSDS.IsEditing())
            data.PayrollBatchSDS.Cancel();
    }
}

TEST_F(PayrollBatchForm, OKAsksForRepricingOnAnExistingBatchOnly) {
    form->EditDetailsClick();
    form->ChargeClearButtons[0]->click();
    // The answer is queued before the click, because the question is raised and answered while
    // click() is still running.
    TDialogTestHook::Push(mrNo);
    form->OKButton->click();
    EXPECT_EQ(Shown(), QStringList{TPayrollBatchRules::kRecalcQuestion});
    // The dialog is not run with exec() here, so result() still has QDialog's initial value 0,
    // which equals Rejected. Accepting would make it 1, as the second OK shows.
    EXPECT_EQ(form->result(), QDialog::Rejected) << "No keeps the dialog open";
    EXPECT_FALSE(form->RecalcNeeded);
    TDialogTestHook::Push(mrYes);
    form->OKButton->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(form->RecalcNeeded);
    // Both dialogs work on the same data set, so the first one's edit is dropped before the second
    // starts an insert.
    data.PayrollBatchSDS.Cancel();

    // A new batch: the defaults, and no question.
    TDialogTestHook::Reset();
    auto fresh = std::make_unique<TPayrollDeductionBatchForm>(*database_, data, *rules);
    fresh->NewBatchClick();
    EXPECT_EQ(data.PayrollBatchSDS.State(), dsInsert);
    // The report period starts at the stored first open period, March, and the work period one
    // month earlier.
    EXPECT_EQ(fresh->WorkPeriodSpin->PeriodDate(), QDate(2024, 2, 29));
    EXPECT_EQ(fresh->ReportPeriodSpin->PeriodDate(), QDate(2024, 3, 31));
    EXPECT_TRUE(fresh->ChargeLookups[0]->currentText().isEmpty()) << "no finalized batch to copy yet";
    TDialogTestHook::Push(mrOk);
    fresh->OKButton->click();
    EXPECT_EQ(Shown(), QStringList{TPayrollBatchRules::kRequiredFieldsError}) << "the batch name is required";
    // setText() does not emit textEdited(), so the signal is sent separately. The batch code
    // checked at the end comes from the signal's text, in capitals, and not from the "x" in the
    // widget.
    fresh->BatchNameEdit->setText(QStringLiteral("x"));
    emit fresh->BatchNameEdit->textEdited(QStringLiteral("new acme"));
    // Clears the required-fields message recorded above, so that an empty list proves the second
    // OK asked nothing.
    TDialogTestHook::Reset();
    fresh->OKButton->click();
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(fresh->result(), QDialog::Accepted);
    EXPECT_EQ(data.PayrollBatchSDS.FieldByName(QStringLiteral("BATCH_CODE"))->AsString(), QStringLiteral("NEW ACME"));
}

TEST_F(PayrollBatchForm, AReportPeriodClosedByAnotherWorkstationTurnsRedAndBlocksOK) {
    form->EditDetailsClick();
    form->show();
    // The first open period moves from March to April over a second connection, after the dialog
    // was built. The warning can only appear if the dialog reads the option again.
    SecondAttachment other(db_->Path());
    other.Rows("update OPTION_VALUE set OPTION_VALUE = '2024-04-30' where OPTION_CODE = 'FirstOpenPeriod'");
    // May lies within the new range of April to December and gives no warning; March now lies
    // before it.
    form->ReportPeriodSpin->SetPeriodDate(QDate(2024, 5, 31));
    EXPECT_TRUE(form->PeriodWarningLabel->isHidden());
    form->ReportPeriodSpin->SetPeriodDate(QDate(2024, 3, 31));
    EXPECT_FALSE(form->PeriodWarningLabel->isHidden());
    EXPECT_TRUE(form->ReportPeriodSpin->styleSheet().contains(QStringLiteral("red")));
    TDialogTestHook::Push(mrOk);
    form->OKButton->click();
    EXPECT_EQ(Shown(), QStringList{TPayrollBatchRules::kPeriodNoLongerValid});
    EXPECT_NE(form->result(), QDialog::Accepted);
    form->hide();
}

TEST_F(PayrollBatchForm, TheContractorsLastFinalizedBatchGivesItsSettings) {
    Exec("insert into PAYROLL_BATCH (PAYROLL_BATCH_TABLE_ID, FINALIZED, BATCH_CODE, EMPLOYER_CODE, DEDUCTION_METHOD_CODE, "
         "INCLUDE_DBS, DB_QTY, CHARGE_1_CODE, CHARGE_2_CODE) values (5, 'T', 'OLD', 'ACME', 'W', 'T', 2, 'F', 'AS')");
    // Another contractor's finalized batch with a higher id. If the contractor were ignored when
    // looking for the last batch, the method would come out as 'N' and not 'W'.
    Exec("insert into PAYROLL_BATCH (PAYROLL_BATCH_TABLE_ID, FINALIZED, BATCH_CODE, EMPLOYER_CODE, DEDUCTION_METHOD_CODE) "
         "values (6, 'T', 'OTHER', 'ZETA', 'N')");
    // Takes the place of the employer search: code and name are returned through the references,
    // and true means a contractor was chosen.
    form->GetEmpRecord = [](QString& code, QString& name) {
        code = QStringLiteral("ACME");
        name = QStringLiteral("ACME BUILDERS");
        return true;
    };
    form->EditDetailsClick();
    form->ContractorButton->click();
    TDataSet& batch = data.PayrollBatchSDS;
    EXPECT_EQ(form->ContractorEdit->text(), QStringLiteral("ACME BUILDERS"));
    // The name is built from the contractor's name and the work period's month, here February
    // 2024.
    EXPECT_EQ(batch.FieldByName(QStringLiteral("BATCH_CODE"))->AsString(), QStringLiteral("ACME BUILDERS 02/2024"));
    EXPECT_EQ(batch.FieldByName(QStringLiteral("DEDUCTION_METHOD_CODE"))->AsString(), QStringLiteral("W"));
    EXPECT_EQ(batch.FieldByName(QStringLiteral("DB_QTY"))->AsInteger(), 2);
    EXPECT_TRUE(form->cbIncludeDBs->isChecked());
    EXPECT_EQ(batch.FieldByName(QStringLiteral("CHARGE_1_CODE"))->AsString(), QStringLiteral("F"));
    EXPECT_EQ(batch.FieldByName(QStringLiteral("CHARGE_2_CODE"))->AsString(), QStringLiteral("AS"));
    EXPECT_EQ(batch.FieldByName(QStringLiteral("C2_DESCRIPTION"))->AsString(), QStringLiteral("ASSESSMENT"));
    EXPECT_FALSE(form->SpecialOptionLabel->isHidden()) << "a weekly batch is a special option";
    // A name too long for the batch: refused with a word, nothing changed.
    form->GetEmpRecord = [](QString& code, QString& name) {
        code = QStringLiteral("LONG");
        // With a space and the seven characters of "02/2024" added, these 48 letters would make a
        // batch name of 56.
        name = QString(48, QLatin1Char('N'));
        return true;
    };
    TDialogTestHook::Push(mrOk);
    form->ContractorButton->click();
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown()[0].contains(QStringLiteral("too long"))) << Shown()[0].toStdString();
    EXPECT_EQ(batch.FieldByName(QStringLiteral("EMPLOYER_CODE"))->AsString(), QStringLiteral("ACME"));
    EXPECT_EQ(batch.FieldByName(QStringLiteral("BATCH_CODE"))->AsString(), QStringLiteral("ACME BUILDERS 02/2024"));
    form->GetEmpRecord = [](QString& code, QString& name) {
        code = QStringLiteral("ACME");
        name = QStringLiteral("ACME BUILDERS");
        return true;
    };
    // The same contractor again changes nothing.
    emit form->BatchNameEdit->textEdited(QStringLiteral("MINE"));
    // ACME is already the batch's contractor, so the typed name stays. A rebuild would have put
    // "ACME BUILDERS 02/2024" back.
    form->ContractorButton->click();
    EXPECT_EQ(batch.FieldByName(QStringLiteral("BATCH_CODE"))->AsString(), QStringLiteral("MINE"));
}

// The contractor's "..." under the batch dialog's own modal loop: the employer search is the modal
// window on top (it takes the keys and clicks), and Escape ends it with no choice.
TEST_F(PayrollBatchForm, TheEmployerSearchIsTheModalWindowAboveTheBatchDialog) {
    using modal_dialogs::WhenModal;
    form->EditDetailsClick();
    // The flags start at the values that fail the checks below, so the test cannot pass if the
    // callbacks never run.
    bool searchWasModal = false, chosen = true;
    QString code = QStringLiteral("(unset)"), name;
    // Both callbacks are set up before the call that blocks: the outer one before exec(), the
    // inner one before the search opens its own modal loop.
    WhenModal<TPayrollDeductionBatchForm>([&](TPayrollDeductionBatchForm* batch) {
        WhenModal<QDialog>([&](QDialog* dialog) {
            auto* search = qobject_cast<TtvnSearchForm*>(dialog);
            if (!search) {
                ADD_FAILURE() << "the modal window on top is not the employer search";
                return;
            }
            searchWasModal = QGuiApplication::modalWindow() == search->windowHandle();
            QTest::keyClick(search, Qt::Key_Escape);
        });
        // An exception must not escape through Qt's event loop. Caught here, it becomes a test
        // failure and reject() is still reached, without which exec() would not return.
        try {
            chosen = RunPayrollEmployerSearch(batch, database_->DatabaseName, code, name);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        batch->reject();
    });
    form->exec();
    EXPECT_TRUE(searchWasModal);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(code, QStringLiteral("(unset)")) << "Escape chose nothing";
}

TEST_F(PayrollBatchForm, TheBatchNamePromptRebuildsTheNameWithThePeriodAndRefusesBlanks) {
    using modal_dialogs::WhenModal;
    // Runs inside the prompt's modal loop, so it has to be registered before
    // GetMeABatchNameAndPeriod() is called.
    WhenModal<TGetMeABatchNameAndPeriodDlg>([](TGetMeABatchNameAndPeriodDlg* dlg) {
        EXPECT_EQ(dlg->BatchNameEdit->text(), QStringLiteral("ARREARS Mar 2024"));
        dlg->BatchNameEdit->setText(QStringLiteral("TYPED BY HAND"));
        // A change of period builds the name again from the "ARREARS" passed in and overwrites
        // what was typed by hand.
        dlg->TargetPeriodEdit->SetPeriodDate(QDate(2024, 4, 30));
        EXPECT_EQ(dlg->BatchNameEdit->text(), QStringLiteral("ARREARS Apr 2024"));
        dlg->BatchNameEdit->setText(QStringLiteral("   "));
        TDialogTestHook::Push(mrOk);
        dlg->OKButton->click();
        EXPECT_TRUE(dlg->isVisible()) << "a blank name is refused";
        dlg->BatchNameEdit->setText(QStringLiteral("APRIL RUN"));
        dlg->OKButton->click();
    });
    QDate period;
    // Goes in as the start of the proposed name and comes back as the name accepted. The period is
    // passed in empty; the callback sets the spinner to March, which gives "ARREARS Mar 2024".
    QString name = QStringLiteral("ARREARS");
    EXPECT_TRUE(GetMeABatchNameAndPeriod(period, name, ptMonthly,
                                         [](TtvnDBPeriodSpin& spin) { spin.SetPeriodDate(QDate(2024, 3, 31)); }));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Batch Name is required")});
    EXPECT_EQ(period, QDate(2024, 4, 30));
    EXPECT_EQ(name, QStringLiteral("APRIL RUN"));
}
