// The search dialog running a member search form against a fresh database: one match is applied at
// once, several are listed, a name without a match is retried by its sound-alike code, the masked
// government-number forms, and the chosen row reaching the screen's data set.
#include "components/search/SearchFormTestSupport.h"

#include "components/search/tvnSearchGridDelegate.h"
#include "platform/data/Field.h"
#include "support/TestDatabaseName.h"

#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Runs a member search form inside the lookup dialog and checks what the user sees and what
// reaches the screen. Run opens the form and calls the given lambda, which fills boxes and clicks
// buttons; values are copied out there and mostly checked after the run. A single match is applied
// at once and closes a normal form, while several stay listed until a row is taken or the form is
// cancelled. OnAfterRecordSelection is the usual way to learn which member was chosen, often with
// saDoNothing so that no data set is touched. The dialog belongs to the fixture, so settings and
// handlers persist between runs of one test.
class MemberSearchTest : public SearchFormFixture {
protected:
    // The screen's own member query, re-queried for the chosen key.
    void MakeScreenQuery() {
        // Properties are set between BeginLoading and Loaded, and the query is opened only after
        // that. Because screen is declared before source, the source is destroyed first.
        screen = std::make_unique<TtvnQuery>();
        screen->BeginLoading();
        screen->SetDatabaseName(TestDatabaseName());
        screen->SetSQLText(QStringLiteral("SELECT MEMBER_TABLE_ID, LAST_NAME FROM MEMBER"));
        screen->Loaded();
        screen->Open();
        source.SetDataSet(screen.get());
        dlg.SetDataSource(&source);
    }
    std::unique_ptr<TtvnQuery> screen;
    TDataSource source;
};

TEST_F(MemberSearchTest, OneMatchIsAppliedAtOnceAndTheFormCloses) {
    MakeScreenQuery();
    // Establishes the starting count, so that the single row found afterwards can only come from
    // the re-query.
    ASSERT_EQ(screen->RecordCount(), 4);
    QString selected;
    dlg.OnAfterRecordSelection = [&](QObject*, TDataSet& ds) { selected = ds.FieldByName("LAST_NAME")->AsString(); };
    const bool chosen = Run([](TProbeMemberSearchForm* form) {
        // Lower-case input still finds JONES.
        form->LastName->setText(QStringLiteral("jon"));
        form->SearchBtn->click();
    });
    EXPECT_TRUE(chosen);
    EXPECT_FALSE(Form()->isVisible());
    // ShowResult is 1 after an applied choice; the cancelled run in the next test leaves 2.
    EXPECT_EQ(Form()->ShowResult, 1);
    EXPECT_EQ(selected, "JONES");
    // The screen's data set now holds only the chosen member.
    EXPECT_EQ(dlg.DataSet(), screen.get());
    ASSERT_EQ(screen->RecordCount(), 1);
    EXPECT_EQ(screen->FieldByName("MEMBER_TABLE_ID")->AsInteger(), 3);
    // The sort field the form filled in for the search is not left behind.
    EXPECT_TRUE(dlg.OrderByFieldName().isEmpty());
    EXPECT_FALSE(dlg.fAddedOrderBy);
}

