#pragma once
// The modal dialog of the multi-select lookup combo: a grid of the lookup table whose "Include" column
// is a check box ticked with one click, the two user buttons ("Select All", "UnSelect All"), OK and
// Cancel. The dialog edits the lookup table in place; the combo decides afterwards whether the ticks
// stand (OK) or are taken back (Cancel).
#include "components/ComponentsExport.h"

#include <QDialog>

class QPushButton;
class QStyledItemDelegate;
class TDataSet;
class TtvnDataSource;
class TtvnDBGrid;

// The check-box delegate of a lookup grid: its boolean columns (the tick) flip with one click.
OSTRIVO_COMPONENTS_EXPORT QStyledItemDelegate* MakeLookupCheckDelegate(TtvnDBGrid* grid);

class OSTRIVO_COMPONENTS_EXPORT TtvnLookupDialog : public QDialog {
    Q_OBJECT
public:
    TtvnLookupDialog(QWidget* parent, TDataSet* table);
    ~TtvnLookupDialog() override;

    TtvnDBGrid* Grid() const { return grid_; }
    QPushButton* UserButton1() const { return userButton1_; }
    QPushButton* UserButton2() const { return userButton2_; }
    QPushButton* OKButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    TDataSet* Table() const { return table_; }

private:
    TDataSet* table_;
    TtvnDataSource* source_;
    TtvnDBGrid* grid_;
    QPushButton* userButton1_;
    QPushButton* userButton2_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
