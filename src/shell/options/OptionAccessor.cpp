/*
 * Connects the one global option form with the code that reads or writes options. Administrator
 * values are written inside a short switch of the store to set-up mode, and the values the program
 * computed for the session are put aside before the switch and loaded back after it. The working
 * period is raised to the first open period whenever the two are read together, and the period
 * spin takes its bounds from that result. The remaining set-ups copy option values into edit
 * controls, the address corrector and one shared address record.
 */
#include "shell/options/OptionAccessor.h"

#include "components/edits/tvnDBPhoneEdit.h"
#include "components/edits/tvnDBPostalEdit.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "db/crypto/HashUtils.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/DataSet.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/options/AddressCorrectorSetup.h"
#include "shell/options/MainOption.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

namespace {

TAddressProcessing& Address() {
    static TAddressProcessing values;
    return values;
}

// Throws EtvnOptionError instead of returning null, so routines built on it may use the form
// without a check but must run after CreateGlobalOptionForm.
TMainOptionForm& RequiredForm() {
    TMainOptionForm* form = GlobalMainOptionForm();
    if (!form)
        throw EtvnOptionError(QStringLiteral("The option form has not been created."));
    return *form;
}

// The values only the program sets for the session: kept while the store switches modes.
QHash<QString, QString>& SessionValues() {
    static QHash<QString, QString> values;
    return values;
}

QDate DateOf(TtvnOptionItem* item) {
    return item ? item->AsDate() : QDate();
}

}  // namespace

TMainOptionForm* CreateGlobalOptionForm(TtvnDatabase& database) {
    auto* form = new TMainOptionForm(database);
    // The form is registered before its show handler runs, so option lookups made during loading
    // can already find it. Initializing is true only around that handler and is cleared on the
    // error path too.
    SetGlobalOptionForm(form);
    form->Initializing = true;
    try {
        form->RunShowHandler();
    } catch (...) {
        form->Initializing = false;
        throw;
    }
    form->Initializing = false;
    return form;
}

TMainOptionForm* GlobalMainOptionForm() {
    return qobject_cast<TMainOptionForm*>(GlobalOptionForm());
}

int ShowMainOptionForm(bool systemDefaults) {
    TMainOptionForm& form = RequiredForm();
    // The mode is set before exec because the form reads it while opening, and it keeps this value
    // after the dialog closes.
    form.StartupInAdminMode = systemDefaults;
    return form.exec();
}

// Pairs with EndOptionAdminWrite and does not nest: a second call clears the saved values and
// collects them again, and the first end call returns the store to personal settings.
void BeginOptionAdminWrite() {
    TtvnOptions& options = *RequiredForm().Options;
    SessionValues().clear();
    for (int i = 0; i < options.OptionCount(); ++i)
        if (TtvnNoFormOptionItem* item = options.OptionAt(i); item && item->OptionType() == otTVNOnly)
            SessionValues().insert(item->objectName(), item->Value());
    options.IsAdmin = true;
    options.SetAdminSetupMode(true);
}

void EndOptionAdminWrite() {
    TtvnOptions& options = *RequiredForm().Options;
    options.SetAdminSetupMode(false);
    options.IsAdmin = false;
    // The saved values are loaded after the mode switch, so they have the last word over whatever
    // the switch put into these items.
    for (auto it = SessionValues().cbegin(); it != SessionValues().cend(); ++it)
        if (TtvnNoFormOptionItem* item = options.TtvnNoFormOptions::OptionByName(it.key()))
            item->LoadValue(it.value());
    SessionValues().clear();
}

namespace {

// Runs one administrator write; the store goes back to personal settings whatever happens.
template <class Write>
bool AdministratorWrite(bool commit, TDatabase* database, Write write) {
    BeginOptionAdminWrite();
    try {
        write();
    } catch (...) {
        EndOptionAdminWrite();
        throw;
    }
    EndOptionAdminWrite();
    if (commit && database) {
        auto* connection = dynamic_cast<TtvnDatabase*>(database);
        // The commit goes to the connection's separate update database when it has one, otherwise
        // to the database passed in.
        TDatabase* update = connection && connection->UpdateDataBase() ? connection->UpdateDataBase() : database;
        if (update->InTransaction())
            TTransactionScope(*update, TTransactionScope::Mode::TakeOver).Commit();
    }
    return true;
}

}  // namespace

bool SetOptionValue(const QString& value, const QString& name, bool commit, TDatabase* database) {
    // The option is looked up inside the lambda, that is after the switch to set-up mode, so the
    // value is set while the store is in administrator mode.
    return AdministratorWrite(commit, database, [&] { GetOption(name, false)->SetAsString(value); });
}

bool SetOptionDate(const QString& name, bool commit, TDatabase* database, const QDateTime& value) {
    return AdministratorWrite(commit, database, [&] { GetOption(name, false)->SetAsDateTime(value); });
}

