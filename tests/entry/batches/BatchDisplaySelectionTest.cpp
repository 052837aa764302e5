// What the display-selection dialog writes: the preferences within the user's permissions and the
// personal options that keep them, and the refusals of its OK.
#include "entry/batches/BatchSelection.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "framework/properties/csPropertySaver.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/registry/RegistryStore.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <map>

namespace entry::test {
namespace {

// Drives the display-selection dialog and its storing function against a hand-built permission
// record. A choice goes in through the dialog's widgets or directly as a struct, is narrowed to
// what the record permits, and comes out in two places: the preferences of the same record and
// named text options, which the tests catch in a map. LoadFromRecord runs the other way and sets
// boxes, radio buttons and spinner from the record. The last test adds a third store, the
// registry, which carries the box and the month from one dialog to the next.
const QDate kWorking(2026, 11, 30);

// Both preferences start restrictive, so a false found later was written by the code under test. A
// true in either "Only" permission means the user may lift that restriction: with mayOthers true
// an unticked box is stored as false, with mayOthers false the preference stays true.
TPermissionRecord Record(bool mayOthers, bool mayClosed, TPeriodRestriction periodPermission) {
    TPermissionRecord record;
    record.Initialized = true;
    record.MyBatchesOnlyPermission = mayOthers;
    record.MyBatchesOnlyPreference = true;
    record.OpenBatchesOnlyPermission = mayClosed;
    record.OpenBatchesOnlyPreference = true;
    record.UserPeriodPermission = periodPermission;
    record.UserPeriodPreference = prWorking;
    record.PreferredPeriod = kWorking;
    return record;
}

TEST(BatchDisplaySelection, PreferencesStayWithinThePermissions) {
    struct Case {
        // Each row reads as permissions, then what the user ticked and chose, then what must be
        // stored. Row three: permission prOpen with prAny chosen is cut back to prOpen and the
        // option "Open".
        bool mayOthers, mayClosed;
        TPeriodRestriction permission;
        bool myOnlyTicked, openOnlyTicked;
        TPeriodRestriction chosen;
        bool myOnly, openOnly;
        TPeriodRestriction stored;
        QString periodOption;
    } cases[] = {
        // without the permission the preference stays restrictive whatever the box shows
        {false, false, prWorking, false, false, prOpen, true, true, prWorking, "Working"},
        {true, true, prAny, false, false, prAny, false, false, prAny, "Any"},
        {true, false, prOpen, false, false, prAny, false, true, prOpen, "Open"},
        {true, true, prOpen, true, false, prSelected, true, false, prSelected, "10/2026"},
    };
    for (const Case& c : cases) {
        // A new record for each row, because storing changes the record in place and one row's
        // preferences would leak into the next.
        TPermissionRecord record = Record(c.mayOthers, c.mayClosed, c.permission);
        TBatchDisplayChoice choice;
        choice.MyBatchOnly = c.myOnlyTicked;
        choice.OpenBatchesOnly = c.openOnlyTicked;
        choice.Period = c.chosen;
        // Only a prSelected choice puts this month into the period option: as a monthly period it
        // becomes "10/2026" in the last row.
        choice.PreferredPeriod = QDate(2026, 10, 31);
        std::map<QString, QString> options;
        StoreBatchDisplayChoice(choice, record, ptMonthly,
                                [&options](const QString& name, const QString& value) { options[name] = value; });
        EXPECT_EQ(record.MyBatchesOnlyPreference, c.myOnly);
        EXPECT_EQ(record.OpenBatchesOnlyPreference, c.openOnly);
        EXPECT_EQ(record.UserPeriodPreference, c.stored);
        // Reading a missing name from the map gives an empty string, so an option that was never
        // written fails the comparison as well.
        EXPECT_EQ(options["UserWantsBatchPeriod"], c.periodOption);
        // The options say the reverse of the record's flags: a "my batches only" of true is kept
        // as "False" for wanting others' batches.
        EXPECT_EQ(options["UserWantsOthersBatches"], c.myOnly ? "False" : "True");
        EXPECT_EQ(options["UserWantsClosedBatches"], c.openOnly ? "False" : "True");
        EXPECT_EQ(options["UserWantsBatchDates"], "None");
        EXPECT_FALSE(record.BatchDateRestriction);
    }
}

TEST(BatchDisplaySelection, DatesAreKeptAndAnEmptyDateIsRefused) {
    TDialogTestScope dialogs;
    TPermissionRecord record = Record(true, true, prAny);
    TBatchSelectionDlg dialog;
    // The dialog holds a pointer to the record and writes to it on OK, so the record is declared
    // first and outlives the dialog.
    dialog.Record = &record;
    dialog.WorkingPeriod = kWorking;
    std::map<QString, QString> options;
    dialog.SetOption = [&options](const QString& name, const QString& value) { options[name] = value; };
    dialog.LoadFromRecord(record, QDate(2026, 10, 31), QDate(2026, 12, 31));
    dialog.cbRestrictBatchDate->click();
    dialog.FromDateEdit->setDate(QDate(2026, 11, 1));
    dialog.ToDateEdit->setDate(dialog.ToDateEdit->minimumDate());  // emptied
    // The answer is queued before the click, since the refusal message is shown and answered
    // inside it.
    TDialogTestHook::Push(mrOk);
    dialog.BitBtn1->click();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, "Invalid Dates for Date Range.  Please choose valid dates.");
    // A refusal leaves the dialog open and the record untouched, so the same dialog can be
    // corrected and confirmed below.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(record.BatchDateRestriction);

