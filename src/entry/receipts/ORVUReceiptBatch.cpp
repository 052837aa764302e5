/*
 * Builds the dialog for printing batches of receipts, turns its controls into selection criteria,
 * and starts and reports the run. The constructor creates the controls and reads the options,
 * SetBatches fills the grid, and the Print button leads through PrintBtnClick to Criteria,
 * TBatchReceiptSelection and TBatchReceiptRun. The grid's row numbers are indexes into batches_,
 * so both must change together. cancel_ carries a click on Cancel into the running job, and
 * lastRun_ keeps the result from which the closing message is made.
 */
#include "entry/receipts/ORVUReceiptBatch.h"

#include "components/printing/tvnPrinter.h"
#include "db/access/NoBDESession.h"
#include "entry/receipts/ReceiptMailer.h"
#include "entry/receipts/ReceiptPrinting.h"
#include "db/connection/ProgramDatabaseName.h"
#include "entry/receipts/ReceiptPrinterSetup.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/printing/CurrentPrinter.h"
#include "shell/mainwindow/CustMAIN.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A missing option and one that holds only blanks both give the factory value, so callers cannot
// tell them apart. The item is cast without a check, so the name must belong to a
// TtvnNoFormOptionItem.
QString Option(const char* name, const QString& factory) {
    const QString key = QString::fromLatin1(name);
    const QString value = OptionExists(key) ? static_cast<TtvnNoFormOptionItem*>(FindOption(key))->AsString().trimmed() : QString();
    return value.isEmpty() ? factory : value;
}

// On means a value that begins with T in either case, or exactly "1". "True" and "t" are on, "Y"
// and "0" are off, and a blank takes the factory setting.
bool OptionOn(const char* name, bool factory) {
    const QString value = Option(name, factory ? QStringLiteral("T") : QStringLiteral("F"));
    return value.startsWith(u'T', Qt::CaseInsensitive) || value == u"1";
}

// The e-receipt's heading and sender from the receipt options.
TBatchEReceiptSettings EReceiptSettings(const QString& localNumber) {
    TBatchEReceiptSettings settings;
    settings.LocalNumber = localNumber;
    // The inner trim keeps an empty Address2 from leaving two spaces before the city; the outer
    // trim drops the ends left by other empty parts.
    settings.Address = ((Option("Address1", {}) + u' ' + Option("Address2", {})).trimmed() + u' ' + Option("City", {}) +
                        u' ' + Option("State", {}) + u' ' + Option("Zip", {}))
                           .trimmed();
    settings.PhoneNumber = Option("LocalTelephone", {});
    settings.EMailFrom = Option("EMailFrom", {});
    return settings;
}

}  // namespace

