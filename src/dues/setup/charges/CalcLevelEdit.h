#pragma once
// What "Edit Charge Item" writes into one calculation object from its widgets, without the widgets:
// the entries of a range or case list (each with its amount and, optionally, the second calculation
// it hands over to), the details every object has (minimum, maximum, rounding) and, for a list, the
// member field it looks up. Bad text is refused with a word and the object is left as it was.
#include "dues/DuesExport.h"
#include "dues/calc/CalcLookups.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDatabase;

namespace dues {

class TCalcOwner;

// One entry as its grid row shows it; a case entry uses From as its value and leaves To empty.
struct OSTRIVO_DUES_EXPORT TCalcListRow {
    QString From;
    QString To;
    QString Amount;
    QString CalcName;  // the entry's second calculation, empty for none
};

struct OSTRIVO_DUES_EXPORT TCalcDetails {
    bool UseMin = false;
    bool UseMax = false;
    QString Min;
    QString Max;
    int RoundOffMethod = 0;  // "Normal (Nearest)", "None", "Up always", "Down always"
    int DecimalPlaces = 2;
};

// The lookup panel: the data type's number ("Character" 1, "Integer" 3, "Number" 6, "Date" 9,
// "Time" 10), the data source ("MemberDS", "Member_WorkDS", "Member_HistoryDS") and the field.
struct OSTRIVO_DUES_EXPORT TCalcLookupSetting {
    int DataType = 1;
    QString Table;
    QString Field;
};

OSTRIVO_DUES_EXPORT QStringList RoundOffMethodCaptions();
OSTRIVO_DUES_EXPORT QList<QPair<QString, int>> LookupDataTypeChoices();
OSTRIVO_DUES_EXPORT QList<QPair<QString, QString>> LookupTableChoices();
// The table a lookup data source reads (for its field list).
OSTRIVO_DUES_EXPORT QString LookupTableName(const QString& dataSourceName);

// The field names of the table a lookup data source reads, in the table's order.
OSTRIVO_DUES_EXPORT QStringList LookupFieldNames(TDatabase& database, const QString& dataSourceName);

OSTRIVO_DUES_EXPORT QList<TCalcListRow> ListRows(const TtvnCustomLookupListCalc& calc);
// Replaces the object's entries by the rows. Refused (nothing changed): an amount that is not one,
// an empty value, a second calculation that names no object of the owner or the object itself.
OSTRIVO_DUES_EXPORT void WriteListRows(TtvnCustomLookupListCalc& calc, const QList<TCalcListRow>& rows);

OSTRIVO_DUES_EXPORT TCalcDetails DetailsOf(const TtvnCustomCalc& calc);
OSTRIVO_DUES_EXPORT void WriteDetails(TtvnCustomCalc& calc, const TCalcDetails& details);

OSTRIVO_DUES_EXPORT TCalcLookupSetting LookupOf(const TtvnCustomLookupCalc& calc);
// An unknown data source or data type is refused, nothing changed.
OSTRIVO_DUES_EXPORT void WriteLookup(TtvnCustomLookupCalc& calc, const TCalcLookupSetting& setting);

}  // namespace dues
