#pragma once
// The lookup table editor's search: a small dialog over the open table that moves to the first row
// whose chosen column begins with what is typed (without regard to case) as the user types. The
// editor returns to the row it started from when the dialog closes without a choice.
#include "framework/FrameworkExport.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class TDataSet;

class OSTRIVO_FRAMEWORK_EXPORT TLookupSearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit TLookupSearchDialog(QWidget* parent = nullptr);

    void SetDataSet(TDataSet* dataSet) { dataSet_ = dataSet; }
    TDataSet* DataSet() const { return dataSet_; }
    // Fills the column choice from the data set's visible fields, proposing `fieldName`.
    void Prepare(const QString& fieldName);
    // Moves to the first row whose field begins with `text`; false (and no move) when none does.
    bool SearchFor(const QString& fieldName, const QString& text);
    // Shows the dialog; true when the user chose the row found.
    bool DropDown();

    QComboBox* FieldCombo() const { return fields_; }
    QLineEdit* SearchEdit() const { return edit_; }
    QLabel* StatusLabel() const { return status_; }

private:
    void Search();

    TDataSet* dataSet_ = nullptr;
    QComboBox* fields_;
    QLineEdit* edit_;
    QLabel* status_;
};
