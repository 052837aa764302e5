/*
 * Loads the exceptions of a current or previous run and presents them as a standard report, a
 * custom report or a browser. Execute chooses the path by ExecutionMode; in dialog mode the
 * person's choices decide. Each path calls LoadData first, which fills the two data sets that the
 * reports and the browser share. All reports meet in RunReport, which orders the exceptions, packs
 * a request and hands it to the one runner installed for the program.
 */
#include "integrations/imports/viewer/tvnExceptionViewer.h"

#include "integrations/imports/viewer/ExceptionBrowserForm.h"
#include "integrations/imports/viewer/ExceptionDialogForm.h"
#include "platform/data/ClientDataSet.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/reports/ReportWriter.h"

#include <QDir>
#include <QFileInfo>

namespace {

TExceptionReportRunner& Runner() {
    // A static inside the function is built on first use, so a runner can be installed even during
    // program start-up. All viewers share it.
    static TExceptionReportRunner runner;
    return runner;
}

void Error(const QString& text) { MessageDlg(text, mtError, TMsgDlgButtons(mbOK)); }

// A custom report made for the advanced report pack (".rtm") cannot be shown, printed or designed
// here; the person is told so by name, and nothing of the report runs.
bool RefuseAdvancedTemplate(const QString& templateFile) {
    // Only the file name's ending is tested, in any case: "Members.RTM" is refused, "Members.mrw"
    // passes.
    if (!templateFile.endsWith(QLatin1String(".rtm"), Qt::CaseInsensitive))
        return false;
    Error(QStringLiteral("The custom report \"") + QFileInfo(templateFile).fileName() +
          QStringLiteral("\" is an advanced report template. ") + AdvancedReportsNotAvailableText());
    return true;
}

}  // namespace

void SetExceptionReportRunner(TExceptionReportRunner runner) { Runner() = std::move(runner); }

TtvnExceptionReportListItem::TtvnExceptionReportListItem(QObject* owner) : TtvnCustomIndexedSheepComponent(owner) {}
TtvnExceptionReportList::TtvnExceptionReportList(QObject* owner) : TtvnCustomIndexedComponentShepherd(owner) {}

TtvnExceptionViewer::TtvnExceptionViewer(QObject* owner) : QObject(owner) {}
// Defined here, where the full TClientDataSet is included, because the unique_ptr members need it
// to delete their data sets.
TtvnExceptionViewer::~TtvnExceptionViewer() = default;

bool TtvnExceptionViewer::LoadData() {
    // The custom period is not loaded here; the result is false and data sets from an earlier load
    // stay as they are.
    if (PeriodMode == pmCustom)
        return false;
    // New objects replace the old ones on each load, so pointers taken from an earlier load are no
    // longer valid.
    source_ = std::make_unique<TClientDataSet>();
    source_->SetName(QStringLiteral("SourceDataSet"));
    exceptions_ = std::make_unique<TClientDataSet>();
    exceptions_->SetName(QStringLiteral("ExceptionDataSet"));
    TtvnProcessCreationController loader;
    loader.ProcessCode = ProcessCode;
    loader.ProcessSubCode = ProcessSubcode;
    loader.SetDataset(ProcessDataset);
    loader.Database = Database;
    loader.DatasetStorageMode = DatasetStorageMode;
    loader.SetDatasetStorageFolder(DatasetStorageFolder);
    const bool current = PeriodMode == pmCurrent;
    const bool loaded = current ? loader.GetCurrentExceptionDataset(*exceptions_) : loader.GetPreviousExceptionDataset(*exceptions_);
    // Exceptions are required but the source is not: without a source the load still succeeds.
    if (!loaded)
        return false;
    const bool withSource = current ? loader.GetCurrentSourceDataset(*source_) : loader.GetPreviousSourceDataset(*source_);
    if (!withSource && !source_->Active()) {
        // No stored source: an empty one with the columns the browser shows.
        source_->Fields().Clear();
        source_->FieldDefs().Clear();
        source_->FieldDefs().Add(QStringLiteral("Member_Table_ID"), TFieldType::ftInteger);
        // These are the columns the browser captions and, but for MI and Name_Suffix, those the
        // report takes member names from.
        for (const char* name : {"Member_ID", "Last_Name", "First_Name", "MI", "Name_Suffix", "Member_Status_Code"})
            source_->FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftString, 35);
        source_->CreateDataSet();
    }
    return true;
}

