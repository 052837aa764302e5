// The data-aware grid as a real widget: sorting by title clicks, the column chooser and the designed
// columns, versioned layouts and their message, row colours, posting on exit and a large data set
// that is fetched only as far as it is shown.
#include "components/grid/GridTestSupport.h"

#include "components/dialogs/GetDualStringLists.h"
#include "components/grid/GridHeaderView.h"
#include "components/grid/tvnDBGrid.h"
#include "db/access/NoBDELiteQuery.h"
#include "framework/properties/csPropertySaver.h"
#include "platform/registry/RegistryStore.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using grid_tests::FillMembers;
using grid_tests::WhenModal;

namespace {

// Each entry is field name, width in characters and title, separated by tabs. Tests refer to the
// entries by position: 0 is ID, 1 is LAST_NAME, 2 is CITY.
const QStringList Designed = {
    QStringLiteral("ID\t6\tMember ID"),
    QStringLiteral("LAST_NAME\t20\tLast Name"),
    QStringLiteral("CITY\t15\tCity"),
};

// Walks the data set's own cursor, so the result follows the current index and shows the sort
// order. The bookmark puts the cursor back, which matters because the grid's current row follows
// it.
QStringList Ids(TClientDataSet& ds) {
    QStringList ids;
    TBookmark keep = ds.GetBookmark();
    for (ds.First(); !ds.Eof(); ds.Next())
        ids << ds.FieldByName(QStringLiteral("ID"))->AsString();
    ds.GotoBookmark(keep);
    return ids;
}

// Member order matters here. The grid is declared after the form that is its parent, so it is
// destroyed first and takes itself off the form's child list; the other way round the form would
// delete a member object. The data set and its source outlive both.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows are entered out of order on purpose: by last name they read 2, 3, 1, so a sort
        // cannot be mistaken for the order of entry.
        FillMembers(ds, {{1, "Chen", "Dover"}, {2, "Adams", "Camden"}, {3, "Brown", "Akron"}});
        grid.setObjectName(QStringLiteral("MemberGrid"));
        form.setObjectName(QStringLiteral("MemberForm"));
        grid.setParent(&form);
        grid.SetDataSource(&source);
        // Set before Loaded, because the columns present at that moment become the designed ones
        // that the Default button and a layout reset go back to.
        grid.SetSelected(Designed);
        grid.SetSortButtons(true);
        grid.Loaded();
        form.resize(600, 300);
        grid.resize(600, 300);
        form.show();
    }
    // Gives the model column, which stays the same when the person drags a column; the place on
    // screen has to be asked from the header.
    int Section(const QString& field) { return grid.ColumnOfFieldName(field); }

    TDialogTestScope dialogs;
    TClientDataSet ds;
    TDataSource source{&ds};
    QWidget form;
    TtvnDBGrid grid;
};

TEST_F(GridTest, TitleClicksSortAscendingDescendingAscending) {
    QHeaderView* header = grid.horizontalHeader();
    int section = Section("LAST_NAME");
    // Emits the header's signal directly, so the test does not depend on pixel positions.
    auto click = [&] { emit header->sectionClicked(section); };
    click();
    // An ascending sort is just a list of field names. The descending one below needs a real index
    // definition, which is named after the field, so there IndexName is set instead.
    EXPECT_EQ(ds.IndexFieldNames(), "LAST_NAME");
    EXPECT_EQ(Ids(ds), QStringList({"2", "3", "1"}));
    click();
    EXPECT_EQ(ds.IndexName(), "LAST_NAME");
    EXPECT_EQ(Ids(ds), QStringList({"1", "3", "2"}));
    click();
    EXPECT_EQ(ds.IndexFieldNames(), "LAST_NAME");
    EXPECT_EQ(Ids(ds), QStringList({"2", "3", "1"}));
    // Descending again reuses the index made the first time.
    click();
    EXPECT_EQ(Ids(ds), QStringList({"1", "3", "2"}));
    EXPECT_EQ(ds.IndexDefs().Count(), 1);
    // The grid shows the new order.
    EXPECT_EQ(grid.model()->index(0, Section("LAST_NAME")).data().toString(), "Chen");
}

