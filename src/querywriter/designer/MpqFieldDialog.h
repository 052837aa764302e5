#pragma once
// "Edit Fields": the field list of one data-model table (aliases, names, types, sizes, alignment,
// formats, order), edited in a grid and written into the model when saved. Only the data-model window
// offers it; the joins canvas fills it and refreshes the table's window after a save.
#include "querywriter/QuerywriterExport.h"

#include <QDialog>
#include <functional>

class QListWidget;
class QTableWidget;
class QToolButton;
class TmpqModel;

class OSTRIVO_QUERYWRITER_EXPORT TfrmMpqField : public QDialog {
    Q_OBJECT
public:
    // The grid's columns (0 is the row marker; 7 to 9 are hidden).
    enum Column { ColAlias = 1, ColName, ColType, ColSize, ColAlign, ColFormat, ColFieldIndex, ColTypeIndex, ColAlignIndex,
                  ColumnCount };
    explicit TfrmMpqField(QWidget* parent = nullptr);

    TmpqModel* DataModel = nullptr;
    int TableIndex = -1;
    // The table window's list in the diagram, rebuilt after a save.
    QListWidget* TableList = nullptr;
    bool IsChanged = false;
    // Run after a save so that the diagram redraws its join lines.
    std::function<void()> OnFieldsSaved;
    // The rename dialog of the table's window.
    std::function<void()> OnRenameTable;

    QTableWidget* grdFields = nullptr;
    QToolButton *cmdAddField = nullptr, *cmdRemoveField = nullptr, *cmdHelp = nullptr, *cmdRenameTable = nullptr;

    // The table's fields in position order; clears IsChanged.
    void LoadFields();
    // A new row below the current one: type "String", alignment "Left", size "25".
    void AddField();
    // Removes the current row (a saved field after asking, at once in the model).
    void RemoveField();
    // The first fault of the rows in an error box; false then.
    bool ValidateFields();
    // The rows into the model's table; false when a field could not be made or renamed.
    bool SaveFields();
    // Moves a data row to another row's place (what dropping a dragged row does).
    void MoveRow(int from, int to);
    // The type caption (a field type name without its two-letter prefix) of a type index.
    static QString TypeCaption(int typeIndex);
    // Sets a row's type or alignment by its index, writing caption and index (what the lists do).
    void SetRowType(int row, int typeIndex);
    void SetRowAlignment(int row, int alignIndex);

    // The row a mouse drag began on (its marker cell); -1 when none.
    int DragRow = -1;

    // Closing with changes asks "Save changes to the [...] table?" once the rows pass the check.
    void reject() override;

protected:
    // A data row dragged by its marker cell and released on another row moves there.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString TableAlias() const;
    void FillRow(int row, const QString& alias, const QString& name, int typeIndex, const QString& size, int alignIndex,
                 const QString& format, const QString& fieldIndex);
};