bool TtvnExceptionViewer::Execute() {
    // The two direct report modes always preview. A missing default custom report is reported
    // before any data is loaded.
    switch (ExecutionMode) {
    case emDialog: return ShowExceptionDialog();
    case emStandardReport:
        if (!LoadData()) {
            Error(QStringLiteral("Report is not available."));
            return false;
        }
        ShowStandardReport(DefaultStandardReportType, true);
        return true;
    case emCustomReport:
        if (!defaultCustom_) {
            Error(QStringLiteral("Default Custom Report is not specified."));
            return false;
        }
        if (!LoadData()) {
            Error(QStringLiteral("Report is not available."));
            return false;
        }
        ShowCustomReport(*defaultCustom_, true);
        return true;
    case emDoNothing: return false;
    }
    return false;
}

bool TtvnExceptionViewer::ShowExceptionDialog() {
    TExceptionDialogForm dialog;
    dialog.ShowBrowserChoice = DialogOptions.Contains(doBrowser);
    // Custom reports are offered only if a list is attached, which also makes the dereference for
    // SetupCustomList valid.
    dialog.ShowCustomReports = DialogOptions.Contains(doCustomReports) && reportList_;
    dialog.ShowErrorNotice = DialogOptions.Contains(doErrorNotice);
    dialog.ShowPeriodChoice = DialogOptions.Contains(doPeriod);
    dialog.ShowSortingChoice = DialogOptions.Contains(doSorting);
    dialog.ShowStandardReports = DialogOptions.Contains(doStandardReports);
    dialog.ShowEditChoice = DialogOptions.Contains(doEditing);
    if (dialog.ShowCustomReports)
        dialog.SetupCustomList(*reportList_);
    dialog.setWindowTitle(QStringLiteral("Exception Dialog: ") + ProcessCode +
                          (ProcessSubcode.isEmpty() ? QString() : QStringLiteral("/") + ProcessSubcode));
    dialog.ApplyDisplayRules();
    // Cancel counts as handled, not failed: the result is true, no data is loaded and PeriodMode
    // keeps its value.
    if (dialog.exec() != QDialog::Accepted)
        return true;
    // The dialog's choice replaces PeriodMode for this and later runs. When the period is not
    // offered, its hidden group still stands at Current, so the mode becomes pmCurrent.
    PeriodMode = dialog.Period() == 1 ? pmPrevious : pmCurrent;
    if (!LoadData()) {
        Error(QStringLiteral("Exception data is not available."));
        return false;
    }
    // A cleared display type is -1 and matches neither the report nor the browser branch, so a
    // dialog offering nothing loads the data and shows nothing.
    const bool report = dialog.DisplayType() == 0 && (dialog.ShowStandardReports || dialog.ShowCustomReports);
    if (report && dialog.ReportType() == 0) {
        // The numbers are the dialog's button ids: action 2 edits, 0 previews and 1 prints. From
        // the dialog the standard report is always the one by exception.
        if (dialog.ReportAction() == 2)
            EditStandardReport(rmByException);
        else
            ShowStandardReport(rmByException, dialog.ReportAction() == 0);
    } else if (report && dialog.ReportType() == 1) {
        // An empty custom list gives no item; nothing is shown and the result is still true.
        if (TtvnExceptionReportListItem* item = dialog.ChosenCustomReport()) {
            if (dialog.ReportAction() == 2)
                EditCustomReport(*item);
            else
                ShowCustomReport(*item, dialog.ReportAction() == 0);
        }
    } else if (dialog.DisplayType() == 1) {
        ShowBrowser();
    }
    return true;
}

// The index fields decide the row order, which the runner then writes into the table. Each order
// puts first the field its report groups by, and the other field sorts within the group.
QString TtvnExceptionViewer::StandardOrder(TtvnStandardReportType type) {
    return type == rmByException ? QStringLiteral("Exception_Code;Record_Description")
                                 : QStringLiteral("Record_Description;Exception_Code");
}

