// "Billing Statements" through the widgets: opened from the main window, a new definition made, the
// letters asked for (the report viewer records the request, filtered on the run's report number),
// the labels refused before any letters, and the work rows gone when the screen closes.
#include "support/entry/PaymentMainWindowFixture.h"
#include "entry/arrears/ArrearsReports.h"
#include "entry/billing/BillingChargesGrid.h"
#include "entry/billing/BillingStatementChoice.h"
#include "entry/billing/BillingStatementEdit.h"
#include "entry/receipts/ReceiptMailer.h"
#include "framework/controls/tvnDBListView.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "framework/registry/FormClassRegistry.h"
#include "records/RecordsLibrary.h"
#include "support/DuesOwedRows.h"
#include "support/entry/BillingMemberRows.h"
#include "support/entry/BillingWizard.h"
#include "support/ModalDialogDriver.h"
#include "support/screens/FixtureScreenCase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Drives the billing wizard and the list of definitions as a user would, and checks what reaches
// the report viewer, the mailer and the database. BillingScreenStage prepares one billed member,
// installs the recording reports and signs in a clerk. WithScreen runs a test's steps inside the
// wizard's modal loop, whereas OpenChoiceList shows the list without one. Printed and mailed
// letters land in one request list, so their order can be checked. The table at the end feeds the
// same stage to a layout check of the screens.
class RecordingReports : public IArrearsReports {
public:
    void Show(const TArrearsReportRequest& request) override { requests.push_back(request); }
    bool WritePdf(const TArrearsReportRequest& request, const QString& fileName) override {
        requests.push_back(request);
        QFile file(fileName);
        return file.open(QIODevice::WriteOnly) && file.write("%PDF-1.4\n") > 0;
    }
    std::vector<TArrearsReportRequest> requests;
};

// The anonymous namespace keeps this apart from the class of the same name in the other test. A
// mail is kept as one line of address, subject and attachment name without folder, as the folder
// is different for each sending.
class RecordingMailer : public IReceiptMailer {
public:
    void SendEmailWithAttachment(const QString& to, const QString&, const QString& subject, const QString&,
                                 const QString& attachment) override {
        sent << to + QStringLiteral(" ") + subject + QStringLiteral(" ") + QFileInfo(attachment).fileName();
    }
    bool EmailAddressIsValid(const QString& address) override { return address.contains(u'@'); }
    QStringList sent;
};

class BillingScreenStage : public PaymentMainWindowFixture {
protected:
    // The member rows and the report viewer are in place before the sign-in opens the program. If
    // the sign-in fails, ASSERT stops here and shows the messages the program gave.
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        InstallRecordsLibrary();
        billing_rows::InsertHolmOnDuesOwedRates(*db_);
        InstallArrearsReports(&reports);
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    }
    void TearDown() override {
        // The viewer is withdrawn while the reports member it points to still exists.
        InstallArrearsReports(nullptr);
        PaymentMainWindowFixture::TearDown();
    }

public:
    // Opens the screen from the menu and runs drive inside its modal loop, then closes it.
    void WithScreen(const std::function<void(TBillingStatementEditForm*)>& drive) {
        // If the menu item opened nothing, drive would not run and its checks would pass
        // unnoticed. The flag turns that into a failure.
        bool shown = false;
        // The callback has to be registered before the menu item is triggered, because the trigger
        // does not return while the modal form is open.
        modal_dialogs::WhenModal<TBillingStatementEditForm>([&](TBillingStatementEditForm* form) {
            shown = true;
            // An ASSERT that fails inside drive leaves drive alone. The close below still runs, so
            // the modal loop ends and the test does not hang.
            drive(form);
            form->close();
        });
        Item("BillingStatments1")->trigger();
        Settle();
        EXPECT_TRUE(shown) << TakeMessages().join(" | ").toStdString();
    }

    // Public because the screen cases below are plain lambdas that hold a stage and cannot reach
    // the protected db_.
    void ExecSql(const QString& sql) { db_->Exec(sql); }
    // The list of definitions as the form registry makes it, shown.
    std::unique_ptr<TBillingStatementChoiceForm> OpenChoiceList() {
        std::unique_ptr<QWidget> made(CreateRegisteredForm(QStringLiteral("TBillingStatementChoiceForm")));
        // The registry hands back a plain QWidget. If the name yields another type, the cast gives
        // null, made deletes the widget and the caller gets nullptr to test for.
        auto* list = qobject_cast<TBillingStatementChoiceForm*>(made.get());
        if (!list)
            return nullptr;
        // Both pointers refer to the same widget, so made gives it up before the returned pointer
        // takes it over; otherwise it would be deleted twice.
        made.release();
        list->show();
        Settle();
        return std::unique_ptr<TBillingStatementChoiceForm>(list);
    }

    RecordingReports reports;
};

