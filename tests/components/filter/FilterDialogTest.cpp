// The filter dialog as a real window on a real database: a filter chosen in the window rewrites the
// query and is remembered per data set; it survives moving the dialog to another data set and back;
// searches start from the filtered statement; dropping the filter puts the statement back; typed
// values never change the statement's structure; and the refusals.
#include "components/filter/tvnFilterDialog.h"

#include "components/search/SearchFixture.h"

#include "components/filter/tvnFilterListManager.h"
#include "components/search/tvnSearchCommon.h"
#include "db/sql/tvnQueryComponent.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "support/TestDatabaseName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The defaults let a test name just what it needs: {"CITY", 2, "oslo"} is an exact match confirmed
// with OK, while a seventh argument of false presses Cancel. The match number goes into the combo
// box as its index, so it has to follow the order of the entries there.
struct WindowAnswer {
    WindowAnswer(QString f = {}, int m = 0, QString v = {}, QString mn = {}, QString mx = {}, bool clear = false,
                 bool okButton = true)
        : field(std::move(f)), match(m), value(std::move(v)), minValue(std::move(mn)), maxValue(std::move(mx)),
          clearAll(clear), ok(okButton) {}
    QString field;       // the field to give a criterion ("" for none)
    int match = 0;       // start of field, anywhere, exact, range
    QString value;
    QString minValue;
    QString maxValue;
    bool clearAll = false;
    bool ok = true;
};

// Both queries run the same statement on the same table, so a filter that reached the wrong one
// shows up as a wrong row count.
class FilterDialogTest : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        for (TtvnQuery* q : {&people_, &others_}) {
            q->SetDatabaseName(TestDatabaseName());
            q->SetSQLText(QStringLiteral("select ID, LAST_NAME, FIRST_NAME, CITY, BIRTHDATE from PROBE_PERSON order by ID"));
            // Called while the text is still the plain statement, before a search or filter has
            // rewritten it.
            q->SaveOriginalSQL();
            q->Open();
        }
        people_.SetName(QStringLiteral("People"));
        others_.SetName(QStringLiteral("Others"));
        peopleSource_.SetDataSet(&people_);
        othersSource_.SetDataSet(&others_);
    }
    void TearDown() override {
        // The filter manager is not part of the fixture and is asked by data set address, so the
        // entries go while both queries still exist and before the next test builds new ones.
        FilterListManager().FreeFilterInfo(&people_);
        FilterListManager().FreeFilterInfo(&others_);
        SearchFixture::TearDown();
    }

    // Answers the window the way a person would, once it runs.
    void Answer(TtvnFilterDialog& dialog, const WindowAnswer& answer) {
        // The answer is captured by value because the callback runs during Execute, after Answer
        // has returned and its argument may be gone.
        dialog.OnShowForm = [answer](TwwFilterDialogForm& form) {
            // A zero timer fires once the window's event loop runs. Naming the form as context
            // drops the call if the form is destroyed first.
            QTimer::singleShot(0, &form, [&form, answer] {
                // Clearing comes before filling in, so an answer with both clearAll and a field
                // replaces every older criterion with the new one.
                if (answer.clearAll)
                    form.findChild<QPushButton*>(QStringLiteral("ClearButton"))->click();
                if (!answer.field.isEmpty()) {
                    auto items = form.FieldList()->findItems(answer.field, Qt::MatchExactly);
                    ASSERT_EQ(items.size(), 1);
                    // The field is selected before the rest is set, since a change of field loads
                    // that field's own match type and would overwrite values entered earlier.
                    form.FieldList()->setCurrentItem(items[0]);
                    form.MatchType()->setCurrentIndex(answer.match);
                    form.ValueEdit()->setText(answer.value);
                    form.MinEdit()->setText(answer.minValue);
                    form.MaxEdit()->setText(answer.maxValue);
                }
                auto* box = form.findChild<QDialogButtonBox*>();
                box->button(answer.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            });
        };
    }

    TtvnQuery people_;
    TtvnQuery others_;
    // Declared after the queries, so the sources are destroyed before the data sets they point to.
    TDataSource peopleSource_;
    TDataSource othersSource_;
};

