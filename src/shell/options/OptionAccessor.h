#pragma once
// The option accessor: the routines through which every part of the program reads and writes options
// of the one global option form. Reads (GetOption, FindOption, OptionExists, GetBooleanOption) are the
// framework's option lookup; this adds the writes of administrator values, the working period bounded
// by the first open period, and the set-ups of period spins, phone and postal edits and the address
// corrector from the options.
#include "shell/ShellExport.h"
#include "framework/options/OptionLookup.h"

#include <QDate>
#include <QString>

class TDatabase;
class TtvnDatabase;
class TtvnDBPeriodSpin;
class TtvnDBPhoneMaskEdit;
class TtvnDBPostalEdit;
class TtvnAddressCorrectorSetup;
class TMainOptionForm;

// The global option form: made once after login, registered as the program's option store and loaded
// without being shown (the start-up's first show runs no period start-up). Owned by the caller.
OSTRIVO_SHELL_EXPORT TMainOptionForm* CreateGlobalOptionForm(TtvnDatabase& database);
// The global option form as the leaf class; null before it exists.
OSTRIVO_SHELL_EXPORT TMainOptionForm* GlobalMainOptionForm();
// Shows the option screen modally: in system-defaults mode for the administrator's options command,
// in personal mode for the user-options command. Returns the dialog's result.
OSTRIVO_SHELL_EXPORT int ShowMainOptionForm(bool systemDefaults);

// The store in administrator set-up mode with the administrator flag set, and back to personal
// settings with the flag cleared. Values that only the program computes for this session (the
// maker-only items, such as the user's rights) are kept across the switch.
OSTRIVO_SHELL_EXPORT void BeginOptionAdminWrite();
OSTRIVO_SHELL_EXPORT void EndOptionAdminWrite();

// Stores `value` as the administrator value of the option `name` (the value comes first). With
// `commit` and a connection, commits that connection's open update transaction, if any. Returns true;
// errors of the store pass to the caller. Leaves the store in personal settings.
OSTRIVO_SHELL_EXPORT bool SetOptionValue(const QString& value, const QString& name, bool commit, TDatabase* database);
// The same for a date-time, stored as "mm/dd/yyyy".
OSTRIVO_SHELL_EXPORT bool SetOptionDate(const QString& name, bool commit, TDatabase* database, const QDateTime& value);

// Re-reads the administrator values, then the first open period (refreshed) and the working period;
// a working period before the first open period becomes the first open period (and is stored).
OSTRIVO_SHELL_EXPORT void GetWorkingPeriodBounded(QDate& workingPeriod, QDate& firstOpenPeriod);
// Prepares a period spin for choosing a financial period: bounded by the first and the last open
// period, positioned at the working period when asked, enabled only for users with several periods.
OSTRIVO_SHELL_EXPORT void SetupPeriodSpin(TtvnDBPeriodSpin& spin, bool positionAtWorking);
OSTRIVO_SHELL_EXPORT void SetupPhoneEdit(TtvnDBPhoneMaskEdit& edit);
OSTRIVO_SHELL_EXPORT void SetupPostalEdit(TtvnDBPostalEdit& edit);

// The address settings the address screens read, filled by SetupAddressCorrector.
struct OSTRIVO_SHELL_EXPORT TAddressProcessing {
    bool AddressEnabled = false;
    int AddressMode = 0;
    bool DistrictEnabled = false;
    int DistrictMode = 0;
};
OSTRIVO_SHELL_EXPORT const TAddressProcessing& AddressProcessing();
// Configures the corrector from the options; a pass phrase that cannot be deciphered shows "Invalid
// Endicia Passphrase.  Please contact TVR Support." and leaves the corrector without one.
OSTRIVO_SHELL_EXPORT void SetupAddressCorrector(TtvnAddressCorrectorSetup& corrector);
