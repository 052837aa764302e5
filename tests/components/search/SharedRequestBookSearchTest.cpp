// The request, employer and registration searches: the request order by what was typed, open
// requests only (an empty search included), closed requests greyed, the employer search's inactive
// filter, the registrations of the offer screen's book with their calculated columns, and the
// registry that finds every shared form by name in any letter case.
#include "components/search/SharedSearchFixture.h"

#include "components/edits/DBPictureEdit.h"
#include "components/grid/tvnDBGrid.h"
#include "components/search/JRtvnSearchBook.h"
#include "components/search/tvnOVExpSearchEmployer.h"
#include "components/search/tvnSearchBook.h"
#include "components/search/tvnSearchFormRegistry.h"
#include "components/search/tvnSearchRequest.h"
#include "framework/controls/RadioGroup.h"
#include "platform/data/Field.h"
#include "support/TestDatabaseName.h"

#include <QApplication>
#include <QCheckBox>

namespace {

// Three employers and four requests, one request closed and one employer inactive, give each
// filter something to leave out.
class SharedRequestSearchTest : public SharedSearchFixture {
protected:
    void SetUp() override {
        SharedSearchFixture::SetUp();
        // The first element spells out std::tuple and so fixes the element type of the list; the
        // other braces convert to it. All three employers get the same tax id, so a search by it
        // can tell them apart by the inactive flag alone.
        for (const auto& [code, name, inactive] : {std::tuple{"ACME", "ACME BUILDERS", "F"}, {"BOLT", "BOLT ELECTRIC", "F"},
                                                  {"OLDCO", "OLD COMPANY", "T"}})
            db_->Exec(QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, TAX_ID_STRING, INACTIVE_RECORD) "
                                     "values (?, ?, '12-345', ?)"),
                      {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(inactive)});
        // The dates do not follow the ids, so newest first cannot be confused with id order: it
        // gives 104, 102, 103, 101. Request 102 is the closed one.
        const struct {
            int key, id;
            const char *employer, *worksite, *date, *status;
        } requests[] = {
            {1, 101, "ACME", "NORTH", "2024-03-01", "ACTIVE"}, {2, 102, "ACME", "SOUTH", "2024-03-05", "CLOSED"},
            {3, 103, "BOLT", "NORTH", "2024-03-03", "ACTIVE"}, {4, 104, "ACME", "NORTH", "2024-03-09", "ACTIVE"},
        };
        for (const auto& r : requests)
            db_->Exec(QStringLiteral("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, EMPLOYER_CODE, WORKSITE_CODE, "
                                     "REQUEST_DATE, REQUEST_STATUS_CODE, JOB_CLASS_CODE) values (?, ?, ?, ?, ?, ?, 'OPER')"),
                      {r.key, r.id, QString::fromLatin1(r.employer), QString::fromLatin1(r.worksite),
                       QDate::fromString(QString::fromLatin1(r.date), Qt::ISODate), QString::fromLatin1(r.status)});
        // The base SetUp has run by now; a test that wants another form overrides these two
        // settings afterwards.
        Dlg().SearchFormClassName = QStringLiteral("TRequestSearchForm");
        Dlg().DataField = QStringLiteral("JOB_REQUEST_TABLE_ID");
    }
};

