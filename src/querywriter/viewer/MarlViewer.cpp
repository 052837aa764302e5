// The viewer window, its one instance, its folders, and the loading, running, previewing and
// printing of a quick report.
#include "querywriter/viewer/MarlViewer.h"

#include "querywriter/designer/MrwReportDesigner.h"

#include "querywriter/viewer/ViewerReportWriter.h"

#include "components/grid/tvnDBGrid.h"
#include "components/printing/tvnPrinter.h"
#include "framework/properties/csPropertySaver.h"
#include "platform/data/DataSource.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/files/FileInFolder.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/preview/MrwPreviewToolbar.h"
#include "shell/mainwindow/reports/PdfOutput.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <iterator>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Returns the holder by reference so that the functions below can fill and empty it. It is null
// until InitializeMarlViewer runs and again after FreeMarlViewer.
std::unique_ptr<TMarlViewerForm>& Instance() {
    static std::unique_ptr<TMarlViewerForm> viewer;
    return viewer;
}

bool EndsWithSeparator(const QString& folder) { return folder.endsWith(u'\\') || folder.endsWith(u'/'); }

// Either kind of slash counts as an ending, so a folder that already has one is not given a
// second.
QString WithSeparator(const QString& folder) { return EndsWithSeparator(folder) ? folder : folder + u'/'; }

// "TODAY", "TOMORROW" and "YESTERDAY" (any case) as that date, mm/dd/yyyy; any other text as given.
QString DateWord(const QString& value) {
    // Trimming and upper case serve the comparison only; a text that is no date word goes back
    // with its own spaces and letters. " tomorrow " on 31 December gives 01/01 of the next year.
    const QString word = value.trimmed().toUpper();
    int days = 0;
    if (word == u"TODAY") days = 0;
    else if (word == u"TOMORROW") days = 1;
    else if (word == u"YESTERDAY") days = -1;
    else return value;
    return QDate::currentDate().addDays(days).toString(QStringLiteral("MM/dd/yyyy"));
}

}  // namespace

QString NoRecordsText() {
    return QStringLiteral("No records meet the selection criteria.  Report will not be displayed or printed.");
}

// Null while no viewer exists, so callers must check before using it.
TMarlViewerForm* MarlViewerForm() { return Instance().get(); }

// Creates the viewer on the first call and sets it up. While it exists, a further call returns it
// unchanged and ignores all its arguments; to apply other settings, free it first.
TMarlViewerForm& InitializeMarlViewer(const QString& databaseAlias, TmpqDataModel* dataModel, TtvnPrinter* printerControl,
                                      bool preventScaling, const QString& defaultPrinter, const QString& dataModelFile) {
    if (Instance())
        return *Instance();
    // A window must go before the application object does.
    static const bool freedWithTheApplication = [] {
        // The static initializer runs once, so the routine is registered a single time even if the
        // viewer is freed and created again.
        qAddPostRoutine(FreeMarlViewer);
        return true;
    }();
    (void)freedWithTheApplication;
    Instance() = std::make_unique<TMarlViewerForm>();
    TMarlViewerForm& viewer = *Instance();
    viewer.Query1.SetDatabaseName(databaseAlias);
    viewer.mrwReport1.DatabaseName = databaseAlias;
    viewer.mpqPowerQuery1.DatabaseName = databaseAlias;
    viewer.DefaultPrinter = defaultPrinter;
    viewer.TurnOffScalingDuringReportDisplay = preventScaling;
    viewer.SetDataModel(dataModel);
    // A missing model file is passed over without a message. The model is already attached to the
    // report and the query at this point.
    if (dataModel && !dataModelFile.isEmpty() && QFileInfo::exists(dataModelFile))
        dataModel->LoadFromFile(dataModelFile);
    viewer.PrinterControl = printerControl;
    // The caption is built from OpenFileName, so the name is cleared before the caption is
    // refreshed.
    viewer.OpenFileName.clear();
    viewer.UpdateMarlCaption();
    return viewer;
}

// Resetting an empty holder does nothing, so an explicit call followed by the one at application
// exit does no harm.
void FreeMarlViewer() { Instance().reset(); }

