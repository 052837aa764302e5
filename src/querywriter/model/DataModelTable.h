/*
 * Declares the table and field kinds a data model is made of. A table owns its fields, hands out
 * plain pointers to them, and reaches its model through its parent to report database names. The
 * ClassName texts are what the reading code compares against when it creates objects, so changing
 * one breaks the reading of saved models.
 */
#pragma once
// The data model's tables and fields: what users may query, under which aliases.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/schema/SchemaObjects.h"

class TmpqModel;

class OSTRIVO_QUERYWRITER_EXPORT TmpqDataModelField : public TmpqField {
public:
    QString ClassName() const override { return QStringLiteral("TmpqDataModelField"); }
};

class OSTRIVO_QUERYWRITER_EXPORT TmpqDataModelTable : public TmpqTable {
public:
    QString ClassName() const override { return QStringLiteral("TmpqDataModelTable"); }
    void WriteProperties(TTextWriter& writer) const override;
    void WriteChildren(TTextWriter& writer) const override;
    bool ReadProperty(const TTextProperty& property) override;
    TmpqPersistent* CreateChild(const QString& className) override;

    // Counts fields marked as deleted too, so loops over the index must test IsDeleted themselves.
    int GetFieldCount() override { return int(fields_.size()); }
    TmpqField* FieldAt(int index) override;
    QString GetDatabaseName() override { return databaseName_; }
    // A blank name: "Error: Database Name cannot be blank."; a new name joins the model's list.
    void SetDatabaseName(const QString& name) override;
    bool IsFieldIndex(int index) override { return index >= 0 && index < GetFieldCount(); }
    TmpqField* FieldByName(const QString& name) override;
    TmpqField* FieldByAlias(const QString& alias) override;
    int GetFieldNameIndex(const QString& name) override;
    int GetFieldAliasIndex(const QString& alias) override;
    int CreateField(const QString& fieldName, const QString& fieldAlias, TFieldType dataType, int size) override;

    TmpqModel* Model() const;

private:
    // Fields are only ever appended, and holding them by pointer keeps their addresses valid while
    // the list grows.
    std::vector<std::unique_ptr<TmpqDataModelField>> fields_;
    QString databaseName_;
};
