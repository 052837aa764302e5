/*
 * Converts rate rows to grid text and back, and supplies the lists the grid chooses from.
 * FormulaCellsOf formats a TRateRow, and FormulaRowOf parses the edited cells, throwing
 * EChargeSetupError at the first bad one, so the caller gets either a complete row or none.
 * Amounts remain text in both directions and are only tested for being readable. Saving the row is
 * left to the caller.
 */
#include "dues/setup/charges/ChargeFormulaRows.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/connection/tvnDatabase.h"
#include "dues/setup/charges/ChargeSetupText.h"
#include "dues/setup/charges/ChargeTypeEditor.h"
#include "platform/data/Field.h"
#include "platform/data/Money.h"

namespace dues {

namespace {

// Blank is accepted and stays blank in the row, so an amount that was not entered remains
// distinguishable from "0".
void RequireAmount(const QString& field, const QString& text) {
    if (!text.trimmed().isEmpty() && !TMoney::Parse(text.trimmed()))
        throw EChargeSetupError(QStringLiteral("\"") + text + QStringLiteral("\" is not an amount (") + field + QStringLiteral(")."));
}

}  // namespace

// Serves both as the grid's choices and as the list of codes FormulaRowOf accepts, so a new code
// added here is admitted on both sides.
QList<QPair<QString, QString>> FormulaCalcTypes() {
    return {{QStringLiteral("Flat Amount"), QStringLiteral("A")},
            {QStringLiteral("Percentage of Gross"), QStringLiteral("G")},
            {QStringLiteral("Hourly Rate * multiplier"), QStringLiteral("H")},
            {QStringLiteral("Count"), QStringLiteral("C")},
            {QStringLiteral("Amount per Hour Worked"), QStringLiteral("R")}};
}

QStringList FormulaLookupChoices(TDatabase& database) {
    QStringList choices{QStringLiteral("DEFAULT")};
    TLiteQuery q;
    q.SetDatabaseName(database.DatabaseName);
    q.SetSQLText(QStringLiteral("Select JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION FROM JOB_CLASS_CODE order by JOB_CLASS_CODE"));
    q.Open();
    // Only the code column is taken; the description is selected but not shown.
    for (; !q.Eof(); q.Next())
        choices << q.Fields()[0]->AsString().trimmed();
    q.Close();
    return choices;
}

// The defaults are those of a default-constructed TRateRow, so they are changed there and not
// here.
TFormulaCells NewFormulaCells() { return FormulaCellsOf(TRateRow{}); }

TFormulaCells FormulaCellsOf(const TRateRow& row) {
    TFormulaCells cells;
    cells.CalcType = row.CalculationTypeCode;
    cells.FlatAmount = row.ConstantAmount;
    cells.EffectiveDate = row.EffectiveDate.isValid() ? row.EffectiveDate.toString(QStringLiteral("M/d/yyyy")) : QString();
    cells.LookupValue = row.FormulaLookupValue;
    cells.MaxAmt = row.MaxAmt;
    cells.MinAmt = row.MinAmt;
    // Three decimals are always written: 1.5 becomes "1.500" and 1.23456 becomes "1.235".
    // FormulaRowOf reads this text, so digits beyond the third do not survive a trip through the
    // grid.
    cells.Multiplier = QString::number(row.Multiplier, 'f', 3);
    cells.DecimalPlaces = QString::number(row.RoundoffDecimalPlaces);
    cells.RoundMethod = row.RoundoffMethod;
    return cells;
}

TRateRow FormulaRowOf(const TFormulaCells& cells) {
    TRateRow row;
    bool known = false;
    // The code is compared exactly, without trimming or case folding; "a" is refused where "A" is
    // accepted.
    for (const auto& [caption, code] : FormulaCalcTypes())
        known = known || code == cells.CalcType;
    if (!known)
        throw EChargeSetupError(QStringLiteral("Please choose a calculation type."));
    row.CalculationTypeCode = cells.CalcType;
    row.FormulaLookupValue = cells.LookupValue.trimmed();
    if (row.FormulaLookupValue.isEmpty())
        throw EChargeSetupError(QStringLiteral("Please choose a lookup value (a job class or \"DEFAULT\")."));
    RequireFits(QStringLiteral("Lookup Value"), row.FormulaLookupValue, 35);
    const QString date = cells.EffectiveDate.trimmed();
    if (!date.isEmpty()) {
        row.EffectiveDate = QDate::fromString(date, QStringLiteral("M/d/yyyy"));
        if (!row.EffectiveDate.isValid())
            throw EChargeSetupError(QStringLiteral("\"") + date + QStringLiteral("\" is not a date (m/d/yyyy)."));
        // A date that IsNoEffectiveDate recognises as standing for "none" is turned into an
        // invalid QDate, which FormulaCellsOf shows as an empty cell.
        if (IsNoEffectiveDate(row.EffectiveDate))
            row.EffectiveDate = QDate();
    }
    RequireAmount(QStringLiteral("Flat Amount"), cells.FlatAmount);
    RequireAmount(QStringLiteral("Max Amount"), cells.MaxAmt);
    RequireAmount(QStringLiteral("Min Amount"), cells.MinAmt);
    row.ConstantAmount = cells.FlatAmount.trimmed();
    row.MaxAmt = cells.MaxAmt.trimmed();
    row.MinAmt = cells.MinAmt.trimmed();
    bool ok = true;
    row.Multiplier = cells.Multiplier.trimmed().isEmpty() ? 0 : cells.Multiplier.trimmed().toDouble(&ok);
    if (!ok)
        throw EChargeSetupError(QStringLiteral("\"") + cells.Multiplier + QStringLiteral("\" is not a multiplier."));
    // Blank falls back to 2 places. A bad multiplier has already thrown, so ok can only report on
    // this conversion when tested below.
    row.RoundoffDecimalPlaces = cells.DecimalPlaces.trimmed().isEmpty() ? 2 : cells.DecimalPlaces.trimmed().toInt(&ok);
    if (!ok || row.RoundoffDecimalPlaces < 0 || row.RoundoffDecimalPlaces > 32767)
        throw EChargeSetupError(QStringLiteral("\"") + cells.DecimalPlaces + QStringLiteral("\" is not a number of decimal places."));
    row.RoundoffMethod = cells.RoundMethod.trimmed();
    RequireFits(QStringLiteral("Round Method"), row.RoundoffMethod, 1);
    return row;
}

}  // namespace dues
