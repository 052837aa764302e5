#pragma once
// The detail screen of one automatic activity definition, "Edit Automatic Activity": its code,
// activity code and description, whether each transaction carries a payment and how its amount and
// charges are made, the query that selects the members and the reminder scheduling. It edits the list
// screen's definition data set; a payment computed from a charge code ("Charge Code and Quantity")
// needs the code and a quantity before the definition is kept.
#include "activities/ActivitiesExport.h"
#include "framework/forms/ProcessEntry.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class TDBPictureEdit;

class OSTRIVO_ACTIVITIES_EXPORT TCustomAutoActivityEditForm : public TProcessEntryForm {
    Q_OBJECT
public:
    explicit TCustomAutoActivityEditForm(QWidget* owner = nullptr);

    TDBPictureEdit* AutoActivityCodeEdit;
    TDBPictureEdit* DescriptionEdit;
    QComboBox* ActivityCodeCombo;
    QCheckBox* IncludePaymentCheck;
    QComboBox* PaymentMethodCombo;
    QComboBox* ChargeMethodCombo;
    TDBPictureEdit* ChargeCodeEdit;
    QSpinBox* ChargeQuantitySpin;

    void ShowRecord();
    // The refusal of a definition that cannot price its payments; empty when it can be kept.
    static QString PaymentProblem(bool includePayment, const QString& paymentMethod, const QString& chargeCode,
                                  int chargeQuantity);

protected:
    void FormShow(QObject* sender) override;

private:
    void WriteField(const QString& name, const QVariant& value);
    bool showing_ = false;
};
