#pragma once
// The objects that describe both the data model and each query step: a schema owning tables with
// fields, and joins made of field pairs. Removing never frees an object: it is marked deleted, every
// lookup skips it and files never hold it. Lookups by name or alias ignore letter case; with
// ShowError a miss raises EmpqError, without it gives -1 or null.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/schema/PersistentObject.h"
#include "querywriter/vocabulary/mpqTypes.h"
#include "platform/data/FieldType.h"

#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class TmpqSchema;
class TmpqTable;
class TmpqJoin;

class OSTRIVO_QUERYWRITER_EXPORT TmpqField : public TmpqPersistent {
public:
    QString ClassName() const override { return QStringLiteral("TmpqField"); }
    void WriteProperties(TTextWriter& writer) const override;
    bool ReadProperty(const TTextProperty& property) override;

    const QString& FieldAlias() const { return fieldAlias_; }
    void SetFieldAlias(const QString& alias);  // blank: "Error: Field Alias cannot be blank."
    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);  // blank: "Error: Field Name cannot be blank."
    TFieldType DataType = TFieldType::ftString;
    quint16 DataSize = 0;
    TAlignment Alignment = taLeftJustify;
    QString Format;
    QString Lookup;
    bool IsKey = false;
    bool IsReadOnly = false;
    bool IsNullable = true;
    quint16 Position = 0;

    TmpqTable* Parent = nullptr;
    bool IsDeleted = false;
    bool IsSelected = false;

private:
    QString fieldAlias_, fieldName_;
};

class OSTRIVO_QUERYWRITER_EXPORT TmpqTable : public TmpqPersistent {
public:
    void WriteProperties(TTextWriter& writer) const override;
    bool ReadProperty(const TTextProperty& property) override;

    const QString& TableAlias() const { return tableAlias_; }
    void SetTableAlias(const QString& alias);  // empty: "Error: Table Alias cannot be blank."
    const QString& TableName() const { return tableName_; }
    void SetTableName(const QString& name);  // empty: "Error: Table Name cannot be blank."
    int Left = 0, Top = 0, Height = 165, Width = 115;
    bool Sorted = false;
    bool HasParams = false;
    QString ParameterList;

    TmpqSchema* Parent = nullptr;
    bool IsDeleted = false;
    bool ShowError = true;

    virtual int GetFieldCount() = 0;
    virtual TmpqField* FieldAt(int index) = 0;
    virtual QString GetDatabaseName() = 0;
    virtual void SetDatabaseName(const QString& name) = 0;
    virtual bool IsFieldIndex(int index) = 0;
    virtual TmpqField* FieldByName(const QString& name) = 0;
    virtual TmpqField* FieldByAlias(const QString& alias) = 0;
    virtual int GetFieldNameIndex(const QString& name) = 0;
    virtual int GetFieldAliasIndex(const QString& alias) = 0;
    virtual int CreateField(const QString& fieldName, const QString& fieldAlias, TFieldType dataType, int size) = 0;

private:
    QString tableAlias_, tableName_;
};

class OSTRIVO_QUERYWRITER_EXPORT TmpqJoinField : public TmpqPersistent {
public:
    QString ClassName() const override { return QStringLiteral("TmpqJoinField"); }
    void WriteProperties(TTextWriter& writer) const override;
    bool ReadProperty(const TTextProperty& property) override;

    QString LeftFieldAlias, RightFieldAlias;
    TmpqJoinOper JoinOper = mpqJoinEqual;
    TmpqJoin* Parent = nullptr;
    bool IsDeleted = false;
    bool IsSelected = false;
};

class OSTRIVO_QUERYWRITER_EXPORT TmpqJoin : public TmpqPersistent {
public:
    QString ClassName() const override { return QStringLiteral("TmpqJoin"); }
    void WriteProperties(TTextWriter& writer) const override;
    void WriteChildren(TTextWriter& writer) const override;
    bool ReadProperty(const TTextProperty& property) override;
    TmpqPersistent* CreateChild(const QString& className) override;

