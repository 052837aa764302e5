/*
 * Settles the working period at start-up: reads the period options, checks them, sets the limits,
 * warns the user, stores the result and shows it in the main window. PeriodStartup runs these
 * steps in a fixed order, because the warnings compare with the stored WorkingPeriod and must come
 * before it is overwritten. A failed validation affects only the return value, whereas failed
 * limits can break off the start-up. TOVXPeriodStartup runs the same sequence without the period
 * warnings.
 */
#include "shell/options/PeriodStartup.h"

#include "framework/options/OptionDates.h"
#include "framework/options/tvnOptionsNoForm.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/options/OptionFormMainWindow.h"

namespace {

const QString kDuesMenu = QStringLiteral("Dues1");

// The date of a period option; no date for an empty or unreadable one.
QDate ReadPeriod(TtvnNoFormOptionItem* item, bool* readable = nullptr) {
    QString error;
    const QDateTime value = item ? ParseOptionDate(item->AsString(), error) : QDateTime();
    // Tells a missing or unparsable option from one that parsed but holds no date; the returned
    // QDate is empty in both cases.
    if (readable)
        *readable = item && error.isEmpty();
    return error.isEmpty() && value.isValid() ? value.date() : QDate();
}

}  // namespace

TPeriodStartup::TPeriodStartup(TtvnNoFormOptions& options, TOptionFormMainWindow& mainWindow)
    : options_(options), mainWindow_(mainWindow) {}

QDate TPeriodStartup::Period(const QString& name) const {
    return ReadPeriod(options_.OptionByName(name));
}

bool TPeriodStartup::Bool(const QString& name) const {
    TtvnNoFormOptionItem* item = options_.OptionByName(name);
    return item && item->AsBoolean();
}

bool TPeriodStartup::AdminSetupMode() const {
    return options_.AdminSetupMode();
}

TtvnPeriodType TPeriodStartup::PeriodType() const {
    // A missing option is read as an empty string, and text that PeriodTypeFromString rejects
    // counts as monthly.
    TtvnNoFormOptionItem* item = options_.OptionByName(QStringLiteral("PeriodTypeStr"));
    try {
        return PeriodTypeFromString(item ? item->AsString().trimmed() : QString());
    } catch (const std::exception&) {
        return ptMonthly;
    }
}

bool TPeriodStartup::ValidatePeriodSettings(const QDate& first, const QDate& last, const QDate& defaultPeriod) {
    // Qt orders an empty QDate before every real one, so with a valid first period an empty last
    // or default period fails here, while an empty first period passes. Equal dates are allowed.
    if (first > last || first > defaultPeriod || defaultPeriod > last) {
        MessageDlg(QStringLiteral("System period settings are not correct. \r\n\r\nSee your administrator for "
                                  "assistance.\r\n\r\nFinancial operations will not be available."),
                   mtError, mbOK);
        // The message has been shown in any case; the result is still true in administrator set-up
        // or when the main window has no dues menu item.
        return AdminSetupMode() || !mainWindow_.HasMenuItem(kDuesMenu);
    }
    return true;
}

void TPeriodStartup::SetWorkingPeriodLimits(TtvnPeriodType type) {
    TWorkingPeriodLimits limits;
    try {
        if (Bool(QStringLiteral("UserIsNonDefault"))) {
            limits.Minimum = Period(QStringLiteral("FirstOpenPeriod"));
            limits.Maximum = Period(QStringLiteral("LastOpenPeriod"));
            if (!limits.Maximum.isValid())
                limits.Maximum = PeriodEndDate(type, Today());
            // With a single open period, say 31 May to 31 May, there is nothing to choose.
            limits.Enabled = limits.Minimum != limits.Maximum;
        }
        if (ApplyWorkingPeriodLimits)
            ApplyWorkingPeriodLimits(limits);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("See your administrator for assistance.\r\n") + ExceptionMessage(e) +
                       QStringLiteral("\r\nFinancial operations will not be available."),
                   mtError, mbOK);
        // The menu item is disabled before Abort() leaves the method. In administrator set-up the
        // start-up goes on with the item disabled.
        if (mainWindow_.HasMenuItem(kDuesMenu))
            mainWindow_.SetMenuItemEnabled(kDuesMenu, false);
        if (!AdminSetupMode())
            Abort();
    }
}

