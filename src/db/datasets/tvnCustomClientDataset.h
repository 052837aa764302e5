#pragma once
// TtvnCustomClientDataset: the client data set under the program's own data sets (the SQL data sets
// and the parameter data set build on it).
//
// Three switches refuse what a person starts through the screens: with AllowInserts, AllowUpdates or
// AllowDeletes off, Insert/Append, Edit or Delete stop with the silent abort (EAbort) before the
// before-event runs, and the data set keeps its rows and its state. No rights are consulted here.
// Program code that must write anyway uses the coder operations, which lift the matching switch and
// the read-only flag for the one operation and put both back afterwards, also when it raises.
//
// Hooks for descendants: GetUserCanInsert/Update/Delete (what UserCan* report), and the overridden
// event steps DoBeforeDelete, DoBeforeEdit, DoBeforeInsert and DoBeforeOpen — a descendant that
// overrides one calls this class's version to keep the switch check.
#include "db/DbExport.h"
#include "platform/data/ClientDataSet.h"

#include <QVariantList>

class TLiteQuery;

class OSTRIVO_DB_EXPORT TtvnCustomClientDataset : public TClientDataSet {
public:
    TtvnCustomClientDataset();
    ~TtvnCustomClientDataset() override;

    // --- switches (all on after construction)
    bool AllowInserts() const { return insertOK_; }
    void SetAllowInserts(bool allow) { insertOK_ = allow; }
    bool AllowUpdates() const { return updateOK_; }
    void SetAllowUpdates(bool allow) { updateOK_ = allow; }
    bool AllowDeletes() const { return deleteOK_; }
    void SetAllowDeletes(bool allow) { deleteOK_ = allow; }

    // What a person may do; here the switches themselves.
    bool UserCanInsert() const { return GetUserCanInsert(); }
    bool UserCanUpdate() const { return GetUserCanUpdate(); }
    bool UserCanDelete() const { return GetUserCanDelete(); }

    // True while CoderInsert runs (its before-insert, new-record and after-insert steps).
    bool InCoderInsert = false;

    // --- operations of program code: they pass whatever the switches and ReadOnly say
    void CoderInsert();
    void CoderEdit();
    void CoderDelete();
    // Inserts and posts a record with one value per field, in field order.
    void CoderInsertRecord(const QVariantList& values);

    // Limits the rows to a range whose end equals its start: callers start the range
    // (SetRangeStart), write the start values and call this. The fields counted are the first
    // KeyFieldCount index fields when KeyFieldCount is set, else the index fields that hold a value.
    void tvnApplyRange();

protected:
    virtual bool GetUserCanInsert() const { return insertOK_; }
    virtual bool GetUserCanUpdate() const { return updateOK_; }
    virtual bool GetUserCanDelete() const { return deleteOK_; }

    void DoBeforeDelete() override;
    void DoBeforeEdit() override;
    void DoBeforeInsert() override;
    // A detail data set (one with a master data source) fetches all its rows at once.
    void DoBeforeOpen() override;

    // For data sets that read through a driver query: true makes the (closed) query build its field
    // definitions and fields anew from its next statement. A query makes default fields at open
    // exactly when it has no persistent data fields, so false leaves it as it is.
    void SetQueryDefaultFields(TLiteQuery& query, bool value);

private:
    class CoderScope;

    bool insertOK_ = true;
    bool updateOK_ = true;
    bool deleteOK_ = true;
};
