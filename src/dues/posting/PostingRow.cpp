#include "dues/posting/PostingRow.h"

namespace dues {

// Names are kept in upper case, so one upper-cased copy of the asked name (no copy at all when it is
// upper case already) compares by length and bytes instead of folding case on every entry.
void TPostingRow::Set(const QString& column, const QVariant& value) {
    const QString name = column.toUpper();
    for (auto& [stored, storedValue] : values_)
        if (stored == name) {
            storedValue = value;
            return;
        }
    values_.emplace_back(name, value);
}

QVariant TPostingRow::Value(const QString& column) const {
    const QString name = column.toUpper();
    for (const auto& [stored, value] : values_)
        if (stored == name)
            return value;
    return {};
}

bool TPostingRow::Has(const QString& column) const {
    const QString name = column.toUpper();
    for (const auto& entry : values_)
        if (entry.first == name)
            return true;
    return false;
}

void TPostingRow::Remove(const QString& column) {
    const QString name = column.toUpper();
    std::erase_if(values_, [&](const auto& entry) { return entry.first == name; });
}

QStringList TPostingRow::Columns() const {
    QStringList out;
    for (const auto& entry : values_)
        out << entry.first;
    return out;
}

}  // namespace dues
