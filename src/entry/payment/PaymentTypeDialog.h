#pragma once
// "Edit Payment Type and Number": a new payment type and check number for a saved payment, and the
// rule that writes them. The change goes through the dues engine's save like any other edit of the
// payment: one database transaction, audited, refused where the engine refuses a save (a closed
// batch), the values bound as parameters.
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

enum class TPayTypeEditResult { NoChange, Saved };

// Sets the open payment's PAYMENT_TYPE_CODE and CHECK_NUMBER and saves the transaction. On any failure
// the cached payment is as it was and the error goes on.
OSTRIVO_ENTRY_EXPORT TPayTypeEditResult ChangePaymentTypeAndNumber(TCustDuesActivityDataForm& engine, const QString& paymentType,
                                              const QString& checkNumber);
