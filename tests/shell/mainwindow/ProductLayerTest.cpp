// The product layer with stand-in screens registered under the classes it opens: the payment screen
// opened on the last batch the first time only, the member and payment screens kept reconciled, the
// members command closing a screen whose search found nobody, the automatic batches run by code, and
// the start-up timer opening the chosen start-up screens even past an option out of its range.
#include "support/shell/MainWindowFixture.h"

#include "framework/options/OptionLookup.h"
#include "framework/registry/FormClassRegistry.h"
#include "framework/options/tvnOptions.h"
#include "platform/data/DatabaseError.h"
#include "shell/mainwindow/AutoBatchRuns.h"
#include "shell/mainwindow/ScreenInterfaces.h"
#include "shell/options/MainOption.h"
#include "shell/options/OptionAccessor.h"

#include <QMdiArea>
#include <QStringList>
#include <QWidget>

namespace {

// Stand-ins for the screens that later subsystems build, under the class names the main window opens;
// each records what the main window asked of it.
class TMemberForm : public QWidget, public IMemberScreen {
    Q_OBJECT
public:
    TMemberForm() { setWindowTitle(QStringLiteral("Members")); }
    int Key = 0;
    bool Unsaved = false;
    bool SaveEnabled = true;
    // The member the search finds; 0 when the search is cancelled.
    int SearchFinds = 0;
    QStringList Calls;

    bool VerifyAddressAndApplyUpdates() override {
        Calls << QStringLiteral("verify");
        return true;
    }
    void GetMemberRecord(const QString& mode) override {
        Calls << QStringLiteral("get ") + mode;
        Key = SearchFinds;
    }
    void UpdateButtonState() override { Calls << QStringLiteral("buttons"); }
    void InsertButtonClick() override { Calls << QStringLiteral("insert"); }
    int MemberKey() const override { return Key; }
    bool HasCurrentMember() const override { return Key != 0; }
    bool CanApplyUpdates() const override { return Unsaved; }
    bool SaveButtonEnabled() const override { return SaveEnabled; }
    void ClickSaveButton() override {
        Calls << QStringLiteral("save");
        Unsaved = false;
    }
    void ClickRefreshButton() override { Calls << QStringLiteral("refresh"); }
    void CancelEdits() override {
        Calls << QStringLiteral("cancel");
        Unsaved = false;
    }
};

class TDuesActivityForm : public QWidget, public IDuesActivityScreen {
    Q_OBJECT
public:
    TDuesActivityForm() { setWindowTitle(QStringLiteral("Payments")); }
    bool ReadOnly = false;
    QStringList Calls;
    void OpenBatch(int batchID, bool makeCurrent) override {
        Calls << QStringLiteral("open batch %1 %2").arg(batchID).arg(makeCurrent);
    }
    void StartWithNoTrans() override { Calls << QStringLiteral("no transaction"); }
    bool FormReadOnly() const override { return ReadOnly; }
};

class TDuesActivityDataForm : public QWidget, public IDuesActivityData {
    Q_OBJECT
public:
    int Key = 0;
    bool Changes = false;
    int DetailReads = 0;
    int GlobalsReads = 0;
    bool RefreshingSeen = false;
    bool Refreshing = false;
    bool ChangesMade() const override { return Changes; }
    int MemberKey() const override { return Key; }
    void OpenTransactionDetails() override {
        ++DetailReads;
        RefreshingSeen = Refreshing;
    }
    void InitializeGlobals() override { ++GlobalsReads; }
    void SetRefreshingDetailsFromMemberFormChanges(bool refreshing) override { Refreshing = refreshing; }
};

class TTaskForm : public QWidget {
    Q_OBJECT
public:
    TTaskForm() { setWindowTitle(QStringLiteral("To Do")); }
};

// Registers the stand-ins for the time of a test.
struct TStandInRegistration {
    TStandInRegistration() {
        RegisterFormClass<TMemberForm>();
        RegisterFormClass<TDuesActivityForm>();
        RegisterFormClass<TDuesActivityDataForm>();
        RegisterFormClass<TTaskForm>();
    }
    ~TStandInRegistration() {
        for (const char* name :
             {"TMemberForm", "TDuesActivityForm", "TDuesActivityDataForm", "TTaskForm"})
            UnregisterFormClass(QString::fromLatin1(name));
    }
};

class ProductLayerTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        AddStaff(QStringLiteral("CLERK1"), QStringLiteral("finch-Roll-4"), {});
    }
    bool Login() { return Start(QStringLiteral("CLERK1"), QStringLiteral("finch-Roll-4")); }
    template <class T>
    T* Open() {
        return qobject_cast<T*>(TFormUtility::GetForm(QString::fromLatin1(T::staticMetaObject.className())));
    }
    TStandInRegistration standIns_;
};