TEST_F(GridTest, TitleClicksDoNothingWithoutSortButtonsAndTheFormHasTheLastWord) {
    grid.SetSortButtons(false);
    emit grid.horizontalHeader()->sectionClicked(Section("CITY"));
    EXPECT_EQ(ds.IndexFieldNames(), "");

    grid.SetSortButtons(true);
    QStringList asked;
    // The handler gets canSort already set and can veto by clearing it. For ID it leaves the value
    // alone, and the sort goes ahead.
    grid.OnCanSort = [&](QObject*, const QString& field, bool, bool& canSort) {
        asked << field;
        if (field == "CITY")
            canSort = false;
    };
    int clicks = 0;
    grid.OnTitleButtonClick = [&](QObject*, const QString&) { ++clicks; };
    emit grid.horizontalHeader()->sectionClicked(Section("CITY"));
    EXPECT_EQ(ds.IndexFieldNames(), "");
    emit grid.horizontalHeader()->sectionClicked(Section("ID"));
    EXPECT_EQ(ds.IndexFieldNames(), "ID");
    EXPECT_EQ(asked, QStringList({"CITY", "ID"}));
    // The refused click on CITY counts too: the title click event is raised whether or not the
    // grid sorted.
    EXPECT_EQ(clicks, 2);
}

TEST(GridSortTest, CalculatedFieldsDoNotSortAndDetailsSortByMasterFieldsFirst) {
    TClientDataSet ds;
    ds.FieldDefs().Add("GROUP_ID", TFieldType::ftInteger);
    ds.FieldDefs().Add("NAME", TFieldType::ftString, 20);
    ds.AddField<TIntegerField>("GROUP_ID");
    ds.AddField<TStringField>("NAME")->SetSize(20);
    // A calculated field has no stored value to build an index on, which is why the grid must
    // refuse to sort by it.
    ds.AddField<TStringField>("SHOUT", fkCalculated)->SetSize(20);
    ds.OnCalcFields = [](TDataSet& d) {
        d.FieldByName("SHOUT")->SetValue(d.FieldByName("NAME")->AsString().toUpper());
    };
    ds.CreateDataSet();
    TDataSource source{&ds};
    TtvnDBGrid grid;
    grid.SetDataSource(&source);
    grid.SetSortButtons(true);
    grid.Loaded();
    // Starts as true so that the false below must have been written by the handler.
    bool canSort = true;
    grid.tvnGridCanSort(&grid, "SHOUT", false, canSort);
    EXPECT_FALSE(canSort);
    grid.TitleButtonClick("SHOUT");
    EXPECT_EQ(ds.IndexFieldNames(), "");

    TClientDataSet master;
    master.FieldDefs().Add("GROUP_ID", TFieldType::ftInteger);
    master.CreateDataSet();
    master.AppendRecord({7});
    TDataSource masterSource{&master};
    ds.SetMasterSource(&masterSource);
    ds.SetMasterFields("GROUP_ID");
    grid.TitleButtonClick("NAME");
    // The detail rows are picked by the master's GROUP_ID through the index, so that field has to
    // lead the sort key; NAME then orders the rows inside the group.
    EXPECT_EQ(ds.IndexFieldNames(), "GROUP_ID;NAME");
    grid.TitleButtonClick("NAME");
    const TIndexDef* def = ds.IndexDefs().FindIndex("NAME");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->Fields, "GROUP_ID;NAME");
    // Only the clicked field is descending. The master field keeps its ascending order, and the
    // index is named NAME although it covers two fields.
    EXPECT_EQ(def->DescFields, "NAME");
    EXPECT_EQ(ds.IndexName(), "NAME");
}

