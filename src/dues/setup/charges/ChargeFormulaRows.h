#pragma once
// The formula grid of the charge property manager without its window: the rate rows (CALC_FORMULA)
// of the current item as the grid's text cells, a new row's defaults, the grid's choices, and the
// cells read back into rows, a bad value refused with a word.
#include "dues/DuesExport.h"
#include "dues/setup/charges/ChargeSetupRows.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TDatabase;

namespace dues {

// One row as the grid edits it.
struct OSTRIVO_DUES_EXPORT TFormulaCells {
    QString CalcType;  // a code of FormulaCalcTypes()
    QString FlatAmount;
    QString EffectiveDate;  // "m/d/yyyy", empty for none
    QString LookupValue;
    QString MaxAmt, MinAmt;
    QString Multiplier;
    QString DecimalPlaces;
    QString RoundMethod;
};

// "Flat Amount" = "A", "Percentage of Gross" = "G", "Hourly Rate * multiplier" = "H", "Count" = "C",
// "Amount per Hour Worked" = "R".
OSTRIVO_DUES_EXPORT QList<QPair<QString, QString>> FormulaCalcTypes();
// "DEFAULT", then every job class code.
OSTRIVO_DUES_EXPORT QStringList FormulaLookupChoices(TDatabase& database);
// A new row of the current item: flat, "DEFAULT", rounded normally ("N") to 2 places.
OSTRIVO_DUES_EXPORT TFormulaCells NewFormulaCells();
OSTRIVO_DUES_EXPORT TFormulaCells FormulaCellsOf(const TRateRow& row);
// Refused (EChargeSetupError): an unknown type, an empty lookup value, a date, multiplier or number of
// places that is not one, an amount that is not one.
OSTRIVO_DUES_EXPORT TRateRow FormulaRowOf(const TFormulaCells& cells);

}  // namespace dues
