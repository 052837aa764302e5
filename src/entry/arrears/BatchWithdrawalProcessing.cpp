/*
 * Sets up the shared arrears screen for the withdrawal run and narrows its report to one member
 * type.
 */
#include "entry/arrears/BatchWithdrawalProcessing.h"

#include <QPushButton>

TBatchWithdrawalProcessingDlg::TBatchWithdrawalProcessingDlg(QWidget* parent)
    : TORVUEXPArrearsProcessingDlg(WithdrawalArrearsSettings(), parent) {
    setObjectName(QStringLiteral("BatchWithdrawalProcessingDlg"));
    setWindowTitle(QStringLiteral("Batch Transfer to Withdrawal"));
    bbProcess->setText(QStringLiteral("Withdraw"));
    Refresh();
}

// Keep this type equal to MemberType in the withdrawal settings, so report and list agree.
QStringList TBatchWithdrawalProcessingDlg::ReportFilters() {
    return TORVUEXPArrearsProcessingDlg::ReportFilters() << QStringLiteral("MemberType = BA");
}
