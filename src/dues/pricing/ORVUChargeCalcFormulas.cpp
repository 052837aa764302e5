// The rate tables of the edition calculator: CALC_FORMULA (generic formulas by category and the EXP
// layer's charge-item rates) and CHARGE_TYPE_ITEM_FORMULA (the base layer's item formulas), each read
// once into memory and searched by key and nearest effective date.
#include "dues/pricing/ORVUChargeCalcForm.h"

#include "db/access/NoBDELiteQuery.h"
#include "dues/calc/CalcError.h"
#include "dues/pricing/PricingRows.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

#include <algorithm>

namespace dues {

namespace {

// Every row of `sql` copied into an in-memory table indexed on `index`.
std::unique_ptr<TClientDataSet> ReadWhole(const QString& databaseName, const QString& sql, const QString& index) {
    TLiteQuery q;
    pricing_rows::PrepareCalcQuery(q, databaseName, sql);
    q.Open();
    auto table = std::make_unique<TClientDataSet>();
    // These pointers belong to the query and read its current row, so they are usable only while
    // it lives. The same list defines the columns and fills the values, which keeps both in one
    // order for AppendRecord.
    const std::vector<TField*> fields = q.DataFields();
    for (TField* f : fields)
        table->FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
    table->CreateDataSet();
    for (; !q.Eof(); q.Next()) {
        QVariantList values;
        values.reserve(qsizetype(fields.size()));
        for (TField* f : fields)
            values.push_back(f->Value());
        table->AppendRecord(values);
    }
    // Set once the rows are in, so First lands on the lowest key in index order rather than on the
    // first row read.
    table->SetIndexFieldNames(index);
    table->First();
    return table;
}

// A null date comes back as an invalid QDate, which the callers treat as a row without a starting
// day, in effect for any date.
QDate DateOf(TDataSet& table, const QString& name) {
    TField* f = table.FieldByName(name);
    return f->IsNull() ? QDate() : f->AsDate();
}

}  // namespace

TClientDataSet& TORVUChargeCalcForm::CalcFormulaDataset() {
    // Kept for the life of the calculator, so later edits to the table are not seen. All searches
    // share this one table with its range and cursor: read the fields you need before starting
    // another search.
    if (!calcFormula_)
        calcFormula_ = ReadWhole(DatabaseName, QStringLiteral("Select * from Calc_Formula"),
                                 QStringLiteral("FORMULA_CATEGORY_CODE;FORMULA_LOOKUP_VALUE;EFFECTIVE_DATE"));
    return *calcFormula_;
}

TClientDataSet& TORVUChargeCalcForm::ItemFormulaDataset() {
    // A separate table from the generic formulas, so looking up an item formula does not move the
    // cursor a generic search has left.
    if (!itemFormula_)
        itemFormula_ = ReadWhole(DatabaseName, QStringLiteral("Select * from CHARGE_TYPE_ITEM_FORMULA"),
                                 QStringLiteral("CHARGE_CODE;ITEM_NUMBER;EFFECTIVE_DATE"));
    return *itemFormula_;
}

// With rows effective 1 January 2020 and 1 January 2022, 15 June 2021 first finds 2022 and steps
// back to 2020, while a date in 2023 runs off the end and takes 2022. A date in 2019 stays on the
// 2020 row and still returns true, so callers must compare the effective date themselves.
bool TORVUChargeCalcForm::PositionOnDate(TClientDataSet& table, const std::vector<std::pair<QString, QVariant>>& key,
                                         const QDate& date) {
    QStringList index;
    QVariantList values;
    for (const auto& [field, value] : key) {
        index << field;
        values << value;
    }
    index << QStringLiteral("EFFECTIVE_DATE");
    // The range and the nearest search both work on the index fields, which must therefore be the
    // key fields followed by the date. The cached tables are created with a matching index, so it
    // is normally left alone.
    if (table.IndexFieldNames() != index.join(u';'))
        table.SetIndexFieldNames(index.join(u';'));
    // The same values at both ends keep just the rows of this key. The range stays on after the
    // return, until the next search replaces it.
    table.SetRange(values, values);
    if (table.IsEmpty())
        return false;
    // The nearest row at or after the date; past the last one the last row is the candidate.
    QVariantList nearest = values;
    nearest << QVariant(date);
    table.FindNearest(nearest);
    if (table.Eof())
        table.Last();
    const QDate effective = DateOf(table, QStringLiteral("EFFECTIVE_DATE"));
    // A row that starts on the very date is kept, so a rate applies from its first day. A row
    // without a date is kept as well.
    if (effective.isValid() && effective > date && !table.Bof())
        table.Prior();
    return true;
}

bool TORVUChargeCalcForm::SearchGenericFormula(const QString& FormulaCategory, const QString& LookupValue,
                                               const QDate& TargetDate, bool LookForDefault) {
    TClientDataSet& table = CalcFormulaDataset();
    const QString category = QStringLiteral("FORMULA_CATEGORY_CODE");
    const QString lookup = QStringLiteral("FORMULA_LOOKUP_VALUE");
    // DEFAULT is tried only when the lookup value has no rows at all. A value whose rows all start
    // later still counts as found, and the DEFAULT rate is not used for it.
    if (PositionOnDate(table, {{category, FormulaCategory}, {lookup, LookupValue}}, TargetDate))
        return true;
    return LookForDefault &&
           PositionOnDate(table, {{category, FormulaCategory}, {lookup, QStringLiteral("DEFAULT")}}, TargetDate);
}

bool TORVUChargeCalcForm::FindFormulaWithDefault(const QString& FormulaCategory, const QString& LookupValue,
                                                 const QDate& TargetDate) {
    // The amount and multiplier getters both search through this virtual method, so an override
    // changes both; FindGenericFormula calls the search directly and is not affected.
    return SearchGenericFormula(FormulaCategory, LookupValue, TargetDate, true);
}

bool TORVUChargeCalcForm::FindGenericFormula(const QString& FormulaCategory, const QString& LookupValue,
                                             const QDate& TargetDate, bool LookForDefault) {
    if (!SearchGenericFormula(FormulaCategory, LookupValue, TargetDate, LookForDefault))
        return false;
    // Stricter than the search itself: a row that only starts after the target date counts as not
    // found, although the cursor stays on it.
    const QDate effective = DateOf(CalcFormulaDataset(), QStringLiteral("EFFECTIVE_DATE"));
    return !effective.isValid() || effective <= TargetDate;
}

TMoney TORVUChargeCalcForm::GetGenericFormulaResult(const QString& FormulaCategory, const QString& LookupValue,
                                                    const QDate& TargetDate) {
    if (!FindFormulaWithDefault(FormulaCategory, LookupValue, TargetDate))
        return TMoney();
    TClientDataSet& table = CalcFormulaDataset();
    const QDate effective = DateOf(table, QStringLiteral("EFFECTIVE_DATE"));
    // The search may have settled on a row that starts later, which must not price an earlier
    // date.
    if (effective.isValid() && TargetDate < effective)
        return TMoney();
    TField* amount = table.FieldByName(QStringLiteral("CONSTANT_AMOUNT"));
    return amount->IsNull() ? TMoney() : amount->AsCurrency();
}

double TORVUChargeCalcForm::GetGenericFormulaMultiplier(const QString& FormulaCategory, const QString& LookupValue,
                                                        const QDate& TargetDate) {
    // A missing formula, one not yet in effect and an empty multiplier all give 0, so the caller
    // cannot tell them from a stored 0.
    if (!FindFormulaWithDefault(FormulaCategory, LookupValue, TargetDate))
        return 0;
    TClientDataSet& table = CalcFormulaDataset();
    const QDate effective = DateOf(table, QStringLiteral("EFFECTIVE_DATE"));
    if (effective.isValid() && TargetDate < effective)
        return 0;
    TField* multiplier = table.FieldByName(QStringLiteral("MULTIPLIER"));
    return multiplier->IsNull() ? 0 : multiplier->AsFloat();
}

TMoney TORVUChargeCalcForm::GetGenericBasicLocalDues(const QString& LookupValue, const QDate& TargetDate) {
    return GetGenericFormulaResult(QStringLiteral("BLD"), LookupValue, TargetDate);
}

void TORVUChargeCalcForm::GeneralMethodCalcGetValue(TtvnMethodCalc& sender, TMoney& value) {
    // Cleared first so that an inactive item costs nothing. Only "F" makes it inactive; a missing
    // field or any other value lets the pricing go on.
    value = TMoney();
    TField* active = ChargeTypeItemField(QStringLiteral("ACTIVE_CHARGE"));
    if (active && active->AsString() == QLatin1String("F"))
        return;
    TField* item = ChargeTypeItemField(QStringLiteral("ITEM_NUMBER"));
    const QString code = ChargeCode;
    // Without an item number the text is empty, the search below looks for item 0 and an error
    // message would end in a bare dash after the code.
    const QString number = item ? item->AsString() : QString();
    const QString named = code + QStringLiteral("-") + number;
    TClientDataSet& table = ItemFormulaDataset();
    const QDate today = Today();
    // Unlike the generic formulas, which fall back to zero, a charge item without a formula raises
    // an error, such as one ending in "W-2" for item 2 of code W. The formula is chosen by today's
    // date.
    if (!PositionOnDate(table, {{QStringLiteral("CHARGE_CODE"), code}, {QStringLiteral("ITEM_NUMBER"), number.toInt()}}, today))
        throw EDuesError(QStringLiteral("No formula record present for charge item: ") + named);
    const QDate effective = DateOf(table, QStringLiteral("EFFECTIVE_DATE"));
    if (effective.isValid() && effective > today)
        throw EDuesError(QStringLiteral("No formula record is currently in effect for charge item: ") + named);

    // Limits and rounding are only copied to the component here; this method returns the value
    // neither limited nor rounded.
    sender.UseMin = table.FieldByName(QStringLiteral("USE_MIN"))->AsString() == QLatin1String("T");
    sender.UseMax = table.FieldByName(QStringLiteral("USE_MAX"))->AsString() == QLatin1String("T");
    sender.Min = pricing_rows::MoneyOrZero(table, QStringLiteral("MIN_AMT"));
    sender.Max = pricing_rows::MoneyOrZero(table, QStringLiteral("MAX_AMT"));
    // Values outside the range are pulled to its ends: -1 becomes 0 and 300 becomes 255.
    sender.RoundOffDecimalPlaces = std::clamp(table.FieldByName(QStringLiteral("ROUNDOFF_DECIMAL_PLACES"))->AsInteger(), 0, 255);
    sender.RoundOffMethod = pricing_rows::RoundOffMethodOf(table.FieldByName(QStringLiteral("ROUNDOFF_METHOD"))->AsString());
    const TMoney unitCost = ChargeDataset ? ChargeDataset->FieldByName(QStringLiteral("CHARGE_UNIT_COST"))->AsCurrency()
                                          : TMoney();
    // A positive unit cost on the charge wins over the formula: 12.50 against a constant of 10.00
    // gives 12.50. A zero or negative cost, or no charge dataset, gives the 10.00.
    value = unitCost > TMoney() ? unitCost : pricing_rows::MoneyOrZero(table, QStringLiteral("CONSTANT_AMOUNT"));
}

}  // namespace dues
