#pragma once
// The rules of "Create and Edit Standard Charges": flat-rate charges kept over three tables (the
// charge type, its item and the item's formula by effective date) that always carry the same code,
// item number and description; and of "Manage Charge Amounts", the basic local dues rows ("BLD") of
// CALC_FORMULA by job class or "DEFAULT". Each change is one transaction.
#include "dues/DuesExport.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDatabase;

namespace dues {

struct OSTRIVO_DUES_EXPORT TStandardCharge {
    QString ChargeCode;
    int ItemNumber = 1;
    QDate EffectiveDate;
    QString Description = QStringLiteral("Your description here.");
    QString LocalCode;
    QString IoCode = QStringLiteral("99");
    QString FormulaCode = QStringLiteral("S");
    QString ConstantAmount = QStringLiteral("0.00");  // money text
    double Percentage = 0;
    QString RoundoffMethod = QStringLiteral("N");
    int RoundoffDecimalPlaces = 2;
    QString RequiredFields;
    QString UseMin = QStringLiteral("F"), UseMax = QStringLiteral("F");
    QString MinAmt = QStringLiteral("0"), MaxAmt = QStringLiteral("0");
    QString UserInputsCost = QStringLiteral("F");
    QString ActiveCharge = QStringLiteral("T");
    QString ChargeGroupCode;  // "H": hidden
    QString CalcName;         // written by the save rule
};

// The values a new standard charge takes from the last one saved.
struct OSTRIVO_DUES_EXPORT TStandardChargeLast {
    QString Active = QStringLiteral("T");
    QString Input;
    QString Group;
    QString Amount = QStringLiteral("0.00");
};

class OSTRIVO_DUES_EXPORT TStandardCharges {
public:
    TStandardCharges(TDatabase& database, QString applicationMsgName = QStringLiteral("Ostrivo Express"))
        : database_(database), msgName_(std::move(applicationMsgName)) {}

    QList<TStandardCharge> Rows() const;
    // Raises EChargeSetupError when the code exists in any of the three tables (or is empty or too long).
    void CheckNewCode(const QString& code) const;
    // A new standard charge under the code with the last values, written at once.
    TStandardCharge Insert(const QString& code, const TStandardChargeLast& last, const QDate& today);
    // Writes the three rows; an amount of 0.001 or less makes it "UserSetCalc" (the clerk types the
    // amount), a larger one leaves CALC_NAME empty. The saved values become the last ones.
    void Save(TStandardCharge& row, TStandardChargeLast& last);
    // Refused while charges use the code; otherwise the formula row, and the item and charge type
    // once no formula row is left.
    void Delete(const TStandardCharge& row);
    // A new code for the row's three tables together; refused while charges use the old code (their
    // rows would be left without a charge type), and for a code that exists.
    void ChangeCode(TStandardCharge& row, const QString& newCode);

    QString InUseMessage() const;

private:
    bool CodeCharged(const QString& code) const;
    TDatabase& database_;
    QString msgName_;
};

struct OSTRIVO_DUES_EXPORT TBasicLocalDuesRow {
    QString FormulaLookupValue;  // job class or "DEFAULT"
    QString JobClassDescription;
    QDate EffectiveDate = QDate(1900, 1, 1);
    QString ConstantAmount = QStringLiteral("0.00");
    // The key the row was read under (empty lookup value: a new row).
    QString OriginalLookupValue;
    QDate OriginalEffectiveDate;
};

class OSTRIVO_DUES_EXPORT TBasicLocalDuesAmounts {
public:
    static const QString kClassRequired;
    explicit TBasicLocalDuesAmounts(TDatabase& database) : database_(database) {}
    QList<TBasicLocalDuesRow> Rows() const;
    // The job classes to choose from, "DEFAULT" first (it is never written to the job classes).
    QList<std::pair<QString, QString>> JobClasses() const;
    static TBasicLocalDuesRow NewRow() { return {}; }
    void Save(TBasicLocalDuesRow& row);
    void Delete(const TBasicLocalDuesRow& row);

private:
    TDatabase& database_;
};

// Rewrites every CALC_NAME of the charge-type items that differs from a calculation object's name
// only in letter case to the object's exact name; names of no object stay. Returns the names changed.
OSTRIVO_DUES_EXPORT int RepairCalcNames(TDatabase& database, const QStringList& objectNames);

}  // namespace dues