TORVUReceiptBatch::TORVUReceiptBatch(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("ORVUReceiptBatch"));
    setWindowTitle(QStringLiteral("Print Batches of Receipts"));
    auto* outer = new QVBoxLayout(this);
    // The nine columns must match the number and order of the cells that SetBatches writes.
    BatchGRD = new QTableWidget(0, 9, this);
    BatchGRD->setObjectName(QStringLiteral("BatchGRD"));
    BatchGRD->setHorizontalHeaderLabels({QStringLiteral("Batch Name"), QStringLiteral("Type"), QStringLiteral("Creation Date"),
                                         QStringLiteral("Batch Period"), QStringLiteral("Owner"), QStringLiteral("Closed"),
                                         QStringLiteral("Chg Date"), QStringLiteral("Ref Date"), QStringLiteral("Ref #")});
    BatchGRD->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Each click switches one row on or off, so several batches can be chosen without holding a
    // key.
    BatchGRD->setSelectionMode(QAbstractItemView::MultiSelection);
    BatchGRD->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BatchGRD->verticalHeader()->hide();
    outer->addWidget(BatchGRD, 1);

    auto* include = new QGroupBox(QStringLiteral("Include"), this);
    auto* includeLayout = new QHBoxLayout(include);
    // Both radio buttons have the group box as parent, which makes them exclude each other.
    rbSelectedBatches = new QRadioButton(QStringLiteral("Selected Batches"), include);
    rbSelectedBatches->setObjectName(QStringLiteral("rbSelectedBatches"));
    rbSelectedBatches->setChecked(true);
    rbAllBatches = new QRadioButton(QStringLiteral("All Batches"), include);
    rbAllBatches->setObjectName(QStringLiteral("rbAllBatches"));
    includeLayout->addWidget(rbSelectedBatches);
    includeLayout->addWidget(rbAllBatches);
    outer->addWidget(include);

    auto* form = new QFormLayout;
    ReprintCheckBox = new QCheckBox(QStringLiteral("Include previously printed Receipts"), this);
    ReprintCheckBox->setObjectName(QStringLiteral("ReprintCheckBox"));
    form->addRow(ReprintCheckBox);
    EMailCB = new QCheckBox(QStringLiteral("Email official BA/SR/FP Receipts"), this);
    EMailCB->setObjectName(QStringLiteral("EMailCB"));
    form->addRow(EMailCB);
    // Shown only when the program has no mail routine: the e-receipts are then numbered and listed.
    EMailNote = new QLabel(QStringLiteral("E-mailing receipts is not available in this build yet: e-receipt members' "
                                          "receipts are numbered and listed at the end, not sent."),
                           this);
    EMailNote->setObjectName(QStringLiteral("EMailNote"));
    EMailNote->setWordWrap(true);
    form->addRow(EMailNote);
    auto* range = new QHBoxLayout;
    RangeCheckBox = new QCheckBox(QStringLiteral("Print only Transaction Numbers:"), this);
    RangeCheckBox->setObjectName(QStringLiteral("RangeCheckBox"));
    MinNumEditMask = new QLineEdit(this);
    MinNumEditMask->setObjectName(QStringLiteral("MinNumEditMask"));
    MaxNumEditMask = new QLineEdit(this);
    MaxNumEditMask->setObjectName(QStringLiteral("MaxNumEditMask"));
    // Seven digits at most keep the number within an int, so toInt in Criteria cannot overflow. An
    // empty box is allowed and reads as 0.
    for (QLineEdit* edit : {MinNumEditMask, MaxNumEditMask}) {
        edit->setMaxLength(7);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,7}")), edit));
    }
    range->addWidget(RangeCheckBox);
    range->addWidget(new QLabel(QStringLiteral("From"), this));
    range->addWidget(MinNumEditMask);
    range->addWidget(new QLabel(QStringLiteral("To"), this));
    range->addWidget(MaxNumEditMask);
    form->addRow(range);
    ReceiptTypeRG = new QComboBox(this);
    ReceiptTypeRG->setObjectName(QStringLiteral("ReceiptTypeRG"));
    // The order must follow TReceiptTypeChoice, because Criteria casts the index straight to it.
    // Index 1, the preset below, is therefore OfficialOnly.
    ReceiptTypeRG->addItems({QStringLiteral("All Receipts"), QStringLiteral("Official Receipts Only"),
                             QStringLiteral("Misc Receipts Only")});
    ReceiptTypeRG->setCurrentIndex(1);
    form->addRow(QStringLiteral("Receipt Type"), ReceiptTypeRG);
    SortOrderCB = new QComboBox(this);
    SortOrderCB->setObjectName(QStringLiteral("SortOrderCB"));
    // The index is passed on as TBatchReceiptCriteria::SortOrder, so a new entry or another order
    // here changes what the number means there.
    SortOrderCB->addItems({QStringLiteral("Transaction Number"), QStringLiteral("Name"), QStringLiteral("Batch ID"),
                           QStringLiteral("SSN")});
    form->addRow(QStringLiteral("Sort Order"), SortOrderCB);
    cbPrintToPDF = new QCheckBox(QStringLiteral("Print to PDF"), this);
    cbPrintToPDF->setObjectName(QStringLiteral("cbPrintToPDF"));
    form->addRow(cbPrintToPDF);
    outer->addLayout(form);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    outer->addWidget(ProgressBar1);
    auto* buttons = new QHBoxLayout;
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Cancel is enabled only while a run is in progress; PrintBtnClick turns it on and the end of
    // the run turns it off.
    CancelBtn->setEnabled(false);
    PrintBtn = new QPushButton(QStringLiteral("Print"), this);
    PrintBtn->setObjectName(QStringLiteral("PrintBtn"));
    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    buttons->addStretch(1);
    for (QPushButton* b : {CancelBtn, PrintBtn, CloseBtn})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    // The options: receipts a job (25), the skip test, PDF.
    bool ok = false;
    // Text that is not a number falls back to 25. A number is kept as it is, even 0 or a negative
    // one; EffectiveReceiptsPerBatch is the rule that counts those as 1.
    const int perJob = Option("ReceiptsPerBatch", QStringLiteral("25")).toInt(&ok);
    ReceiptsPerBatch = ok ? perJob : 25;
    CheckForSkipReceiptPrinting = OptionOn("CheckForSkipReceiptPrinting", false);
    // The box is always created and only hidden when the option is off, so other code can use the
    // pointer without a null test.
    cbPrintToPDF->setVisible(OptionOn("AllowBatchPrintReceiptToPDF", false));
    SetEmailBAReceiptOption(true);

    // Exceptions must not leave a slot, so everything PrintBtnClick throws ends here as a message,
    // including plain cases such as "No Receipts to Print". The bar and Cancel are reset here too,
    // because loading the receipt options can throw after they are switched on but before the
    // cleanup object in PrintBtnClick exists.
    connect(PrintBtn, &QPushButton::clicked, this, [this] {
        try {
            PrintBtnClick();
        } catch (const std::exception& e) {
            ProgressBar1->hide();
            CancelBtn->setEnabled(false);
            MessageDlg(ExceptionMessage(e), mtError, mbOK);
        }
    });
    // Only sets a flag; the run sees it the next time it calls CancelRequested.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { cancel_ = true; });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    resize(720, 560);
}

