#pragma once
// What the charge property manager reads and writes: the charge types with their paid-thru and split
// flag sets, their items with the calculation objects they name, and the flag filters of the two
// sets. Each change is one statement in its own transaction.
#include "dues/DuesExport.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDatabase;

namespace dues {

struct OSTRIVO_DUES_EXPORT TChargeTypeProps {
    QString ChargeCode, Description, DateVariableType, ChargeGroupCode, RestrictionPeriod, ActiveCharge, UserInputsCost;
    int PaidThruFlags = 0, SplitChargeFlags = 0, Priority = 0;
};

struct OSTRIVO_DUES_EXPORT TChargeItemProps {
    QString ChargeCode;
    int ItemNumber = 0;
    QString Description, ActiveCharge, CalcName, DateVariableType, DateVariableCalcName, IoCode, LocalCode, TaxRelated;
};

enum class TChargeFlagSet { PaidThru, Split };

class OSTRIVO_DUES_EXPORT TChargeProperties {
public:
    explicit TChargeProperties(TDatabase& database) : database_(database) {}
    // The flag manager's filter of each set.
    static QString FlagFilter(TChargeFlagSet set);
    QList<TChargeTypeProps> Types() const;
    QList<TChargeItemProps> Items(const QString& chargeCode) const;
    void SetFlags(const QString& chargeCode, TChargeFlagSet set, int value);
    // The item's calculation names (empty: none) and tax flag.
    void SetItemCalcs(const TChargeItemProps& item);

private:
    TDatabase& database_;
};

}  // namespace dues
