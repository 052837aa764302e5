// The user's batch and period permissions: rights from the role's bits or the staff security level,
// and the permission record that batch screens read, with preferences cut to the permission.
#include "OptionFormFixture.h"

#include "shell/options/BatchPermissions.h"

namespace {

// Opens the option form and sets March 2024 as working period, the month that the expected dates
// below fall back to. The tests load options, let the rules object turn role bits or a staff level
// into the UserIs... options, and then have it fill a permission record from those and from the
// user's wishes.
class BatchPermissions : public OptionFormFixture {
protected:
    void SetUp() override {
        OptionFormFixture::SetUp();
        // The form has to be open before an option is touched, since the options are reached
        // through it.
        OpenForm();
        SetDate(QStringLiteral("WorkingPeriod"), QDate(2024, 3, 31));
    }
    void Set(const QString& name, const QString& value) { Option(name).SetAsString(value); }
    void SetDate(const QString& name, const QDate& date) { Option(name).SetAsDate(date); }
    bool Bool(const QString& name) { return Option(name).AsBoolean(); }
};

}  // namespace

TEST_F(BatchPermissions, TheRightsAreTheRoleBitsAndTheOfficesSwitches) {
    struct Case {
        int period;
        int batch;
        bool allowNonDefault;
        bool allowMultiple;
        bool nonDefault, multiple, closed, nonOwned, closedPeriod;
    } cases[] = {
        {0, 0, true, true, false, false, false, false, false},
        {1 << 28, 0, true, true, true, false, false, false, false},
        {1 << 28, 0, false, true, false, false, false, false, false},  // the office allows no other period
        {1 << 27, 0, true, true, false, true, false, false, false},
        {1 << 27, 0, true, false, false, false, false, false, false},  // nor several periods
        {0, 1 << 20, true, true, false, false, true, false, false},
        {0, 1 << 21, true, true, false, false, false, true, false},
        {0, 1 << 22, true, true, false, false, false, false, true},
        // Neighbouring bits are no rights.
        {(1 << 26) | (1 << 29), (1 << 19) | (1 << 23) | (1 << 27) | (1 << 28), true, true, false, false, false, false, false},
        {-1, -1, true, true, true, true, true, true, true},
    };
    // One object serves all the cases, so each call has to write all five options, false ones
    // included. A right left over from the case before would fail the next one.
    TBatchPermissions rules(*form_->Options, QStringLiteral("JANE"));
    for (const Case& c : cases) {
        Option(QStringLiteral("AllowNondefaultPeriod")).LoadValue(c.allowNonDefault ? "True" : "False");
        Option(QStringLiteral("AllowMultiplePeriods")).LoadValue(c.allowMultiple ? "True" : "False");
        rules.SetUserBatchPermissionOptions(c.period, c.batch);
        const std::string label = std::to_string(c.period) + "/" + std::to_string(c.batch);
        EXPECT_EQ(Bool(QStringLiteral("UserIsNonDefault")), c.nonDefault) << label;
        EXPECT_EQ(Bool(QStringLiteral("UserIsMultiple")), c.multiple) << label;
        EXPECT_EQ(Bool(QStringLiteral("UserIsClosedBatch")), c.closed) << label;
        EXPECT_EQ(Bool(QStringLiteral("UserIsNonOwnedBatch")), c.nonOwned) << label;
        EXPECT_EQ(Bool(QStringLiteral("UserIsClosedPeriodBatch")), c.closedPeriod) << label;
    }
    // The rights live for the session only: nothing is written anywhere.
    EXPECT_FALSE(AdminValue(QStringLiteral("UserIsMultiple")).has_value());
    // The personal store must be as empty as the administrator's. A stored right would outlive a
    // change of the role.
    EXPECT_EQ(Personal(QStringLiteral("JANE"), QStringLiteral("Financial"), QStringLiteral("UserIsMultiple")),
              QStringLiteral("<none>"));
}

