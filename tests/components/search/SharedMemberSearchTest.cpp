// The member searches that screens name: the inactive-member filter added once, the sound search as
// the office sets it, the search by part of the number with plain and enciphered numbers under the
// full-number right, the new-member button by the user's rights, and the Canadian captions.
#include "components/search/SharedSearchFixture.h"

#include "components/edits/DBPictureEdit.h"
#include "components/grid/tvnDBGrid.h"
#include "components/search/tvnSearchMember.h"
#include "components/search/tvnSearchMemberAux.h"
#include "db/sql/tvnQueryComponent.h"
#include "platform/data/Field.h"
#include "support/TestDatabaseName.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Three members serve all the tests: SMITH and JONES are active and SMITHERS is inactive, so a
// search for SMI tells by its result whether the inactive filter was applied.
class SharedMemberSearchTest : public SharedSearchFixture {
protected:
    void SetUp() override {
        SharedSearchFixture::SetUp();
        AddMember(1, QStringLiteral("123-45-6789"), QStringLiteral("SMITH"), QStringLiteral("JOHN"));
        AddMember(2, QStringLiteral("234-56-7890"), QStringLiteral("SMITHERS"), QStringLiteral("ANNA"), QStringLiteral("T"));
        AddMember(3, QStringLiteral("345-67-8901"), QStringLiteral("JONES"), QStringLiteral("MARY"));
    }
    // Letter case is ignored, so a filter written inactive_record is counted as well.
    static int Occurrences(const QString& text, const QString& part) {
        return int(text.count(part, Qt::CaseInsensitive));
    }
};

// One form goes through a series of searches with the box ticked and unticked, because the filter
// is kept in the dialog's extra field values and could pile up from one search to the next.
TEST_F(SharedMemberSearchTest, SearchAllNeverRepeatsTheInactiveFilterAndUntickingAddsItOnce) {
    Login();
    Options();
    // A filter line left twice by an earlier caller is cleaned up too.
    Dlg().SetExtraFieldValues({QStringLiteral("INACTIVE_RECORD=F"), QStringLiteral("inactive_record=F")});
    QStringList found;
    QStringList messages;
    QStringList extraAfter;
    int filterConditions = -1;
    Run<TtvnMemberSearchForm>([&](TtvnMemberSearchForm* form) {
        EXPECT_TRUE(form->SearchAllCBX->isHidden());
        EXPECT_TRUE(form->AltSearchAllCBX->isVisible());
        form->LastNameEdit->setText(QStringLiteral("SMI"));
        // The second click repeats the same search; a filter appended without looking for an
        // existing one would show up twice in the values read next.
        for (int i = 0; i < 2; ++i)
            form->SearchBtn->click();
        extraAfter = Dlg().ExtraFieldValues();
        const QString sql = form->LocalSearchQuery->SQL().join(u' ');
        // Counting starts at WHERE so that a mention of the column in the select list is not taken
        // for a condition.
        filterConditions = Occurrences(sql.mid(sql.indexOf(QStringLiteral(" WHERE "), 0, Qt::CaseInsensitive)),
                                       QStringLiteral("INACTIVE_RECORD"));
        // One active SMITH: chosen at once.
        found = Column(form, QStringLiteral("LAST_NAME"));
        // With the box ticked the filter has to go: SMIT now finds SMITH and the inactive
        // SMITHERS, hence the message about more than one record.
        form->AltSearchAllCBX->setChecked(true);
        form->LastNameEdit->setText(QStringLiteral("SMIT"));
        form->SearchBtn->click();
        // Appended to the earlier result, so found ends as SMITH from the first search followed by
        // SMITH and SMITHERS from this one.
        found += Column(form, QStringLiteral("LAST_NAME"));
        messages << form->SearchMessage();
        EXPECT_FALSE(Dlg().ExtraFieldValues().contains(QStringLiteral("INACTIVE_RECORD=F")));
        form->AltSearchAllCBX->setChecked(false);
        // SMITHE fits the inactive SMITHERS alone, so with the filter back the search is empty and
        // the message speaks of un-archived records.
        form->LastNameEdit->setText(QStringLiteral("SMITHE"));
        form->SearchBtn->click();
        messages << form->SearchMessage();
        // Another round of ticking and unticking, ending in a search without a match, must still
        // leave exactly one filter line.
        form->AltSearchAllCBX->setChecked(true);
        form->SearchBtn->click();
        form->AltSearchAllCBX->setChecked(false);
        form->LastNameEdit->setText(QStringLiteral("ZZZ"));
        form->SearchBtn->click();
        EXPECT_EQ(Dlg().ExtraFieldValues(), QStringList{QStringLiteral("INACTIVE_RECORD=F")});
        form->CancelClick();
    });
    EXPECT_EQ(extraAfter, QStringList{QStringLiteral("INACTIVE_RECORD=F")});
    EXPECT_EQ(filterConditions, 1);
    EXPECT_EQ(found, (QStringList{"SMITH", "SMITH", "SMITHERS"}));
    EXPECT_EQ(messages, (QStringList{"More than one record matches criteria",
                                     "-- No matches were found among un-archived records --"}));
}

