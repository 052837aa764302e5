#pragma once
// What the offer rules ask of a person. The dispatch board answers through message dialogs, the
// record-offer dialog, the bid dialog and the phone dialer. A batch caller gets the defaults, which
// record nothing unasked: every question is answered No, messages go nowhere, the record-offer and
// bid dialogs are cancelled (so the offer stops) and no number is dialled.
#include "referral/ReferralExport.h"
#include "platform/dialogs/MessageDialogs.h"
#include "referral/offer/OfferRows.h"

#include <QDate>
#include <QString>
#include <vector>

// The record-offer dialog's contents: what the rules fill in before it shows, and the answers read
// back after OK.
struct OSTRIVO_REFERRAL_EXPORT TOfferDialogData {
    // Filled by the rules.
    std::vector<TOutcomeRow> Outcomes;
    QString PresetOutcome;  // empty when no code contains "ACCEPT"
    QString ApplicantName, EmployerName, WorksiteCode;
    QString RequestRejectionPenalty;
    // Answers (the start date and rate come preset).
    QString OutcomeCode;
    bool ApplyStrike = false;
    QDate StartDate;
    QString Rate;
    QString Comment1, Comment2;

    // The offer counts as accepted: the code, upper-cased, contains "ACCEPT".
    static bool IsAccepted(const QString& outcomeCode);
    // "Apply Strike" for a chosen outcome: its APPLY_PENALTY is "T" and the request's
    // REJECTION_PENALTY is "T".
    bool StrikeFor(const QString& outcomeCode) const;
};

class OSTRIVO_REFERRAL_EXPORT IOfferHost {
public:
    virtual ~IOfferHost();
    // A Yes/No question; true for Yes. Default: No.
    virtual bool Ask(const QString& text, TMsgDlgType type);
    // A message. Default: not shown.
    virtual void Tell(const QString& text, TMsgDlgType type);
    // The record-offer dialog; true when it closed with OK. Default: false.
    virtual bool RecordOffer(TOfferDialogData& data);
    // The applicant bid dialog in offering mode; true with OK and the request key chosen (which may
    // be any open request after an override). Default: false.
    virtual bool ChooseBid(const TRegistrantRow& registrant, int& requestTableID);
    // The phone dialer with the registrant's numbers; the number chosen, empty when none. Default:
    // empty.
    virtual QString Dial(const QString& homePhone, const QString& mobilePhone);
};
