// The standard reports window as the program opens it: the built-in tabs and reports with their
// criteria sheets, a listing row changing a built-in, the custom tab's buttons, the sheets' defaults
// from the options and code tables, and the road of a member report from Ctrl+R to its preview and
// to a PDF printer.
#include "../PdfText.h"
#include "components/printing/tvnPrinter.h"
#include "framework/forms/FormStyle.h"
#include "querywriter/designer/MrwReportDesigner.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/model/DataModelRebuild.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/report/Report.h"
#include "querywriter/viewer/MarlViewer.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "components/lookup/tvnDBLookupComboDlg.h"
#include "reports/dialogs/CustomMemberSelect.h"
#include "reports/forms/ReportManager.h"
#include "reports/forms/ReportManagerHost.h"
#include "reports/forms/ReportOutputNameDlg.h"
#include "platform/data/FormatSettings.h"
#include "platform/registry/RegistryStore.h"
#include "support/ModalDialogDriver.h"
#include "support/shell/MainWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// Fixture for the window's tests. Open logs on and opens the window in one step. Tests that need a
// data model and report files in place first call Start themselves, prepare them, and then trigger
// the menu item. Rows a sheet should show go into db_ before Start or Open.
class StandardReportsWindow : public MainWindowFixture {
protected:
    void SetUp() override {
        // The base goes first because the lines below use its db_ and home_.
        MainWindowFixture::SetUp();
        // The tests count on these values: FirstOpenPeriod becomes the form's CurrentPeriod of
        // 2025-03-31, from which the arrears months are worked out, and the limit of 5 with
        // weekends excluded reads as "5 Working Days" on the short call sheet.
        for (const char* option : {"('FirstOpenPeriod', '03/31/2025')", "('Exclude_Shortcall_Weekends', 'True')",
                                   "('Max_Shortcall_Days', '5')"})
            db_->Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ") + QString::fromLatin1(option));
        // The settings store lies in the test's own home folder, so the window neither reads nor
        // changes settings kept elsewhere, and what one opening stores can be read by the next
        // within the same test.
        TRegistry::SetStoreFolder(home_.filePath(QStringLiteral("registry")));
        // The order matters to the voter grid test, which expects A, D and W as rows 0, 1 and 2.
        // The description of A is also the text the member sheet shows for members in arrears.
        for (const char* status : {"('A', 'Active')", "('D', 'Dropped')", "('W', 'Withdrawn')"})
            db_->Exec(QStringLiteral("insert into MEMBER_STATUS_CODE (MEMBER_STATUS_CODE, DESCRIPTION) values ") +
                      QString::fromLatin1(status));
        // The administrator account that Open and the direct calls of Start log on with.
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"), {});
    }
    void TearDown() override {
        // The viewer is freed while the base fixture still stands. Tests leave handlers in it that
        // capture their local variables by reference, and those are gone once the test body has
        // ended, so no handler may be called from here on.
        FreeMarlViewer();
        MainWindowFixture::TearDown();
    }
    // Returns null when the logon fails or when no form of that class is registered, so callers
    // assert on the result first and print the collected messages as the reason.
    TReportManagerForm* Open() {
        if (!Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5")))
            return nullptr;
        // These two settings are made before the window opens so that no run stops at a printer or
        // file question: the default printer is taken, and a PDF printer that asks for a file gets
        // one in the home folder.
        Main().PrinterControl->AlwaysUseDefaultPrinter = true;
        Main().PrinterControl->OnChoosePdfFile = [this](const QString&, const QString&) { return home_.filePath("printer.pdf"); };
        Item("StandardReports1")->trigger();
        Settle();
        // The form is looked up by its class name rather than taken from the menu action, so this
        // works the same whether the action made the form or showed an existing one.
        return qobject_cast<TReportManagerForm*>(TFormUtility::GetForm(QStringLiteral("TReportManagerForm")));
    }
    // Compares whole captions and gives the first match, or -1 when there is none. With the
    // built-in tabs, "Custom" gives 2.
    static int TabOf(TReportManagerForm& form, const QString& caption) {
        for (int i = 0; i < form.tvnReportControl1->count(); ++i)
            if (form.tvnReportControl1->tabText(i) == caption)
                return i;
        return -1;
    }
    // Shows the report's tab and selects its row (the description is the first visible column).
    static TtvnReportListItem* Select(TReportManagerForm& form, const QString& name) {
        // An unknown name and a report without a group both give null. The group is needed because
        // its caption tells which tab to show.
        TtvnReportListItem* report = form.tvnReportControl1->ReportList().GetItemByName(name);
        if (!report || !report->Group())
            return nullptr;
        // The tab has to be current before the list is fetched: ActiveListView gives the list of
        // the tab on show, and the report's row belongs to the list of its own tab.
        form.tvnReportControl1->setCurrentIndex(TabOf(form, report->Group()->Caption));
        QTreeWidget* view = form.tvnReportControl1->ActiveListView();
        // Clearing first leaves no row of an earlier choice selected. The Settle after it lets the
        // window react, so that callers find the criteria sheet and buttons already switched to
        // the new report.
        view->clearSelection();
        view->setCurrentItem(report->ListItem());
        Settle();
        return report;
    }
};

TEST_F(StandardReportsWindow, TheBuiltInReportsAreListedAndAListingRowChangesOne) {
    // The row has to be there before the window reads the listing. It carries the name and group
    // of a built-in report and differs in the file, so it should change that report and not add a
    // second one.
    db_->Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_GROUP, FILE_NAME) values ('Member Reports', 'Members', 'OurMembers.mrw')"));
    TReportManagerForm* form = Open();
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    // Still three tabs, since the listing row's group is the existing Members tab.
    ASSERT_EQ(form->tvnReportControl1->count(), 3);
    EXPECT_EQ(form->tvnReportControl1->tabText(0), "Members");
    EXPECT_EQ(form->tvnReportControl1->tabText(1), "Referral");
    EXPECT_EQ(form->tvnReportControl1->tabText(2), "Custom");
    TtvnReportListItem* member = form->tvnReportControl1->ReportList().GetItemByName(QStringLiteral("Member Reports"));
    ASSERT_NE(member, nullptr);
    // The file comes from the listing row, while the report name and the criteria sheet checked
    // below stay those of the built-in.
    EXPECT_EQ(member->FileName(), "OurMembers.mrw");
    EXPECT_EQ(member->ReportName(), "Member Reports");
    EXPECT_FALSE(member->UseAutoHeader);
    EXPECT_EQ(member->TabSheet(), form->Member);
    // What a built-in is expected to bring along: the object name of its criteria sheet and
    // whether it may go into a batch.
    struct Built {
        const char *name, *sheet;
        bool batch;
    };
    // The four cover both values of AllowBatch. The flag belongs to the report and does not depend
    // on the batch controls, which are expected to be hidden further down even though two of these
    // reports allow batches.
    for (const Built& b : {Built{"Short Call", "ShortCallSheet", true}, Built{"Diff in Dues 2016", "DefaultSheet", false},
                           Built{"Monthly Membership Summary", "WhatMonthSheet", false},
                           Built{"Historical Registration List", "HistoricalRegListSheet", true}}) {
        TtvnReportListItem* report = form->tvnReportControl1->ReportList().GetItemByName(QString::fromLatin1(b.name));
        ASSERT_NE(report, nullptr) << b.name;
        ASSERT_NE(report->TabSheet(), nullptr) << b.name;
        EXPECT_EQ(report->TabSheet()->objectName(), b.sheet) << b.name;
        EXPECT_EQ(report->AllowBatch, b.batch) << b.name;
    }
    // The layout of the leaf: PDF and batches hidden, Sheet shown.
    EXPECT_FALSE(form->ArchiveButton->isVisible());
    EXPECT_FALSE(form->BatchGroup->isVisible());
    EXPECT_TRUE(form->SheetButton->isVisible());
    // The catalogue's pop-up: the custom list and the printer override, no batch entry.
    QStringList entries;
    // Separators have no text and hidden entries stay in the menu's action list, so both are
    // filtered out. Without the visibility test, a hidden "Add to batch" would count as offered.
    for (QAction* entry : form->ReportPopup->actions())
        if (entry->isVisible() && !entry->text().isEmpty())
            entries << entry->text();
    EXPECT_TRUE(entries.contains("Custom List")) << entries.join(", ").toStdString();
    EXPECT_TRUE(entries.contains("Override Printer"));
    EXPECT_FALSE(entries.contains("Add to batch"));
}

