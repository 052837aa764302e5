#pragma once
// Reading one payment's rows for its receipt: a field's text, date, money or number, empty (or 0)
// when the data set, its row or the field is missing.
#include "entry/EntryExport.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QString>

class TDatabase;

namespace receipt_fields {

inline TField* FieldOf(TDataSet* ds, const QString& name) {
    return ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(name) : nullptr;
}
inline QString Text(TDataSet* ds, const char* name) {
    TField* f = FieldOf(ds, QString::fromLatin1(name));
    return f ? f->AsString() : QString();
}
inline QDate DateOf(TDataSet* ds, const char* name) {
    TField* f = FieldOf(ds, QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsDateTime().date() : QDate();
}
inline TMoney MoneyOf(TDataSet* ds, const char* name) {
    TField* f = FieldOf(ds, QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsCurrency() : TMoney();
}
inline int IntOf(TDataSet* ds, const char* name) {
    TField* f = FieldOf(ds, QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// A new member's initiation paid at the prior local no longer counts once the receipt is printed: it
// is set to 0 and the member's 'DF' amount recomputed (as the data module's repair does), inside the
// caller's transaction.
OSTRIVO_ENTRY_EXPORT void ClearPriorInitiation(TDatabase& database, int memberId);

}  // namespace receipt_fields
