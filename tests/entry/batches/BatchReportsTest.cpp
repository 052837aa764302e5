// The main window's quick-report operations over the program's report viewer, and the batch screen's
// reports that run through them: a report is found in the custom folder before the standard one, is
// opened for its printer job, takes the local's label and a filter on its field, and prints as a
// real PDF; a missing report says so unless told not to. From "Batch Management", "Custom Report"
// previews "WorkingDues.mrw" on every selected batch, and the generic "Trans List" previews
// "TransactionList.mrw" on the current one; "Label/Env" gives the label run the batch's members; the
// posting engine's batch errors and a member's tax statement run the same way.
#include "support/entry/PaymentMainWindowFixture.h"
#include "app/reports/ViewerArrearsReports.h"
#include "components/printing/tvnPrinter.h"
#include "db/connection/ProgramDatabaseName.h"
#include "dues/posting/BatchReportServices.h"
#include "entry/batches/BatchNGo.h"
#include "app/reports/ViewerTaxStatement.h"
#include "entry/maintenance/TaxStatementReport.h"
#include "entry/maintenance/TaxSummary.h"
#include "framework/registry/FormClassRegistry.h"
#include "framework/registry/Formutil.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "shell/mainwindow/ScreenInterfaces.h"
#include "support/ModalDialogDriver.h"
#include "platform/printing/PrinterSource.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/report/Report.h"
#include "querywriter/viewer/MarlViewer.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "support/entry/NoPrinters.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Runs the report operations of a started main window against a real database and reads the result
// back as text. The fixture seeds three batches and installs the report writer; a test then starts
// the program with StartClerk, writes a small report layout to one of the report folders, replaces
// the modal preview with CapturePreview and triggers a report. The preview is printed to a PDF,
// turned into text by pdftotext and kept in previewed_, where the tests look for batch names and
// titles. StartClerk has to come first, since the folders and the data model's table are set up
// there.
QString PdfText(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished(30000);
    return QString::fromUtf8(text.readAllStandardOutput()).simplified();
}

