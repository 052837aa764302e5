#pragma once
// One calculation level of "Edit Charge Item" ("Initial Calculation" or "Second Calculation"): the
// "Calculation" page of its object's kind (a constant's amount, a range or case list, or the
// programmed notice), the "Calc Details" page and, for a list, the lookup panel. "Save" writes the
// widgets into the object (refusals leave it as it was); the object is kept with the calculator.
#include "entry/EntryExport.h"

#include <QGroupBox>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

namespace dues {
class TtvnCustomCalc;
}

class OSTRIVO_ENTRY_EXPORT TCalcLevelPanel : public QGroupBox {
    Q_OBJECT
public:
    TCalcLevelPanel(const QString& title, QWidget* parent = nullptr);

    // Shows the object's pages (none hides them).
    void SetCalc(dues::TtvnCustomCalc* calc);
    dues::TtvnCustomCalc* Calc() const { return calc_; }
    // Writes the widgets into the object; raises the refusal.
    void Save();
    // The current list row, -1 without one.
    int CurrentEntry() const;
    // Field names of a lookup table's data source (the owner screen reads them from the database).
    std::function<QStringList(const QString& dataSourceName)> FieldNamesOf;

    QLabel* TypeLabel;
    QTabWidget* Tabs;  // "Calculation", "Calc Details"
    QStackedWidget* CalcPages;
    QWidget *ConstantPage, *ListPage, *MethodPage;
    QLineEdit* ConstantValueEdit;
    QLabel* ListCaption;  // "Ranges" or "Case Values"
    QTableWidget* ListGrid;
    QPushButton *AddEntryButton, *DeleteEntryButton, *SaveButton;
    QCheckBox *UseMinCheck, *UseMaxCheck;
    QLineEdit *MinEdit, *MaxEdit;
    QComboBox* RoundOffCombo;
    QSpinBox* DecimalsSpin;
    QWidget* LookupPanel;
    QComboBox *DataTypeCombo, *LookupTableCombo, *LookupFieldCombo;

signals:
    // The current list row moved (-1: none).
    void EntryChanged(int row);

private:
    bool IsRange() const;
    void FillList();
    void FillLookupFields();
    dues::TtvnCustomCalc* calc_ = nullptr;
};
