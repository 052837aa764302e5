#pragma once
// What the edition calculator's files share in reading the database: a query on the calculator's
// connection with money read unrounded (the driver's four decimals), a money field that may be null,
// and a rate row's rounding letter.
#include "db/access/NoBDELiteQuery.h"
#include "dues/calc/CalcComponents.h"
#include "platform/data/Field.h"

#include <QString>

namespace dues::pricing_rows {

inline void PrepareCalcQuery(TLiteQuery& q, const QString& databaseName, const QString& sql) {
    q.SetDatabaseName(databaseName);
    q.BCDRounding = false;
    q.SetSQLText(sql);
}

// The field's money, 0 when it is null.
inline TMoney MoneyOrZero(TDataSet& row, const QString& name) {
    TField* f = row.FieldByName(name);
    return f->IsNull() ? TMoney() : f->AsCurrency();
}

// "N" normal, "U" up, "D" down; empty or any other letter: no rounding.
inline TtvnRoundOffMethod RoundOffMethodOf(const QString& letter) {
    const QString method = letter.trimmed().toUpper();
    return method.startsWith(u'N') ? rmNormal : method.startsWith(u'U') ? rmUp : method.startsWith(u'D') ? rmDown : rmNone;
}

}  // namespace dues::pricing_rows
