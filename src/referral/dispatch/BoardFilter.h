#pragma once
// Which rows of its two lists the dispatch board shows: registrants by referral status and region,
// open requests by their status's ACTIVE_STATUS, book and region. The book order itself comes from the
// database; the filters only hide rows, so a registrant keeps his place when a filter is cleared.
#include "referral/ReferralExport.h"
#include "referral/offer/OfferRows.h"

#include <QString>

enum TRegistrationStatusFilter { rsWeb, rsSwipe, rsInterested, rsAvailable, rsAll };
enum TRequestFilterMode { rfNone, rfMatch, rfOther };

struct OSTRIVO_REFERRAL_EXPORT TBoardFilter {
    TRegistrationStatusFilter RegistrationStatusFilter = rsAll;
    // "ALL", "SELECT" (only the target) or anything else, "ALLBUT" (all but the target).
    QString RegionShow = QStringLiteral("ALL");
    QString TargetRegion;
    QString ReqRegionShow = QStringLiteral("ALL");
    QString ReqTargetRegion;
    TRequestFilterMode RequestFilterMode = rfNone;
    QString OtherGroupCode;
    QString CurrentApplicantBook;

    bool FilterByStatus(const TRegistrantRow& row) const;
    bool FilterByRegion(const TRegistrantRow& row) const;
    bool ShowRegistrant(const TRegistrantRow& row) const;
    bool FilterRequestByBook(const TRequestRow& row) const;
    bool ShowRequest(const TRequestRow& row) const;
};

// The board's status line: book and number ("[All Books]" for 0), the region choice unless all
// regions are shown, and the status choice.
OSTRIVO_REFERRAL_EXPORT QString BoardStatusLabel(const QString& book, int bookNumber, const QString& regionShow,
                                                 const QString& targetRegion, bool availableOnly);