TEST_F(ProductLayerTest, PaymentsOpensOnTheLastBatchTheFirstTimeOnly) {
    ASSERT_TRUE(Login());
    startup_->DataModule()->SetLastBatchID(17);
    Item("Payments1")->trigger();
    auto* dues = Open<TDuesActivityForm>();
    ASSERT_NE(dues, nullptr);
    EXPECT_NE(Open<TDuesActivityDataForm>(), nullptr) << "the dues data module is made first";
    EXPECT_EQ(dues->Calls, (QStringList{"open batch 17 1", "no transaction"}));
    EXPECT_TRUE(dues->isVisible());

    Item("Payments1")->trigger();
    EXPECT_EQ(dues->Calls.size(), 2) << "a second time only brings the screen forward";
    EXPECT_EQ(TakeMessages(), QStringList());
}

TEST_F(ProductLayerTest, MemberAndPaymentScreensStayReconciled) {
    ASSERT_TRUE(Login());
    Main().OpenDuesActivityForm();
    auto* member = qobject_cast<TMemberForm*>(Main().ShowForm(QStringLiteral("TMemberForm")));
    auto* dues = Open<TDuesActivityForm>();
    auto* data = Open<TDuesActivityDataForm>();
    ASSERT_TRUE(member && dues && data);
    member->Key = data->Key = 42;
    auto report = [&](QWidget* sender, bool saving, int key, bool editing) {
        Main().KeepMemberAndDuesReconciled(sender, saving, key, editing);
    };

    // A member saved on the member screen is read again once into the open transaction.
    report(member, false, -1, false);
    report(member, true, 42, false);
    report(dues, false, -1, false);
    EXPECT_EQ(data->DetailReads, 1);
    EXPECT_TRUE(data->RefreshingSeen) << "the data module knows why it reads";
    EXPECT_FALSE(data->Refreshing);
    report(member, false, -1, false);
    EXPECT_EQ(member->Calls.last(), QStringLiteral("refresh")) << "the member screen reads its member again";
    report(dues, false, -1, false);
    EXPECT_EQ(data->DetailReads, 1) << "activating the payments again reads nothing more";

    // Pending member edits are saved before the payment screen takes over.
    report(member, false, -1, false);
    member->Unsaved = true;
    report(dues, false, -1, false);
    EXPECT_TRUE(member->Calls.contains(QStringLiteral("save")));

    // Editing the member while the payments hold unsaved changes is refused with a warning; the
    // member's edits are dropped and the payments keep theirs.
    data->Changes = true;
    member->Unsaved = true;
    member->Calls.clear();
    TakeMessages();
    EXPECT_THROW(report(member, false, -1, true), EAbort);
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral(
                                  "Changes made in the Dues window must be saved before you can edit in the Member window.")});
    EXPECT_EQ(member->Calls, QStringList{QStringLiteral("cancel")});
    EXPECT_TRUE(data->Changes);
    EXPECT_EQ(Open<TMemberForm>(), member);
    EXPECT_EQ(Open<TDuesActivityForm>(), dues);
    EXPECT_FALSE(Main().Reconciler().InMovingFocus());

    // A read-only payment screen is not checked.
    report(dues, false, -1, false);
    dues->ReadOnly = true;
    EXPECT_NO_THROW(report(member, false, -1, true));

    // A payment saved for the member the member screen shows (the payment screen read-only after
    // its save): the member screen reads its member again at once, unless it holds edits; a payment
    // of another member leaves it alone.
    data->Changes = false;
    const struct {
        const char* name;
        int paidMember;
        bool memberEdits;
        bool refreshed;
    } saves[] = {{"its member", 42, false, true}, {"another member", 43, false, false}, {"edits held", 42, true, false}};
    for (const auto& save : saves) {
        SCOPED_TRACE(save.name);
        report(dues, false, -1, false);
        member->SaveEnabled = save.memberEdits;
        member->Calls.clear();
        report(dues, true, save.paidMember, false);
        EXPECT_EQ(member->Calls.contains(QStringLiteral("refresh")), save.refreshed) << member->Calls.join(u' ').toStdString();
    }
    member->SaveEnabled = true;
    EXPECT_EQ(TakeMessages(), QStringList());
}

