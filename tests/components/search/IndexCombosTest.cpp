// The index, find and sort combos as real widgets on a real database: which fields they list and mark
// fast, the refusals, the find combo driven through its edit box and the sort combo through its
// choices, with the warnings about non-indexed fields.
#include "components/search/tvnFindComboBox.h"
#include "components/search/tvnSortComboBox.h"

#include "components/search/SearchFixture.h"

#include "db/sql/tvnQueryComponent.h"
#include "db/datasets/tvnClientDataSet.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/TypedFields.h"
#include "support/TestDatabaseName.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Checks the index, find and sort combos against a live query on PROBE_PERSON. The fixture opens
// query_ in ID order and ties source_ to it. A test hands a data source to a combo, calls
// InitCombo to fill the list, and then changes the current index the way a user's choice would.
// The find and sort combos act on the query itself, so their results are read back as row IDs.
// Slow-field dialogs go through TDialogTestHook: the answer is pushed before the choice that
// raises the dialog, and Shown() accumulates what appeared.
QStringList Items(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// Reads the FAST or SLOW mark from the item data rather than the icon, so marks can be compared as
// text, in the same order as Items.
QStringList Pictures(const QComboBox& combo) {
    QStringList pictures;
    for (int i = 0; i < combo.count(); ++i)
        pictures << combo.itemData(i, TtvnIndexCombo::PictureRole).toString();
    return pictures;
}

// sendEvent delivers synchronously and does not take ownership, so both events can live on the
// stack and callers can check the outcome as soon as this returns.
void PressEnter(QLineEdit& edit) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&edit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&edit, &release);
}

class IndexCombosTest : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        query_.SetName(QStringLiteral("PersonQuery"));
        query_.SetDatabaseName(TestDatabaseName());
        query_.SetSQLText(QStringLiteral("select ID, LAST_NAME, FIRST_NAME, CITY from PROBE_PERSON order by ID"));
        // Keeps the statement as it is here in OriginalSQL. The find test compares against that
        // copy after removing a search, so this must run before anything changes the text.
        query_.SaveOriginalSQL();
        query_.Open();
        source_.SetDataSet(&query_);
    }
    QString Statement() const { return query_.SQL().join(u'\n'); }

    // Declared before source_ and therefore destroyed after it, so the source does not outlive the
    // data set it points to.
    TtvnQuery query_;
    TDataSource source_;
};

TEST_F(IndexCombosTest, ListsIndexedFieldsAsFastAndTheOthersAsSlow) {
    TtvnIndexCombo combo;
    combo.SetDataSource(&source_);
    EXPECT_TRUE(combo.InitCombo());
    EXPECT_EQ(Items(combo), (QStringList{"ID", "LAST_NAME", "FIRST_NAME", "CITY"}));
    EXPECT_EQ(Pictures(combo), (QStringList{"FAST", "FAST", "SLOW", "SLOW"}));
    combo.setCurrentIndex(1);
    EXPECT_TRUE(combo.SelectedFast());
    combo.setCurrentIndex(3);
    EXPECT_FALSE(combo.SelectedFast());

    // The list is built again by a second InitCombo. FIRST_NAME and CITY drop out, and the two
    // fast entries that remain carry no icon.
    combo.SetShowOnlyFast(true);
    combo.InitCombo();
    EXPECT_EQ(Items(combo), (QStringList{"ID", "LAST_NAME"}));
    EXPECT_TRUE(combo.itemIcon(0).isNull());
    EXPECT_TRUE(combo.itemIcon(1).isNull());
}

TEST_F(IndexCombosTest, ACalculatedFieldIsNeverListedAsSlow) {
    TtvnQuery query;
    query.SetDatabaseName(TestDatabaseName());
    query.SetSQLText(QStringLiteral("select ID, CITY from PROBE_PERSON"));
    query.AddField<TIntegerField>(QStringLiteral("ID"));
    query.AddField<TStringField>(QStringLiteral("CITY"))->SetSize(30);
    // LABEL has no column in the select. It must be missing from the list altogether, not shown as
    // SLOW beside CITY.
    query.AddField<TStringField>(QStringLiteral("LABEL"), fkCalculated)->SetSize(30);
    query.Open();
    TDataSource source(&query);
    TtvnIndexCombo combo;
    combo.SetDataSource(&source);
    combo.InitCombo();
    EXPECT_EQ(Items(combo), (QStringList{"ID", "CITY"}));
}