TEST_F(StandardReportsWindow, TheCustomTabAlwaysShowsItsButtonsAndTheYearlySummaryOnlyItsRuns) {
    TReportManagerForm* form = Open();
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    // A report with another sheet is chosen first, so that the change to the custom tab has
    // something to replace. No report is selected after the tab change: the tab alone must bring
    // up its sheet.
    ASSERT_NE(Select(*form, QStringLiteral("Member Reports")), nullptr);
    EXPECT_EQ(form->DialogPageControl->currentWidget(), form->Member);
    form->tvnReportControl1->setCurrentIndex(TabOf(*form, QStringLiteral("Custom")));
    Settle();
    EXPECT_EQ(form->DialogPageControl->currentWidget(), form->CustomTab);
    EXPECT_EQ(form->EditCustomListButton->toolTip(), "Edit Quick List of Custom Reports");

    // The built-in address and SSN change reports title their shared sheet each.
    ASSERT_NE(Select(*form, QStringLiteral("SSN Change")), nullptr);
    EXPECT_EQ(form->AddSSNChgSheet->findChild<QLabel*>(QStringLiteral("AddSSNCaption"))->text(), "SSN Change Report");
    // The same label is read again after the second choice, which shows that the caption is
    // written on selection and not just once when the sheet is made.
    ASSERT_NE(Select(*form, QStringLiteral("Address Change")), nullptr);
    EXPECT_EQ(form->AddSSNChgSheet->findChild<QLabel*>(QStringLiteral("AddSSNCaption"))->text(), "Address Change Report");

    ASSERT_NE(Select(*form, QStringLiteral("Yearly Summary")), nullptr);
    EXPECT_TRUE(form->PrintButton->isEnabled());
    EXPECT_TRUE(form->PreviewButton->isEnabled());
    EXPECT_TRUE(form->SheetButton->isEnabled());
    // The buttons that must be off for this report, as opposed to the three above that must stay
    // on. The name is printed because the loop would otherwise not tell which button failed.
    for (QPushButton* button : {form->TextFileButton, form->PDFButton, form->EMailButton, form->EditButton})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    // Its run needs the per-capita preparation: it says so and runs nothing.
    TakeMessages();
    // The messages were emptied just before, so the comparison sees what this click produced and
    // nothing left over from opening the window.
    form->PreviewButton->click();
    EXPECT_EQ(TakeMessages(), QStringList{"The per-capita preparation of the yearly summary is not in this build yet."});
}

// The custom tab's New Report opens the report designer on a new report, over the data model the
// first start built: every table of the database is there to add, the members' among them.
TEST_F(StandardReportsWindow, NewReportOnTheCustomTabOpensTheDesignerWithTheWholeDataModel) {
    TReportManagerForm* form = Open();
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    form->tvnReportControl1->setCurrentIndex(TabOf(*form, QStringLiteral("Custom")));
    Settle();
    ASSERT_EQ(form->DialogPageControl->currentWidget(), form->CustomTab);
    TakeMessages();
    // Both counters start at zero, so a designer that never opens, or opens without a data model,
    // fails the checks at the end and does not crash the test.
    int designed = 0, tables = 0;
    bool members = false;
    // The handler has to be set up before the click, because a modal dialog holds the click until
    // it is closed. It reads the model while the designer is open and then rejects the dialog,
    // which lets the click return.
    modal_dialogs::WhenModal<TfrmMrwReportDialog>([&](TfrmMrwReportDialog* window) {
        ++designed;
        if (TmpqModel* model = window->Report()->DataModel) {
            tables = model->GetTableCount();
            // Error display is off just for this lookup, so that a model without the table answers
            // with null, which the test can check. It is switched back on because the model goes
            // on being used after the handler.
            model->ShowError = false;
            members = model->TableByName(QStringLiteral("MEMBER")) != nullptr;
            model->ShowError = true;
        }
        window->reject();
    });
    form->NewReportButton->click();
    Settle();
    EXPECT_EQ(designed, 1) << TakeMessages().join(" | ").toStdString();
    EXPECT_GT(tables, 100);
    EXPECT_TRUE(members);
}

