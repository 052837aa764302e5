/*
 * Holds a data set's columns in a vector of owning pointers whose order is the column order, and
 * finds them by a linear search on name or address. Adding a field links it to the data set and
 * releasing it clears that link, so the back pointer follows ownership.
 */
#include "platform/data/Fields.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/FieldName.h"

#include <algorithm>

TField* TFields::FindField(const QString& name) const {
    for (const auto& f : fields_)
        if (SameFieldName(f->FieldName(), name))
            return f.get();
    return nullptr;
}

TField* TFields::FieldByName(const QString& name) const {
    TField* f = FindField(name);
    if (!f)
        DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return f;
}

int TFields::IndexOf(const TField* field) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].get() == field)
            return int(i);
    return -1;
}

QStringList TFields::Names() const {
    QStringList names;
    for (const auto& f : fields_)
        names << f->FieldName();
    return names;
}

TField* TFields::Add(std::unique_ptr<TField> field) {
    // Unnamed fields skip the duplicate check, so several may stand side by side.
    if (!field->FieldName().isEmpty() && FindField(field->FieldName()))
        DatabaseError(QStringLiteral("Duplicate field name '%1'").arg(field->FieldName()));
    field->dataSet_ = dataSet_;
    fields_.push_back(std::move(field));
    return fields_.back().get();
}

std::unique_ptr<TField> TFields::Release(TField* field) {
    int i = IndexOf(field);
    if (i < 0)
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the field.
    std::unique_ptr<TField> owned = std::move(fields_[size_t(i)]);
    fields_.erase(fields_.begin() + i);
    owned->dataSet_ = nullptr;
    return owned;
}

void TFields::Remove(TField* field) { Release(field); }

void TFields::Clear() { fields_.clear(); }

void TFields::Move(int from, int to) {
    if (from == to || from < 0 || from >= Count())
        return;
    // The target index counts after the removal: moving 0 to 2 in A, B, C gives B, C, A.
    to = std::clamp(to, 0, Count() - 1);
    std::unique_ptr<TField> f = std::move(fields_[size_t(from)]);
    fields_.erase(fields_.begin() + from);
    fields_.insert(fields_.begin() + to, std::move(f));
}