// Switching the option off also clears the tick, so a choice made earlier does not return when the
// box is shown again. The note appears only when the option is on and there is no mailer.
void TORVUReceiptBatch::SetEmailBAReceiptOption(bool on) {
    emailOption_ = on;
    EMailCB->setVisible(on);
    EMailNote->setVisible(on && !ReceiptMailer());
    if (!on)
        EMailCB->setChecked(false);
}

// Replaces the whole list and selects the rows whose batch ID is in `selected`; IDs that are not
// in the list have no effect.
void TORVUReceiptBatch::SetBatches(const QList<TBatchRow>& batches, const QList<int>& selected) {
    batches_ = batches;
    // Oldest batch first. The stable sort keeps batches of the same date in the order they were
    // passed. It must come before the rows are filled, since row n of the grid stands for
    // batches_[n].
    std::stable_sort(batches_.begin(), batches_.end(), [](const TBatchRow& a, const TBatchRow& b) { return a.Date < b.Date; });
    BatchGRD->setRowCount(int(batches_.size()));
    // The old selection belongs to the previous list; after clearing it, each selectRow below adds
    // its row to an empty selection.
    BatchGRD->clearSelection();
    for (int row = 0; row < batches_.size(); ++row) {
        const TBatchRow& b = batches_[row];
        const QStringList cells{b.Code, b.TypeCode, b.Date.date().toString(QStringLiteral("MM/dd/yyyy")),
                                b.Period.toString(QStringLiteral("MM/yyyy")), b.Owner, b.Closed ? QStringLiteral("T") : QStringLiteral("F"),
                                b.ChargeDate.toString(QStringLiteral("MM/dd/yyyy")),
                                b.ReferenceDate.toString(QStringLiteral("MM/dd/yyyy")), b.CheckNumber};
        // The table takes ownership of each item and deletes the one it replaces, so refilling
        // does not leak.
        for (int col = 0; col < cells.size(); ++col)
            BatchGRD->setItem(row, col, new QTableWidgetItem(cells[col]));
        if (selected.contains(b.ID))
            BatchGRD->selectRow(row);
    }
}

