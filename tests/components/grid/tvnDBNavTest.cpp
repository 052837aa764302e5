// The navigator as a real widget over the program's data sets on a real database: which buttons are
// enabled by the data set's state, the EnabledButtons set and the data sets' switches; pressing
// buttons from code; pending changes of the client data set; the button layout and the record count.
#include "components/grid/tvnDBNav.h"

#include "support/NoBDEFixture.h"
#include "db/sql/tvnQueryComponent.h"
#include "db/datasets/tvnClientDataSet.h"
#include "db/datasets/tvnQueryProvider.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/TestDatabaseName.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Computed once during static initialisation; the fixture's data set and the query of the client
// data set test both use it, so they reach the same database.
const QString Alias = TestDatabaseName();

// Turns a set into one line of text, so a failed comparison prints button names instead of an
// opaque set. The table is indexed by the button's numeric value, so it must keep the order of
// TtvnNavigateBtn and have an entry for each button. Walking the values in order makes equal sets
// give equal strings: nbLast and nbNext, in whatever order they were included, read "Next Last".
QString Names(TtvnButtonSet set) {
    static const char* names[NavButtonCount] = {"First", "Prior",  "Next",       "Last",       "Insert",
                                                "Delete", "Edit",  "Post",       "Cancel",     "Count",
                                                "Search", "Filter", "ClearFilter", "LoadFilter", "Changed",
                                                "Apply",  "Requery", "Revert",    "CancelAll"};
    QStringList list;
    for (int i = 0; i < NavButtonCount; ++i)
        if (set.Contains(TtvnNavigateBtn(i)))
            list << QString::fromLatin1(names[i]);
    return list.join(u' ');
}

// Rebuilds the enabled set by asking the navigator about one button after another, so it holds the
// state at the moment of the call and can be compared with an expected set through Names.
TtvnButtonSet EnabledNow(const TtvnDBNavigator& nav) {
    TtvnButtonSet set;
    for (int i = 0; i < NavButtonCount; ++i)
        if (nav.ButtonEnabled(TtvnNavigateBtn(i)))
            set.Include(TtvnNavigateBtn(i));
    return set;
}

// Works on its own copy of the set, so the caller's set keeps its buttons.
TtvnButtonSet Without(TtvnButtonSet set, std::initializer_list<TtvnNavigateBtn> buttons) {
    for (TtvnNavigateBtn b : buttons)
        set.Exclude(b);
    return set;
}

// Gives each test a three-row table, an unopened data set over it and a shown form with a
// navigator on it. The navigator is left without a data source, so a test decides what to attach
// and can install event handlers first.
class NavigatorTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("create table PROBE_NAV_MEMBER (ID integer not null primary key, NAME varchar(20))");
        Exec("insert into PROBE_NAV_MEMBER values (1, 'Adams')");
        Exec("insert into PROBE_NAV_MEMBER values (2, 'Brown')");
        Exec("insert into PROBE_NAV_MEMBER values (3, 'Chen')");
        sds.SetName("MemberSDS");
        sds.SetDatabaseName(Alias);
        sds.SetSQLText("select ID, NAME from PROBE_NAV_MEMBER order by ID");
        form.resize(600, 200);
        nav.setGeometry(0, 0, 480, 25);
        form.show();
    }
    // The filter services are static and would carry a test's lambdas into the next test, so they
    // are cleared here. The navigator lets go of its source before the data set closes, and the
    // base fixture is torn down last, when the data set no longer uses the database.
    void TearDown() override {
        TNavigatorFilterServices::HasFilter = nullptr;
        TNavigatorFilterServices::CreateDialog = nullptr;
        nav.SetDataSource(nullptr);
        if (sds.Active())
            sds.Close();
        NoBDEFixture::TearDown();
    }

public:
    // These members are public because the case table's lambdas reach them through a NavigatorTest
    // reference, which protected access would not allow from the class that TEST_F derives.
    TDialogTestScope dialogs;
    TtvnSQLDataSet sds;
    TDataSource source{&sds};
    QWidget form;
    // Declared after the form, so it is destroyed first and takes itself off its parent; otherwise
    // the form would delete a child that is not on the heap. For a similar reason source follows
    // sds, whose address it holds.
    TtvnDBNavigator nav{&form};
};