TmpqFilterOper FilterOperOf(TOldMarlOperator op) {
    // Indexed by the number of the old operator, so the order of the entries is the mapping and
    // must follow TOldMarlOperator: 0 gives equal, 6 gives between, 18 the last entry. A number
    // outside the table falls back to equal.
    static const TmpqFilterOper table[] = {
        mpqFilterEqual,        mpqFilterGT,          mpqFilterGE,           mpqFilterLT,
        mpqFilterLE,           mpqFilterLike,        mpqFilterBetween,      mpqFilterNotEqual,
        mpqFilterNotLike,      mpqFilterNotBetween,  mpqFilterContaining,   mpqFilterNotContaining,
        mpqFilterSimilarTo,    mpqFilterNotSimilarTo, mpqFilterStartingWith, mpqFilterNotStartingWith,
        mpqFilterCustom,       mpqFilterDistinctFrom, mpqFilterNotDistinctFrom};
    const int index = int(op);
    return index >= 0 && index < int(std::size(table)) ? table[index] : mpqFilterEqual;
}

// --- the window

TMarlViewerForm::TMarlViewerForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MarlViewerForm"));
    // Comes before the wiring because the preview given to the report below is created in it.
    BuildWindow();
    mrwReport1.DataQuery = &Query1;
    mrwReportDialog1.Report = &mrwReport1;
    mrwReport1.Preview = mrwPreview;
    mrwReport1.DisplayParams = true;
    mpqPowerQuery1.DataQuery = &Query1;
    mpqPowerQuery1.DisplayParams = true;
    // Keeps a copy of the answered parameters for the next two handlers: the one before the report
    // turns them into label texts, and the one after it drops them.
    mrwReport1.OnAfterParams = [this](TmpqPowerQuery& report) {
        if (!UserParamStringList)
            UserParamStringList = std::make_unique<QStringList>();
        *UserParamStringList = report.Params;
    };
    // Answers named like labels fill those labels; the date words become dates.
    mrwReport1.OnBeforeReport = [this](TmrwReport& report) {
        if (!UserParamStringList)
            return;
        for (QString& pair : *UserParamStringList) {
            // Only the first equals sign splits the pair, so "Note=a=b" has the value "a=b". An
            // entry without one is left as it is.
            const qsizetype equals = pair.indexOf(u'=');
            if (equals < 0)
                continue;
            const QString name = QuestionKey(pair.left(equals));
            const QString value = DateWord(pair.mid(equals + 1));
            // The changed pair goes back into the form's copy of the list, so later readers of
            // that list see the date and not the word. The report's own Params are not touched.
            pair = name + u'=' + value;
            // The result is ignored on purpose of the flow: an answer that no label is named after
            // simply fills nothing.
            EditReportLabel(name, value, &report);
        }
    };
    // Dropping the list keeps the answers of one run from filling labels in the next.
    mrwReport1.OnAfterReport = [this](TmrwReport&) { UserParamStringList.reset(); };
    // The total is taken when the query opens, and the scroll handler then refreshes "n of total"
    // on every move without counting again.
    Query1.AfterOpen = [this](TDataSet& data) { TotalCount = data.RecordCount(); };
    Query1.AfterScroll = [this](TDataSet&) { UpdateRecordCount(); };
    DefaultPrinter.clear();
    ShowRecordCount = true;
    csPropertySaver1 = new TcsPropertySaver(this);
    csPropertySaver1->setObjectName(QStringLiteral("csPropertySaver1"));
    csPropertySaver1->SetAppCompany(QStringLiteral("TVN"));
    csPropertySaver1->SetAppFamily(QStringLiteral("Ostrivo"));
    csPropertySaver1->SetAppName(QStringLiteral("General"));
    // Automatic loading and storing are off, so the saved size and position are read by the
    // explicit LoadPlacement call, made once the list of items is complete.
    csPropertySaver1->SetAutoLoad(alNone);
    csPropertySaver1->SetAutoStore(asNone);
    csPropertySaver1->SetItems({QStringLiteral("MarlViewerForm.Height"), QStringLiteral("MarlViewerForm.Left"),
                                QStringLiteral("MarlViewerForm.Top"), QStringLiteral("MarlViewerForm.Width"),
                                QStringLiteral("MarlViewerForm.WindowState")});
    LoadPlacement();
}

