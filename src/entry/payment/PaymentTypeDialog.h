#pragma once
// "Edit Payment Type and Number": a new payment type and check number for a saved payment. The engine
// writes them (ChangePaymentTypeAndNumber) through its save like any other edit of the payment: one
// database transaction, audited, refused where the engine refuses a save (a closed batch).
#include "entry/EntryExport.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class TCustDuesActivityDataForm;

class OSTRIVO_ENTRY_EXPORT TCustEditPayTypeAndNumberDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCustEditPayTypeAndNumberDlg(QWidget* parent = nullptr);

    // Fills the type list with the payment types of the engine and shows the current values.
    void Fill(TCustDuesActivityDataForm& engine);
    QString PaymentType() const;
    QString CheckNumber() const;

    QComboBox* NewPaymentTypeLookup;
    QLineEdit* NewCheckNoEdit;
};
