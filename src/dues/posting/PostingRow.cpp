#include "dues/posting/PostingRow.h"

namespace dues {

void TPostingRow::Set(const QString& column, const QVariant& value) {
    for (auto& [name, stored] : values_)
        if (name.compare(column, Qt::CaseInsensitive) == 0) {
            stored = value;
            return;
        }
    values_.emplace_back(column.toUpper(), value);
}

QVariant TPostingRow::Value(const QString& column) const {
    for (const auto& [name, stored] : values_)
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return stored;
    return {};
}

bool TPostingRow::Has(const QString& column) const {
    for (const auto& [name, stored] : values_)
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TPostingRow::Remove(const QString& column) {
    std::erase_if(values_, [&](const auto& entry) { return entry.first.compare(column, Qt::CaseInsensitive) == 0; });
}

QStringList TPostingRow::Columns() const {
    QStringList out;
    for (const auto& entry : values_)
        out << entry.first;
    return out;
}

}  // namespace dues