// The empty class gives the tests below a suite of their own, while the stage stays free to serve
// the parameterised suite at the end.
class BillingScreen : public BillingScreenStage {};

TEST_F(BillingScreen, ANewDefinitionBillsTheMembersAndTheLettersAreForItsReportNumber) {
    // Kept outside the lambda because the form, and the result it holds, are gone once the screen
    // closes.
    int report = -1;
    WithScreen([&](TBillingStatementEditForm* form) {
        // No letters exist yet, so there is no run for the labels to be printed from.
        form->LabelsButton->click();
        EXPECT_TRUE(TakeMessages().contains(TBillingStatementEditForm::kLabelsFirst));
        billing_wizard::CreateTemplate(form, QStringLiteral("ARREARS"));
        EXPECT_FALSE(form->SqlMethodRadio->isVisibleTo(form)) << "SQL is the administrator's";
        EXPECT_EQ(form->CodeList->currentItem()->text(), QStringLiteral("ARREARS"));
        form->PrintButton->click();
        form->BasicDuesSpin->SetPeriodDate(QDate(2024, 3, 31));
        form->LettersButton->click();
        const QStringList messages = TakeMessages();
        EXPECT_TRUE(messages.contains(QStringLiteral("You are about to print for up to 1 members. Continue?")))
                << messages.join(" | ").toStdString();
        report = form->LastResult().ReportID;
        ASSERT_EQ(reports.requests.size(), 1u);
        EXPECT_EQ(reports.requests[0].ReportFile, QStringLiteral("Billing.mrw"));
        // The whole list is compared, so a second filter, such as the one on e-mail addresses,
        // would fail here.
        EXPECT_EQ(reports.requests[0].Filters, QStringList{QStringLiteral("Report_ID = %1").arg(report)});
        EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from AUTO_BILLING_TEMP_DETAIL where REPORT_ID = ?"), {report})
                          .toInt(),
                  2)
                << "D and D3";
        // The same button that was refused at the start now works, because the letters have made a
        // run.
        form->LabelsButton->click();
        ASSERT_EQ(reports.requests.size(), 2u);
        EXPECT_EQ(reports.requests[1].ReportFile, QStringLiteral("BillLabels.mrw"));
    });
    // This also shows that the steps above got as far as building a run: the starting value of -1
    // would fail.
    EXPECT_GT(report, 0);
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from AUTO_BILLING_TEMP_MASTER")).toInt(), 0)
            << "closing removes the run's rows";
    // The four settings are read as one string: basic dues T, unpaid charges T, query method P,
    // preset method M. In SQL a null in one of them would make the whole result null, so this also
    // shows that they are all filled in.
    EXPECT_EQ(db_->Scalar(QStringLiteral("select INCLUDE_BASIC_DUES || USE_UNPAID_CHARGES || QUERY_METHOD || "
                                         "PRESET_METHOD from AUTO_BILLING_STATEMENT where AUTO_BILLING_CODE = 'ARREARS'"))
                      .toString(),
              "TTPM");
}

