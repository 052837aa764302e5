#pragma once
// "Choose Calculation": a new calculation of a type, an existing one of the calculator, or (where
// allowed) none. The rules live in TCalcChooser; ResultCalc holds the answer after OK.
#include "dues/setup/charges/CalcChooser.h"
#include "entry/EntryExport.h"
#include "framework/forms/tvnScaledForm.h"

class QComboBox;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QPushButton;

class OSTRIVO_ENTRY_EXPORT TCalcChooserDlg : public TScaledForm {
    Q_OBJECT
public:
    TCalcChooserDlg(dues::TCalcOwner& myCalcForm, bool allowNilCalc = true, QWidget* parent = nullptr);

    dues::TtvnCustomCalc* ResultCalc = nullptr;
    QComboBox* ActionCombo;
    QComboBox* TypeCombo;
    QTableWidget* ExistingGrid;
    QStackedWidget* Pages;
    QPushButton *OKButton, *CancelButton;

    void OKClick();

private:
    dues::TCalcChooser chooser_;
    QList<dues::TCalcAction> actions_;
};