    dialog.ToDateEdit->setDate(QDate(2026, 11, 30));
    // The permission is prAny, so the narrower prOpen is kept as chosen.
    dialog.rbShowBatchAnyOpenPeriod->setChecked(true);
    dialog.BitBtn1->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(record.BatchDateRestriction);
    EXPECT_EQ(record.FromBatchDate, QDate(2026, 11, 1));
    EXPECT_EQ(record.TobatchDate, QDate(2026, 11, 30));
    EXPECT_EQ(record.UserPeriodPreference, prOpen);
    EXPECT_EQ(options["UserWantsBatchDateStart"], "11/01/2026");
    EXPECT_EQ(options["UserWantsBatchDateEnd"], "11/30/2026");
    // Read back at the next start, the restriction must survive: the dates option is not "None".
    EXPECT_NE(options["UserWantsBatchDates"], "None");
}

// The office's radio buttons: any open period for a user who may see only the working period or who
// prefers the open periods, one month otherwise; the month within the open periods the user may see.
TEST(BatchDisplaySelection, TheRadioButtonsFollowThePeriodPermissionAndPreference) {
    // The preferred month differs from both ends and from the working period, so a spinner showing
    // it can only have taken it from the record.
    const QDate first(2026, 9, 30), last(2026, 12, 31), preferred(2026, 10, 31);
    struct Case {
        TPeriodRestriction permission, preference;
        // anyOpen tells which of the two radio buttons is checked, choosable whether the user may
        // switch between them.
        bool anyOpen, choosable;
        // An empty text means no limit on that side: prAny has no lower limit but still ends at
        // the last open period, and prWorking sets neither.
        QString min, max;
    } cases[] = {
        {prWorking, prWorking, true, false, "", ""},
        {prWorking, prSelected, true, false, "", ""},
        {prOpen, prOpen, true, true, PeriodToString(ptMonthly, first), PeriodToString(ptMonthly, last)},
        {prOpen, prSelected, false, true, PeriodToString(ptMonthly, first), PeriodToString(ptMonthly, last)},
        {prAny, prSelected, false, true, "", PeriodToString(ptMonthly, last)},
        {prAny, prAny, false, true, "", PeriodToString(ptMonthly, last)},
        {prAny, prOpen, true, true, "", PeriodToString(ptMonthly, last)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.permission) << "/" << int(c.preference));
        TPermissionRecord record = Record(true, true, c.permission);
        record.UserPeriodPreference = c.preference;
        record.PreferredPeriod = preferred;
        TBatchSelectionDlg dialog;
        dialog.PeriodType = ptQuarterly;  // the office's spinner is monthly whatever the options say
        dialog.WorkingPeriod = kWorking;
        dialog.LoadFromRecord(record, first, last);
        EXPECT_EQ(dialog.rbShowBatchAnyOpenPeriod->isChecked(), c.anyOpen);
        EXPECT_EQ(dialog.rbShowBatchOnePeriod->isChecked(), !c.anyOpen);
        EXPECT_EQ(dialog.rbShowBatchOnePeriod->isEnabled(), c.choosable);
        EXPECT_EQ(dialog.rbShowBatchAnyOpenPeriod->isEnabled(), c.choosable);
        // The month can be edited only when the choice is free and stands on one period: prOpen
        // with prSelected enables the spinner, prOpen with prOpen does not.
        EXPECT_EQ(dialog.PeriodSpinner->isEnabled(), c.choosable && !c.anyOpen);
        EXPECT_EQ(dialog.PeriodSpinner->PeriodType(), ptMonthly);
        EXPECT_EQ(dialog.PeriodSpinner->MinValue(), c.min);
        EXPECT_EQ(dialog.PeriodSpinner->MaxValue(), c.max);
        EXPECT_EQ(dialog.PeriodSpinner->PeriodDate(), preferred);
        // A user limited to the working period still gets prOpen here; the narrowing to prWorking
        // comes when the choice is stored, as in the first test.
        EXPECT_EQ(dialog.ChosenPeriod(), c.anyOpen ? prOpen : prSelected);
    }
}