// The tests share the batches 11 ALPHA, 12 BRAVO and 13 CHARLIE and a writer that the program
// reaches through a global pointer. What a test observes gathers in three members: the jobs that
// asked for a PDF file, the number of previews and the text of the latest one.
class BatchReports : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        // Set before the base class builds its environment, so that nothing started there meets
        // the printers of the machine.
        SetPrinterSource(std::make_shared<TNoPrinters>());
        PaymentMainWindowFixture::SetUp();
        // The local number is what a labelled report must print as "Local Union: 417"; the working
        // period is the month all three batches belong to.
        for (const auto& [option, value] :
             {std::pair{"WorkingPeriod", QStringLiteral("03/31/2024")}, std::pair{"LocalNumber", QStringLiteral("417")}})
            db_->Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values (?, ?)"),
                      {QString::fromLatin1(option), value});
        const struct {
            int id;
            const char* code;
        } batches[] = {{11, "ALPHA"}, {12, "BRAVO"}, {13, "CHARLIE"}};
        // The id doubles as the day of the month, so batch 11 is dated March 11, 2024, and each
        // batch has its own date.
        for (const auto& b : batches)
            db_->Exec(QStringLiteral("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_DATE, "
                                     "BATCH_PERIOD, BATCH_OWNER, RECONCILED) values (?, ?, ?, ?, 'CLERK1', 'F')"),
                      {b.id, QString::fromLatin1(b.code), QDate(2024, 3, b.id), QDate(2024, 3, 31)});
        // The program gets the address of a member of this fixture, so TearDown must take it back
        // before the fixture is destroyed.
        SetReportWriter(&writer_);
    }
    // The base class goes first because its windows may still use the viewer and the writer; only
    // then are the viewer freed and the global pointers cleared.
    void TearDown() override {
        PaymentMainWindowFixture::TearDown();
        FreeMarlViewer();
        SetReportWriter(nullptr);
        SetPrinterSource(nullptr);
    }
    // Returns false when the sign-in fails, and the tests assert on it with the program's messages
    // as the explanation.
    bool StartClerk() {
        if (!Start(QStringLiteral("CLERK1"), QStringLiteral("pw")))
            return false;
        // The reports run on the model set up below, not on the one the first start built.
        QFile::remove(Main().DataModelFileName());
        // The report folders of the office, as the main window read them.
        for (const QString& folder : {Standard(), Custom()})
            QDir().mkpath(folder);
        // The reports are written over the batch table of the data model.
        writer_.DataModel().AddTableWithAlias(ProgramDatabaseName(), QStringLiteral("TRANSACTION_BATCH"),
                                              QStringLiteral("Batch"), false);
        // This machine has no printer: every job goes to the PDF file the job type names.
        Main().PrinterControl->AlwaysUseDefaultPrinter = true;
        // Called when a job needs a file to print to. Each call is recorded, so an empty jobs_
        // shows that nothing was sent to a printer job; a job "Reports" would go to "Reports.pdf"
        // in the temporary folder.
        Main().PrinterControl->OnChoosePdfFile = [this](const QString& jobType, const QString&) {
            jobs_ << jobType;
            return folders_.filePath(jobType + QStringLiteral(".pdf"));
        };
        return true;
    }
    // The tests append a file name directly to this path and to the custom one, so both have to
    // end with a separator.
    QString Standard() { return Main().StandardReportPath; }
    QString Custom() { return Main().CustomReportPath; }

    // A report over the batches: one line per batch with its name, under the title label, and the
    // local's label.
    void SaveBatchReport(const QString& file, const QString& title, bool withKeyField = true) {
        // The layout is built in memory over the writer's own data model and is gone after the
        // save; the program later opens it from the file like any other report.
        TmrwReport report;
        report.DataModel = &writer_.DataModel();
        report.DatabaseName = ProgramDatabaseName();
        report.Page.MarginTop = report.Page.MarginBottom = 0;
        TmpqQuery& step = report.AddQuery();
        // The values below are added under the alias the step gave its table, not under the
        // table's name in the data model.
        const QString alias = step.Table(step.AddTable(QStringLiteral("Batch"), QString(), false))->TableAlias();
        // The key is the field the filters name. A layout saved without it has nothing for a batch
        // filter to act on, which one test uses to get every batch.
        if (withKeyField)
            step.Value(step.AddValue(alias, QStringLiteral("TRANSACTION_BATCH_TABLE_ID"),
                                     QStringLiteral("Transaction_Batch_Table_ID")))
                ->Sort = mpqSortAscending;
        step.AddValue(alias, QStringLiteral("BATCH_CODE"), QStringLiteral("Batch_Code"));
        report.AddSection(mpqDetail, mpqHeader, 20, QString());
        // The field in brackets is filled in for each row, so the row of batch 12 prints "Batch
        // BRAVO".
        report.AddLabel(QStringLiteral("NameLabel"), QStringLiteral("Batch [Batch_Code]"), 0, 0, 20, 200);
        report.AddLabel(QStringLiteral("TitleLabel"), title, 200, 0, 20, 200);
        // This caption survives only when a report is opened without labels; otherwise the local's
        // label replaces it. Either text on the page therefore tells which way the report was
        // opened.
        report.AddLabel(QStringLiteral("LocalLabel"), QStringLiteral("No-local"), 400, 0, 20, 200);
        // An ASSERT in a helper leaves only the helper: a failed save marks the test as failed,
        // but the calling test runs on.
        ASSERT_TRUE(report.SaveToFile(file));
    }
    // The viewer's preview is answered here: the report on its pages goes to a PDF that is read back.
    void CapturePreview() {
        // Takes the place of the blocking dialog, so a preview returns at once without a user. The
        // lambda holds this fixture, which is why the viewer it is attached to is freed in
        // TearDown.
        MainWindowReportViewer().Host.showModal = [this](QDialog&) {
            ++previews_;
            TMarlViewerForm& viewer = MainWindowReportViewer();
            // The pages are laid out once the window shows.
            viewer.show();
            // Each preview overwrites the same file, and previewed_ with it; a test that needs an
            // earlier text has to copy it.
            const QString pdf = folders_.filePath(QStringLiteral("preview.pdf"));
            // Printing returns the path it wrote. Any other result leaves the text empty, so the
            // checks for expected words fail instead of reading an older PDF.
            previewed_ = viewer.PrintMarloxReportToPDF(pdf, false) == pdf ? PdfText(pdf) : QString();
            viewer.hide();
        };
    }

    // Holds the PDFs and the reports that must lie outside both report folders; it is deleted with
    // the fixture.
    QTemporaryDir folders_;
    TViewerReportWriter writer_;
    QStringList jobs_;
    int previews_ = 0;
    QString previewed_;
};

}  // namespace