TEST_F(StandardReportsWindow, TheSheetsTakeTheirDefaultsFromTheOptionsAndCodeTables) {
    TReportManagerForm* form = Open();
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    // The options inserted in SetUp arrive here as a date, and the defaults checked below build on
    // it.
    EXPECT_EQ(form->CurrentPeriod, QDate(2025, 3, 31));
    ASSERT_NE(Select(*form, QStringLiteral("Short Call")), nullptr);
    EXPECT_EQ(form->ShortCallDurationLabel->text(), "5 Working Days");

    ASSERT_NE(Select(*form, QStringLiteral("Voter Eligibility")), nullptr);
    EXPECT_EQ(form->DuesPaidThruPeriodSpin->date(), QDate(2025, 3, 31));
    // One row for each status code from SetUp. Column 0 holds the code and column 2 the tick, an
    // "X" or nothing. A starts ticked, and StatusStringList must agree with the ticks at each
    // step.
    ASSERT_EQ(form->VoterStatusGrid->rowCount(), 3);
    EXPECT_EQ(form->VoterStatusGrid->item(0, 0)->text(), "A");
    EXPECT_EQ(form->VoterStatusGrid->item(0, 2)->text(), "X");
    EXPECT_EQ(form->VoterStatusGrid->item(1, 2)->text(), "");
    EXPECT_EQ(form->StatusStringList, QStringList{"A"});
    // A click ticks a row and a second one takes it out again.
    emit form->VoterStatusGrid->cellClicked(2, 0);
    EXPECT_EQ(form->StatusStringList, (QStringList{"A", "W"}));
    emit form->VoterStatusGrid->cellClicked(0, 0);
    EXPECT_EQ(form->StatusStringList, QStringList{"W"});
    EXPECT_EQ(form->VoterStatusGrid->item(0, 2)->text(), "");

    // The member sheet follows its report type.
    ASSERT_NE(Select(*form, QStringLiteral("Member Reports")), nullptr);
    // This type fixes its own criteria. From the period of March 2025, the range is the three
    // months before it, 12/24 to 02/25, and the primary sort is set to the membership type and
    // locked.
    form->ReportTypeCombo->setCurrentText(QStringLiteral("Members in Arrears"));
    EXPECT_EQ(form->StatusValueLabel->text(), "Active");
    EXPECT_EQ(form->PaidThruValueLabel->text(), "12/24 - 02/25");
    EXPECT_FALSE(form->PrimarySortCombo->isEnabled());
    EXPECT_EQ(form->PrimarySortCombo->currentText(), "Membership Type");
    // Changing the type must also undo what the previous one locked: the primary sort, disabled
    // for arrears, is free again here.
    form->ReportTypeCombo->setCurrentText(QStringLiteral("Selected Member"));
    EXPECT_EQ(form->MemberSelectionPages->currentIndex(), 1);
    EXPECT_TRUE(form->PrimarySortCombo->isEnabled());
    // isHidden tells whether the box itself was hidden. A visibility test would also fail for a
    // box whose parent page is merely not on show.
    EXPECT_TRUE(form->cbExcludeArchivedRecords->isHidden());
    form->ReportTypeCombo->setCurrentText(QStringLiteral("Members Grouped by Employer"));
    EXPECT_EQ(form->MemberSelectionPages->currentIndex(), 2);
    EXPECT_EQ(form->PrimarySortCombo->currentText(), "Employer");
    // The employer lookup is of use for a single employer, so it stays disabled until that radio
    // button is chosen.
    EXPECT_FALSE(form->EmployerLookup->isEnabled());
    form->SingleEmployerRadio->setChecked(true);
    EXPECT_TRUE(form->EmployerLookup->isEnabled());
    // The label format goes with labels and is disabled while the plain report is chosen.
    form->MemberReportRadio->setChecked(true);
    EXPECT_FALSE(form->LabelFormatCombo->isEnabled());
    form->MemberLabelsRadio->setChecked(true);
    EXPECT_TRUE(form->LabelFormatCombo->isEnabled());
    EXPECT_TRUE(form->FirstNameFirstCheck->isEnabled());
}

