// The label, table, letter-merge and PDF services of the main window, which screens of every
// subsystem call for the record or grid they show.
#include "shell/mainwindow/CustMAIN.h"

#include "components/grid/tvnDBGrid.h"
#include "components/printing/Prtgrid.h"
#include "components/printing/tvnPrinter.h"
#include "db/connection/tvnDatabase.h"
#include "db/login/ServiceAccount.h"
#include "framework/genutil/GenUtil.h"
#include "framework/genutil/GenUtilPrinting.h"
#include "framework/genutil/GenUtilShell.h"
#include "framework/printing/GridExport.h"
#include "framework/registry/Formutil.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/ScreenInterfaces.h"
#include "shell/mainwindow/reports/PdfOutput.h"
#include "shell/mainwindow/reports/ReportWriter.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QScopeGuard>
#include <functional>
#include <utility>
#include <stdexcept>

namespace {

// A given title is used as it stands. Otherwise a window titled "Members" yields "Members Table
// Print", and with no active form only " Table Print" is left.
QString TableTitle(const QString& titleText, QWidget* activeForm) {
    if (!titleText.isEmpty())
        return titleText;
    return (activeForm ? activeForm->windowTitle() : QString()) + QStringLiteral(" Table Print");
}

// Keeps a grid's chosen columns and gives them back when the command ends.
class TColumnsKept {
public:
    // The columns are read here, so the object must exist before a field editor can change them. A
    // null grid is accepted and makes the destructor do nothing.
    explicit TColumnsKept(TtvnDBGrid* grid) : grid_(grid), columns_(grid ? grid->Selected() : QStringList()) {}
    ~TColumnsKept() {
        if (grid_)
            grid_->SetSelected(columns_);
    }
    TColumnsKept(const TColumnsKept&) = delete;
    TColumnsKept& operator=(const TColumnsKept&) = delete;

private:
    TtvnDBGrid* grid_;
    QStringList columns_;
};

}  // namespace

// --- labels

void TCustomMainForm::RunIndLabel(TDataSet* dataSet, bool single, const QString& templateName,
                                  bool showSingleMultipleChoice, bool autoMode) {
    if (!dataSet)
        throw std::runtime_error("Label Dataset cannot be nil.");
    if (!dataSet->Active()) {
        // This method does not close a data set that it opened. A standard exception from Open is
        // replaced by the fixed text, so its own message is lost to the caller.
        try {
            dataSet->Open();
        } catch (const std::exception&) {
            throw std::runtime_error("Closed dataset Could not be opened.");
        }
    }
    ShowModalScreen(QStringLiteral("TLabelWizardForm"), QStringLiteral("Label Wizard"), [&](QWidget* form) {
        if (auto* wizard = ScreenInterface<ILabelWizard>(form))
            wizard->RunLabel(dataSet, single, templateName, showSingleMultipleChoice, autoMode);
    });
}

void TCustomMainForm::RunQuickLabel(TDataSet* /*dataSet*/, const QString& fullTemplateName) {
    QString file = fullTemplateName;
    // The two options are joined without a separator, so the directory has to end in one:
    // "C:/Labels/" and "quick.rtm" give "C:/Labels/quick.rtm".
    if (file.isEmpty())
        file = OptionText(QStringLiteral("LabelTemplateDirectory")) + OptionText(QStringLiteral("QuickLabelReport"));
    if (!QFileInfo(file).isFile())
        throw std::runtime_error("Quick Label option must be set to an existing file.");
    // The quick label is an advanced report template.
    LoadReportBuilderReport(file);
}