TEST_F(BatchReports, AReportIsTakenFromTheCustomFolderFirstFilteredLabelledAndPrintedForItsJob) {
    ASSERT_TRUE(StartClerk()) << TakeMessages().join(" | ").toStdString();
    // Both copies have the same file name and differ only in their title, so the title on the page
    // tells which folder won.
    SaveBatchReport(Standard() + QStringLiteral("Batches.mrw"), QStringLiteral("STANDARD-LAYOUT"));
    SaveBatchReport(Custom() + QStringLiteral("Batches.mrw"), QStringLiteral("CUSTOM-LAYOUT"));
    TCustomMainForm& main = Main();

    // The second argument asks for the labels, the third names the printer job, and the last one
    // silences the message about a missing file.
    ASSERT_TRUE(main.InitializeMarloxReport(QStringLiteral("Batches.mrw"), true, QStringLiteral("Reports"), false))
        << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(jobs_.isEmpty()) << "the report's job is made current, and no file is asked for before it prints";
    // The value is given as text although the field is a number; 12 leaves BRAVO as the only batch
    // on the page.
    EXPECT_TRUE(main.SetMarloxFilter(QStringLiteral("Transaction_Batch_Table_ID"), 1, mrwIsEqual, QStringLiteral("12")));
    CapturePreview();
    EXPECT_TRUE(main.DisplayOrPrintMRWReport(true, false, true, false, false)) << TakeMessages().join(" | ").toStdString();
    const QString printed = previewed_;
    EXPECT_TRUE(printed.contains(QStringLiteral("CUSTOM-LAYOUT"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Local Union: 417"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Batch BRAVO"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("ALPHA")) || printed.contains(QStringLiteral("CHARLIE"))) << printed.toStdString();

    // Without the custom copy the standard one runs; without labels its own caption stays; a
    // between-range takes two values.
    ASSERT_TRUE(QFile::remove(Custom() + QStringLiteral("Batches.mrw")));
    // Opening the report again also drops the earlier filter: with "equal to 12" still in force,
    // ALPHA could not appear below.
    ASSERT_TRUE(main.InitializeMarloxReport(QStringLiteral("Batches.mrw"), false, QString(), false));
    // Both ends count: 11 to 12 prints ALPHA and BRAVO and leaves out CHARLIE, which is 13.
    main.SetMarloxFilter(QStringLiteral("Transaction_Batch_Table_ID"), 1, mrwIsBetween,
                         QStringList{QStringLiteral("11"), QStringLiteral("12")});
    EXPECT_TRUE(main.DisplayOrPrintMRWReport(true, false, true, false, false));
    const QString standard = previewed_;
    EXPECT_TRUE(standard.contains(QStringLiteral("STANDARD-LAYOUT")) && standard.contains(QStringLiteral("No-local")))
        << standard.toStdString();
    EXPECT_TRUE(standard.contains(QStringLiteral("Batch ALPHA")) && standard.contains(QStringLiteral("Batch BRAVO")) &&
                !standard.contains(QStringLiteral("CHARLIE")))
        << standard.toStdString();

    // A field the report does not have is an error of the caller.
    EXPECT_ANY_THROW(main.SetMarloxFilter(QStringLiteral("Member_Table_ID"), 1, mrwIsEqual, QStringLiteral("1")));
}

TEST_F(BatchReports, AMissingOrEmptyReportSaysSoUnlessToldNot) {
    ASSERT_TRUE(StartClerk()) << TakeMessages().join(" | ").toStdString();
    SaveBatchReport(folders_.filePath(QStringLiteral("Elsewhere.mrw")), QStringLiteral("BY-PATH"));
    TCustomMainForm& main = Main();
    // Empties the message list, so that the comparisons below see only what the report operations
    // say.
    TakeMessages();

    EXPECT_FALSE(main.InitializeMarloxReport(QStringLiteral("Missing.mrw"), true, QString(), false));
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Report file \"Missing.mrw\" could not be found in either custom or "
                                                         "standard reports directories.  Please verify report file locations.")});
    // With the last argument true the result is still false, but no message is shown; the caller
    // has to look at the result.
    EXPECT_FALSE(main.InitializeMarloxReport(QStringLiteral("Missing.mrw"), true, QString(), true));
    EXPECT_TRUE(TakeMessages().isEmpty());
    // A name is never a path: the folders are searched, not the working directory.
    EXPECT_FALSE(main.InitializeMarloxReport(folders_.filePath(QStringLiteral("Elsewhere.mrw")), false, QString(), true));

    // A full path opens through the user's variant; a filter that matches nothing tells, or not.
    ASSERT_TRUE(main.InitializeUserMarloxReport(folders_.filePath(QStringLiteral("Elsewhere.mrw")), QString()));
    // No batch has the id 99, so the report opens properly and fails only when its rows are
    // fetched.
    main.SetMarloxFilter(QStringLiteral("Transaction_Batch_Table_ID"), 1, mrwIsEqual, QStringLiteral("99"));
    CapturePreview();
    // The fourth argument is the one that silences the "no records" message; the result is false
    // in both cases.
    EXPECT_FALSE(main.DisplayOrPrintMRWReport(true, false, true, true, false));
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_FALSE(main.DisplayOrPrintMRWReport(true, false, true, false, false));
    EXPECT_EQ(TakeMessages(), QStringList{NoRecordsText()});
    // An empty result must stop before the viewer is shown, both with and without the message.
    EXPECT_EQ(previews_, 0);

    // The preview shows the report's pages.
    main.DeleteMarloxFilter(QStringLiteral("Transaction_Batch_Table_ID"));
    EXPECT_TRUE(main.DisplayOrPrintMRWReport(true, false, true, false, false));
    EXPECT_EQ(previews_, 1);
    EXPECT_TRUE(previewed_.contains(QStringLiteral("BY-PATH")) && previewed_.contains(QStringLiteral("Batch ALPHA")) &&
                previewed_.contains(QStringLiteral("Batch CHARLIE")))
        << previewed_.toStdString();

    EXPECT_FALSE(main.InitializeUserMarloxReport(folders_.filePath(QStringLiteral("Gone.mrw")), QString()));
}