TEST_F(FilterDialogTest, AFilterChosenInTheWindowRewritesTheQueryAndIsRemembered) {
    TtvnFilterDialog dialog;
    dialog.SetDataSource(&peopleSource_);
    // The lower-case text finds rows 1 and 5, the same rows that "Oslo" finds in the later tests:
    // an exact match ignores case.
    Answer(dialog, {QStringLiteral("CITY"), 2, QStringLiteral("oslo")});
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(Sorted(Ids(people_)), (QList<int>{1, 5}));
    ASSERT_TRUE(FilterListManager().FilterOn(&people_));
    TtvnFilterInfo* info = FilterListManager().GetFilterInfo(&people_);
    EXPECT_TRUE(info->FilterActive);
    ASSERT_EQ(info->FieldList.size(), 1u);
    EXPECT_EQ(info->FieldList[0].FieldName, QStringLiteral("CITY"));
    // The remembered statement has to be the very text the query now runs.
    EXPECT_EQ(info->FilteredSQL, people_.SQL());

    // Cancel changes nothing.
    Answer(dialog, {QStringLiteral("CITY"), 2, QStringLiteral("Molde"), {}, {}, false, false});
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(Sorted(Ids(people_)), (QList<int>{1, 5}));

    // Changed criteria replace the old ones instead of narrowing them.
    Answer(dialog, {QStringLiteral("CITY"), 2, QStringLiteral("Molde")});
    EXPECT_TRUE(dialog.Execute());
    // Narrowing would have asked for Oslo and Molde in the same row and found nothing; row 6 shows
    // that the first criterion is gone.
    EXPECT_EQ(Sorted(Ids(people_)), QList<int>{6});
}

TEST_F(FilterDialogTest, MatchKindsRangesAndTypedQuotes) {
    struct Case {
        WindowAnswer answer;
        QList<int> ids;
    };
    // "ITH" anywhere leaves out row 5, whose name smi"th has a quote between the i and the t. The
    // text with or '1'='1 must find no row instead of all seven. A range includes both ends, so 2
    // to 4 gives 2, 3 and 4, and an empty maximum leaves it open upwards.
    const Case cases[] = {
        {{QStringLiteral("LAST_NAME"), 0, QStringLiteral("smi")}, {1, 2, 5, 6, 7}},
        {{QStringLiteral("LAST_NAME"), 1, QStringLiteral("ITH")}, {1, 2, 6, 7}},
        {{QStringLiteral("LAST_NAME"), 2, QStringLiteral("o'neil")}, {4}},
        {{QStringLiteral("LAST_NAME"), 2, QStringLiteral("x' or '1'='1")}, {}},
        {{QStringLiteral("LAST_NAME"), 2, QStringLiteral("smi\"th")}, {5}},
        {{QStringLiteral("ID"), 3, {}, QStringLiteral("2"), QStringLiteral("4")}, {2, 3, 4}},
        {{QStringLiteral("BIRTHDATE"), 3, {}, QStringLiteral("1975-01-01"), {}}, {2, 4}},
    };
    TtvnFilterDialog dialog;
    dialog.SetDataSource(&peopleSource_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value.toStdString());
        WindowAnswer answer = c.answer;
        // One dialog serves all cases and keeps its criteria. Without clearing, the ID range 2 to
        // 4 would be combined with the last name of row 5 and find nothing.
        answer.clearAll = true;
        Answer(dialog, answer);
        EXPECT_TRUE(dialog.Execute());
        EXPECT_EQ(Sorted(Ids(people_)), c.ids) << people_.SQL().join(u' ').toStdString();
    }
    // Counted by a separate statement, so it shows the table itself still has its seven rows after
    // the typed quotes.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PROBE_PERSON")).toInt(), 7);
}