// The child widgets are deleted by the base class after the members are gone, so the grid and the
// preview outlive the query, the data source and the report. The links between them must be cut
// here. The handlers go first so that closing the query cannot call back into a form being
// destroyed.
TMarlViewerForm::~TMarlViewerForm() {
    Query1.AfterScroll = nullptr;
    Query1.AfterOpen = nullptr;
    if (PreviewGrid)
        PreviewGrid->SetDataSource(nullptr);
    Query1.Close();
    mrwReport1.Preview = nullptr;
}

// Builds the two pages and the export menu. The order of the tabs matters:
// DisplayOrPrintMarloxReport selects preview as index 0 and records as index 1.
void TMarlViewerForm::BuildWindow() {
    setWindowTitle(QStringLiteral("Report Wizard"));
    resize(837, 591);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    layout->addWidget(TabbedNotebook1);

    auto* previewPage = new QWidget(TabbedNotebook1);
    auto* previewLayout = new QVBoxLayout(previewPage);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    mrwPreviewToolbar1 = new TmrwPreviewToolbar(previewPage);
    mrwPreviewToolbar1->setObjectName(QStringLiteral("mrwPreviewToolbar1"));
    mrwPreview = new TmrwPreview(previewPage);
    mrwPreview->setObjectName(QStringLiteral("mrwPreview"));
    // Toolbar and preview each need to know the other, so the link is made in both directions.
    mrwPreview->SetToolbar(mrwPreviewToolbar1);
    mrwPreviewToolbar1->SetPreview(mrwPreview);
    mrwPreviewToolbar1->SetEnableOpen(false);
    mrwPreviewToolbar1->SetEnableSave(false);
    mrwPreview->OnOpenReport = [this] { UpdateMarlCaption(); };
    previewLayout->addWidget(mrwPreviewToolbar1);
    previewLayout->addWidget(mrwPreview, 1);
    TabbedNotebook1->addTab(previewPage, QStringLiteral("&Preview"));

    auto* recordsPage = new QWidget(TabbedNotebook1);
    auto* recordsLayout = new QVBoxLayout(recordsPage);
    recordsLayout->setContentsMargins(0, 0, 0, 0);
    RecordCountPanel = new QWidget(recordsPage);
    RecordCountPanel->setObjectName(QStringLiteral("RecordCountPanel"));
    RecordCountPanel->setFixedHeight(25);
    auto* panelLayout = new QHBoxLayout(RecordCountPanel);
    panelLayout->setContentsMargins(4, 0, 4, 0);
    GridPrintButton = new QPushButton(QStringLiteral("Print"), RecordCountPanel);
    GridPrintButton->setObjectName(QStringLiteral("GridPrintButton"));
    GridPrintButton->setToolTip(QStringLiteral("Print records on the grid"));
    EditButton = new QPushButton(QStringLiteral("Edit"), RecordCountPanel);
    EditButton->setObjectName(QStringLiteral("EditButton"));
    EditButton->hide();
    RecordCountLabel = new QLabel(RecordCountPanel);
    RecordCountLabel->setObjectName(QStringLiteral("RecordCountLabel"));
    panelLayout->addWidget(GridPrintButton);
    panelLayout->addWidget(EditButton);
    panelLayout->addWidget(RecordCountLabel, 1);
    // Hidden until a preview of the query has a count to show; DisplayOrPrintMarloxReport brings
    // it up.
    RecordCountPanel->hide();
    PreviewGrid = new TtvnDBGrid(recordsPage);
    PreviewGrid->setObjectName(QStringLiteral("PreviewGrid"));
    PreviewGrid->SetReadOnly(true);
    PreviewGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    PreviewGrid->setWordWrap(true);
    // The data source joins Query1 to the grid. The form owns it, and the grid only gets a plain
    // pointer, which the destructor clears.
    gridSource_ = std::make_unique<TDataSource>(&Query1);
    PreviewGrid->SetDataSource(gridSource_.get());
    recordsLayout->addWidget(RecordCountPanel);
    recordsLayout->addWidget(PreviewGrid, 1);
    TabbedNotebook1->addTab(recordsPage, QStringLiteral("&Records"));

    ExportPopupMenu = new QMenu(this);
    ExportPopupMenu->setObjectName(QStringLiteral("ExportPopupMenu"));
    CopySylkItem = ExportPopupMenu->addAction(QStringLiteral("Copy to clipboard as spreadsheet (.slk format)"));
    CopyCsvItem = ExportPopupMenu->addAction(QStringLiteral("Copy to clipboard as spreadsheet (.csv format)"));
    OpenSpreadsheetItem = ExportPopupMenu->addAction(QStringLiteral("Open as spreadsheet"));
    AllowSelectionItem = ExportPopupMenu->addAction(QStringLiteral("Allow selection of records for export"));
    AllowSelectionItem->setCheckable(true);
    AllowSelectionItem->setToolTip(QStringLiteral("If checked, use Ctrl Click and Shift Click to Select Records"));
    connect(CopySylkItem, &QAction::triggered, this, [this] { CopyGridAsSylk(); });
    connect(CopyCsvItem, &QAction::triggered, this, [this] { CopyGridAsCsv(); });
    connect(OpenSpreadsheetItem, &QAction::triggered, this, [this] { OpenGridAsSpreadsheet(); });
    connect(AllowSelectionItem, &QAction::toggled, this, [this](bool on) { SetAllowSelection(on); });
    PreviewGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PreviewGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The property decides at click time whether the menu opens. Before any report is shown it
        // is unset, which reads as false; DisplayOrPrintMarloxReport then sets it for each run.
        if (PreviewGrid->property("exportMenu").toBool())
            ExportPopupMenu->popup(PreviewGrid->viewport()->mapToGlobal(at));
    });
    // Brings the grid in line with the menu item, which starts unchecked and so has sent no
    // toggled signal.
    SetAllowSelection(false);
    // Prints at most the first 999 records, the same range used for a report without layout
    // objects.
    connect(GridPrintButton, &QPushButton::clicked, this, [this] { PrintRecords(1, 999); });
    connect(EditButton, &QPushButton::clicked, this, [this] {
        mrwReportDialog1.Execute();
        close();
    });
}

