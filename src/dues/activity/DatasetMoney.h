#pragma once
// Money read from the open transaction's data sets, for the module's own sources.
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/Money.h"

namespace dues {

// A money column of the current row; zero when the set is closed or empty, the column is missing or
// NULL.
inline TMoney Money(TDataSet& ds, const char* name) {
    TField* f = ds.Active() && !ds.IsEmpty() ? ds.FindField(QString::fromLatin1(name)) : nullptr;
    return f && !f->IsNull() ? f->AsCurrency() : TMoney();
}

inline TMoney Magnitude(TMoney m) { return m < TMoney() ? -m : m; }

}  // namespace dues