TEST_F(GridTest, SortingNeedsAClientDataSet) {
    TLiteQuery query;
    TDataSource querySource{&query};
    grid.SetDataSource(&querySource);
    QString clicked;
    grid.OnTitleButtonClick = [&](QObject*, const QString& field) { clicked = field; };
    try {
        grid.TitleButtonClick("ID");
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        // The message is put together from the form's name, the class and the grid's name, which
        // is why SetUp gives both objects a name.
        EXPECT_EQ(e.Message(), "Error in MemberForm:TtvnDBGrid.MemberGrid.Sort property requires a TClientDataset, "
                               "TtvnSQLDataset, TtvnBatchSQLDataset. It will not work with a TQuery.");
    }
    // The title click's own handling runs also after the error.
    EXPECT_EQ(clicked, "ID");
    // The query and its source are locals that end with this test, while the grid lives on in the
    // fixture, so it is disconnected first.
    grid.SetDataSource(nullptr);
}

TEST_F(GridTest, TheColumnListShowsOrdersAndTitlesColumns) {
    EXPECT_EQ(grid.VisibleFieldNames(), QStringList({"ID", "LAST_NAME", "CITY"}));
    EXPECT_EQ(grid.model()->headerData(Section("LAST_NAME"), Qt::Horizontal).toString(), "Last Name");
    // The list decides both which columns show and their order. A field left out is hidden, not
    // removed, so its section can still be looked up.
    grid.SetSelected({Designed[2], Designed[0]});
    EXPECT_EQ(grid.VisibleFieldNames(), QStringList({"CITY", "ID"}));
    EXPECT_TRUE(grid.isColumnHidden(Section("LAST_NAME")));
    // What the person does to the columns is what the column list keeps.
    QHeaderView* header = grid.horizontalHeader();
    int charWidth = grid.fontMetrics().averageCharWidth();
    // A width in characters becomes pixels as characters times the average width plus 8. With a 7
    // pixel average that is 11 * 7 + 8 = 85 pixels, which has to read back as 11.
    header->resizeSection(Section("ID"), 11 * charWidth + 8);
    // moveSection works with positions on screen, so the model column is translated first.
    header->moveSection(header->visualIndex(Section("ID")), 0);
    EXPECT_EQ(grid.Selected(), QStringList({"ID\t11\tMember ID", Designed[2]}));
    grid.SetSelected({Designed[2], Designed[0]});
    // Reopening the data set keeps the chosen columns.
    ds.Close();
    ds.Open();
    EXPECT_EQ(grid.VisibleFieldNames(), QStringList({"CITY", "ID"}));
}

TEST_F(GridTest, TheColumnChooserHidesAndShowsColumns) {
    // Hide "Last Name" and put "City" first.
    WhenModal<TDualStringListDlg>([](TDualStringListDlg* dlg) {
        EXPECT_EQ(dlg->SrcLabel->text(), "Fields Available");
        EXPECT_EQ(dlg->DstLabel->text(), "Fields Selected");
        // The chooser lists titles, not field names; the grid has to translate them back when the
        // dialog is confirmed.
        EXPECT_EQ(dlg->DstItems(), QStringList({"Member ID", "Last Name", "City"}));
        EXPECT_TRUE(dlg->SrcItems().isEmpty());
        dlg->DstList->item(1)->setSelected(true);
        dlg->ExcludeBtnClick();
        dlg->DstList->setFocus();
        // With Last Name gone the list is Member ID, City, so row 1 is City and one step up puts
        // it first.
        dlg->DstList->setCurrentRow(1);
        dlg->UpBtnClick();
        dlg->OKBtn->click();
    });
    EXPECT_TRUE(grid.EditSelectedFields(&grid));
    EXPECT_EQ(grid.VisibleFieldNames(), QStringList({"CITY", "ID"}));
    // The entries come back whole, with the designed widths and titles, although the dialog
    // handled titles alone.
    EXPECT_EQ(grid.Selected(), QStringList({Designed[2], Designed[0]}));

    // Shift+right-click opens it again: bring "Last Name" back at the end.
    WhenModal<TDualStringListDlg>([](TDualStringListDlg* dlg) {
        EXPECT_EQ(dlg->SrcItems(), QStringList({"Last Name"}));
        dlg->IncAllBtnClick();
        dlg->OKBtn->click();
    });
    QPoint at(10, 10);
    // Sent to the viewport because that is the widget that receives mouse events in a scrolling
    // view. Delivery is synchronous, so the chooser has been opened and closed when the next line
    // runs.
    QMouseEvent press(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::ShiftModifier);
    QApplication::sendEvent(grid.viewport(), &press);
    EXPECT_EQ(grid.VisibleFieldNames(), QStringList({"CITY", "ID", "LAST_NAME"}));

    // Cancel changes nothing.
    WhenModal<TDualStringListDlg>([](TDualStringListDlg* dlg) {
        dlg->ExAllBtnClick();
        dlg->CancelBtn->click();
    });
    EXPECT_FALSE(grid.EditSelectedFields());
    EXPECT_EQ(grid.VisibleFieldNames(), QStringList({"CITY", "ID", "LAST_NAME"}));
}

