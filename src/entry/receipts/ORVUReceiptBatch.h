#pragma once
// "Print Batches of Receipts": the receipts of whole batches in one run over the batches the batch
// screen listed and selected. The choice of transactions and jobs runs in TBatchReceiptSelection and
// TBatchReceiptRun; this dialog holds the controls, the printers of the jobs and the messages.
#include "entry/EntryExport.h"
#include "entry/batches/BatchList.h"
#include "entry/receipts/BatchReceiptRun.h"
#include "framework/forms/tvnScaledForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

class OSTRIVO_ENTRY_EXPORT TORVUReceiptBatch : public TScaledForm {
    Q_OBJECT
    Q_PROPERTY(bool EmailBAReceiptOption READ EmailBAReceiptOption WRITE SetEmailBAReceiptOption)
public:
    explicit TORVUReceiptBatch(QWidget* parent = nullptr);

    // The opener's batches, and those selected on its screen.
    void SetBatches(const QList<TBatchRow>& batches, const QList<int>& selected);
    bool EmailBAReceiptOption() const { return emailOption_; }
    void SetEmailBAReceiptOption(bool on);
    QString CurrentUser;
    int ReceiptsPerBatch = 25;
    bool CheckForSkipReceiptPrinting = false;
    // The device a job prints on; the program's chooses the job's printer, tests write PDF files.
    std::function<QPagedPaintDevice&(const QString& jobType)> JobDevice;

    void PrintBtnClick();
    const TBatchReceiptRunResult& LastRun() const { return lastRun_; }

    QTableWidget* BatchGRD;
    QRadioButton *rbSelectedBatches, *rbAllBatches;
    QCheckBox *ReprintCheckBox, *EMailCB, *RangeCheckBox, *cbPrintToPDF;
    QLabel* EMailNote;
    QLineEdit *MinNumEditMask, *MaxNumEditMask;
    QComboBox *ReceiptTypeRG, *SortOrderCB;
    QProgressBar* ProgressBar1;
    QPushButton *CancelBtn, *PrintBtn, *CloseBtn;

protected:
    virtual TBatchReceiptCriteria Criteria() const;

private:
    QList<TBatchRow> batches_;
    bool emailOption_ = true;
    bool cancel_ = false;
    TBatchReceiptRunResult lastRun_;
};

// The dialog the batch screen's "Receipts" opens.
class OSTRIVO_ENTRY_EXPORT TReceiptBatch : public TORVUReceiptBatch {
    Q_OBJECT
public:
    explicit TReceiptBatch(QWidget* parent = nullptr);
};
