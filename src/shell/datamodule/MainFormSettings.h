#pragma once
// What the shared data module reads of the main window: the settings the main window takes from the
// options at start-up and the controls it lends (its printer). The main window fills them once it
// exists; until then, and in tests, the values below are in force.
#include "shell/ShellExport.h"

#include <QString>
#include <functional>

class TtvnPrinter;

struct OSTRIVO_SHELL_EXPORT TMainFormSettings {
    bool IsCanada = false;
    // Charges are looked up by system council ("DEFAULT" when a charge names none).
    bool DoSystemCouncil = false;
    // Where pay rates come from: 1 the member's rates, 2 the job class's rates, otherwise none.
    int PayRateSource = 0;
    bool DefaultPayrateOnNewCharge = false;
    bool DefaultGrossWagesOnNewCharge = false;
    // How re-sign deadlines are defined: 1 scheduled periods, 2 the registration's anniversary,
    // 3 the 10th to the 16th of each month.
    int ReregMethod = 3;
    // The death-benefit count a new member's missing count is preset to.
    int CurrentDBCount = 0;
    // The custom report folder (the referral log "reflog.txt" lies there).
    QString CustomReportPath;
    // The main directory the main window reports; empty while it has none.
    QString MainDirectory;
    // The developer's main-directory override is switched on.
    bool UseMainDirOverride = false;
    // The main window's debug-log switch.
    bool DebugLogOn = false;
    // The main window's printer control; null while there is none.
    TtvnPrinter* Printer = nullptr;
    // The main window's debug log (it writes only while debug logging is on); unset while there is none.
    std::function<void(const QString& message)> LogDebugMessage;

    // "M" for member rates, "J" for job-class rates, empty otherwise.
    QString PayRateSourceLetter() const;
};

// "M" for 1 (member rates), "J" for 2 (job-class rates), empty otherwise.
OSTRIVO_SHELL_EXPORT QString PayRateSourceLetter(int payRateSource);

// The developer's fixed main directory that the override switch selects.
OSTRIVO_SHELL_EXPORT QString DeveloperMainDirectory();
