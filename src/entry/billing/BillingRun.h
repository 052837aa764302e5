#pragma once
// A billing run without a window: the members a definition selects (a preset, or a stored SELECT that
// runs read-only and must be one SELECT), the items each owes (basic dues by part, reinstatement,
// working dues, death benefits, unpaid and additional charges, one row per charge code), and one
// statement per member written into the work tables under a report number drawn from a generator.
// Members with a problem are listed as exceptions and get no statement.
#include "entry/EntryExport.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

class TDatabase;

struct OSTRIVO_ENTRY_EXPORT TBillingAdditionalCharge {
    QString ChargeCode;
    TMoney Amount;  // 0: priced for each member
};

struct OSTRIVO_ENTRY_EXPORT TBillingDefinition {
    QString Code;
    QString QueryMethod = QStringLiteral("P");   // 'P' preset, 'Q' query file, 'S' SQL
    QString PresetMethod = QStringLiteral("M");  // 'M' all active, 'R' exactly N months, 'O' N or more
    int PresetMonths = 0;
    QString QueryFile;
    QString SelectQuery;
    bool IncludeBasicDues = true, IncludeReinstatement = false, IncludeWorkingDues = false,
         IncludeDeathBenefit = false, CreateAllStatements = false, UseUnpaidCharges = true,
         SelectUnpaidCharges = false, AlwaysShowWorkPtd = false, IncludeCope = false,
         IncludeFinancialSecretary = true;
    QStringList UnpaidChargeCodes;
    QString NameFormat = QStringLiteral("F");  // 'F' "First Last", 'L' "Last, First"
    QString LetterTitle, LetterText;           // also the subject and body of an e-mailed letter
    std::vector<TBillingAdditionalCharge> AdditionalCharges;
};

// The definition of the code with its additional charges; false when there is none.
OSTRIVO_ENTRY_EXPORT bool LoadBillingDefinition(TDatabase& database, const QString& code, TBillingDefinition& definition);
// Stores the definition's own columns (a new code is inserted); the additional charges stay as stored.
OSTRIVO_ENTRY_EXPORT void SaveBillingDefinition(TDatabase& database, const TBillingDefinition& definition);
// Stores the definition with its additional charges in one transaction: the charges replace the stored ones.
OSTRIVO_ENTRY_EXPORT void SaveBillingDefinitionWithCharges(TDatabase& database, const TBillingDefinition& definition);
// Removes the definition and its additional charges.
OSTRIVO_ENTRY_EXPORT void DeleteBillingDefinition(TDatabase& database, const QString& code);
// The codes of the stored definitions, in code order.
OSTRIVO_ENTRY_EXPORT QStringList BillingDefinitionCodes(TDatabase& database);

struct OSTRIVO_ENTRY_EXPORT TBillingRunSettings {
    QDate BasicDuesPeriod, ReinstatementPeriod, WorkingDuesPeriod;
    QDate WorkingPeriod;
    bool DoSystemCouncil = false;
    QString PayRateSourceLetter;
    int CurrentDBCount = 0;
    // Death-benefit participants are the members ticked DB_PARTICIPANT; without it, those whose "DB"
    // paid-thru count is not -999.
    bool UseNewDBParticipantField = false;
    QString Sort = QStringLiteral("Name");  // "Name", "SSN", "Card Number", "Zip Code"
    // The letters are e-mailed where they can be: each statement carries the member's home address
    // when it passes the e-mail check and the member is not coded "NO EMAIL BILLING".
    bool EmailLetters = false;
};

struct OSTRIVO_ENTRY_EXPORT TBillingException {
    QString Name, CardNumber, Problem;
};

struct OSTRIVO_ENTRY_EXPORT TBillingResult {
    int ReportID = -1;
    int Members = 0;
    int Statements = 0;
    std::vector<TBillingException> Exceptions;
};

// A selection that cannot run: no members, no MEMBER_TABLE_ID column, a stored text that is not one
// SELECT, a method not in this build.
class OSTRIVO_ENTRY_EXPORT EBillingSelection : public std::runtime_error {
public:
    explicit EBillingSelection(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class OSTRIVO_ENTRY_EXPORT TBillingRun {
public:
    explicit TBillingRun(TDatabase& database);
    ~TBillingRun();

    static const QString kNoMembers;
    static const QString kNoMemberKey;
    static const QString kNotOneSelect;

    // Asked with the number of members selected before anything is written; false ends the run
    // (nothing written, ReportID -1). Unset: the run goes on.
    std::function<bool(int members)> ConfirmMembers;
    // The e-mail check of a member's address. Unset: the installed receipt mailer's check, and no
    // address at all without a mailer (nothing could send the letters).
    std::function<bool(const QString& address)> EmailAddressIsValid;

    // The next report number (generator AUTO_BILLING_REPORT_ID).
    int NewReportNumber();
    // Refuses a stored text that is not exactly one SELECT statement (EBillingSelection).
    static void CheckStoredSelect(const QString& sql);
    // The member statement of a preset definition.
    static QString PresetSql(const TBillingDefinition& definition);
    // The paid-thru date a preset in arrears compares with: the month end N months before the target.
    static QDate PresetDate(const TBillingDefinition& definition, const QDate& basicDuesPeriod);

    // The keys of the members selected, in the selection's order.
    std::vector<int> SelectMembers(const TBillingDefinition& definition, const TBillingRunSettings& settings);
    // Removes the rows of the previous run, draws a report number and writes the statements.
    TBillingResult Build(const TBillingDefinition& definition, const TBillingRunSettings& settings);
    // The work rows of the last run are removed (the next run and closing the screen).
    void DeleteWorkRows();
    int ReportID() const { return reportID_; }

    // Months from a paid-thru date to a target month (monthly periods).
    static int MonthsBetween(const QDate& paidThru, const QDate& target);

private:
    struct TPrepared;
    TDatabase& database_;
    int reportID_ = -1;
};