TEST_F(BatchPermissions, TheRecordFollowsRightsAndPreferencesNeverWiderThanThePermission) {
    struct Case {
        const char* user;
        int batchBits;  // 20 closed, 21 others', 22 closed periods
        bool multiple;
        const char* wantsPeriod;
        bool wantsOthers;
        bool wantsClosed;
        TPeriodRestriction permission;
        TPeriodRestriction preference;
        QDate preferred;
        // The two Permission flags are true when the user may see more: others' batches or closed
        // ones. The two Preference flags are true when the view is limited to own or open batches.
        // In the first case the user wants both but has no bits, so both permissions are false and
        // both preferences true. With bits 20 and 21 and the same wishes, all four turn round.
        bool myOnlyPermission, myOnlyPreference, openOnlyPermission, openOnlyPreference;
    } cases[] = {
        {"JANE", 0, false, "Any", true, true, prWorking, prWorking, {2024, 3, 31}, false, true, false, true},
        {"JANE", 0, true, "Open", false, false, prOpen, prOpen, {2024, 3, 31}, false, true, false, true},
        {"JANE", 0, true, "Any", false, false, prOpen, prOpen, {2024, 3, 31}, false, true, false, true},  // cut
        {"JANE", 1 << 22, false, "any", false, false, prAny, prAny, {2024, 3, 31}, false, true, false, true},
        {"JANE", 0, true, "Working", false, false, prOpen, prWorking, {2024, 3, 31}, false, true, false, true},
        {"JANE", 0, true, "01/2024", false, false, prOpen, prSelected, {2024, 1, 31}, false, true, false, true},
        {"JANE", 0, true, "Xmas", false, false, prOpen, prSelected, {2024, 3, 31}, false, true, false, true},
        {"JANE", (1 << 20) | (1 << 21), false, "W", true, true, prWorking, prWorking, {2024, 3, 31}, true, false, true, false},
        {"JANE", 1 << 21, false, "W", false, true, prWorking, prWorking, {2024, 3, 31}, true, true, false, true},
        // SYSDBA, in any letter case, has every batch right.
        {"sysdba", 0, false, "Any", true, false, prAny, prAny, {2024, 3, 31}, true, false, true, true},
    };
    for (const Case& c : cases) {
        // The user name is fixed when the object is made, so each case needs its own.
        TBatchPermissions rules(*form_->Options, QString::fromLatin1(c.user));
        // Without this switch, bit 27 would give no right to several periods and the cases that
        // expect prOpen would fail.
        Option(QStringLiteral("AllowMultiplePeriods")).LoadValue(QStringLiteral("True"));
        // The rights come first, because the record filled below is worked out from them.
        rules.SetUserBatchPermissionOptions(c.multiple ? 1 << 27 : 0, c.batchBits);
        // A wish for "Any" under an open-periods permission is cut to prOpen, while "Working" is
        // narrower and stays. "01/2024" selects that month and gives its last day, 2024-01-31.
        // "Xmas" is no month, so the choice stays prSelected but the date falls back to the
        // working period.
        Option(QStringLiteral("UserWantsBatchPeriod")).LoadValue(QString::fromLatin1(c.wantsPeriod));
        Option(QStringLiteral("UserWantsOthersBatches")).LoadValue(c.wantsOthers ? "True" : "False");
        Option(QStringLiteral("UserWantsClosedBatches")).LoadValue(c.wantsClosed ? "True" : "False");
        // A new record for each case, so no field can keep a value from the one before.
        TPermissionRecord record;
        rules.SetBatchPermissionVariables(record);
        const std::string label = std::string(c.user) + " " + c.wantsPeriod;
        EXPECT_TRUE(record.Initialized) << label;
        EXPECT_EQ(record.UserPeriodPermission, c.permission) << label;
        EXPECT_EQ(record.UserPeriodPreference, c.preference) << label;
        EXPECT_EQ(record.PreferredPeriod, c.preferred) << label;
        EXPECT_EQ(record.MyBatchesOnlyPermission, c.myOnlyPermission) << label;
        EXPECT_EQ(record.MyBatchesOnlyPreference, c.myOnlyPreference) << label;
        EXPECT_EQ(record.OpenBatchesOnlyPermission, c.openOnlyPermission) << label;
        EXPECT_EQ(record.OpenBatchesOnlyPreference, c.openOnlyPreference) << label;
    }
}