// The same search runs with the option unset and then switched on. The second half builds its own
// dialog, so that its form is opened under the new option and not carried over from the first
// half.
TEST_F(SharedMemberSearchTest, TheSoundSearchFollowsTheOfficeOption) {
    Login();
    Options();
    // Both flags start as the opposite of what is expected, so the test fails if the callback
    // never runs.
    bool soundShown = true;
    bool manual = true;
    QStringList found;
    Run<TtvnMemberSearchForm>([&](TtvnMemberSearchForm* form) {
        soundShown = form->SoundCBX->isVisible();
        // A box ticked from an earlier day does not make a sound search the office switched off.
        form->SoundCBX->setChecked(true);
        // No stored name begins with SMYTH, so a row can be found by sound alone.
        form->LastNameEdit->setText(QStringLiteral("SMYTH"));
        form->SearchBtn->click();
        manual = form->MetaphoneManual;
        found = Column(form, QStringLiteral("LAST_NAME"));
        form->CancelClick();
    });
    EXPECT_FALSE(soundShown);
    EXPECT_FALSE(manual);
    EXPECT_TRUE(found.isEmpty());

    // The assignment destroys the dialog of the first half; a reference obtained from Dlg() before
    // this point must not be used afterwards.
    lookup_ = std::make_unique<TtvnDBLookupDlg>();
    TtvnDBLookupDlg& fresh = *lookup_;
    fresh.SearchFormClassName = QStringLiteral("TtvnMemberSearchForm");
    fresh.DataBaseName = TestDatabaseName();
    fresh.DataField = QStringLiteral("MEMBER_TABLE_ID");
    Options({{QStringLiteral("SoundSearchEnabled"), QStringLiteral("True")}});
    QString message;
    // The timer below has this object as its context and dies with it. Being declared after the
    // variables the callback writes to, it is destroyed before them.
    QObject run;
    fresh.OnShow = [&](QObject*, TtvnSearchForm* shown) {
        // The cast is unchecked and relies on the class name set on the dialog above.
        auto* form = static_cast<TtvnMemberSearchForm*>(shown);
        // The zero delay lets the dialog finish showing and enter its loop before the form is
        // driven. form is captured by value because the handler's local is gone by the time the
        // timer fires.
        QTimer::singleShot(0, &run, [&, form] {
            soundShown = form->SoundCBX->isVisible();
            form->SoundCBX->setChecked(true);
            form->LastNameEdit->setText(QStringLiteral("SMYTH"));
            form->SearchBtn->click();
            message = form->SearchMessage();
            found = Column(form, QStringLiteral("LAST_NAME"));
            form->CancelClick();
        });
    };
    fresh.Execute();
    EXPECT_TRUE(soundShown);
    // SMITH sounds like SMYTH; SMITHERS is inactive.
    EXPECT_EQ(message, "Sound Search in use. Records found: 1");
    EXPECT_EQ(found, QStringList{"SMITH"});
}