TEST_F(BillingScreen, TickedEMailPrintsTheLettersWithoutAnAddressAndMailsTheOthers) {
    db_->Exec("update MEMBER set HOME_E_MAIL = 'holm@example.org' where MEMBER_TABLE_ID = 41");
    // The mailer is shared, so the test can still read what was sent through its own pointer after
    // installing it.
    auto mailer = std::make_shared<RecordingMailer>();
    InstallReceiptMailer(mailer);
    WithScreen([&](TBillingStatementEditForm* form) {
        EXPECT_FALSE(form->EmailCheck->isVisibleTo(form)) << "hidden in the standard layout";
        EXPECT_FALSE(form->EmailCheck->isChecked());
        billing_wizard::CreateTemplate(form, QStringLiteral("MAILED"));
        form->PrintButton->click();
        form->BasicDuesSpin->SetPeriodDate(QDate(2024, 3, 31));
        // The box is hidden from the user in this layout, so the test sets its state directly and
        // does not click it.
        form->EmailCheck->setChecked(true);
        form->LetterTitleEdit->setText(QStringLiteral("Statement"));
        form->LetterTextMemo->setPlainText(QStringLiteral("Dues are owed."));
        form->LettersButton->click();
        const QStringList messages = TakeMessages();
        EXPECT_TRUE(messages.contains(QStringLiteral("1 emails sent"))) << messages.join(" | ").toStdString();
        const int report = form->LastResult().ReportID;
        // One request is for printing and one for the letter written as a file for Holm's mail.
        // The print request is made even though the one member billed has an address and the
        // filter leaves no letter to print.
        ASSERT_EQ(reports.requests.size(), 2u);
        EXPECT_EQ(reports.requests[0].Filters,
                  (QStringList{QStringLiteral("Report_ID = %1").arg(report), QStringLiteral("Email_Address = BLANK")}));
        EXPECT_TRUE(reports.requests[0].Labels.value(QStringLiteral("LocalAddressLabel"))
                            .startsWith(QStringLiteral("ORVU Local Union ")));
        EXPECT_TRUE(reports.requests[0].Labels.value(QStringLiteral("BillingDateLabel")).startsWith("Billing Date: "));
        EXPECT_EQ(reports.requests[1].MemberKeys, QList<int>{41});
        EXPECT_EQ(reports.requests[1].Labels, reports.requests[0].Labels) << "the e-mailed letter reads as the printed one";
        EXPECT_EQ(reports.requests[0].Labels.value(QStringLiteral("OptionalTitleLabel")), QStringLiteral("Statement"));
        EXPECT_EQ(reports.requests[0].Labels.value(QStringLiteral("Memo1")), QStringLiteral("Dues are owed."));
        // The attachment is named after the member key, 41.
        EXPECT_EQ(mailer->sent, QStringList{QStringLiteral("holm@example.org Statement Billing_41.pdf")});
    });
    // The mailer is taken out again so that later tests do not send through it.
    InstallReceiptMailer(nullptr);
    // Read after the screen has closed, so the title has to come from the stored definition and
    // not from the form.
    EXPECT_EQ(db_->Scalar(QStringLiteral("select LETTER_TITLE from AUTO_BILLING_STATEMENT where AUTO_BILLING_CODE = "
                                         "'MAILED'"))
                      .toString(),
              "Statement")
            << "the letter options are kept with the definition";
}