// Repeats the marking check with a data set of another class, since the combo has to find the
// indexed columns for it as well.
TEST_F(IndexCombosTest, SQLDataSetsMarkTheIndexedColumnsOfTheirTables) {
    TtvnSQLDataSet ds;
    ds.SetDatabaseName(TestDatabaseName());
    ds.SetSQLText(QStringLiteral("select ID, LAST_NAME, CITY from PROBE_PERSON"));
    ds.Open();
    TDataSource source(&ds);
    TtvnIndexCombo combo;
    combo.SetDataSource(&source);
    combo.InitCombo();
    EXPECT_EQ(Items(combo), (QStringList{"ID", "LAST_NAME", "CITY"}));
    EXPECT_EQ(Pictures(combo), (QStringList{"FAST", "FAST", "SLOW"}));
}

TEST_F(IndexCombosTest, Refusals) {
    // Returns an empty string when nothing is thrown, so a missing refusal fails as a text
    // mismatch. Only EDatabaseError is caught; another exception type would escape and fail the
    // test.
    auto messageOf = [](auto&& call) {
        try {
            call();
        } catch (const EDatabaseError& e) {
            return e.Message();
        }
        return QString();
    };
    TtvnIndexCombo combo;
    EXPECT_EQ(messageOf([&] { combo.InitCombo(); }), QStringLiteral("No datasource or dataset associated with TtvnIndexCombo"));
    // The message carries the name of the combo's own class, so the derived combo must not report
    // itself as TtvnIndexCombo.
    TtvnSortComboBox sort;
    EXPECT_EQ(messageOf([&] { sort.InitCombo(); }), QStringLiteral("No datasource or dataset associated with TtvnSortComboBox"));

    // A source with a data set is not enough: a plain TClientDataSet is refused for its type,
    // while the TtvnClientDataSet below passes that check and is refused for having no query.
    TClientDataSet plain;
    TDataSource plainSource(&plain);
    combo.SetDataSource(&plainSource);
    EXPECT_EQ(messageOf([&] { combo.InitCombo(); }), QStringLiteral("tvnSearch must use a tvnDataSet"));

    TtvnClientDataSet client;
    TDataSource clientSource(&client);
    combo.SetDataSource(&clientSource);
    EXPECT_EQ(messageOf([&] { combo.InitCombo(); }),
              QStringLiteral("tvnClientDataSets must have an associated Query for indexdropdowns"));
}

TEST_F(IndexCombosTest, FindComboSearchesWithTheEditBoxTextOnEnter) {
    // The edit box is declared before the combo that refers to it, so the combo is destroyed
    // first.
    QLineEdit edit;
    TtvnFindComboBox find;
    find.SetDataSource(&source_);
    find.SetSearchEditBox(&edit);
    find.InitCombo();
    int editSawEnter = 0;
    QObject::connect(&edit, &QLineEdit::returnPressed, [&] { ++editSawEnter; });

    find.setCurrentIndex(find.findText(QStringLiteral("LAST_NAME")));
    EXPECT_TRUE(TDialogTestHook::Shown().empty());  // fast field: no warning
    edit.setText(QStringLiteral("Smi"));
    PressEnter(edit);
    // The edit box still emits its own returnPressed, so the combo reacts to Enter without
    // swallowing the key.
    EXPECT_EQ(editSawEnter, 1);
    EXPECT_TRUE(find.SearchApplied());
    EXPECT_EQ(Sorted(Ids(query_)), (QList<int>{1, 5, 7}));  // case-sensitive beginning match

    // Same field, stricter match: "Smi" as a beginning found 1, 5 and 7, while "Smith" as a whole
    // value leaves out 5.
    find.SetExactSearch(true);
    edit.setText(QStringLiteral("Smith"));
    PressEnter(edit);
    EXPECT_EQ(Sorted(Ids(query_)), (QList<int>{1, 7}));

    // An empty edit box removes the search.
    edit.clear();
    PressEnter(edit);
    EXPECT_FALSE(find.SearchApplied());
    EXPECT_EQ(query_.SQL(), query_.OriginalSQL);
    EXPECT_EQ(Ids(query_).size(), 7);
}

