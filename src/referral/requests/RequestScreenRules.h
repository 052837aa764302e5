#pragma once
// The rules behind the job request screen, without a window: the lists of open requests and of a
// date range, loading one request with its details, creating one for an employer (numbered through
// TRequestRecords), saving it with the worksites' last referral dates, reverting a new one, deleting,
// copying, the book's short-call flag, the class rate, re-activating worksites, the call-by-name list
// and the requested skills and conditions. Each write is one transaction scope, committed at its end
// or rolled back on any error; every value travels as a parameter. Questions go through the host.
#include "referral/ReferralExport.h"
#include "db/access/OneStatement.h"
#include "referral/requests/RequestHost.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class TShellContext;
class TRequestRecords;

// One JOB_REQUEST row as the screen edits it. Empty texts are written as null.
struct OSTRIVO_REFERRAL_EXPORT TJobRequest {
    int TableID = 0;
    int RequestID = 0;
    QString EmployerCode;
    QString EmployerName;  // read only: EMPLOYER.EMPLOYER_NAME
    QString WorksiteCode;
    QString ReportToLocationCode;
    QString ReportToContactID;
    QDateTime RequestDate;
    QDate StartDate;
    QString ReportInTime;  // "hh:mm:ss AP", empty for none
    QString JobDuration;   // whole days as typed, empty for none
    QString JobClassCode;
    QString HourlyWage;    // as typed, empty for none
    int PositionsRequested = 0;
    int PositionsFilled = 0;
    QString BookName;
    QString StatusCode;
    bool ShortCall = false;
    bool RejectionPenalty = false;
    QString RegionCode;
    QString JobTypeCode;
    QString ShiftTypeCode;
    int MemberTableID = 0;  // 0: nobody named
    QString Comment;

    // "Request # " + number + "  " + employer name + ": " + worksite
    QString TitleString() const;
    bool operator==(const TJobRequest&) const = default;
};

// The address of the report-to location (its WORKSITE row), edited in place on the request.
struct OSTRIVO_REFERRAL_EXPORT TReportToLocation {
    QString Description, Phone, Address1, Address2, City, State, Zip, Plus4, County, Fax;
    bool operator==(const TReportToLocation&) const = default;
};

// A row of the open or dated request list.
struct OSTRIVO_REFERRAL_EXPORT TRequestListRow {
    int TableID = 0;
    int RequestID = 0;
    QDate StartDate;
    QString BookName, EmployerName, JobClassDescription, WorksiteCode;
    int PositionsOpen = 0;
};

// A code with its description (books, classes, statuses, regions, worksites, skills, conditions).
struct OSTRIVO_REFERRAL_EXPORT TCodeRow {
    QString Code, Description;
};

// A member dispatched to the request, or one on its call-by-name list.
struct OSTRIVO_REFERRAL_EXPORT TRequestMember {
    int MemberTableID = 0;
    QString FullName;
    QDate DispatchDate;  // dispatches only
};

// A note of the request.
struct OSTRIVO_REFERRAL_EXPORT TRequestNote {
    int NoteTableID = 0;  // 0: not written yet
    QDateTime NoteDate;
    QString Source, Note;
    bool PrintOnSlip = false;
};

class OSTRIVO_REFERRAL_EXPORT TRequestScreenRules {
public:
    TRequestScreenRules(TShellContext& context, IRequestHost& host);
    ~TRequestScreenRules();

    // --- lists
    // Requests whose status code is "ACTIVE", by start date then employer name.
    std::vector<TRequestListRow> OpenRequests();
    // Requests dated from `start` to `end`, both at midnight, by request number. Raises "Start Date
    // must be before End Date" when the range is reversed.
    std::vector<TRequestListRow> RequestsBetween(const QDate& start, const QDate& end);
    // Active book names ("BOOK_DESCRIPTION - BOOK_NAME" or "BOOK_NAME - BOOK_DESCRIPTION" by `byCode`).
    std::vector<TCodeRow> Books(bool byCode);
    std::vector<TCodeRow> JobClasses();
    std::vector<TCodeRow> Statuses();
    std::vector<TCodeRow> Regions();
    // The job types (JOB_TYPE_CODE) and shifts (SHIFT_CODE) a request may name, by code.
    std::vector<TCodeRow> JobTypes();
    std::vector<TCodeRow> ShiftTypes();
    // The state and county lists of the report-to address.
    QStringList States();
    QStringList Counties();
    // A county typed that the list lacks: asks to add it to the county code table ("County code
    // table"); the typed value is kept either way. True when it was added.
    bool OfferNewCounty(const QString& county);
    // The employer's worksites (code, description).
    std::vector<TCodeRow> Worksites(const QString& employerCode);

