#pragma once
// The rules of "Edit Charge" and "Edit Charge Type": a charge type's own settings read, written and
// added (an existing code stays; it is changed on "Edit Payment Charges", which follows it into the
// other tables), and the item roster it shows. A save checks everything first and writes in one
// transaction; a charge another workstation deleted in between is refused, nothing written.
#include "dues/DuesExport.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TDatabase;

namespace dues {

struct OSTRIVO_DUES_EXPORT TChargeInfo {
    QString ChargeCode;
    QString Description;
    bool Active = true;
    QString ValidationFilter;
    QString ValidationHint;
    int Priority = 0;
    QString RoundoffMethod;
    int RoundoffPlaces = 2;
    QString DateVariableType = QStringLiteral("N");
    QString RestrictionPeriod = QStringLiteral("N");
    QString FieldCode;
    QString FieldCode2;
    QString ChargeHistoryFieldCode;
    QString ChargeGroupCode;
    bool UserInputsCost = false;
    int PaidThruFlags = 0;
    int SplitChargeFlags = 0;
};

// "None" = "N", "Today's Date" = "T", "Monthly" = "M".
OSTRIVO_DUES_EXPORT QList<QPair<QString, QString>> DateVariableTypeChoices();
// Whether a stored paid-thru kind letter is one the calculator knows (the choices above, and the
// letters the property manager offers: "Z", "Y", "Q", "4", "W", "B", "S", "C").
OSTRIVO_DUES_EXPORT bool IsDateVariableType(const QString& code);
// "None" = "N", "Monthly" = "M", "Quarterly" = "Q", "Yearly" = "Y", "Weekly" = "W", "BiWeekly" = "B",
// "SemiMonthly" = "S".
OSTRIVO_DUES_EXPORT QList<QPair<QString, QString>> RestrictionPeriodChoices();

// The columns of the roster: "Code", "Item #", "Description", "Active", "Calculator", "Date Type".
OSTRIVO_DUES_EXPORT QStringList ChargeItemRosterColumns();

// An item's own fields on "Edit Charge Item".
struct OSTRIVO_DUES_EXPORT TChargeItemFields {
    QString ChargeCode;
    int ItemNumber = 0;
    QString Description;
    bool Active = true;
    QString DateVariableType = QStringLiteral("N");
};

class OSTRIVO_DUES_EXPORT TChargeInfoStore {
public:
    explicit TChargeInfoStore(TDatabase& database) : database_(database) {}
    // Refused when no charge has the code.
    TChargeInfo Read(const QString& chargeCode) const;
    // One row per item: the roster's columns as text.
    QList<QStringList> ItemRoster(const QString& chargeCode) const;
    void Save(const TChargeInfo& info);
    // A new charge type (its code upper case, as every charge code): checked as a save, and refused
    // without a code, with one too long or one a charge type already has; the key refuses a code
    // another workstation added meanwhile. Answers the stored code.
    QString AddChargeType(const TChargeInfo& info);
    // A new item under the charge: active, without a date variable, described as its charge, numbered
    // one above the highest item (a count would repeat a number once an item between was deleted);
    // answers its number. An item another workstation added meanwhile under that number is refused by
    // the table's key, nothing written.
    int AddItem(const QString& chargeCode);
    // Refused: an empty or too long description, an unknown date variable type, an item that no
    // longer exists.
    void SaveItem(const TChargeItemFields& item);

private:
    TDatabase& database_;
};

}  // namespace dues