// RequestSearchOrder is called directly, without a form or a database.
TEST(RequestSearchOrderTest, TheOrderFollowsWhatWasTyped) {
    struct Case {
        const char *id, *name, *code, *worksite;
        QStringList order;
    };
    // A request id outranks everything else, as the first case shows. Otherwise the employer name
    // is preferred to the code, the worksite follows whichever of them was typed, and the date
    // comes last, newest first. With nothing typed the date stands alone and without its table
    // name.
    const Case cases[] = {
        {"101", "ACME", "ACME", "NORTH", {"JOB_REQUEST_ID", "JOB_REQUEST.REQUEST_DATE DESC"}},
        {"", "ACME", "ACME", "", {"EMPLOYER_NAME", "JOB_REQUEST.REQUEST_DATE DESC"}},
        {"", "", "ACME", "", {"EMPLOYER_CODE", "JOB_REQUEST.REQUEST_DATE DESC"}},
        {"", "ACME", "", "NORTH", {"EMPLOYER_NAME", "WORKSITE_CODE", "JOB_REQUEST.REQUEST_DATE DESC"}},
        {"", "", "", "NORTH", {"WORKSITE_CODE", "JOB_REQUEST.REQUEST_DATE DESC"}},
        {"", "", "", "", {"REQUEST_DATE DESC"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RequestSearchOrder(c.id, c.name, c.code, c.worksite), c.order) << c.name << c.code << c.worksite;
}

// One form runs the three searches in turn, and the ids are compared after the dialog has closed.
TEST_F(SharedRequestSearchTest, TheStatementIsOrderedByWhatWasTyped) {
    Login();
    Options();
    struct Case {
        const char *code, *worksite;
        QStringList requests;
    };
    // ACME's requests at NORTH newest first; every request at NORTH newest first; ACME's by worksite.
    const Case cases[] = {
        {"ACME", "NORTH", {"104", "101"}},
        {"", "NORTH", {"104", "103", "101"}},
        {"ACME", "", {"104", "102", "101"}},
    };
    std::vector<QStringList> found;
    QString orderBy;
    Run<TRequestSearchForm>([&](TRequestSearchForm* form) {
        // Both edits are set in each pass, to an empty text where the case has none, so nothing
        // typed for the case before it remains.
        for (const Case& c : cases) {
            form->EmployerCodeEdit->setText(QString::fromLatin1(c.code));
            form->WorksiteCodeEdit->setText(QString::fromLatin1(c.worksite));
            form->SearchBtn->click();
            // With only ACME typed the rows come by employer code and then by date, newest first:
            // 104 of March 9, 102 of March 5, 101 of March 1.
            found.push_back(Column(form, QStringLiteral("JOB_REQUEST_ID")));
        }
        // The query still holds the statement of the last case, ACME without a worksite, which is
        // why the checks below look for EMPLOYER_CODE.
        const QString sql = form->LocalSearchQuery->SQL().join(u' ');
        // simplified() folds line breaks and repeated blanks into single ones, so the comparison
        // of the ending does not depend on the layout of the statement.
        orderBy = sql.mid(sql.indexOf(QStringLiteral("ORDER BY"), 0, Qt::CaseInsensitive)).simplified();
        form->CancelClick();
    });
    // Has to hold before the loop indexes both lists by the same i.
    ASSERT_EQ(found.size(), std::size(cases));
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(found[i], cases[i].requests) << i;
    EXPECT_TRUE(orderBy.contains(QStringLiteral("EMPLOYER_CODE"), Qt::CaseInsensitive)) << orderBy.toStdString();
    EXPECT_TRUE(orderBy.endsWith(QStringLiteral("REQUEST_DATE DESC"), Qt::CaseInsensitive)) << orderBy.toStdString();
}

TEST_F(SharedRequestSearchTest, OpenRequestsOnlyRunsEvenWithNothingTypedAndClosedOnesAreGreyed) {
    Login();
    Options();
    QStringList open;
    QStringList all;
    QStringList extra;
    // A default QColor is invalid, so a background that CalcRowColors leaves alone can be told
    // from one it sets.
    QColor closedBackground;
    QColor openBackground;
    Run<TRequestSearchForm>([&](TRequestSearchForm* form) {
        form->cbActiveOnly->setChecked(true);
        form->SearchBtn->click();
        // The same search again: the extra values read below must hold the open-only condition
        // once, not twice.
        form->SearchBtn->click();
        open = Column(form, QStringLiteral("JOB_REQUEST_ID"));
        // Taken while the box is still ticked; unticking it and searching again must remove the
        // condition, which the last check of the test confirms.
        extra = Dlg().ExtraFieldValues();
        form->cbActiveOnly->setChecked(false);
        form->EmployerCodeEdit->setText(QStringLiteral("ACME"));
        form->SearchBtn->click();
        all = Column(form, QStringLiteral("JOB_REQUEST_ID"));
        // Row 1 is the closed 102 (ACME's requests newest first); the current row is row 0.
        QColor text = Qt::black;
        form->CalcRowColors(1, false, closedBackground, text);
        // Request 104 in row 0 is active, so its background is expected to stay invalid.
        form->CalcRowColors(0, false, openBackground, text);
        form->CancelClick();
    });
    EXPECT_EQ(open, (QStringList{"104", "103", "101"}));
    EXPECT_EQ(extra, QStringList{TRequestSearchForm::kOpenOnly});
    EXPECT_EQ(all, (QStringList{"104", "102", "101"}));
    EXPECT_EQ(closedBackground, QApplication::palette().color(QPalette::Button));
    EXPECT_FALSE(openBackground.isValid());
    EXPECT_TRUE(Dlg().ExtraFieldValues().isEmpty());
}

// SetUp prepares the dialog for requests, so the form and the key field are both replaced before
// the run.
TEST_F(SharedRequestSearchTest, TheEmployerSearchLeavesInactiveEmployersOutUnlessAllAreSearched) {
    Login();
    Options();
    Dlg().SearchFormClassName = QStringLiteral("TtvnOVExpEmployerSearchForm");  // as the request screen writes it
    Dlg().DataField = QStringLiteral("EMPLOYER_CODE");
    QStringList active;
    QStringList all;
    Run<TtvnOvExpEmployerSearchForm>([&](TtvnOvExpEmployerSearchForm* form) {
        // Every employer has the tax id 12-345, so all three match and only the box decides
        // whether OLDCO is listed.
        form->TaxIdEdit->setText(QStringLiteral("12"));
        form->SearchBtn->click();
        active = Column(form, QStringLiteral("EMPLOYER_CODE"));
        form->SearchAllCBX->setChecked(true);
        form->SearchBtn->click();
        all = Column(form, QStringLiteral("EMPLOYER_CODE"));
        form->CancelClick();
    });
    EXPECT_EQ(active, (QStringList{"ACME", "BOLT"}));
    EXPECT_EQ(all, (QStringList{"ACME", "BOLT", "OLDCO"}));
}

// The registration offer screen as the book search sees it: it owns the dialog and publishes its
// current book.
class TOfferScreen : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString CurrentBookName MEMBER bookName)
    Q_PROPERTY(int CurrentBookPriorityNumber MEMBER bookNumber)
public:
    // Of the registrations stored below, 501 is the only active one in this book, which lets the
    // Current choice end in a single match.
    QString bookName = QStringLiteral("INSIDE");
    int bookNumber = 1;
};

