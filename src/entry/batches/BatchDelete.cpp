/*
 * Builds a modal dialog around a TBatchDeleteRun and drives that run on the calling thread. The
 * constructor loads the batch and shows its count; Proceed gives the run two callbacks and starts
 * it. Before each transaction the run calls PollCancelled, which lets Qt handle clicks and
 * repaints; after each one the progress callback moves the bar and adds new failures to the grid.
 * FPause and FCancel carry the answer from the Stop click to the poll.
 */
#include "entry/batches/BatchDelete.h"
#include "platform/printing/PrintDialog.h"

#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>

TBatchDeleteForm::TBatchDeleteForm(TCustDuesActivityDataForm& engine, TDatabase& database, int batchId, QWidget* parent)
    : QDialog(parent), run_(engine, database, batchId) {
    setObjectName(QStringLiteral("BatchDeleteForm"));
    setWindowTitle(QStringLiteral("Delete Batch "));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setWordWrap(true);
    outer->addWidget(StatusLabel);
    auto* progress = new QGroupBox(QStringLiteral("Progress"), this);
    auto* progressLayout = new QVBoxLayout(progress);
    ProgressBar1 = new QProgressBar(progress);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    progressLayout->addWidget(ProgressBar1);
    outer->addWidget(progress);
    auto* exceptions = new QGroupBox(QStringLiteral("Exceptions"), this);
    auto* exceptionLayout = new QVBoxLayout(exceptions);
    ExceptionGrid = new QTableWidget(0, 7, exceptions);
    ExceptionGrid->setObjectName(QStringLiteral("ExceptionGrid"));
    ExceptionGrid->setHorizontalHeaderLabels({QStringLiteral("Trans#"), QStringLiteral("Reason for Non-Delete"),
                                              QStringLiteral("Date"), QStringLiteral("Last Name"),
                                              QStringLiteral("First Name"), QStringLiteral("MI"),
                                              QStringLiteral("Activity")});
    ExceptionGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ExceptionGrid->verticalHeader()->hide();
    // Every title readable, the reason given the room left.
    ExceptionGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to follow the call for the whole header, which sets the mode of every section and would
    // undo this one.
    ExceptionGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    exceptionLayout->addWidget(ExceptionGrid);
    outer->addWidget(exceptions, 1);
    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("Proceed"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    cancelBtn = new QPushButton(QStringLiteral("Stop"), this);
    cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    cancelBtn->setEnabled(false);
    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    PrintBtn = new QPushButton(QStringLiteral("Print "), this);
    PrintBtn->setObjectName(QStringLiteral("PrintBtn"));
    PrintBtn->setEnabled(false);
    for (QPushButton* button : {OKBtn, cancelBtn, CloseBtn, PrintBtn})
        buttons->addWidget(button);
    outer->addLayout(buttons);
    resize(760, 420);

    // The rows are read here, before Proceed, so the run works on the transactions counted in the
    // status text.
    FTransCount = run_.Load();
    StatusLabel->setText(TBatchDeleteRun::StartText(FTransCount));

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(cancelBtn, &QPushButton::clicked, this, [this] { cancelBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { accept(); });
    connect(PrintBtn, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
}

// Handles pending events between two transactions, so a Stop click takes effect before the next
// delete starts. While FPause is set it sleeps until further events arrive instead of spinning,
// and FCancel ends the wait.
bool TBatchDeleteForm::PollCancelled() {
    QApplication::processEvents();
    while (FPause && !FCancel)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return FCancel;
}

void TBatchDeleteForm::OKBtnClick() {
    CloseBtn->setEnabled(false);
    OKBtn->setEnabled(false);
    cancelBtn->setEnabled(true);
    // About fifty bar steps per run: 125 transactions give 2.5, rounded to 3. A batch of 20 gives
    // 0.4, which rounds to 0, and the lower bound of 1 keeps the modulo below from dividing by
    // zero.
    FUpdateInterval = std::max(1, int(std::lround(FTransCount / 50.0)));
    // A maximum of 0 would turn the bar into Qt's busy indicator, so an empty batch gets 1.
    ProgressBar1->setMaximum(std::max(1, FTransCount));
    run_.Cancelled = [this] { return PollCancelled(); };
    run_.Progress = [this](int processed) {
        // The second test brings the bar to its end when the total is no multiple of the interval:
        // with 125 and 3 it moves at 123 and then at 125.
        if (processed % FUpdateInterval == 0 || processed == FTransCount)
            ProgressBar1->setValue(processed);
        ShowExceptions();
        if (AfterTransaction)
            AfterTransaction(processed);
    };
    // Errors of a single transaction are already turned into grid rows by the run. What arrives
    // here was thrown outside that handling, for instance by a callback, and the buttons below are
    // still reset.
    try {
        run_.Run();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
    ShowExceptions();
    cancelBtn->setEnabled(false);
    CloseBtn->setEnabled(true);
    PrintBtn->setEnabled(true);
    StatusLabel->setText(run_.EndText());
}

void TBatchDeleteForm::cancelBtnClick() {
    // Set before the question opens, so that a poll made while it is on the screen waits for the
    // answer.
    FPause = true;
    if (MessageDlg(QStringLiteral("Do you want to Cancel all the rest of the deletions?"), mtInformation, mbYesNo) ==
        mrYes) {
        // Never reset, so the next return from PollCancelled ends the loop for good.
        FCancel = true;
        CloseBtn->setEnabled(true);
        PrintBtn->setEnabled(true);
    }
    FPause = false;
}

void TBatchDeleteForm::ShowExceptions() {
    const QList<TBatchDeleteException>& rows = run_.Exceptions();
    // The run only appends to its exceptions, so an equal count means nothing new and the grid is
    // left alone.
    if (ExceptionGrid->rowCount() == rows.size())
        return;
    ExceptionGrid->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const TBatchDeleteException& e = rows[row];
        // The order must match the seven header labels. A transaction number of 0 is shown as
        // blank.
        const QStringList texts{e.TransactionNumber ? QString::number(e.TransactionNumber) : QString(), e.Message,
                                e.TransactionDate.toString(QStringLiteral("MM/dd/yyyy")), e.LastName, e.FirstName,
                                e.MI, e.ActivityCode};
        for (int column = 0; column < texts.size(); ++column)
            ExceptionGrid->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
}

void TBatchDeleteForm::PrintBtnClick() {
    QString html = QStringLiteral("<h3>Delete Batch </h3><table border=1 cellspacing=0 cellpadding=2><tr>");
    for (int column = 0; column < ExceptionGrid->columnCount(); ++column)
        html += QStringLiteral("<th>") + ExceptionGrid->horizontalHeaderItem(column)->text().toHtmlEscaped() +
                QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    for (int row = 0; row < ExceptionGrid->rowCount(); ++row) {
        html += QStringLiteral("<tr>");
        // ShowExceptions puts an item in every cell, which is why the item is used without a null
        // test. Escaping keeps a "<" in a reason from being read as markup.
        for (int column = 0; column < ExceptionGrid->columnCount(); ++column)
            html += QStringLiteral("<td>") + ExceptionGrid->item(row, column)->text().toHtmlEscaped() +
                    QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    QPrinter printer;
    TPrintPages pages;
    if (!RunPrintDialog(printer, 0, false, pages))
        return;
    QTextDocument document;
    document.setHtml(html);
    document.print(&printer);
}
