// The political division set-up driven through its buttons and grids on a real database: adding a
// type and its districts, a type of another state kept as itself, and removing a district together
// with the members' rows of it. Reached from the main window's menu.
#include "records/fixtures/MemberScreenFixture.h"

#include "components/grid/tvnDBGrid.h"
#include "db/access/NoBDE.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/districts/ElectionDivisionForm.h"
#include "shell/mainwindow/MAIN.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>

namespace {

// The screen is worked through its own widgets, and the results are read back with SQL through
// db_, so a test sees what was stored and not just what a grid shows.
class ElectionDivisionFormTest : public MemberScreenFixture {
protected:
    void SetUp() override {
        // The base's set-up comes first, then the option and the login, so that both are in place
        // before a screen opens.
        MemberScreenFixture::SetUp();
        // The office's state. A type added without typing a state is stored under CO, and the test
        // with the WY rows relies on the two states being different.
        options_[QStringLiteral("State")] = QStringLiteral("CO");
        LoginAs(QStringLiteral("CLERK1"));
        // The hook's queued answers and recorded dialogs are static and would carry over from an
        // earlier test, upsetting the counts made with Shown().
        TDialogTestHook::Reset();
    }
    void TearDown() override {
        TDialogTestHook::Reset();
        MemberScreenFixture::TearDown();
    }
    TElectionDivisionForm* Open() {
        auto* screen = OpenScreen<TElectionDivisionForm>();
        // An EXPECT, because the ASSERT macros cannot be used in a function that returns a value.
        // Callers therefore check the result with ASSERT_NE before they use it.
        EXPECT_NE(screen, nullptr);
        if (screen)
            screen->show();
        // Lets the events caused by showing the form run before a test reads its grids.
        QApplication::processEvents();
        return screen;
    }
    // Types into the grid's cell of the current row, as the grid's editor does.
    static void TypeCell(TtvnDBGrid* grid, const QString& field, const QString& text) {
        // The row is the grid's current one, so a caller must have selected or added a row first.
        // Without one, or with a field the grid lacks, the index is invalid. The ASSERTs below
        // then end this helper but not the calling test.
        const QModelIndex cell = grid->model()->index(grid->currentIndex().row(), grid->ColumnOfFieldName(field));
        ASSERT_TRUE(cell.isValid()) << field.toStdString();
        ASSERT_TRUE(grid->model()->setData(cell, text, Qt::EditRole)) << field.toStdString();
    }
    // Gives the texts in the order shown, so comparing the whole list also proves that no further
    // dialog appeared.
    QStringList Messages() {
        QStringList texts;
        for (const TDialogRequest& request : TDialogTestHook::Shown())
            texts << request.text;
        return texts;
    }
};

TEST_F(ElectionDivisionFormTest, ADistrictNeedsATypeFirstThenTypesAndDistrictsAreAddedThroughTheButtons) {
    TElectionDivisionForm* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), "Political Division Entry");
    // The answer is queued before the click, because the dialog opens and is answered while the
    // click is being handled.
    TDialogTestHook::Push(mrOk);
    screen->AddDivisionButton->click();
    EXPECT_EQ(Messages(), QStringList{"You must enter State/Country Political Divisions before adding Districts"});
    // The refusal must leave no half-made district row behind.
    EXPECT_EQ(Count(QStringLiteral("POLITICAL_DIVISION")), 0);

    // Adding a type puts the cursor into its code column, ready for typing, and makes the new row
    // the current one that TypeCell writes to.
    screen->AddTypeButton->click();
    EXPECT_EQ(screen->DivisionTypeGrid->currentIndex().column(),
              screen->DivisionTypeGrid->ColumnOfFieldName(QStringLiteral("DIVISION_TYPE_CODE")));
    TypeCell(screen->DivisionTypeGrid, QStringLiteral("DIVISION_TYPE_CODE"), QStringLiteral("HOUSE"));
    TypeCell(screen->DivisionTypeGrid, QStringLiteral("DESCRIPTION"), QStringLiteral("State House"));
    screen->AddDivisionButton->click();  // writes the type first
    TypeCell(screen->DivisionGrid, QStringLiteral("DIVISION_CODE"), QStringLiteral("HD-42"));
    screen->AddDivisionButton->click();  // writes the first district, starts another
    TypeCell(screen->DivisionGrid, QStringLiteral("DIVISION_CODE"), QStringLiteral("HD-07"));
    // No further button press follows the second district, so it is posted directly; the first was
    // written by the click that started the second.
    screen->DivisionSDS()->Post();
    // Country and state were not typed in, so USA and CO must have been filled in by the screen.
    // In SQL a null part makes the whole concatenation null, so a missing value would fail the
    // comparison as well.
    EXPECT_EQ(db_->Scalar("select COUNTRY_CODE || '/' || STATE_CODE || '/' || DESCRIPTION from POLITICAL_DIVISION_TYPE "
                          "where DIVISION_TYPE_CODE = 'HOUSE'")
                  .toString(),
              "USA/CO/State House");
    // HD-42 was entered first. The inner select sorts the codes, so the expected list does not
    // depend on the order of entry.
    EXPECT_EQ(db_->Scalar("select list(DIVISION_CODE, ',') from (select DIVISION_CODE from POLITICAL_DIVISION "
                          "where COUNTRY_CODE = 'USA' and STATE_CODE = 'CO' and DIVISION_TYPE_CODE = 'HOUSE' order by 1)")
                  .toString(),
              "HD-07,HD-42");

    // A type still being added is taken back by Remove, without a question.
    screen->AddTypeButton->click();
    screen->RemoveTypeButton->click();
    // The one row left is HOUSE, written earlier.
    EXPECT_EQ(Count(QStringLiteral("POLITICAL_DIVISION_TYPE")), 1);
    // Browse state shows that the insert was cancelled and no unfinished row is left to be posted
    // later.
    EXPECT_EQ(screen->DivisionTypeSDS()->State(), dsBrowse);
}

