#pragma once
// What an automatic charge run asks of the person who runs it, and what it shows. The run never opens
// a window: the list screen's host shows the dialog "Create Automatic Charges", the message boxes, the
// progress and the error grid; the defaults below answer a batch caller (the proposed answers of the
// dialog, Yes to the count, nothing shown).
#include "activities/ActivitiesExport.h"
#include "framework/genutil/GenUtilQueryPrompts.h"
#include "framework/periods/Periods.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

namespace activities {

// The dialog "Create Automatic Charges": what the run proposes (in) and what the person chose (out).
struct OSTRIVO_ACTIVITIES_EXPORT TAutoChargeDialog {
    enum TPage { pgContinuous, pgDisc, pgNonDate };
    // --- set by the run
    QString Description;  // for the heading "You are about to charge for %s"
    TPage Page = pgContinuous;
    bool ShowAmount = false;  // the non-date page's "Enter amount of charge:"
    TtvnPeriodType PeriodType = ptMonthly;
    // --- proposed by the run, answered by the person
    // Continuous page: "Up to a period:" (true) or "Beginning at a period:".
    bool UpToPeriod = true;
    QDate Period;
    int Quantity = 1;
    // Disc page: "By Charge-Through Date" instead of "All Selected".
    bool ByChargeThruDate = false;
    // Non-date page: "Create variable number of charges ... CHARGE_QUANTITY" instead of the same number.
    bool VariableQuantity = false;
    QString AmountText;
    QDateTime ChargeDateTime;
    bool UseHistory = false;
    bool CreateHistory = true;
};

// A member whose charge failed.
struct OSTRIVO_ACTIVITIES_EXPORT TAutoChargeError {
    QString MemberName;  // last name, ", ", first name
    QString MemberID;
    QString ErrorMessage;
};

class OSTRIVO_ACTIVITIES_EXPORT IAutoChargeHost {
public:
    virtual ~IAutoChargeHost();
    // The member query of the definition (its custom SQL or its saved query file) with its bracketed
    // questions answered: parameterSql with the answers as parameters (params). Default: the custom SQL
    // as it stands; a query that asks questions, or a query file, cannot be run without a person and
    // is refused.
    virtual TQueryPromptAnswers MemberQuery(const QString& chargeQuery, const QString& queryFile);
    // Shows the dialog; false when the person cancels. Default: the proposed answers.
    virtual bool AskQuantityDate(TAutoChargeDialog& dialog);
    // Asks to go on ("... members will be affected.  Continue?"). Default: Yes.
    virtual bool Confirm(const QString& text);
    // An error message box. Default: nothing shown.
    virtual void ShowError(const QString& text);
    // An information message box. Default: nothing shown.
    virtual void ShowInformation(const QString& text);
    // The progress form: shown with its maximum, moved, hidden. Default: nothing shown.
    virtual void ShowProgress(const QString& caption, int maximum);
    virtual void MoveProgress(const QString& caption, int position);
    virtual void HideProgress();
    // After each written group of members: the window's messages may be processed. Default: nothing.
    virtual void GroupWritten(int membersDone);
    // The error grid over the members whose charge failed, modal. Default: nothing shown.
    virtual void ShowErrorRows(const std::vector<TAutoChargeError>& errors);
};

// A definition's query for a caller without a person: its custom SQL as it stands, refused when it
// asks questions or is a saved query file.
OSTRIVO_ACTIVITIES_EXPORT TQueryPromptAnswers AnswerlessMemberQuery(const QString& queryText, const QString& queryFile);
// The same, with the questions the run answers itself taken from `given`; any other is refused.
OSTRIVO_ACTIVITIES_EXPORT TQueryPromptAnswers AnswerlessMemberQuery(const QString& queryText, const QString& queryFile,
                                                                    const TGivenPromptAnswers& given);

// The answers as the parameters of a query whose text is the answers' parameterSql.
OSTRIVO_ACTIVITIES_EXPORT void BindPromptAnswers(const TParams& answers, TParams& into);

}  // namespace activities