TEST_F(BatchPermissions, TheDateRangeIsTheWorkingMonthOrTheUsersDates) {
    TBatchPermissions rules(*form_->Options, QStringLiteral("JANE"));
    struct Case {
        const char* dates;
        bool restricted;
        QDate from, to;
    } cases[] = {
        {"None", false, {2024, 3, 1}, {2024, 3, 31}},
        {"", false, {2024, 3, 1}, {2024, 3, 31}},  // empty counts as "None"
        {"01/15/2024\t02/20/2024", true, {2024, 1, 15}, {2024, 2, 20}},
        {"25/01/2024\t02-20-2024", true, {2024, 1, 25}, {2024, 2, 20}},  // day first, and with dashes
        {"someday\tlater", true, {2024, 3, 1}, {2024, 3, 31}},           // unreadable: the working month
    };
    for (const Case& c : cases) {
        Option(QStringLiteral("UserWantsBatchDates")).LoadValue(QString::fromLatin1(c.dates));
        // Start and end are put back for each case. Otherwise the dates kept from the case before
        // would win over the text being tested.
        Option(QStringLiteral("UserWantsBatchDateStart")).LoadValue(QStringLiteral("12/30/1899"));
        Option(QStringLiteral("UserWantsBatchDateEnd")).LoadValue(QStringLiteral("12/30/1899"));
        TPermissionRecord record;
        rules.SetBatchPermissionVariables(record);
        EXPECT_EQ(record.BatchDateRestriction, c.restricted) << c.dates;
        EXPECT_EQ(record.FromBatchDate, c.from) << c.dates;
        EXPECT_EQ(record.TobatchDate, c.to) << c.dates;
    }
    // The dates read from the text are kept, and kept dates win over the text.
    Option(QStringLiteral("UserWantsBatchDates")).LoadValue(QStringLiteral("01/15/2024\t02/20/2024"));
    TPermissionRecord first;
    // This call reads the text and also stores the dates it found, both in the options and in the
    // user's personal settings, as the next two checks show.
    rules.SetBatchPermissionVariables(first);
    EXPECT_EQ(Option(QStringLiteral("UserWantsBatchDateStart")).AsDate(), QDate(2024, 1, 15));
    EXPECT_EQ(Personal(QStringLiteral("JANE"), QStringLiteral("DataEntry"), QStringLiteral("UserWantsBatchDateEnd")),
              QStringLiteral("02/20/2024"));
    // The text now says May, but January 15 was kept by the first call and still wins. Code that
    // changes the text must reset the two kept dates as well if the new text is to count.
    Option(QStringLiteral("UserWantsBatchDates")).LoadValue(QStringLiteral("05/01/2024\t05/31/2024"));
    TPermissionRecord second;
    rules.SetBatchPermissionVariables(second);
    EXPECT_EQ(second.FromBatchDate, QDate(2024, 1, 15));
}

TEST_F(BatchPermissions, TheEditionGivesRightsByStaffLevelAndCapsThePeriodPermission) {
    AdminRow(QStringLiteral("FirstOpenPeriod"), QStringLiteral("01/31/2024"));
    AdminRow(QStringLiteral("LastOpenPeriod"), QStringLiteral("06/30/2024"));
    // The form was opened in SetUp, before these rows existed, so it has to read the options
    // again.
    form_->Options->RefreshOptionsData();
    struct Case {
        const char* user;
        int level;
        bool admin;
        bool rights;
        TPeriodRestriction permission;
    } cases[] = {
        {"JANE", 0, false, false, prOpen}, {"JANE", 1, false, false, prOpen}, {"JANE", 2, false, true, prAny},
        {"SYSDBA", 0, false, false, prAny}, {"ovexp", 1, false, false, prAny}, {"JANE", 1, true, false, prAny},
    };
    for (const Case& c : cases) {
        form_->Options->IsAdmin = c.admin;
        // The call below moves the working period to the first open one, January. Setting May
        // again in each case proves that the move happens every time and isn't left over from the
        // first case.
        SetDate(QStringLiteral("WorkingPeriod"), QDate(2024, 5, 31));
        TOVXBatchPermissions rules(*form_->Options, QString::fromLatin1(c.user), c.level);
        // Both role values are 0, so whatever rights come out must come from the staff level.
        rules.SetUserBatchPermissionOptions(0, 0);
        const std::string label = std::string(c.user) + " level " + std::to_string(c.level);
        for (const char* right : {"UserIsNonDefault", "UserIsClosedBatch", "UserIsNonOwnedBatch", "UserIsClosedPeriodBatch"})
            EXPECT_EQ(Bool(QString::fromLatin1(right)), c.rights) << label << " " << right;
        // The right to several periods doesn't depend on the level, which is why even level 0
        // reaches prOpen.
        EXPECT_TRUE(Bool(QStringLiteral("UserIsMultiple"))) << label;
        EXPECT_EQ(Option(QStringLiteral("WorkingPeriod")).AsDate(), QDate(2024, 1, 31)) << label;
        // The administrator's last open period stays as it was set.
        EXPECT_EQ(Option(QStringLiteral("LastOpenPeriod")).AsDate(), QDate(2024, 6, 30)) << label;

        // Each case asks for the widest period, so those that may see open periods alone have to
        // be cut.
        Option(QStringLiteral("UserWantsBatchPeriod")).LoadValue(QStringLiteral("Any"));
        TPermissionRecord record;
        rules.SetBatchPermissionVariables(record);
        EXPECT_EQ(record.UserPeriodPermission, c.permission) << label;
        // Compares the values by their order in the enum, so TPeriodRestriction must keep wider
        // choices after narrower ones.
        EXPECT_LE(record.UserPeriodPreference, record.UserPeriodPermission) << label;
    }
    // The last case left the flag on, so it is switched off before the stored value is read.
    form_->Options->IsAdmin = false;
    // Checks the stored value as well as the option in memory: the month set by the administrator
    // must be unchanged in both.
    EXPECT_EQ(AdminValue(QStringLiteral("LastOpenPeriod")), QStringLiteral("06/30/2024"));
}
