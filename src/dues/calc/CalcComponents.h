#pragma once
// The calculation components that charge amounts are composed of: a constant, a method answered in
// code, an arithmetic operator over two other components, and (CalcLookups.h) the table lookups by
// exact value and by range. A caller asks a component for its Value; the component computes its raw
// value, rounds it and clamps it to its bounds as its own settings say. Values are money.
#include "dues/DuesExport.h"
#include "dues/calc/CalcError.h"
#include "dues/calc/CalcOwner.h"
#include "platform/data/Money.h"

#include <QString>
#include <QStringList>

namespace dues {

enum TtvnRoundOffMethod { rmNormal, rmNone, rmUp, rmDown };
enum TtvnOperator { opPlus, opMinus, opMultiply, opDivide };

class OSTRIVO_DUES_EXPORT TtvnCustomCalc {
public:
    explicit TtvnCustomCalc(TCalcOwner* owner) : owner_(owner) {}
    virtual ~TtvnCustomCalc() = default;
    TtvnCustomCalc(const TtvnCustomCalc&) = delete;
    TtvnCustomCalc& operator=(const TtvnCustomCalc&) = delete;

    // The registered class name ("TtvnConstantCalc", ...).
    virtual QString ClassName() const = 0;
    const QString& Name() const { return name_; }
    TCalcOwner* Owner() const { return owner_; }

    // The computed value: raw value, then rounding and bounds. A component reached again while it
    // computes raises the recursion error; any other failure comes out as EtvnCalcError.
    TMoney Value();
    TMoney GetValue() { return Value(); }
    TMoney ApplyRoundOffMaxMin(TMoney value) const;
    // False when the value depends on further components (lookup lists with components in entries).
    virtual bool IsFinalCalc() const { return true; }
    // Another component, a data source or a data set of the owner is being freed.
    virtual void Notification(const void* removed) { (void)removed; }

    QString Description;
    QString Hint;
    // Kept with the component; no computation reads it.
    bool Master = false;
    TtvnRoundOffMethod RoundOffMethod = rmNormal;
    int RoundOffDecimalPlaces = 2;  // 0..255
    TMoney Min, Max;
    bool UseMin = false;
    bool UseMax = false;

protected:
    virtual TMoney CalculateValue() = 0;
    [[noreturn]] void Fail(const QString& message) const;

private:
    friend class TCalcOwner;
    TCalcOwner* owner_;
    QString name_;
    bool firing_ = false;
};

class OSTRIVO_DUES_EXPORT TtvnConstantCalc : public TtvnCustomCalc {
public:
    using TtvnCustomCalc::TtvnCustomCalc;
    QString ClassName() const override { return QStringLiteral("TtvnConstantCalc"); }
    TMoney ConstantValue;

protected:
    TMoney CalculateValue() override { return ConstantValue; }
};

class OSTRIVO_DUES_EXPORT TtvnMethodCalc : public TtvnCustomCalc {
public:
    using TtvnCustomCalc::TtvnCustomCalc;
    QString ClassName() const override { return QStringLiteral("TtvnMethodCalc"); }
    // The handler; it starts from 0 and leaves the raw value in its argument.
    TtvnMethodCalcEvent OnGetValue;
    // The owner's handler name the definition gave, kept for saving.
    QString OnGetValueName;
    // Table-and-field names ("MEMBER.JOB_CLASS_CODE") the handler reads.
    QStringList RequiredFields;

protected:
    TMoney CalculateValue() override;
};

class OSTRIVO_DUES_EXPORT TtvnOperatorCalc : public TtvnCustomCalc {
public:
    using TtvnCustomCalc::TtvnCustomCalc;
    QString ClassName() const override { return QStringLiteral("TtvnOperatorCalc"); }
    TtvnCustomCalc* Operand1 = nullptr;
    TtvnCustomCalc* Operand2 = nullptr;
    TtvnOperator Operator = opPlus;
    void Notification(const void* removed) override;

protected:
    TMoney CalculateValue() override;
};

// The table-and-field names a tree of components reads, each once ("MEMBER.MEMBER_TYPE_CODE").
OSTRIVO_DUES_EXPORT QStringList GetRequiredFields(TtvnCustomCalc* calc);

OSTRIVO_DUES_EXPORT QString RoundOffMethodName(TtvnRoundOffMethod method);
OSTRIVO_DUES_EXPORT QString OperatorName(TtvnOperator op);

}  // namespace dues