// The added PAUL makes two active SMITHs, so the count in the message can be told from a search
// that stopped at a single match.
TEST_F(SharedMemberSearchTest, TheSearchOpensOnLastNameAndASoundSearchSaysHowManyItFound) {
    AddMember(4, QStringLiteral("456-78-9012"), QStringLiteral("SMITH"), QStringLiteral("PAUL"));
    Login();
    Options({{QStringLiteral("SoundSearchEnabled"), QStringLiteral("True")}});
    struct TOpening {
        bool onLastName = false;
        std::string focus;  // what had it instead
        QString message;
    };
    // Typed as a person types: into whatever has the focus, the search started with Enter.
    auto search = [&](const QString& keys) {
        TOpening seen;
        Run<TtvnMemberSearchForm>([&](TtvnMemberSearchForm* form) {
            // Until the window is active the application may report no focus widget, and the check
            // of the opening focus would fail for the wrong reason.
            EXPECT_TRUE(QTest::qWaitForWindowActive(form));
            QWidget* focus = QApplication::focusWidget();
            seen.onLastName = focus && focus == form->LastNameEdit;
            // Class and object name of whatever had the focus, printed if the expectation fails; a
            // null focus widget is reported as nothing.
            seen.focus = focus ? (QString::fromLatin1(focus->metaObject()->className()) + u' ' + focus->objectName()).toStdString()
                               : std::string("nothing");
            // Keys go to the focused widget, so they are sent only when that is the name edit.
            // Otherwise typing could trigger some other control and blur the failure.
            if (seen.onLastName) {
                // setChecked ticks the box without moving the focus, so the keys that follow still
                // reach the name edit.
                form->SoundCBX->setChecked(true);
                QTest::keyClicks(focus, keys);
                QTest::keyClick(focus, Qt::Key_Return);
            }
            seen.message = form->SearchMessage();
            form->CancelClick();
        });
        return seen;
    };
    const TOpening first = search(QStringLiteral("smyth"));
    EXPECT_TRUE(first.onLastName) << first.focus;
    // Both active SMITHs sound like SMYTH; SMITHERS is inactive.
    EXPECT_EQ(first.message, "Sound Search in use. Records found: 2");
    // Opened again after a search by name, the name is where the typing goes.
    const TOpening again = search(QStringLiteral("jonez"));
    EXPECT_TRUE(again.onLastName) << again.focus;
    EXPECT_EQ(again.message, "Sound Search in use. Records found: 1");
}

// Each case checks three figures against each other: the count in the message, the rows the grid
// shows beside those the query holds, and the rows met when walking to the end.
TEST_F(SharedMemberSearchTest, ASoundSearchCountsEveryMatchWhetherItReadsThemAllOrTheServerCounts) {
    // 24 more SMITHs pass the first packet of rows; 1,100 more pass what the search reads ahead to
    // count, so the server counts the rest.
    struct TCase {
        int added;
        QString message;
    };
    const TCase cases[] = {{24, QStringLiteral("Sound Search in use. Records found: 25")},
                           {1100, QStringLiteral("Sound Search in use. Records found: 1101")}};
    int key = 100;
    // Counts the SMITHs stored so far, beginning with member 1 from SetUp.
    int total = 1;
    Login();
    Options({{QStringLiteral("SoundSearchEnabled"), QStringLiteral("True")}});
    for (const TCase& c : cases) {
        // The rows of the first case stay for the second, so only the difference is added: 24 - (1
        // - 1) = 24 rows at first, then 1100 - (25 - 1) = 1076, which gives 1101 with member 1.
        // key runs on across the cases, keeping ids and numbers unique.
        for (int i = 0; i < c.added - (total - 1); ++i, ++key)
            AddMember(key, QStringLiteral("900-00-%1").arg(key, 4, 10, QChar(u'0')), QStringLiteral("SMITH"),
                      QStringLiteral("F%1").arg(key));
        total = c.added + 1;
        QString message;
        int gridRows = -1;
        int heldRows = -1;
        int walked = -1;
        Run<TtvnMemberSearchForm>([&](TtvnMemberSearchForm* form) {
            form->SoundCBX->setChecked(true);
            form->LastNameEdit->setText(QStringLiteral("SMYTH"));
            form->SearchBtn->click();
            message = form->SearchMessage();
            // The rows read to count them are in the grid too.
            gridRows = form->tvndbGrid1->model()->rowCount();
            // Both counts are taken before Column walks the rows, since reading to the end could
            // fetch more rows and hide how many the search itself had brought in.
            heldRows = form->LocalSearchQuery->ViewCount();
            walked = int(Column(form, QStringLiteral("LAST_NAME")).size());
            form->CancelClick();
        });
        EXPECT_EQ(message, c.message) << c.added;
        EXPECT_EQ(gridRows, heldRows) << c.added;
        EXPECT_EQ(walked, total) << c.added;
    }
}

