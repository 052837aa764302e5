#pragma once
// "Delete Batch ": runs the batch delete (TBatchDeleteRun) with its progress, lets the person pause it
// with "Stop" and cancel the rest, lists the transactions that could not be deleted and prints them.
#include "entry/EntryExport.h"
#include "entry/batches/BatchDeleteRun.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

class OSTRIVO_ENTRY_EXPORT TBatchDeleteForm : public QDialog {
    Q_OBJECT
public:
    TBatchDeleteForm(TCustDuesActivityDataForm& engine, TDatabase& database, int batchId, QWidget* parent = nullptr);

    TBatchDeleteRun& Run() { return run_; }

    void OKBtnClick();       // "Proceed"
    void cancelBtnClick();   // "Stop"
    void PrintBtnClick();

    // Called after each transaction, before the next (tests press "Stop" here).
    std::function<void(int processed)> AfterTransaction;

    QLabel* StatusLabel;
    QProgressBar* ProgressBar1;
    QPushButton *OKBtn, *cancelBtn, *CloseBtn, *PrintBtn;
    QTableWidget* ExceptionGrid;

private:
    bool PollCancelled();
    void ShowExceptions();

    TBatchDeleteRun run_;
    int FTransCount = 0;
    int FUpdateInterval = 1;
    bool FPause = false;
    bool FCancel = false;
};
