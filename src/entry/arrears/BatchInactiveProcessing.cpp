#include "entry/arrears/BatchInactiveProcessing.h"

TBatchInactiveProcessingDlg::TBatchInactiveProcessingDlg(QWidget* parent)
    : TORVUEXPArrearsProcessingDlg(InactiveArrearsSettings(), parent) {
    setObjectName(QStringLiteral("BatchInactiveProcessingDlg"));
    setWindowTitle(QStringLiteral("Batch Transfer To Inactive"));
    ShowReasons();
    Refresh();
}

// Every member type.
QStringList TBatchInactiveProcessingDlg::ReportFilters() { return TORVUEXPArrearsProcessingDlg::ReportFilters(); }