TEST_F(IndexCombosTest, FindComboWarnsOnceAboutASlowFieldAndEmptiesTheEditBox) {
    QLineEdit edit;
    TtvnFindComboBox find;
    find.SetDataSource(&source_);
    find.SetSearchEditBox(&edit);
    find.InitCombo();
    edit.setText(QStringLiteral("typed"));
    // The answer has to be queued before the index changes, because the warning is raised from
    // within setCurrentIndex.
    TDialogTestHook::Push(mrOk);
    find.setCurrentIndex(find.findText(QStringLiteral("CITY")));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              QStringLiteral("POSSIBLE SLOW OPERATION AHEAD\nYou have selected a non-indexed field.  Searches will be "
                             "comparatively slow."));
    EXPECT_TRUE(edit.text().isEmpty());
    // FIRST_NAME is slow too, yet the count stays at 1: the warning is given once per combo, not
    // once per field.
    find.setCurrentIndex(find.findText(QStringLiteral("FIRST_NAME")));
    EXPECT_EQ(TDialogTestHook::Shown().size(), 1u);

    edit.setText(QStringLiteral("Oslo"));
    find.setCurrentIndex(find.findText(QStringLiteral("CITY")));
    // Typed again because choosing a field may empty the box, as the check after the first choice
    // shows; Search() then runs without an Enter key.
    edit.setText(QStringLiteral("Oslo"));
    find.Search();
    EXPECT_EQ(Sorted(Ids(query_)), (QList<int>{1, 5}));
    find.ClearSearch();
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_EQ(Ids(query_).size(), 7);
}

TEST_F(IndexCombosTest, SortComboSortsAsksAboutSlowFieldsAndReturnsToTheDefault) {
    TtvnSortComboBox sort;
    sort.SetDataSource(&source_);
    sort.InitCombo();
    EXPECT_EQ(sort.itemText(0), QStringLiteral(" <<DEFAULT>> "));
    EXPECT_EQ(sort.currentIndex(), 0);

    // Choosing an entry sorts at once. LAST_NAME is indexed, so no question comes up and no answer
    // is pushed.
    sort.setCurrentIndex(sort.findText(QStringLiteral("LAST_NAME")));
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    EXPECT_EQ(Ids(query_), (QList<int>{4, 2, 5, 7, 1, 3, 6}));

    // A slow field: No keeps the order and the choice shown.
    TDialogTestHook::Push(mrNo);
    sort.setCurrentIndex(sort.findText(QStringLiteral("CITY")));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              QStringLiteral("POSSIBLE SLOW OPERATION AHEAD\nYou have selected a non-indexed field.  Sorts will be "
                             "comparatively slow.\nProceed?"));
    EXPECT_EQ(sort.currentText(), QStringLiteral("LAST_NAME"));
    EXPECT_EQ(Ids(query_), (QList<int>{4, 2, 5, 7, 1, 3, 6}));

    TDialogTestHook::Push(mrYes);
    // Yes lets the slow sort through, so the rows move from LAST_NAME order to FIRST_NAME order.
    sort.setCurrentIndex(sort.findText(QStringLiteral("FIRST_NAME")));
    EXPECT_EQ(Ids(query_), (QList<int>{7, 2, 1, 3, 5, 4, 6}));

    // The default entry: no question, the statement's ORDER BY is gone.
    sort.setCurrentIndex(0);
    // Still the two earlier questions, one for CITY answered No and one for FIRST_NAME answered
    // Yes.
    EXPECT_EQ(TDialogTestHook::Shown().size(), 2u);
    // The fixture's own "order by ID" is gone as well, which leaves the row order undefined; only
    // the number of rows is checked next.
    EXPECT_FALSE(Statement().contains(QStringLiteral("order by"), Qt::CaseInsensitive));
    EXPECT_EQ(Ids(query_).size(), 7);

    sort.SetWarnIfSlow(false);
    sort.setCurrentIndex(sort.findText(QStringLiteral("CITY")));
    EXPECT_EQ(TDialogTestHook::Shown().size(), 2u);
    EXPECT_EQ(Ids(query_).first(), 3);  // NULL city first
}

// Without a data set these calls report failure through their result, unlike InitCombo, which
// throws.
TEST_F(IndexCombosTest, SortWithoutADataSetIsFalse) {
    TtvnSortComboBox sort;
    EXPECT_FALSE(sort.Sort(QStringLiteral("CITY")));
    EXPECT_FALSE(sort.ClearSort());
}

}  // namespace
