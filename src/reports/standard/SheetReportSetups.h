#pragma once
// The set-ups of the standard reports other than the member, voter and service pin reports: how each
// criteria sheet's answers become the loaded report's filters, sorts, positions and labels. Every
// answer reaches the report as the viewer's filter values or label texts, never as SQL text.
#include "reports/ReportsExport.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TDatabase;
class TMarlViewerForm;

// `LocalLabel` = "Local Union: " + the local number.
OSTRIVO_REPORTS_EXPORT void SetLocalUnionLabel(TMarlViewerForm& viewer, const QString& localNumber);

// "ADDRESSCHANGE.MRW" and "SSNCHANGE.MRW": the changes of the period's batch.
OSTRIVO_REPORTS_EXPORT void ApplyAddressChangeCriteria(TMarlViewerForm& viewer, const QDate& period, bool ssnChange,
                                                       const QString& localNumber);
// "ELIGIBLEVOTERS.MRW": members paid through at least the period.
OSTRIVO_REPORTS_EXPORT void ApplyEligibleVotersCriteria(TMarlViewerForm& viewer, const QDate& paidThruMinimum,
                                                        const QString& localNumber);
// "MEMNOTES.MRW": the sort ("Last Name", "SSN") at position 0 and the group of section slot 4.
OSTRIVO_REPORTS_EXPORT void ApplyNotesSort(TMarlViewerForm& viewer, int sortIndex);

// The financial statement sheet's answers.
struct OSTRIVO_REPORTS_EXPORT TFinStmtAnswers {
    int Sort = 0;       // "Name", "SSN", "Card Number", "Membership Type", "Zip Code", "Employer"
    int Selection = 0;  // "Single Member", "Custom Group", "All"
    bool Labels = false;
    int LabelFormat = 0;
    bool RangeOfDates = false;
    QDate StartDate, EndDate;
    QString LocalNumber;
    // Options FinancialSecretary, Address1, Address2, City, State, Zip.
    QString Secretary, Address1, Address2, City, State, Zip;
};
OSTRIVO_REPORTS_EXPORT QString FinancialStatementLabelFile(int formatIndex);
// "Includes all transactions", with " between <start> and <end>" for a range.
OSTRIVO_REPORTS_EXPORT QString FinancialStatementRangeText(const TFinStmtAnswers& answers);
// The range, the sort, the range label, the custom group's run-time prompts and, for the report
// format, the secretary and address labels. A single member's filter is the caller's (it needs the
// member search).
OSTRIVO_REPORTS_EXPORT void ApplyFinancialStatementCriteria(TMarlViewerForm& viewer, const TFinStmtAnswers& answers);

// The registration list sheet's answers.
struct OSTRIVO_REPORTS_EXPORT TRegListAnswers {
    QString Book;
    bool SingleBookNumber = false;
    QString BookNumber;
    int Applicants = 0;  // "All Active", "All Available", "Working", "Unemployed"
    int Sort = 0;        // "Position Number", "Name", "Registration Number", "Region", "Classification"
    QStringList OpenRequests;
    QString LocalNumber;
};
// "Book Name is required for this report." or "Book Number is required."; empty when the answers serve.
OSTRIVO_REPORTS_EXPORT QString RegistrationListMissing(const TRegListAnswers& answers);
OSTRIVO_REPORTS_EXPORT void ApplyRegistrationListCriteria(TMarlViewerForm& viewer, const TRegListAnswers& answers);
// The numbers of the book's active job requests, in order.
OSTRIVO_REPORTS_EXPORT QStringList OpenJobRequests(TDatabase& database, const QString& book);

// "REQUEST.MRW": one book's open requests or all of them.
OSTRIVO_REPORTS_EXPORT void ApplyJobsAvailableCriteria(TMarlViewerForm& viewer, bool oneBook, const QString& book,
                                                       const QString& localNumber);
// "REREG.MRW": listed applicants at least that many days past their re-registration.
OSTRIVO_REPORTS_EXPORT void ApplyReRegistrationCriteria(TMarlViewerForm& viewer, int daysPast, const QString& localNumber);
// "EMPLEE.MRW": the request's employees sorted by "Employee Name" (0) or "Start Date" (1).
OSTRIVO_REPORTS_EXPORT void ApplyEmployerRequestCriteria(TMarlViewerForm& viewer, const QString& requestNumber, int sort,
                                                         const QString& localNumber);

// The short call sheet's answers.
struct OSTRIVO_REPORTS_EXPORT TShortCallAnswers {
    int Target = 0;  // "All Books", "A Single Book", "A Single Book #"
    QString Book, BookNumber;
    double GraceDays = 0;
    int MaxShortCallDays = 0;
    QString LocalNumber;
};
OSTRIVO_REPORTS_EXPORT void ApplyShortCallCriteria(TMarlViewerForm& viewer, const TShortCallAnswers& answers);
// "EMPLOYEE.MRW": the employer's employees sorted by "Start Date" (0) or "Name" (1).
OSTRIVO_REPORTS_EXPORT void ApplyEmployeeCriteria(TMarlViewerForm& viewer, const QString& employerCode, const QString& employerName,
                                                  int sort, const QString& localNumber);
// "Monthly Membership Summary": the month as the procedure's parameter and its label.
OSTRIVO_REPORTS_EXPORT void ApplyMonthlySummaryCriteria(TMarlViewerForm& viewer, const QDate& month);