// Another state's type shows its own state and an edit of it changes that row, not the office's.
TEST_F(ElectionDivisionFormTest, ATypeOfAnotherStateShowsAndIsWrittenAsItself) {
    db_->Exec("insert into POLITICAL_DIVISION_TYPE (COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, DESCRIPTION) "
              "values ('USA', 'WY', 'SENATE', 'Wyoming Senate')");
    // The district has the same WY key as its type. A lookup with the office's CO would find none,
    // and the row count checked below would be 0.
    db_->Exec("insert into POLITICAL_DIVISION (COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, DIVISION_CODE) "
              "values ('USA', 'WY', 'SENATE', 'SD-3')");
    TElectionDivisionForm* screen = Open();
    ASSERT_NE(screen, nullptr);
    TtvnDBGrid* types = screen->DivisionTypeGrid;
    ASSERT_EQ(types->model()->rowCount(), 1);
    EXPECT_EQ(types->model()->index(0, types->ColumnOfFieldName(QStringLiteral("STATE_CODE"))).data().toString(), "WY");
    EXPECT_EQ(screen->DivisionGrid->model()->rowCount(), 1) << "its districts are found by its own state";
    // TypeCell writes to the current row, so the type is selected first.
    types->setCurrentIndex(types->model()->index(0, types->ColumnOfFieldName(QStringLiteral("DESCRIPTION"))));
    TypeCell(types, QStringLiteral("DESCRIPTION"), QStringLiteral("Wyoming State Senate"));
    // The edit is written by Post, and only after that does the query below have a new description
    // to find.
    screen->DivisionTypeSDS()->Post();
    EXPECT_EQ(db_->Scalar("select DESCRIPTION from POLITICAL_DIVISION_TYPE where STATE_CODE = 'WY'").toString(),
              "Wyoming State Senate");
    // Still one row: the edit changed the WY type in place and did not add a copy under CO.
    EXPECT_EQ(Count(QStringLiteral("POLITICAL_DIVISION_TYPE")), 1);
}