TEST_F(MemberSearchTest, SeveralMatchesAreListedWithTheMessageAndShownInTheGrid) {
    QTemporaryDir dir;
    QString message;
    int rows = -1;
    QImage shot;
    QColor inactivePixel;
    // Visibility, grid rows and pixels are read inside the lambda because they are meaningful only
    // while the form is open.
    const bool chosen = Run([&](TProbeMemberSearchForm* form) {
        form->LastName->setText(QStringLiteral("SMI"));
        form->SearchBtn->click();
        message = form->SearchMessage();
        rows = form->LocalSearchQuery->RecordCount();
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->OKBitBtn->isEnabled());
        EXPECT_TRUE(form->tvndbGrid1->isVisible());
        // SMITHERS of BOULDER is inactive: its row is greyed (the first row is the active one).
        EXPECT_FALSE(static_cast<TtvnSearchGridDelegate*>(form->tvndbGrid1->itemDelegate())->IsInactiveRow(0));
        // Rows are numbered from 0, so this is the second of the two matches. The static_cast is
        // unchecked and relies on the grid having this delegate installed.
        EXPECT_TRUE(static_cast<TtvnSearchGridDelegate*>(form->tvndbGrid1->itemDelegate())->IsInactiveRow(1));
        const QRect second = form->tvndbGrid1->visualRect(form->tvndbGrid1->model()->index(1, 0));
        const QImage gridShot = form->tvndbGrid1->viewport()->grab().toImage();
        // visualRect gives viewport coordinates, which is why the viewport is grabbed and not the
        // whole grid. The sample lies two pixels in from the cell's right edge at mid-height, to
        // read the row's background.
        inactivePixel = gridShot.pixelColor(second.right() - 2, second.center().y());
        const QString file = dir.filePath(QStringLiteral("member_search.png"));
        ASSERT_TRUE(form->grab().save(file));
        // Loaded into memory here, since the temporary directory and the file in it disappear with
        // dir.
        shot.load(file);
        form->BitBtn1->click();
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(Form()->ShowResult, 2);
    EXPECT_EQ(message, "More than one record matches criteria");
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(inactivePixel, QColor(0xC0, 0xC0, 0xC0));
    // Fatal on purpose: pixel(0, 0) below needs a valid image.
    ASSERT_FALSE(shot.isNull());
    // Not blank: the grab holds more than one colour.
    const QRgb first = shot.pixel(0, 0);
    bool varied = false;
    // Samples every third pixel in both directions and stops at the first one that differs from
    // the top-left corner.
    for (int y = 0; y < shot.height() && !varied; y += 3)
        for (int x = 0; x < shot.width() && !varied; x += 3)
            varied = shot.pixel(x, y) != first;
    EXPECT_TRUE(varied);
}

TEST_F(MemberSearchTest, WithoutAMatchTheMessageShowsBesideCancelAndGoToIsOff) {
    QString message;
    // Starts as the opposite of the expected value, like searchIsDefault below, so the test fails
    // if the lambda never gets to read the real state.
    bool goTo = true;
    bool searchIsDefault = false;
    int messageRoom = 0;
    int messageNeeds = 0;
    Run([&](TProbeMemberSearchForm* form) {
        // A first search lists rows and enables GoTo; the second finds nothing.
        form->LastName->setText(QStringLiteral("SMI"));
        form->SearchBtn->click();
        form->LastName->setText(QStringLiteral("QQQQ"));
        form->SearchBtn->click();
        // Lets pending layout and paint events run, so that the panel's width is the final one
        // when it is measured against the text.
        QApplication::processEvents();
        message = form->SearchMessage();
        goTo = form->OKBitBtn->isEnabled();
        searchIsDefault = form->SearchBtn->isDefault();
        messageRoom = form->SearchMessagePanel->width();
        messageNeeds = form->SearchMessagePanel->fontMetrics().horizontalAdvance(message);
        form->BitBtn1->click();
    });
    EXPECT_EQ(message, "-- No matching records were found --");
    EXPECT_FALSE(goTo);
    EXPECT_TRUE(searchIsDefault);
    EXPECT_GE(messageRoom, messageNeeds);
}

TEST_F(MemberSearchTest, GoToAppliesTheHighlightedRowOfSeveral) {
    int chosenId = 0;
    dlg.SearchAction = saDoNothing;
    dlg.OnAfterRecordSelection = [&](QObject*, TDataSet& ds) { chosenId = ds.FieldByName("MEMBER_TABLE_ID")->AsInteger(); };
    const bool chosen = Run([](TProbeMemberSearchForm* form) {
        form->City->setText(QStringLiteral("DENVER"));
        form->SearchBtn->click();
        // Moves off the row that was current after the search, so the test shows that GoTo takes
        // the current row of the list; here that is member 3.
        form->LocalSearchQuery->Last();
        form->OKBitBtn->click();
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(chosenId, 3);
    EXPECT_FALSE(Form()->isVisible());
}

TEST_F(MemberSearchTest, NoMatchWithTheSoundOptionIsRetriedOnceBySound) {
    // The test depends on both spellings sharing one code. If they did not, the retry could not
    // find SMITH and the failures below would be misleading.
    ASSERT_EQ(Metaphone(QStringLiteral("SMYTH"), 35), Metaphone(QStringLiteral("SMITH"), 35));
    QString message;
    QStringList criteria;
    int rows = -1;
    Run([&](TProbeMemberSearchForm* form) {
        form->MetaphoneAuto = true;
        form->NameDataField = QStringLiteral("LAST_NAME");
        form->MetaphoneDataField = QStringLiteral("METAPHONE_LAST_NAME");
        form->LastName->setText(QStringLiteral("SMYTH"));
        form->SearchBtn->click();
        message = form->SearchMessage();
        criteria = form->LookupDlg()->FieldValuesList();
        rows = form->LocalSearchQuery->RecordCount();
        form->BitBtn1->click();
    });
    EXPECT_EQ(message, "Sound Search in use. Records found: 1");
    // Only the code criterion is left: the retry replaces the LAST_NAME criterion, because keeping
    // SMYTH beside the code would exclude SMITH again.
    EXPECT_EQ(criteria, QStringList{"METAPHONE_LAST_NAME=" + Metaphone(QStringLiteral("SMYTH"), 35)});
    EXPECT_EQ(rows, 1);  // SMITH only: the code is matched exactly
}

TEST_F(MemberSearchTest, SoundRetryThatFindsNothingSaysSoOnce) {
    QString message;
    QStringList criteria;
    Run([&](TProbeMemberSearchForm* form) {
        form->MetaphoneAuto = true;
        form->NameDataField = QStringLiteral("LAST_NAME");
        form->MetaphoneDataField = QStringLiteral("METAPHONE_LAST_NAME");
        form->LastName->setText(QStringLiteral("QUIGLEY"));
        form->SearchBtn->click();
        message = form->SearchMessage();
        criteria = form->LookupDlg()->FieldValuesList();
        form->BitBtn1->click();
    });
    EXPECT_EQ(message, "-- No matching records were found --");
    // The single METAPHONE_LAST_NAME criterion shows that the retry did take place, although the
    // message is the ordinary one for no match.
    ASSERT_EQ(criteria.size(), 1);
    EXPECT_TRUE(criteria[0].startsWith("METAPHONE_LAST_NAME="));
}

// Counterpart to the sound tests: SMYTH, which the retry turns into a hit on SMITH, must end in
// the plain message while MetaphoneAuto is not set.
TEST_F(MemberSearchTest, WithoutTheSoundOptionNoMatchGivesTheMessage) {
    QString message;
    Run([&](TProbeMemberSearchForm* form) {
        form->LastName->setText(QStringLiteral("SMYTH"));
        form->SearchBtn->click();
        message = form->SearchMessage();
        form->BitBtn1->click();
    });
    EXPECT_EQ(message, "-- No matching records were found --");
}

TEST_F(MemberSearchTest, MaskedGovernmentNumbersFindTheirMember) {
    struct Case {
        const char* typed;
        int member;
    } cases[] = {
        {"XXX-XX-1234", 1},  // the last four digits, as a pattern on MEMBER_ID
        {"XXX-XX6-789", 2},  // the last four, split: LAST4 = 6789
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Local to the round and reset to 0, so a hit from the previous case cannot pass for this
        // one. The handler below refers to it and therefore has to be assigned anew each time.
        int chosenId = 0;
        dlg.SearchAction = saDoNothing;
        dlg.OnAfterRecordSelection = [&](QObject*, TDataSet& ds) { chosenId = ds.FieldByName("MEMBER_TABLE_ID")->AsInteger(); };
        const bool chosen = Run([&](TProbeMemberSearchForm* form) {
            form->MemberId->setText(QString::fromLatin1(c.typed));
            form->SearchBtn->click();
        });
        EXPECT_TRUE(chosen);
        EXPECT_EQ(chosenId, c.member);
    }
}

TEST_F(MemberSearchTest, NoCriteriaSearchesNothing) {
    // Starts as true so that only a real reading of the hidden grid can satisfy the check.
    bool gridVisible = true;
    Run([&](TProbeMemberSearchForm* form) {
        form->SearchBtn->click();
        gridVisible = form->tvndbGrid1->isVisible();
        EXPECT_FALSE(form->OKBitBtn->isEnabled());
        form->BitBtn1->click();
    });
    EXPECT_FALSE(gridVisible);
    EXPECT_TRUE(dlg.FieldValuesList().isEmpty());
}

TEST_F(MemberSearchTest, ExtraCriteriaJoinEverySearch) {
    // SMI alone matches two members, SMITH of DENVER and SMITHERS of BOULDER. The extra criterion
    // leaves one, so the search applies member 2 without a list.
    dlg.SetExtraFieldValues({QStringLiteral("CITY=BOULDER")});
    dlg.SearchAction = saDoNothing;
    int chosenId = 0;
    dlg.OnAfterRecordSelection = [&](QObject*, TDataSet& ds) { chosenId = ds.FieldByName("MEMBER_TABLE_ID")->AsInteger(); };
    EXPECT_TRUE(Run([](TProbeMemberSearchForm* form) {
        form->LastName->setText(QStringLiteral("SMI"));
        form->SearchBtn->click();
    }));
    EXPECT_EQ(chosenId, 2);
}

TEST_F(MemberSearchTest, StayOpenFormKeepsApplyingChoices) {
    dlg.DialogType = dtStayOnTop;
    dlg.SearchAction = saDoNothing;
    QList<int> chosen;
    dlg.OnAfterRecordSelection = [&](QObject*, TDataSet& ds) { chosen.append(ds.FieldByName("MEMBER_TABLE_ID")->AsInteger()); };
    // For this dialog type Run reports the choice while the form remains on screen.
    EXPECT_TRUE(Run([](TProbeMemberSearchForm* form) {
        form->LastName->setText(QStringLiteral("JONES"));
        form->SearchBtn->click();
    }));
    TProbeMemberSearchForm* form = Form();
    EXPECT_TRUE(form->isVisible());
    // Used directly, outside Run: the open form keeps serving searches, and each single match
    // fires the handler again, which gives 3 and then 4.
    form->LastName->setText(QStringLiteral("KNIGHT"));
    form->SearchBtn->click();
    EXPECT_EQ(chosen, (QList<int>{3, 4}));
    // A second run while the form is still open returns at once.
    EXPECT_EQ(form->ShowModal(), 5);
    form->BitBtn1->click();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MemberSearchTest, SearchErrorsHideTheFormAndReachTheCaller) {
    // Compares the numeric key with letters, which makes the search itself fail.
    dlg.SetExtraFieldValues({QStringLiteral("MEMBER_TABLE_ID>ABC")});
    EXPECT_ANY_THROW(Run([](TProbeMemberSearchForm* form) {
        form->LastName->setText(QStringLiteral("SMI"));
        form->SearchBtn->click();
    }));
    // The exception must not leave the form on screen, even though it ends the run early.
    EXPECT_FALSE(Form()->isVisible());
}

TEST_F(MemberSearchTest, AutomaticSortIsKeptOnlyForNameCriteria) {
    struct Case {
        const char* last;
        const char* first;
        const char* city;
        const char* sortDuringSearch;
    } cases[] = {
        {"SMI", "JO", "", "LAST_NAME"},
        {"", "", "DENVER", "CITY"},
    };
    dlg.SearchAction = saDoNothing;
    for (const Case& c : cases) {
        // The marker separates a handler that was never called from one that saw an empty sort
        // field.
        QString sort = QStringLiteral("unset");
        // The sort has to be read during the search, because the dialog clears a field it filled
        // in itself once the search is over.
        dlg.OnBeforeSearch = [&](QObject*, TDataSet&, QStringList&, TParams&, bool&) { sort = dlg.OrderByFieldName(); };
        Run([&](TProbeMemberSearchForm* form) {
            // The form is reused between runs, so writing all three boxes in each round keeps text
            // of an earlier case from joining the criteria.
            form->LastName->setText(QString::fromLatin1(c.last));
            form->FirstName->setText(QString::fromLatin1(c.first));
            form->City->setText(QString::fromLatin1(c.city));
            form->SearchBtn->click();
            // A search with exactly one match has already closed the form by now; cancel is needed
            // only when it is still open.
            if (form->isVisible())
                form->BitBtn1->click();
        });
        EXPECT_EQ(sort, QString::fromLatin1(c.sortDuringSearch)) << c.city;
    }
    // Two criteria that are not names: the sort the form filled in is dropped.
    QString sort = QStringLiteral("unset");
    // The handler left by the loop refers to a variable that is out of scope by now, so it has to
    // be replaced before the next Run.
    dlg.OnBeforeSearch = [&](QObject*, TDataSet&, QStringList&, TParams&, bool&) { sort = dlg.OrderByFieldName(); };
    Run([](TProbeMemberSearchForm* form) {
        form->City->setText(QStringLiteral("DENVER"));
        form->Suffix->setText(QStringLiteral("X"));
        form->SearchBtn->click();
        if (form->isVisible())
            form->BitBtn1->click();
    });
    EXPECT_EQ(sort, QString());
}

TEST_F(MemberSearchTest, TitleClicksSortAscendingThenDescending) {
    dlg.ShowSortFeature = true;
    QStringList orders;
    QString firstAfterAsc;
    QString firstAfterDesc;
    Run([&](TProbeMemberSearchForm* form) {
        form->LastName->setText(QStringLiteral("SMI"));
        form->SearchBtn->click();
        // The first click on a title sorts ascending and a second on the same title reverses it.
        // With the two SMI rows, BOULDER and then DENVER comes first.
        form->TitleButtonClick(QStringLiteral("CITY"));
        orders << form->CurrentSortOrder;
        // Sorting says nothing about which row is current, so the test goes to the first one
        // before reading the name.
        form->LocalSearchQuery->First();
        firstAfterAsc = form->LocalSearchQuery->FieldByName("LAST_NAME")->AsString();
        form->TitleButtonClick(QStringLiteral("CITY"));
        orders << form->CurrentSortOrder;
        form->LocalSearchQuery->First();
        firstAfterDesc = form->LocalSearchQuery->FieldByName("LAST_NAME")->AsString();
        form->BitBtn1->click();
    });
    EXPECT_EQ(orders, (QStringList{"ASC", "DESC"}));
    EXPECT_EQ(firstAfterAsc, "SMITHERS");  // BOULDER
    EXPECT_EQ(firstAfterDesc, "SMITH");    // DENVER
}

TEST_F(MemberSearchTest, EnteringASearchFieldWritesItsMatchIntoTheHint) {
    QString hint;
    QString again;
    Run([&](TProbeMemberSearchForm* form) {
        form->SearchControlEnter(form->Suffix);
        hint = form->Suffix->toolTip();
        // Entering the field a second time works on a tooltip that already holds the phrase, and
        // the count of 1 below shows it was not added again.
        form->SearchControlEnter(form->Suffix);
        again = form->Suffix->toolTip();
        form->BitBtn1->click();
    });
    EXPECT_EQ(hint, "Jr or Sr. Search for matches with NAME_SUFFIX -- Match from beginning. ");
    EXPECT_EQ(again.count(QStringLiteral("Search for matches with ")), 1);
}

} // namespace
