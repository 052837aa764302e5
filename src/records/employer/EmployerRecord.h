#pragma once
// The employer's rules without a window: a new employer, a new code for an existing one, the delete
// with what it does to the members, the merge of a duplicate, the date the contract notification asks
// for, and the calculated CodeDescription. Each write is one transaction that the rule owns or joins.
// A refusal raises EEmployerRefused with the text to show; nothing has changed then.
#include "records/RecordsExport.h"

#include <QDate>
#include <QString>
#include <functional>
#include <stdexcept>

class TDatabase;

class OSTRIVO_RECORDS_EXPORT EEmployerRefused : public std::runtime_error {
public:
    explicit EEmployerRefused(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The widths of EMPLOYER_CODE and the names.
constexpr int kEmployerCodeWidth = 35;
constexpr int kEmployerNameWidth = 50;

// EMPLOYER_NAME, followed by "  (OOJ)" for an employer of another home local (not "134" or "0134").
OSTRIVO_RECORDS_EXPORT QString EmployerCodeDescription(const QString& employerName, const QString& homeLocalNumber);

// What a delete does to members that still carry the employer's code.
enum class TEmployeeDisposition { Blank, Merge, Leave };

class OSTRIVO_RECORDS_EXPORT TEmployerRecord {
public:
    explicit TEmployerRecord(TDatabase& database) : database_(database) {}

    // The refusal for a new code, or empty when the code may be used: empty, too long, or held by any
    // employer in any case.
    QString NewCodeRefusal(const QString& code);

    // Inserts an employer with the code in upper case and the code as typed as its PUBLISHED_NAME and
    // EMPLOYER_NAME, "Active", not archived, NON_QERA 'F'. Returns the stored code.
    QString InsertEmployer(const QString& typedCode);

    // Gives the employer `oldCode` the new code in upper case; the database carries it to every row
    // that names the employer. Refused like a new code, and when another workstation took the code
    // between the check and the write.
    QString ChangeCode(const QString& oldCode, const QString& newCode);

    // The number of EMPLOYMENT_HISTORY rows and of members that name the employer.
    int HistoryCount(const QString& code);
    int MemberCount(const QString& code);
    // Deletes the employer with its offices, contacts, contracts, bonds, notes, flags, aliases, custom
    // row and worksites; with Blank the members' EMPLOYER_CODE is cleared first, in the same
    // transaction. Refused while employment history exists.
    void DeleteEmployer(const QString& code, TEmployeeDisposition members);

    // Folds `bad` into `good` (MERGE_EMPLOYER) in one transaction.
    void MergeEmployer(const QString& good, const QString& bad);

    // For tests of a rival workstation: called between the code check and the write.
    std::function<void()> AfterCodeCheck;

private:
    TDatabase& database_;
};

// The notice day the contract notification asks for: the 15th of the month; its grace period.
OSTRIVO_RECORDS_EXPORT QDate ContractNotificationDate(int month, int year);
constexpr int kContractNotificationGracePeriod = 15;

extern OSTRIVO_RECORDS_EXPORT const char* const kEmployerHistoryRefusal;
