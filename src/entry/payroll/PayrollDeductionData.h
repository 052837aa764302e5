#pragma once
// The data sets of the payroll-deduction screen, without a window: the open batches of the user
// (PayrollBatchSDS, writing only PAYROLL_BATCH), the unposted payment rows of the current batch
// (WorkingFeeSDS, writing only WORKING_FEE, with the member's columns read-only beside them) and a
// second cursor on those rows indexed by member (WorkingFeeCloneSDS).
#include "entry/EntryExport.h"
#include "db/datasets/tvnSQLDataset.h"

#include <QString>
#include <functional>
#include <memory>

class OSTRIVO_ENTRY_EXPORT TPayrollDeductionData {
public:
    TPayrollDeductionData();
    ~TPayrollDeductionData();
    TPayrollDeductionData(const TPayrollDeductionData&) = delete;
    TPayrollDeductionData& operator=(const TPayrollDeductionData&) = delete;

    // Binds the data sets to the connection alias; called once before anything opens.
    void Setup(const QString& alias);

    // (Re)opens the batch list: the user's own open batches, every open batch for an administrator.
    void OpenBatches(const QString& userCode, bool isAdmin);
    // (Re)opens the payment rows of the batch (none for 0) and re-clones the member cursor.
    void OpenPaymentRows(int batchId);
    // The key of the current batch, 0 when the list is closed or empty.
    int CurrentBatchID() const;

    // Runs after the payment rows opened (their fields are made at each opening).
    std::function<void()> OnRowsOpened;

    TtvnSQLDataSet PayrollBatchSDS;
    TtvnSQLDataSet WorkingFeeSDS;
    TClientDataSet WorkingFeeCloneSDS;

    static const QStringList& BatchSelect();
    static const QStringList& RowsSelect();
};
