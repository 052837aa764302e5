#pragma once
// The period start-up: at each start and at each opening of the option screen it decides the user's
// working period from the four financial period options (first open, last open, default, working),
// the period type and the user's period rights, warns about a working period that is not the default
// or not the current one, keeps the working period and shows it in the main window's status bars.
//
// The product checks the administrator's periods and bounds the working-period edit; the edition
// replaces those steps with nothing and gives no warnings.
#include "shell/ShellExport.h"
#include "framework/periods/Periods.h"

#include <QDate>
#include <QString>
#include <functional>

class TtvnNoFormOptions;
class TOptionFormMainWindow;

// The bounds of the working-period edit.
struct OSTRIVO_SHELL_EXPORT TWorkingPeriodLimits {
    bool Enabled = false;
    QDate Minimum;
    QDate Maximum;
};

class OSTRIVO_SHELL_EXPORT TPeriodStartup {
public:
    TPeriodStartup(TtvnNoFormOptions& options, TOptionFormMainWindow& mainWindow);
    virtual ~TPeriodStartup() = default;

    // Step 1 of the start-up: the user's batch permissions (bound by the option form).
    std::function<void()> SetUserBatchPermissionOptions;
    // Puts the bounds on the working-period edit; may raise when the bounds contradict each other.
    std::function<void(const TWorkingPeriodLimits&)> ApplyWorkingPeriodLimits;
    // Today (the computer clock unless a test sets another day).
    std::function<QDate()> Today = [] { return QDate::currentDate(); };

    // Returns whether the period settings are valid.
    virtual bool PeriodStartup(bool giveWarnings);
    // First, last and default period in order; otherwise a message, and false only outside
    // administrator set-up mode when the main window has the dues menu.
    virtual bool ValidatePeriodSettings(const QDate& first, const QDate& last, const QDate& defaultPeriod);
    // The warnings about the working period; `suffix` is the status text's ending.
    virtual void WarnAboutWorkingPeriod(TtvnPeriodType type, QString& suffix, const QDate& defaultPeriod,
                                        const QDate& workingPeriod);
    virtual void SetWorkingPeriodLimits(TtvnPeriodType type);

    // The period type of the PeriodTypeStr option (monthly when it cannot be read).
    TtvnPeriodType PeriodType() const;

protected:
    QDate Period(const QString& name) const;
    bool Bool(const QString& name) const;
    bool AdminSetupMode() const;

    TtvnNoFormOptions& options_;
    TOptionFormMainWindow& mainWindow_;
};

// The edition: the administrator's periods are taken as they are (no check, no warnings, no edit
// bounds); the product's start-up then runs without warnings and the period panel is emptied.
class OSTRIVO_SHELL_EXPORT TOVXPeriodStartup : public TPeriodStartup {
public:
    using TPeriodStartup::TPeriodStartup;

    bool PeriodStartup(bool giveWarnings) override;
    bool ValidatePeriodSettings(const QDate&, const QDate&, const QDate&) override { return true; }
    void WarnAboutWorkingPeriod(TtvnPeriodType, QString&, const QDate&, const QDate&) override {}
    void SetWorkingPeriodLimits(TtvnPeriodType) override {}
};
