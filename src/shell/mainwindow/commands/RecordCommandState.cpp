#include "shell/mainwindow/commands/RecordCommandState.h"

#include "components/grid/tvnDBGrid.h"
#include "db/access/NoBDEDataSets.h"
#include "db/datasets/SQLTextSource.h"
#include "db/datasets/tvnCustomClientDataset.h"
#include "framework/controls/DataAwareBinding.h"
#include "framework/forms/Entry.h"
#include "platform/data/DataSource.h"

#include <QRegularExpression>
#include <QWidget>

namespace {

// The data source a control publishes: a grid's or a data-aware control's (through its "DataSource"
// property holding a TDataSource pointer, or the grid's own accessor).
TDataSource* PublishedDataSource(QWidget* control) {
    if (!control)
        return nullptr;
    if (auto* grid = qobject_cast<TtvnDBGrid*>(control))
        return grid->DataSource();
    TDataBinding binding;
    if (ReadDataBinding(control, binding))
        return binding.dataSource;
    const QVariant value = control->property("DataSource");
    return value.canConvert<TDataSource*>() ? value.value<TDataSource*>() : nullptr;
}

// The focused control may be the grid's viewport or an editor inside a grid.
TtvnDBGrid* GridOf(QWidget* control) {
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (auto* grid = qobject_cast<TtvnDBGrid*>(w))
            return grid;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

}  // namespace

QString TableNameOfDataSet(TDataSet* dataSet) {
    if (!dataSet)
        return {};
    if (auto* query = dynamic_cast<TBDEDataSet*>(dataSet))
        if (const QString table = query->UpdateTableName(); !table.isEmpty())
            return table;
    if (ItvnSQLStatement* statement = SQLStatementOf(dataSet)) {
        static const QRegularExpression from(QStringLiteral("\\bFROM\\s+([A-Za-z0-9_$]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = from.match(statement->StatementSQL().join(u' '));
        if (match.hasMatch())
            return match.captured(1).toUpper();
    }
    return dataSet->Name();
}

TRecordCommandInputs TRecordCommandInputs::Of(QWidget* activeChild, QWidget* focused, QWidget* mainWindow) {
    TRecordCommandInputs in;
    in.OtherActiveForm = activeChild && activeChild != mainWindow;
    if (!qobject_cast<TEntryForm*>(activeChild) || !focused || !activeChild->isAncestorOf(focused))
        return in;
    TtvnDBGrid* grid = GridOf(focused);
    in.Source = PublishedDataSource(grid ? grid : focused);
    TDataSet* dataSet = in.Source ? in.Source->DataSet() : nullptr;
    if (!dataSet)
        return in;
    in.HasDataSet = true;
    in.State = dataSet->State();
    in.CanModify = dataSet->CanModify();
    if (auto* client = dynamic_cast<TtvnCustomClientDataset*>(dataSet)) {
        in.HasRightsSwitches = true;
        in.AllowInserts = client->AllowInserts();
        in.AllowDeletes = client->AllowDeletes();
        in.AllowUpdates = client->AllowUpdates();
    }
    in.FocusedGridReadOnly = grid && grid->ReadOnly();
    in.TableName = TableNameOfDataSet(dataSet);
    return in;
}

TRecordCommandState TRecordCommandState::Compute(const TRecordCommandInputs& in) {
    TRecordCommandState s;
    s.NavigationOn = in.HasDataSet;
    s.EditModeOn = in.HasDataSet && (in.State == dsEdit || in.State == dsInsert);
    s.ReadOnlyOn = in.HasDataSet && (!in.CanModify || in.FocusedGridReadOnly);
    if (s.NavigationOn) {
        s.TableName = in.TableName;
        s.InsertOn = in.HasRightsSwitches ? in.AllowInserts : true;
        s.DeleteOn = in.HasRightsSwitches ? in.AllowDeletes : true;
        s.UpdateOn = in.HasRightsSwitches ? in.AllowUpdates : true;
    }
    s.NextEnabled = s.PreviousEnabled = s.FirstEnabled = s.LastEnabled = s.RefreshTableEnabled = s.NavigationOn;
    s.InsertEnabled = s.NavigationOn && !s.ReadOnlyOn && s.InsertOn;
    s.DeleteEnabled = s.NavigationOn && !s.ReadOnlyOn && s.DeleteOn;
    s.SaveEnabled = s.CancelEnabled = s.NavigationOn && s.EditModeOn && !s.ReadOnlyOn && s.UpdateOn;
    s.RefreshFormEnabled = in.OtherActiveForm;
    return s;
}
