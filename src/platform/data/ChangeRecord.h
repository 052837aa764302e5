#pragma once
// The pending changes of a client data set as a resolver sees them, and the resolver that writes
// them back (the SQL data sets write them to the database).
#include "platform/PlatformExport.h"
#include "platform/data/ClientRow.h"
#include "platform/data/DataSet.h"
#include "platform/data/Set.h"

#include <QVariant>
#include <memory>
#include <vector>

class TClientDataSet;

using TUpdateStatusSet = TSet<TUpdateStatus>;
enum TUpdateKind { ukModify, ukInsert, ukDelete };
enum TReconcileAction { raSkip, raAbort, raMerge, raCorrect, raCancel, raRefresh };

// One changed row: its kind, the values before and after per field.
class OSTRIVO_PLATFORM_EXPORT TChangeRecord {
public:
    TChangeRecord(TClientDataSet* dataSet, TClientRow* row, TUpdateKind kind);

    TUpdateKind UpdateKind() const { return kind_; }
    TClientDataSet& DataSet() const { return *dataSet_; }
    TBookmark Bookmark() const { return {row_->Id}; }
    // The value before the change: the fetched (or last merged) value; NULL for an insert.
    QVariant OldValue(const TField& field) const;
    // The value after the change; NULL for a delete.
    QVariant NewValue(const TField& field) const;
    // The new value differs from the old one (for an insert: the field is not NULL).
    bool IsModified(const TField& field) const;
    // Writes a value the server assigned (a key, a trigger's value) into the row.
    void SetNewValue(const TField& field, const QVariant& value);
    // The server's current value, when the resolver knows it (shown when the change fails).
    QVariant CurValue(const TField& field) const;
    void SetCurValue(const TField& field, const QVariant& value);
    bool HasCurValues() const { return !curValues_.isEmpty(); }

private:
    friend class TClientDataSet;
    int Slot(const TField& field) const;
    TClientDataSet* dataSet_;
    TClientRow* row_;
    TUpdateKind kind_;
    TRowValues curValues_;
    std::vector<bool> curAssigned_;
};

class OSTRIVO_PLATFORM_EXPORT TUpdateResolver {
public:
    virtual ~TUpdateResolver() = default;
    virtual void BeginApply(TClientDataSet&) {}
    // Writes one change; raises (EDatabaseError) when it fails.
    virtual void ResolveChange(TChangeRecord& change) = 0;
    // `errors`: the changes that failed; `aborted`: the apply stopped (too many errors or raAbort).
    virtual void EndApply(TClientDataSet&, int /*errors*/, bool /*aborted*/) {}
};

// Called for each change that failed; the handler reads the fields' OldValue, NewValue and
// CurValue of the failing change and answers with an action (raSkip by default).
using TReconcileErrorEvent =
    std::function<void(TClientDataSet&, const EDatabaseError&, TUpdateKind, TReconcileAction&)>;