TEST_F(SharedMemberSearchTest, APartialNumberIsFoundAnywhereInPlainNumbers) {
    Login();
    Options();
    QStringList found;
    QString mask;
    Run<TtvnMemberSearchForm>([&](TtvnMemberSearchForm* form) {
        EXPECT_TRUE(form->PartialSSNCBX->isVisible());
        // click() emits clicked as a user's click would, which setChecked does not, so a handler
        // on either signal gets to run.
        form->PartialSSNCBX->click();
        // Read while the box is ticked: the picture expected then takes one digit and up to three
        // optional ones, as a part of a number may be that short.
        mask = form->IDEdit->Picture();
        form->IDEdit->setText(QStringLiteral("67"));
        form->SearchBtn->click();
        found = Column(form, QStringLiteral("MEMBER_TABLE_ID"));
        // Unticked, the same digits are the beginning of a number again.
        form->PartialSSNCBX->click();
        form->IDEdit->setText(QStringLiteral("345"));
        form->SearchBtn->click();
        found += Column(form, QStringLiteral("MEMBER_TABLE_ID"));
        form->CancelClick();
    });
    EXPECT_EQ(mask, "{#[#][#][#]}");
    // 123-45-6789 and 345-67-8901 hold "67"; the inactive 234-56-7890 is left out.
    EXPECT_EQ(found, (QStringList{"1", "3", "3"}));
}

// The refusal is checked in two ways: the query was never opened, and exactly one message with the
// expected text was shown.
TEST_F(SharedMemberSearchTest, APartialEncipheredNumberNeedsTheFullNumberRight) {
    Login();
    Options();
    Encipher(false);
    AddMember(4, QStringLiteral("456-78-9012"), QStringLiteral("KNIGHT"), QStringLiteral("ANN"), QStringLiteral("F"), true);
    AddMember(5, QStringLiteral("567-89-0123"), QStringLiteral("LANE"), QStringLiteral("LOIS"), QStringLiteral("F"), true);
    // Queued before the run, because the message box opens inside the click on the search button
    // and needs its answer ready.
    TDialogTestHook::Push(mrOk);  // the refusal
    bool ran = true;
    Run<TtvnMemberSearchForm>([&](TtvnMemberSearchForm* form) {
        EXPECT_TRUE(form->EncryptedSSN);
        form->PartialSSNCBX->click();
        // Without their dashes the numbers of members 4 and 5 both contain 8901, so there is
        // something the refused search could have found.
        form->IDEdit->setText(QStringLiteral("8901"));
        form->SearchBtn->click();
        // An open query without rows would also look like no result; Active tells a search that
        // did not run from one that found nothing.
        ran = form->LocalSearchQuery->Active();
        form->CancelClick();
    });
    EXPECT_FALSE(ran);
    // An assertion, not an expectation, because the next check indexes the first message and must
    // not run on an empty list.
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              "Full SSN Authorization is required to use the \"Search Partial SSN Anywhere\" option");
}