TEST_F(StandardReportsWindow, TheSheetsStartFromTheCurrentPeriodAndTheBooksNarrowTheirNumbers) {
    // The three books cover the three states of the inactive flag: null, 'F' and 'T'. Null and 'F'
    // count as active, so the list is expected to hold BOOK 1 and BOOK 2 but not OLD.
    for (const char* book : {"('BOOK 1', 'Inside wiremen', null)", "('BOOK 2', 'Linemen', 'F')", "('OLD', 'Closed book', 'T')"})
        db_->Exec(QStringLiteral("insert into BOOK_NAME (BOOK_NAME, BOOK_DESCRIPTION, INACTIVE_RECORD) values ") + QString::fromLatin1(book));
    // Two numbers for BOOK 1 and one for BOOK 2, so that a list narrowed to a book (2 or 1) can be
    // told from one showing them all (3).
    for (const char* number : {"('BOOK 1', 1)", "('BOOK 1', 2)", "('BOOK 2', 1)"})
        db_->Exec(QStringLiteral("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values ") + QString::fromLatin1(number));
    db_->Exec(QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme Builders')"));
    db_->Exec(QStringLiteral("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, EMPLOYER_CODE, WORKSITE_CODE, "
                             "REQUEST_DATE, REQUEST_STATUS_CODE) values (1, 1207, 'ACME', 'MILL', '2025-03-14', 'ACTIVE')"));
    TReportManagerForm* form = Open();
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    // A fixed short date format, so that the expected request caption, with 03/14/2025 for the
    // stored 2025-03-14, does not hang on the locale of the machine.
    FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");
    // From CurrentPeriod (03/31/2025): the change period, the paid-thru minimum two months back.
    EXPECT_EQ(form->AddSSNDatePicker->date(), QDate(2025, 3, 31));
    EXPECT_EQ(form->PaidThruMinimumSpinner->date().toString("MM/yyyy"), "01/2025");
    // This sheet starts from today and not from CurrentPeriod. Month and year are compared without
    // the day, since going back a month can move it: March 31 becomes the last day of February.
    EXPECT_EQ(form->WhatMonthSpinner->date().toString("MM/yyyy"), QDate::currentDate().addMonths(-1).toString("MM/yyyy"));
    // The sheets kept as the office knows them, which no report reads.
    EXPECT_EQ(form->YearSpin->value(), QDate::currentDate().year());
    EXPECT_NE(form->DeadlinePicker, nullptr);
    EXPECT_EQ(form->AssignJobIDsCheck->text(), "Assign Job IDS");

    ASSERT_NE(Select(*form, QStringLiteral("Registration List - Summary")), nullptr);
    ASSERT_EQ(form->DialogPageControl->currentWidget(), form->RegListSheet);
    // The active books (a book without the flag is active); the first is chosen with its first number.
    QStringList books;
    for (int i = 0; i < form->RegListBookLookup->count(); ++i)
        books << form->RegListBookLookup->itemText(i);
    EXPECT_EQ(books, (QStringList{"BOOK 1", "BOOK 2"}));
    EXPECT_EQ(form->RegListBookLookup->currentText(), "BOOK 1");
    EXPECT_EQ(form->RegListBookNumberLookup->count(), 2);
    // An entry joins the book name, two spaces and the number in brackets. The spacing is part of
    // the expected text.
    EXPECT_EQ(form->RegListBookNumberLookup->currentText(), "BOOK 1  [1]");
    // Choosing another book refills the number list with that book's numbers and leaves none
    // chosen, hence index -1, whereas the sheet opened with the first number already selected. The
    // label further down follows the chosen book.
    form->RegListBookLookup->setCurrentIndex(1);
    EXPECT_EQ(form->RegListBookNumberLookup->count(), 1);
    EXPECT_EQ(form->RegListBookNumberLookup->itemText(0), "BOOK 2  [1]");
    EXPECT_EQ(form->RegListBookNumberLookup->currentIndex(), -1);
    EXPECT_EQ(form->InvisibleBookLabel->text(), "BOOK 2");
    // The short call sheet offers every number with its title.
    ASSERT_NE(Select(*form, QStringLiteral("Short Call")), nullptr);
    // All three numbers of both books, since this list is not narrowed by a book.
    EXPECT_EQ(form->ShortCallBookNumberLookup->count(), 3);
    // The employer request's caption follows the chosen request.
    ASSERT_NE(Select(*form, QStringLiteral("Employer Request - Employee")), nullptr);
    ASSERT_EQ(form->ReqDlg->count(), 1);
    form->ReqDlg->setCurrentIndex(0);
    EXPECT_EQ(form->ReqCaptionLabel->text(), "Request # 1207: 03/14/2025");

    // The financial statement's range starts as this month.
    ASSERT_NE(Select(*form, QStringLiteral("Member Financial Statements")), nullptr);
    // The two dates belong to the range choice, so the start date is disabled until the radio
    // button below is set.
    EXPECT_FALSE(form->FinStartDate->isEnabled());
    form->FinRangeRadio->setChecked(true);
    const QDate today = QDate::currentDate();
    EXPECT_TRUE(form->FinStartDate->isEnabled());
    EXPECT_EQ(form->FinStartDate->date(), QDate(today.year(), today.month(), 1));
    // The end is the last day of the current month, taken from its length, so February ends on the
    // 28th or 29th.
    EXPECT_EQ(form->FinEndDate->date(), QDate(today.year(), today.month(), today.daysInMonth()));
    ASSERT_NE(Select(*form, QStringLiteral("Yearly Summary")), nullptr);
    // The year runs from July 1 of last year to June 30 of this one, whatever the current month.
    // On any day of 2025 that is 07/01/2024 to 06/30/2025.
    EXPECT_EQ(form->BeginDatePicker->date(), QDate(today.year() - 1, 7, 1));
    EXPECT_EQ(form->EndDatePicker->date(), QDate(today.year(), 6, 30));
}

// The member report file of the road: members with their status, type and the paid-thru date of
// their dues.
void SaveMemberReport(const QString& dataModelFile, const QString& path) {
    // The model is declared before the report that points to it, so it is destroyed after it. The
    // function returns void because the ASSERT macros need that, and a failing one leaves just
    // this function: the calling test carries on.
    TmpqDataModel model;
    ASSERT_TRUE(model.LoadFromFile(dataModelFile));
    // With error display off, a table the model lacks comes back as null and ends in the assertion
    // below, not in a message.
    model.ShowError = false;
    TmpqTable* member = model.TableByName(QStringLiteral("MEMBER"));
    ASSERT_NE(member, nullptr);
    TmrwReport report;
    report.DataModel = &model;
    report.Page.MarginTop = report.Page.MarginBottom = 0;
    TmpqQuery& step = report.AddQuery();
    // AddTable gives an index, and Table turns it into the step's own table. The values and the
    // subselect below must use the alias of that table, which belongs to the step.
    const QString alias = step.Table(step.AddTable(member->TableAlias(), QString(), false))->TableAlias();
    step.AddValue(alias, QStringLiteral("LAST_NAME"), QStringLiteral("LastName"));
    step.AddValue(alias, QStringLiteral("MEMBER_TYPE_CODE"), QStringLiteral("MemberType"));
    step.AddValue(alias, QStringLiteral("MEMBER_STATUS_CODE"), QStringLiteral("StatusCode"));
    // The third argument is the column's name in the report, here SSN for the stored MEMBER_ID.
    // The single member test searches with such an id, "100000003".
    step.AddValue(alias, QStringLiteral("MEMBER_ID"), QStringLiteral("SSN"));
    // An empty table alias goes with a value that is an SQL expression. The subselect takes the
    // latest dues date for each member, so several payment rows still give one report row, and a
    // member without any gets null.
    step.AddValue(QString(),
                  QStringLiteral("(select max(PD.PAID_THRU_DATE) from MEMBER_PAYMENT_DATE PD where PD.MEMBER_TABLE_ID = ") + alias +
                      QStringLiteral(".MEMBER_TABLE_ID and PD.CHARGE_CODE = 'DUES')"),
                  QStringLiteral("Dues PaidThruDate"));
    report.AddSection(mpqDetail, mpqHeader, 20, QString());
    // The bracketed name is replaced by the value of each row, so the printed page holds texts
    // such as "Member ARDEN", which the test looks for in the PDF.
    report.AddLabel(QStringLiteral("NameLabel"), QStringLiteral("Member [LastName]"), 0, 0, 20, 300);
    ASSERT_TRUE(report.SaveToFile(path));
}

TEST_F(StandardReportsWindow, ThePersonPreviewsAndPrintsTheMembersInArrears) {
    // The five members sit on the edges of the arrears rule. ARDEN and BLAKE are on its first and
    // last day, DALTON's date is a month too early, CORBY's a month too late, and EMBRY's date
    // fits but the status does not.
    struct Roll {
        int id;
        const char *name, *status, *paidThru;
    };
    // March 2025: in arrears means active and paid through December 2024 to February 2025.
    for (const Roll& roll : {Roll{1, "ARDEN", "A", "2024-12-31"}, Roll{2, "BLAKE", "A", "2025-02-28"},
                             Roll{3, "CORBY", "A", "2025-03-31"}, Roll{4, "DALTON", "A", "2024-11-30"},
                             Roll{5, "EMBRY", "D", "2025-01-31"}}) {
        // The member id is built from the key, so member 3 has "100000003". All five have the same
        // type, so a sort by type leaves the order to the secondary sort.
        db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST4, LAST_NAME, FIRST_NAME, METAPHONE_LAST_NAME, "
                                 "INACTIVE_RECORD, MEMBER_STATUS_CODE, MEMBER_TYPE_CODE) values (?, ?, '0000', ?, 'PAT', 'X', 'F', ?, 'A')"),
                  {roll.id, QStringLiteral("10000000%1").arg(roll.id), QString::fromLatin1(roll.name), QString::fromLatin1(roll.status)});
        db_->Exec(QStringLiteral("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (?, 'DUES', ?)"),
                  {roll.id, QDate::fromString(QString::fromLatin1(roll.paidThru), Qt::ISODate)});
    }
    // Start is used in place of Open because the data model and the report files have to be ready
    // before the window opens.
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << messages_.join(" | ").toStdString();
    TakeMessages();
    Main().PrinterControl->AlwaysUseDefaultPrinter = true;
    const QString printerFile = home_.filePath(QStringLiteral("printer.pdf"));
    Main().PrinterControl->OnChoosePdfFile = [printerFile](const QString&, const QString&) { return printerFile; };
    // The order counts: the rebuild writes the data model file from the test database, and
    // SaveMemberReport then loads that file. The folder is made in between, since the reports are
    // saved into it.
    RebuildApplicationDataModel(Database().DatabaseName, Main().DataModelFileName(), true);
    QDir().mkpath(Main().CustomReportPath);
    // Both files get the same content, so the rows expected below differ by the criteria chosen
    // and not by the report file a run uses.
    SaveMemberReport(Main().DataModelFileName(), QDir(Main().CustomReportPath).filePath(QStringLiteral("Member.mrw")));
    SaveMemberReport(Main().DataModelFileName(), QDir(Main().CustomReportPath).filePath(QStringLiteral("MemSel.mrw")));
    Main().InitializeMarloxForm(false);
    // The cast gives null if the program's report writer is of another class. The test needs this
    // one to reach the viewer's query and printer.
    auto* writer = dynamic_cast<TViewerReportWriter*>(&ReportWriter());
    ASSERT_NE(writer, nullptr);
    TMarlViewerForm& viewer = writer->Viewer();
    QStringList shown;
    // Called where the preview would be shown modally, so the run does not wait for a person, and
    // the query can be read at that moment. Names are appended, so shown has to be cleared before
    // a run that should start from nothing.
    viewer.Host.showModal = [&](QDialog&) {
        TQuery& rows = viewer.Query1;
        for (rows.First(); !rows.Eof(); rows.Next())
            shown << rows.Fields().Field(1)->AsString();  // the secondary sort, after the type
    };

    QAction* standard = Item("StandardReports1");
    ASSERT_NE(standard, nullptr);
    // The shortcut is checked on the action and the action is then triggered directly, so the test
    // does not depend on keyboard focus.
    EXPECT_EQ(standard->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    standard->trigger();
    Settle();
    auto* form = qobject_cast<TReportManagerForm*>(TFormUtility::GetForm(QStringLiteral("TReportManagerForm")));
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    ASSERT_NE(Select(*form, QStringLiteral("Member Reports")), nullptr);
    ASSERT_EQ(form->DialogPageControl->currentWidget(), form->Member);
    // The type comes first because it fixes the primary sort. The last name is then the second
    // sort and so the second field the preview handler reads.
    form->ReportTypeCombo->setCurrentText(QStringLiteral("Members in Arrears"));
    form->SecondarySortCombo->setCurrentText(QStringLiteral("Last Name"));
    form->PreviewButton->click();
    EXPECT_EQ(shown, (QStringList{"ARDEN", "BLAKE"})) << TakeMessages().join(" | ").toStdString();

    // The same answers printed, here to the PDF printer.
    // The printer of the "Reports" job is a PDF printer here.
    viewer.mrwPreview->Printer().setOutputFileName(printerFile);
    // No criteria are changed between preview and print, so the PDF must hold the same two members
    // and none of the other three.
    form->PrintButton->click();
    const QString text = PdfText(printerFile);
    EXPECT_TRUE(text.contains("Member ARDEN")) << text.toStdString() << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(text.contains("Member BLAKE")) << text.toStdString();
    for (const char* other : {"CORBY", "DALTON", "EMBRY"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(other))) << other;

    // A custom group of the dropped status only; a cancelled selection ends the run quietly.
    form->ReportTypeCombo->setCurrentText(QStringLiteral("Selected Member"));
    form->CustomSelectGroupRadio->setChecked(true);
    // False is the answer of a cancelled dialog. Shown and the messages are emptied first, so that
    // the checks prove both that nothing was previewed and that nothing was said.
    form->RunMemberSelect = [](TCustomMemberSelectForm&) { return false; };
    shown.clear();
    TakeMessages();
    form->PreviewButton->click();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(TakeMessages().isEmpty());
    // The handler fills in the dialog without showing it, and the result of CheckAndKeep decides
    // whether the run goes on. Of the five members, EMBRY alone has status D.
    form->RunMemberSelect = [](TCustomMemberSelectForm& dialog) {
        dialog.cbStatus->setChecked(true);
        dialog.StatusComboDlg->SetText(QStringLiteral("D"));
        return dialog.CheckAndKeep();
    };
    form->PreviewButton->click();
    EXPECT_EQ(shown, QStringList{"EMBRY"}) << TakeMessages().join(" | ").toStdString();

    // A single member from the member search; a cancelled search ends the run quietly.
    form->SingleMemberRadio->setChecked(true);
    // An empty optional means that the search ended without a member.
    form->RunMemberSearch = [] { return std::optional<TReportManagerForm::TFoundMember>(); };
    shown.clear();
    TakeMessages();
    form->PreviewButton->click();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(TakeMessages().isEmpty());
    // A found member is the member id together with the table key, here 3 for CORBY. CORBY is paid
    // through March and was left out before, so this run also shows that the arrears range no
    // longer applies.
    form->RunMemberSearch = [] { return std::optional<TReportManagerForm::TFoundMember>({QStringLiteral("100000003"), 3}); };
    form->PreviewButton->click();
    EXPECT_EQ(shown, QStringList{"CORBY"}) << TakeMessages().join(" | ").toStdString();

    // The window with the member sheet, for a person to look at.
    EXPECT_TRUE(form->grab().save(home_.filePath(QStringLiteral("standard-reports-member-sheet.png"))));
}

