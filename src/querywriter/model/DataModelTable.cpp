/*
 * Keeps a model table's fields in a list and finds them by index, name or alias. Deleted fields
 * stay in the list with a mark, so the indexes of the others do not shift; name and alias searches
 * and saving pass over them. When a lookup fails, ShowError decides between raising an error and
 * returning -1 or null.
 */
#include "querywriter/model/DataModelTable.h"

#include "querywriter/model/Model.h"
#include "querywriter/vocabulary/TextCompare.h"

TmpqModel* TmpqDataModelTable::Model() const { return dynamic_cast<TmpqModel*>(Parent); }

void TmpqDataModelTable::WriteProperties(TTextWriter& w) const {
    TmpqTable::WriteProperties(w);
    // A blank name is left out because SetDatabaseName would refuse it when the text is read back.
    if (!databaseName_.isEmpty())
        w.String(QStringLiteral("DatabaseName"), databaseName_);
}

// Since deleted fields are not written, the fields after them have lower indexes once the model is
// read again.
void TmpqDataModelTable::WriteChildren(TTextWriter& w) const {
    for (const auto& f : fields_)
        if (!f->IsDeleted)
            f->WriteTo(w);
}

bool TmpqDataModelTable::ReadProperty(const TTextProperty& p) {
    if (p.name == u"DatabaseName") {
        SetDatabaseName(TextOf(p));
        return true;
    }
    return TmpqTable::ReadProperty(p);
}

// The table keeps ownership of the new field; the caller gets a plain pointer to fill. Another
// class name gives null.
TmpqPersistent* TmpqDataModelTable::CreateChild(const QString& className) {
    if (className != u"TmpqDataModelField")
        return nullptr;
    auto field = std::make_unique<TmpqDataModelField>();
    field->Parent = this;
    fields_.push_back(std::move(field));
    return fields_.back().get();
}

// Checks the range only, so a field marked as deleted is returned too.
TmpqField* TmpqDataModelTable::FieldAt(int index) {
    if (IsFieldIndex(index))
        return fields_[size_t(index)].get();
    if (ShowError)
        throw EmpqError(QStringLiteral("Error: Field Index [%1] does not exist").arg(index));
    return nullptr;
}

void TmpqDataModelTable::SetDatabaseName(const QString& name) {
    if (name.trimmed().isEmpty())
        throw EmpqError(QStringLiteral("Error: Database Name cannot be blank."));
    databaseName_ = name;
    // Works only once Parent is set; a table without a model just keeps the name.
    if (TmpqModel* model = Model())
        model->NoteDatabaseName(name);
}

// The first field that matches and is not deleted wins.
int TmpqDataModelTable::GetFieldNameIndex(const QString& name) {
    for (int i = 0; i < GetFieldCount(); ++i)
        if (!fields_[size_t(i)]->IsDeleted && SameText(fields_[size_t(i)]->FieldName(), name))
            return i;
    if (ShowError)
        throw EmpqError(QStringLiteral("Error: Field Name [%1] does not exist").arg(name));
    return -1;
}

int TmpqDataModelTable::GetFieldAliasIndex(const QString& alias) {
    for (int i = 0; i < GetFieldCount(); ++i)
        if (!fields_[size_t(i)]->IsDeleted && SameText(fields_[size_t(i)]->FieldAlias(), alias))
            return i;
    if (ShowError)
        throw EmpqError(QStringLiteral("Error: Field Alias [%1] does not exist").arg(alias));
    return -1;
}

TmpqField* TmpqDataModelTable::FieldByName(const QString& name) {
    const int i = GetFieldNameIndex(name);
    return i < 0 ? nullptr : fields_[size_t(i)].get();
}

TmpqField* TmpqDataModelTable::FieldByAlias(const QString& alias) {
    const int i = GetFieldAliasIndex(alias);
    return i < 0 ? nullptr : fields_[size_t(i)].get();
}

// Appends without looking for a field of the same name or alias, so the returned index is always
// the last one. The size is held to 16 bits: -1 is stored as 0 and 70000 as 65535.
int TmpqDataModelTable::CreateField(const QString& fieldName, const QString& fieldAlias, TFieldType dataType, int size) {
    auto field = std::make_unique<TmpqDataModelField>();
    field->SetFieldName(fieldName);
    field->SetFieldAlias(fieldAlias);
    field->DataType = dataType;
    field->DataSize = quint16(qBound(0, size, 65535));
    field->Parent = this;
    fields_.push_back(std::move(field));
    return GetFieldCount() - 1;
}
