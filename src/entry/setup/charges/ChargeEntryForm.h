#pragma once
// "Edit Charge": a charge type's own settings ("&Charge Info") and its items ("Charge &Items", shown
// only: they are edited on "Edit Charges"). OK saves in one transaction; a refusal keeps the dialog
// open with its message.
#include "dues/setup/charges/ChargeInfo.h"
#include "entry/EntryExport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TDatabase;

class OSTRIVO_ENTRY_EXPORT TChargeEntryForm : public QDialog {
    Q_OBJECT
public:
    TChargeEntryForm(TDatabase& database, const QString& chargeCode, QWidget* parent = nullptr);

    // Saves; false (with the message shown) when refused.
    bool SaveCharge();

    QTabWidget* Pages;
    QLineEdit *CodeEdit, *DescriptionEdit, *ValidationFilterEdit, *ValidationHintEdit, *RoundoffMethodEdit;
    QCheckBox* ActiveCheck;
    QSpinBox *PrioritySpin, *RoundoffPlacesSpin;
    QComboBox *DateTypeCombo, *RestrictionCombo;
    QTableWidget* ItemRoster;
    QPushButton *OKButton, *CancelButton;

private:
    dues::TChargeInfoStore store_;
    dues::TChargeInfo info_;
};