TEST_F(ProductLayerTest, TheMembersCommandClosesANewScreenWhoseSearchFoundNobody) {
    ASSERT_TRUE(Login());
    Item("Members1")->trigger();
    Settle();
    EXPECT_EQ(Open<TMemberForm>(), nullptr) << "the search was cancelled: the new screen went";
    EXPECT_EQ(TakeMessages(), QStringList());

    auto* member = qobject_cast<TMemberForm*>(Main().ShowForm(QStringLiteral("TMemberForm")));
    ASSERT_NE(member, nullptr);
    member->Key = 5;
    member->SearchFinds = 5;
    Item("Members1")->trigger();
    Settle();
    EXPECT_EQ(Open<TMemberForm>(), member) << "a screen that existed stays open";
    EXPECT_EQ(member->Calls, (QStringList{"verify", "get SEARCHANDGO", "buttons"}));
    EXPECT_FALSE(Main().InTBButtonClick);
}

TEST_F(ProductLayerTest, AutomaticActivitiesRunByTheirCode) {
    ASSERT_TRUE(Login());
    // A stand-in run of the activities' kind, as the activities library installs the real one.
    QStringList runs;
    InstallAutoBatchRun(u'A', {QStringLiteral("Automatic Activities"),
                               [](const QString& code) { return code == "WITHDRAW" || code == "CANCELLED"; },
                               [&runs](const QString& code) {
                                   runs << code;
                                   if (code == "CANCELLED")
                                       Abort();
                               }});
    struct TRemove {
        ~TRemove() { RemoveAutoBatchRun(u'A'); }
    } remove;
    Main().RunMeAnAutoActivity(QStringLiteral("WITHDRAW"));
    EXPECT_EQ(runs, QStringList{QStringLiteral("WITHDRAW")});
    // A run the person cancels ends quietly.
    EXPECT_NO_THROW(Main().RunMeAnAutoActivity(QStringLiteral("CANCELLED")));
    EXPECT_EQ(runs.size(), 2);

    try {
        Main().RunMeAnAutoActivity(QStringLiteral("MISSING"));
        ADD_FAILURE() << "an unknown code is refused";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Batch Activity (MISSING) has not been properly set up.  Please call for support.");
    }
    EXPECT_EQ(runs.size(), 2);
    // A kind whose run is not installed says so, by name.
    RemoveAutoBatchRun(u'C');
    try {
        Main().RunMeAnAutoCharge(QStringLiteral("DUES"));
        ADD_FAILURE() << "the missing run is named";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "The run of \"Automatic Charges\" is not in this build yet.");
    }
}

TEST_F(ProductLayerTest, TheStartUpTimerOpensTheChosenScreensPastAnOptionOutOfRange) {
    ASSERT_TRUE(Login());
    ASSERT_EQ(Open<TTaskForm>(), nullptr);
    FindOption(QStringLiteral("TaskStartup"))->SetAsBoolean(true);
    // The edition hides To Do; an office's rights may show it.
    Item("ToDo1")->setVisible(true);
    FindOption(QStringLiteral("MaximumMemoryLoad"))->SetAsInteger(70000);
    FindOption(QStringLiteral("MinimumResources"))->SetAsInteger(300);
    TakeMessages();
    const int memoryLoad = FormUtility()->MaximumMemoryLoad;
    Main().Timer1Timer();
    const QStringList messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("MaximumMemoryLoad (70000)"))) << messages.first().toStdString();
    EXPECT_EQ(FormUtility()->MaximumMemoryLoad, memoryLoad) << "the value out of range is not applied";
    EXPECT_EQ(FormUtility()->MinimumResources, 300);
    EXPECT_TRUE(Main().PeriodStartupOK) << "the period start-up still ran";
    EXPECT_NE(Open<TTaskForm>(), nullptr) << "and the chosen start-up screen opened";
}

}  // namespace

#include "ProductLayerTest.moc"