// Each case starts from the same baseline, applies its setup and compares the whole enabled set,
// so a button that is wrongly on fails the case just as a missing one does.
TEST_F(NavigatorTest, ButtonsFollowTheStateTheEnabledSetAndTheSwitches) {
    using B = TtvnButtonSet;
    struct Case {
        const char* name;
        std::function<void(NavigatorTest&)> setup;
        TtvnButtonSet expected;
    };
    const TtvnButtonSet all = AllNavButtons();
    // With three rows, opening stands on ID 1: First and Prior are off, Next and Last on; after
    // Last() it is the reverse. Editing swaps nbEdit for nbPost and nbCancel and leaves the moves
    // alone.
    const std::vector<Case> cases = {
        {"closed", [](NavigatorTest&) {}, B{}},
        {"browsing the first record", [](NavigatorTest& t) { t.sds.Open(); },
         B{nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbCount, nbSearch, nbFilter}},
        {"browsing the last record", [](NavigatorTest& t) { t.sds.Open(); t.sds.Last(); },
         B{nbFirst, nbPrior, nbInsert, nbDelete, nbEdit, nbCount, nbSearch, nbFilter}},
        {"editing", [](NavigatorTest& t) { t.sds.Open(); t.sds.Edit(); },
         B{nbNext, nbLast, nbInsert, nbDelete, nbPost, nbCancel, nbCount, nbSearch, nbFilter}},
        {"no insert or delete in the enabled set",
         [](NavigatorTest& t) {
             t.nav.SetEnabledButtons(Without(DefaultNavButtons(), {nbInsert, nbDelete}));
             t.sds.Open();
         },
         B{nbNext, nbLast, nbEdit, nbCount, nbSearch, nbFilter}},
        {"switches off",
         [](NavigatorTest& t) {
             // The enabled set stays at its default here, so the loss of Insert, Delete and Edit
             // comes from the data set's switches alone.
             t.sds.SetAllowInserts(false);
             t.sds.SetAllowUpdates(false);
             t.sds.SetAllowDeletes(false);
             t.sds.Open();
         },
         B{nbNext, nbLast, nbCount, nbSearch, nbFilter}},
        {"every button enabled, a filter set",
         [all](NavigatorTest& t) {
             // Compared with plain browsing, the full set and a reported filter add just
             // nbClearFilter and nbRequery; the buttons for pending changes stay off for this data
             // set.
             TNavigatorFilterServices::HasFilter = [](TDataSet*) { return true; };
             t.nav.SetEnabledButtons(all);
             t.sds.Open();
         },
         B{nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbCount, nbSearch, nbFilter, nbClearFilter, nbRequery}},
        {"clear filter follows the filter bit",
         [all](NavigatorTest& t) {
             TNavigatorFilterServices::HasFilter = [](TDataSet*) { return true; };
             // nbClearFilter is still in the enabled set and a filter is reported, yet it is
             // expected off: taking out nbFilter takes both away.
             t.nav.SetEnabledButtons(Without(all, {nbFilter}));
             t.sds.Open();
         },
         B{nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbCount, nbSearch, nbRequery}},
        {"navigator disabled", [](NavigatorTest& t) { t.sds.Open(); t.nav.setEnabled(false); }, B{}},
        {"empty data set",
         [](NavigatorTest& t) {
             // No ID is below zero, so the result has no rows: the four moves and Delete are off,
             // while Edit stays on beside Insert.
             t.sds.SetSQLText("select ID, NAME from PROBE_NAV_MEMBER where ID < 0");
             t.sds.Open();
         },
         B{nbInsert, nbEdit, nbCount, nbSearch, nbFilter}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closed before the baseline is restored, because the SQL text and the switches are set on
        // a closed data set and the setups do the opening.
        if (sds.Active())
            sds.Close();
        nav.setEnabled(true);
        nav.SetEnabledButtons(DefaultNavButtons());
        sds.SetAllowInserts(true);
        sds.SetAllowUpdates(true);
        sds.SetAllowDeletes(true);
        sds.SetSQLText("select ID, NAME from PROBE_NAV_MEMBER order by ID");
        // Two of the cases install a filter answer in this static hook; left in place it would
        // leak into the cases after them.
        TNavigatorFilterServices::HasFilter = nullptr;
        nav.SetDataSource(&source);
        c.setup(*this);
        EXPECT_EQ(Names(EnabledNow(nav)), Names(c.expected));
        // The editing case ends in the edit state, so the edit is dropped before the next round
        // closes the data set.
        if (sds.IsEditing())
            sds.Cancel();
    }
}

TEST_F(NavigatorTest, BtnClickRaisesTheEventAlwaysAndActsOnlyOnEnabledButtons) {
    std::vector<TtvnNavigateBtn> pressed;
    nav.OnNavBtnClick = [&](QObject*, TtvnNavigateBtn b) { pressed.push_back(b); };
    nav.SetDataSource(&source);
    nav.BtnClick(nbNext);  // closed: only the event
    sds.Open();
    nav.BtnClick(nbPost);  // not editing: only the event
    EXPECT_EQ(sds.State(), dsBrowse);
    nav.BtnClick(nbNext);
    EXPECT_EQ(sds.FieldByName("ID")->AsInteger(), 2);
    nav.BtnClick(nbLast);
    EXPECT_EQ(sds.FieldByName("ID")->AsInteger(), 3);
    nav.BtnClick(nbNext);  // at the end: disabled
    nav.BtnClick(nbFirst);
    EXPECT_EQ(sds.FieldByName("ID")->AsInteger(), 1);
    // Six presses, three of which moved the record. The other three, Next while closed, Post while
    // browsing and Next at the end, are in the list too, since the event does not depend on the
    // button being enabled.
    EXPECT_EQ(pressed, (std::vector<TtvnNavigateBtn>{nbNext, nbPost, nbNext, nbLast, nbNext, nbFirst}));

    nav.BtnClick(nbEdit);
    EXPECT_EQ(sds.State(), dsEdit);
    // nbFirst was the last move, so this edits ID 1; the direct query after Post shows that the
    // value reached the table.
    sds.FieldByName("NAME")->SetValue("Abbott");
    nav.BtnClick(nbPost);
    EXPECT_EQ(sds.State(), dsBrowse);
    EXPECT_EQ(Scalar("select NAME from PROBE_NAV_MEMBER where ID = 1").toString(), "Abbott");

    nav.BtnClick(nbInsert);
    EXPECT_EQ(sds.State(), dsInsert);
    EXPECT_TRUE(nav.ButtonEnabled(nbCancel));
    nav.BtnClick(nbCancel);
    EXPECT_EQ(sds.State(), dsBrowse);

    // Delete asks first; Cancel keeps the record.
    TDialogTestHook::Push(mrCancel);
    nav.BtnClick(nbDelete);
    // An ASSERT, because the next line indexes the first entry and must not run on an empty list.
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, "Delete record?");
    EXPECT_EQ(sds.RecordCount(), 3);
    TDialogTestHook::Push(mrOk);
    // The cancelled insert and the refused delete left three rows, so one confirmed delete leaves
    // two.
    nav.BtnClick(nbDelete);
    EXPECT_EQ(Scalar("select count(*) from PROBE_NAV_MEMBER").toInt(), 2);

    // The Count button shows the server's count.
    TDialogTestHook::Push(mrOk);
    nav.BtnClick(nbCount);
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "2 records");
}