TEST_F(GridTest, DefaultInTheChooserAsksBeforeRestoringTheDesignedColumns) {
    // Differs from the designed columns, so that restoring them can be told from leaving things
    // alone.
    grid.SetSelected({Designed[1]});
    auto pressDefault = [](TDualStringListDlg* dlg) { dlg->DefaultButton->click(); };

    // Cancel in the warning: the columns stay and the chooser closes without applying its lists.
    TDialogTestHook::Push(mrCancel);
    WhenModal<TDualStringListDlg>(pressDefault);
    EXPECT_FALSE(grid.EditSelectedFields());
    EXPECT_EQ(grid.VisibleFieldNames(), QStringList({"LAST_NAME"}));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              "This will restore the columns displayed in the grid to the original default settings,  erasing any "
              "custom changes made by the user.  Continue?");

    TDialogTestHook::Push(mrOk);
    WhenModal<TDualStringListDlg>(pressDefault);
    // The result is false here as well, though the columns did change: Default restores them
    // itself, and the chooser's lists are not applied. A caller cannot tell the two cases apart by
    // the result.
    EXPECT_FALSE(grid.EditSelectedFields());
    EXPECT_EQ(grid.Selected(), Designed);
    EXPECT_EQ(grid.VisibleFieldNames(), QStringList({"ID", "LAST_NAME", "CITY"}));
}

TEST(GridChooserTest, NothingToChooseWithoutDesignedColumnsOrWhenSwitchedOff) {
    TClientDataSet ds;
    FillMembers(ds, {{1, "Chen", "Dover"}});
    TDataSource source{&ds};
    TtvnDBGrid grid;
    grid.SetDataSource(&source);
    grid.SetCurrentGridVersion("6/13/17");
    grid.Loaded();
    // No column list was set before Loaded, so there is no designed layout to choose from. The
    // version still counts as seen, and all fields stay visible.
    EXPECT_FALSE(grid.EditSelectedFields());
    EXPECT_EQ(grid.LastGridVersion(), "6/13/17");
    EXPECT_EQ(grid.VisibleFieldNames(), QStringList({"ID", "LAST_NAME", "CITY"}));

    grid.SetSelected(Designed);
    // Makes the current columns the designed ones after Loaded has run. The refusal below then
    // comes from the switch alone.
    grid.RefreshOriginalSelected();
    grid.SetAllowColumnEditing(false);
    EXPECT_FALSE(grid.EditSelectedFields());
}

