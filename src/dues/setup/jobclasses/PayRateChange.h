#pragma once
// The pay-rate change, without a window: new dated pay rates for members or job classes (all, those
// of one job class, or those of one contract), set to a fixed amount, raised by an amount or by a
// percentage. The choices are checked first (each refusal has its message and runs nothing); the run
// goes through GET_MTIDS_FOR_UPDATE or GET_CLASS_CODES_FOR_UPDATE, as a preview (nothing written) or
// for real in one transaction, and returns each row's result with its message.
#include "dues/DuesExport.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QString>
#include <vector>

class TDatabase;

enum class TPayRateTarget { None, Members, JobClasses };
enum class TPayRateScope { All, JobClass, Contract };
enum class TPayRateChangeKind { None, FlatAmount, FlatIncrease, Percentage };

struct OSTRIVO_DUES_EXPORT TPayRateRequest {
    TPayRateTarget Target = TPayRateTarget::None;
    TPayRateScope Scope = TPayRateScope::All;
    // The job class or contract code of a scope that takes one.
    QString Selection;
    QDate EffectiveDate;
    TPayRateChangeKind Kind = TPayRateChangeKind::None;
    // As typed: the amount of a fixed amount or an increase, the percentage of a percentage.
    QString AmountText, PercentText;
};

struct OSTRIVO_DUES_EXPORT TPayRateResult {
    // The member's key or the class code.
    QString Key;
    // The member's "last, first mi" or the class's receipt description.
    QString Name;
    TMoney BaseRate, NewRate;
    bool HasBaseRate = false, HasNewRate = false;
    QDate BaseDate;
    QString ResultCode;
    QString Message;
    bool IsOk() const { return ResultCode == QLatin1String("S"); }
};

class OSTRIVO_DUES_EXPORT TPayRateChange {
public:
    explicit TPayRateChange(TDatabase& database);

    static const QString kChooseTarget;
    static const QString kChooseKind;
    static const QString kNeedDate;
    static const QString kNeedAmount;
    static const QString kNeedIncrease;
    static const QString kNeedPercent;
    static const QString kComplete;

    // The message of the first check the request fails; empty when it may run.
    static QString Check(const TPayRateRequest& request);
    // The message of a result code for the row's name.
    static QString ResultMessage(const QString& resultCode, const QString& name);
    // Runs the change: `preview` writes nothing. Raises EJobClassRefused with Check's message.
    std::vector<TPayRateResult> Run(const TPayRateRequest& request, bool preview);
    // "Pay rate change complete. ", followed by the count of rows not changed when any were not.
    static QString CompletionMessage(const std::vector<TPayRateResult>& rows);

private:
    TDatabase& database_;
};