// Besides the matches, this checks what the search leaves behind: no clear number among the
// result's fields, no open transaction and no rows in the table of numbers.
TEST_F(SharedMemberSearchTest, APartialEncipheredNumberIsFoundWithTheRightAndTheNumbersGoWithTheSearch) {
    Login();
    Options();
    Encipher(true);
    AddMember(4, QStringLiteral("456-78-9012"), QStringLiteral("KNIGHT"), QStringLiteral("ANN"), QStringLiteral("F"), true);
    AddMember(5, QStringLiteral("567-89-0123"), QStringLiteral("LANE"), QStringLiteral("LOIS"), QStringLiteral("F"), true);
    QStringList found;
    QStringList shownIds;
    bool madeTable = false;
    bool clearNumberColumn = true;
    Run<TtvnMemberSearchForm>([&](TtvnMemberSearchForm* form) {
        // Member 3 was added without the last argument; its plain 345-67-8901 also contains 01,
        // yet it is not among the expected rows.
        form->PartialSSNCBX->click();
        // "01" lies inside both enciphered numbers; only their masks are in MEMBER_ID.
        form->IDEdit->setText(QStringLiteral("01"));
        form->SearchBtn->click();
        found = Column(form, QStringLiteral("MEMBER_TABLE_ID"));
        shownIds = Column(form, QStringLiteral("MEMBER_ID"));
        madeTable = form->SSNTempTableCreated;
        // True if the result carries a GOV_ID field; it starts as true so that a callback that
        // never runs fails the test.
        clearNumberColumn = form->LocalSearchQuery->FindField(QStringLiteral("GOV_ID")) != nullptr;
        form->CancelClick();
    });
    EXPECT_TRUE(madeTable);
    // Both lists are sorted because the order of the matches is not part of this check.
    found.sort();
    shownIds.sort();
    EXPECT_EQ(found, (QStringList{"4", "5"}));
    // The masks keep the last four digits and put zeros before them: 567-89-0123 is shown as
    // 000-00-0123.
    EXPECT_EQ(shownIds, (QStringList{"000-00-0123", "000-00-9012"}));
    EXPECT_FALSE(clearNumberColumn);
    // The deciphered numbers lived only in the search's transaction.
    EXPECT_FALSE(connection_->InTransaction());
    // A query of its own, opened after the dialog has closed, counts what is left in the table.
    TQuery left;
    left.SetDatabaseName(TestDatabaseName());
    left.SetSQL({QStringLiteral("select count(*) from MEMBER_GOV_ID")});
    left.Open();
    EXPECT_EQ(left.Fields().Field(0)->AsInteger(), 0);
}

