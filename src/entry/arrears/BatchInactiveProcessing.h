#pragma once
// "Batch Transfer To Inactive": members in arrears to the inactive status, each with a reason.
#include "entry/EntryExport.h"
#include "entry/arrears/ORVUEXPArrearsProcessing.h"

class OSTRIVO_ENTRY_EXPORT TBatchInactiveProcessingDlg : public TORVUEXPArrearsProcessingDlg {
    Q_OBJECT
public:
    explicit TBatchInactiveProcessingDlg(QWidget* parent = nullptr);
    QStringList ReportFilters() override;
};
