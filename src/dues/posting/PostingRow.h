#pragma once
// One row of a table that the posting engine is about to write: the columns set so far, in the order
// they were set, with typed values (QVariant of QString, int, QDate, QDateTime, TMoney; an invalid
// QVariant writes NULL). The engine's writers build their statements from it; the edition layers set
// their columns on it between the engine's steps.
#include "dues/DuesExport.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace dues {

class OSTRIVO_DUES_EXPORT TPostingRow {
public:
    void Set(const QString& column, const QVariant& value);
    // Adds a column that the row does not hold yet, named in upper case already (a writer's own
    // list of distinct columns): no search and no case folding.
    void AddNew(const QString& upperCaseColumn, const QVariant& value) { values_.emplace_back(upperCaseColumn, value); }
    void Reserve(size_t columns) { values_.reserve(columns); }
    // The value set for the column; an invalid QVariant when it was not set or set to NULL.
    QVariant Value(const QString& column) const;
    QString Text(const QString& column) const { return Value(column).toString(); }
    bool Has(const QString& column) const;
    void Remove(const QString& column);
    void Clear() { values_.clear(); }
    bool Empty() const { return values_.empty(); }
    const std::vector<std::pair<QString, QVariant>>& Values() const { return values_; }
    QStringList Columns() const;

private:
    std::vector<std::pair<QString, QVariant>> values_;
};

}  // namespace dues
