#pragma once
// The payroll-deduction screen's "Journal" ("PRD Journal.mrw" through the installed report viewer
// when a report folder holds it, else the drawn preliminary journal of the batch on the printer of
// the screen's print hooks) and "Exceptions" (the dialog of the two reports that compare the batch
// with the contractor's employees).
#include "entry/EntryExport.h"
#include "entry/payroll/journal/PayrollReports.h"

#include <QDialog>

class QRadioButton;
class QPushButton;
class TORVUEXPPayrollDeductionForm;

// Raises "No records to report." for a batch without rows; nothing when the rows are not open.
OSTRIVO_ENTRY_EXPORT void PrintPayrollJournal(TORVUEXPPayrollDeductionForm& screen);

namespace payroll_reports {
OSTRIVO_ENTRY_EXPORT extern const QString kJournal;                   // "PRD Journal.mrw"
OSTRIVO_ENTRY_EXPORT extern const QString kEmployeesWithoutPayments;  // "Employees_Not_In_Import.mrw"
OSTRIVO_ENTRY_EXPORT extern const QString kPaymentsForNonEmployees;   // "Imported_Not_Listed_With_Employer.mrw"
}  // namespace payroll_reports

// The journal report of the screen's current batch: filtered to the batch, with the local's label.
OSTRIVO_ENTRY_EXPORT TPayrollReportRequest PayrollJournalRequest(TORVUEXPPayrollDeductionForm& screen);
// An exception report of the current batch: "Employees_Not_In_Import.mrw" filtered to the batch's
// employer and joined to the batch's rows, "Imported_Not_Listed_With_Employer.mrw" filtered to the
// batch code (names compared without regard to case).
OSTRIVO_ENTRY_EXPORT TPayrollReportRequest PayrollErrorReportRequest(TORVUEXPPayrollDeductionForm& screen,
                                                                     const QString& reportName, bool preview,
                                                                     bool suppressErrorMsg);
// Runs an exception report for the current batch. Without an installed viewer it says that the
// report writer is not in this build, unless told to be silent; a report that cannot be prepared
// stops without a word of its own.
OSTRIVO_ENTRY_EXPORT void RunErrorReport(TORVUEXPPayrollDeductionForm& screen, bool preview, const QString& reportName,
                                         bool suppressErrorMsg);

// "Exception Reports".
class OSTRIVO_ENTRY_EXPORT TExceptionReportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TExceptionReportDlg(TORVUEXPPayrollDeductionForm& screen);
    // The report of the chosen button.
    QString ReportName() const;

    QRadioButton *rbEmployeesWithoutPayments, *rbPaymentsForNonEmployees;
    QPushButton* RunReportButton;
};
