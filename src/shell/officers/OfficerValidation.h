#pragma once
// The international office's officer checks: every required office holds exactly the number of
// active officers it allows, and every active officer is a member in good standing of the local.
// Month-end runs also write each problem to OFFICER_PROBLEM (emptied first), each row committed as
// it is found.
// The rule runs without a window: messages go through the message dialogs, and the officers screen
// is opened through a hook that the main window sets.
#include "shell/ShellExport.h"

#include <QDate>
#include <QString>
#include <functional>

class TShellContext;

class OSTRIVO_SHELL_EXPORT TOfficerValidation {
public:
    explicit TOfficerValidation(TShellContext& context);
    virtual ~TOfficerValidation() = default;

    // Empties OFFICER_PROBLEM, runs both checks (both always run) and returns true when both pass.
    bool ValidateOfficerInfo(bool ShowSetupButton);
    virtual bool ValidateOfficersEntered(bool ShowSetupButton, bool ShowErrorMessage, bool Monthend);
    bool ValidateOfficerEligibility(bool ShowErrorMessage, bool Monthend);
    // The problems of one member, empty when eligible.
    QString GetOfficerEligibilityString(const QString& OfficerMTID, bool ForMonthEnd);
    void AddOfficerProblem(const QString& Office, const QString& MemberID, const QString& Problem);
    // Empties OFFICER_PROBLEM.
    void ClearOfficerProblems();

    // The officers screen, shown modally; returns its modal result (unset: 1, nothing opened).
    std::function<int()> OpenIOOfficerForm;
    // The per-capita preparation screen's period when it is open; an invalid date otherwise, and then
    // option FirstOpenPeriod is the reference period.
    std::function<QDate()> OpenPerCapitaPeriod;
    // The application's message name and the support telephone number in the office-count message.
    QString ApplicationMsgName = QStringLiteral("Ostrivo Express");
    QString SupportPhone;

    // The message texts, for the callers that show them elsewhere.
    static QString EligibilityMessageHead();
    static QString OfficeCountMessageHead();

private:
    QString officeDescriptionForEligibility_;
    TShellContext& context_;
};