TEST_F(NavigatorTest, PendingChangesOfTheClientDataSetSwitchTheirButtons) {
    // The client data set finds its provider by the name "MemberProvider", and the provider reads
    // through the query. Being locals, they are destroyed in reverse order, the client data set
    // before what it depends on.
    TtvnQuery query(&form);
    query.SetName("MemberQuery");
    query.SetDatabaseName(Alias);
    query.SetSQLText("select ID, NAME from PROBE_NAV_MEMBER order by ID");
    TQueryProvider provider(&form, "MemberProvider");
    provider.SetDataSet(&query);
    TtvnClientDataSet cds(&form);
    cds.SetName("Members");
    cds.SetProviderName("MemberProvider");
    TDataSource cdsSource{&cds};
    nav.SetVisibleButtons(AllNavButtons());
    nav.SetEnabledButtons(AllNavButtons());
    // Without a reported filter nbClearFilter would stay off and the checks on it below would
    // prove nothing.
    TNavigatorFilterServices::HasFilter = [](TDataSet*) { return true; };
    int stateChanges = 0;
    nav.OnStateChange = [&](QObject*) { ++stateChanges; };
    nav.SetDataSource(&cdsSource);
    EXPECT_EQ(nav.DataSetType(), dstvnClientDS);
    cds.Open();
    EXPECT_GT(stateChanges, 0);
    auto on = [&](TtvnNavigateBtn b) { return nav.ButtonEnabled(b); };
    EXPECT_TRUE(on(nbSearch) && on(nbFilter) && on(nbClearFilter));
    // Even with all buttons in the enabled set, these wait for something to act on: nothing is
    // pending yet.
    EXPECT_FALSE(on(nbApply) || on(nbCancelAll) || on(nbChanged) || on(nbRevert) || on(nbLoadFilter));

    cds.Edit();
    cds.FieldByName("NAME")->SetValue("Abbott");
    cds.Post();
    // Post keeps the change in the client data set, and while it is pending, searching and
    // filtering are blocked.
    EXPECT_FALSE(on(nbSearch) || on(nbFilter) || on(nbClearFilter));
    EXPECT_TRUE(on(nbApply) && on(nbCancelAll) && on(nbChanged) && on(nbRevert));
    cds.Next();
    EXPECT_FALSE(on(nbRevert));  // this record has no changes of its own

    // A toggle: the first press narrows the view to changed records, here the one edited row,
    // hence "1 records"; the second brings all rows back.
    nav.BtnClick(nbChanged);
    EXPECT_TRUE(cds.ShowingChanged());
    EXPECT_FALSE(on(nbApply));
    TDialogTestHook::Push(mrOk);
    nav.BtnClick(nbCount);
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "1 records");
    // The view has to be switched back first, because nbApply is off while changed records are
    // shown and pressing it would apply nothing.
    nav.BtnClick(nbChanged);
    EXPECT_FALSE(cds.ShowingChanged());

    nav.BtnClick(nbApply);
    EXPECT_EQ(Scalar("select NAME from PROBE_NAV_MEMBER where ID = 1").toString(), "Abbott");
    EXPECT_FALSE(on(nbApply) || on(nbCancelAll));
    EXPECT_TRUE(on(nbSearch));
    // cdsSource is local but the navigator belongs to the fixture and outlives it, so it is
    // detached before the source goes out of scope.
    nav.SetDataSource(nullptr);
    cds.Close();
}