// A choice wider than the user may make becomes his one period: the month the spinner shows.
TEST(BatchDisplaySelection, AWiderChoiceThanPermittedKeepsTheSpinnersMonth) {
    TDialogTestScope dialogs;
    TPermissionRecord record = Record(true, true, prSelected);
    record.UserPeriodPreference = prSelected;
    record.PreferredPeriod = QDate(2026, 10, 31);
    TBatchSelectionDlg dialog;
    dialog.Record = &record;
    dialog.WorkingPeriod = kWorking;
    dialog.LoadFromRecord(record, QDate(2026, 9, 30), QDate(2026, 12, 31));
    // The month is moved away from the record's October first, so that December in the record
    // afterwards proves the spinner was read.
    dialog.PeriodSpinner->SetPeriodDate(QDate(2026, 12, 31));
    dialog.rbShowBatchAnyOpenPeriod->setChecked(true);
    dialog.BitBtn1->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(record.UserPeriodPreference, prSelected);
    EXPECT_EQ(record.PreferredPeriod, QDate(2026, 12, 31));
}

// The own-batches box and the month are kept between sessions; a box the user may not change keeps
// what his permission says.
TEST(BatchDisplaySelection, TheOwnBatchesBoxAndTheMonthAreKeptBetweenSessions) {
    TDialogTestScope dialogs;
    QTemporaryDir store;
    TRegistry::SetStoreFolder(store.path());
    // Declared after the temporary folder and so destroyed before it: the registry stops using the
    // folder before it is deleted, also when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() { TRegistry::SetStoreFolder(QString()); }
    } restore;
    const QDate first(2026, 9, 30), last(2026, 12, 31);
    TPermissionRecord record = Record(true, true, prAny);
    record.MyBatchesOnlyPreference = false;
    record.UserPeriodPreference = prSelected;
    record.PreferredPeriod = QDate(2026, 10, 31);
    {
        // The dialog lives only in this block, so the next one can learn of the choices through
        // the registry store alone.
        TBatchSelectionDlg dialog;
        dialog.Record = &record;
        dialog.WorkingPeriod = kWorking;
        dialog.LoadFromRecord(record, first, last);
        dialog.show();
        EXPECT_FALSE(dialog.cbMyBatchOnly->isChecked()) << "nothing kept yet";
        dialog.cbMyBatchOnly->setChecked(true);
        dialog.PeriodSpinner->SetPeriodDate(QDate(2026, 12, 31));
        dialog.BitBtn1->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The next session: the record says otherwise, the kept settings win.
    TPermissionRecord next = Record(true, true, prAny);
    next.MyBatchesOnlyPreference = false;
    next.UserPeriodPreference = prSelected;
    next.PreferredPeriod = QDate(2026, 10, 31);
    {
        TBatchSelectionDlg dialog;
        dialog.WorkingPeriod = kWorking;
        dialog.LoadFromRecord(next, first, last);
        dialog.show();
        // The record says false and October; a ticked box and December can only come from the
        // first session.
        EXPECT_TRUE(dialog.cbMyBatchOnly->isChecked());
        EXPECT_EQ(dialog.PeriodSpinner->PeriodDate(), QDate(2026, 12, 31));
    }
    // Without the permission to see others' batches the box stays ticked and disabled.
    TPermissionRecord restricted = Record(false, true, prAny);
    {
        TBatchSelectionDlg dialog;
        dialog.WorkingPeriod = kWorking;
        dialog.LoadFromRecord(restricted, first, last);
        dialog.show();
        dialog.cbMyBatchOnly->setChecked(false);  // as a stored "false" would
        // Stores the settings without pressing OK, which puts an unticked box into the store for a
        // user who may not untick it.
        dialog.SettingsSaver->Store();
    }
    {
        TBatchSelectionDlg dialog;
        dialog.WorkingPeriod = kWorking;
        dialog.LoadFromRecord(restricted, first, last);
        dialog.show();
        EXPECT_FALSE(dialog.cbMyBatchOnly->isEnabled());
        // The kept false loses here, because the permission outranks the stored setting.
        EXPECT_TRUE(dialog.cbMyBatchOnly->isChecked());
    }
}

}  // namespace
}  // namespace entry::test