// Report and power query always get the same model, so it should be changed here and not on one of
// them alone.
void TMarlViewerForm::SetDataModel(TmpqDataModel* model) {
    mrwReport1.DataModel = model;
    mpqPowerQuery1.DataModel = model;
}

void TMarlViewerForm::UpdateMarlCaption() {
    const QString caption = QStringLiteral("Report Wizard");
    setWindowTitle(OpenFileName.isEmpty() ? caption : caption + QStringLiteral(": ") + OpenFileName);
}

// The custom folder stands in for an added or query folder that is left empty. An empty special
// folder instead keeps the one set before, so it cannot be cleared through this call.
void TMarlViewerForm::UpdateDirectoryVars(const QString& standardDir, const QString& customDir, const QString& addedDir,
                                          const QString& queryDir, const QString& specialReportsDir) {
    if (!specialReportsDir.isEmpty())
        SpecialReportsDirectory = specialReportsDir;
    StandardReportsDirectory = standardDir;
    CustomReportsDirectory = customDir;
    AddedReportsDirectory = addedDir.isEmpty() ? customDir : addedDir;
    QueryDirectory = queryDir.isEmpty() ? customDir : queryDir;
    mrwPreview->SetReportFolder(AddedReportsDirectory);
}

// --- opening

bool TMarlViewerForm::OpenMarloxReport(const QString& fileName, const QString& targetPrinter, bool fullPathName,
                                       bool suppressErrorMessage) {
    if (mrwReport1.DataModel)
        mrwReport1.DataModel->DefaultFolder = AddedReportsDirectory;
    // The old report leaves the preview before its file name is cleared and a new one is loaded.
    mrwPreview->CloseReport();
    mrwReport1.FileName.clear();
    if (!targetPrinter.isEmpty() && PrinterControl)
        PrinterControl->SetCurrentPrinter(targetPrinter, true);
    QString path;
    // A full path is used as given, without a search or a test that it exists, so a bad one shows
    // up only in the answer of the load.
    if (fullPathName) {
        path = fileName;
    } else {
        // The name as the office wrote it, found in any letter case.
        for (const QString& folder : {SpecialReportsDirectory, CustomReportsDirectory, StandardReportsDirectory}) {
            // The first folder with the file wins: a special report hides a custom one of the same
            // name, and a custom one hides a standard one.
            path = FileInFolder(folder, fileName);
            if (!path.isEmpty())
                break;
        }
        if (path.isEmpty()) {
            if (!suppressErrorMessage)
                MessageDlg(QStringLiteral("Report file \"") + fileName + QStringLiteral("\" could not be found in either ") +
                               QStringLiteral("custom or standard reports directories.  Please verify report file locations."),
                           mtError, TMsgDlgButtons(mbOK));
            return false;
        }
    }
    const bool loaded = mrwReport1.LoadFromFile(path);
    OpenFileName = path;
    // The name is kept on the report too, because PrintMarloxReportToPDF derives its default file
    // name from it.
    mrwReport1.FileName = OpenFileName;
    UpdateMarlCaption();
    return loaded;
}