    QString LeftTableAlias, RightTableAlias;
    TmpqJoinType JoinType = mpqJoinInner;
    quint8 Sequence = 0;
    QString AddedJoinCondition;
    bool NoDefaultJoinCondition = false;
    TmpqSchema* Parent = nullptr;
    bool IsDeleted = false;
    bool ShowError = true;
    bool IsProcessed = false;

    int AddField(const QString& leftFieldAlias, TmpqJoinOper oper, const QString& rightFieldAlias);
    // The first pair that is not deleted between the two fields, either way round; -1 when none.
    int GetFieldIndex(const QString& left, const QString& right);
    // Marks the pair deleted, and the join too when no pair is left.
    void RemoveJoinField(int index);
    int GetFieldCount() const { return int(fields_.size()); }
    TmpqJoinField* Field(int index);
    bool IsFieldIndex(int index) const { return index >= 0 && index < GetFieldCount(); }

private:
    std::vector<std::unique_ptr<TmpqJoinField>> fields_;
};

class OSTRIVO_QUERYWRITER_EXPORT TmpqSchema : public TmpqPersistent {
public:
    ~TmpqSchema() override;
    void WriteChildren(TTextWriter& writer) const override;
    TmpqPersistent* CreateChild(const QString& className) override;

    bool ShowError = true;

    int GetTableCount() const { return int(tables_.size()); }
    int GetJoinCount() const { return int(joins_.size()); }
    TmpqTable* Table(int index);
    TmpqJoin* Join(int index);
    TmpqTable* TableByAlias(const QString& alias);
    TmpqTable* TableByName(const QString& name);
    int GetTableAliasIndex(const QString& alias);
    int GetTableNameIndex(const QString& name);
    int GetJoinIndex(const QString& leftAlias, const QString& rightAlias);
    // -1 (no message) when either alias is unknown.
    int AddJoin(const QString& leftAlias, TmpqJoinType joinType, const QString& rightAlias, int sequence,
                const QString& addedJoinCondition, bool noDefaultJoinCondition);
    // (join, pair) of the first selected field pair, (-1, -1) when none; with clear the mark is removed.
    std::pair<int, int> GetSelectedJoin(bool clear);
    QStringList ListTables() const;
    QStringList ListFields(const QString& alias);
    void ClearTables();
    void ClearJoins();
    // Copies another schema's tables (and their fields, unless it is a query step) and its joins.
    virtual void Assign(TmpqSchema& source);

    virtual int CreateTable(const QString& databaseName, const QString& tableName, const QString& tableAlias,
                            bool hasParams) = 0;
    virtual bool RemoveTable(const QString& tableAlias);
    virtual bool RenameTable(int tableIndex, const QString& newAlias);
    // Query steps copy tables without their fields.
    virtual bool IsQueryStep() const { return false; }

    // A new alias for a table name: MEMBER gives Member (plain first) or Member_1 (numbered).
    QString NewTableAlias(const QString& tableName, bool numbered);

protected:
    // Appends a table made by the schema's own CreateTable or by reading a file.
    void AppendTable(std::unique_ptr<TmpqTable> table);
    // A table child of the given class read from a file; null when the schema holds no such class.
    virtual std::unique_ptr<TmpqTable> MakeTable(const QString& className) = 0;

    std::vector<std::unique_ptr<TmpqTable>> tables_;
    std::vector<std::unique_ptr<TmpqJoin>> joins_;
};

// The stem of a table's alias: file endings and owner prefixes cut off, one-case names capitalised
// (member.dbf gives Member, dbo.Employees Employees, MemberUnion stays).
OSTRIVO_QUERYWRITER_EXPORT QString TableAliasStem(const QString& tableName);
// A one-case text in lower case with a capital first letter; mixed case unchanged.
OSTRIVO_QUERYWRITER_EXPORT QString CapitalizeOneCase(const QString& text);
