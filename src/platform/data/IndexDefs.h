#pragma once
// Index definitions of a client data set: named orders over ";"-separated field lists.
#include "platform/PlatformExport.h"
#include "platform/data/Set.h"

#include <QString>
#include <QStringList>
#include <vector>

enum TIndexOption { ixPrimary, ixUnique, ixDescending, ixCaseInsensitive, ixExpression, ixNonMaintained };
using TIndexOptions = TSet<TIndexOption>;

struct OSTRIVO_PLATFORM_EXPORT TIndexDef {
    QString Name;
    QString Fields;         // "LAST_NAME;FIRST_NAME"
    QString DescFields;     // fields sorted descending; all of them when empty and ixDescending
    QString CaseInsFields;  // text fields compared ignoring case; all when empty and ixCaseInsensitive
    TIndexOptions Options;
};

class OSTRIVO_PLATFORM_EXPORT TIndexDefs {
public:
    int Count() const { return int(defs_.size()); }
    const TIndexDef& operator[](int i) const { return defs_[size_t(i)]; }
    TIndexDef& operator[](int i) { return defs_[size_t(i)]; }
    TIndexDef& Add(const QString& name, const QString& fields, TIndexOptions options = {});
    // Names compare ignoring case; -1 / nullptr when none.
    int IndexOf(const QString& name) const;
    const TIndexDef* FindIndex(const QString& name) const;
    // Raises "Index 'X' not found".
    const TIndexDef& Find(const QString& name) const;
    void Delete(int i) { defs_.erase(defs_.begin() + i); }
    void Clear() { defs_.clear(); }
    // Kept for callers that refresh the definitions from their data set; the definitions here are
    // always current.
    void Update() { Updated = true; }
    bool Updated = true;

    auto begin() const { return defs_.begin(); }
    auto end() const { return defs_.end(); }

private:
    std::vector<TIndexDef> defs_;
};

// Splits "A; B;;C" into {"A", "B", "C"}.
OSTRIVO_PLATFORM_EXPORT QStringList SplitFieldNames(const QString& names);