// --- showing and printing

void TMarlViewerForm::ShowModalNow() {
    // A host can supply its own way of showing the window; without one, exec blocks until the
    // window closes.
    if (Host.showModal)
        Host.showModal(*this);
    else
        exec();
}

QString TMarlViewerForm::RecordCountText() const {
    // A record number below 1 is shown as 1. The cast is there because this method is const and
    // RecNo is not. Only the total gets the locale's digit grouping, as in "1 of 1,234 record(s)"
    // for US English.
    const int current = std::max(1, const_cast<TQuery&>(Query1).RecNo());
    return QString::number(current) + QStringLiteral(" of ") + QLocale().toString(TotalCount) + QStringLiteral(" record(s)");
}

void TMarlViewerForm::UpdateRecordCount() {
    // Called on every scroll, so it does nothing while the count is switched off or the query is
    // closed.
    if (ShowRecordCount && Query1.Active())
        RecordCountLabel->setText(RecordCountText());
}

// Runs the loaded report and then edits, prints or previews it. The answer is false only when the
// run gave no records; the editing path answers true without looking at the data.
bool TMarlViewerForm::DisplayOrPrintMarloxReport(bool preview, bool askAboutPrinter, bool readOnly, bool allowPrintFromPreview,
                                                 bool executeBeforeEdit, bool suppressEmptyReportMsg,
                                                 bool disableExportOnPreview) {
    // Set anew on each call, since an earlier preview may have turned the export menu off.
    PreviewGrid->setProperty("exportMenu", true);
    if (!readOnly) {
        // Running first gives the designer's preview tab something to show, which is why that tab
        // is chosen only in this case.
        if (executeBeforeEdit) {
            mrwReport1.Execute();
            mrwReportDialog1.WindowTab = mrwTabPreview;
        }
        mrwReportDialog1.Execute();
        return true;
    }
    mrwReport1.Execute();
    // A report that runs on named data sets walks those instead of the query.
    TDataSet* data = mrwReport1.Data() ? mrwReport1.Data() : &Query1;
    // A data set that is not open counts as empty. The message can be suppressed, but the answer
    // is false either way.
    if (!data->Active() || data->IsEmpty()) {
        if (!suppressEmptyReportMsg)
            MessageDlg(NoRecordsText(), mtInformation, TMsgDlgButtons(mbOK));
        return false;
    }
    // Query1's open handler counts only Query1, so the total is taken again here for reports on
    // other data sets.
    TotalCount = data->RecordCount();
    if (!preview) {
        // Without layout objects there is nothing to lay out, so the plain records are printed
        // instead. For the same reason the preview below opens on the records tab.
        if (mrwReport1.ObjectCount() > 0)
            mrwReport1.PrintReport(askAboutPrinter, 0, 0);
        else
            PrintRecords(1, 999);
        return true;
    }
    if (disableExportOnPreview)
        PreviewGrid->setProperty("exportMenu", false);
    TabbedNotebook1->setCurrentIndex(mrwReport1.ObjectCount() > 0 ? 0 : 1);
    if (ShowRecordCount && data == &Query1) {
        // Going to the first record makes the count start at 1 whatever the run left as the
        // current record.
        Query1.First();
        RecordCountLabel->setText(RecordCountText());
        RecordCountPanel->show();
    } else if (data != &Query1) {
        RecordCountPanel->hide();  // the record grid shows the query, which did not run
    }
    mrwPreviewToolbar1->SetEnablePrint(allowPrintFromPreview);
    if (isMinimized())
        showMaximized();
    mrwPreviewToolbar1->ShowPrintSetupDialog = allowPrintFromPreview || askAboutPrinter;
    // A window that is already open just shows the new contents; opening it modally a second time
    // is avoided.
    if (!isVisible())
        ShowModalNow();
    // With a modal window this line is reached after closing, so the choice made for this preview
    // does not carry over to the next one.
    mrwPreviewToolbar1->ShowPrintSetupDialog = true;
    return true;
}