TEST_F(BillingScreen, TheListOfDefinitionsOpensTheWizardOnTheChosenOneOrANewOneWithTheDefaults) {
    // The two definitions are chosen so that the orders differ: by code ABC would come first, by
    // description "Arrears letters" does. ZED's settings 'O' and 3 are what the wizard has to show
    // later.
    db_->Exec(QStringLiteral("insert into AUTO_BILLING_STATEMENT (AUTO_BILLING_CODE, AUTO_BILLING_DESCRIPTION, "
                             "QUERY_METHOD, PRESET_METHOD, PRESET_MONTHS) values ('ZED', 'Arrears letters', 'P', 'O', 3)"));
    db_->Exec(QStringLiteral("insert into AUTO_BILLING_STATEMENT (AUTO_BILLING_CODE, AUTO_BILLING_DESCRIPTION, "
                             "QUERY_METHOD, PRESET_METHOD) values ('ABC', 'Yearly statement', 'P', 'M')"));
    std::unique_ptr<TBillingStatementChoiceForm> list = OpenChoiceList();
    ASSERT_NE(list, nullptr) << "registered by name";
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Billing Statements"));
    TtvnDBListView* view = list->DBListViewer();
    ASSERT_EQ(view->topLevelItemCount(), 2);
    EXPECT_EQ(view->topLevelItem(0)->text(0), QStringLiteral("ZED")) << "in the order of the descriptions";
    EXPECT_EQ(view->topLevelItem(0)->text(1), QStringLiteral("Arrears letters"));

    // Edit opens the wizard, not modal, on the chosen definition's members.
    ASSERT_TRUE(list->SetSelection(QStringLiteral("ZED")));
    // The wizard opened from the list is not modal, so the click returns and the test can go on
    // without a callback.
    list->EditTB()->click();
    Settle();
    TBillingStatementEditForm* wizard = list->Wizard();
    ASSERT_NE(wizard, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_FALSE(wizard->isModal());
    EXPECT_EQ(wizard->CurrentCode(), QStringLiteral("ZED"));
    EXPECT_EQ(wizard->CurrentPage(), TBillingStatementEditForm::BasicPage);
    EXPECT_TRUE(wizard->OrMoreRadio->isChecked());
    EXPECT_EQ(wizard->OrMoreMonthsSpin->value(), 3);

    // New: the open wizard starts a new definition with the preset choices enabled; the code asked
    // for makes it with the defaults, and the list shows it.
    list->EditMenuPopup();
    list->MenuItem(QStringLiteral("New1"))->trigger();
    Settle();
    // The same pointer shows that the open wizard is used again and no second one is made beside
    // it.
    ASSERT_EQ(list->Wizard(), wizard);
    EXPECT_EQ(wizard->CurrentPage(), TBillingStatementEditForm::ListingPage);
    EXPECT_TRUE(wizard->NewTemplateRadio->isChecked());
    EXPECT_TRUE(wizard->PresetMethodRadio->isChecked());
    EXPECT_TRUE(wizard->AllActiveRadio->isChecked());
    // The casts give the radio buttons one common type, which the braced list needs to be looped
    // over.
    for (QWidget* preset : {static_cast<QWidget*>(wizard->AllActiveRadio), static_cast<QWidget*>(wizard->ExactlyRadio),
                            static_cast<QWidget*>(wizard->OrMoreRadio)})
        EXPECT_TRUE(preset->isEnabled()) << preset->objectName().toStdString();
    billing_wizard::CreateTemplate(wizard, QStringLiteral("NEWONE"));
    EXPECT_EQ(wizard->CurrentCode(), QStringLiteral("NEWONE"));
    const auto stored = db_->Rows(QStringLiteral(
            "select INCLUDE_BASIC_DUES, INCLUDE_REINSTATEMENT, INCLUDE_WORKING_DUES, INCLUDE_DEATH_BENEFIT, INCLUDE_COPE, "
            "INCLUDE_FINANCIAL_SECRETARY, CREATE_ALL_STATEMENTS, USE_UNPAID_CHARGES, QUERY_METHOD, PRESET_METHOD, "
            "NAME_FORMAT, BASIC_DUES_MONTHS_AHEAD, REINSTATEMENT_MONTHS_AHEAD, WORKING_DUES_MONTHS_AHEAD from "
            "AUTO_BILLING_STATEMENT where AUTO_BILLING_CODE = 'NEWONE'"));
    ASSERT_EQ(stored.size(), 1u);
    QStringList values;
    for (const QVariant& v : stored[0])
        values << v.toString();
    // In the order of the select: basic dues, financial secretary and unpaid charges are on, the
    // other includes and the statements for everybody are off. The query method is P with preset
    // M, the name format is F, and the three months-ahead values are 0.
    EXPECT_EQ(values.join(u' '), QStringLiteral("T F F F F T F T P M F 0 0 0"));
    EXPECT_TRUE(list->SetSelection(QStringLiteral("NEWONE"))) << "the list follows the wizard";
    EXPECT_EQ(view->topLevelItemCount(), 3);
    // The wizard stood on ZED when the new definition was begun. Its 3 months must not be
    // overwritten by the defaults of the new one.
    EXPECT_EQ(db_->Scalar(QStringLiteral("select PRESET_MONTHS from AUTO_BILLING_STATEMENT where AUTO_BILLING_CODE = "
                                         "'ZED'"))
                      .toInt(),
              3)
            << "the definition left for the new one is kept as it was";
    wizard->bbClose->click();
    Settle();
    TakeMessages();
}

TEST_F(BillingScreen, ADefinitionDeletedFromTheListTakesItsAdditionalChargesWithIt) {
    // Two definitions with a charge apiece are needed: OLD shows that the charges go with it, KEEP
    // that the delete is limited to the chosen code.
    for (const char* code : {"OLD", "KEEP"}) {
        db_->Exec(QStringLiteral("insert into AUTO_BILLING_STATEMENT (AUTO_BILLING_CODE) values (?)"), {QString::fromLatin1(code)});
        db_->Exec(QStringLiteral("insert into AUTO_BILLING_DETAIL (AUTO_BILLING_CODE, CHARGE_CODE, CHARGE_AMOUNT) values "
                                 "(?, 'AS', 6.00)"),
                  {QString::fromLatin1(code)});
    }
    std::unique_ptr<TBillingStatementChoiceForm> list = OpenChoiceList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->SetSelection(QStringLiteral("OLD")));
    // The answers are queued before the menu item is triggered, because the delete asks for them
    // while it runs: first the confirmation, then the word YES typed in.
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::PushInput(QStringLiteral("YES"));
    list->EditMenuPopup();
    list->MenuItem(QStringLiteral("Delete1"))->trigger();
    Settle();
    // The table name is put into the text because SQL does not take one as a parameter; the code
    // is bound as a value.
    auto count = [this](const char* table, const char* code) {
        return db_->Scalar(QStringLiteral("select count(*) from %1 where AUTO_BILLING_CODE = ?").arg(QString::fromLatin1(table)),
                           {QString::fromLatin1(code)})
                .toInt();
    };
    EXPECT_EQ(count("AUTO_BILLING_STATEMENT", "OLD"), 0) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(count("AUTO_BILLING_DETAIL", "OLD"), 0);
    EXPECT_EQ(count("AUTO_BILLING_DETAIL", "KEEP"), 1);
    EXPECT_EQ(list->DBListViewer()->topLevelItemCount(), 1);
}

