#pragma once
// TSQLUpdater: the write-back engine of a TtvnSQLDataSet. It writes the record being posted or
// deleted to every origin table of the data set's SELECT, inside one transaction, at the moment of
// the post or delete. An edit first re-reads each table's row and compares it with what the user saw
// when the edit began: fields changed meanwhile by someone else go to the data set's
// OnConcurrencyError handler or to ShowConcurrencyError, whose answer decides whether the record is
// written, merged, abandoned or refreshed.
//
// The transaction: one of the engine's own when the connection has none open (committed after
// BeforeTransCommitted, rolled back on any error); inside the caller's transaction the engine neither
// commits nor rolls back. A failure reaches the post or delete as EDatabaseError, so the record stays
// unposted or undeleted.
#include "db/writing/tvnconcurrency.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class TtvnSQLDataSet;
class TTableListItem;
class TDatabase;

class TSQLUpdater {
public:
    explicit TSQLUpdater(TtvnSQLDataSet& owner);
    ~TSQLUpdater();

    // Write the current record of the data set, which is inserting, editing, or about to be deleted.
    // They return when the record is written and raise otherwise.
    void PostInsert(TtvnSQLDataSet& dataSet);
    void PostEdit(TtvnSQLDataSet& dataSet);
    void PostDelete(TtvnSQLDataSet& dataSet);

    // The conflicts of the last edit.
    const TBadFieldList& BadFieldList() const { return badFields_; }
    const QStringList& ServerFieldValues() const { return serverFieldValues_; }
    TPostErrorSet PostErrorSet() const { return postErrorSet_; }
    // The connection the last write went to.
    TDatabase* UpdateDataBase() const { return updateDataBase_; }
    // Left empty by the engine.
    QString TableBeingProcessed;

private:
    struct TableWrite;
    enum class Mode { Insert, Edit, Delete };

    void Write(TtvnSQLDataSet& dataSet, Mode mode);
    void Bind(TtvnSQLDataSet& dataSet);
    void DoInsert(TtvnSQLDataSet& dataSet);
    void DoEdit(TtvnSQLDataSet& dataSet);
    void DoDelete(TtvnSQLDataSet& dataSet);
    bool TryUnchangedRowUpdate(TtvnSQLDataSet& dataSet, TableWrite& table);
    void ReadRows(TtvnSQLDataSet& dataSet, std::vector<TableWrite>& tables);
    void ProcessFields(TtvnSQLDataSet& dataSet, std::vector<TableWrite>& tables, bool mergePass);
    void WriteRows(TtvnSQLDataSet& dataSet, std::vector<TableWrite>& tables);
    void InsertRow(TtvnSQLDataSet& dataSet, TTableListItem& item);
    void ClearConflicts();

    TtvnSQLDataSet& owner_;
    TDatabase* updateDataBase_ = nullptr;
    QString alias_;
    TBadFieldList badFields_;
    QStringList serverFieldValues_;
    TPostErrorSet postErrorSet_;
    TReconcileAction reconcileAction_ = raSkip;
};