TEST_F(StandardReportsWindow, TheWindowKeepsTheExcludeArchivedBoxAndTheTabForTheUser) {
    TReportManagerForm* form = Open();
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    // Three settings are changed from what the window opened with: the box, the current tab and
    // the sort mode. All three are checked after the window has been closed and opened again.
    form->cbExcludeArchivedRecords->setChecked(true);
    form->tvnReportControl1->setCurrentIndex(TabOf(*form, QStringLiteral("Referral")));
    form->SortDescriptionItem->trigger();
    // QPointer turns null by itself if closing destroys the form, so the test can ask whether it
    // still exists without touching a deleted object.
    QPointer<TReportManagerForm> closed = form;
    form->close();
    Settle();
    // Whether the window is made again or shown again, what it shows comes from the store.
    if (closed) {
        // If the form lives on, its box and tab are put to other values. Otherwise the checks
        // would pass just because the old widgets were never changed.
        closed->cbExcludeArchivedRecords->setChecked(false);
        closed->tvnReportControl1->setCurrentIndex(0);
    }
    Item("StandardReports1")->trigger();
    Settle();
    // Fetched anew, since the earlier pointer may belong to a form that no longer exists.
    form = qobject_cast<TReportManagerForm*>(TFormUtility::GetForm(QStringLiteral("TReportManagerForm")));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->cbExcludeArchivedRecords->isChecked());
    EXPECT_EQ(form->tvnReportControl1->tabText(form->tvnReportControl1->currentIndex()), "Referral");
    EXPECT_EQ(form->tvnReportControl1->ReportSortMode, rsmDescription);
}

