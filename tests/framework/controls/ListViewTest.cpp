// The data-aware list on its own over a real table: records inserted and edited through the detail
// screen show at once, the screen's own double-click handler alone or after the detail screen, the
// after-open event also when the record is gone, and build errors shown with an empty list whose item
// events still work afterwards; each column as wide as its header and its longest text.
#include "framework/controls/tvnDBListView.h"

#include "db/datasets/tvnSQLDataset.h"
#include "framework/registry/FormClassRegistry.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Connects a list to two queries on one small table: view_ supplies the rows and edit_ the single
// record behind the detail screen. The tests drive the list through its own calls and signals,
// then compare its items, the two event counters and the recorded dialogs.
class ListViewTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec(QStringLiteral("create table PROBE_EVENT (CODE varchar(10) not null primary key, NAME varchar(40), "
                            "PLACE varchar(40))"));
        Exec(QStringLiteral("insert into PROBE_EVENT values ('PICNIC', 'Summer picnic', 'Park')"));
        Exec(QStringLiteral("insert into PROBE_EVENT values ('BALL', 'Winter ball', 'Hall')"));
        view_.SetDatabaseName(TestDatabaseName());
        view_.SetSQLText(QStringLiteral("SELECT CODE, NAME, PLACE FROM PROBE_EVENT ORDER BY CODE"));
        edit_.SetDatabaseName(TestDatabaseName());
        // The parameter has the name of the list's IndexField, so the query fetches the record of
        // the selected row.
        edit_.SetSQLText(QStringLiteral("SELECT CODE, NAME, PLACE FROM PROBE_EVENT WHERE CODE = :CODE"));
        // The list creates its detail screen by this registered name; a bare QWidget is enough
        // because the tests edit the record through edit_. The registry outlives the test, so
        // TearDown() removes the entry.
        RegisterFormClass(QStringLiteral("TProbeEventForm"), [] { return new QWidget; });
        list_.DataSetDescription = QStringLiteral("event");
        list_.ViewDataSet = &view_;
        list_.EditDataSet = &edit_;
        list_.IndexField = QStringLiteral("CODE");
        list_.DisplayFields = {QStringLiteral("NAME"), QStringLiteral("PLACE")};
        list_.SetEditFormType(QStringLiteral("TProbeEventForm"));
        list_.OnInsert = [this](QTreeWidgetItem*) { ++inserts_; };
        list_.AfterOpenDetailForm = [this](QObject*) { ++opened_; };
    }
    void TearDown() override {
        UnregisterFormClass(QStringLiteral("TProbeEventForm"));
        NoBDEFixture::TearDown();
    }
    // Column 0 holds the index field and the display fields follow. The item must exist:
    // topLevelItem() returns null for a row out of range, so check the row count first.
    QStringList Row(int i) const {
        const QTreeWidgetItem* item = list_.topLevelItem(i);
        return {item->text(0), item->text(1), item->text(2)};
    }
    // Leaves the current item as it was when no row has the code.
    void Select(const QString& code) {
        for (int i = 0; i < list_.topLevelItemCount(); ++i)
            if (list_.topLevelItem(i)->text(0) == code)
                list_.setCurrentItem(list_.topLevelItem(i));
    }

    TDialogTestScope dialogs_;
    // Declared before list_, which keeps plain pointers to both, so the list is destroyed first.
    TtvnSQLDataSet view_, edit_;
    TtvnDBListView list_;
    int inserts_ = 0;
    int opened_ = 0;
};

