/*
 * Moves the settings of a calculation object to and from plain text structures that an editor can
 * show. Each read function (ListRows, DetailsOf, LookupOf) has a matching write function that
 * takes the same structure back. The writers parse and check the whole input first, throw
 * EChargeSetupError with a message for the user when something is wrong, and touch the object only
 * afterwards. Lookup types and data sources pass through small fixed tables here, so a new type or
 * table has to be added to each of the functions that list them.
 */
#include "dues/setup/charges/CalcLevelEdit.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/connection/tvnDatabase.h"
#include "dues/calc/CalcOwner.h"
#include "dues/setup/charges/ChargeTypeEditor.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <optional>

namespace dues {

namespace {

// The numbers are the same ones LookupTypeOfNumber and NumberOfLookupType switch on. A pair added
// here alone would be offered to the user and then refused by WriteLookup.
const QList<QPair<QString, int>>& DataTypes() {
    static const QList<QPair<QString, int>> types{{QStringLiteral("Character"), 1},
                                                  {QStringLiteral("Integer (1, 2, 3 ..)"), 3},
                                                  {QStringLiteral("Number (3.33, 0.53)"), 6},
                                                  {QStringLiteral("Date"), 9},
                                                  {QStringLiteral("Time"), 10}};
    return types;
}

// Numbers outside the list, 2 for example, give nullopt, which WriteLookup turns into a refusal.
std::optional<TtvnLookupType> LookupTypeOfNumber(int number) {
    switch (number) {
    case 1: return TtvnLookupType::ftString;
    case 3: return TtvnLookupType::ftInteger;
    case 6: return TtvnLookupType::ftFloat;
    case 9: return TtvnLookupType::ftDate;
    case 10: return TtvnLookupType::ftTime;
    default: return std::nullopt;
    }
}

// Several types share one number, so the mapping does not reverse exactly: ftCurrency gives 6, and
// LookupTypeOfNumber turns 6 into ftFloat; ftDateTime gives 9, which comes back as ftDate. Types
// not listed are shown as Character, 1.
int NumberOfLookupType(TtvnLookupType type) {
    switch (type) {
    case TtvnLookupType::ftSmallint:
    case TtvnLookupType::ftInteger:
    case TtvnLookupType::ftWord: return 3;
    case TtvnLookupType::ftFloat:
    case TtvnLookupType::ftCurrency:
    case TtvnLookupType::ftBCD: return 6;
    case TtvnLookupType::ftDate:
    case TtvnLookupType::ftDateTime: return 9;
    case TtvnLookupType::ftTime: return 10;
    default: return 1;
    }
}

// Blank text counts as a default TMoney, not as an error. `what` only tells the user which field
// or row the bad text came from.
TMoney AmountOf(const QString& text, const QString& what) {
    if (text.trimmed().isEmpty())
        return TMoney();
    const std::optional<TMoney> amount = TMoney::Parse(text.trimmed());
    if (!amount)
        throw EChargeSetupError(QStringLiteral("\"") + text + QStringLiteral("\" is not an amount (") + what + QStringLiteral(")."));
    return *amount;
}

}  // namespace

// The order matters, because TCalcDetails carries the rounding method as a number whose meanings
// are listed in this same order.
QStringList RoundOffMethodCaptions() {
    return {QStringLiteral("Normal (Nearest)"), QStringLiteral("None"), QStringLiteral("Up always"), QStringLiteral("Down always")};
}

QList<QPair<QString, int>> LookupDataTypeChoices() { return DataTypes(); }

QList<QPair<QString, QString>> LookupTableChoices() {
    return {{QStringLiteral("Member General"), QStringLiteral("MemberDS")},
            {QStringLiteral("Member Work"), QStringLiteral("Member_WorkDS")},
            {QStringLiteral("Member History"), QStringLiteral("Member_HistoryDS")}};
}

// Names are matched without regard to case. The empty result for an unknown name is the test both
// LookupFieldNames and WriteLookup use to recognise a source they do not support.
QString LookupTableName(const QString& dataSourceName) {
    if (dataSourceName.compare(QLatin1String("MemberDS"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("MEMBER");
    if (dataSourceName.compare(QLatin1String("Member_WorkDS"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("MEMBER_WORK");
    if (dataSourceName.compare(QLatin1String("Member_HistoryDS"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("MEMBER_HISTORY");
    return QString();
}

QStringList LookupFieldNames(TDatabase& database, const QString& dataSourceName) {
    const QString table = LookupTableName(dataSourceName);
    // An unknown data source gives an empty list without a query being run.
    if (table.isEmpty())
        return {};
    TLiteQuery q;
    q.SetDatabaseName(database.DatabaseName);
    q.SetSQLText(QStringLiteral("select RDB$FIELD_NAME from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :TABLE_NAME "
                                "order by RDB$FIELD_POSITION"));
    q.ParamByName(QStringLiteral("TABLE_NAME")).SetAsString(table);
    q.Open();
    QStringList names;
    // Firebird's system tables hold names in fixed-width columns padded with blanks, so each must
    // be trimmed before it can serve as a field name.
    for (; !q.Eof(); q.Next())
        names << q.Fields()[0]->AsString().trimmed();
    q.Close();
    return names;
}

QList<TCalcListRow> ListRows(const TtvnCustomLookupListCalc& calc) {
    QList<TCalcListRow> rows;
    const TtvnCustomCalcList& list = calc.List();
    for (int i = 0; i < list.Count(); ++i) {
        TtvnCustomCalcListItem* entry = list.Item(i);
        TCalcListRow row;
        // A range entry fills both From and To, a case entry only From. An entry of neither kind
        // still yields a row, with both left empty, so row positions keep matching entry
        // positions.
        if (auto* range = dynamic_cast<TtvnRangeCalcListItem*>(entry)) {
            row.From = range->RangeFrom();
            row.To = range->RangeTo();
        } else if (auto* caseEntry = dynamic_cast<TtvnCaseCalcListItem*>(entry)) {
            row.From = caseEntry->CaseValue();
        }
        row.Amount = entry->Constant.ToString(2);
        // The linked object's current name wins; the stored name is shown only while the entry has
        // no linked object, so a reference that was not resolved stays visible in the grid.
        row.CalcName = entry->Calc() ? entry->Calc()->Name() : entry->CalcName();
        rows << row;
    }
    return rows;
}

// Works in three passes: parse amounts and find second calculations, validate the values against
// the lookup type, then rebuild the list. If the third row holds the amount "abc", AmountOf throws
// naming "row 3" while the old entries are all still in place.
void WriteListRows(TtvnCustomLookupListCalc& calc, const QList<TCalcListRow>& rows) {
    const bool range = dynamic_cast<TtvnRangeCalc*>(&calc) != nullptr;
    // Everything is checked before the first entry changes.
    struct TChecked {
        TMoney Amount;
        TtvnCustomCalc* Second = nullptr;
    };
    QList<TChecked> checked;
    for (int i = 0; i < rows.size(); ++i) {
        const TCalcListRow& row = rows[i];
        const QString where = QStringLiteral("row ") + QString::number(i + 1);
        // To is required only for a range list; for a case list whatever it contains is ignored.
        if (row.From.trimmed().isEmpty() || (range && row.To.trimmed().isEmpty()))
            throw EChargeSetupError(QStringLiteral("Please enter the ") + (range ? QStringLiteral("range") : QStringLiteral("case value")) +
                                    QStringLiteral(" of ") + where + u'.');
        TChecked entry;
        entry.Amount = AmountOf(row.Amount, where);
        if (!row.CalcName.trimmed().isEmpty()) {
            // Without an owner no name can be resolved, so a row that names a second calculation
            // is then refused like an unknown name.
            entry.Second = calc.Owner() ? calc.Owner()->FindCalc(row.CalcName.trimmed()) : nullptr;
            if (!entry.Second)
                throw EChargeSetupError(QStringLiteral("There is no calculation named ") + row.CalcName.trimmed() + u'.');
            if (entry.Second == &calc)
                throw EChargeSetupError(QStringLiteral("A calculation cannot be its own second calculation (") + where + QStringLiteral(")."));
        }
        checked << entry;
    }
    // Values are checked against the lookup field's type by an entry that is never listed.
    const TtvnCaseCalcListItem probe(&calc);
    for (const TCalcListRow& row : rows) {
        probe.ValidateValue(row.From.trimmed());
        if (range)
            probe.ValidateValue(row.To.trimmed());
    }
    // The old entries go here, which is why no check on user text may be moved below this line.
    calc.List().Clear();
    for (int i = 0; i < rows.size(); ++i) {
        TtvnCustomCalcListItem* entry = nullptr;
        // The casts rely on `range`: a list that is not a TtvnRangeCalc is taken to be a
        // TtvnCaseCalc, so a third kind of list would need its own branch here.
        if (range)
            entry = static_cast<TtvnRangeCalc&>(calc).AddRange(rows[i].From.trimmed(), rows[i].To.trimmed());
        else
            entry = static_cast<TtvnCaseCalc&>(calc).AddCase(rows[i].From.trimmed());
        // One TChecked was appended per row, so index i refers to the same row in both lists.
        entry->Constant = checked[i].Amount;
        entry->SetCalc(checked[i].Second);
        // ListRows falls back to the stored name when there is no linked object, so the name is
        // emptied to make the row read back without a second calculation.
        if (!checked[i].Second)
            entry->SetCalcName(QString());
    }
}

TCalcDetails DetailsOf(const TtvnCustomCalc& calc) {
    TCalcDetails details;
    details.UseMin = calc.UseMin;
    details.UseMax = calc.UseMax;
    details.Min = calc.Min.ToString(2);
    details.Max = calc.Max.ToString(2);
    details.RoundOffMethod = int(calc.RoundOffMethod);
    details.DecimalPlaces = calc.RoundOffDecimalPlaces;
    return details;
}

// Both limits are parsed even when their flags are off, so unreadable text in an unused limit is
// still refused, and a readable one is stored for later use.
void WriteDetails(TtvnCustomCalc& calc, const TCalcDetails& details) {
    const TMoney min = AmountOf(details.Min, QStringLiteral("minimum"));
    const TMoney max = AmountOf(details.Max, QStringLiteral("maximum"));
    // The number is cast to the enum further down, so it must first be shown to lie within
    // rmNormal to rmDown.
    if (details.RoundOffMethod < int(rmNormal) || details.RoundOffMethod > int(rmDown))
        throw EChargeSetupError(QStringLiteral("Please choose a roundoff method."));
    if (details.DecimalPlaces < 0 || details.DecimalPlaces > 255)
        throw EChargeSetupError(QStringLiteral("The decimal places must lie between 0 and 255."));
    // The limits are compared only when both are in force: minimum 10 with maximum 5 passes while
    // UseMax is off. Equal limits are accepted.
    if (details.UseMin && details.UseMax && max < min)
        throw EChargeSetupError(QStringLiteral("The maximum is below the minimum."));
    calc.UseMin = details.UseMin;
    calc.UseMax = details.UseMax;
    calc.Min = min;
    calc.Max = max;
    calc.RoundOffMethod = TtvnRoundOffMethod(details.RoundOffMethod);
    calc.RoundOffDecimalPlaces = details.DecimalPlaces;
}

TCalcLookupSetting LookupOf(const TtvnCustomLookupCalc& calc) {
    TCalcLookupSetting setting;
    setting.DataType = NumberOfLookupType(calc.LookupType);
    // Returns the spelling used in LookupTableChoices rather than the source's own, so a selector
    // can find it by exact match. A source outside that list leaves Table empty, as if none were
    // set.
    if (calc.LookupDatasource1)
        for (const auto& [caption, name] : LookupTableChoices())
            if (calc.LookupDatasource1->Name().compare(name, Qt::CaseInsensitive) == 0)
                setting.Table = name;
    setting.Field = calc.LookupFieldName1;
    return setting;
}

void WriteLookup(TtvnCustomLookupCalc& calc, const TCalcLookupSetting& setting) {
    const std::optional<TtvnLookupType> type = LookupTypeOfNumber(setting.DataType);
    if (!type)
        throw EChargeSetupError(QStringLiteral("Please choose a data type."));
    // An empty table name is valid and clears the object's data source, since source then stays
    // null.
    TDataSource* source = nullptr;
    if (!setting.Table.isEmpty()) {
        // The name must be one of the supported sources and must also exist in the calculation's
        // owner. The && and || order matters: the owner is tested before FindDataSource is called
        // on it, and source is assigned in the last term.
        if (LookupTableName(setting.Table).isEmpty() || !calc.Owner() || !(source = calc.Owner()->FindDataSource(setting.Table)))
            throw EChargeSetupError(QStringLiteral("There is no lookup table ") + setting.Table + u'.');
    }
    calc.LookupType = *type;
    calc.LookupDatasource1 = source;
    // Firebird keeps unquoted identifiers in upper case, so the field name is stored in the form
    // LookupFieldNames lists. It is not compared with the table's fields here.
    calc.LookupFieldName1 = setting.Field.trimmed().toUpper();
}

}  // namespace dues
