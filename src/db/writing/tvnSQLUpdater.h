#pragma once
// TSQLUpdater: the write-back engine of a TtvnSQLDataSet. It writes the record being posted or
// deleted to every origin table of the data set's SELECT, inside one transaction, at the moment of
// the post or delete. An edit compares each table's row with what the user saw when the edit began:
// fields changed meanwhile by someone else go to the data set's OnConcurrencyError handler or to
// ShowConcurrencyError, whose answer decides whether the record is written, merged, abandoned or
// refreshed.
//
// Every check is atomic with its write, memos and pictures included: an update or delete carries the
// compared values in its condition, or the row is locked (With Lock) in the write's transaction before
// it is compared and written. Nothing is locked while the conflict dialog is open; the rows are read
// again under lock after it, and asked about again when someone wrote them meanwhile. A delete of a
// row that changed since the record was read is refused; one already deleted by someone else succeeds.
//
// The transaction: one of the engine's own when the connection has none open (committed after
// BeforeTransCommitted, rolled back on any error); inside the caller's transaction the engine neither
// commits nor rolls back. A failure reaches the post or delete as EDatabaseError, so the record stays
// unposted or undeleted.
#include "db/DbExport.h"
#include "db/writing/tvnconcurrency.h"

#include <QString>
#include <map>
#include <memory>
#include <utility>
#include <QStringList>
#include <QVariant>
#include <vector>

class TtvnSQLDataSet;
class TTableListItem;
class TDatabase;
class TField;

// The refusal of a delete whose row another user changed since the record was read.
OSTRIVO_DB_EXPORT QString ChangedRowNotDeletedMessage();

class OSTRIVO_DB_EXPORT TSQLUpdater {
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
    // A field of the data set that shows a column of one table.
    struct ShownColumn {
        TField* Field;
        int FieldIndex;
        QString Column;
    };

    void Write(TtvnSQLDataSet& dataSet, Mode mode);
    void Bind(TtvnSQLDataSet& dataSet);
    void DoInsert(TtvnSQLDataSet& dataSet);
    void DoEdit(TtvnSQLDataSet& dataSet);
    void DoDelete(TtvnSQLDataSet& dataSet);
    static std::vector<ShownColumn> ShownColumns(TtvnSQLDataSet& dataSet, const QString& table, bool* unknownColumn);
    bool TryUnchangedRowUpdate(TtvnSQLDataSet& dataSet, TableWrite& table);
    // Reads each table's row by its original key; `lock` keeps others from writing it until the
    // transaction ends.
    void ReadRows(TtvnSQLDataSet& dataSet, std::vector<TableWrite>& tables, bool lock);
    // The data set's OnConcurrencyError, else the conflict dialog, on the conflicts found.
    TReconcileAction AskConcurrency(TtvnSQLDataSet& dataSet);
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
    // Per table, what the checked update takes from the data set's fields (the columns shown, the
    // key fields) and its text per set of written columns: an edit loop writes the same columns row
    // after row, so they are worked out once and kept while the fields and the table stay as they were.
    struct UnchangedPlan;
    std::map<QString, std::shared_ptr<UnchangedPlan>> unchangedPlans_;
};
