#pragma once
// The origin tables of an SQL data set: one item per table its SELECT reads, saying whether and how
// the data set writes that table (rules per kind of change, how new keys are made), and the cached
// key and index columns of the tables the data sets write.
#include "db/DbExport.h"
#include "db/datasets/tvnClientDS.h"
#include "db/datasets/tvnCollection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

enum TDeleteRules { drNever, drAlways };
// Only the "Never" values are told apart: the "IfModified" values act as "Always".
enum TInsertRules { irNever, irIfModified, irAlways };
enum TUpdateRules { urNever, urIfModified, urAlways };

class TTableList;

class OSTRIVO_DB_EXPORT TTableListItem : public TCollectionItem {
public:
    // `loading`: the item is read while its data set is loading from a form (RandomIntegerKey then
    // starts true, the stored default).
    explicit TTableListItem(bool loading = false);

    // After a write, copy the server's values (defaults, trigger values) back into the record.
    bool ReturnDBValues = true;
    bool RandomIntegerKey() const { return random_; }
    // True also sets GeneratorType to gtRandomGenerator.
    void SetRandomIntegerKey(bool random);
    // The table is never written.
    bool IgnoreTable = false;
    // The table's name as the SELECT names it.
    QString TableName;
    TDeleteRules DeleteRules = drAlways;
    TInsertRules InsertRules = irAlways;
    TUpdateRules UpdateRules = urAlways;
    // An edit inserts this (later) table's row when it is missing.
    bool InsertOnJoinUpdate = false;
    // The current edit is inserting this table's row.
    bool IsInserting = false;
    TtvnGeneratorType GeneratorType() const { return generatorType_; }
    void SetGeneratorType(TtvnGeneratorType type);

    // Copies every setting but IsInserting.
    void Assign(const TTableListItem& source);
    // TableName, or the class name when it is empty.
    QString DisplayName() const override;

private:
    TTableList* List() const;
    bool random_ = false;
    TtvnGeneratorType generatorType_ = gtNoGenerator;
};

class OSTRIVO_DB_EXPORT TTableList : public TtvnOwnedCollection {
public:
    TTableList() = default;

    TTableListItem* Items(int index) const { return ItemAs<TTableListItem>(index); }
    TTableListItem* Add(const QString& tableName = QString());
    // The item of the table (ignoring case); raises "Could not find table named %s in tablelist in %s".
    TTableListItem* IndexOf(const QString& tableName) const;
    // The item of the table, or nullptr.
    TTableListItem* Find(const QString& tableName) const;

    // Set when an item is read while the data set is loading.
    bool LoadedFlag = false;
    // True while the owning data set is loading from a form (items then start with random keys).
    bool Loading = false;
    // True while the owning data set is being designed.
    bool Designing = false;
    // The owner's name, for messages.
    std::function<QString()> OwnerName;
    // Called whenever an item's generator type is set (the owner drops its prepared key query).
    std::function<void()> GeneratorChanged;
};

// The key and index columns of one table, read once per program run.
class OSTRIVO_DB_EXPORT TTableInfoObject {
public:
    QString TableName;
    QStringList PrimaryKeyFieldNames;
    // The columns of every one-column index.
    QStringList AllIndexFieldNames;
    // Every column of the table, upper case, in column order.
    QStringList ColumnNames;
};

class OSTRIVO_DB_EXPORT TTableIndexManager {
public:
    // The cached information of a table (found by name, ignoring case), read through the alias's
    // connection the first time. A changed schema is seen only after a restart (or Clear).
    TTableInfoObject* GetTableInfo(const QString& tableName, const QString& databaseName);
    const std::vector<std::unique_ptr<TTableInfoObject>>& TableInfoObjectList() const { return objects_; }
    // Forgets every table (for tests that rebuild a table under the same name).
    void Clear();
    ~TTableIndexManager();

private:
    std::vector<std::unique_ptr<TTableInfoObject>> objects_;
};

// The one index manager of the program.
OSTRIVO_DB_EXPORT TTableIndexManager& TableIndexManager();
