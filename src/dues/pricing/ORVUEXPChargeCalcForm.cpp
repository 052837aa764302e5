/*
 * Prices charges from dated formula rows, each giving a calculation type, a multiplier, a
 * constant, limits and rounding. The handlers pick a charge code, item, category and date and pass
 * them to GetCalcFormulaResult, which has FindCalcFormula position the shared formula table and
 * then computes from that row. The row's limits and rounding are not applied there but left in
 * foundLimits_, which the next call overwrites, so GeneralMethodCalcGetValue copies them to its
 * component right after the call. The per capita and pension handlers take their date from the
 * lookup text of range components, which must be set beforehand.
 */
#include "dues/pricing/ORVUEXPChargeCalcForm.h"

#include "dues/calc/CalcLookups.h"
#include "dues/pricing/PricingRows.h"
#include "dues/records/DuesExceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <optional>

namespace dues {

namespace {

QString TextOf(TDataSet* dataSet, const QString& name) {
    if (!dataSet || !dataSet->Active())
        return QString();
    TField* f = dataSet->FindField(name);
    return f ? f->AsString() : QString();
}

// A money amount times a factor, rounded once to four decimals with ties to the even tick.
TMoney Times(TMoney amount, double factor) {
    const long double exact = (long double)amount.Ticks() * factor;
    // Flooring leaves a remainder from 0 up to 1 for negative amounts too, so one test serves both
    // signs. 101 ticks times 0.5 is 50.5 and stays at the even 50; 103 times 0.5 is 51.5 and
    // becomes 52; -50.5 floors to -51 and becomes -50.
    long double ticks = std::floor(exact);
    const long double rest = exact - ticks;
    if (rest > 0.5L || (rest == 0.5L && std::fmod(ticks, 2.0L) != 0))
        ticks += 1;
    return TMoney::FromTicks(int64_t(ticks));
}

// Gives a null date when the component is missing or is not a lookup component.
QDate LookupDate(TtvnCustomCalc* calc) {
    auto* lookup = dynamic_cast<TtvnCustomLookupCalc*>(calc);
    return lookup ? LookupTypedValue(lookup->LookUpValue(), TtvnLookupType::ftDate).toDate() : QDate();
}

}  // namespace

// The base constructor has already registered its handlers and loaded its definitions; this layer
// adds two more handlers and a second document on top of them.
TORVUEXPChargeCalcForm::TORVUEXPChargeCalcForm() {
    TCalcOwner& owner = Components();
    owner.AddMethod(QStringLiteral("PCMethodCalcGetValue"),
                    [this](TtvnMethodCalc& sender, TMoney& value) { PCMethodCalcGetValue(sender, value); });
    owner.AddMethod(QStringLiteral("PensionMethodCalcGetValue"),
                    [this](TtvnMethodCalc& sender, TMoney& value) { PensionMethodCalcGetValue(sender, value); });
    // This layer's range of the international office's dues ends with the 2001 rates.
    if (TtvnCustomCalc* older = FindComponent(QStringLiteral("DuesDateRangeCalc")))
        owner.Remove(older);
    QFile file(QStringLiteral(":/ostrivo/calc/ORVUEXPChargeCalc.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw EDuesError(QStringLiteral("The calculator's built-in definitions are missing: ") + file.fileName());
    LoadCalcDefinitions(file.readAll());
}

// Looks for a row of the exact category first, then for the DEFAULT row, and leaves the table's
// cursor on the row found for the caller to read. A category that is already DEFAULT is not
// searched twice.
bool TORVUEXPChargeCalcForm::FindCalcFormula(const QString& ChargeCode, int ItemNumber, const QDate& TargetDate,
                                             const QString& category) {
    TClientDataSet& table = CalcFormulaDataset();
    auto key = [&](const QString& lookup) {
        return std::vector<std::pair<QString, QVariant>>{{QStringLiteral("CHARGE_CODE"), ChargeCode},
                                                         {QStringLiteral("ITEM_NUMBER"), ItemNumber},
                                                         {QStringLiteral("FORMULA_LOOKUP_VALUE"), lookup}};
    };
    if (PositionOnDate(table, key(category), TargetDate))
        return true;
    return category != QLatin1String("DEFAULT") && PositionOnDate(table, key(QStringLiteral("DEFAULT")), TargetDate);
}

TMoney TORVUEXPChargeCalcForm::ChargeFieldMoney(const QString& name) const {
    if (!ChargeDataset || !ChargeDataset->Active())
        return TMoney();
    TField* f = ChargeDataset->FindField(name);
    return f && !f->IsNull() ? f->AsCurrency() : TMoney();
}

// Works out the amount before limits and rounding. Zero comes back when no row is found or the row
// is not yet in effect; a row without an effective date counts as in effect.
TMoney TORVUEXPChargeCalcForm::GetCalcFormulaResult(const QString& ChargeCode, int ItemNumber, const QString& category,
                                                    const QDate& TargetDate, TDataSet* memberDataset) {
    // Reset first, so the early returns below cannot leave the limits of a previously priced item
    // behind.
    foundLimits_ = {};
    if (!FindCalcFormula(ChargeCode, ItemNumber, TargetDate, category))
        return TMoney();
    TClientDataSet& row = CalcFormulaDataset();
    TField* effectiveField = row.FieldByName(QStringLiteral("EFFECTIVE_DATE"));
    if (!effectiveField->IsNull() && TargetDate < effectiveField->AsDate())
        return TMoney();

    foundLimits_.UseMin = !row.FieldByName(QStringLiteral("MIN_AMT"))->IsNull();
    foundLimits_.UseMax = !row.FieldByName(QStringLiteral("MAX_AMT"))->IsNull();
    foundLimits_.Min = pricing_rows::MoneyOrZero(row, QStringLiteral("MIN_AMT"));
    foundLimits_.Max = pricing_rows::MoneyOrZero(row, QStringLiteral("MAX_AMT"));
    foundLimits_.Method = pricing_rows::RoundOffMethodOf(row.FieldByName(QStringLiteral("ROUNDOFF_METHOD"))->AsString());
    // Keeps the number of places within 0 to 255, so a stored -1 is read as 0.
    foundLimits_.Places = std::clamp(row.FieldByName(QStringLiteral("ROUNDOFF_DECIMAL_PLACES"))->AsInteger(), 0, 255);

    const QString type = row.FieldByName(QStringLiteral("CALCULATION_TYPE_CODE"))->AsString().trimmed().toUpper();
    const TMoney constant = pricing_rows::MoneyOrZero(row, QStringLiteral("CONSTANT_AMOUNT"));
    TField* multiplierField = row.FieldByName(QStringLiteral("MULTIPLIER"));
    const double multiplier = multiplierField->IsNull() ? 0 : multiplierField->AsFloat();

    const bool hasCharge = ChargeDataset && ChargeDataset->Active();
    std::optional<TPayRateAndGross> current;
    // Fetches the member's current pay figures at most once, and only if a formula asks for them.
    // Without a member dataset or a rate source it yields a default-constructed record.
    auto memberRates = [&]() -> const TPayRateAndGross& {
        if (!current) {
            current = TPayRateAndGross{};
            if (memberDataset && CurrentPayRateAndGross)
                current = CurrentPayRateAndGross(TextOf(memberDataset, QStringLiteral("MEMBER_TABLE_ID")).toInt(),
                                                 TextOf(memberDataset, QStringLiteral("JOB_CLASS_CODE")), Today());
        }
        return *current;
    };
    if (type == QLatin1String("G")) {
        // The multiplier is a percentage of gross: 2000.00 at 1.5 plus a constant of 5.00 gives
        // 35.00. An open charge is decisive even if its GROSS is null, which counts as zero; the
        // member's figures serve only when no charge is open.
        const TMoney gross = hasCharge ? ChargeFieldMoney(QStringLiteral("GROSS")) : memberRates().Gross;
        return Times(gross, multiplier / 100) + constant;
    }
    if (type == QLatin1String("R")) {
        // Hours exist only on a charge, so this type cannot be priced from the member's record.
        if (!hasCharge)
            throw EDuesError(QStringLiteral("This capability has not been implemented.  Please call Tessaline."));
        TField* hours = ChargeDataset->FindField(QStringLiteral("HOURS"));
        const double worked = hours && !hours->IsNull() ? hours->AsFloat() : 0;
        // Here the multiplier is an amount per hour, not a percentage: 160 hours at 0.25 plus a
        // constant of 2.00 gives 42.00.
        return Times(TMoney::FromUnits(1), worked * multiplier) + constant;
    }
    if (type == QLatin1String("H")) {
        const TMoney rate = hasCharge ? ChargeFieldMoney(QStringLiteral("RATE")) : memberRates().Rate;
        // A percentage again, taken of the hourly rate: 30.00 at 200 gives 60.00 before the
        // constant.
        return Times(rate, multiplier / 100) + constant;
    }
    // With any other calculation type the constant is the whole price and the multiplier is
    // ignored.
    return constant;
}

// Uses the job class of the member passed in as category. The result is the plain formula amount,
// since the limits found with it are not applied here.
TMoney TORVUEXPChargeCalcForm::GetDefaultInitFee(TDataSet* memberDataSet) {
    return GetCalcFormulaResult(QStringLiteral("I"), 1, TextOf(memberDataSet, QStringLiteral("JOB_CLASS_CODE")), Today(),
                                memberDataSet);
}

void TORVUEXPChargeCalcForm::GeneralMethodCalcGetValue(TtvnMethodCalc& sender, TMoney& value) {
    value = TMoney();
    // No limits or rounding but those of the rate row found for this item.
    sender.UseMin = sender.UseMax = false;
    sender.RoundOffMethod = rmNone;
    TField* active = ChargeTypeItemField(QStringLiteral("ACTIVE_CHARGE"));
    // An item marked inactive is priced at zero, with limits off so that no minimum can raise it.
    if (active && active->AsString() == QLatin1String("F"))
        return;
    if (ChargeCode != QLatin1String("I") && ChargeCode != QLatin1String("DF")) {
        const TMoney unitCost = ChargeFieldMoney(QStringLiteral("CHARGE_UNIT_COST"));
        if (unitCost > TMoney()) {
            value = unitCost;
            return;
        }
    }
    TField* item = ChargeTypeItemField(QStringLiteral("ITEM_NUMBER"));
    // No member dataset is passed, so without an open charge a gross or rate formula works from
    // the default pay figures, not the member's.
    value = GetCalcFormulaResult(ChargeCode, item ? item->AsInteger() : 0, GetChargeCategoryCode(), Today(), nullptr);
    // The limits and rounding of the rate row found are the item's.
    sender.UseMin = foundLimits_.UseMin;
    sender.UseMax = foundLimits_.UseMax;
    sender.Min = foundLimits_.Min;
    sender.Max = foundLimits_.Max;
    sender.RoundOffMethod = foundLimits_.Method;
    sender.RoundOffDecimalPlaces = foundLimits_.Places;
}

// Chooses which formula row applies. Item 4 of D goes by the member's system council, DB by a
// count, and the rest by the charge's job class, with the base class answering when that is empty.
QString TORVUEXPChargeCalcForm::GetChargeCategoryCode() {
    TField* item = ChargeTypeItemField(QStringLiteral("ITEM_NUMBER"));
    if (ChargeCode == QLatin1String("D") && item && item->AsInteger() == 4)
        return TextOf(MemberDataset, QStringLiteral("SYSTEM_COUNCIL_ID"));
    if (ChargeCode == QLatin1String("DB"))
        return QStringLiteral("%1").arg(EffectiveCount, 4, 10, QLatin1Char('0'));
    const QString jobClass = TextOf(ChargeDataset, QStringLiteral("JOB_CLASS_CODE"));
    return jobClass.isEmpty() ? TORVUChargeCalcForm::GetChargeCategoryCode() : jobClass;
}

TMoney TORVUEXPChargeCalcForm::GetChargeGross() { return ChargeFieldMoney(QStringLiteral("GROSS")); }

double TORVUEXPChargeCalcForm::GetChargeHours() {
    if (!ChargeDataset || !ChargeDataset->Active())
        return 0;
    TField* f = ChargeDataset->FindField(QStringLiteral("HOURS"));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

TMoney TORVUEXPChargeCalcForm::GetChargePayRate() { return ChargeFieldMoney(QStringLiteral("RATE")); }

// Prices item 1 of D from the DEFAULT row for the date held by PCRangeCalc. The row's limits and
// rounding are not passed on to the component, unlike in GeneralMethodCalcGetValue.
void TORVUEXPChargeCalcForm::PCMethodCalcGetValue(TtvnMethodCalc&, TMoney& value) {
    value = GetCalcFormulaResult(QStringLiteral("D"), 1, QStringLiteral("DEFAULT"),
                                 LookupDate(FindComponent(QStringLiteral("PCRangeCalc"))), nullptr);
}

// Same path for item 2 of D, but the category is the member type in MemberDataset, with DEFAULT as
// the fallback when that type has no row.
void TORVUEXPChargeCalcForm::PensionMethodCalcGetValue(TtvnMethodCalc&, TMoney& value) {
    value = GetCalcFormulaResult(QStringLiteral("D"), 2, TextOf(MemberDataset, QStringLiteral("MEMBER_TYPE_CODE")),
                                 LookupDate(FindComponent(QStringLiteral("PensionRangeCalc"))), nullptr);
}

}  // namespace dues