void TPeriodStartup::WarnAboutWorkingPeriod(TtvnPeriodType type, QString& suffix, const QDate& defaultPeriod,
                                            const QDate& workingPeriod) {
    const QDate current = PeriodEndDate(type, Today());
    auto text = [type](const QDate& period) { return PeriodToString(type, period); };
    // Each later warning overwrites the suffix. With a default of 30 April, a stored period of 28
    // February and a working period of 31 March, the first two messages can both appear and the
    // suffix ends as " (Changed)".
    if (Bool(QStringLiteral("WarnIfNotDefault")) && workingPeriod != defaultPeriod) {
        MessageDlg(QStringLiteral("You are working in a period (") + text(workingPeriod) +
                       QStringLiteral(") that is not the default period (") + text(defaultPeriod) + QStringLiteral(")."),
                   mtWarning, mbOK);
        suffix = QStringLiteral(" (Not Default)");
    }
    if (Bool(QStringLiteral("WarnIfPeriodChanged")) && workingPeriod != Period(QStringLiteral("WorkingPeriod"))) {
        MessageDlg(QStringLiteral("Your working period has been changed to ") + text(workingPeriod) + u'.', mtWarning,
                   mbOK);
        suffix = QStringLiteral(" (Changed)");
    }
    if (Bool(QStringLiteral("WarnIfNotCurrent")) && workingPeriod == defaultPeriod && defaultPeriod != current) {
        MessageDlg(QStringLiteral("You are working in a period (") + text(defaultPeriod) +
                       QStringLiteral(") that is different than the actual period of your computer clock (") +
                       text(current) + QStringLiteral(")."),
                   mtWarning, mbOK);
        suffix = QStringLiteral(" (Not Current)");
    }
}

bool TPeriodStartup::PeriodStartup(bool giveWarnings) {
    if (SetUserBatchPermissionOptions)
        SetUserBatchPermissionOptions();
    const QDate first = Period(QStringLiteral("FirstOpenPeriod"));
    const QDate last = Period(QStringLiteral("LastOpenPeriod"));
    QDate defaultPeriod = Period(QStringLiteral("DefaultPeriod"));
    const TtvnPeriodType type = PeriodType();
    const bool ok = ValidatePeriodSettings(first, last, defaultPeriod);

    const bool nonDefault = Bool(QStringLiteral("UserIsNonDefault"));
    const QDate today = Today();
    // Only the local value moves to today's period; the DefaultPeriod option is not written.
    if (Bool(QStringLiteral("CurrentPeriodIsDefault")) && !nonDefault && first <= today && today <= last)
        defaultPeriod = PeriodEndDate(type, today);

    bool readable = false;
    QDate working = ReadPeriod(options_.OptionByName(QStringLiteral("WorkingPeriod")), &readable);
    if (!readable)
        working = Period(QStringLiteral("DefaultPeriod"));
    // If this aborts, the working period is neither stored nor shown.
    SetWorkingPeriodLimits(type);
    if (!working.isValid())
        working = defaultPeriod;
    // Non-default users keep their own period within the open range: with 31 March to 31 May open,
    // 30 June becomes 31 May and 28 February becomes 31 March. An empty last period sets no upper
    // bound. Other users get the default period.
    if (nonDefault) {
        if (working < first)
            working = first;
        if (last.isValid() && working > last)
            working = last;
    } else {
        working = defaultPeriod;
    }

    QString suffix;
    if (giveWarnings)
        WarnAboutWorkingPeriod(type, suffix, defaultPeriod, working);
    if (TtvnNoFormOptionItem* item = options_.OptionByName(QStringLiteral("WorkingPeriod")))
        item->SetAsDate(working);
    mainWindow_.ShowWorkingPeriod(PeriodToString(type, working) + suffix);
    mainWindow_.RefreshReportHeaderTypes();
    return ok;
}

bool TOVXPeriodStartup::PeriodStartup(bool) {
    // The administrator's last open, working and default periods are kept: a start-up does not move
    // them to the end of the current month.
    const bool ok = TPeriodStartup::PeriodStartup(false);
    // Follows the base call, which has just had the working period shown.
    mainWindow_.ClearWorkingPeriodPanel();
    return ok;
}
