// The option accessor over the global option form: reads by name, administrator writes that give the
// store back in personal settings, the working period bounded by a first open period that another
// workstation moved, and the set-ups of period spins, phone and postal edits and the address corrector.
#include "OptionFormFixture.h"

#include "components/edits/tvnDBPhoneEdit.h"
#include "components/edits/tvnDBPostalEdit.h"
#include "db/crypto/HashUtils.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "shell/options/AddressCorrectorSetup.h"

namespace {

using OptionAccessor = OptionFormFixture;

// Records what SetupAddressCorrector hands over, so the test can read it back without a real
// corrector. The fields start as 0, false and empty, and a setting that is never passed on keeps
// that start value.
struct TProbeCorrector : TtvnAddressCorrectorSetup {
    void SetProcessOptions(int options) override { processOptions = options; }
    int ProcessOptions() const override { return processOptions; }
    void SetUseGoogleAPI(bool use) override { google = use; }
    void SetGoogleAPIKey(const QString& key) override { googleKey = key; }
    // The parameter has the same name as the field and hides it, so the field is reached through
    // this.
    void SetEndiciaPassphrase(const QString& passphrase) override { this->passphrase = passphrase; }
    void SetLibraryFolder(const QString& folder) override { library = folder; }
    int processOptions = 0;
    bool google = false;
    QString googleKey, passphrase, library;
};

}  // namespace

TEST_F(OptionAccessor, ReadsByNameFindEveryOptionAndAnUnknownNameGivesOneMessageAndAHarmlessItem) {
    AdminRow(QStringLiteral("WorkingPeriod"), QStringLiteral("04/30/2024"));
    OpenForm();
    // The name is given in lower case although the row is spelled WorkingPeriod, so the lookup
    // must ignore case. The text is read as month, day, year: 04/30/2024 becomes 30 April 2024.
    EXPECT_EQ(GetOption(QStringLiteral("workingperiod"), false)->AsDate(), QDate(2024, 4, 30));
    EXPECT_TRUE(OptionExists(QStringLiteral("AutoDisplayEmploymentDetail")));  // the leaf's own item
    EXPECT_TRUE(GetBooleanOption(QStringLiteral("ScanningEnabled"), false));     // a generic item's new default
    // The second argument is the answer for an unknown name, and no message appears. For
    // ScanningEnabled above it is false, so the true found there can only come from the option
    // itself.
    EXPECT_TRUE(GetBooleanOption(QStringLiteral("NoSuchOption"), true));
    EXPECT_TRUE(TDialogTestHook::Shown().empty());

    TDialogTestHook::Push(mrOk);
    // With true as the second argument an unknown name is reported. The call still returns an
    // item, so the checks below can use it without a null test.
    TtvnOptionItem* missing = GetOption(QStringLiteral("NoSuchOption"), true);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              QStringLiteral("Programmer error: TtvnOption named NoSuchOption was not found."));
    EXPECT_EQ(missing->AsString(), QString());
    EXPECT_FALSE(missing->AsBoolean());
    // The item for an unknown name accepts a write, but the write must not create a row in the
    // options table.
    missing->SetAsString(QStringLiteral("True"));
    EXPECT_FALSE(AdminValue(QStringLiteral("NoSuchOption")).has_value());
}

