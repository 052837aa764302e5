#pragma once
// A query step: the data-model tables it uses under its own aliases, the joins between them (taken
// from the model as tables are added) and its values, each a model field or an SQL expression with a
// header, a show mode, a sort and filters by row.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/schema/SchemaObjects.h"

class TmpqModel;
class TmpqPowerQuery;
class TmpqQuery;
class TmpqQueryValue;

class OSTRIVO_QUERYWRITER_EXPORT TmpqQueryFilter : public TmpqPersistent {
public:
    QString ClassName() const override { return QStringLiteral("TmpqQueryFilter"); }
    void WriteProperties(TTextWriter& writer) const override;
    bool ReadProperty(const TTextProperty& property) override;

    int Position = 1;  // the filter row, 1 to 20
    TmpqFilterOper Operator = mpqFilterEqual;
    const QString& Filter() const { return filter_; }
    // The elements, each ended by "|": one is added when the text does not end with it.
    void SetFilter(const QString& text);
    bool TruncateDates = false;
    bool IsDeleted = false;
    TmpqQueryValue* Parent = nullptr;

    // "Show All" answers of the current run, never written to a file: the low or the high bound of a
    // Between asks for all values, or the whole filter does not restrict this run's rows.
    bool ShowAllLow = false;
    bool ShowAllHigh = false;
    bool SkippedThisRun = false;
    void ClearRunFlags() { ShowAllLow = ShowAllHigh = SkippedThisRun = false; }

private:
    QString filter_ = QStringLiteral("|");
};

class OSTRIVO_QUERYWRITER_EXPORT TmpqQueryValue : public TmpqPersistent {
public:
    QString ClassName() const override { return QStringLiteral("TmpqQueryValue"); }
    void WriteProperties(TTextWriter& writer) const override;
    void WriteChildren(TTextWriter& writer) const override;
    bool ReadProperty(const TTextProperty& property) override;
    TmpqPersistent* CreateChild(const QString& className) override;

    const QString& ValueAlias() const { return valueAlias_; }
    void SetValueAlias(const QString& alias);  // blank: "Error: Header cannot be blank"
    QString TableAlias;
    QString Expression;
    TmpqShow Show = mpqShow;
    TmpqSort Sort = mpqSortNone;
    QString Format;
    TFieldType DataType = TFieldType::ftString;
    quint16 Width = 25;
    TAlignment Alignment = taLeftJustify;
    int Position = 0;
    bool IsDeleted = false;
    bool ShowError = true;
    TmpqQuery* Parent = nullptr;

    int AddFilter(int position, TmpqFilterOper oper, const QString& text, bool truncateDates);
    void DeleteFilters();
    int GetFilterCount() const { return int(filters_.size()); }
    TmpqQueryFilter* Filter(int index);

private:
    QString valueAlias_;
    std::vector<std::unique_ptr<TmpqQueryFilter>> filters_;
};

// A table of a step: its TableName is the alias of a data-model table, which answers every field
// question once bound (through the step's document and its data model).
class OSTRIVO_QUERYWRITER_EXPORT TmpqQueryTable : public TmpqTable {
public:
    QString ClassName() const override { return QStringLiteral("TmpqQueryTable"); }
    bool ReadProperty(const TTextProperty& property) override;

    // The model table behind it; null when there is no document, no model, or no such model table.
    TmpqTable* ModelTable();

    int GetFieldCount() override;
    TmpqField* FieldAt(int index) override;
    QString GetDatabaseName() override;
    void SetDatabaseName(const QString&) override {}
    bool IsFieldIndex(int index) override;
    TmpqField* FieldByName(const QString& name) override;
    TmpqField* FieldByAlias(const QString& alias) override;
    int GetFieldNameIndex(const QString& name) override;
    int GetFieldAliasIndex(const QString& alias) override;
    int CreateField(const QString&, const QString&, TFieldType, int) override { return -1; }

private:
    TmpqTable* bound_ = nullptr;
};

class OSTRIVO_QUERYWRITER_EXPORT TmpqQuery : public TmpqSchema {
public:
    TmpqQuery();
    ~TmpqQuery() override;
    QString ClassName() const override { return QStringLiteral("TmpqQuery"); }
    void WriteProperties(TTextWriter& writer) const override;
    void WriteChildren(TTextWriter& writer) const override;
    bool ReadProperty(const TTextProperty& property) override;
    TmpqPersistent* CreateChild(const QString& className) override;
    bool IsQueryStep() const override { return true; }

    QString QueryName;
    TmpqQueryType QueryType = mpqSelect;
    bool IsDistinct = false;
    TmpqPowerQuery* Document = nullptr;
    // The document's data model, or null.
    TmpqModel* Model() const;

    // A given alias in use: "Error: Table Alias [a] already exists."; none: the numbered alias
    // (Member_1), or for the database name "PARADOX" the plain-first one (Member).
    int CreateTable(const QString& databaseName, const QString& tableName, const QString& alias, bool hasParams) override;
    int AddTable(const QString& tableName, const QString& alias, bool hasParams);
    // Copies the model's joins between the new table and the step's others (when the model auto-joins).
    void AutoJoinTables(const QString& tableName, const QString& alias);
    bool RemoveTable(const QString& alias) override;
    bool RenameTable(int index, const QString& newAlias) override;
    void Assign(TmpqSchema& source) override;

    int AddValue(const QString& tableAlias, const QString& expression, const QString& header);
    QString GetUniqueValueAlias(const QString& alias);
    int GetValueAliasIndex(const QString& alias);
    int GetValueCount() const { return int(values_.size()); }
    TmpqQueryValue* Value(int index);
    // The aliases of the values that are not deleted, in position order.
    QStringList ListValues();
    // The values that are not deleted, in position order.
    std::vector<TmpqQueryValue*> OrderedValues();
    void ClearValues() { values_.clear(); }

protected:
    std::unique_ptr<TmpqTable> MakeTable(const QString& className) override;

private:
    std::vector<std::unique_ptr<TmpqQueryValue>> values_;
};
