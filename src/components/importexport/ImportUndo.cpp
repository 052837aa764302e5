/*
 * Takes back an import into several data sets unless Keep is called. The constructor opens a
 * transaction scope for each distinct database and copies the rows of open in-memory data sets;
 * TargetsReady then marks a save point in their change logs. It skips closed data sets, so it
 * belongs after they are opened and before the first imported row. Keep commits and restores the
 * log settings; without it the destructor runs Undo. The data sets are held by plain pointer and
 * must outlive this object.
 */
#include "components/importexport/ImportUndo.h"

#include "db/access/NoBDEDataSets.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/TransactionScope.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

#include <algorithm>

namespace {

// The database a data set writes its rows to as they are posted: a table's, or a self-writing SQL
// data set's (it holds its rows in memory too, but each post is already written).
TDatabase* DatabaseOf(TDataSet* dataSet) {
    if (auto* bde = dynamic_cast<TBDEDataSet*>(dataSet))
        return bde->DatabaseName().isEmpty() ? nullptr : bde->Database();
    if (auto* writing = dynamic_cast<TtvnSQLDataSet*>(dataSet))
        return writing->DatabaseName().isEmpty() ? nullptr : writing->Database();
    return nullptr;
}

}  // namespace

void TImportUndo::TakeRows(Target& target, TClientDataSet& dataSet) {
    // An edit in progress is dropped, so it is not part of the copy.
    if (dataSet.IsEditing())
        dataSet.Cancel();
    target.RecNo = dataSet.RecNo();
    // A second cursor without filter, range or master sees every row held.
    TClientDataSet all;
    all.CloneCursor(dataSet, true);
    std::vector<TField*> fields;
    // Calculated and read-only fields are left out because PutRowsBack assigns a value to every
    // field copied here.
    for (TField* field : dataSet.Fields())
        if (!field->Calculated() && !field->ReadOnly() && all.FindField(field->FieldName()))
            fields.push_back(field);
    for (all.First(); !all.Eof(); all.Next()) {
        std::vector<std::pair<QString, QVariant>> row;
        // Values are kept by field name, not by pointer, since reopening a data set can make its
        // fields anew.
        for (TField* field : fields)
            row.emplace_back(field->FieldName(), all.FieldByName(field->FieldName())->Value());
        target.Rows.push_back(std::move(row));
    }
    all.Close();
}

void TImportUndo::PutRowsBack(const Target& target, TClientDataSet& dataSet) {
    const bool logged = dataSet.LogChanges();
    dataSet.EmptyDataSet();
    // With the log off the restored rows do not count as changes; the former setting returns on
    // both the normal and the failing path.
    dataSet.SetLogChanges(false);
    try {
        for (const auto& row : target.Rows) {
            dataSet.Append();
            for (const auto& [name, value] : row)
                dataSet.FieldByName(name)->SetValue(value);
            dataSet.Post();
        }
    } catch (...) {
        if (dataSet.IsEditing())
            dataSet.Cancel();
        dataSet.SetLogChanges(logged);
        throw;
    }
    dataSet.SetLogChanges(logged);
    // A record number that no longer fits, or 0, falls back to the first row.
    if (target.RecNo > 0 && target.RecNo <= dataSet.RecordCount())
        dataSet.SetRecNo(target.RecNo);
    else
        dataSet.First();
}

TImportUndo::TImportUndo(const std::vector<TDataSet*>& targets) {
    for (TDataSet* ds : targets) {
        TDatabase* database = DatabaseOf(ds);
        targets_.push_back({ds, ds->Active(), database});
        auto* cds = dynamic_cast<TClientDataSet*>(ds);
        // The save point is taken only later, in TargetsReady. Rows lost when the data set is
        // closed and created anew before that can come back only from this copy.
        if (!database && cds && cds->Active() && cds->RowsHeld() > 0)
            TakeRows(targets_.back(), *cds);
        // Targets of the same database share one scope, so it is committed or rolled back once.
        if (!database || std::any_of(work_.begin(), work_.end(), [&](const DatabaseWork& w) { return w.Database == database; }))
            continue;
        work_.push_back({database, std::make_unique<TTransactionScope>(*database, TTransactionScope::Mode::SavePoint)});
    }
}

TImportUndo::~TImportUndo() {
    if (!kept_)
        Undo();
}

void TImportUndo::TargetsReady() {
    for (Target& t : targets_) {
        auto* cds = dynamic_cast<TClientDataSet*>(t.DataSet);
        if (t.Database || !cds || !cds->Active())
            continue;
        // The caller's setting is noted before the log is forced on, which the save point needs to
        // have changes to go back over.
        t.LoggedChanges = cds->LogChanges();
        cds->SetLogChanges(true);
        t.SavePoint = cds->SavePoint();
    }
}

void TImportUndo::Keep() {
    // An exception from a commit leaves kept_ false, because it is set last, and the destructor
    // then runs Undo.
    for (DatabaseWork& w : work_)
        w.Scope->Commit();
    for (Target& t : targets_) {
        auto* cds = dynamic_cast<TClientDataSet*>(t.DataSet);
        if (t.SavePoint < 0 || !cds)
            continue;
        // Without a change log before, the imported rows are taken as they stand, as without one.
        if (!t.LoggedChanges && cds->Active())
            cds->MergeChangeLog();
        cds->SetLogChanges(t.LoggedChanges);
    }
    kept_ = true;
}

// Runs from the destructor, possibly while another exception is under way, so nothing may escape.
// The separate try blocks let the remaining targets be restored when one fails.
void TImportUndo::Undo() noexcept {
    for (Target& t : targets_) {
        try {
            if (t.DataSet->Active() && t.DataSet->IsEditing())
                t.DataSet->Cancel();
        } catch (...) {
        }
    }
    for (DatabaseWork& w : work_) {
        try {
            w.Scope->Rollback();
        } catch (...) {
            // The scope rolls back what is left when it ends.
        }
        // Ends the scope before the tables are reopened below, so that they are read after the
        // rollback.
        w.Scope.reset();
    }
    for (Target& t : targets_) {
        try {
            auto* cds = dynamic_cast<TClientDataSet*>(t.DataSet);
            if (t.Database) {
                // The rolled-back rows are still in memory: read the table again.
                t.DataSet->Close();
                if (t.WasActive)
                    t.DataSet->Open();
            } else if (cds && t.SavePoint >= 0 && cds->Active()) {
                // The order matters: first the logged changes are taken back, then the log setting
                // returns, and only then are rows put back, because PutRowsBack keeps the setting
                // it finds.
                cds->SetSavePoint(t.SavePoint);
                cds->SetLogChanges(t.LoggedChanges);
                if (!t.WasActive)
                    cds->Close();
                else if (!t.Rows.empty())
                    PutRowsBack(t, *cds);
            } else if (!t.WasActive) {
                // Without a database or a save point there is nothing to roll back; a data set
                // that was closed before is closed again.
                t.DataSet->Close();
            }
        } catch (...) {
        }
    }
}
