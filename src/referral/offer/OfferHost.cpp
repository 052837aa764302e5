/*
 * Decides acceptance and strikes from outcome codes, and supplies the host's declining defaults.
 */
#include "referral/offer/OfferHost.h"

bool TOfferDialogData::IsAccepted(const QString& outcomeCode) {
    return outcomeCode.toUpper().contains(QLatin1String("ACCEPT"));
}

bool TOfferDialogData::StrikeFor(const QString& outcomeCode) const {
    // Both flags must be "T": a request with "F" gives no strike even when the outcome's penalty
    // is "T". An unlisted code gives none either.
    if (RequestRejectionPenalty != QLatin1String("T"))
        return false;
    for (const TOutcomeRow& outcome : Outcomes)
        if (outcome.Code == outcomeCode)
            return outcome.ApplyPenalty == QLatin1String("T");
    return false;
}

IOfferHost::~IOfferHost() = default;
bool IOfferHost::Ask(const QString&, TMsgDlgType) { return false; }
void IOfferHost::Tell(const QString&, TMsgDlgType) {}
bool IOfferHost::RecordOffer(TOfferDialogData&) { return false; }
bool IOfferHost::ChooseBid(const TRegistrantRow&, int&) { return false; }
QString IOfferHost::Dial(const QString&, const QString&) { return QString(); }