TEST_F(StandardReportsWindow, TheReferralReportsNeedTheirBookAndRunNothingWithoutIt) {
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << messages_.join(" | ").toStdString();
    Main().PrinterControl->AlwaysUseDefaultPrinter = true;
    Main().PrinterControl->OnChoosePdfFile = [this](const QString&, const QString&) { return home_.filePath("printer.pdf"); };
    RebuildApplicationDataModel(Database().DatabaseName, Main().DataModelFileName(), true);
    QDir().mkpath(Main().CustomReportPath);
    // The report files are there on purpose: when a run stops, it must be for want of a book and
    // not for want of its file.
    for (const char* file : {"Request.mrw", "Reglist.mrw"})
        SaveMemberReport(Main().DataModelFileName(), QDir(Main().CustomReportPath).filePath(QString::fromLatin1(file)));
    Main().InitializeMarloxForm(false);
    auto* writer = dynamic_cast<TViewerReportWriter*>(&ReportWriter());
    ASSERT_NE(writer, nullptr);
    int previews = 0;
    // Counts the previews over all runs of this test. It stays at zero because the book check
    // comes before the viewer is shown.
    writer->Viewer().Host.showModal = [&](QDialog&) { ++previews; };
    Item("StandardReports1")->trigger();
    Settle();
    auto* form = qobject_cast<TReportManagerForm*>(TFormUtility::GetForm(QStringLiteral("TReportManagerForm")));
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    TakeMessages();
    // No book in the database: the registration list says so and runs nothing.
    ASSERT_NE(Select(*form, QStringLiteral("Registration List - Summary")), nullptr);
    form->PreviewButton->click();
    EXPECT_EQ(TakeMessages(), QStringList{"Book Name is required for this report."});
    ASSERT_NE(Select(*form, QStringLiteral("Jobs Available")), nullptr);
    // The book is required for the one-book choice, so that has to be set before the run.
    form->JobsOneBookRadio->setChecked(true);
    form->PreviewButton->click();
    EXPECT_EQ(TakeMessages(), QStringList{"Book Name is required for this report."});
    EXPECT_EQ(previews, 0);
}

// The jobs available report of the road: the job requests with their book.
void SaveRequestReport(const QString& dataModelFile, const QString& path) {
    // Built like the member report above, over the job requests, and again with the model
    // outliving the report that points to it.
    TmpqDataModel model;
    ASSERT_TRUE(model.LoadFromFile(dataModelFile));
    model.ShowError = false;
    TmpqTable* requests = model.TableByName(QStringLiteral("JOB_REQUEST"));
    ASSERT_NE(requests, nullptr);
    TmrwReport report;
    report.DataModel = &model;
    report.Page.MarginTop = report.Page.MarginBottom = 0;
    TmpqQuery& step = report.AddQuery();
    const QString alias = step.Table(step.AddTable(requests->TableAlias(), QString(), false))->TableAlias();
    // AddValue gives the index by which Value finds the new column. The ascending sort fixes the
    // order of the rows, so the test can expect 1207 before 1215 without relying on how they are
    // stored.
    step.Value(step.AddValue(alias, QStringLiteral("JOB_REQUEST_ID"), QStringLiteral("Request")))->Sort = mpqSortAscending;
    step.AddValue(alias, QStringLiteral("BOOK_NAME"), QStringLiteral("Book_Name"));
    report.AddSection(mpqDetail, mpqHeader, 20, QString());
    // Left empty here, as the run writes the title into the label of this name, for example "Open
    // Requests - BOOK 1".
    report.AddLabel(QStringLiteral("TitleLabel"), QString(), 0, 0, 20, 300);
    report.AddLabel(QStringLiteral("LocalLabel"), QString(), 0, 20, 20, 300);
    ASSERT_TRUE(report.SaveToFile(path));
}