// Meant for runs of several reports: an empty one answers false without a message, so the caller
// can go on to the next. Otherwise the answer is that of the print itself.
bool TMarlViewerForm::PrintOneOfManyMarloxReports(bool askAboutPrinter) {
    mrwReport1.Execute();
    TDataSet* data = mrwReport1.Data() ? mrwReport1.Data() : &Query1;
    if (!data->Active() || data->IsEmpty())
        return false;
    return mrwReport1.PrintReport(askAboutPrinter, 0, 0);
}

// "EDIT", "PRINT" and "PREVIEW" in any letter case work on an existing file; any other mode starts
// a new report. False means only that a designer was already open; a cancelled file choice also
// answers true.
bool TMarlViewerForm::OpenCustomMRWReport(const QString& mode, bool execute, const QString& targetFileName) {
    const QString upper = mode.toUpper();
    const bool existing = upper == u"EDIT" || upper == u"PRINT" || upper == u"PREVIEW";
    if (mrwReport1.DataModel)
        mrwReport1.DataModel->DefaultFolder = existing ? CustomReportsDirectory : AddedReportsDirectory;
    if (mrwReportDialog1.IsActive() && mrwReportDialog1.Window()) {
        // One designer at a time: the open one comes to the front and nothing is loaded.
        TfrmMrwReportDialog* window = mrwReportDialog1.Window();
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
        return false;
    }
    // The previous report is emptied completely before either path, so nothing of its sections or
    // objects remains in a new report.
    mrwReport1.FileNew();
    mrwReport1.ClearSections(true);
    mrwReport1.ClearObjects();
    mrwReport1.FileName.clear();
    QString file = targetFileName;
    if (!existing) {
        OpenFileName.clear();
        UpdateMarlCaption();
        if (HeaderProcedure) {
            // The procedure is moved out and the member cleared before the call, so it runs once
            // and may itself set a new one for the next report without having it wiped afterwards.
            auto header = std::move(HeaderProcedure);
            HeaderProcedure = nullptr;
            header();
        }
        if (execute)
            mrwReportDialog1.Execute();
        return true;
    }
    if (file.isEmpty()) {
        const QString filter = QStringLiteral("MRW Files (*.mrw);;All files (*.*)");
        // The host's chooser takes the place of the file dialog when there is one. Both return an
        // empty name for a cancelled choice.
        file = Host.chooseReport ? Host.chooseReport(QStringLiteral("Open Marlox Report"), CustomReportsDirectory, filter)
                                 : QFileDialog::getOpenFileName(this, QStringLiteral("Open Marlox Report"),
                                                                CustomReportsDirectory, filter);
        if (file.isEmpty())
            return true;
    }
    OpenFileName = file;
    mrwReport1.LoadFromFile(file);
    mrwReport1.FileName = file;
    UpdateMarlCaption();
    // Runs after the load, so what the procedure does applies to the report just read and is not
    // replaced by it.
    if (HeaderProcedure) {
        auto header = std::move(HeaderProcedure);
        HeaderProcedure = nullptr;
        header();
    }
    if (upper == u"EDIT") {
        if (execute)
            mrwReportDialog1.Execute();
        return true;
    }
    // Both remaining modes run the report read-only, ask about the printer and report an empty
    // result; only "PREVIEW" opens the window. The answer of the call is not passed on.
    DisplayOrPrintMarloxReport(upper == u"PREVIEW", true, true, true, false, false, false);
    return true;
}

