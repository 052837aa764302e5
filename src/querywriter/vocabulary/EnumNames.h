#pragma once
// The identifiers of the writer's enumerations, as files store them ("mpqJoinLeft"), and back.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <QStringList>

// Every value name of an enumeration, in ordinal order.
template <class E>
const QStringList& EnumNames();

#define OSTRIVO_MPQ_ENUM_NAMES(E) template <> OSTRIVO_QUERYWRITER_EXPORT const QStringList& EnumNames<E>();
OSTRIVO_MPQ_ENUM_NAMES(TmpqDatabase)
OSTRIVO_MPQ_ENUM_NAMES(TmpqQueryType)
OSTRIVO_MPQ_ENUM_NAMES(TmpqFilterOper)
OSTRIVO_MPQ_ENUM_NAMES(TmpqJoinMethod)
OSTRIVO_MPQ_ENUM_NAMES(TmpqJoinOper)
OSTRIVO_MPQ_ENUM_NAMES(TmpqJoinType)
OSTRIVO_MPQ_ENUM_NAMES(TmpqShow)
OSTRIVO_MPQ_ENUM_NAMES(TmpqSort)
OSTRIVO_MPQ_ENUM_NAMES(TmpqQuoteType)
OSTRIVO_MPQ_ENUM_NAMES(TmpqHelpMode)
OSTRIVO_MPQ_ENUM_NAMES(TAlignment)
#undef OSTRIVO_MPQ_ENUM_NAMES

// The name of a value; empty for one outside the enumeration.
template <class E>
QString EnumName(E value) {
    return EnumNames<E>().value(int(value));
}

// The value of a name (compared ignoring case); false when the enumeration has no such name.
template <class E>
bool EnumFromName(const QString& name, E& value) {
    const QStringList& names = EnumNames<E>();
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            value = E(i);
            return true;
        }
    return false;
}

// Empties the list and adds every value name of the enumeration from character `firstChar` on
// (1-based, so 4 cuts the "mpq" of "mpqShowSum").
template <class E>
void EnumNamesToList(int firstChar, QStringList& list) {
    list.clear();
    for (const QString& name : EnumNames<E>())
        list << name.mid(qMax(firstChar, 1) - 1);
}