QString TCustomMainForm::RunIndividualLabel(TtvnLabelType labelType, const QString& /*keyValue*/, bool /*preview*/) {
    // A label type other than these two gives an empty name and ends in the same exception as an
    // unset option.
    const QString name = labelType == ltMember      ? OptionText(QStringLiteral("MemberLabelReport"))
                         : labelType == ltDirectory ? OptionText(QStringLiteral("DirectoryLabelReport"))
                                                    : QString();
    if (name.isEmpty())
        throw std::runtime_error("Label report name in Main Options must be set.");
    QString file;
    // The custom folder wins over the standard one for a report of the same name. The emptiness
    // tests matter because QDir takes an empty path as the current directory, where a file could
    // match by chance.
    if (QFileInfo(QDir(CustomReportPath).filePath(name)).isFile() && !CustomReportPath.isEmpty())
        file = QDir(CustomReportPath).filePath(name);
    else if (QFileInfo(QDir(StandardReportPath).filePath(name)).isFile() && !StandardReportPath.isEmpty())
        file = QDir(StandardReportPath).filePath(name);
    else
        throw std::runtime_error(("Label report " + name + " not found.").toStdString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on return and on an exception from the job selection. Qt stacks override
    // cursors, so each one set needs its own restore.
    struct TCursor {
        ~TCursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    SelectPrinterJob(QStringLiteral("Individual Labels"));
    return file;
}

// --- tables

TDataSource* TCustomMainForm::GetGridDataSource(QWidget* grid) { return ::GetGridDataSource(grid); }

void TCustomMainForm::PrintTable(QWidget* control, const QString& titleText) {
    if (!control || !SelectPrinterJob(QStringLiteral("Screen Prints")))
        return;
    if (auto* grid = qobject_cast<TtvnDBGrid*>(control)) {
        ExportGrid(grid, false, wwgetHTML, QString(), QString(), false, true, QString());
        return;
    }
    GenUtils().PrintTable(control, titleText);
}

void TCustomMainForm::PrintTableWithOptions(QWidget* control, bool showGridEditor, bool showPrintDialog,
                                            const QString& titleText) {
    auto* grid = qobject_cast<TtvnDBGrid*>(control);
    // Must precede the field editor: the columns picked there hold for this printout only, and the
    // destructor gives the old ones back on every return below.
    TColumnsKept kept(grid);
    if (grid && showGridEditor && !grid->EditSelectedFields(grid))
        return;
    TDataSource* source = GetGridDataSource(control);
    if (!source)
        return;
    // Declared after `kept`, so it is destroyed before the grid's columns are restored.
    TPrintGrid printGrid;
    printGrid.setObjectName(QStringLiteral("PrintGrid1"));
    printGrid.SetLeftMargin(50);
    printGrid.SetTopMargin(200);
    printGrid.SetRightMargin(50);
    printGrid.SetBottomMargin(40);
    QFont bold(QStringLiteral("Arial"), 12, QFont::Bold);
    printGrid.SetTitleFont(bold);
    printGrid.SetHeaderFont(bold);
    printGrid.SetLinesFont(QFont(QStringLiteral("Arial"), 12));
    printGrid.SetHorizontalGap(20);
    printGrid.SetVerticalGapPct(20);
    printGrid.SetBorder(true);
    printGrid.SetColLines(true);
    printGrid.SetRowLines(false);
    printGrid.SetGridDataSource(source);
    printGrid.SetHeader(TableTitle(titleText, ActiveChildForm()));
    printGrid.SetDateLabel(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    // Asked only once a data source is known to exist, so a control without one leaves the printer
    // job alone. A refusal ends the command with nothing printed.
    if (!SelectPrinterJob(QStringLiteral("Screen Prints")))
        return;
    if (showPrintDialog)
        printGrid.PrintDialog();
    else
        printGrid.Print();
}

void TCustomMainForm::ExportTable(QWidget* control) {
    if (!control)
        return;
    GenUtils().ExportTable(control, OptionText(QStringLiteral("ImportExportDirectory")));
}

void TCustomMainForm::ExportTableWithGridEditing(QWidget* control, bool showGridEditor) {
    auto* grid = qobject_cast<TtvnDBGrid*>(control);
    // The export below runs while this object lives and so sees the edited columns; the former
    // ones return when the method ends.
    TColumnsKept kept(grid);
    if (grid && showGridEditor && !grid->EditSelectedFields(grid))
        return;
    ExportTable(control);
}

// --- letter merge

void TCustomMainForm::InitializeMergeForm(bool wordCheck) {
    // Format 0 merges through the word processor; the merge form itself says that this is not
    // available here and names the option that turns letters to rich text.
    const bool word = OptionInt(QStringLiteral("MergeDocumentFormat")) == 0;
    // The tests run left to right, so Word is looked for only with format 0, when the caller wants
    // the check and the user is no database administrator.
    if (word && wordCheck && !IsDatabaseAdminUser(Database().CurrentUserID()) && !IsWordInstalled())
        Abort();
    RequireScreenClass(QStringLiteral("TMergeProcessForm"), QStringLiteral("Letter Merge"));
    {
        // The job must be set up, but nothing prints through it here: a letter merged into RTF goes to
        // the print spooler as a file. So a job on the PDF printer asks for no PDF file name now.
        std::function<QString(const QString&, const QString&)> asked;
        if (PrinterControl)
            asked = std::exchange(PrinterControl->OnChoosePdfFile,
                                  [](const QString&, const QString& proposed) { return proposed; });
        // Declared before the job is selected, so the former handler also comes back after an
        // exception. Without it, later PDF jobs would go on taking the proposed name without
        // asking.
        const auto restore = qScopeGuard([&] {
            if (PrinterControl)
                PrinterControl->OnChoosePdfFile = asked;
        });
        if (!SelectPrinterJob(QStringLiteral("Form Letters")))
            Abort();
    }
    // The form is kept between calls until it is deleted. The settings below are written each
    // time, so changed options and a changed staff code reach a form that already exists.
    if (!mergeForm_)
        mergeForm_ = TFormUtility::CreateOrReadForm(QStringLiteral("TMergeProcessForm"));
    if (auto* merge = ScreenInterface<IMergeProcess>(mergeForm_.data())) {
        merge->SetMergeMethod(word ? IMergeProcess::mmWord : IMergeProcess::mmRTF);
        QString documents;
        GetDocumentDirectory(documents);
        merge->SetDocumentDirectory(documents);
        merge->SetQueryDirectory(OptionText(QStringLiteral("QueryDirectory")));
        merge->SetNoteStaffCode(StaffCode);
        merge->SetDatabaseName(QStringLiteral("Ostrivo32q"));
        merge->SetLetterTableName(QStringLiteral("Auto_Letter"));
    }
    InitializeMarloxForm(true);
}

void TCustomMainForm::FreeMergeForm() {
    // May be called with no form present. Clearing the pointer makes the next InitializeMergeForm
    // create a new form.
    if (mergeForm_)
        delete mergeForm_.data();
    mergeForm_ = nullptr;
}
