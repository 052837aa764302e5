#pragma once
// Which record commands of the Records menu are enabled, decided without a window: from what the
// active screen's focused control offers (its data source and data set, their state, the data set's
// own insert, delete and update switches, and a focused grid's read-only setting) the menu takes the
// enabled states and captions. TRecordCommandInputs::Of reads those facts from the screen.
#include "shell/ShellExport.h"
#include "platform/data/DataSet.h"

#include <QString>

class QWidget;
class TDataSource;

struct OSTRIVO_SHELL_EXPORT TRecordCommandInputs {
    // The focused control's data source, when the active MDI child is an entry screen (may be null).
    TDataSource* Source = nullptr;
    bool HasDataSet = false;
    TDataSetState State = dsInactive;
    // The data set can be modified (active and not read-only).
    bool CanModify = false;
    // The data set is one of the program's client data sets, with its own switches.
    bool HasRightsSwitches = false;
    bool AllowInserts = true;
    bool AllowDeletes = true;
    bool AllowUpdates = true;
    // The focused control is a grid of the program's grid, and it refuses editing.
    bool FocusedGridReadOnly = false;
    QString TableName;
    // An active form other than the main window exists.
    bool OtherActiveForm = false;

    // The facts of the active MDI child and its focused control (either may be null).
    static TRecordCommandInputs Of(QWidget* activeChild, QWidget* focused, QWidget* mainWindow);
};

struct OSTRIVO_SHELL_EXPORT TRecordCommandState {
    bool NavigationOn = false;
    bool EditModeOn = false;
    bool ReadOnlyOn = false;
    bool InsertOn = false;
    bool DeleteOn = false;
    bool UpdateOn = false;
    QString TableName;

    bool NextEnabled = false;
    bool PreviousEnabled = false;
    bool FirstEnabled = false;
    bool LastEnabled = false;
    bool RefreshTableEnabled = false;
    bool InsertEnabled = false;
    bool DeleteEnabled = false;
    bool SaveEnabled = false;
    bool CancelEnabled = false;
    bool RefreshFormEnabled = false;

    static TRecordCommandState Compute(const TRecordCommandInputs& inputs);

    // "Next " followed by the table name, and so for Previous, First, Last, Insert and Delete.
    QString Caption(const QString& command) const { return command + u' ' + TableName; }
};

// The table a data set shows: its update table, else the first table its statement reads from, else
// the data set's name; empty without a data set.
OSTRIVO_SHELL_EXPORT QString TableNameOfDataSet(TDataSet* dataSet);