    // --- one request
    // False (and `request` left empty) when there is no such request.
    bool LoadRequest(int tableID, TJobRequest& request);
    std::vector<TRequestMember> Dispatches(int tableID);
    std::vector<TRequestMember> CallByName(int tableID);
    std::vector<TRequestNote> Notes(int tableID);
    // The request's skills or conditions (code, description) by sort code.
    std::vector<TCodeRow> RequestSkills(int tableID);
    std::vector<TCodeRow> RequestConditions(int tableID);

    // A new request of the employer (the employer search through the host without a code), written
    // at once with the insert defaults and the next request number. 0 when no employer was chosen
    // or an inactive one was not confirmed.
    // `requireContract` asks the employer search for employers with a contract.
    int CreateNewRequest(const QString& employerCode, const QString& employerName, TJobRequest& request,
                         bool requireContract = false);
    // Writes the request, with the report-to location's address and the contact when given. Unless
    // it is the first save of one created on the screen, an "ACTIVE" request needs a book ("The Book
    // for this request is required."). A worksite or report-to location newly named gets today as
    // LAST_REFERRAL_DATE, once when both name one row. A job type or shift changed to a code its table
    // lacks is refused. All in one transaction.
    void SaveRequest(const TJobRequest& request, const TJobRequest& loaded, bool newRecord,
                     const TReportToLocation* reportTo = nullptr, const TRequestContact* contact = nullptr);
    // The report-to location's row; false without one.
    bool LoadReportTo(const QString& employerCode, const QString& worksiteCode, TReportToLocation& location);
    // The contact of the key; false without one.
    bool LoadContact(int contactID, TRequestContact& contact);
    // The employer's contacts that may be chosen: those with a worksite code (of `worksiteCode` alone
    // when `byWorksite`), by name.
    std::vector<TRequestContact> Contacts(const QString& employerCode, const QString& worksiteCode, bool byWorksite);
    // "Create New Worksite Contact": a contact of the request's employer, at its worksite when
    // `byWorksite`, else at "WORKSITE" (so that the contact list shows it); named on the request.
    // False, with "New Contact Name is required" told, for an empty name.
    bool CreateNewContact(TJobRequest& request, const QString& name, bool byWorksite);
    // Writes the notes (a new one gets a random key not yet used), in one transaction; the lengths
    // are checked first (CheckNotes), so a refused note writes nothing.
    void SaveNotes(int tableID, std::vector<TRequestNote>& notes);
    void CheckNotes(const std::vector<TRequestNote>& notes);
    // Deletes a request just created with its skills, notes and conditions; its number stays used.
    void RevertNewRequest(int tableID);
    // The request has skills, conditions, notes or named applicants in the database.
    bool HasDetailRows(int tableID);
    // Refused with the dispatches message when the request has one.
    void DeleteRequest(int tableID);
    // Asks, then copies; the copy's key (0 when not asked to). Raises "Nothing to copy!" without a
    // request and "Copy request procedure failed" when no copy was made.
    int CopyRequest(int tableID);

    // --- the rules of single fields
    // SHORT_CALL of a request on the book: bit value 1 of the book name's FLAGS.
    bool BookIsShortCall(const QString& bookName);
    // The class's rate effective now, as text ("" without one).
    QString CurrentRateText(const QString& jobClassCode);
    // After # Requested or # Filled changed: asks to re-activate a request that is no longer full.
    void PositionsChanged(TJobRequest& request);
    // The worksite chosen from the list: an ended one may be re-activated (its end date cleared at
    // once); false when the person declined (the code stays, nothing else changes). A report-to
    // location still empty takes the worksite.
    bool ChooseWorksite(TJobRequest& request, const QString& worksiteCode);
    // The report-to location chosen: an inactive one may be re-activated; the contact is cleared
    // when the location changed.
    bool ChooseReportTo(TJobRequest& request, const QString& worksiteCode);

    // --- call by name
    // The member search; the chosen member replaces `current` (0: is added). False, nothing written,
    // when cancelled, the chosen one is `current`, or already on the list (told). Names the member
    // on the request.
    bool PickByNameMember(TJobRequest& request, int current);
    // Takes the member off the list; the request names nobody once the list is empty.
    void RemoveByNameMember(TJobRequest& request, int memberTableID);

    TRequestRecords& Records() { return *records_; }
    TShellContext& Context() { return context_; }
    IRequestHost& Host() { return host_; }

private:
    void CheckLengths(const TJobRequest& request);
    void CheckCodes(const TJobRequest& request, const TJobRequest& loaded);
    void StampLastReferral(const QString& employerCode, const QString& worksiteCode);
    std::vector<TRequestListRow> ListRows(const QString& where, const QString& order, const TSqlParamValues& values = {});

    TShellContext& context_;
    IRequestHost& host_;
    std::unique_ptr<TRequestRecords> records_;
};