// Reads the controls as they stand at the moment of the call. With "Selected Batches" and no row
// chosen, BatchIDs stays empty, and Transactions answers that with its "No batches selected"
// error.
TBatchReceiptCriteria TORVUReceiptBatch::Criteria() const {
    TBatchReceiptCriteria c;
    if (rbAllBatches->isChecked()) {
        for (const TBatchRow& b : batches_)
            c.BatchIDs << b.ID;
    } else {
        // selectedRows gives one index per row, not one per cell, so a batch is added once.
        for (const QModelIndex& index : BatchGRD->selectionModel()->selectedRows())
            c.BatchIDs << batches_[index.row()].ID;
    }
    c.ReceiptType = TReceiptTypeChoice(ReceiptTypeRG->currentIndex());
    c.IncludePrinted = ReprintCheckBox->isChecked();
    c.UseRange = RangeCheckBox->isChecked();
    // From and To are filled even when the range box is not ticked; UseRange says whether they
    // count.
    c.From = MinNumEditMask->text().toInt();
    c.To = MaxNumEditMask->text().toInt();
    c.SortOrder = SortOrderCB->currentIndex();
    TCustomMainForm* main = TCustomMainForm::Instance();
    c.LocalNumber = main ? main->LocalNumber : QString();
    return c;
}

