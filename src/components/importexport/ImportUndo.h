#pragma once
// All or nothing for one import: the rows of a file are taken together or not at all.
//
// Data sets over the database (tables, and the self-writing SQL data sets that write each posted row
// at once) write under the db layer's save point scope: a transaction of their
// own, or a save point inside the caller's open transaction; when the import fails, the writes are
// rolled back and those data sets read their rows again, so they show the table as it was. Data sets
// held in memory get back the rows they held before (the import empties them first), as unchanged
// rows: their change log was cleared with the emptying.
#include "components/ComponentsExport.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

class TClientDataSet;
class TDataSet;
class TDatabase;
class TTransactionScope;

class OSTRIVO_COMPONENTS_EXPORT TImportUndo {
public:
    // Starts the transaction (or save point) of the targets' databases. Call before the targets are
    // made ready for the rows.
    explicit TImportUndo(const std::vector<TDataSet*>& targets);
    // Undoes the import unless Keep was called. Never throws.
    ~TImportUndo();
    TImportUndo(const TImportUndo&) = delete;
    TImportUndo& operator=(const TImportUndo&) = delete;

    // The targets are ready (opened, emptied): rows appended from now on are the import's.
    void TargetsReady();
    // Commits the rows (the own transaction, or releases the save point in the caller's).
    void Keep();

private:
    struct Target {
        TDataSet* DataSet;
        bool WasActive;
        TDatabase* Database;  // null for rows held in memory
        int SavePoint = -1;
        bool LoggedChanges = false;
        // The rows held in memory before the import: each data field's name and value.
        std::vector<std::vector<std::pair<QString, QVariant>>> Rows;
        int RecNo = 0;
    };
    static void TakeRows(Target& target, TClientDataSet& dataSet);
    static void PutRowsBack(const Target& target, TClientDataSet& dataSet);
    struct DatabaseWork {
        TDatabase* Database;
        std::unique_ptr<TTransactionScope> Scope;
    };
    void Undo() noexcept;

    std::vector<Target> targets_;
    std::vector<DatabaseWork> work_;
    bool kept_ = false;
};