using TBillingScreenCase = TFixtureScreenCase<BillingScreenStage>;

// A case is a name and a function that brings the stage to a screen and calls inspect on it while
// it is open. Inspecting inside WithScreen matters, because the form is closed as soon as the
// steps return.
const TBillingScreenCase kBillingScreens[] = {
    {"BillingStatements",
     [](BillingScreenStage& stage, const TInspectScreen& inspect) {
         stage.WithScreen([&](TBillingStatementEditForm* form) { inspect(form); });
     }},
    // Each later page of the wizard, on a new template with an additional charge being entered.
    {"BillingStatementsPages",
     [](BillingScreenStage& stage, const TInspectScreen& inspect) {
         stage.WithScreen([&](TBillingStatementEditForm* form) {
             billing_wizard::CreateTemplate(form, QStringLiteral("LAYOUT"));
             inspect(form);
             form->bbNext->click();
             // Insert puts the grid into entry, so its editing controls are inspected as well. The
             // entry is cancelled afterwards, so that the next page is reached without a
             // half-filled charge.
             form->ChargesGrid->InsertButton->click();
             inspect(form);
             form->ChargesGrid->CancelButton->click();
             form->bbNext->click();
             inspect(form);
             form->bbNext->click();
             inspect(form);
         });
     }},
    {"BillingStatementChoice",
     [](BillingScreenStage& stage, const TInspectScreen& inspect) {
         // A stored definition gives the list a row with a longer description, so the columns are
         // inspected with text in them.
         stage.ExecSql(QStringLiteral("insert into AUTO_BILLING_STATEMENT (AUTO_BILLING_CODE, "
                                        "AUTO_BILLING_DESCRIPTION) values ('YEARLY', 'Yearly statement of dues owed')"));
         std::unique_ptr<TBillingStatementChoiceForm> list = stage.OpenChoiceList();
         ASSERT_NE(list, nullptr);
         inspect(list.get());
     }},
};

// Joins the stage with the parameter, so a single test body can serve the whole table above.
class BillingScreens : public BillingScreenStage, public ::testing::WithParamInterface<TBillingScreenCase> {};

TEST_P(BillingScreens, FitTheirTextAndRights) { RunFixtureScreenCase<BillingScreenStage>(*this, GetParam()); }

// Makes one test for each entry of the table; a new screen needs just another entry there.
INSTANTIATE_TEST_SUITE_P(Layout, BillingScreens, ::testing::ValuesIn(kBillingScreens), ScreenCaseName());

}  // namespace