QString TtvnExceptionViewer::StandardTemplatePath(TtvnStandardReportType type) const {
    const QString name = type == rmByException ? QStringLiteral("Exceptions by Type.mrw") : QStringLiteral("Exceptions by Member.mrw");
    // A separator is added only where the folder lacks one: "Reports" gives "Reports/Exceptions by
    // Type.mrw". An empty folder leaves the bare file name, which is then relative to the working
    // directory.
    QString folder = StandardReportDirectory;
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += QLatin1Char('/');
    return folder + name;
}

QString TtvnExceptionViewer::CustomTemplatePath(const TtvnExceptionReportListItem& item) const {
    // A name that already contains a slash or backslash is taken as a complete path. Otherwise the
    // directory is put in front exactly as it stands, so it must bring its own trailing separator.
    const QString name = item.TemplateFileName;
    if (name.contains(u'/') || name.contains(u'\\'))
        return name;
    return CustomReportDirectory + name;
}

void TtvnExceptionViewer::RunReport(const QString& templateFile, const QString& order, bool preview, bool edit) {
    // A template that is not found only brings a warning; the request still goes to the runner
    // with that path.
    if (!QFileInfo::exists(templateFile))
        MessageDlg(QStringLiteral("Template ") + templateFile + QStringLiteral(" not found."), mtWarning, TMsgDlgButtons(mbOK));
    if (!Runner()) {
        Error(QStringLiteral("Report is not available."));
        return;
    }
    // Custom reports pass an empty order and keep the order the data set already has. An order set
    // here stays on the data set until the next load.
    if (exceptions_ && exceptions_->Active() && !order.isEmpty())
        exceptions_->SetIndexFieldNames(order);
    // The request borrows the viewer's data sets, so a runner may use the pointers only until the
    // next load.
    TExceptionReportRequest request;
    request.TemplateFile = templateFile;
    request.ExceptionData = exceptions_.get();
    request.SourceData = source_.get();
    // Trimming removes the blank left by an empty subcode: code "IMP" alone gives "Process: IMP",
    // and with subcode "A" it gives "Process: IMP A". The date is added afterwards and brings its
    // own leading space.
    request.ProcessLabel = (QStringLiteral("Process: ") + ProcessCode + QLatin1Char(' ') + ProcessSubcode).trimmed();
    if (PeriodDate.isValid())
        request.ProcessLabel += QStringLiteral(" (") + PeriodDate.date().toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(')');
    request.Preview = preview;
    request.Edit = edit;
    Runner()(request);
}

void TtvnExceptionViewer::ShowStandardReport(TtvnStandardReportType type, bool preview) {
    RunReport(StandardTemplatePath(type), StandardOrder(type), preview, false);
}

void TtvnExceptionViewer::EditStandardReport(TtvnStandardReportType type) {
    // The last argument asks for editing; the preview flag before it does not matter to the
    // installed report runner then.
    RunReport(StandardTemplatePath(type), StandardOrder(type), true, true);
}

void TtvnExceptionViewer::ShowCustomReport(TtvnExceptionReportListItem& item, bool preview) {
    // The refusal comes before BeforePrint, so a report that cannot run does not trigger its hook.
    if (RefuseAdvancedTemplate(CustomTemplatePath(item)))
        return;
    // The hook is optional and runs after the data is loaded but before the template is checked
    // and the report starts.
    if (item.BeforePrint)
        item.BeforePrint();
    RunReport(CustomTemplatePath(item), QString(), preview, false);
}

void TtvnExceptionViewer::EditCustomReport(TtvnExceptionReportListItem& item) {
    if (RefuseAdvancedTemplate(CustomTemplatePath(item)))
        return;
    if (item.BeforePrint)
        item.BeforePrint();
    RunReport(CustomTemplatePath(item), QString(), true, true);
}

void TtvnExceptionViewer::ShowBrowser() {
    // The browser only borrows the data sets and is modal, so it is gone before the viewer can
    // load again. They must be set before InitializeViewMode, which links them; an error it raises
    // passes on to the caller of Execute.
    TExceptionBrowserForm browser;
    browser.ExceptionDataSet = exceptions_.get();
    browser.SourceDataSet = source_.get();
    browser.InitializeViewMode();
    browser.exec();
}