TEST_F(OptionAccessor, SetOptionValueWritesTheAdministratorValueAndGivesTheStoreBack) {
    TMainOptionForm& form = OpenForm();
    // These two values are set in the session before the administrator write. Both are checked
    // again afterwards, since the switch to the administrator's settings and back must not lose
    // them.
    Option(QStringLiteral("UserIsMultiple")).SetAsBoolean(true);  // computed for this session
    Option(QStringLiteral("ShowMemberType")).SetAsBoolean(true);  // the user's own value
    ASSERT_FALSE(form.Options->AdminSetupMode());

    // The value comes first and the option's name second. Both are strings, so a swapped call
    // would still compile. No connection is passed here, and no transaction may be left open
    // afterwards.
    EXPECT_TRUE(SetOptionValue(QStringLiteral("False"), QStringLiteral("PromptNewFeatures"), false, nullptr));
    EXPECT_EQ(AdminValue(QStringLiteral("PromptNewFeatures")), QStringLiteral("False"));
    EXPECT_FALSE(form.Options->AdminSetupMode());
    EXPECT_FALSE(form.Options->IsAdmin);
    EXPECT_TRUE(Option(QStringLiteral("UserIsMultiple")).AsBoolean());
    EXPECT_TRUE(Option(QStringLiteral("ShowMemberType")).AsBoolean());
    EXPECT_FALSE(connection_->InTransaction());

    // A date, as "mm/dd/yyyy"; with commit, the caller's open transaction is committed.
    connection_->StartTransaction();
    // Only the date part is stored: midnight UTC on 4 July 2024 becomes "07/04/2024". A conversion
    // to local time west of Greenwich would give 07/03/2024 instead.
    EXPECT_TRUE(SetOptionDate(QStringLiteral("LastBookReOrder"), true, connection_.get(),
                              QDateTime(QDate(2024, 7, 4), QTime(0, 0), Qt::UTC)));
    EXPECT_FALSE(connection_->InTransaction());
    EXPECT_EQ(AdminValue(QStringLiteral("LastBookReOrder")), QStringLiteral("07/04/2024"));
}

TEST_F(OptionAccessor, TheWorkingPeriodIsBoundedByAFirstOpenPeriodAnotherWorkstationMoved) {
    AdminRow(QStringLiteral("FirstOpenPeriod"), QStringLiteral("01/31/2024"));
    AdminRow(QStringLiteral("LastOpenPeriod"), QStringLiteral("06/30/2024"));
    // Written before the form opens, so that the load finds JANE's own working period.
    TIniFile(PersonalFile(QStringLiteral("JANE"))).WriteString(QStringLiteral("Financial"), QStringLiteral("WorkingPeriod"),
                                                              QStringLiteral("02/29/2024"));
    OpenForm();
    QDate working, first;
    // Both arguments are filled in by the call. 02/29/2024 lies between the first open period
    // 01/31 and the last 06/30, so it comes back unchanged.
    GetWorkingPeriodBounded(working, first);
    EXPECT_EQ(working, QDate(2024, 2, 29));
    EXPECT_EQ(first, QDate(2024, 1, 31));

    // The month end closes January and February on another workstation.
    db_->Exec(QStringLiteral("UPDATE OPTION_VALUE SET OPTION_VALUE = '03/31/2024' WHERE OPTION_CODE = 'FirstOpenPeriod'"));
    db_->CloseAttachment();
    TtvnDBPeriodSpin spin;
    // The UPDATE went straight to the table, past the loaded options, so the set-up has to pick up
    // the moved bound by itself. The working period 02/29/2024 now lies before 03/31/2024 and is
    // raised to it.
    SetupPeriodSpin(spin, true);
    EXPECT_EQ(spin.PeriodDate(), QDate(2024, 3, 31));
    // The limits are given as month and year, so the stored 03/31/2024 and 06/30/2024 become
    // 03/2024 and 06/2024.
    EXPECT_EQ(spin.MinValue(), QStringLiteral("03/2024"));
    EXPECT_EQ(spin.MaxValue(), QStringLiteral("06/2024"));
    // The raised period is also saved for the user, not just shown in the spin.
    EXPECT_EQ(Personal(QStringLiteral("JANE"), QStringLiteral("Financial"), QStringLiteral("WorkingPeriod")),
              QStringLiteral("03/31/2024"));

    // Enabled only for a user with several periods in an office that allows them.
    struct Case {
        bool allowed, user, enabled;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        Option(QStringLiteral("AllowMultiplePeriods")).LoadValue(c.allowed ? "True" : "False");
        Option(QStringLiteral("UserIsMultiple")).LoadValue(c.user ? "True" : "False");
        // One spin serves all the cases, so the set-up must also disable a control that the first
        // case left enabled.
        SetupPeriodSpin(spin, false);
        EXPECT_EQ(spin.isEnabled(), c.enabled) << c.allowed << c.user;
    }
}

