#pragma once
// "Batch Transfer to Withdrawal": members of type "BA" in arrears to the withdrawn status, effective
// the month after their dues paid-thru date.
#include "entry/EntryExport.h"
#include "entry/arrears/ORVUEXPArrearsProcessing.h"

class OSTRIVO_ENTRY_EXPORT TBatchWithdrawalProcessingDlg : public TORVUEXPArrearsProcessingDlg {
    Q_OBJECT
public:
    explicit TBatchWithdrawalProcessingDlg(QWidget* parent = nullptr);
    QStringList ReportFilters() override;
};
