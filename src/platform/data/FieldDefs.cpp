/*
 * Keeps an ordered list of column definitions in which each entry carries its own 1-based number,
 * so every change that adds, removes or copies entries ends in Renumber.
 */
#include "platform/data/FieldDefs.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/FieldName.h"

TFieldDefs& TFieldDefs::operator=(const TFieldDefs& other) {
    if (this != &other) {
        defs_ = other.defs_;
        Updated = other.Updated;
        Renumber();
    }
    return *this;
}

// The returned reference points into a vector: a later Add, AddFieldDef or Delete can leave it
// dangling, so finish setting up one definition before adding the next.
TFieldDef& TFieldDefs::Add(const QString& name, TFieldType type, int size, bool required) {
    if (IndexOf(name) >= 0)
        DatabaseError(QStringLiteral("Duplicate field name '%1'").arg(name));
    defs_.emplace_back(name, type, size, required);
    Renumber();
    return defs_.back();
}

TFieldDef& TFieldDefs::AddFieldDef() {
    defs_.emplace_back();
    Renumber();
    return defs_.back();
}

int TFieldDefs::IndexOf(const QString& name) const {
    for (size_t i = 0; i < defs_.size(); ++i)
        if (SameFieldName(defs_[i].Name, name))
            return int(i);
    return -1;
}

TFieldDef* TFieldDefs::FindDef(const QString& name) {
    int i = IndexOf(name);
    return i < 0 ? nullptr : &defs_[size_t(i)];
}

TFieldDef& TFieldDefs::Find(const QString& name) {
    TFieldDef* def = FindDef(name);
    if (!def)
        DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return *def;
}

void TFieldDefs::Delete(int i) {
    defs_.erase(defs_.begin() + i);
    Renumber();
}

QStringList TFieldDefs::Names() const {
    QStringList names;
    for (const TFieldDef& d : defs_)
        names << d.Name;
    return names;
}

// Numbers follow position, not identity: after deleting the second of three columns, the former
// third has number 2.
void TFieldDefs::Renumber() {
    for (size_t i = 0; i < defs_.size(); ++i)
        defs_[i].fieldNo_ = int(i) + 1;
}
