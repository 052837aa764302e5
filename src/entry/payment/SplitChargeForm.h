#pragma once
// TSplitchargeForm ("Pay a Portion of the Charge"): asks how much of the current unpaid charge is paid
// now and hands the amount to the split operation. The engine's data sets are marked when the dialog
// shows; Cancel returns them to the marks.
#include "platform/data/Money.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TCustDuesActivityDataForm;

class TSplitchargeForm : public QDialog {
    Q_OBJECT
public:
    using TSplit = std::function<void(TMoney amount)>;
    TSplitchargeForm(TCustDuesActivityDataForm& engine, TSplit split, QWidget* parent = nullptr);
    ~TSplitchargeForm() override;

    QLabel *OriginalAmountLabel, *CurrentBalanceLabel;
    QLineEdit* PayAmountDBEdit;
    QPushButton *OKButton, *CancelButton;

    void OKButtonClick();
    void CancelButtonClick();

private:
    TCustDuesActivityDataForm& engine_;
    TSplit split_;
    bool marked_ = false;
};
