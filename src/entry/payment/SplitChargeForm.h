#pragma once
// TSplitchargeForm ("Pay a Portion of the Charge"): asks how much of the current unpaid charge is paid
// now and hands the amount to the split operation. The engine's data sets are marked when the dialog
// shows; Cancel returns them to the marks.
#include "entry/EntryExport.h"
#include "platform/data/Money.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QTableWidget;
class TDataSet;
class QLineEdit;
class QPushButton;
class TCustDuesActivityDataForm;

class OSTRIVO_ENTRY_EXPORT TSplitchargeForm : public QDialog {
    Q_OBJECT
public:
    using TSplit = std::function<void(TMoney amount)>;
    TSplitchargeForm(TCustDuesActivityDataForm& engine, TSplit split, QWidget* parent = nullptr);
    ~TSplitchargeForm() override;

    QLabel *OriginalDateLabel, *OriginalAmountLabel, *PriorPaymentsLabel, *AdjustmentsLabel, *CurrentBalanceLabel;
    QLineEdit* PayAmountDBEdit;
    QPushButton *OKButton, *CancelButton;
    // The charge's earlier partial payments and its adjustments, shown with "Show Detail".
    QCheckBox* ShowDetailCheck;
    QWidget* DetailPanel;
    QTableWidget *PastPaymentsGrid, *AdjustmentsGrid;

    void OKButtonClick();
    void CancelButtonClick();
    void reject() override;
    void ShowDetailClick(bool checked);

private:
    TCustDuesActivityDataForm& engine_;
    TSplit split_;
    void FillGrid(QTableWidget& grid, TDataSet& rows, const char* const* fields, int count);
    int masterChargeID_ = 0;
    bool marked_ = false;
};
