#pragma once
// The switches of the dispatch board's offers, fixed when the board is made. Most come from options;
// the rest are on in this system. A logged-in database administrator (SYSDBA, whose login the program
// has checked) gets the availability list and both kinds of bidding whatever the options say.
#include "referral/ReferralExport.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TShellContext;

struct OSTRIVO_REFERRAL_EXPORT TOfferSettings {
    bool TrackOffers = true;
    bool UseExclusionList = true;
    bool UseAppAvailability = false;
    bool EnableWebJobBidding = false;
    bool EnableManualBidding = false;
    bool SimultaneousDispatching = true;
    bool VerifyDues = true;
    bool UseOfferRelatedPenalty = true;
    bool AutoRoll = true;
    bool DefaultStartComment = true;
    bool ClearStrikesUponAcceptedOffer = false;
    bool DeactivateRegAfterReferral = false;
    bool DeactivateAllAfterLong = false;
    int MaxNumberRejections = 2;
    QString StrikeTerm = QStringLiteral("Strike");
    QString DispatchTerm = QStringLiteral("REFERRED");
    // Offer failures and roll-backs go to the referral log.
    bool DebugLog = false;
    // The office's local number (option LocalNumber): only its members are checked for dues.
    QString LocalNumber;
    // Paid through this day or earlier is in arrears.
    QDate DelinquentDuesCutoffDate;
    // The day of the availability list and its bids.
    QDate AvailabilityDate = QDate::currentDate();

    // From the options of the context's user; `arguments` are the program's command line.
    static TOfferSettings FromOptions(TShellContext& context, const QStringList& arguments);
    // The last day of the month `months` months before today's month.
    static QDate CutoffDate(int months, const QDate& today = QDate::currentDate());
    // The first argument after the program's name is "DebugLog", in any case.
    static bool IsDebugLogArgument(const QStringList& arguments);
};
