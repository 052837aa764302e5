/*
 * Keeps a list of index definitions that are looked up by name without regard to case, and splits
 * the field lists they hold. Lookups scan the list in order, which also guards against duplicate
 * names.
 */
#include "platform/data/IndexDefs.h"

#include "platform/data/DatabaseError.h"

// The returned reference points into a vector, so a later Add or Delete may invalidate it; don't
// hold on to it.
TIndexDef& TIndexDefs::Add(const QString& name, const QString& fields, TIndexOptions options) {
    if (IndexOf(name) >= 0)
        DatabaseError(QStringLiteral("Duplicate index name '%1'").arg(name));
    defs_.push_back(TIndexDef{name, fields, QString(), QString(), options});
    return defs_.back();
}

int TIndexDefs::IndexOf(const QString& name) const {
    for (size_t i = 0; i < defs_.size(); ++i)
        if (defs_[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const TIndexDef* TIndexDefs::FindIndex(const QString& name) const {
    int i = IndexOf(name);
    return i < 0 ? nullptr : &defs_[size_t(i)];
}

const TIndexDef& TIndexDefs::Find(const QString& name) const {
    const TIndexDef* def = FindIndex(name);
    if (!def)
        DatabaseError(QStringLiteral("Index '%1' not found").arg(name));
    return *def;
}

QStringList SplitFieldNames(const QString& names) {
    QStringList out;
    for (const QString& part : names.split(u';')) {
        QString name = part.trimmed();
        // Empty parts are dropped, so a trailing semicolon adds no blank field.
        if (!name.isEmpty())
            out << name;
    }
    return out;
}
