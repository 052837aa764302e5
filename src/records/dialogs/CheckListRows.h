#pragma once
// What the check-list editors of a member's codes share (report codes, skills): the grid showing
// each code with its description and a ticked box where the member has it, and the write of what
// changed, in one database transaction, as one delete per code taken away and one insert per code
// added.
#include "records/RecordsExport.h"

#include <QString>
#include <functional>

class QDialog;
class QEvent;
class QTableWidget;
class TTypeAheadSearch;
class QWidget;
class TDataSet;
class TDatabase;

// The list's fields: the code, its description, whether the member has it now and had it.
struct OSTRIVO_RECORDS_EXPORT TCheckListFields {
    QString Code, Description, Present, WasPresent;
};

// Shows the rows in the grid (code, description, check box), the current row kept current.
OSTRIVO_RECORDS_EXPORT void ShowCheckListRows(QTableWidget& grid, TDataSet& list, const TCheckListFields& fields,
                                              const QWidget& colours);
// Runs `insertSql` or `deleteSql` (parameters :MTID and :Code) for each row that changed; the rows
// written. All or none are written.
OSTRIVO_RECORDS_EXPORT int WriteCheckListChanges(TDatabase& database, TDataSet& list, const TCheckListFields& fields,
                                                 const QString& insertSql, const QString& deleteSql, int memberTableID);

// The editor's grid: code, description and "Yes/No", not edited in place, its key presses passed to
// the dialog's event filter; a click moves to the row and, on the third column, toggles it (through
// the search); then `showRows`.
OSTRIVO_RECORDS_EXPORT QTableWidget* MakeCheckListGrid(QDialog& dialog, const QString& name, const QString& codeTitle,
                                                       TDataSet& list, TTypeAheadSearch& search,
                                                       const std::function<void()>& showRows);
// A key pressed in the grid goes to the type-ahead; true when it was used (the rows are then shown again).
OSTRIVO_RECORDS_EXPORT bool CheckListGridKey(QEvent& event, TTypeAheadSearch& search);
