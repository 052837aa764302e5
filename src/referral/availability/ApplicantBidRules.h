#pragma once
// An applicant's job bids of one day as the dispatcher enters them for him: every open request (and
// every request he already bid on) with his bid's rank, 0 for none; the check that no two bids of one
// book share a rank; and the save, in one transaction, of his temporary phone and status note and of
// the bids, whose old rows are copied to APPLICANT_AVAIL_DELETED before they are replaced.
#include "referral/ReferralExport.h"

#include <QDate>
#include <QString>
#include <vector>

class TShellContext;

struct OSTRIVO_REFERRAL_EXPORT TBidEntryRow {
    int Priority = 0;          // the bid's rank; 0: no bid
    int StoredPriority = 0;    // as read
    int MemberTableID = 0;
    int JobRequestTableID = 0;
    int JobRequestID = 0;
    QString EmployerName, WorksiteCode, Comment, JobClassCode, BookName;
    int PositionsOpen = 0;     // requested less filled
    bool ShortCall = false;
    QString RequestStatus;
    bool ActiveReg = false;    // the member has an active registration on the request's book
    // Requests without a bid sort last.
    int CalcedPriority() const { return Priority != 0 ? Priority : 99999; }
    bool Active() const { return RequestStatus == QLatin1String("ACTIVE"); }
};

enum class TBidSort { PriorityEmployer, PriorityBookEmployer };

struct OSTRIVO_REFERRAL_EXPORT TBidSaveResult {
    bool ApplicantUpdated = false;
    int NewBidCount = 0;
    bool BidsWritten = false;
};

class OSTRIVO_REFERRAL_EXPORT TApplicantBidRules {
public:
    explicit TApplicantBidRules(TShellContext& context);
    virtual ~TApplicantBidRules() = default;

    int TargetMTID = 0;
    QDate TargetAvailableDate;
    std::vector<TBidEntryRow> Rows;

    void Load(int memberTableID, const QDate& day);
    void Sort(TBidSort order);
    // The rows a grid shows: all, or with `ownBooksOnly` those on books the member is registered on.
    std::vector<int> Visible(bool ownBooksOnly) const;

    bool BidsNeedUpdating() const;
    // Empty when the bids may be saved, else the message that refuses the close.
    QString CheckPriorities() const;

    // OK: writes the applicant row when the phone or the note differ from what was passed in (the
    // phone only when the person could edit it), then, when the bids changed, copies and replaces the
    // day's rows. One transaction; a failure is rolled back and raised.
    TBidSaveResult Save(const QString& passedPhone, const QString& phone, bool phoneEditable, const QString& passedNote,
                        const QString& note);

protected:
    // Called for each bid row before it is written (an empty hook).
    virtual void SetExtraAppAvailabilityFields(const TBidEntryRow& row);

private:
    TShellContext& context_;
};
