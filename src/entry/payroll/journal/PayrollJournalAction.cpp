/*
 * Starts the payroll-deduction screen's reports. PrintPayrollJournal saves an open edit, refuses
 * an empty batch, and then either hands a request to the installed viewer or copies the rows into
 * TJournalRow values for TPayrollJournal to draw. The exception reports go from
 * TExceptionReportDlg through RunErrorReport to the viewer and have no drawn form. The request
 * builders take their filter values from the current row of the batch data set, so they must run
 * while it stands on the wanted batch.
 */
#include "entry/payroll/journal/PayrollJournalAction.h"

#include "entry/payroll/ORVUEXPPayrollDeductionForm.h"
#include "entry/payroll/journal/PayrollJournal.h"
#include "entry/receipts/InchLinePrinter.h"
#include "framework/genutil/GenUtilPrinting.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/NotInThisBuild.h"

#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace payroll_reports {
const QString kJournal = QStringLiteral("PRD Journal.mrw");
const QString kEmployeesWithoutPayments = QStringLiteral("Employees_Not_In_Import.mrw");
const QString kPaymentsForNonEmployees = QStringLiteral("Imported_Not_Listed_With_Employer.mrw");
}  // namespace payroll_reports

namespace {

QString BatchText(TORVUEXPPayrollDeductionForm& screen, const char* column) {
    TDataSet& batch = screen.Data.PayrollBatchSDS;
    // A closed or empty batch set gives empty text, so the request builders make no check of their
    // own.
    if (!batch.Active() || batch.IsEmpty())
        return {};
    return batch.FieldByName(QString::fromLatin1(column))->AsString();
}

}  // namespace

TPayrollReportRequest PayrollJournalRequest(TORVUEXPPayrollDeductionForm& screen) {
    // Preview and SuppressErrorMsg keep their defaults, so the journal is previewed and the viewer
    // shows its messages.
    TPayrollReportRequest request;
    request.ReportFile = payroll_reports::kJournal;
    request.Filters << qMakePair(QStringLiteral("Payroll_Batch_Table_ID"), BatchText(screen, "PAYROLL_BATCH_TABLE_ID"));
    request.Labels << qMakePair(QStringLiteral("LocalLabel"),
                                QStringLiteral("Local Union: ") + screen.Amounts.LocalNumber);
    return request;
}

TPayrollReportRequest PayrollErrorReportRequest(TORVUEXPPayrollDeductionForm& screen, const QString& reportName,
                                                bool preview, bool suppressErrorMsg) {
    TPayrollReportRequest request;
    request.ReportFile = reportName;
    request.Preview = preview;
    request.SuppressErrorMsg = suppressErrorMsg;
    // The filter picks the employer and the added condition the batch. toLongLong turns a missing
    // or non-numeric id into 0, so the condition always ends in a number: id 4711 gives "= 4711",
    // an empty one "= 0".
    if (reportName.compare(payroll_reports::kEmployeesWithoutPayments, Qt::CaseInsensitive) == 0) {
        request.Filters << qMakePair(QStringLiteral("Employer_Code"), BatchText(screen, "EMPLOYER_CODE"));
        // The key is the batch row's own integer, never a person's text.
        request.AddedJoinCondition = QStringLiteral("AND WORKING_FEE_1.PAYROLL_BATCH_TABLE_ID = ") +
                                     QString::number(BatchText(screen, "PAYROLL_BATCH_TABLE_ID").toLongLong());
    } else if (reportName.compare(payroll_reports::kPaymentsForNonEmployees, Qt::CaseInsensitive) == 0) {
        request.Filters << qMakePair(QStringLiteral("Batch_Code"), BatchText(screen, "BATCH_CODE"));
    }
    // Another report name goes out with no filter and no join condition.
    return request;
}

void RunErrorReport(TORVUEXPPayrollDeductionForm& screen, bool preview, const QString& reportName,
                    bool suppressErrorMsg) {
    // Null until the program installs a viewer. suppressErrorMsg quiets the message here and,
    // through the request, the viewer's own.
    IPayrollReports* reports = InstalledPayrollReports();
    if (!reports) {
        if (!suppressErrorMsg)
            MessageDlg(NotInThisBuildText(QStringLiteral("The report writer (") + reportName + QStringLiteral(")")),
                       mtInformation, mbOK);
        return;
    }
    reports->Run(PayrollErrorReportRequest(screen, reportName, preview, suppressErrorMsg));
}

