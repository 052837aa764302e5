#pragma once
// The texts the designer shows and the generator writes for the writer's enumerations.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/vocabulary/mpqTypes.h"
#include "platform/data/FieldType.h"

#include <QString>

OSTRIVO_QUERYWRITER_EXPORT QString ShowText(TmpqShow show);
// "SUM(" ... "AVG(" for the shown aggregates (the hidden ones too when asked), "CAST(LIST(" for the
// list; empty for the rest.
OSTRIVO_QUERYWRITER_EXPORT QString AggregateText(TmpqShow show, bool includeHidden);
// The SQL word of a filter operator; not-equal is "IS DISTINCT FROM" on an engine of version 2.0
// or later (`engineVersion` 200 or more, as FBVersion gives it), else "<>".
OSTRIVO_QUERYWRITER_EXPORT QString FilterOperText(TmpqFilterOper oper, int engineVersion);
OSTRIVO_QUERYWRITER_EXPORT QString JoinOperText(TmpqJoinOper oper);
OSTRIVO_QUERYWRITER_EXPORT QString JoinTypeText(TmpqJoinType type);
OSTRIVO_QUERYWRITER_EXPORT QString SortText(TmpqSort sort, bool showUnsorted);
OSTRIVO_QUERYWRITER_EXPORT QString BooleanText(bool value);
OSTRIVO_QUERYWRITER_EXPORT QString AlignmentText(int alignment);
// Qt's alignment flag for left 0, right 1, centre 2.
OSTRIVO_QUERYWRITER_EXPORT int AlignmentToDrawFormat(int alignment);
// The report section slot that pairs with a header or footer slot; -1 for one that has none.
OSTRIVO_QUERYWRITER_EXPORT int PairedSectionSlot(int slot);

// Values of these field types are written quoted, as numbers, as dates.
OSTRIVO_QUERYWRITER_EXPORT bool IsQuotedFieldType(TFieldType type);
OSTRIVO_QUERYWRITER_EXPORT bool IsNumericFieldType(TFieldType type);
OSTRIVO_QUERYWRITER_EXPORT bool IsDateFieldType(TFieldType type);

// The field type of a stored name ("ftString"); names of kinds the program lacks read as their
// nearest kind ("ftWord" as ftInteger), unknown names as ftUnknown.
OSTRIVO_QUERYWRITER_EXPORT TFieldType FieldTypeFromName(const QString& name);

inline int IntMin(int a, int b) { return a < b ? a : b; }
inline int IntMax(int a, int b) { return a > b ? a : b; }
inline bool PointInBounds(int x, int y, int left, int top, int right, int bottom) {
    return left <= x && x <= right && top <= y && y <= bottom;
}
// A length laid out at 96 pixels per inch at the application's scaling.
OSTRIVO_QUERYWRITER_EXPORT int ScaleToScreen(int value);