TEST_F(BatchReports, WithoutTheWriterTheOperationsSayItIsNotInThisBuild) {
    ASSERT_TRUE(StartClerk()) << TakeMessages().join(" | ").toStdString();
    // Taken away only after the start, so the program itself comes up normally and the report
    // operation is the first to miss the writer.
    SetReportWriter(nullptr);
    try {
        Main().InitializeMarloxReport(QStringLiteral("Batches.mrw"), false, QString(), false);
        // Reached only if the call returns normally. An exception of another type is not caught
        // here and fails the test through the framework.
        ADD_FAILURE() << "no exception";
    } catch (const ENotInThisBuild& e) {
        EXPECT_EQ(e.Message(), ReportWriterNotInThisBuildText());
    }
}

TEST_F(BatchReports, CustomReportPreviewsWorkingDuesOnTheSelectedBatches) {
    ASSERT_TRUE(StartClerk()) << TakeMessages().join(" | ").toStdString();
    // Saved before the screen is opened: a screen opened while no such report exists does not show
    // the button at all.
    SaveBatchReport(Standard() + QStringLiteral("WorkingDues.mrw"), QStringLiteral("WORKING-DUES"));
    Item("Batches1")->trigger();
    Settle();
    // The screen is looked up by its class name; the cast gives null if it did not open, and the
    // next line then stops the test with the program's messages.
    auto* batches = qobject_cast<TBatchNGoForm*>(TFormUtility::GetForm(QStringLiteral("TBatchNGoForm")));
    ASSERT_NE(batches, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(batches->TransListBtn->text(), QStringLiteral("Custom Report"));
    EXPECT_TRUE(batches->TransListBtn->isVisibleTo(batches));
    ASSERT_TRUE(batches->TransListBtn->isEnabled());

    // ALPHA and CHARLIE selected (Ctrl-click), ALPHA current.
    auto rowOf = [&](int id) {
        EXPECT_TRUE(batches->LocateBatch(id));
        return batches->BatchGRD->currentIndex().row();
    };
    const int charlie = rowOf(13);
    const int alpha = rowOf(11);
    QItemSelectionModel* selection = batches->BatchGRD->selectionModel();
    // Locating may have left rows selected. Clearing the selection does not move the current row,
    // so ALPHA stays current while the selection is built up from nothing.
    selection->clearSelection();
    for (int row : {alpha, charlie})
        selection->select(batches->BatchGRD->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(batches->SelectedBatchIDs().size(), 2);
    TakeMessages();
    CapturePreview();
    batches->TransListBtn->click();
    Settle();
    // One preview for both batches: the selected ids go into a single filter and not into one
    // report per batch.
    EXPECT_EQ(previews_, 1) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(jobs_.isEmpty()) << "a preview asks for no file";
    EXPECT_TRUE(previewed_.contains(QStringLiteral("WORKING-DUES"))) << previewed_.toStdString();
    EXPECT_TRUE(previewed_.contains(QStringLiteral("Batch ALPHA")) && previewed_.contains(QStringLiteral("Batch CHARLIE")))
        << previewed_.toStdString();
    // BRAVO lies between the two selected ids, so its absence shows that the filter lists 11 and
    // 13 and is not a range from 11 to 13.
    EXPECT_FALSE(previewed_.contains(QStringLiteral("BRAVO"))) << previewed_.toStdString();

    // The generic layer's "Trans List": "TransactionList.mrw" on the current batch only; a layout
    // that lacks the batch field is refused there, and the custom report's runs over every batch.
    SaveBatchReport(Custom() + QStringLiteral("TransactionList.mrw"), QStringLiteral("TRANSACTION-LIST"));
    // Moves the current row to BRAVO, which was not part of the selection above, so the two ways
    // of choosing batches cannot be confused.
    ASSERT_TRUE(batches->LocateBatch(12));
    // The qualified name calls the base class's version directly and passes by the office's own
    // handler, which the button would run.
    batches->TCustomBatchNGoForm::TransListBtnClick();
    EXPECT_EQ(previews_, 2);
    EXPECT_TRUE(previewed_.contains(QStringLiteral("TRANSACTION-LIST")) && previewed_.contains(QStringLiteral("Batch BRAVO")) &&
                !previewed_.contains(QStringLiteral("ALPHA")))
        << previewed_.toStdString();

    // Overwrites the first layout with one that lacks the key field; the new title proves that the
    // file is read again for each run.
    SaveBatchReport(Standard() + QStringLiteral("WorkingDues.mrw"), QStringLiteral("NO-KEY"), false);
    batches->TransListBtn->click();
    Settle();
    EXPECT_EQ(previews_, 3) << TakeMessages().join(" | ").toStdString();
    // BRAVO is current at this point, so ALPHA on the page shows that the report was limited
    // neither to the selection nor to the current batch.
    EXPECT_TRUE(previewed_.contains(QStringLiteral("NO-KEY")) && previewed_.contains(QStringLiteral("Batch BRAVO")) &&
                previewed_.contains(QStringLiteral("Batch ALPHA")))
        << previewed_.toStdString();
}

TEST_F(BatchReports, CustomReportIsOfferedOnlyWhenWorkingDuesExistsAndNeedsABatch) {
    ASSERT_TRUE(StartClerk()) << TakeMessages().join(" | ").toStdString();
    Item("Batches1")->trigger();
    Settle();
    auto* batches = qobject_cast<TBatchNGoForm*>(TFormUtility::GetForm(QStringLiteral("TBatchNGoForm")));
    ASSERT_NE(batches, nullptr) << TakeMessages().join(" | ").toStdString();
    // No layout has been saved yet in either folder, so the screen opens without offering the
    // button.
    EXPECT_FALSE(batches->TransListBtn->isVisibleTo(batches));
    EXPECT_FALSE(batches->WorkingDuesReportExists());
    SaveBatchReport(Custom() + QStringLiteral("WorkingDues.mrw"), QStringLiteral("WORKING-DUES"));
    EXPECT_TRUE(batches->WorkingDuesReportExists()) << "the custom folder counts too";

    // Deleted behind the screen's back. The batches have to be read again before the button states
    // are worked out, or the states would rest on the old rows.
    db_->Exec("delete from TRANSACTION_BATCH");
    batches->ResetBatches();
    batches->SetBtnStates();
    EXPECT_FALSE(batches->TransListBtn->isEnabled());
    // A disabled button ignores click(), so the handler is called directly to reach its own check
    // for a batch.
    try {
        batches->TransListBtnClick();
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "No batch present to report on.");
    }
}

TEST_F(BatchReports, ThePostingEnginesBatchErrorReportIsPreviewedOnItsBatch) {
    ASSERT_TRUE(StartClerk()) << TakeMessages().join(" | ").toStdString();
    SaveBatchReport(Custom() + QStringLiteral("BatchError.mrw"), QStringLiteral("BATCH-ERRORS"));
    // The posting engine knows only this interface; the call below goes through it to the main
    // window's report operations, and so to the same viewer that CapturePreview has prepared.
    dues::IBatchReportServices* services = dues::BatchReportServices();
    ASSERT_NE(services, nullptr) << "the entry library installs the main window's reports";
    CapturePreview();
    // The filter is given by field name and value: 13 must leave CHARLIE alone on the page.
    services->ShowFilteredReport(QStringLiteral("BatchError.mrw"), QStringLiteral("Transaction_Batch_Table_ID"),
                                 QStringLiteral("13"));
    EXPECT_EQ(previews_, 1) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(jobs_.isEmpty()) << "a preview asks for no file";
    EXPECT_TRUE(previewed_.contains(QStringLiteral("BATCH-ERRORS")) && previewed_.contains(QStringLiteral("Batch CHARLIE")) &&
                !previewed_.contains(QStringLiteral("ALPHA")))
        << previewed_.toStdString();
}

namespace {

// The label wizard as the label run reaches it by class name: what it was given to print.
class StandInLabelWizard : public QDialog, public ILabelWizard {
public:
    // Static because the program creates the wizard through the registered factory, and the test
    // never holds the object; what it was given must outlive it.
    static inline QStringList labels;
    static inline QString templateName;
    void RunLabel(TDataSet* dataSet, bool, const QString& name, bool, bool) override {
        templateName = name;
        // Walks the rows in the order they are handed over without sorting them, so the list also
        // shows the order the label run asked for.
        for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
            labels << dataSet->FieldByName(QStringLiteral("LAST_NAME"))->AsString() + u' ' +
                          dataSet->FieldByName(QStringLiteral("TRANSACTION_NUMBER"))->AsString();
    }
};

}  // namespace

TEST_F(BatchReports, LabelEnvelopePrintsOneLabelPerTransactionOfTheBatch) {
    ASSERT_TRUE(StartClerk()) << TakeMessages().join(" | ").toStdString();
    // KANE is inserted before ABEL and gets the higher transaction number, so labels in plain
    // table order would come out the wrong way round.
    for (const auto& [id, name] : {std::pair{71, "KANE"}, std::pair{72, "ABEL"}})
        db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, INACTIVE_RECORD) "
                                 "values (?, ?, 'A', 'F')"),
                  {id, QString::fromLatin1(name)});
    // Two transactions in BRAVO (the later number first in the table), one elsewhere.
    for (const auto& [trans, batch, member, number] :
         {std::tuple{801, 12, 71, "T-2"}, std::tuple{802, 12, 72, "T-1"}, std::tuple{803, 11, 72, "T-9"}})
        db_->Exec(QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
                                 "MEMBER_TABLE_ID, TRANSACTION_NUMBER) values (?, ?, ?, ?)"),
                  {trans, batch, member, QString::fromLatin1(number)});
    Item("Batches1")->trigger();
    Settle();
    auto* batches = qobject_cast<TBatchNGoForm*>(TFormUtility::GetForm(QStringLiteral("TBatchNGoForm")));
    ASSERT_NE(batches, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_FALSE(batches->LabelBtn->isVisibleTo(batches)) << "the office's screen does not offer it";
    ASSERT_TRUE(batches->LocateBatch(12));
    TakeMessages();

    // The button is hidden but enabled, and click() works on a hidden button as long as it is
    // enabled.
    ASSERT_TRUE(batches->LabelBtn->isEnabled());
    batches->LabelBtn->click();
    // No wizard class is registered yet, so the label run ends with this message and not with a
    // crash or silence.
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("The screen \"Label Wizard\" (TLabelWizardForm) is not in this build yet.")});

    RegisterFormClass(QStringLiteral("TLabelWizardForm"), [] { return new StandInLabelWizard; });
    // Takes the registration back however the test ends, so that later tests find the name
    // unregistered again.
    struct Unregister {
        ~Unregister() { UnregisterFormClass(QStringLiteral("TLabelWizardForm")); }
    } unregister;
    // Arranged before the click, because the wizard runs modally inside it and nothing after the
    // click could close it.
    modal_dialogs::WhenModal<QDialog>([](QDialog* wizard) { wizard->accept(); });
    batches->LabelBtn->click();
    // T-1 comes before T-2 although it was stored second, and T-9 is left out because it belongs
    // to batch 11, even though its member also has a label here.
    EXPECT_EQ(StandInLabelWizard::labels, (QStringList{QStringLiteral("ABEL T-1"), QStringLiteral("KANE T-2")}))
        << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(StandInLabelWizard::templateName, Main().MemberLabelReportName());
}

