#pragma once
// TChargeDialogForm: "Quick Entry", the dialog of Quick Dues: the months of basic dues (enabled in
// months mode, with their basic amount), the amount paid, the check number and the payment type.
#include "entry/EntryExport.h"
#include "entry/payment/edition/QuickDues.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class OSTRIVO_ENTRY_EXPORT TChargeDialogForm : public QDialog {
    Q_OBJECT
public:
    // basicAmount prices the months typed (from the initial paid-through).
    TChargeDialogForm(QWidget* parent, std::function<TMoney(int months)> basicAmount);

    // Resets the entry for a new show: the default months, no payment, check or type.
    // The payment types are the screen's (description shown, code kept).
    void Prepare(const TQuickDuesSetup& setup, const QComboBox& paymentTypes);
    TQuickDuesEntry Entry() const;

    QSpinBox* ChargeQuantitySpin;
    QLineEdit *PaymentAmountEdit, *CheckNoEdit;
    QLabel* BasicAmtLabel;
    QComboBox* PaymentTypeLookup;
    TMoney BasicAmt;

private:
    void QuantityChanged(int months);
    std::function<TMoney(int)> basicAmount_;
};