void PrintPayrollJournal(TORVUEXPPayrollDeductionForm& screen) {
    TtvnSQLDataSet& rows = screen.Data.WorkingFeeSDS;
    if (!rows.Active())
        return;
    // The edit is saved before the cursor moves, so that the journal shows what was typed; a
    // refused save prints nothing.
    if (rows.IsEditing() && !screen.SavePaymentRow())
        return;
    rows.First();
    // DatabaseError raises, so nothing below runs without rows.
    if (rows.IsEmpty())
        DatabaseError(TPayrollJournal::kNoRecords);
    // The installation's own journal when a report folder holds it; the drawn one otherwise.
    if (IPayrollReports* reports = InstalledPayrollReports(); reports && reports->Exists(payroll_reports::kJournal)) {
        // The drawn journal is not tried afterwards, even when Run returns false.
        reports->Run(PayrollJournalRequest(screen));
        return;
    }
    const TJournalBatch batch = TPayrollJournal::BatchOf(screen.Data.PayrollBatchSDS);
    std::vector<TJournalRow> lines;
    // Keeps the screen's bound controls from following the cursor during the walk; each path out
    // has to call EnableControls.
    rows.DisableControls();
    try {
        for (rows.First(); !rows.Eof(); rows.Next()) {
            auto f = [&](const char* name) -> TField& { return *rows.FieldByName(QString::fromLatin1(name)); };
            TJournalRow line;
            line.MemberID = f("MEMBER_ID").AsString();
            line.MemberName = f("MEMBER_NAME").AsString();
            line.Hours = f("HOURS").AsFloat();
            line.Gross = f("GROSS").AsCurrency();
            line.BasicMonths = f("BASIC_MONTHS").AsInteger();
            line.CalcBasic = f("CALC_BASIC").AsCurrency();
            line.WorkingDues = f("WORKING_DUES_RECEIVED").AsCurrency();
            line.DBQty = f("DB_QTY").AsInteger();
            line.DBAmt = f("DB_AMT").AsCurrency();
            // CHARGE_1_AMT goes to index 0, as CHARGE_1_CODE does in BatchOf, which keeps each
            // amount under its own code.
            for (int n = 0; n < 4; ++n)
                line.Charges[n] = rows.FieldByName(QStringLiteral("CHARGE_%1_AMT").arg(n + 1))->AsCurrency();
            // Takes no row argument, so it must be called while the cursor stands on this row.
            line.SubTotal = screen.Amounts.RowSubTotal();
            line.Deduction = f("TOTAL_DEDUCTION_AMOUNT").AsCurrency();
            lines.push_back(line);
        }
    } catch (...) {
        // Resets the cursor and the controls before passing the error on; otherwise the screen
        // would no longer follow its data.
        rows.First();
        rows.EnableControls();
        throw;
    }
    rows.First();
    rows.EnableControls();
    const TScreenPrintHooks& hooks = ScreenPrintHooks();
    // An unset hook means the default printer. Size and orientation are set before the device is
    // built, as the journal's positions run to 11 inches across and 8 down.
    std::unique_ptr<QPrinter> printer = hooks.MakePrinter ? hooks.MakePrinter() : std::make_unique<QPrinter>();
    printer->setDocName(QStringLiteral("PRD Journal"));
    printer->setPageSize(QPageSize(QPageSize::Letter));
    printer->setPageOrientation(QPageLayout::Landscape);
    TPainterLinePrinterDevice device(*printer);
    const QDate today = screen.BatchRules.Today ? screen.BatchRules.Today() : QDate::currentDate();
    // The base class is used as it is: the column offsets pass through unchanged and nothing
    // follows the totals.
    TPayrollJournal().Print(device, batch, lines, today);
    device.Finish();
}

TExceptionReportDlg::TExceptionReportDlg(TORVUEXPPayrollDeductionForm& screen) : QDialog(&screen) {
    setObjectName(QStringLiteral("ExceptionReportDlg"));
    setWindowTitle(QStringLiteral("Exception Reports"));
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(QStringLiteral("The following reports compare payments in this batch with persons "
                                                  "listed as employees of the listed contractor for this batch:"),
                                   this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    // Both buttons share the dialog as parent, so Qt makes them exclusive; one starts checked,
    // which lets ReportName test just that one.
    rbEmployeesWithoutPayments = new QRadioButton(QStringLiteral("Employees without Payments"), this);
    rbEmployeesWithoutPayments->setObjectName(QStringLiteral("rbEmployeesWithoutPayments"));
    rbEmployeesWithoutPayments->setToolTip(QStringLiteral(
            "Displays any persons currently shown as employed by this contractor, but who do not have a payment in "
            "this batch"));
    rbEmployeesWithoutPayments->setChecked(true);
    rbPaymentsForNonEmployees = new QRadioButton(QStringLiteral("Payments for non-Employees"), this);
    rbPaymentsForNonEmployees->setObjectName(QStringLiteral("rbPaymentsForNonEmployees"));
    rbPaymentsForNonEmployees->setToolTip(QStringLiteral(
            "Displays any persons with a payment in this batch who are not listed as an employee of this contractor"));
    layout->addWidget(rbEmployeesWithoutPayments);
    layout->addWidget(rbPaymentsForNonEmployees);
    RunReportButton = new QPushButton(QStringLiteral("Run Report"), this);
    RunReportButton->setObjectName(QStringLiteral("RunReportButton"));
    layout->addWidget(RunReportButton);
    // The screen captured by reference is also the dialog's parent, so it outlives the button.
    connect(RunReportButton, &QPushButton::clicked, this,
            [this, &screen] {
                // No error of the viewer reaches the event loop.
                try {
                    RunErrorReport(screen, true, ReportName(), false);
                } catch (const std::exception& e) {
                    MessageDlg(ExceptionMessage(e), mtError, mbOK);
                }
            });
}

QString TExceptionReportDlg::ReportName() const {
    return rbEmployeesWithoutPayments->isChecked() ? payroll_reports::kEmployeesWithoutPayments
                                                   : payroll_reports::kPaymentsForNonEmployees;
}
