#pragma once
// Making an offer of an open job request to a registrant of the out-of-work list, and recording the
// answer: the checks before the record-offer dialog, the dialog, and the writes of the offer, the
// employment, the registration activities, strikes, drops and rolls, the member's employer and the
// request's filled count.
//
// Two dispatchers at once: after the record-offer dialog's OK the offer's transaction locks the
// request's row and the applicant's row (a bounded wait, as for a book), reads both again under the
// locks and only then writes; the filled count is raised in the database (POSITIONS_FILLED + 1). The
// offer that comes second finds the place gone or the member already sent out (his LAST_HISTORY_ID no
// longer the one listed), is told to refresh and writes nothing. So one place is never filled twice
// and one member is never sent to two jobs from two books.
//
// Nothing of an offer is written before its dialog's OK: the "no rehire" correction the person agreed
// to is written with the offer, and goes when the offer stops.
#include "referral/ReferralExport.h"
#include "referral/offer/OfferHost.h"
#include "referral/offer/OfferRows.h"
#include "referral/offer/OfferSettings.h"

#include <QDateTime>
#include <QString>
#include <functional>

class TRegistrationServices;
class TShellContext;

struct OSTRIVO_REFERRAL_EXPORT TOfferResult {
    enum TKind {
        Stopped,             // a check or the person stopped it; nothing written
        NoJobs,              // "No Jobs" recorded for a registrant without a request
        Accepted,            // dispatched
        Refused,             // the answer recorded, with or without a strike
        RefreshRegistrants,  // the registrant is gone or changed: the list must be read again
        RefreshRequests,     // the request is full or closed: the request list must be read again
        Failed               // the writes failed and were rolled back (the person was told)
    };
    TKind Kind = Stopped;
    QString OutcomeCode;
    QString NewStatus;
    // The registration left the book (dropped for strikes, or after a regular call).
    bool Dropped = false;
    int Strikes = 0;
    int OfferTableID = 0;
    int EmpHisID = 0;
    // The registration made at the end of the book after a drop (0 for none).
    int RolledRegistrationID = 0;
    // The request after the offer.
    int PositionsFilled = 0;
    bool RequestClosed = false;
};

class OSTRIVO_REFERRAL_EXPORT TOfferRules {
public:
    TOfferRules(TShellContext& context, TRegistrationServices& services, IOfferHost& host, TOfferSettings settings);
    virtual ~TOfferRules() = default;

    TOfferSettings Settings;
    // How often a row held by another workstation is tried again, and what runs before each new try
    // (by default a short pause growing with the attempt).
    int LockAttempts = 40;
    std::function<void(int attempt)> BeforeLockRetry;

    // Offers `request` (null: none open) to `registrant` (null: none listed). `viaCall`: the Call
    // button started it, so the registrant is dialled before the record-offer dialog.
    TOfferResult MakeOffer(const TRegistrantRow* registrant, const TRequestRow* request, bool viaCall = false);

    // The referral log, "reflog.txt" in the custom report folder.
    QString LogFile() const;
    // The later of today and the request's start date.
    static QDate RequestStartDate(const TRequestRow& request);
    // The request's wage as "#0.00" when above 0.001, else empty.
    static QString OfferRate(const TRequestRow& request);
    // The outcomes in code order.
    std::vector<TOutcomeRow> Outcomes();

    // The hooks of the offer (empty here).
    virtual void BeforeOfferChecks() {}
    virtual void AfterDuesCheck() {}
    virtual void AfterSkillCheck() {}

protected:
    // The checks, in order; each true when the offer may go on.
    virtual bool CheckEmployerExclusion(const TRegistrantRow& registrant, const TRequestRow& request);
    virtual bool CheckApplicantStillListed(const TRegistrantRow& registrant, TOfferResult& result);
    virtual bool CheckDues(const TRegistrantRow& registrant);
    virtual void ShowDispatchNotes(const TRegistrantRow& registrant);
    virtual bool CheckRequestedSkills(const TRegistrantRow& registrant, const TRequestRow& request);
    virtual bool CheckRequestBook(const TRegistrantRow& registrant, const TRequestRow& request);
    // The request as the database has it: active with a place left.
    bool RequestStillOpen(const TRequestRow& request);

private:
    TOfferResult RecordNoJobs(const TRegistrantRow& registrant);
    // Under the locks: false (and the kind set) when another workstation got there first.
    bool LockAndRecheck(const TRegistrantRow& registrant, const TRequestRow& request, TOfferResult& result);
    void LockRow(const QString& sql, int key, const QString& what);
    int AddOfferResponse(const TRegistrantRow& registrant, const QString& comment, const QString& outcome,
                         const QDateTime& when, int requestTableID);
    void RecordAccepted(const TRegistrantRow& registrant, const TRequestRow& request, const TOfferDialogData& dialog,
                        TOfferResult& result);
    void RecordRefused(const TRegistrantRow& registrant, const TRequestRow& request, const TOfferDialogData& dialog,
                       TOfferResult& result);
    void DeactivateAllOtherRegistrations(const TRegistrantRow& registrant, int dropShortBooks);
    void Activity(const QString& regID, const TRegistrantRow& registrant, const QString& action, const QString& newStatus,
                  const QString& description, const QString& comment, const QDateTime& when);
    // An update of one existing row through the retrying writer; the detail names the offer.
    void UpdateRow(const QString& recordName, const QString& sql, const std::vector<std::pair<QString, QVariant>>& values);
    void Log(const QString& text);

    TShellContext& context_;
    TRegistrationServices& services_;
    IOfferHost& host_;
    QString offerComment_;
    QString logDetail_;
    QDateTime referralTime_;
    // The "no rehire" correction agreed to, written with the offer.
    bool clearNoRehire_ = false;
};