// Two available applicants hold four registrations spread over three books.
class SharedBookSearchTest : public SharedSearchFixture {
protected:
    void SetUp() override {
        SharedSearchFixture::SetUp();
        AddMember(1, QStringLiteral("123-45-6789"), QStringLiteral("SMITH"), QStringLiteral("JOHN"));
        AddMember(2, QStringLiteral("234-56-7890"), QStringLiteral("SMITHERS"), QStringLiteral("ANNA"));
        // Gives each member a card number made from the key, C1 and C2.
        db_->Exec(QStringLiteral("update MEMBER set CARD_NUMBER = 'C' || MEMBER_TABLE_ID"));
        db_->Exec(QStringLiteral("insert into REFERRAL_STATUS_CODE (REFERRAL_STATUS_CODE, AVAILABLE) values ('OOW', 'T')"));
        db_->Exec(QStringLiteral("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE) values (1, 'OOW')"));
        db_->Exec(QStringLiteral("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE) values (2, 'OOW')"));
        // Registration 502 shares the book name with 501 and 601 shares the book number, so a
        // search that compared just one of the two would list too many. 499 differs by being
        // inactive.
        const struct {
            int key, member;
            const char* book;
            int number, registration;
            const char* active;
        } registrations[] = {
            {10, 1, "INSIDE", 1, 501, "T"}, {11, 2, "INSIDE", 2, 502, "T"}, {12, 2, "OUTSIDE", 1, 601, "T"}, {13, 1, "INSIDE", 2, 499, "F"},
        };
        for (const auto& r : registrations)
            db_->Exec(QStringLiteral("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
                                     "BOOK_PRIORITY_NUMBER, REGISTRATION_NUMBER, ACTIVE_REGISTRATION) values (?, ?, ?, ?, ?, ?)"),
                      {r.key, r.member, QString::fromLatin1(r.book), r.number, r.registration, QString::fromLatin1(r.active)});
    }
};