// Remove asks first; Yes removes the district and every member's row of it, other districts stay.
TEST_F(ElectionDivisionFormTest, RemovingADistrictRemovesItFromTheMembersToo) {
    db_->Exec("insert into POLITICAL_DIVISION_TYPE (COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE) values ('USA', 'CO', 'HOUSE')");
    // The type, its districts and then the members' rows are inserted in that order, so that what
    // a row refers to is there before it.
    for (const char* code : {"HD-07", "HD-42"})
        db_->Exec("insert into POLITICAL_DIVISION (COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, DIVISION_CODE) "
                  "values ('USA', 'CO', 'HOUSE', ?)",
                  {QString::fromLatin1(code)});
    // Members 11 and 12 share HD-07 and member 13 has HD-42. Removing HD-07 must therefore take
    // two rows and leave one.
    for (const auto& [member, code] : {std::pair{11, "HD-07"}, std::pair{12, "HD-07"}, std::pair{13, "HD-42"}})
        db_->Exec("insert into MEMBER_DIVISION (MEMBER_TABLE_ID, COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, DIVISION_CODE) "
                  "values (?, 'USA', 'CO', 'HOUSE', ?)",
                  {member, QString::fromLatin1(code)});
    TElectionDivisionForm* screen = Open();
    ASSERT_NE(screen, nullptr);
    TtvnDBGrid* districts = screen->DivisionGrid;
    ASSERT_EQ(districts->model()->rowCount(), 2);
    districts->setCurrentIndex(districts->model()->index(0, 0));  // HD-07, first by code
    // Selecting a grid row must move the dataset as well. The rest of the test would remove the
    // wrong district if it did not, so it stops here in that case.
    ASSERT_EQ(screen->DivisionSDS()->FieldByName(QStringLiteral("DIVISION_CODE"))->AsString(), "HD-07");

    // Answering No must change neither table: both districts and all three member rows remain.
    TDialogTestHook::Push(mrNo);
    screen->RemoveDivisionButton->click();
    EXPECT_EQ(Count(QStringLiteral("POLITICAL_DIVISION")), 2);
    EXPECT_EQ(Count(QStringLiteral("MEMBER_DIVISION")), 3);

    TDialogTestHook::Push(mrYes);
    screen->RemoveDivisionButton->click();
    // One question for each of the two clicks and no other dialog. It is an ASSERT because the
    // second element is read next.
    ASSERT_EQ(TDialogTestHook::Shown().size(), 2u);
    EXPECT_EQ(TDialogTestHook::Shown()[1].text,
              "This will permanently remove the selected political district, and remove this district from any member "
              "records.  Proceed?");
    EXPECT_EQ(db_->Scalar("select list(DIVISION_CODE) from POLITICAL_DIVISION").toString(), "HD-42");
    EXPECT_EQ(db_->Scalar("select list(MEMBER_TABLE_ID || ':' || DIVISION_CODE) from MEMBER_DIVISION").toString(), "13:HD-42");
    // The grid follows the removal without the screen being opened again.
    EXPECT_EQ(districts->model()->rowCount(), 1);
}

TEST_F(ElectionDivisionFormTest, ThePoliticalDivisionsMenuItemOpensTheScreen) {
    TMainForm main;
    FinishFormCreation(&main);
    main.show();
    QApplication::processEvents();
    QAction* item = main.Item(QStringLiteral("PoliticalDivisions1"));
    ASSERT_NE(item, nullptr);
    // Triggering the action does what choosing the menu item does, so the connection from menu to
    // screen is tested and not just the form.
    item->trigger();
    QApplication::processEvents();
    // The form is looked up by its class name. The cast gives null if none is open or if the form
    // found is of another class.
    auto* screen = qobject_cast<TElectionDivisionForm*>(TFormUtility::GetForm(QStringLiteral("TElectionDivisionForm")));
    ASSERT_NE(screen, nullptr);
    // The menu opened this screen, not Open(), so the test itself adds it to the fixture's list of
    // screens.
    screens_.push_back(screen);
    // Active data shows that the form was made ready for use and not merely created.
    EXPECT_TRUE(screen->DivisionTypeSDS()->Active());
}

}  // namespace
