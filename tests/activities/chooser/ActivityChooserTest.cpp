// The Activity tab of the payment screen: which buttons a member gets, the default activity and its
// refusals, changing the activity, the forms made by name and the save and delete protocol.
#include "support/activities/ActivityScreenFixture.h"

#include "activities/forms/ActivityPaymentOnly.h"

#include "components/controls/tvnRadioGroup.h"
#include "db/datasets/tvnSQLDataset.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <memory>

namespace activities::test {
namespace {

// A form of the tests' own that records the protocol's calls.
class TRecordingForm : public TCustomActivityForm {
public:
    // The registry builds this form by class name, so a test has no instance to configure
    // beforehand; the static members let it steer and observe whichever instance the chooser
    // makes. Calls points at the list of the running test and is null between tests.
    static inline QStringList* Calls = nullptr;
    static inline bool Valid = true;
    static inline bool RestoresPaidThru = false;
    explicit TRecordingForm(QWidget* parent) : TCustomActivityForm(parent, QStringLiteral("TRecordingForm")) {}
    // Drops the call when no list is set, so a form that is still alive while the screen is torn
    // down can run its protocol without writing anywhere.
    void Note(const char* what) {
        if (Calls)
            *Calls << QString::fromLatin1(what);
    }
    // The call is noted before the base class runs, so the list shows the order in which the
    // chooser entered the methods, not the order in which they finished. LoadLastData and
    // PostMemberChanges do the same.
    void LoadDefaults() override {
        Note("LoadDefaults");
        TCustomActivityForm::LoadDefaults();
    }
    void LoadLastData() override {
        Note("LoadLastData");
        TCustomActivityForm::LoadLastData();
    }
    // Only records; the base class is not called here, nor in ShakeFocus, AfterSave and
    // DeletingActivity.
    void BeforeSave() override { Note("BeforeSave"); }
    void ShakeFocus() override { Note("ShakeFocus"); }
    // The answer comes from Valid alone, without the base class's own checks, so a test can make
    // the save stop at this point or go on.
    bool ValidateActivity() override {
        Note("ValidateActivity");
        return Valid;
    }
    bool PostMemberChanges() override {
        Note("PostMemberChanges");
        return TCustomActivityForm::PostMemberChanges();
    }
    void AfterSave() override { Note("AfterSave"); }
    void DeletingActivity() override { Note("DeletingActivity"); }
    // Not recorded on purpose of the lists: an expected call list therefore never shows whether
    // the chooser asked this question.
    bool RestoreOldPaidThru() override { return RestoresPaidThru; }
};

// Adds the recording form to the common screen fixture. Registering it changes nothing by itself:
// a test opts in by writing TRecordingForm into FORM_NAME of an activity type before it opens the
// screen.
class ActivityChooser : public ActivityScreenFixture {
protected:
    void SetUp() override {
        ActivityScreenFixture::SetUp();
        RegisterActivityFormClass(QStringLiteral("TRecordingForm"),
                                  [](QWidget* parent) { return new TRecordingForm(parent); });
        TRecordingForm::Calls = &calls;
        // The switches are static and keep their value from one test to the next, so each test has
        // to start from a form that validates and does not restore the paid-through date.
        TRecordingForm::Valid = true;
        TRecordingForm::RestoresPaidThru = false;
    }
    void TearDown() override {
        // The list is a member of this fixture object while the pointer is static. Left set, it
        // would point at a destroyed list during the next test's base SetUp, which runs before the
        // pointer is assigned again.
        TRecordingForm::Calls = nullptr;
        ActivityScreenFixture::TearDown();
    }
    TtvnRadioGroup& Group() { return *Chooser().ActivityChoiceActivityRadioGroup; }
    // "caption:state" of every button.
    QStringList Buttons() {
        // State 0 is an enabled button, 1 is one disabled by the member's data or by a finished
        // save, and 2 is one denied to the role. "Payment Only:2" therefore reads as refused by
        // the role, whatever the member's data say.
        QStringList out;
        for (int i = 0; i < Group().Items().size(); ++i)
            out << QStringLiteral("%1:%2").arg(Group().Items()[i]).arg(Group().ItemState(i));
        return out;
    }
    // ItemIndex() is negative when nothing is selected; that gives an empty string instead of an
    // access outside the list.
    QString Selected() { return Group().ItemIndex() < 0 ? QString() : Group().Items()[Group().ItemIndex()]; }
    // Reads the open transaction in the module's data set, so it shows the activity before
    // anything is saved.
    QString TransactionActivity() { return module->TransactionBDS.FieldByName("ACTIVITY_CODE")->AsString(); }
    void Click(const QString& caption) {
        // A caption without a button gives -1 and a fatal failure. The assertion only leaves this
        // helper, though: the lines after Click in the calling test still run.
        const int index = int(Group().Items().indexOf(caption));
        ASSERT_GE(index, 0) << caption.toStdString();
        Group().Button(index)->click();
        // Work that the click has queued is finished here, so the caller can check the result at
        // once.
        QApplication::processEvents();
    }
    QStringList calls;
};

TEST_F(ActivityChooser, ANewTransactionOffersTheButtonsItsMemberPassesAndStartsWithTheDefault) {
    StartOnMember7();
    // Buttons 0 and 101 are never offered; the local code marker in capitals still gets the number.
    EXPECT_EQ(Buttons(), (QStringList{"Payment Only:0", "Return From Withdrawal:1", "Initiation:0"}));
    // The selected button and the code in the transaction are checked separately because they are
    // kept in different places; "X" is the code behind Payment Only.
    EXPECT_EQ(Selected(), "Payment Only");
    EXPECT_EQ(TransactionActivity(), "X");
    ASSERT_NE(Chooser().ActivityForm(), nullptr);
    EXPECT_NE(dynamic_cast<TActivityPaymentForm*>(Chooser().ActivityForm()), nullptr)
        << "the payment-only activity opens its own form, no longer a placeholder";
    EXPECT_EQ(Chooser().ActivityForm()->parentWidget(), form->ActivityEntryPanel) << "the form lives in the entry panel";
    EXPECT_FALSE(Chooser().ActivityForm()->isWindow());
    EXPECT_FALSE(Chooser().isWindow()) << "the chooser lives in the choice panel";
    // Escape on the tab leaves the chooser and its form where they are.
    for (QWidget* part : {static_cast<QWidget*>(&Chooser()), static_cast<QWidget*>(Chooser().ActivityForm())}) {
        // sendEvent hands the key straight to the widget and returns after it is handled.
        // isHidden() asks whether the widget itself was hidden, so the check does not depend on
        // the tab being the visible one.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(part, &escape);
        EXPECT_FALSE(part->isHidden()) << part->objectName().toStdString();
    }
    // A disabled button's help says why; an enabled one has no help.
    EXPECT_TRUE(Group().SideButton(1)->isEnabled());
    // SideButton(i) belongs to the item with the same index: 1 is Return From Withdrawal, disabled
    // for this member, and 0 is the enabled Payment Only.
    EXPECT_FALSE(Group().SideButton(0)->isEnabled());
    Group().SideButton(1)->click();
    EXPECT_EQ(NewMessages().split(" | ").last(), "Help for Return From Withdrawal");
}

TEST_F(ActivityChooser, ARoleDeniedDefaultLeadsToTheLastEnabledButtonWithAWarning) {
    // The rights are a bit mask. -1 has all bits set and leaves the activity available; a mask
    // holding only bit 7, the value 128, makes the chooser deny it. The function is set before the
    // screen starts because the buttons get their states during the start.
    Chooser().RoleItemRights = [](const QString& caption) { return caption == "Payment Only" ? (1 << 7) : -1; };
    StartOnMember7();
    EXPECT_EQ(Buttons(), (QStringList{"Payment Only:2", "Return From Withdrawal:1", "Initiation:0"}));
    // With Payment Only at state 2 and Return From Withdrawal at state 1, Initiation is the one
    // button at 0, so it is also the last enabled one. Selection, activity code and display code
    // must all move to it together.
    EXPECT_EQ(Selected(), "Initiation");
    EXPECT_EQ(TransactionActivity(), "I");
    EXPECT_EQ(module->TransactionBDS.FieldByName("DISPLAY_CODE")->AsString(), "I");
    EXPECT_TRUE(Messages().contains("The default activity for this member is not available.  Please choose an enabled "
                                    "activity."));
    // The side button of a button denied to the role gives the role's reason instead of the help
    // text stored with the activity.
    Group().SideButton(0)->click();
    EXPECT_EQ(NewMessages().split(" | ").last(), "The current role cannot create this activity");
}

TEST_F(ActivityChooser, NothingAllowedGivesTheFillerOnAReadOnlyScreen) {
    // The role denies Payment Only and Initiation. Return From Withdrawal keeps its rights, but
    // member 7's data disable it, so the two kinds of refusal together leave no enabled button.
    Chooser().RoleItemRights = [](const QString& caption) {
        return caption == "Return From Withdrawal" ? -1 : (1 << 7);
    };
    StartOnMember7();
    // "ZZZZ" is the filler's code, put into the transaction when there is no activity to start.
    // The form still exists, but is locked and shows the reason in its label.
    EXPECT_EQ(TransactionActivity(), "ZZZZ");
    ASSERT_NE(Chooser().ActivityForm(), nullptr);
    EXPECT_TRUE(Chooser().ActivityForm()->Locked());
    EXPECT_TRUE(Chooser().ActivityForm()->FillerActivityLabel->isVisibleTo(Chooser().ActivityForm()));
    EXPECT_EQ(Chooser().ActivityForm()->FillerActivityLabel->text(),
              "The default activity for this member is not available.  Please choose an enabled activity.");
    // The refusal reaches beyond the chooser: the payment screen itself turns read-only and its
    // payment tab is denied.
    EXPECT_TRUE(form->FormReadOnly());
    EXPECT_TRUE(form->DenyPaymentTab());
    EXPECT_TRUE(Messages().contains("There are no activities available for your role for this member."));
}

TEST_F(ActivityChooser, AStoredFilterTheDataLayerCannotReadDisablesTheButtonsAndIsReported) {
    // The stored condition names a column that does not exist, so it fails when it is evaluated
    // for the member. It has to be in the table before the screen starts.
    Exec("update ACTIVITY_TYPE set QUERY_STATEMENT = 'NO_SUCH_FIELD = 1' where ACTIVITY_CODE = 'I'");
    StartOnMember7();
    // One unreadable filter takes all the buttons, not just Initiation, whose row holds it. The
    // check accepts any state but 0, as the kind of refusal does not matter here.
    for (int i = 0; i < Group().Items().size(); ++i)
        EXPECT_NE(Group().ItemState(i), 0) << Group().Items()[i].toStdString();
    EXPECT_TRUE(Messages().contains("NO_SUCH_FIELD")) << Messages().toStdString();
    EXPECT_EQ(TransactionActivity(), "ZZZZ");
}

TEST_F(ActivityChooser, AFormNameOutsideTheRegistryIsRefusedAndThePaymentComesInstead) {
    Exec("update ACTIVITY_TYPE set FORM_NAME = 'TNoSuchForm' where ACTIVITY_CODE = 'I'");
    StartOnMember7();
    // Throws away the messages of the start, so that the text read after the click holds only what
    // the click caused.
    NewMessages();
    Click("Initiation");
    const QString shown = NewMessages();
    EXPECT_TRUE(shown.contains("FormType TNoSuchForm not found.")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("A Payment activity will be created instead.")) << shown.toStdString();
    // The fallback has to correct both places: the transaction goes back to the payment code, and
    // the button that was clicked loses the selection again.
    EXPECT_EQ(TransactionActivity(), "X");
    EXPECT_EQ(Selected(), "Payment Only");
}

TEST_F(ActivityChooser, ChangingTheActivityAsksBeforeUnsavedChangesOfAnyActivityAreLost) {
    Exec("update ACTIVITY_TYPE set FORM_NAME = 'TRecordingForm' where ACTIVITY_CODE = 'I'");
    // The requirement ties charge FE to the initiation. The recording form does not turn it into a
    // charge, so the FE counted further down comes from TypeCode alone.
    AddRequirement({.activity = "I", .charge = "FE"});
    StartOnMember7();
    Click("Initiation");
    EXPECT_EQ(TransactionActivity(), "I");
    ASSERT_EQ(UnpaidCodes().count("FE"), 0) << "the recording form makes no charges itself";
    // The initiation's own change: a charge typed in.
    TypeCode("FE");
    ASSERT_EQ(UnpaidCodes().count("FE"), 1) << Messages().toStdString();
    // No keeps the initiation and its change.
    TDialogTestHook::Push(mrNo);
    Click("Payment Only");
    EXPECT_TRUE(NewMessages().contains("The changes you made in this transaction will be lost if you change the activity type."));
    EXPECT_EQ(TransactionActivity(), "I");
    // The click has already moved the radio button when the question comes, so after No the
    // selection must be put back to match the unchanged transaction.
    EXPECT_EQ(Selected(), "Initiation");
    EXPECT_EQ(UnpaidCodes().count("FE"), 1);
    // Yes drops them.
    TDialogTestHook::Push(mrYes);
    Click("Payment Only");
    EXPECT_EQ(TransactionActivity(), "X");
    EXPECT_EQ(UnpaidCodes().count("FE"), 0);
}

TEST_F(ActivityChooser, TheSaveRunsTheActivityProtocolInOrderAndWritesTheResult) {
    Exec("update ACTIVITY_TYPE set FORM_NAME = 'TRecordingForm' where ACTIVITY_CODE = 'I'");
    StartOnMember7();
    Click("Initiation");
    ASSERT_EQ(TransactionActivity(), "I");
    EXPECT_EQ(form->ActivityDisplayPanel->text(), " Initiation") << "the screen names the chosen activity";
    Chooser().Charges().SetMemberPaidThru("MO", QDate(2024, 6, 30), QDate(2024, 6, 30), true, true, false);
    // A form that refuses stops the save quietly; nothing is written.
    TRecordingForm::Valid = false;
    // Emptied right before the save, so the expected list can be compared as a whole and the calls
    // from opening the form do not count.
    calls.clear();
    form->SaveButton->click();
    // The list ends at ValidateActivity: after a false answer neither PostMemberChanges nor
    // AfterSave may run, and the count below confirms that no transaction row was written.
    EXPECT_EQ(calls, (QStringList{"BeforeSave", "ShakeFocus", "ValidateActivity"}));
    EXPECT_EQ(Count("select count(*) from MEMBER_TRANSACTION where ACTIVITY_CODE = 'I'"), 0);

    TRecordingForm::Valid = true;
    calls.clear();
    // The member is put on status W in the data set first, so an A in the table after the save is
    // the activity's result and not the edited status carried through.
    module->MemberBDS.Edit();
    module->MemberBDS.FieldByName("MEMBER_STATUS_CODE")->SetAsString("W");
    module->MemberBDS.Post();
    form->SaveButton->click();
    // The order matters: checks come before the member is changed, and AfterSave comes last. The
    // comparison is exact, so a repeated or additional call fails as well.
    EXPECT_EQ(calls, (QStringList{"BeforeSave", "ShakeFocus", "ValidateActivity", "PostMemberChanges", "AfterSave"}))
        << Messages().toStdString();
    EXPECT_EQ(Count("select count(*) from MEMBER_TRANSACTION where ACTIVITY_CODE = 'I' and DISPLAY_CODE = 'I'"), 1);
    EXPECT_EQ(Scalar("select MEMBER_STATUS_CODE from MEMBER where MEMBER_TABLE_ID = 7").toString(), "A")
        << "the activity's result status";
    // The resulting status is also kept among the activity's details, under the parameter
    // New_Member_Status, besides being written to the member.
    EXPECT_EQ(Scalar("select PARAMETER_STRING from ACTIVITY_DETAIL_VALUE where PARAMETER_CODE = 'New_Member_Status'")
                  .toString(),
              "A");
    // Saved: every button is disabled and the saved activity stays selected.
    for (int i = 0; i < Group().Items().size(); ++i)
        EXPECT_EQ(Group().ItemState(i), 1) << Group().Items()[i].toStdString();
    EXPECT_EQ(Selected(), "Initiation");

    // Reopened, the saved activity reloads its data; deleted, it is told so and its rows go.
    const int trans = module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
    calls.clear();
    form->OpenTransActionAndDetails(trans);
    // A saved transaction loads its stored data in place of the defaults for a new one, so exactly
    // one of the two loading methods may appear after the reopening.
    EXPECT_TRUE(calls.contains("LoadLastData")) << calls.join(",").toStdString();
    EXPECT_FALSE(calls.contains("LoadDefaults"));
    // Answers the confirmation that the delete button asks for. The call list is not emptied
    // before the click, which is why the next check looks for a single entry instead of comparing
    // the list.
    TDialogTestHook::Push(mrOk);
    form->DeleteTransButton->click();
    EXPECT_TRUE(calls.contains("DeletingActivity")) << calls.join(",").toStdString() << Messages().toStdString();
    EXPECT_EQ(Count("select count(*) from MEMBER_TRANSACTION where ACTIVITY_CODE = 'I'"), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ACTIVITY_DETAIL_VALUE where TRANSACTION_TABLE_ID = %1").arg(trans)),
              0);
}

TEST_F(ActivityChooser, AReversalUndoesTheReversedActivityThroughThePaymentScreensHook) {
    Exec("update ACTIVITY_TYPE set FORM_NAME = 'TRecordingForm' where ACTIVITY_CODE = 'I'");
    // The form answers true to RestoreOldPaidThru in this test, which goes with the expectation at
    // the end that the old dues date returns.
    TRecordingForm::RestoresPaidThru = true;
    StartOnMember7();
    Click("Initiation");
    ASSERT_EQ(TransactionActivity(), "I");
    activities::TActivityCharges& charges = Chooser().Charges();
    // Must be read before the date is moved, as it is the value that the undoing has to bring
    // back.
    const QDate before = charges.GetPaidThruDate("D");
    // The activity moved the dues date and kept the old one in its details.
    charges.SetMemberPaidThru("D", QDate(2024, 9, 30), QDate(2024, 9, 30), true, true, true);
    // The new date is written into the details by hand and equals the one the charges now report,
    // as it would for an activity that had moved the dues itself.
    module->ActivityDetailsPDS.Edit();
    module->ActivityDetailsPDS.FieldByName("New_Paid_Thru_Date")->SetAsDate(QDate(2024, 9, 30));
    module->ActivityDetailsPDS.Post();
    // Proves that the date really moved. Without this, the final comparison with the earlier date
    // could pass although the undoing did nothing.
    ASSERT_EQ(charges.GetPaidThruDate("D"), QDate(2024, 9, 30));

    ASSERT_TRUE(Chooser().UndoesReversedActivities());
    // The hook is a std::function and may be empty. It is checked before the call because calling
    // an empty one throws.
    const std::function<void()> undo = form->UndoReversedActivityHook();
    ASSERT_TRUE(undo) << "the engine gets the chooser's undoing during a reversal";
    calls.clear();
    undo();
    EXPECT_EQ(calls, (QStringList{"DeletingActivity"})) << "the form is told its activity goes";
    EXPECT_EQ(charges.GetPaidThruDate("D"), before) << "the dues date is back where it was before the activity";
}

// An empty activity table leaves no buttons, yet the payment code X must still work without a row:
// the transaction gets a form that is not locked, and the screen stays editable.
TEST_F(ActivityChooser, WithoutAnyActivityRowsPaymentsGoOn) {
    Exec("delete from ACTIVITY_TYPE");
    Reread();
    StartOnMember7();
    EXPECT_TRUE(Group().Items().isEmpty());
    EXPECT_EQ(TransactionActivity(), "X");
    ASSERT_NE(Chooser().ActivityForm(), nullptr);
    EXPECT_FALSE(Chooser().ActivityForm()->Locked());
    EXPECT_FALSE(form->FormReadOnly()) << Messages().toStdString();
    // Another code without a row is refused by name.
    EXPECT_THROW(Chooser().SetupActivity(QStringLiteral("QQ"), false, false, false), std::exception);
}

// The activity runs with its ordinary form here, as FORM_NAME is left alone. Without detail
// definitions the save must still write the transaction and the member's resulting status A.
TEST_F(ActivityChooser, AnOfficeThatKeepsNoActivityDetailsStillSavesItsActivities) {
    Exec("delete from ACTIVITY_STRUCTURE");
    StartOnMember7();
    Click("Initiation");
    ASSERT_EQ(TransactionActivity(), "I");
    form->SaveButton->click();
    EXPECT_EQ(Count("select count(*) from MEMBER_TRANSACTION where ACTIVITY_CODE = 'I'"), 1) << Messages().toStdString();
    EXPECT_EQ(Scalar("select MEMBER_STATUS_CODE from MEMBER where MEMBER_TABLE_ID = 7").toString(), "A");
}

// Runs in three stages: the connection the module makes itself, then foreign sets and callbacks
// followed through default, buttons and a change of activity, and last a hand-over with an empty
// slot.
TEST_F(ActivityChooser, TheChooserWorksOnTheDataSetsAndCallbacksItIsHandedOver) {
    StartOnMember7();
    // The screen had the module connect the chooser it made: the module's own sets and operations.
    {
        // A reference to the chooser's current hand-over, kept in a block of its own because
        // another hand-over is connected further down.
        const TActivityChoiceHandOver& own = Chooser().HandOver();
        EXPECT_EQ(own.TransactionDataset, &module->TransactionBDS);
        EXPECT_EQ(own.MemberDataset, &module->MemberBDS);
        EXPECT_EQ(own.ActivityTypeDataSet, &module->ActivityTypeBDS2);
        EXPECT_EQ(own.BatchDataset, &module->BatchSDS);
        EXPECT_TRUE(own.RecalcProcedure && own.ChangesMadeSomewhereFunction && own.SetDuesFormReadOnlyProcedure);
        EXPECT_EQ(Chooser().Charges().Requirements, &module->ActivityRequirementsBDS);
        EXPECT_EQ(Chooser().SystemBatchPeriod, module->SystemBatchPeriod);
    }

    // Sets that are not the module's: activity types without the initiation, member 7 as withdrawn,
    // a status look-up whose defaults differ from the table's, a batch of another period.
    auto rows = [](TtvnBatchSQLDataset& set, const char* sql) {
        set.SetDatabaseName(TCustDuesActivityDataForm::DatabaseAlias());
        set.SetSQLText(QString::fromLatin1(sql));
        set.Open();
    };
    // Locals are destroyed in reverse order. These sets, and the counters and lists below that the
    // callbacks capture by reference, are declared before reconnect, so they still exist when its
    // deleter runs; a shared_ptr made from nullptr with a deleter calls it all the same.
    TtvnBatchSQLDataset types, member, statuses, batch;
    rows(types, "select * from ACTIVITY_TYPE where ACTIVITY_CODE <> 'I'");
    rows(member, "select * from MEMBER where MEMBER_TABLE_ID = 7");
    member.Edit();
    member.FieldByName("MEMBER_STATUS_CODE")->SetAsString("W");
    member.Post();
    // Appends "-LOOKUP" to each status code, so W gives "W-LOOKUP", a value that no table holds
    // and that can only come from this set.
    rows(statuses, "select MEMBER_STATUS_CODE, MEMBER_STATUS_CODE || '-LOOKUP' as DEFAULT_ACTIVITY_CODE from MEMBER_STATUS_CODE");
    // RDB$DATABASE is Firebird's system table with a single row, so this makes a batch set of
    // exactly one record.
    rows(batch, "select cast('2031-01-01' as date) as BATCH_PERIOD from RDB$DATABASE");
    int recalcs = 0;
    QList<bool> changesAsked, readOnlySet;
    QList<QDate> periodsAsked;
    // Starts as a copy of the module's hand-over. Slots not replaced below stay the module's,
    // among them the transaction set, which is why TransactionActivity() can still be used
    // afterwards.
    TActivityChoiceHandOver other = module->ActivityChoiceHandOver();
    other.ActivityTypeDataSet = &types;
    other.MemberDataset = &member;
    other.StatusLookupDataSet = &statuses;
    other.BatchDataset = &batch;
    other.RecalcProcedure = [&] { ++recalcs; };
    // Reports no unsaved changes, so the change of activity goes ahead without a question and no
    // dialog answer is queued. The argument is recorded because the same callback both asks
    // (false) and drops changes (true).
    other.ChangesMadeSomewhereFunction = [&](bool revert) {
        changesAsked << revert;
        return false;
    };
    other.SetDuesFormReadOnlyProcedure = [&](bool readOnly) { readOnlySet << readOnly; };
    // The chooser has to ask for the last working day, not the first. The fixed answer keeps the
    // test independent of any calendar.
    other.GetFirstOrLastWorkingDayofPeriodFunction = [&](bool first, const QDate& date) {
        EXPECT_FALSE(first);
        periodsAsked << date;
        return QDate(2031, 1, 31);
    };
    other.SystemBatchPeriod = QDate(2031, 1, 1);
    // The module's own again before the sets above go, whatever the test ends with.
    const std::shared_ptr<void> reconnect(nullptr, [this](void*) { module->ConnectDataSetsAndMethodsToChoiceForm(); });
    form->ConnectActivityChoice(other);
    EXPECT_EQ(Chooser().SystemBatchPeriod, QDate(2031, 1, 1));

    // The handed (withdrawn) member's default, from the handed look-up; the table would say "RW".
    EXPECT_EQ(Chooser().GetDefaultActivity(), "W-LOOKUP");
    // The list must be filled before the states are set: the first call makes the buttons from the
    // activity types, the second judges each of them for the member.
    Chooser().FillRadioButtonList();
    Chooser().SetupActivityRadioButtons(true, false);
    EXPECT_EQ(Buttons(), (QStringList{"Payment Only:0", "Return From Withdrawal:0"}))
        << "the handed types, and the return enabled for the handed withdrawn member";

    Click("Return From Withdrawal");
    EXPECT_EQ(TransactionActivity(), "RW") << Messages().toStdString();
    EXPECT_EQ(Selected(), "Return From Withdrawal");
    EXPECT_EQ(changesAsked, (QList<bool>{false, true})) << "asked for unsaved changes, then dropped them";
    EXPECT_EQ(readOnlySet, (QList<bool>{false}));
    // At least one recalculation is required; how many the change causes is left open.
    EXPECT_GE(recalcs, 1);
    EXPECT_EQ(Chooser().CurrentBatchPeriod, QDate(2031, 1, 1));
    EXPECT_EQ(periodsAsked, (QList<QDate>{QDate(2031, 1, 1)}));
    ASSERT_NE(Chooser().ActivityForm(), nullptr);
    EXPECT_EQ(Chooser().ActivityForm()->BatchPeriod, QDate(2031, 1, 1)) << "the form is given the handed batch's period";
    EXPECT_EQ(module->MemberBDS.FieldByName("MEMBER_STATUS_CODE")->AsString(), "A") << "the module's member untouched";

    // A slot the module left empty is refused by its name.
    other.ActivityTypeDataSet = nullptr;
    form->ConnectActivityChoice(other);
    try {
        Chooser().FillRadioButtonList();
        ADD_FAILURE() << "no activity types were handed over";
    } catch (const std::exception& e) {
        EXPECT_EQ(ExceptionMessage(e), "The activity chooser was given no ActivityTypeDataSet.");
    }
}

// SetUp has already registered TRecordingForm when the names are counted.
TEST_F(ActivityChooser, TheRegistryHoldsTheEighteenFormsAndSaysWhichAreNotBuilt) {
    EXPECT_EQ(ActivityFormClassNames().size(), 18);
    for (const QString& name : ActivityFormClassNames())
        EXPECT_NE(FindActivityFormClass(name), nullptr) << name.toStdString();
    // An unknown name gives a null pointer, not an exception; turning that into a message for the
    // user is left to the chooser.
    EXPECT_EQ(FindActivityFormClass("TNoSuchForm"), nullptr);
    // Declared before the form it will own. The form is therefore destroyed first and leaves its
    // parent's child list, and the parent does not delete it a second time.
    QWidget parent;
    // Every registered name has its screen now; the bare form still says so of a name without one.
    std::unique_ptr<TCustomActivityForm> bare(MakePendingActivityForm(&parent, "TActivityDeceasedForm"));
    EXPECT_EQ(bare->FillerActivityLabel->text(), "The activity form \"TActivityDeceasedForm\" is not in this build yet.");
    // The null parent must be refused by the constructor itself, so no form object comes into
    // being.
    EXPECT_THROW(TCustomActivityForm(nullptr), std::exception) << "a form needs its parent";
}

}  // namespace
}  // namespace activities::test
