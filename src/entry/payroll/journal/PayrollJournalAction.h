#pragma once
// The payroll-deduction screen's "Journal" (the drawn preliminary journal of the batch, on the
// printer of the screen's print hooks) and "Exceptions" (the dialog of the two reports that compare
// the batch with the contractor's employees).
#include "entry/EntryExport.h"

#include <QDialog>

class QRadioButton;
class QPushButton;
class TORVUEXPPayrollDeductionForm;

// Raises "No records to report." for a batch without rows; nothing when the rows are not open.
OSTRIVO_ENTRY_EXPORT void PrintPayrollJournal(TORVUEXPPayrollDeductionForm& screen);

// "Exception Reports".
class OSTRIVO_ENTRY_EXPORT TExceptionReportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TExceptionReportDlg(QWidget* parent = nullptr);
    // The report of the chosen button.
    QString ReportName() const;
    // Runs a report for the current batch: the report writer's files are not in this build, which
    // it says unless told to be silent.
    static void RunErrorReport(bool preview, const QString& reportName, bool suppressErrorMsg);

    QRadioButton *rbEmployeesWithoutPayments, *rbPaymentsForNonEmployees;
    QPushButton* RunReportButton;
};
