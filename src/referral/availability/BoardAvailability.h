#pragma once
// The day's availability list as the dispatch board uses it: the marks of the registrants who signed
// in ("P", present) or bid on the web ("W"), and the clerk's adding and removing of a registrant by
// hand, each written in one transaction with its registration activity.
#include "referral/ReferralExport.h"
#include "referral/offer/OfferRows.h"
#include "referral/processing/ProcessingHost.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <map>
#include <vector>

class TRegistrationServices;
class TShellContext;
class TDatabase;

struct OSTRIVO_REFERRAL_EXPORT TAvailabilityMark {
    QString InterestType;        // "W" web bid, "P" present
    QString InterestStatusCode;  // "A", "Z" (declined every web job) or "N"
};

// The marks by member, from the first row of each member in (member, request) order, so that a
// sign-in row (request 0) beside bids makes the member present. Rows of other books' requests count
// only with `showAll`.
OSTRIVO_REFERRAL_EXPORT std::map<int, TAvailabilityMark> LoadAvailabilityMarks(TDatabase& database, const QDate& day,
                                                                               const QString& book, bool showAll);
// Sets Interested, InterestType and InterestStatusCode of every row from the marks.
OSTRIVO_REFERRAL_EXPORT void ApplyAvailabilityMarks(std::vector<TRegistrantRow>& rows, const std::map<int, TAvailabilityMark>& marks);
// The whole row's background on the board: none (invalid) for a row that is not marked.
OSTRIVO_REFERRAL_EXPORT QColor AvailabilityRowColour(const TRegistrantRow& row, bool featureOn, const QColor& buttonFace);

class OSTRIVO_REFERRAL_EXPORT TBoardAvailability {
public:
    TBoardAvailability(TShellContext& context, TRegistrationServices& services, IProcessingHost& host);

    // "Add to available list": true when written; the row's marks become present.
    bool AddToAvailableList(TRegistrantRow& row, const QDate& day);
    // "Remove from Available List": true when removed; the row's marks are cleared.
    bool RemoveFromAvailableList(TRegistrantRow& row, const QDate& day);

private:
    TShellContext& context_;
    TRegistrationServices& services_;
    IProcessingHost& host_;
};