TEST_F(GridTest, AnOlderUserLayoutIsAnnouncedOnceUntilTheChooserConfirms) {
    grid.SetHint("Members");
    grid.SetCurrentGridVersion("6/13/17");
    grid.SetGridChanges("New Layout");
    // What the property saver restores: the user's columns under an earlier version.
    grid.SetLastGridVersion("1/1/15");
    grid.SetSelected({Designed[1], Designed[0]});
    // The pauses are static and shared by the whole program, so the test notes the values it found
    // and later expects exactly those back.
    const int pause = TApplicationHints::HintPause, hidePause = TApplicationHints::HintHidePause;
    grid.PropertiesLoaded();
    EXPECT_EQ(grid.VisibleFieldNames(), QStringList({"LAST_NAME", "ID"}));
    EXPECT_TRUE(grid.LayoutMessageSet());
    EXPECT_EQ(grid.Hint(), "New Layout\n\nTo update the column layout and/or clear this message, hold down SHIFT "
                           "and right-click.");
    EXPECT_EQ(TApplicationHints::HintPause, 100);
    EXPECT_EQ(TApplicationHints::HintHidePause, 10000);

    // Shown once; later showings show the grid's own hint.
    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), grid.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(grid.viewport(), &tip);
    // Showing the tip once puts the grid's own hint back. The shortened pauses are checked further
    // down, after the chooser has been confirmed.
    EXPECT_EQ(grid.Hint(), "Members");

    WhenModal<TDualStringListDlg>([](TDualStringListDlg* dlg) { dlg->OKBtn->click(); });
    EXPECT_TRUE(grid.EditSelectedFields());
    EXPECT_FALSE(grid.LayoutMessageSet());
    // OK without a change keeps the user's columns and records the current version, which is what
    // silences the next restore.
    EXPECT_EQ(grid.LastGridVersion(), "6/13/17");
    EXPECT_EQ(TApplicationHints::HintPause, pause);
    EXPECT_EQ(TApplicationHints::HintHidePause, hidePause);
    EXPECT_EQ(grid.VisibleFieldNames(), QStringList({"LAST_NAME", "ID"}));

    // The next restore of the same layout says nothing.
    grid.PropertiesLoaded();
    EXPECT_FALSE(grid.LayoutMessageSet());
    EXPECT_EQ(grid.Hint(), "Members");
}