void GetWorkingPeriodBounded(QDate& workingPeriod, QDate& firstOpenPeriod) {
    TMainOptionForm& form = RequiredForm();
    if (TDataSet* table = form.Options->OptionTable(); table && table->Active()) {
        // Another workstation may have moved the first open period.
        table->Close();
        table->Open();
    }
    firstOpenPeriod = DateOf(GetOption(QStringLiteral("FirstOpenPeriod"), true));
    TtvnOptionItem* working = GetOption(QStringLiteral("WorkingPeriod"), false);
    workingPeriod = DateOf(working);
    // An invalid QDate sorts before every valid one, so a working period without a valid date is
    // replaced as well. With 2/28/2001 as first open period, a stored 1/31/2001 becomes 2/28/2001.
    if (workingPeriod < firstOpenPeriod) {
        working->SetAsDate(firstOpenPeriod);
        workingPeriod = firstOpenPeriod;
    }
}

void SetupPeriodSpin(TtvnDBPeriodSpin& spin, bool positionAtWorking) {
    QDate working, first;
    GetWorkingPeriodBounded(working, first);
    if (positionAtWorking)
        spin.SetPeriodDate(working);
    const QDate last = DateOf(GetOption(QStringLiteral("LastOpenPeriod"), true));
    // Both old limits are emptied before a new one is set, so the new minimum never meets the
    // maximum of an earlier set-up.
    spin.SetMinValue(QString());
    spin.SetMaxValue(QString());
    spin.SetMinValue(PeriodToString(spin.PeriodType(), first));
    spin.SetMaxValue(PeriodToString(spin.PeriodType(), last));
    spin.setEnabled(GetBooleanOption(QStringLiteral("AllowMultiplePeriods"), false) &&
                    GetBooleanOption(QStringLiteral("UserIsMultiple"), false));
}

// The stored number is cast straight to the control's enumeration, so the enumerators must keep
// the numbers that OptionValueSets lists for AreaCodeMode, 0 to 2.
void SetupPhoneEdit(TtvnDBPhoneMaskEdit& edit) {
    edit.SetAreaCodeMode(TtvnAreaCodeMode(FindOption(QStringLiteral("AreaCodeMode"))->AsInteger()));
    edit.SetDefaultAreaCode(FindOption(QStringLiteral("DefaultAreaCode"))->AsString());
    edit.SetDialingEnabled(FindOption(QStringLiteral("DialingEnabled"))->AsBoolean());
}

void SetupPostalEdit(TtvnDBPostalEdit& edit) {
    edit.SetPostalCodeMode(TtvnPostalCodeMode(FindOption(QStringLiteral("PostalCodeMode"))->AsInteger()));
    edit.SetPlusFourMode(TtvnPlusFourMode(FindOption(QStringLiteral("PlusFourMode"))->AsInteger()));
}

const TAddressProcessing& AddressProcessing() {
    return Address();
}

void SetupAddressCorrector(TtvnAddressCorrectorSetup& corrector) {
    corrector.SetLibraryFolder(QCoreApplication::applicationDirPath());
    TAddressProcessing& address = Address();
    address.AddressEnabled = FindOption(QStringLiteral("InteractiveAddressEnabled"))->AsBoolean();
    // Bit 1 stands for address and bit 2 for district processing; or-ing keeps the other options,
    // so 0 with both enabled becomes 3.
    if (address.AddressEnabled)
        corrector.SetProcessOptions(corrector.ProcessOptions() | 1);
    address.AddressMode = FindOption(QStringLiteral("InteractiveAddressMode"))->AsInteger();
    address.DistrictEnabled = FindOption(QStringLiteral("InteractiveDivisionEnabled"))->AsBoolean();
    if (address.DistrictEnabled)
        corrector.SetProcessOptions(corrector.ProcessOptions() | 2);
    address.DistrictMode = FindOption(QStringLiteral("InteractiveDivisionMode"))->AsInteger();
    corrector.SetUseGoogleAPI(FindOption(QStringLiteral("VerifyWithGoogleAPI"))->AsBoolean());
    corrector.SetGoogleAPIKey(FindOption(QStringLiteral("GoogleAPIKey"))->AsString());
    const QString enciphered = FindOption(QStringLiteral("EndiciaPassphrase"))->AsString();
    if (enciphered.isEmpty())
        return;
    try {
        const QString passphrase = DecryptWithAppKey(enciphered);
        // An empty result is thrown so that it ends in the same message as a failed decryption.
        if (passphrase.isEmpty())
            throw std::runtime_error("empty pass phrase");
        corrector.SetEndiciaPassphrase(passphrase);
    } catch (const std::exception&) {
        MessageDlg(QStringLiteral("Invalid Endicia Passphrase.  Please contact TVR Support."), mtError, mbOK);
    }
}