TEST_F(NavigatorTest, OtherDataSetClassesAreRefused) {
    TClientDataSet plain;
    TDataSource plainSource{&plain};
    try {
        nav.SetDataSource(&plainSource);
        FAIL() << "no refusal";
    } catch (const EDatabaseError& e) {
        // The trailing space is part of the message and of the comparison.
        EXPECT_EQ(e.Message(), "Filter and Search components need tvnDataSets ");
    }
    // A refusal leaves the navigator usable: a supported data set is accepted right afterwards.
    nav.SetDataSource(&source);
    EXPECT_EQ(nav.DataSetType(), dstvnCustomSQLDataset);
}

// A filter dialog as the filter components would install one.
class ProbeFilterDialog : public ItvnNavigatorFilterDialog {
public:
    // Static, because the factory makes the instance and hands it over to the navigator; the test
    // and the HasFilter lambda read the results without holding the object.
    static inline int executed = 0, cleared = 0;
    static inline bool filtered = false;
    void SetDataSource(TDataSource*) override {}
    void Execute() override {
        ++executed;
        filtered = true;
    }
    void ClearFilter() override {
        ++cleared;
        filtered = false;
    }
};

TEST_F(NavigatorTest, FilterButtonsRunTheFilterDialogAndTheKeyboardPressesButtons) {
    TNavigatorFilterServices::CreateDialog = [](QObject*, TDataSource*) {
        return std::make_unique<ProbeFilterDialog>();
    };
    TNavigatorFilterServices::HasFilter = [](TDataSet*) { return ProbeFilterDialog::filtered; };
    nav.SetDataSource(&source);
    sds.Open();
    EXPECT_FALSE(nav.ButtonEnabled(nbClearFilter));
    nav.BtnClick(nbFilter);
    ASSERT_NE(nav.FilterDialog(), nullptr);
    EXPECT_EQ(ProbeFilterDialog::executed, 1);
    // Execute changed only the probe's own flag, which raises no data set event, so the navigator
    // is told to look again.
    nav.EditingChanged();
    EXPECT_TRUE(nav.ButtonEnabled(nbClearFilter));
    nav.BtnClick(nbClearFilter);
    EXPECT_EQ(ProbeFilterDialog::cleared, 1);
    EXPECT_FALSE(nav.ButtonEnabled(nbClearFilter));

    // Right moves the focused button over hidden ones, Space presses it when enabled.
    auto key = [&](int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&nav, &press);
    };
    EXPECT_EQ(nav.FocusedButton(), nbFirst);
    key(Qt::Key_Left);
    EXPECT_EQ(nav.FocusedButton(), nbFirst);
    // From nbFirst two steps reach nbNext, so nbPrior was a stop although it is disabled on the
    // first record: focus follows visibility, not the enabled state.
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_EQ(nav.FocusedButton(), nbNext);
    key(Qt::Key_Space);
    EXPECT_EQ(sds.FieldByName("ID")->AsInteger(), 2);
    // Thirty steps exceed the nineteen buttons, so this shows that focus stops at the last visible
    // button and does not wrap round.
    for (int i = 0; i < 30; ++i)
        key(Qt::Key_Right);
    EXPECT_EQ(nav.FocusedButton(), nbLoadFilter);
}