TEST(GridSavedLayoutTest, ThePropertySaverKeepsTheUserLayoutAndItsVersion) {
    QTemporaryDir scratch;
    // Points the registry store at a temporary folder, so the saved layout goes there. The folder
    // does not exist in a fresh directory and is created next.
    TRegistry::SetStoreFolder(scratch.path() + QStringLiteral("/registry"));
    QDir().mkpath(TRegistry::StoreFolder());
    TClientDataSet ds;
    FillMembers(ds, {{1, "Chen", "Dover"}});
    TDataSource source{&ds};
    // One screen of the program: the designed columns, then the saver restores the user's.
    auto screen = [&](const QString& version, std::function<void(TtvnDBGrid&, TcsPropertySaver&)> use) {
        QWidget form;
        form.setObjectName("MemberForm");
        auto* grid = new TtvnDBGrid(&form);
        grid->setObjectName("MemberGrid");
        grid->SetDataSource(&source);
        grid->SetSelected(Designed);
        grid->SetCurrentGridVersion(version);
        grid->SetGridChanges("New Layout");
        grid->Loaded();
        auto* saver = new TcsPropertySaver(&form);
        saver->SetAppName("GridProbe");
        // Automatic loading and storing are off, so the moments at which the layout is read and
        // written are the Load and Store calls in the tests below.
        saver->SetAutoLoad(alNone);
        saver->SetAutoStore(asNone);
        // Both properties have to be saved together: the columns without their version could not
        // be recognised as belonging to an older layout.
        saver->SetItems({"MemberGrid.Selected", "MemberGrid.LastGridVersion"});
        form.show();
        use(*grid, *saver);
    };
    screen("1", [](TtvnDBGrid& grid, TcsPropertySaver& saver) {
        saver.Load();
        // Nothing has been stored yet, so Load leaves the designed columns and there is no user
        // layout to announce.
        EXPECT_FALSE(grid.LayoutMessageSet());
        // The person chooses City and Last Name.
        WhenModal<TDualStringListDlg>([](TDualStringListDlg* dlg) {
            dlg->ExAllBtnClick();
            dlg->SrcList->item(0)->setSelected(true);  // City
            dlg->SrcList->item(1)->setSelected(true);  // Last Name
            // City stands before Last Name in the source list, yet the two end up as Last Name,
            // City, as the next screen reads back.
            dlg->IncludeBtnClick();
            dlg->OKBtn->click();
        });
        EXPECT_TRUE(grid.EditSelectedFields());
        EXPECT_EQ(grid.LastGridVersion(), "1");
        saver.Store();
    });
    screen("1", [](TtvnDBGrid& grid, TcsPropertySaver& saver) {
        saver.Load();
        EXPECT_EQ(grid.VisibleFieldNames(), QStringList({"LAST_NAME", "CITY"}));
        EXPECT_FALSE(grid.LayoutMessageSet());
    });
    // A new designed layout: the user's columns stay, and the grid says what changed.
    screen("2", [](TtvnDBGrid& grid, TcsPropertySaver& saver) {
        saver.Load();
        EXPECT_EQ(grid.VisibleFieldNames(), QStringList({"LAST_NAME", "CITY"}));
        EXPECT_TRUE(grid.LayoutMessageSet());
        EXPECT_TRUE(grid.Hint().startsWith("New Layout\n\n"));
        // Cancel in the chooser still takes the new version.
        WhenModal<TDualStringListDlg>([](TDualStringListDlg* dlg) { dlg->CancelBtn->click(); });
        EXPECT_FALSE(grid.EditSelectedFields());
        EXPECT_FALSE(grid.LayoutMessageSet());
        // Writes version 2 next to the unchanged columns, so the last screen restores the same
        // layout without a message.
        saver.Store();
    });
    screen("2", [](TtvnDBGrid& grid, TcsPropertySaver& saver) {
        saver.Load();
        EXPECT_EQ(grid.VisibleFieldNames(), QStringList({"LAST_NAME", "CITY"}));
        EXPECT_FALSE(grid.LayoutMessageSet());
    });
    // The folder setting is static and outlasts the test, while the temporary directory is deleted
    // at its end, so the setting must not go on naming it.
    TRegistry::SetStoreFolder(QString());
}

TEST_F(GridTest, AResetVersionReplacesAnOlderUserLayoutOnce) {
    grid.SetCurrentGridVersion("6/13/17");
    // The reset version is what makes the difference to the previous tests: the older user columns
    // are replaced instead of announced.
    grid.SetResetGridVersion("6/13/17");
    grid.SetLastGridVersion("1/1/15");
    grid.SetSelected({Designed[2]});
    grid.PropertiesLoaded();
    EXPECT_EQ(grid.Selected(), Designed);
    EXPECT_EQ(grid.LastGridVersion(), "6/13/17");
    EXPECT_FALSE(grid.LayoutMessageSet());

    // A layout saved afterwards is kept.
    grid.SetSelected({Designed[2]});
    // The reset recorded the current version, so a second restore no longer sees an older layout
    // and leaves the single column alone.
    grid.PropertiesLoaded();
    EXPECT_EQ(grid.Selected(), QStringList({Designed[2]}));

    // A layout that only differs in a width counts as the user's.
    TtvnDBGrid other;
    other.SetSelected(Designed);
    other.Loaded();
    other.SetCurrentGridVersion("2");
    other.SetLastGridVersion("1");
    QStringList wider = Designed;
    // Only the width of ID changes, from 6 to 9; names, order and titles stay as designed.
    wider[0] = "ID\t9\tMember ID";
    other.SetSelected(wider);
    other.PropertiesLoaded();
    EXPECT_TRUE(other.LayoutMessageSet());
    // Without a data set the chooser only clears the message.
    EXPECT_FALSE(other.EditSelectedFields());
    EXPECT_FALSE(other.LayoutMessageSet());
}