TEST_F(OptionAccessor, EditsAndTheAddressCorrectorTakeTheirSettingsFromTheOptions) {
    AdminRow(QStringLiteral("AreaCodeMode"), QStringLiteral("2"));
    AdminRow(QStringLiteral("DefaultAreaCode"), QStringLiteral("204"));
    AdminRow(QStringLiteral("PostalCodeMode"), QStringLiteral("1"));
    AdminRow(QStringLiteral("PlusFourMode"), QStringLiteral("1"));
    AdminRow(QStringLiteral("InteractiveAddressEnabled"), QStringLiteral("True"));
    AdminRow(QStringLiteral("InteractiveDivisionMode"), QStringLiteral("1"));
    AdminRow(QStringLiteral("GoogleAPIKey"), QStringLiteral("key-1"));
    // The table holds the pass phrase enciphered, while the corrector is expected to receive the
    // plain text.
    AdminRow(QStringLiteral("EndiciaPassphrase"), EncryptWithAppKey(QStringLiteral("open sesame")));
    OpenForm();
    TIniFile(PersonalFile(QStringLiteral("JANE"))).WriteBool(QStringLiteral("DataEntry"), QStringLiteral("DialingEnabled"), true);
    // DialingEnabled was written to the personal file after the form had loaded, so without this
    // refresh the phone edit would be set up from the old value.
    form_->Options->RefreshOptionsData();

    TtvnDBPhoneMaskEdit phone;
    SetupPhoneEdit(phone);
    // The stored number selects the mode: AreaCodeMode 2 gives amOptionalDefault, and
    // PostalCodeMode 1 further down gives pmCanada.
    EXPECT_EQ(phone.AreaCodeMode(), amOptionalDefault);
    EXPECT_EQ(phone.DefaultAreaCode(), QStringLiteral("204"));
    EXPECT_TRUE(phone.DialingEnabled());
    TtvnDBPostalEdit postal;
    SetupPostalEdit(postal);
    EXPECT_EQ(postal.PostalCodeMode(), pmCanada);
    EXPECT_EQ(postal.PlusFourMode(), pfNone);

    TProbeCorrector corrector;
    SetupAddressCorrector(corrector);
    EXPECT_EQ(corrector.processOptions, 1);
    EXPECT_EQ(corrector.googleKey, QStringLiteral("key-1"));
    EXPECT_EQ(corrector.passphrase, QStringLiteral("open sesame"));
    EXPECT_FALSE(corrector.library.isEmpty());
    // SetupAddressCorrector also fills the shared AddressProcessing() settings.
    // InteractiveAddressEnabled is set by a row above, whereas no row was added to enable
    // districts, so DistrictEnabled stays false.
    EXPECT_TRUE(AddressProcessing().AddressEnabled);
    EXPECT_EQ(AddressProcessing().AddressMode, 2);
    EXPECT_FALSE(AddressProcessing().DistrictEnabled);
    EXPECT_EQ(AddressProcessing().DistrictMode, 1);

    // A pass phrase that does not decipher: one message, no pass phrase, the rest applied.
    Option(QStringLiteral("EndiciaPassphrase")).LoadValue(QStringLiteral("not enciphered"));
    // A new probe starts with an empty pass phrase, so the text the first one received can't hide
    // or fake the result.
    TProbeCorrector second;
    TDialogTestHook::Push(mrOk);
    SetupAddressCorrector(second);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Invalid Endicia Passphrase.  Please contact TVR Support."));
    EXPECT_TRUE(second.passphrase.isEmpty());
    // The key must still arrive, which shows that a bad pass phrase doesn't end the set-up early.
    EXPECT_EQ(second.googleKey, QStringLiteral("key-1"));
}