TEST_F(FilterDialogTest, AFilterSurvivesMovingTheDialogToAnotherDataSetAndBack) {
    TtvnFilterDialog dialog;
    dialog.SetDataSource(&peopleSource_);
    Answer(dialog, {QStringLiteral("CITY"), 2, QStringLiteral("Bergen")});
    dialog.Execute();

    dialog.SetDataSource(&othersSource_);
    EXPECT_TRUE(dialog.FieldInfo.empty());
    // The entry for the first query is kept but marked inactive; it is what the dialog is refilled
    // from on the way back.
    EXPECT_FALSE(FilterListManager().GetFilterInfo(&people_)->FilterActive);
    EXPECT_EQ(Ids(others_).size(), 7);

    dialog.SetDataSource(&peopleSource_);
    // Reconnecting alone refills the criteria; no Execute is needed for it.
    ASSERT_EQ(dialog.FieldInfo.size(), 1u);
    EXPECT_EQ(dialog.FieldInfo[0].FilterValue, QStringLiteral("Bergen"));
    EXPECT_TRUE(FilterListManager().GetFilterInfo(&people_)->FilterActive);
    // The window shows the restored filter.
    QString shown;
    dialog.OnShowForm = [&](TwwFilterDialogForm& form) {
        QTimer::singleShot(0, &form, [&] {
            // The edits show the criterion of the current field, so CITY has to be selected before
            // its value can be read.
            form.FieldList()->setCurrentItem(form.FieldList()->findItems(QStringLiteral("CITY"), Qt::MatchExactly)[0]);
            shown = form.ValueEdit()->text();
            form.reject();
        });
    };
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(shown, QStringLiteral("Bergen"));
    // Rejecting the window leaves the restored filter in force, and rows 2 and 7 are the two in
    // Bergen.
    EXPECT_EQ(Sorted(Ids(people_)), (QList<int>{2, 7}));
}

TEST_F(FilterDialogTest, SearchesStartFromTheFilteredStatementAndDroppingTheFilterRestoresTheStatement) {
    // A copy, because the query's own text is rewritten by the filter and the search below.
    const QStringList before = people_.SQL();
    TtvnFilterDialog dialog;
    dialog.SetDataSource(&peopleSource_);
    Answer(dialog, {QStringLiteral("CITY"), 2, QStringLiteral("Oslo")});
    dialog.Execute();

    TtvnSQLSearchComponent search;
    search.SetDataSet(&people_);
    search.SetFieldValuesList({QStringLiteral("LAST_NAME=Smith")});
    search.ApplySQLSearch();
    // Smith alone is rows 1 and 7 and Oslo alone is 1 and 5, so row 1 proves that both conditions
    // apply.
    EXPECT_EQ(Sorted(Ids(people_)), QList<int>{1});
    search.ClearSQLSearch();
    // Clearing the search goes back to the filtered statement, not to the plain one with seven
    // rows.
    EXPECT_EQ(Sorted(Ids(people_)), (QList<int>{1, 5}));

    dialog.DropFilter();
    EXPECT_FALSE(FilterListManager().FilterOn(&people_));
    EXPECT_EQ(people_.SQL(), before);
    EXPECT_TRUE(people_.Active());
    EXPECT_EQ(Ids(people_).size(), 7);
    search.SetFieldValuesList({QStringLiteral("LAST_NAME=Smith")});
    search.ApplySQLSearch();
    // Row 7 is back, so the statement that searches start from was reset along with the query's
    // text.
    EXPECT_EQ(Sorted(Ids(people_)), (QList<int>{1, 7}));
}

TEST_F(FilterDialogTest, ASearchIsDroppedBeforeFilteringAndAnEmptyFilterIsForgotten) {
    TtvnSQLSearchComponent search;
    search.SetDataSet(&people_);
    search.SetFieldValuesList({QStringLiteral("LAST_NAME=Smith")});
    search.ApplySQLSearch();
    TtvnFilterDialog dialog;
    dialog.SetDataSource(&peopleSource_);
    Answer(dialog, {QStringLiteral("CITY"), 2, QStringLiteral("Oslo")});
    dialog.Execute();
    // Row 5 is in Oslo but is no Smith, so it can appear only if the search was taken out first.
    EXPECT_EQ(Sorted(Ids(people_)), (QList<int>{1, 5}));

    // No field, Clear pressed, then OK: Execute still reports true, but no filter is left on
    // record.
    Answer(dialog, {QString(), 0, {}, {}, {}, true, true});
    EXPECT_TRUE(dialog.Execute());
    EXPECT_FALSE(FilterListManager().FilterOn(&people_));
    EXPECT_EQ(Ids(people_).size(), 7);
}