TEST_F(GridTest, TheSortHintIsAddedOnceWhenLoaded) {
    EXPECT_EQ(grid.Hint(), "Click on title buttons to sort. ");
    // SetUp has already called Loaded once. A second call must recognise its own text and not
    // append it again.
    grid.Loaded();
    EXPECT_EQ(grid.Hint(), "Click on title buttons to sort. ");
}

TEST_F(GridTest, ChangedRowsAreColouredByStatusAndTheFocusedCellYellowOnNavy) {
    grid.HighlightChanges = true;
    // FillMembers merged the change log, so the three loaded rows count as unchanged. After this
    // edit the first row is modified and the appended one, at index 3, is inserted, which gives
    // yellow and green; the row in between has no colour of its own.
    ds.First();
    ds.Edit();
    ds.FieldByName("CITY")->SetValue("Elkton");
    ds.Post();
    ds.AppendRecord({4, "Dodd", "Fargo"});
    QAbstractItemModel* model = grid.model();
    EXPECT_EQ(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
    EXPECT_FALSE(model->index(1, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(model->index(3, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 128, 0));
    grid.HighlightChanges = false;
    EXPECT_FALSE(model->index(0, 0).data(Qt::BackgroundRole).isValid());
}

TEST_F(GridTest, LeavingTheGridPostsAndABadRecordAsksToResumeOrCancel) {
    QLineEdit other(&form);
    other.move(0, 280);
    other.show();
    form.activateWindow();
    // Focus changes reach widgets of the active window, so the form is made active first, and the
    // assertion below stops the test if the grid did not get the focus.
    QApplication::setActiveWindow(&form);
    grid.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(grid.hasFocus());

    ds.Edit();
    ds.FieldByName("CITY")->SetValue("Elkton");
    // Moving the focus is the whole trigger: nothing here calls Post, so the browse state shows
    // that the grid posted the edit itself.
    other.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(ds.FieldByName("CITY")->AsString(), "Elkton");

    // A post that fails: OK resumes editing, Cancel drops the changes.
    ds.BeforePost = [](TDataSet&) { DatabaseError("Field 'CITY' must have a value"); };
    // OK comes first and leaves the record in edit mode; the Cancel round then ends that edit. In
    // the other order the test would finish with an open edit that cannot be posted.
    for (TModalResult answer : {mrOk, mrCancel}) {
        grid.setFocus();
        QApplication::processEvents();
        ds.Edit();
        ds.FieldByName("CITY")->SetValue("");
        // Queued before the focus moves, because the question is asked while the grid is losing
        // it.
        TDialogTestHook::Push(answer);
        other.setFocus();
        QApplication::processEvents();
        ASSERT_FALSE(TDialogTestHook::Shown().empty());
        EXPECT_EQ(TDialogTestHook::Shown().back().text,
                  "This record cannot be posted. It contains a field that is blank and/or a field that has illegal "
                  "characters.\n\nError Details: \"Field 'CITY' must have a value\"\n\nPress OK to resume "
                  "editing.\nPress Cancel to cancel changes to this record.");
        EXPECT_EQ(ds.State(), answer == mrOk ? dsEdit : dsBrowse);
        // The focus returns to the grid after either answer, so the person is back at the record
        // the question was about.
        EXPECT_TRUE(grid.hasFocus());
    }
    // Still the value posted in the first half: neither the blank nor the resumed edit reached the
    // record.
    EXPECT_EQ(ds.FieldByName("CITY")->AsString(), "Elkton");
}

TEST(GridLargeDataSetTest, OpensAndScrollsWithoutFetchingEveryRow) {
    TMemoryPacketProvider provider;
    provider.Defs.Add("ID", TFieldType::ftInteger);
    provider.Defs.Add("NAME", TFieldType::ftString, 20);
    constexpr int Total = 100000;
    provider.Rows.reserve(Total);
    for (int i = 0; i < Total; ++i)
        provider.Rows.push_back({i + 1, QStringLiteral("Member %1").arg(i + 1)});
    TClientDataSet ds;
    ds.SetProvider(&provider);
    // Rows arrive 100 at a time. Opening and painting may hold at most two such packets, and five
    // jumps to the end at most ten, out of 100000.
    ds.PacketRecords = 100;
    ds.Open();
    TDataSource source{&ds};
    TtvnDBGrid grid;
    grid.resize(500, 400);
    grid.SetDataSource(&source);
    grid.SetSelected({"ID\t8\tID", "NAME\t20\tName"});
    grid.Loaded();
    grid.show();
    QApplication::processEvents();
    EXPECT_LE(ds.RowsHeld(), 200);

    QScrollBar* bar = grid.verticalScrollBar();
    for (int i = 0; i < 5; ++i) {
        // The maximum is read again for every jump, since it grows as rows are fetched; the bar's
        // end is the end of the rows held, not of the whole data.
        bar->setValue(bar->maximum());
        QApplication::processEvents();
    }
    grid.viewport()->repaint();
    EXPECT_GT(ds.RowsHeld(), 100);
    EXPECT_LE(ds.RowsHeld(), 1000);
    EXPECT_LT(provider.FetchCalls, 20);
    EXPECT_EQ(grid.model()->rowCount(), ds.RowsHeld());
    // Moving the current cell moves the data set's cursor.
    grid.setCurrentIndex(grid.model()->index(250, 1));
    // Model rows count from 0 and IDs from 1, so row 250 is ID 251. The row has to be among those
    // already fetched by the scrolling above.
    EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), 251);
}

TEST(GridHeaderTest, RememberedSizesAndWidthsMatchAPlainHeaderAsTextsFontAndSortMarkChange) {
    for (Qt::Orientation side : {Qt::Horizontal, Qt::Vertical}) {
        QStandardItemModel model(12, 12);
        auto label = [&](int section, const QString& text) { model.setHeaderData(section, side, text, Qt::DisplayRole); };
        for (int i = 0; i < 12; ++i)
            label(i, QStringLiteral("Title %1").arg(i));
        // The plain header is the yardstick: it works out its size with Qt's own code, so a
        // remembered size that was not refreshed after a change shows up as a difference.
        QHeaderView plain(side);
        TGridHeaderView remembering(side);
        plain.setModel(&model);
        remembering.setModel(&model);
        auto same = [&](const char* step) {
            EXPECT_EQ(remembering.sizeHint(), plain.sizeHint()) << step << " " << int(side);
        };
        same("first");
        const QString title = QStringLiteral("Last Name");
        EXPECT_EQ(remembering.TextAdvance(title), QFontMetrics(plain.font()).horizontalAdvance(title));
        const QSize before = plain.sizeHint();
        // The same texts on other sections, and a longer one.
        label(0, QStringLiteral("Title 11"));
        label(5, QStringLiteral("A much longer title than the others"));
        same("texts");
        QFont larger = plain.font();
        larger.setPointSize(larger.pointSize() * 2);
        plain.setFont(larger);
        remembering.setFont(larger);
        same("font");
        EXPECT_EQ(remembering.TextAdvance(title), QFontMetrics(larger).horizontalAdvance(title));
        // Makes sure the font step really changed the size; if it had not, an outdated remembered
        // value would pass unnoticed.
        EXPECT_NE(plain.sizeHint(), before);
        for (QHeaderView* header : {static_cast<QHeaderView*>(&plain), static_cast<QHeaderView*>(&remembering)}) {
            header->setSortIndicatorShown(true);
            // Puts the mark on section 5, the one with the longest title, where the extra room for
            // it counts most.
            header->setSortIndicator(5, Qt::AscendingOrder);
        }
        same("sort mark");
        // One section gets its own font at four times the starting size, for example 9, then 18,
        // then 36 points, so a size remembered for the header's font does not fit it.
        model.setHeaderData(3, side, QFont(larger.family(), larger.pointSize() * 2), Qt::FontRole);
        same("a section's own font");
    }
}

}  // namespace