// The cases vary the user, the staff level, the dialog's object name and the option, and compare
// whether the button is enabled. It must be visible in all of them, so lacking the right greys it
// and does not hide it.
TEST_F(SharedMemberSearchTest, TheNewButtonFollowsTheUsersRights) {
    struct Case {
        const char* user;
        int level;
        const char* dialogName;
        bool allowNew;
        bool enabled;
    };
    // JANE at level 1 is refused and at level 2 allowed, and SYSDBA is allowed at level 0. The
    // fourth case has JANE at level 1 again, but with the option on and the dialog named
    // PrimaryGrievantSearchDlg, and there the button is enabled.
    const Case cases[] = {
        {"JANE", 1, "", false, false},
        {"JANE", 2, "", false, true},
        {"SYSDBA", 0, "", false, true},
        {"JANE", 1, "PrimaryGrievantSearchDlg", true, true},
        {"JANE", 2, "PrimaryGrievantSearchDlg", false, true},
    };
    for (const Case& c : cases) {
        // Rows of the previous case would otherwise still be there when the next user logs in and
        // the options are read.
        db_->Exec(QStringLiteral("delete from STAFF"));
        db_->Exec(QStringLiteral("delete from OPTION_VALUE"));
        StaffLevel(QString::fromLatin1(c.user), c.level);
        Login(QString::fromLatin1(c.user));
        Options({{QStringLiteral("AllowNewMemberRecord"), c.allowNew ? QStringLiteral("True") : QStringLiteral("False")}});
        lookup_ = std::make_unique<TtvnDBLookupDlg>();
        TtvnDBLookupDlg& run = *lookup_;
        // The object name is an input of the case, so it is set before the dialog is executed.
        run.setObjectName(QString::fromLatin1(c.dialogName));
        run.SearchFormClassName = QStringLiteral("TtvnMemberSearchForm");
        run.DataBaseName = TestDatabaseName();
        run.fSearchAndGo = true;
        // Starts as the wrong answer for the case, so that a form that never appeared cannot pass.
        bool enabled = !c.enabled;
        bool visible = false;
        QObject guard;
        run.OnShow = [&](QObject*, TtvnSearchForm* shown) {
            auto* form = static_cast<TtvnMemberSearchForm*>(shown);
            QTimer::singleShot(0, &guard, [&, form] {
                enabled = form->AltInsertButton->isEnabled();
                visible = form->AltInsertButton->isVisible();
                form->CancelClick();
            });
        };
        run.Execute();
        EXPECT_EQ(enabled, c.enabled) << c.user << " " << c.level << " " << c.dialogName;
        EXPECT_TRUE(visible);
        // The dialog goes first, then the global option form and the connection, so nothing left
        // of it refers to what is taken away after it. The next pass starts again from Login and
        // Options.
        lookup_.reset();
        SetGlobalOptionForm(nullptr);
        connection_.reset();
    }
    // The loop leaves lookup_ empty; a new dialog is put back so that the fixture does not end the
    // test with a null one.
    lookup_ = std::make_unique<TtvnDBLookupDlg>();
}

// The option changes four texts at once: the label, the input picture, the hint and the title of
// the first grid column.
TEST_F(SharedMemberSearchTest, ACanadianLocalSearchesSINs) {
    Login();
    Options({{QStringLiteral("IsCanada"), QStringLiteral("True")}});
    QString label, mask, hint, title;
    Run<TtvnMemberSearchForm>([&](TtvnMemberSearchForm* form) {
        label = form->SSNLabel->text();
        mask = form->IDEdit->Picture();
        hint = form->HintLabel->text();
        // value(0) yields an empty line if no columns are selected, so a missing column fails the
        // title check instead of reading out of range.
        title = TtvnDBGrid::ColumnLineTitle(form->tvndbGrid1->Selected().value(0));
        form->CancelClick();
    });
    EXPECT_EQ(label, "SIN");
    EXPECT_EQ(mask, "{### ### ###,###-##-####,xxx xx# ###}");
    EXPECT_EQ(hint, "Type an X to search for Last 4 of SIN");
    EXPECT_EQ(title, "SIN");
}

TEST_F(SharedMemberSearchTest, TheAuxiliarySearchShowsTheMailingColumns) {
    Login();
    Options();
    // The name is changed before Run so that the form shown is of the class the callback takes.
    Dlg().SearchFormClassName = QStringLiteral("TtvnMemberAuxSearchForm");
    QStringList routes;
    QStringList cities;
    Run<TtvnMemberAuxSearchForm>([&](TtvnMemberAuxSearchForm* form) {
        // JONES is the only last name beginning with J, so one row is enough to check both
        // columns.
        form->LastNameEdit->setText(QStringLiteral("J"));
        form->SearchBtn->click();
        routes = Column(form, QStringLiteral("CARRIER_ROUTE"));
        cities = Column(form, QStringLiteral("CITY"));
        form->CancelClick();
    });
    EXPECT_EQ(routes, QStringList{"C001"});
    EXPECT_EQ(cities, QStringList{"DENVER"});
}

}  // namespace
