/*
 * Turns the referral options, the current user and the command line into one settings value, in
 * which a field that FromOptions does not assign keeps the default from its declaration.
 */
#include "referral/offer/OfferSettings.h"

#include "db/login/ServiceAccount.h"
#include "shell/datamodule/ShellContext.h"
#include "referral/offer/ReferralOptions.h"
#include "shell/options/ShellOptions.h"

QDate TOfferSettings::CutoffDate(int months, const QDate& today) {
    // Counting back from the 1st keeps a long month's day from being clamped in a shorter one: 31
    // May 2024 less 3 months goes to 1 February, then 28 days on to 29 February.
    const QDate month = QDate(today.year(), today.month(), 1).addMonths(-months);
    return month.addDays(month.daysInMonth() - 1);
}

bool TOfferSettings::IsDebugLogArgument(const QStringList& arguments) {
    return arguments.size() > 1 && arguments.at(1).compare(QLatin1String("DebugLog"), Qt::CaseInsensitive) == 0;
}

TOfferSettings TOfferSettings::FromOptions(TShellContext& context, const QStringList& arguments) {
    TShellOptions& options = context.Options();
    TOfferSettings s;
    const bool administrator = IsDatabaseAdminUser(context.CurrentUserID());
    const bool webReferral = ReferralOptionOn(options, QStringLiteral("UseWebReferral"));
    s.UseAppAvailability = administrator || webReferral;
    // An ordinary user needs both options, so switching off UseWebReferral ends web bidding
    // whatever EnableWebJobBidding says.
    s.EnableWebJobBidding = administrator || (webReferral && ReferralOptionOn(options, QStringLiteral("EnableWebJobBidding")));
    s.EnableManualBidding = s.EnableWebJobBidding;
    s.ClearStrikesUponAcceptedOffer = ReferralOptionOn(options, QStringLiteral("ClearStrikesUponAcceptedOffer"));
    s.DeactivateRegAfterReferral = ReferralOptionOn(options, QStringLiteral("DropAfterRegularCall"));
    s.DeactivateAllAfterLong = s.DeactivateRegAfterReferral && ReferralOptionOn(options, QStringLiteral("DropAllAfterRegularCall"));
    // Replaces the declared default of 2, with 0 when the option's text is not a number.
    s.MaxNumberRejections = ReferralOptionInt(options, QStringLiteral("Max_Number_Rejections"));
    s.DebugLog = IsDebugLogArgument(arguments);
    s.LocalNumber = ReferralOption(options, QStringLiteral("LocalNumber")).trimmed();
    s.DelinquentDuesCutoffDate = CutoffDate(ReferralOptionInt(options, QStringLiteral("NumberMonthsInArrearsForDispatchWarning")));
    return s;
}
