#pragma once
// The rows the charge set-up screens show and write: a charge of the payment-charge editor (its
// charge type joined to one of its items) and a rate row of that item (CALC_FORMULA).
#include "dues/DuesExport.h"

#include <QDate>
#include <QString>
#include <optional>

namespace dues {

// The categories of the payment-charge editor (the list's SortGroup).
enum TChargeCategory : int {
    ccBasicDues = 10,
    ccWorkingDues = 11,
    ccInitiationFees = 12,
    ccDifferenceInDues = 13,
    ccLocalCharges = 20
};

struct OSTRIVO_DUES_EXPORT TChargeRow {
    QString ChargeCode;
    QString Description;
    QString ActiveCharge = QStringLiteral("T");
    QString UserInputsCost = QStringLiteral("T");
    QString IoRestricted = QStringLiteral("F");
    int ItemNumber = 1;
    QString CalcName;
    QString DateVariableType;
    QString ActiveChargeItem = QStringLiteral("T");
    QString IoCode;
    QString LocalCode;
    QString DateVariableCalcName;
    QString UseEffectiveDate = QStringLiteral("F");
    QString UseLookupValue = QStringLiteral("F");
    QString UseFormula = QStringLiteral("F");
    QString ChargeDescription;  // the charge type's own description, read only
    int SortGroup = ccLocalCharges;
    // Not yet written; OriginalCode is the code the row was read under.
    bool IsNew = false;
    QString OriginalCode;

    bool Protected() const { return IoRestricted == QLatin1String("T"); }
    bool UsesEffectiveDates() const { return UseEffectiveDate == QLatin1String("T"); }
    bool UsesLookupValues() const { return UseLookupValue == QLatin1String("T"); }
    bool UsesFormulas() const { return UseFormula == QLatin1String("T"); }
};

struct OSTRIVO_DUES_EXPORT TRateRow {
    QString FormulaLookupValue = QStringLiteral("DEFAULT");
    // Null: no effective date (stored as 12/30/1899, "before 1950").
    QDate EffectiveDate;
    QString CalculationTypeCode = QStringLiteral("A");
    QString ConstantAmount;  // money text ("12.50"); empty is 0
    double Multiplier = 0;
    QString MinAmt, MaxAmt;  // money texts; empty is NULL
    QString RoundoffMethod = QStringLiteral("N");
    int RoundoffDecimalPlaces = 2;

    bool operator==(const TRateRow&) const = default;
};

}  // namespace dues