TEST_F(ListViewTest, InsertAndEditThroughTheDetailScreenUpdateTheRows) {
    list_.Loaded();
    ASSERT_EQ(list_.topLevelItemCount(), 2);
    EXPECT_EQ(inserts_, 0);  // the rebuild raises no item events
    // The view sorts by CODE, so BALL comes first although PICNIC was inserted before it.
    EXPECT_EQ(Row(0), (QStringList{"BALL", "Winter ball", "Hall"}));
    // Without a display label the header falls back to the field name.
    EXPECT_EQ(list_.headerItem()->text(1), QStringLiteral("NAME"));

    list_.AddNewDetail();
    ASSERT_NE(list_.DetailForm(), nullptr);
    EXPECT_TRUE(list_.DetailForm()->isVisible());
    EXPECT_EQ(opened_, 1);
    ASSERT_EQ(edit_.State(), dsInsert);
    EXPECT_TRUE(edit_.FieldByName(QStringLiteral("CODE"))->IsNull());  // no key is filled in
    edit_.FieldByName(QStringLiteral("CODE"))->SetAsString(QStringLiteral("GALA"));
    edit_.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Spring gala"));
    // Posting is enough to add the row; the list is not refreshed. The new row goes to the end, at
    // index 2, although GALA would sort between BALL and PICNIC.
    edit_.Post();
    ASSERT_EQ(list_.topLevelItemCount(), 3);
    EXPECT_EQ(Row(2), (QStringList{"GALA", "Spring gala", ""}));
    EXPECT_EQ(inserts_, 1);
    EXPECT_EQ(Scalar(QStringLiteral("select NAME from PROBE_EVENT where CODE = 'GALA'")).toString(),
              QStringLiteral("Spring gala"));

    Select(QStringLiteral("PICNIC"));
    // Emitting the signal stands in for a real double-click, with no mouse position needed.
    emit list_.itemDoubleClicked(list_.currentItem(), 0);
    EXPECT_EQ(opened_, 2);
    ASSERT_EQ(edit_.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Summer picnic"));
    QWidget* detail = list_.DetailForm();
    edit_.Edit();
    edit_.FieldByName(QStringLiteral("PLACE"))->SetAsString(QStringLiteral("Lake"));
    edit_.Post();
    EXPECT_EQ(Row(1), (QStringList{"PICNIC", "Summer picnic", "Lake"}));
    EXPECT_EQ(list_.topLevelItemCount(), 3);
    EXPECT_EQ(list_.DetailForm(), detail);  // the detail screen is reused
}

TEST_F(ListViewTest, WithoutTheDefaultOnlyTheScreensHandlerRuns) {
    int own = 0;
    list_.OnDblClick = [&](QObject*) { ++own; };
    // With the default off, the double-click reaches the screen's handler and nothing else: the
    // record is not opened and the after-open event stays silent.
    list_.UseDefaultDblClickEvent = false;
    list_.Loaded();
    Select(QStringLiteral("BALL"));
    emit list_.itemDoubleClicked(list_.currentItem(), 0);
    EXPECT_EQ(own, 1);
    EXPECT_FALSE(edit_.Active());
    EXPECT_EQ(opened_, 0);

    // This list keeps the default on, so the record is opened as well as the handler run. It has
    // no detail screen type, yet edit_ still becomes active.
    TtvnDBListView second;
    second.ViewDataSet = &view_;
    second.EditDataSet = &edit_;
    second.IndexField = QStringLiteral("CODE");
    second.OnDblClick = [&](QObject*) { ++own; };
    second.Loaded();
    second.setCurrentItem(second.topLevelItem(0));
    emit second.itemDoubleClicked(second.currentItem(), 0);
    EXPECT_EQ(own, 2);  // after the record was opened
    EXPECT_TRUE(edit_.Active());
}

TEST_F(ListViewTest, AfterOpenFiresAlsoWhenTheRecordIsGone) {
    list_.Loaded();
    // Deletes the record behind the list's back. The row is still displayed, so it can be selected
    // although edit_ will find nothing.
    Exec(QStringLiteral("delete from PROBE_EVENT where CODE = 'BALL'"));
    Select(QStringLiteral("BALL"));
    TDialogTestHook::Push(mrOk);
    list_.NewDblClick();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Record could not be found."));
    // The event fires even though no detail screen was created, so a handler must be ready for
    // DetailForm() to be null.
    EXPECT_EQ(opened_, 1);
    EXPECT_EQ(list_.DetailForm(), nullptr);
}

TEST_F(ListViewTest, BuildErrorsAreShownAndTheListStaysEmpty) {
    // NUMBER is not among the columns of the view, so building the rows fails on the index field.
    list_.IndexField = QStringLiteral("NUMBER");
    TDialogTestHook::Push(mrOk);
    view_.Open();
    list_.Loaded();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].type, mtError);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.contains(QStringLiteral("NUMBER")));
    EXPECT_EQ(list_.topLevelItemCount(), 0);

    // The item events work again afterwards.
    list_.IndexField = QStringLiteral("CODE");
    list_.DisplayFields = {QStringLiteral("NAME")};
    list_.AddNewDetail();
    edit_.FieldByName(QStringLiteral("CODE"))->SetAsString(QStringLiteral("FAIR"));
    edit_.Post();
    EXPECT_EQ(inserts_, 1);
    // The failed build left the list empty, and posting adds just the new record, so there is one
    // row although the table now holds three. The counter shows that item events are on again.
    EXPECT_EQ(list_.topLevelItemCount(), 1);

    // Clears the dialog recorded for the first error, so the count and index below refer to the
    // second.
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrOk);
    // One valid and one unknown column: the whole list must end up empty, not filled with the
    // valid column alone.
    list_.DisplayFields = {QStringLiteral("NAME"), QStringLiteral("NO_SUCH_COLUMN")};
    list_.RefreshListView();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.contains(QStringLiteral("NO_SUCH_COLUMN")));
    EXPECT_EQ(list_.topLevelItemCount(), 0);
}

// A header wider than the column's first width must not leave the column at the header's width when
// a row's text is wider still: the column fits both, each time the screen adjusts it.
TEST_F(ListViewTest, ColumnsFitTheirHeaderAndTheirLongestText) {
    Exec(QStringLiteral("insert into PROBE_EVENT values ('RETIREES', 'Annual summer picnic of retired members', "
                        "'Lake park pavilion')"));
    view_.Open();
    // The labels are set on the fields of the open view before Loaded() builds the headers. NAME
    // then has both a long header and a longer text in the new row, the case in which the two
    // widths compete.
    view_.FieldByName(QStringLiteral("NAME"))->SetDisplayLabel(QStringLiteral("Event name (as announced)"));
    view_.FieldByName(QStringLiteral("PLACE"))->SetDisplayLabel(QStringLiteral("Place"));
    list_.resize(900, 300);
    list_.Loaded();
    // The first pass checks the widths that Loaded() left, the second those after an explicit
    // adjustment, so repeating the adjustment must not shrink a column.
    for (int pass = 0; pass < 2; ++pass) {
        const QFontMetrics metrics(list_.font());
        const QFontMetrics headerMetrics(list_.header()->font());
        // Leaves out the last column, which a tree view's header stretches by default to fill the
        // remaining width.
        for (int c = 0; c < list_.columnCount() - 1; ++c) {
            // Header and rows may use different fonts, so each text is measured with its own. The
            // measure excludes cell margins, so a column may be wider than this but not narrower.
            int longest = headerMetrics.horizontalAdvance(list_.headerItem()->text(c));
            for (int i = 0; i < list_.topLevelItemCount(); ++i)
                longest = std::max(longest, metrics.horizontalAdvance(list_.topLevelItem(i)->text(c)));
            EXPECT_GE(list_.columnWidth(c), longest) << "column " << c << " after adjustment " << pass + 1;
        }
        list_.AdjustColumnWidths();
    }
}

}  // namespace
