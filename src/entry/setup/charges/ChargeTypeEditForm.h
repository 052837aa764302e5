#pragma once
// "Edit Charge Type": every setting of one charge type, or of a new one (then its code is typed here,
// and it starts active with no date variable). OK saves in one transaction; a refusal keeps the
// dialog open with its message. The rules live in TChargeInfoStore.
#include "dues/setup/charges/ChargeInfo.h"
#include "entry/EntryExport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDatabase;

class OSTRIVO_ENTRY_EXPORT TChargeTypeEditForm : public QDialog {
    Q_OBJECT
public:
    // An empty code: a new charge type.
    TChargeTypeEditForm(TDatabase& database, const QString& chargeCode, QWidget* parent = nullptr);

    bool IsNew() const { return isNew_; }
    // The code saved under (upper case for a new one); empty until a save.
    const QString& SavedCode() const { return savedCode_; }
    // Saves; false (with the message shown) when refused.
    bool SaveChargeType();

    QLineEdit *CodeEdit, *DescriptionEdit, *ValidationFilterEdit, *ValidationHintEdit, *RoundoffMethodEdit;
    QLineEdit *FieldCodeEdit, *FieldCode2Edit, *HistoryFieldCodeEdit, *GroupCodeEdit;
    QCheckBox *ActiveCheck, *UserInputsCostCheck;
    QSpinBox *PrioritySpin, *RoundoffPlacesSpin, *PaidThruFlagsSpin, *SplitFlagsSpin;
    QComboBox *DateTypeCombo, *RestrictionCombo;
    QPushButton *OKButton, *CancelButton;

private:
    dues::TChargeInfoStore store_;
    dues::TChargeInfo info_;
    bool isNew_;
    QString savedCode_;
};
