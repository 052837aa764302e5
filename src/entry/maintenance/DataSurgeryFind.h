#pragma once
// "Find" of the data surgery tool's Tables tab: the table's rows shown in the grid searched by one
// column, the first row (or the next after the current one) whose value begins with the text typed,
// ignoring case, becoming the grid's current row.
#include "entry/EntryExport.h"
#include "framework/forms/tvnScaledForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class OSTRIVO_ENTRY_EXPORT TDataSurgeryFindDlg : public TScaledForm {
    Q_OBJECT
public:
    // Searches `grid`'s rows; the column list is its header's, the current column chosen.
    explicit TDataSurgeryFindDlg(QTableWidget* grid, QWidget* parent = nullptr);

    QComboBox* FieldCombo;
    QLineEdit* ValueEdit;
    QPushButton *FindFirstBtn, *FindNextBtn, *CloseBtn;

    // The first matching row after `after` (-1: from the top); -1 when none matches.
    static int MatchingRow(const QTableWidget& grid, int column, const QString& text, int after);
    // Moves the grid to the match; false, after saying so, when there is none.
    bool FindFrom(int after);

private:
    QTableWidget* grid_;
};
