/*
 * Sets up the shared arrears screen for the inactive run, adding the reasons and showing the
 * letter button only when its report file exists.
 */
#include "entry/arrears/BatchInactiveProcessing.h"

#include <QPushButton>

TBatchInactiveProcessingDlg::TBatchInactiveProcessingDlg(QWidget* parent)
    : TORVUEXPArrearsProcessingDlg(InactiveArrearsSettings(), parent) {
    setObjectName(QStringLiteral("BatchInactiveProcessingDlg"));
    setWindowTitle(QStringLiteral("Batch Transfer To Inactive"));
    ShowReasons();
    bbLetter->setVisible(StandardReportExists(QStringLiteral("DropLetter.mrw")));
    // The base constructor sets the cut-off without loading members.
    Refresh();
}

// Every member type.
QStringList TBatchInactiveProcessingDlg::ReportFilters() { return TORVUEXPArrearsProcessingDlg::ReportFilters(); }