TEST_F(BatchReports, TheTaxStatementShowsTheMembersNonZeroItemsOfTheYearOnly) {
    ASSERT_TRUE(StartClerk()) << TakeMessages().join(" | ").toStdString();
    // Two members, so that the statement of 91 can be checked for items of 92.
    for (int id : {91, 92})
        db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, INACTIVE_RECORD) "
                                 "values (?, 'TAX', 'A', 'F')"),
                  {id});
    // Each row tests one edge for member 91 and the year 2023: the first and last day are inside,
    // January 1, 2024 is outside, and an amount of 0 is dropped. The last row is valid in date and
    // amount but belongs to member 92.
    const struct {
        int id, member;
        QDate date;
        int amount;
        const char* number;
    } items[] = {{901, 91, QDate(2023, 1, 1), 5, "FIRST-JAN"}, {902, 91, QDate(2023, 6, 1), 5, "IN-YEAR"},
                 {903, 91, QDate(2023, 12, 31), 5, "LAST-DEC"},  {904, 91, QDate(2024, 1, 1), 5, "NEXT-JAN"},
                 {905, 91, QDate(2023, 3, 1), 0, "ZERO"},        {906, 92, QDate(2023, 5, 1), 5, "OTHER"}};
    for (const auto& i : items)
        db_->Exec(QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_DATE, "
                                 "STATUS, TRANSACTION_NUMBER) values (?, ?, ?, ?, ?)"),
                  {i.id, i.member, i.date, i.amount, QString::fromLatin1(i.number)});
    writer_.DataModel().AddTableWithAlias(ProgramDatabaseName(), QStringLiteral("MEMBER_TRANSACTION"), QStringLiteral("Trans"),
                                          false);
    // The statement's layout: the item's number per line, and the year label; `withDate` false is an
    // older layout without the date field.
    auto saveStatement = [this](bool withDate) {
        TmrwReport report;
        report.DataModel = &writer_.DataModel();
        report.DatabaseName = ProgramDatabaseName();
        report.Page.MarginTop = report.Page.MarginBottom = 0;
        TmpqQuery& step = report.AddQuery();
        const QString alias = step.Table(step.AddTable(QStringLiteral("Trans"), QString(), false))->TableAlias();
        step.Value(step.AddValue(alias, QStringLiteral("TRANSACTION_TABLE_ID"), QStringLiteral("Key")))->Sort = mpqSortAscending;
        step.AddValue(alias, QStringLiteral("MEMBER_TABLE_ID"), QStringLiteral("member_table_id"));
        if (withDate)
            step.AddValue(alias, QStringLiteral("TRANSACTION_DATE"), QStringLiteral("transaction_date"));
        // The statement looks for its fields by the names given in the layout, so a whole-number
        // column can serve as the amount under the name item_amount.
        step.AddValue(alias, QStringLiteral("STATUS"), QStringLiteral("item_amount"));
        step.AddValue(alias, QStringLiteral("TRANSACTION_NUMBER"), QStringLiteral("Number"));
        report.AddSection(mpqDetail, mpqHeader, 20, QString());
        report.AddLabel(QStringLiteral("NumberLabel"), QStringLiteral("Item [Number]"), 0, 0, 20, 200);
        // The caption is only a placeholder. No item number contains 2023 and the date is not
        // printed, so a "2023" on the page must have been put into this label.
        report.AddLabel(QStringLiteral("YearLabel"), QStringLiteral("Year"), 300, 0, 20, 100);
        ASSERT_TRUE(report.SaveToFile(Custom() + QStringLiteral("TaxStatement.mrw")));
    };
    saveStatement(true);
    // The statement reaches the viewer through the adapter the program installs.
    TViewerTaxStatement statement{MainWindowReportViewer};
    InstallTaxStatementReport(&statement);
    // Declared after the adapter and so destroyed before it: the installed pointer is cleared
    // while the adapter still exists.
    struct Uninstall {
        ~Uninstall() { InstallTaxStatementReport(nullptr); }
    } uninstall;
    TTaxSummaryDlg dialog;
    // Set directly in place of choosing a member on a screen; together with the year in the
    // spinner it decides which items are printed.
    dialog.fMemberTableID = 91;
    dialog.YearSpinEdit->setValue(2023);
    CapturePreview();
    dialog.bbStatement->click();
    EXPECT_EQ(previews_, 1) << TakeMessages().join(" | ").toStdString();
    for (const char* shown : {"FIRST-JAN", "IN-YEAR", "LAST-DEC", "2023"})
        EXPECT_TRUE(previewed_.contains(QString::fromLatin1(shown))) << shown << ": " << previewed_.toStdString();
    // Each of the three fails exactly one condition: NEXT-JAN the year, ZERO the amount, OTHER the
    // member.
    for (const char* left : {"NEXT-JAN", "ZERO", "OTHER"})
        EXPECT_FALSE(previewed_.contains(QString::fromLatin1(left))) << left << ": " << previewed_.toStdString();

    // An older layout without the date is said to be out of date, and still shows the member's items.
    saveStatement(false);
    // Clears earlier messages, so the comparison below finds only the one about the outdated
    // layout.
    TakeMessages();
    dialog.bbStatement->click();
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Your tax summary report (TaxStatement.mrw) is out of date. Please "
                                                         "contact Tessaline for an updated version of the tax report file.")});
    EXPECT_EQ(previews_, 2);
    // Without a date field the year cannot limit the items, so the one from January 2024 appears
    // now, while the member's filter still keeps out the item of 92.
    EXPECT_TRUE(previewed_.contains(QStringLiteral("NEXT-JAN")) && !previewed_.contains(QStringLiteral("OTHER")))
        << previewed_.toStdString();
}
