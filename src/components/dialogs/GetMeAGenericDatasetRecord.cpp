/*
 * Puts a caller's data set into a read-only grid dialog and turns the way the dialog closes into a
 * bool. GetMeADatasetRecord builds the dialog, attaches the data set to MyDataSource and then
 * either blocks in exec or, for an administrator with a target report, shows the dialog without
 * blocking and returns at once. The record itself is not returned, only whether one was chosen.
 * Printing a target report goes through callbacks held in one program-wide service object, which
 * has to be installed before Print is pressed.
 */
#include "components/dialogs/GetMeAGenericDatasetRecord.h"

#include "components/grid/tvnDBGrid.h"
#include "db/access/NoBDESession.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnDataSource.h"
#include "db/login/ServiceAccount.h"
#include "framework/genutil/GenUtil.h"
#include "framework/genutil/GenUtilPrinting.h"
#include "framework/printing/GridExport.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The static is built on first use. Until SetPickerReportService replaces it, its three functions
// are empty, and calling an empty std::function throws, so PrintButtonClick tests each one first.
TPickerReportService& ReportService() {
    static TPickerReportService service;
    return service;
}

// The cast gives null when the session finds no database of that name or one of another type; the
// user then counts as an ordinary user.
bool CurrentUserIsSysDBA() {
    auto* database = dynamic_cast<TtvnDatabase*>(Session().FindDatabase(ProgramDatabaseName()));
    return database && IsDatabaseAdminUser(database->CurrentUserID());
}

}  // namespace

void SetPickerReportService(TPickerReportService service) { ReportService() = std::move(service); }

// MyDataSource has no Qt parent, so the destructor must delete it; the widgets belong to the
// dialog and go with it.
TGetMeADatasetRecordDlg::TGetMeADatasetRecordDlg(QWidget* parent)
    : TScaledLibraryForm(parent), MyDataSource(new TtvnDataSource) {
    setObjectName(QStringLiteral("GetMeADatasetRecordDlg"));
    resize(560, 380);
    TopLabel = new QLabel(this);
    TopLabel->setObjectName(QStringLiteral("TopLabel"));
    TopLabel->setVisible(false);
    wwDBGrid1 = new TtvnDBGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->SetDataSource(MyDataSource);
    wwDBGrid1->Loaded();
    PromptLabel = new QLabel(QStringLiteral("Select a record from the above dataset"), this);
    PromptLabel->setObjectName(QStringLiteral("PromptLabel"));
    PromptLabel->setWordWrap(true);
    bbOK = new QPushButton(QStringLiteral("OK"), this);
    bbOK->setObjectName(QStringLiteral("bbOK"));
    bbOK->setDefault(true);
    bbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    bbCancel->setVisible(false);
    ExportButton = new QPushButton(QStringLiteral("Export"), this);
    ExportButton->setObjectName(QStringLiteral("ExportButton"));
    PrintButton = new QPushButton(QStringLiteral("Print"), this);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ExportButton);
    buttons->addWidget(PrintButton);
    buttons->addStretch(1);
    buttons->addWidget(bbOK);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TopLabel);
    layout->addWidget(wwDBGrid1, 1);
    layout->addWidget(PromptLabel);
    layout->addLayout(buttons);
    connect(bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ExportButton, &QPushButton::clicked, this, [this] { ExportButtonClick(); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { GridDblClick(); });
}

// The grid is a child and is destroyed only after this body has run, so it must let go of the data
// source before the source is deleted.
TGetMeADatasetRecordDlg::~TGetMeADatasetRecordDlg() {
    wwDBGrid1->SetDataSource(nullptr);
    delete MyDataSource;
}

void TGetMeADatasetRecordDlg::GridDblClick() {
    // Set before the click, because the click closes the dialog and whoever handles the closing
    // can then tell a double-click from a plain OK.
    DoubleClicked = true;
    bbOK->click();
}

void TGetMeADatasetRecordDlg::ExportButtonClick() {
    ExportGrid(wwDBGrid1, true, wwgetTxt, QStringLiteral(","), QString(), true, true, QString());
}

void TGetMeADatasetRecordDlg::PrintButtonClick() {
    // Runs before TargetReport and the subtitle fields are read, so a handler can still change
    // them for this print.
    if (OnBeforePrintEvent)
        OnBeforePrintEvent(this);
    if (TargetReport.isEmpty()) {
        if (OnPrintClick)
            OnPrintClick(this);
        else
            GenUtils().PrintTable(wwDBGrid1, windowTitle());
        return;
    }
    const TPickerReportService& service = ReportService();
    const QString folder = service.StandardReportFolder ? service.StandardReportFolder() : QString();
    // A relative name is placed in the folder, so "reports" and "list.x" give "reports/list.x"; an
    // absolute TargetReport is used unchanged.
    const QString path = QDir(folder).filePath(TargetReport);
    if (!QFileInfo::exists(path)) {
        if (!IsSysDBA) {
            MessageDlg(QStringLiteral("Cannot locate report file: ") + path, mtError, mbOK);
            return;
        }
        if (MessageDlg(QStringLiteral("No report by this name exists (") + path + QStringLiteral("), create one now?"),
                       mtConfirmation, mbYesNo) != mrYes)
            return;
    }
    // Looked up again after the question: true when the administrator agreed to a new report,
    // false if the file has appeared meanwhile.
    const bool create = !QFileInfo::exists(path);
    // Each role uses only its own callback. An administrator without Design gets the message below
    // even when Preview is installed.
    if (IsSysDBA && service.Design)
        service.Design(path, create, ReportSubtitleLabelName, ReportSubtitle);
    else if (!IsSysDBA && service.Preview)
        service.Preview(path, ReportSubtitleLabelName, ReportSubtitle);
    else
        MessageDlg(QStringLiteral("Reports cannot be shown: the report writer is not installed."), mtError, mbOK);
}

bool GetMeADatasetRecord(const QString& caption, const QString& prompt, TDataSet& dataset, int width, int height,
                         const QString& targetReport, TPickerNotifyEvent onPrintClick, TPickerNotifyEvent onBeforePrint) {
    auto* dialog = new TGetMeADatasetRecordDlg;
    dialog->IsSysDBA = CurrentUserIsSysDBA();
    dialog->MyDataSource->SetDataSet(&dataset);
    dialog->PromptLabel->setText(prompt);
    dialog->PromptLabel->setVisible(!prompt.isEmpty());
    if (!caption.isEmpty())
        dialog->setWindowTitle(caption);
    // A size that is not positive keeps the current one: width 800 with height 0 changes the width
    // alone.
    if (width > 0 || height > 0)
        dialog->resize(width > 0 ? width : dialog->width(), height > 0 ? height : dialog->height());
    dialog->OnBeforePrintEvent = std::move(onBeforePrint);
    dialog->TargetReport = targetReport;
    if (targetReport.isEmpty())
        dialog->OnPrintClick = std::move(onPrintClick);
    // The data set is held by reference, so in this branch it must outlive the call and stay valid
    // until the dialog is closed.
    if (dialog->IsSysDBA && !targetReport.isEmpty()) {
        dialog->FreeOnCloseEvent = true;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Lets go of the caller's data set as soon as the dialog finishes; the dialog then deletes
        // itself, so nobody else may delete it.
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog] { dialog->MyDataSource->SetDataSet(nullptr); });
        dialog->show();
        return false;
    }
    const bool chosen = dialog->exec() == QDialog::Accepted;
    dialog->MyDataSource->SetDataSet(nullptr);
    delete dialog;
    return chosen;
}
