/*
 * Decides how the rate rows of a charge item look and behave, without touching the database. The
 * item's three use flags (lookup values, effective dates, formulas) and its charge code drive the
 * grid's columns, filter, order and the locks on the charge editors. A new row takes its defaults
 * from a TLastRate that the caller holds; PostRateRow normalises a finished row and updates that
 * TLastRate, so each posted row shapes the next new one.
 */
#include "dues/setup/charges/ChargeRateRules.h"

#include "dues/setup/charges/ChargeSetupText.h"
#include "dues/setup/charges/ChargeTypeEditor.h"

namespace dues {

const QString TChargeRateRules::kCountOnlyForDeathBenefits =
    QStringLiteral("Cannot assign formula \"Count (C)\" to a non-Death Benefits charge");

bool TChargeRateRules::IsCouncilItem(const QString& chargeCode, int itemNumber) {
    return chargeCode == QLatin1String("D") && itemNumber == 4;
}

// Columns are appended in display order: lookup value, effective date, then either the formula
// columns or a single rate column. Captions and locks are then set from the code, item number and
// protection, whatever the grid shows.
TRateDisplay TChargeRateRules::ConfigureRateDisplay(const TChargeRow& item, bool showDetailOptions, bool hideJobClassColumn) {
    TRateDisplay d;
    const bool lookups = item.UsesLookupValues();
    const bool dates = item.UsesEffectiveDates();
    const bool formulas = item.UsesFormulas();
    const bool db = IsDeathBenefits(item.ChargeCode);
    const bool council = IsCouncilItem(item.ChargeCode, item.ItemNumber);
    // The minimum, maximum and roundoff columns need both the formula flag and the user's option;
    // the option alone adds nothing.
    const bool details = formulas && showDetailOptions;
    d.ShowGrid = formulas || lookups || dates;
    d.ShowSortPanel = lookups && dates;
    // Death benefits are left out here because they get the same field as a "Count" column below,
    // and they get it even when the item's lookup flag is off.
    if (lookups && !db && !hideJobClassColumn)
        d.Columns << (council ? TRateColumn{QStringLiteral("FORMULA_LOOKUP_VALUE"), QStringLiteral("Council"), 9, QStringLiteral("Council")}
                              : TRateColumn{QStringLiteral("FORMULA_LOOKUP_VALUE"), QStringLiteral("Job Class"), 9, QStringLiteral("JobClass")});
    if (db)
        d.Columns << TRateColumn{QStringLiteral("FORMULA_LOOKUP_VALUE"), QStringLiteral("Count"), 9, QStringLiteral("Count")};
    if (dates)
        d.Columns << TRateColumn{QStringLiteral("EFFECTIVE_DATE"), QStringLiteral("Effective~Date"), 14, QString()};
    if (formulas) {
        d.Columns << TRateColumn{QStringLiteral("CALCULATION_TYPE_CODE"), QStringLiteral("Type"), 30, QStringLiteral("Type")}
                  << TRateColumn{QStringLiteral("MULTIPLIER"), QStringLiteral("Multiplier"), 10, QString()}
                  << TRateColumn{QStringLiteral("CONSTANT_AMOUNT"), QStringLiteral("Constant~Amount"), 12, QString()};
        if (details)
            d.Columns << TRateColumn{QStringLiteral("MIN_AMT"), QStringLiteral("Minimum"), 9, QString()}
                      << TRateColumn{QStringLiteral("MAX_AMT"), QStringLiteral("Maximum"), 10, QString()}
                      << TRateColumn{QStringLiteral("ROUNDOFF_METHOD"), QStringLiteral("Roundoff"), 8, QStringLiteral("Roundoff")}
                      << TRateColumn{QStringLiteral("ROUNDOFF_DECIMAL_PLACES"), QStringLiteral("Places"), 6, QString()};
    } else {
        d.Columns << TRateColumn{QStringLiteral("CONSTANT_AMOUNT"), QStringLiteral("Rate"), 12, QString()};
    }
    // Each switched-off feature narrows the rows to its neutral value. With lookups off and dates
    // on, the filter is just FORMULA_LOOKUP_VALUE = 'DEFAULT'; with both on it stays empty and
    // every row passes. RowShown applies the same conditions to rows in memory, so the two must
    // change together.
    QStringList filter;
    if (!lookups)
        filter << QStringLiteral("FORMULA_LOOKUP_VALUE = 'DEFAULT'");
    if (!dates)
        filter << QStringLiteral("((EFFECTIVE_DATE IS NULL) or (EFFECTIVE_DATE < '1/1/1950'))");
    d.Filter = filter.join(QStringLiteral(" and "));
    // Only an item with dates and no lookup values starts in date order; with both, the sort panel
    // is shown and category order is the start.
    d.Index = d.ShowSortPanel ? TRateIndex::ByCategory : (dates ? TRateIndex::ByDate : TRateIndex::ByCategory);
    d.LookupCaption = db ? QStringLiteral("Use Counts") : council ? QStringLiteral("Use Council #'s") : QStringLiteral("Use Job Classes");
    d.SortCaption = council ? QStringLiteral("Council") : QStringLiteral("Job Class");
    // Items of "D" from 5 up keep their description and receipt code editable even when the charge
    // type is protected; items up to 4 do not.
    const bool openBasicItem = item.ChargeCode == QLatin1String("D") && item.ItemNumber >= 5;
    d.CodeReadOnly = item.Protected() && !item.IsNew;
    d.DescriptionReadOnly = d.IoCodeReadOnly = item.Protected() && !openBasicItem;
    d.ActiveReadOnly = item.Protected() && (item.IoCode == QLatin1String("1") || item.IoCode == QLatin1String("3"));
    d.UserInputsCostReadOnly = item.ChargeCode == QLatin1String("D");
    d.EffectiveDatesEnabled = item.ChargeCode != QLatin1String("D") && item.ChargeCode != QLatin1String("W");
    d.DetailOptionsEnabled = formulas;
    d.AdvancedOptionsVisible = !db;
    return d;
}

// Null dates and dates before 1950 both count as undated here, as in the display's filter text.
bool TChargeRateRules::RowShown(const TChargeRow& item, const TRateRow& row) {
    if (!item.UsesLookupValues() && row.FormulaLookupValue != QLatin1String("DEFAULT"))
        return false;
    if (!item.UsesEffectiveDates() && !IsNoEffectiveDate(row.EffectiveDate))
        return false;
    return true;
}

QList<std::pair<QString, QString>> TChargeRateRules::CalculationTypes(const QString& chargeCode) {
    QList<std::pair<QString, QString>> types{{QStringLiteral("Constant Amount (A)"), QStringLiteral("A")},
                                             {QStringLiteral("(G) % of Gross + Constant "), QStringLiteral("G")},
                                             {QStringLiteral("(H) % of Hourly Rate + Constant"), QStringLiteral("H")},
                                             {QStringLiteral("(R) Amount per Hour Worked + Constant "), QStringLiteral("R")}};
    if (IsDeathBenefits(chargeCode))
        types << std::pair{QStringLiteral("Count (C)"), QStringLiteral("C")};
    return types;
}

QList<std::pair<QString, QString>> TChargeRateRules::RoundoffMethods() {
    return {{QStringLiteral("Round"), QStringLiteral("N")}, {QStringLiteral("Down"), QStringLiteral("D")}, {QStringLiteral("Up"), QStringLiteral("U")}};
}

// For "DB" the next count is the last one plus 100: after "0100" it proposes "200", which
// PostRateRow pads to "0200". If the last category is not a number, as before the first post, the
// value stays empty and posting turns it into "0000".
TRateRow TChargeRateRules::NewRateRow(const TChargeRow& item, const TLastRate& last, const QDate& today) {
    TRateRow r;
    const bool db = IsDeathBenefits(item.ChargeCode);
    r.EffectiveDate = item.UsesEffectiveDates() ? (last.Date.isValid() ? last.Date : today) : QDate();
    if (!item.UsesLookupValues() && !db) {
        r.FormulaLookupValue = QStringLiteral("DEFAULT");
    } else if (db) {
        bool number = false;
        const int count = last.Category.trimmed().toInt(&number);
        r.FormulaLookupValue = number ? QString::number(count + 100) : QString();
    } else {
        r.FormulaLookupValue = last.Category;
    }
    if (db)
        r.CalculationTypeCode = QStringLiteral("C");
    else if (item.UsesFormulas())
        r.CalculationTypeCode = last.Type.isEmpty() ? QStringLiteral("A") : last.Type;
    else
        r.CalculationTypeCode = QStringLiteral("A");
    r.RoundoffMethod = QStringLiteral("N");
    r.RoundoffDecimalPlaces = 2;
    return r;
}

// The check comes before anything is assigned, so a refused row leaves the remembered last row
// untouched.
TRateRow TChargeRateRules::PostRateRow(const TChargeRow& item, const TRateRow& row, TLastRate& last) {
    const bool db = IsDeathBenefits(item.ChargeCode);
    if (row.CalculationTypeCode == QLatin1String("C") && !db)
        throw EChargeSetupError(kCountOnlyForDeathBenefits);
    TRateRow r = row;
    r.FormulaLookupValue = r.FormulaLookupValue.trimmed();
    if (r.FormulaLookupValue.isEmpty())
        r.FormulaLookupValue = db ? QStringLiteral("0") : QStringLiteral("DEFAULT");
    // A count wider than four characters is kept as typed.
    if (db && r.FormulaLookupValue.size() < 4)
        r.FormulaLookupValue = r.FormulaLookupValue.rightJustified(4, u'0');
    // The normalised values are remembered, not the typed ones: a count typed as "25" is kept as
    // "0025", and the next new row proposes "125".
    last.Type = r.CalculationTypeCode;
    last.Category = r.FormulaLookupValue;
    last.Date = r.EffectiveDate;
    return r;
}

}  // namespace dues