TEST_F(StandardReportsWindow, JobsAvailableShowsOneBooksRequestsAndAssigningJobIdsChangesNothing) {
    db_->Exec(QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme Builders')"));
    for (const char* book : {"('BOOK 1', 'Inside wiremen')", "('BOOK 2', 'Linemen')"})
        db_->Exec(QStringLiteral("insert into BOOK_NAME (BOOK_NAME, BOOK_DESCRIPTION) values ") + QString::fromLatin1(book));
    struct Request {
        int id;
        const char* book;
    };
    // Two requests for BOOK 1 around one for BOOK 2, so a run for one book has to skip a row in
    // the middle. All are active and so count as open.
    for (const Request& r : {Request{1207, "BOOK 1"}, Request{1211, "BOOK 2"}, Request{1215, "BOOK 1"}})
        db_->Exec(QStringLiteral("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, EMPLOYER_CODE, BOOK_NAME, "
                                 "REQUEST_STATUS_CODE) values (?, ?, 'ACME', ?, 'ACTIVE')"),
                  {r.id, r.id, QString::fromLatin1(r.book)});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << messages_.join(" | ").toStdString();
    Main().PrinterControl->AlwaysUseDefaultPrinter = true;
    Main().PrinterControl->OnChoosePdfFile = [this](const QString&, const QString&) { return home_.filePath("printer.pdf"); };
    RebuildApplicationDataModel(Database().DatabaseName, Main().DataModelFileName(), true);
    QDir().mkpath(Main().CustomReportPath);
    SaveRequestReport(Main().DataModelFileName(), QDir(Main().CustomReportPath).filePath(QStringLiteral("Request.mrw")));
    Main().InitializeMarloxForm(false);
    auto* writer = dynamic_cast<TViewerReportWriter*>(&ReportWriter());
    ASSERT_NE(writer, nullptr);
    TMarlViewerForm& viewer = writer->Viewer();
    QStringList shown;
    QString title;
    // Reads the rows and the title at the moment of the preview. Field 0 is the request number,
    // the first value SaveRequestReport adds. If the label is not found, title keeps its earlier
    // text.
    viewer.Host.showModal = [&](QDialog&) {
        TQuery& rows = viewer.Query1;
        for (rows.First(); !rows.Eof(); rows.Next())
            shown << rows.Fields().Field(0)->AsString();
        if (TmpqLabel* label = viewer.mrwReport1.LabelByName(QStringLiteral("TitleLabel")))
            title = label->Caption;
    };
    Item("StandardReports1")->trigger();
    Settle();
    auto* form = qobject_cast<TReportManagerForm*>(TFormUtility::GetForm(QStringLiteral("TReportManagerForm")));
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    ASSERT_NE(Select(*form, QStringLiteral("Jobs Available")), nullptr);
    ASSERT_EQ(form->DialogPageControl->currentWidget(), form->JobsAvSheet);
    form->JobsOneBookRadio->setChecked(true);
    // The book is looked up by the data behind the entry, which is the plain book name, so the
    // choice does not depend on the text the list displays.
    form->JobsBookLookup->setCurrentIndex(form->JobsBookLookup->findData(QStringLiteral("BOOK 1")));
    form->PreviewButton->click();
    EXPECT_EQ(shown, (QStringList{"1207", "1215"})) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(title, "Open Requests - BOOK 1");
    // All books, with and without "Assign Job IDS": the same report.
    form->JobsAllBooksRadio->setChecked(true);
    QStringList runs;
    // Each run is put into one string of rows and title, such as "1207,1211,1215|Open Requests",
    // so a single comparison covers both runs. Without a chosen book, the title carries no book
    // name.
    for (bool assign : {false, true}) {
        form->AssignJobIDsCheck->setChecked(assign);
        shown.clear();
        form->PreviewButton->click();
        runs << shown.join(u',') + u'|' + title;
    }
    EXPECT_EQ(runs, (QStringList{"1207,1211,1215|Open Requests", "1207,1211,1215|Open Requests"}));
    EXPECT_TRUE(TakeMessages().isEmpty());

    // To a PDF file, with the "Reports" job on the PDF printer: the file is asked for once, by the
    // PDF button, and written.
    int printerAsked = 0;
    // Replaces the answer given before the window opened with one that counts, so that a second
    // question for a file, from the printer, would be noticed.
    Main().PrinterControl->OnChoosePdfFile = [&](const QString&, const QString&) {
        ++printerAsked;
        return home_.filePath("printer.pdf");
    };
    QStringList named;
    const QString pdf = home_.filePath(QStringLiteral("jobs.pdf"));
    // Takes the place of the name dialog: it notes the title, enters the file and accepts. One
    // entry in named means that the file was asked for once.
    form->ScreenHost().RunNameDialog = [&](TReportOutputNameDlg& dialog) {
        named << dialog.windowTitle();
        dialog.NameEdit->setText(pdf);
        return int(QDialog::Accepted);
    };
    form->PDFButton->click();
    EXPECT_EQ(named, QStringList{"Edit PDF File Name"}) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(printerAsked, 0);
    EXPECT_TRUE(PdfText(pdf).contains("Open Requests")) << TakeMessages().join(" | ").toStdString();
}

// The registration list of the road: a book's registrations with their applicants' referral status.
void SaveRegistrationReport(const QString& dataModelFile, const QString& path) {
    // Built like the two reports above, over the registrations. No sort is set here, so the order
    // the test expects has to come from the run itself.
    TmpqDataModel model;
    ASSERT_TRUE(model.LoadFromFile(dataModelFile));
    model.ShowError = false;
    TmpqTable* registrations = model.TableByName(QStringLiteral("JOB_REFERRAL_REGISTRATION"));
    ASSERT_NE(registrations, nullptr);
    TmrwReport report;
    report.DataModel = &model;
    report.Page.MarginTop = report.Page.MarginBottom = 0;
    TmpqQuery& step = report.AddQuery();
    const QString alias = step.Table(step.AddTable(registrations->TableAlias(), QString(), false))->TableAlias();
    step.AddValue(alias, QStringLiteral("REGISTRATION_NUMBER"), QStringLiteral("Registration_Number"));
    step.AddValue(alias, QStringLiteral("BOOK_NAME"), QStringLiteral("BOOK_NAME"));
    step.AddValue(alias, QStringLiteral("BOOK_PRIORITY_NUMBER"), QStringLiteral("BOOK_PRIORITY_NUMBER"));
    step.AddValue(alias, QStringLiteral("ACTIVE_POSITION_NUMBER"), QStringLiteral("Active_Position_Number"));
    // The status lives in the applicant table, so it is fetched by a subselect on the member key
    // and named like its source column. The subselect must find at most one row for each member,
    // and the test inserts exactly one.
    step.AddValue(QString(),
                  QStringLiteral("(select ja.REFERRAL_STATUS_CODE from JOB_APPLICANT ja where ja.MEMBER_TABLE_ID = ") + alias +
                      QStringLiteral(".MEMBER_TABLE_ID)"),
                  QStringLiteral("REFERRAL_STATUS_CODE"));
    report.AddSection(mpqDetail, mpqHeader, 20, QString());
    // The labels start empty. The test reads CustomLabel and FilterLabel straight from the pointer
    // that LabelByName returns, so both have to exist in the file.
    for (const char* label : {"CustomLabel", "FilterLabel", "LocalLabel"})
        report.AddLabel(QString::fromLatin1(label), QString(), 0, 0, 20, 300);
    ASSERT_TRUE(report.SaveToFile(path));
}

TEST_F(StandardReportsWindow, TheWorkingRegistrationListFiltersBothStatusesInTheCataloguesFile) {
    db_->Exec(QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme Builders')"));
    db_->Exec(QStringLiteral("insert into BOOK_NAME (BOOK_NAME, BOOK_DESCRIPTION) values ('BOOK 1', 'Inside wiremen')"));
    db_->Exec(QStringLiteral("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER) values ('BOOK 1', 1)"));
    db_->Exec(QStringLiteral("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, EMPLOYER_CODE, BOOK_NAME, "
                             "REQUEST_STATUS_CODE) values (1, 1207, 'ACME', 'BOOK 1', 'ACTIVE')"));
    // The book was reordered today: the run does not recompute it first.
    db_->Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LastBookReorder', ?)"),
              {QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"))});
    struct Applicant {
        int id;
        const char* status;
    };
    for (const Applicant& a : {Applicant{1, "WORKING"}, Applicant{2, "UNEMPLOYED"}, Applicant{3, "SHORT CALL"}}) {
        db_->Exec(QStringLiteral("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE) values (?, ?)"),
                  {a.id, QString::fromLatin1(a.status)});
        // Numbers and positions run against each other: applicants 1, 2 and 3 get the numbers 501,
        // 502 and 503 but the positions 3, 2 and 1. A list sorted by position can so be told from
        // one sorted by number.
        db_->Exec(QStringLiteral("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
                                 "BOOK_PRIORITY_NUMBER, REGISTRATION_NUMBER, ACTIVE_POSITION_NUMBER, ACTIVE_REGISTRATION) "
                                 "values (?, ?, 'BOOK 1', 1, ?, ?, 'T')"),
                  {a.id, a.id, 500 + a.id, 4 - a.id});
    }
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << messages_.join(" | ").toStdString();
    Main().PrinterControl->AlwaysUseDefaultPrinter = true;
    Main().PrinterControl->OnChoosePdfFile = [this](const QString&, const QString&) { return home_.filePath("printer.pdf"); };
    RebuildApplicationDataModel(Database().DatabaseName, Main().DataModelFileName(), true);
    QDir().mkpath(Main().CustomReportPath);
    SaveRegistrationReport(Main().DataModelFileName(), QDir(Main().CustomReportPath).filePath(QStringLiteral("Reglist.mrw")));
    Main().InitializeMarloxForm(false);
    auto* writer = dynamic_cast<TViewerReportWriter*>(&ReportWriter());
    ASSERT_NE(writer, nullptr);
    TMarlViewerForm& viewer = writer->Viewer();
    QStringList shown;
    QString requests, filter;
    // Besides the registration numbers, this keeps the two captions the run has filled in, as they
    // stand when the preview would appear.
    viewer.Host.showModal = [&](QDialog&) {
        TQuery& rows = viewer.Query1;
        for (rows.First(); !rows.Eof(); rows.Next())
            shown << rows.Fields().Field(0)->AsString();
        requests = viewer.mrwReport1.LabelByName(QStringLiteral("CustomLabel"))->Caption;
        filter = viewer.mrwReport1.LabelByName(QStringLiteral("FilterLabel"))->Caption;
    };
    Item("StandardReports1")->trigger();
    Settle();
    auto* form = qobject_cast<TReportManagerForm*>(TFormUtility::GetForm(QStringLiteral("TReportManagerForm")));
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    ASSERT_NE(Select(*form, QStringLiteral("Registration List - Summary")), nullptr);
    TakeMessages();
    // A single book number must be chosen.
    form->RegListSingleNumberRadio->setChecked(true);
    // Index -1 leaves no number chosen, which the single number choice does not allow: the run
    // must stop with the message and preview nothing.
    form->RegListBookNumberLookup->setCurrentIndex(-1);
    form->PreviewButton->click();
    EXPECT_EQ(TakeMessages(), QStringList{"Book Number is required."});
    EXPECT_TRUE(shown.isEmpty());
    form->RegListBookNumberLookup->setCurrentIndex(0);
    // "Working" covers both WORKING and SHORT CALL, so applicants 1 and 3 remain and the
    // unemployed one drops out. By position that gives 503 before 501.
    form->RegListApplicantsCombo->setCurrentText(QStringLiteral("Working"));
    form->PreviewButton->click();
    // Sorted by position: the short call applicant stands first.
    EXPECT_EQ(shown, (QStringList{"503", "501"})) << TakeMessages().join(" | ").toStdString();
    // The two spaces after the number belong to the expected caption.
    EXPECT_EQ(requests, "1207  ");
    EXPECT_EQ(filter, "All Working Applicants");
    EXPECT_TRUE(TakeMessages().isEmpty());
}

}  // namespace