TEST_F(FilterDialogTest, FiltersASelfWritingSQLDataSet) {
    TtvnSQLDataSet ds;
    ds.SetName(QStringLiteral("PersonSet"));
    ds.SetDatabaseName(TestDatabaseName());
    // The table has an alias and the columns are written as P.CITY, so the condition must fit a
    // statement of that form.
    ds.SetSQLText(QStringLiteral("select P.ID, P.LAST_NAME, P.CITY from PROBE_PERSON P order by P.ID"));
    ds.Open();
    TDataSource source(&ds);
    TtvnFilterDialog dialog;
    dialog.SetDataSource(&source);
    Answer(dialog, {QStringLiteral("CITY"), 0, QStringLiteral("b")});
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(Sorted(Ids(ds)), (QList<int>{2, 7}));
    // TearDown frees the entries of the two fixture queries only, so this local data set has its
    // filter dropped here.
    dialog.DropFilter();
    EXPECT_EQ(Ids(ds).size(), 7);
}

TEST_F(FilterDialogTest, Refusals) {
    // Returns an empty string when nothing is thrown, so a missing refusal fails the comparison.
    // Other exception types pass through to the test runner.
    auto messageOf = [](auto&& call) {
        try {
            call();
        } catch (const EDatabaseError& e) {
            return e.Message();
        }
        return QString();
    };
    TtvnFilterDialog dialog;
    EXPECT_EQ(messageOf([&] { dialog.Execute(); }), QStringLiteral("DataSource must be set for ttvnFilterDialog"));
    dialog.SetDataSource(&peopleSource_);
    // The source was accepted with a data set in it, so this shows that Execute checks again at
    // the time of the call.
    peopleSource_.SetDataSet(nullptr);
    EXPECT_EQ(messageOf([&] { dialog.Execute(); }), QStringLiteral("DataSet must be set in DataSource for ttvnFilterDialog"));

    TClientDataSet plain;
    TDataSource plainSource(&plain);
    // An unsuitable data set is refused while connecting, before Execute is reached.
    EXPECT_EQ(messageOf([&] { dialog.SetDataSource(&plainSource); }),
              QStringLiteral("TtvnFilterDialog must be connected to tvnDataSet"));

    TtvnFilterDialog fresh;
    // No filter was ever set on this query, and the name in the message is the one given in SetUp.
    EXPECT_EQ(messageOf([&] { FilterListManager().ReStoreFilter(&others_, &fresh); }),
              QStringLiteral("No field data stored for Others"));
}

}  // namespace

TEST(FilterDialogWindow, EnablesTheValueEditsOfTheMatchType) {
    TwwFilterDialogForm form({QStringLiteral("LAST_NAME"), QStringLiteral("BIRTHDATE")},
                             {QStringLiteral("Last name"), QStringLiteral("Birth date")}, {},
                             TwwFilterDialogOptions{fdShowValueRangeTab});
    // The list ends with match type 0 again to show that leaving the range type enables the value
    // edit and disables the range edits.
    const struct {
        int match;
        bool value, range;
    } cases[] = {{0, true, false}, {1, true, false}, {2, true, false}, {3, false, true}, {0, true, false}};
    for (const auto& c : cases) {
        form.MatchType()->setCurrentIndex(c.match);
        EXPECT_EQ(form.ValueEdit()->isEnabled(), c.value) << c.match;
        EXPECT_EQ(form.MinEdit()->isEnabled(), c.range) << c.match;
        EXPECT_EQ(form.MaxEdit()->isEnabled(), c.range) << c.match;
    }
    // Another field shows its own match type and the edits that go with it.
    form.MatchType()->setCurrentIndex(3);
    // The range type was picked before the row change, so an enabled value edit shows that the
    // choice is not carried over to the other field.
    form.FieldList()->setCurrentRow(1);
    EXPECT_TRUE(form.ValueEdit()->isEnabled());
    EXPECT_FALSE(form.MinEdit()->isEnabled());
}
