#pragma once
// The module's short reads of its data sets' fields: a field by name, a money column of the current
// row, money out of a value a statement read, and the one tolerance below which an amount counts as
// none.
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/FieldType.h"
#include "platform/data/Money.h"

#include <QVariant>

namespace dues {

// A tenth of a cent: an amount whose magnitude is at most this is no amount (a balanced payment, a
// charge total that applies nothing).
inline constexpr TMoney kMoneyTolerance = TMoney::FromTicks(10);

// The field of the data set; a missing field raises the data set's error.
inline TField* F(TDataSet& ds, const char* name) { return ds.FieldByName(QString::fromLatin1(name)); }

// A money column of the current row; zero when the set is closed or empty, the column is missing or
// NULL.
inline TMoney Money(TDataSet& ds, const QString& name) {
    TField* f = ds.Active() && !ds.IsEmpty() ? ds.FindField(name) : nullptr;
    return f && !f->IsNull() ? f->AsCurrency() : TMoney();
}
inline TMoney Money(TDataSet& ds, const char* name) { return Money(ds, QString::fromLatin1(name)); }

// Money of a value a statement read (exact for a decimal or its text); zero for NULL.
inline TMoney MoneyValue(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return TMoney();
    return ConvertToFieldType(value, TFieldType::ftCurrency).value<TMoney>();
}

inline TMoney Magnitude(TMoney m) { return m < TMoney() ? -m : m; }

}  // namespace dues
