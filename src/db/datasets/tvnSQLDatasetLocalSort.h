#pragma once
// The local sort layer of the SQL data sets (unit tvnSQLDataset): TQuarlinClientDataset sits between
// the client data set base and the self-writing SQL data sets.
//
// - Local order: while LocalSort is on and LocalSortFields names fields, every open builds the index
//   "idxTwoTierCDSDefault" over those fields and makes it current; every close removes it again.
// - Union rows: after each open, the rows of UnionClientDataset are appended, field by field by
//   position; a row that cannot be inserted or posted is left out. While they are appended,
//   InternalInserting() is true, so that descendants can keep those rows local (never write them).
// - Program code may write read-only fields.
// - A detail data set refreshes only while its master is open, and posts an inserting master
//   before it inserts a row of its own.
//
// Hooks for descendants (each override calls this class's version): SetActive, DoAfterOpen (union
// rows, then the after-open event), DoBeforeClose, DoBeforeInsert, InternalRefresh, SetFieldData.
//
// tvnSQLSort and tvnGetIndexForFields sort an open client data set through its index definitions;
// the SQL data sets offer them as their own methods.
#include "db/DbExport.h"
#include "db/datasets/tvnCustomClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/IndexDefs.h"

#include <QString>

class OSTRIVO_DB_EXPORT TQuarlinClientDataset : public TtvnCustomClientDataset {
public:
    TQuarlinClientDataset();
    ~TQuarlinClientDataset() override;

    // The name of the local order index.
    static QString LocalSortIndexName() { return QStringLiteral("idxTwoTierCDSDefault"); }

    bool LocalSort() const { return localSort_; }
    void SetLocalSort(bool on) { localSort_ = on; }
    // Field names of the local order, separated by ";".
    const QString& LocalSortFields() const { return localSortFields_; }
    void SetLocalSortFields(const QString& fields) { localSortFields_ = fields; }
    TIndexOptions LocalSortOptions() const { return localSortOptions_; }
    void SetLocalSortOptions(TIndexOptions options) { localSortOptions_ = options; }

    // The data set whose rows are appended after each open; nullptr once that data set is gone.
    TClientDataSet* UnionClientDataset() const;
    void SetUnionClientDataset(TClientDataSet* dataSet) { unionSource_.SetDataSet(dataSet); }

    // Kept for descendants: whether their persistent fields were checked at the first open.
    bool CheckedFieldObjects = false;

    // Opening or closing; after an open the local order is built and the data set stands on its
    // first record in that order.
    void SetActive(bool active) override;
    // Closes and opens again.
    void Reset();
    // The current order by up to three fields (a later field counts only when the earlier ones are
    // given); no first field clears the order. Direction and case arguments are not used.
    void Sort(TField* field1, TField* field2 = nullptr, TField* field3 = nullptr, bool ascend1 = true,
              bool ascend2 = true, bool ascend3 = true, bool caseSen1 = false, bool caseSen2 = false,
              bool caseSen3 = false);
    // Builds the local order index anew (only while open, with LocalSort on and LocalSortFields set).
    void UpdateSort();

protected:
    // True while the union rows are appended.
    bool InternalInserting() const { return internalInserting_; }

    void DoAfterOpen() override;
    void DoBeforeClose() override;
    void DoBeforeInsert() override;
    void InternalRefresh() override;
    void SetFieldData(TField& field, const QVariant& value) override;

private:
    void AppendUnionRows(TClientDataSet& source);

    bool localSort_ = true;
    QString localSortFields_;
    TIndexOptions localSortOptions_;
    // Holds the union data set; the source forgets it when that data set is destroyed.
    TDataSource unionSource_;
    bool internalInserting_ = false;
};

// The first index definition of the data set that serves the order `fields` (";"-separated) with
// `descFields` descending, or nullptr. Names compare ignoring case; a definition whose field list
// begins with the fields (followed by ";") serves too.
OSTRIVO_DB_EXPORT const TIndexDef* tvnGetIndexForFields(const TClientDataSet& dataSet, const QString& fields,
                                      const QString& descFields);

// Sorts the open data set by one or two fields, each ascending or descending. A name counts only
// when it is a field of the data set that is not a blob; without a first field nothing happens, and
// without a second the first alone is used. A descending order uses a fitting index definition or
// adds one named after the fields (case-insensitive); an ascending order uses a fitting index
// definition or the index field names. A detail data set keeps its master fields in front.
OSTRIVO_DB_EXPORT void tvnSQLSort(TClientDataSet& dataSet, const QString& fieldName1, bool descending1,
                const QString& fieldName2 = QString(), bool descending2 = false);