TEST(NavigatorLayoutTest, ButtonWidthsShareTheWidthAndSpreadTheRemainder) {
    QWidget form;
    form.resize(300, 100);
    TtvnDBNavigator nav(&form);
    EXPECT_EQ(nav.size(), QSize(480, 25));
    form.show();
    nav.SetVisibleButtons(TtvnButtonSet{nbFirst, nbPrior, nbNext, nbLast});
    nav.resize(100, 25);
    EXPECT_EQ(nav.ButtonWidth(), 25);
    auto widths = [&] {
        std::vector<int> w;
        for (TtvnNavigateBtn b : {nbFirst, nbPrior, nbNext, nbLast})
            w.push_back(nav.Button(b)->width());
        return w;
    };
    EXPECT_EQ(widths(), (std::vector<int>{25, 25, 25, 25}));
    nav.resize(103, 25);
    EXPECT_EQ(nav.width(), 100);  // not aligned: exactly four buttons wide
    nav.SetAligned(true);
    // Resized again because the unaligned navigator had already snapped back to 100.
    nav.resize(103, 25);
    EXPECT_EQ(nav.width(), 103);
    // 103 / 4 is 25 with 3 left over; three buttons get one extra pixel each and nbPrior gets
    // none, so the widths add up to 103 again.
    EXPECT_EQ(widths(), (std::vector<int>{26, 25, 26, 26}));
    EXPECT_EQ(nav.Button(nbPrior)->x(), 26);
    // Hidden buttons are parked right of the navigator; a navigator is at least 20 x 18 per button.
    EXPECT_GT(nav.Button(nbInsert)->x(), 103);
    nav.resize(10, 5);
    EXPECT_EQ(nav.size(), QSize(80, 18));
}

TEST(NavigatorTextTest, CaptionsHintsAndTheRecordCount) {
    TtvnDBNavigator nav;
    EXPECT_EQ(nav.Hints().size(), NavButtonCount);
    EXPECT_EQ(nav.Button(nbFirst)->toolTip(), "First record");
    // Both lists are shorter than the button count. An empty caption falls back to the button's
    // default text, not to its current hint, while an empty hint really clears the tooltip;
    // buttons past the end of the list keep their defaults.
    nav.SetCaptions({"", "Back"});
    nav.SetHints({"Go to the top", ""});
    EXPECT_EQ(nav.Button(nbFirst)->text(), "First record");
    EXPECT_EQ(nav.Button(nbPrior)->text(), "Back");
    EXPECT_EQ(nav.Button(nbFirst)->toolTip(), "Go to the top");
    EXPECT_EQ(nav.Button(nbPrior)->toolTip(), "");
    EXPECT_EQ(nav.Button(nbCancelAll)->toolTip(), "Cancel All");
    EXPECT_EQ(nav.Hints().size(), NavButtonCount);
    EXPECT_TRUE(nav.Button(nbPrior)->autoRepeat());
    EXPECT_FALSE(nav.Button(nbFirst)->autoRepeat());

    // Counts keep seven significant digits: 1234567 is shown exactly, but 12345678 is rounded to
    // 12,345,680.
    struct { int count; const char* text; } counts[] = {
        {0, "0 records"}, {12345, "12,345 records"}, {999, "999 records"}, {1234567, "1,234,567 records"},
        {12345678, "12,345,680 records"}, {-1, "-1 records"},
    };
    for (const auto& c : counts)
        EXPECT_EQ(NavRecordCountText(c.count), c.text);
}

}  // namespace

TEST(NavigatorLayoutTest, EveryButtonShowsAGlyphAndALayoutGivesTheNavigatorItsRoom) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    // Created on the heap because the form owns and deletes it.
    auto* nav = new TtvnDBNavigator(&form);
    nav->SetVisibleButtons(AllNavButtons());
    auto* below = new QTableView(&form);
    layout->addWidget(nav);
    layout->addWidget(below, 1);
    form.resize(1300, 400);
    form.show();
    // Lets the pending layout and show events run, so that the geometry read below is final.
    QApplication::processEvents();
    // Glyph-only buttons: none falls back to its long caption.
    for (int i = 0; i < NavButtonCount; ++i) {
        TNavButton97* button = nav->Button(TtvnNavigateBtn(i));
        EXPECT_FALSE(button->icon().isNull()) << NavButtonGlyphName(TtvnNavigateBtn(i)).toStdString();
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }
    // Nineteen buttons at their designed 25 pixels, above the grid rather than under it.
    EXPECT_EQ(nav->size(), QSize(19 * 25, 25));
    EXPECT_LE(nav->geometry().bottom(), below->geometry().top());
}