// Everything that can refuse the job comes first: the database, the selection, the empty result
// and the user's answer. Up to there the progress bar, the Cancel button and the receipt options
// are untouched.
void TORVUReceiptBatch::PrintBtnClick() {
    TDatabase* database = Session().FindDatabase(ProgramDatabaseName());
    if (!database)
        throw EDatabaseError(QStringLiteral("The database is not open."));
    const TBatchReceiptCriteria criteria = Criteria();
    // Read once, before the question. The same rows are counted in the message, set the bar's
    // range and go to the run, so the three agree.
    const QList<TBatchReceiptRow> rows = TBatchReceiptSelection(*database).Transactions(criteria);
    if (rows.isEmpty())
        throw EDatabaseError(QStringLiteral("No Receipts to Print"));
    // The English locale groups the digits, so 1250 shows as "1,250" whatever the system's
    // language.
    if (MessageDlg(QLocale(QLocale::English).toString(qlonglong(rows.size())) +
                       QStringLiteral(" receipts will be printed. Continue?"),
                   mtConfirmation, mbOKCancel) != mrOk)
        return;
    ProgressBar1->setRange(0, int(rows.size()));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    CancelBtn->setEnabled(true);
    // Without this reset, a cancel from an earlier run would stop the new one at its first check.
    cancel_ = false;
    // A reference to the program's filler, not a copy, so the options are loaded for this local
    // before the run uses it.
    TReceiptFiller& filler = ProgramReceipts();
    filler.LoadReceiptOptions(criteria.LocalNumber);
    TBatchReceiptRun run(filler, ProgramDatabaseName());
    run.ReceiptsPerBatch = ReceiptsPerBatch;
    run.CheckForSkipReceiptPrinting = CheckForSkipReceiptPrinting;
    // Whether the boxes are offered, not whether the dialog is on the screen yet.
    run.EMailTicked = EMailCB->isVisibleTo(this) && EMailCB->isChecked();
    // A hidden box counts as not ticked. isVisibleTo asks about the box within this dialog, so the
    // answer is right even when the dialog itself is not shown.
    run.PrintToPDF = cbPrintToPDF->isVisibleTo(this) && cbPrintToPDF->isChecked();
    // May be null; the message at the end then reports the e-receipts as numbered but not
    // e-mailed.
    run.Mailer = ReceiptMailer();
    run.EReceipt = EReceiptSettings(criteria.LocalNumber);
    // A device function set on the dialog takes precedence; the program's printer control is used
    // only when there is none.
    run.JobDevice = JobDevice;
    if (!run.JobDevice)
        run.JobDevice = [&filler](const QString& jobType) -> QPagedPaintDevice& {
            TCustomMainForm* main = TCustomMainForm::Instance();
            TtvnPrinter* control = main ? main->PrinterControl : nullptr;
            // The printer for the job type must be made current before its settings are applied
            // and JobPrinter is fetched, because both work on the current printer. Without a main
            // form or a printer for the type, the run stops with an error that names the job type.
            if (!control || !control->SetCurrentPrinter(jobType, true))
                throw EDatabaseError(QStringLiteral("No printer is set up for ") + jobType + u'.');
            // When the job type has no printer record, a null data set is passed in its place.
            ApplyReceiptPrinterSettings(filler.CurrentReceipt(),
                                        control->LocatePrinterRecord(jobType) ? &control->PrinterCDS() : nullptr, *control);
            return Printer().JobPrinter();
        };
    run.CancelRequested = [this] {
        // The run occupies the main thread, so a click on Cancel is delivered only when events are
        // processed here, just before the flag is read.
        QApplication::processEvents();
        return cancel_;
    };
    run.Progress = [this](int done) { ProgressBar1->setValue(done); };
    // The destructor does the cleanup on every way out from here: a finished run, a cancelled one
    // and an exception. As a local of the function it runs after the closing message, so the bar
    // stays visible behind that message.
    struct Finish {
        TORVUReceiptBatch* dialog;
        ~Finish() {
            ReleaseReceiptResources();
            dialog->ProgressBar1->hide();
            dialog->CancelBtn->setEnabled(false);
        }
    } finish{this};
    // Assigned only when Run returns; if it throws, lastRun_ still holds the previous result.
    lastRun_ = run.Run(rows, criteria.ReceiptType);
    // A cancelled run gets this short message only, without the counts of skipped or e-mailed
    // receipts.
    if (lastRun_.Cancelled) {
        MessageDlg(QStringLiteral("Print Job Canceled."), mtInformation, mbOK);
        return;
    }
    QString text = QStringLiteral("Receipt Batch printing finished.  ");
    if (lastRun_.SkipCount > 0)
        text += QString::number(lastRun_.SkipCount) +
                QStringLiteral(" receipts were skipped because of \"bad address\" or \"no mail\" issues.");
    // This part and the two below exclude each other through the mailer: without one the
    // e-receipts are reported as numbered, with one as sent or failed. A run with 3 sent and 1
    // failed shows both counts.
    if (!lastRun_.EReceiptTransactions.isEmpty() && !run.Mailer)
        text += QStringLiteral("  %1 e-receipts were numbered but not e-mailed: e-mailing receipts is not available in "
                               "this build yet.")
                    .arg(lastRun_.EReceiptTransactions.size());
    if (run.Mailer && lastRun_.EReceiptsSent > 0)
        text += QStringLiteral("  %1 e-receipts were e-mailed.").arg(lastRun_.EReceiptsSent);
    // The failures follow the count, one to a line, so the user can see which receipts still have
    // to reach their members.
    if (run.Mailer && lastRun_.EReceiptsFailed > 0)
        text += QStringLiteral("  %1 e-receipts could not be sent:\n").arg(lastRun_.EReceiptsFailed) +
                lastRun_.EReceiptFailures.join(u'\n');
    MessageDlg(text, mtInformation, mbOK);
}

// The same dialog under another object name and title. The base constructor has already set its
// own, so these two lines must come after it, as they do in the body.
TReceiptBatch::TReceiptBatch(QWidget* parent) : TORVUReceiptBatch(parent) {
    setObjectName(QStringLiteral("ReceiptBatch"));
    setWindowTitle(QStringLiteral("Receipt Batch"));
}