// Returns the name of the file written, or an empty string when the run found no records. With
// `executeReport` false the report must have been run already, since the pages come from the
// preview. The printer name argument is not used.
QString TMarlViewerForm::PrintMarloxReportToPDF(QString fileName, bool executeReport, const QString& /*pdfReportPrinterName*/) {
    if (PrinterControl)
        PrinterControl->SetCurrentPrinter(QStringLiteral("PDF"), true);
    if (fileName.isEmpty()) {
        // Only the last extension goes: dues.mrw gives dues.pdf, my.dues.mrw my.dues.pdf.
        fileName = WithSeparator(QDir::tempPath()) + QFileInfo(mrwReport1.FileName).completeBaseName() + QStringLiteral(".pdf");
    }
    if (executeReport) {
        mrwReport1.Execute();
        if (!Query1.Active() || Query1.IsEmpty()) {
            MessageDlg(NoRecordsText(), mtInformation, TMsgDlgButtons(mbOK));
            return QString();
        }
    }
    PrintToPdfFile(fileName, QFileInfo(fileName).completeBaseName(), [this](QPdfWriter& pdf) {
        // The resolution is set first because the same figure is handed to the preview for drawing
        // the pages.
        pdf.setResolution(300);
        if (!mrwPreview->PrintTo(pdf, pdf.resolution()))
            throw EPdfOutputError(QStringLiteral("The report has no pages to print."));
    });
    return fileName;
}

// Exports only after a run that succeeded. The answer tells whether the report ran, not whether
// the file was written.
bool TMarlViewerForm::SaveMarlToFile(const QString& fileName) {
    const bool ran = mrwReport1.Execute();
    if (ran)
        mrwReport1.ExportReport(fileName, QString());
    return ran;
}

// Prints the query's records as plain text lines, titles first, on the preview's printer. `first`
// and `last` count from 1 and are both included: 2 and 3 skip one record, print two and stop at
// the fourth.
bool TMarlViewerForm::PrintRecords(int first, int last) {
    if (!Query1.Active())
        return false;
    QPrinter& printer = mrwPreview->Printer();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QFontMetrics metrics(painter.font());
    const int lineHeight = metrics.height();
    const QRect page = painter.viewport();
    // Text is drawn from its baseline, so the first line starts one line height down; at 0 it
    // would lie above the page.
    int y = lineHeight;
    auto line = [&](const QString& text) {
        // One line height is kept free at the bottom. With a page of 100 and lines of 20, lines go
        // at 20, 40, 60 and 80, and the next one starts a new page.
        if (y + lineHeight > page.height()) {
            printer.newPage();
            y = lineHeight;
        }
        painter.drawText(0, y, text);
        y += lineHeight;
    };
    QStringList titles;
    for (int f = 0; f < Query1.FieldCount(); ++f)
        titles << Query1.Fields().Field(f)->DisplayLabel();
    // Written once, so the titles stand on the first page only.
    line(titles.join(QStringLiteral("  ")));
    int record = 0;
    // Records are counted by walking the query itself, which moves its current record and with it
    // the one shown in the grid.
    for (Query1.First(); !Query1.Eof(); Query1.Next()) {
        ++record;
        if (record < first)
            continue;
        if (record > last)
            break;
        QStringList cells;
        for (int f = 0; f < Query1.FieldCount(); ++f)
            cells << Query1.Fields().Field(f)->DisplayText();
        line(cells.join(QStringLiteral("  ")));
    }
    painter.end();
    // The query is left on its first record, not on the one that was current before printing.
    Query1.First();
    return true;
}