// The same name is searched twice, first over all books and then within the current one, so the
// difference in the results comes from the book choice alone.
TEST_F(SharedBookSearchTest, CurrentKeepsTheSearchToTheOfferScreensBook) {
    Login();
    Options();
    TOfferScreen screen;
    // The dialog is built with the screen as its owner before it is run, since the book search
    // takes the current book from there.
    lookup_ = std::make_unique<TtvnDBLookupDlg>(&screen);
    TtvnDBLookupDlg& run = *lookup_;
    run.SearchFormClassName = QStringLiteral("TtvnBookSearchForm");
    run.DataBaseName = TestDatabaseName();
    run.DataField = QStringLiteral("REGISTRATION_TABLE_ID");
    QStringList current;
    QStringList everyBook;
    QStringList titles;
    QStringList names;
    int statusChoice = -1;
    bool chosen = false;
    QObject guard;
    run.OnShow = [&](QObject*, TtvnSearchForm* shown) {
        auto* form = static_cast<TtvnBookSearchForm*>(shown);
        QTimer::singleShot(0, &guard, [&, form] {
            // Read before anything is touched, to catch the choice the form opens with.
            statusChoice = form->ApplicantStatusRadioGroup->ItemIndex();
            // SMITH is also the beginning of SMITHERS, so the registrations of both members match.
            form->LastNameEdit->setText(QStringLiteral("SMITH"));
            form->BookChoiceRadioGroup->SetItemIndex(0);
            form->SearchBtn->click();
            everyBook = Column(form, QStringLiteral("REGISTRATION_NUMBER"));
            titles = Column(form, QStringLiteral("BookTitle"));
            names = Column(form, QStringLiteral("FullName"));
            // Current: one registration, chosen at once.
            form->BookChoiceRadioGroup->SetItemIndex(1);
            form->SearchBtn->click();
            current = Column(form, QStringLiteral("REGISTRATION_NUMBER"));
            // No cancel follows: the single match closes the dialog with a choice, which is also
            // why Execute is expected to return true.
            chosen = form->ShowResult == 1;
        });
    };
    EXPECT_TRUE(run.Execute());
    // screen is a local of this test while lookup_ belongs to the fixture, so the dialog is
    // destroyed here, before its owner goes out of scope.
    lookup_.reset();
    EXPECT_TRUE(chosen);
    EXPECT_EQ(statusChoice, 1);
    // The active registrations of INSIDE book 1 (the inactive 499 is never listed), and of every book.
    EXPECT_EQ(current, QStringList{"501"});
    // Sorted because the order of registrations across books is not what is being checked.
    everyBook.sort();
    EXPECT_EQ(everyBook, (QStringList{"501", "502", "601"}));
    titles.sort();
    // BookTitle joins the name and the bracketed number with two blanks, so the spacing in these
    // texts matters.
    EXPECT_EQ(titles, (QStringList{"INSIDE  [1]", "INSIDE  [2]", "OUTSIDE  [1]"}));
    EXPECT_TRUE(names.contains(QStringLiteral("SMITH, JOHN"))) << names.join(u'|').toStdString();
}

// With DisplayAvailableOnly set to False the form opens on status choice 0, where the test above,
// which leaves the option unset, expects 1.
TEST_F(SharedBookSearchTest, RegistrationNumbersAreSearchedAndTheStatusChoiceFollowsTheOption) {
    Login();
    Options({{QStringLiteral("DisplayAvailableOnly"), QStringLiteral("False")}});
    Dlg().SearchFormClassName = QStringLiteral("TtvnBookSearchForm");
    Dlg().DataField = QStringLiteral("REGISTRATION_TABLE_ID");
    int statusChoice = -1;
    QStringList found;
    Run<TtvnBookSearchForm>([&](TtvnBookSearchForm* form) {
        statusChoice = form->ApplicantStatusRadioGroup->ItemIndex();
        // No offer screen owns the dialog: Current leaves the books alone.
        form->RegistrationNumberEdit->setText(QStringLiteral("601"));
        form->SearchBtn->click();
        found = Column(form, QStringLiteral("BOOK_NAME"));
        form->CancelClick();
    });
    EXPECT_EQ(statusChoice, 0);
    EXPECT_EQ(found, QStringList{"OUTSIDE"});
}

// The list holds the employer form in two spellings, Ov and OV, and the request form in small
// letters. The unknown name at the end shows that the lookup does not simply accept whatever it is
// given.
TEST(SharedSearchRegistryTest, EverySharedFormIsFoundByNameInAnyCase) {
    for (const char* name : {"TtvnMemberSearchForm", "TtvnMemberAuxSearchForm", "TtvnOvExpEmployerSearchForm",
                             "TtvnOVExpEmployerSearchForm", "TRequestSearchForm", "TtvnBookSearchForm", "trequestsearchform"})
        EXPECT_TRUE(bool(FindSearchFormClass(QString::fromLatin1(name)))) << name;
    EXPECT_FALSE(bool(FindSearchFormClass(QStringLiteral("TNoSuchSearchForm"))));
}

}  // namespace

#include "SharedRequestBookSearchTest.moc"
