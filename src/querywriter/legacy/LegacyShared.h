#pragma once
// What both older layouts read alike: table names matched to the data model, the filter texts of a
// value, the older field-type and section numbering, colours and measures.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/vocabulary/mpqTypes.h"
#include "platform/data/FieldType.h"

#include <QString>

class TmrwReport;
class TmpqQueryValue;

namespace legacy {

// The layout this reader works at (the screen of the older program).
inline constexpr int kScreenPixelsPerInch = 96;

// A measure written at `filePpi` at the screen's resolution, rounded down.
OSTRIVO_QUERYWRITER_EXPORT int ToScreen(int value, int filePpi);
// Versions as numbers ("10.0" is above "3.1"); a text that is no number reads 0.
OSTRIVO_QUERYWRITER_EXPORT double VersionNumber(const QString& text);
// The data model's alias of a table name, else the name without its ".DB" ending or "DBO." owner.
OSTRIVO_QUERYWRITER_EXPORT QString MatchTableName(TmrwReport& report, const QString& tableName);
// One filter position from a stored "|"-separated filter text (blank: nothing).
OSTRIVO_QUERYWRITER_EXPORT void AddFilterText(TmpqQueryValue& value, int position, const QString& text);
// The older numbering of field types, as stored (above 13 already moved up by one by the caller).
OSTRIVO_QUERYWRITER_EXPORT TFieldType FieldTypeFromOrdinal(int ordinal);
// The older section numbering: report header 0, page header 1, group header 2, detail 3, group
// footer 4, report footer 5, page footer 6.
OSTRIVO_QUERYWRITER_EXPORT void SectionFromCode(int code, TmpqSectionType& type, TmpqSectionMode& mode);
// A colour by name or number (system colours of the older form carry 0xFF in the high byte).
OSTRIVO_QUERYWRITER_EXPORT quint32 ColorOf(const QString& text);
// Messages: the writer's error box, and the application's exception and information boxes.
OSTRIVO_QUERYWRITER_EXPORT void ErrorBox(const QString& message);
OSTRIVO_QUERYWRITER_EXPORT void ExceptionBox(const QString& message);
OSTRIVO_QUERYWRITER_EXPORT void InformationBox(const QString& message);

}  // namespace legacy
