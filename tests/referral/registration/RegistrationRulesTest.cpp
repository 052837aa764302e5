// Registering a member on out-of-work books: the loaded applicant, the save with its places, numbers,
// activities, status and re-sign deadline in one transaction, the number confirmations, and two
// workstations registering on one book at once.
#include "referral/registration/RegisterForm.h"
#include "referral/registration/RegistrationHost.h"
#include "referral/registration/RegistrationMailer.h"
#include "referral/registration/RegistrationRules.h"
#include "shell/referral/RegistrationServices.h"

#include "framework/registry/FormClassRegistry.h"
#include "records/referral/ReferralHost.h"
#include "records/referral/RegistrationScreenHook.h"
#include "records/outputs/MemberReportViewer.h"
#include "support/shell/ShellFixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Records what the rules asked and told; answers as set.
class TRecordingHost : public IRegistrationHost {
public:
    // One answer serves all questions of a test: with yes set, the status, mail and receipt
    // questions are all agreed to. The text is kept first, so a refused question is recorded as
    // well.
    bool Ask(const QString& text, TMsgDlgType) override {
        asked.push_back(text);
        return yes;
    }
    void Tell(const QString& text, TMsgDlgType type) override {
        told.push_back(text);
        types.push_back(type);
    }
    // indexOf gives -1 for a pick that is not on offer, and that counts as a cancelled choice.
    // With "CRANE [1]" as pick and sole offer, chosen becomes 0 and the result is true.
    bool ChooseBook(const QStringList& books, int& chosen) override {
        offered = books;
        chosen = int(books.indexOf(pick));
        return chosen >= 0;
    }
    // The default member 0 stands for a cancelled search; a test sets a positive key to have a
    // member found.
    bool ChooseMember(int& memberTableID) override {
        memberTableID = member;
        return member > 0;
    }
    // A nextNumber of 0 keeps the preset as a person pressing OK would: with 100 expected the
    // answer is 100, while nextNumber 501 answers 501 whatever was expected.
    int NextRegistrationNumber(const QString& text, int expected) override {
        numberTexts.push_back(text);
        presets.push_back(expected);
        return nextNumber ? nextNumber : expected;
    }
    bool yes = false;
    int member = 0;
    int nextNumber = 0;
    QString pick;
    QStringList offered;
    // The entry at an index of numberTexts belongs to the same index of presets, and told and
    // types go together likewise, since each pair is filled in one call.
    std::vector<QString> asked, told, numberTexts;
    std::vector<TMsgDlgType> types;
    std::vector<int> presets;
};

// Keeps the reports asked for instead of showing them.
class TRecordingViewer : public IMemberReportViewer {
public:
    void Run(const TReportRequest& request) override { requests.push_back(request); }
    std::vector<TReportRequest> requests;
};

// Drops what the drag of a grid's row carries onto the other grid, as the pointer's release does.
void DropRow(QTableWidget* from, int row, QTableWidget* onto) {
    QMimeData data;
    // The payload names the source grid and the row, as in "name:1" for row 1, under the form's
    // own MIME type. The row is the one at the moment of the drop, so callers count rows after the
    // earlier drops.
    data.setData(TRegisterForm::kRowMimeType, (from->objectName() + u':' + QString::number(row)).toUtf8());
    const QPointF at(10, 10);
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Sent to the viewport, where a table receives its drops. sendEvent returns after the
    // handling, so the events and the mime data can live on the stack.
    QApplication::sendEvent(onto->viewport(), &enter);
    // A grid refuses its own rows already on entering. The drop is sent all the same, so its
    // handling has to leave such a row alone too. A greyed row from the other grid is accepted
    // here and turned down at the drop.
    EXPECT_EQ(enter.isAccepted(), from != onto);
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(onto->viewport(), &drop);
}

// Keeps the mails instead of sending them.
class TRecordingMailer : public IRegistrationMailer {
public:
    void Send(const QString& to, const QString& subject, const QString& body) override { mails.push_back({to, subject, body}); }
    std::vector<std::vector<QString>> mails;
};

// Gives each test the same start: member 7 registered on WIRE and qualified for four names, member
// 8 without an applicant row, and the rules working against a recording host. Fixture
// registrations use negative keys, so "REGISTRATION_TABLE_ID > 0" finds what a save has written.
class Registration : public ShellFixture {
protected:
    void SetUp() override {
        // The base goes first, as the statements below need its database.
        ShellFixture::SetUp();
        Exec("insert into MEMBER (MEMBER_TABLE_ID, FIRST_NAME_MIXED, LAST_NAME_MIXED, EMPLOYER_CODE, WORKSITE_CODE) "
             "values (7, 'Ann', 'Lee', 'ACME', 'W1')");
        // Has no JOB_APPLICANT row, which the loading test relies on to see one being made.
        Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME_MIXED) values (8, 'Other')");
        Exec("insert into JOB_APPLICANT (MEMBER_TABLE_ID) values (7)");
        for (const char* name : {"INSIDE", "OUTSIDE", "TREE", "WIRE"}) {
            Exec("insert into BOOK_NAME (BOOK_NAME) values (?)", {QString::fromLatin1(name)});
            // The last number sits one below the range, so the next to be issued is its beginning:
            // 99 + 1 = 100 here.
            Book(name, 1, 100, 199, 99);
            // A range of three numbers, 500 to 502, short enough for a test to reach its end with
            // one registration.
            Book(name, 2, 500, 502, 499);
        }
        // Member 7 stands on WIRE already and is qualified for three free books beside it.
        Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
             "BOOK_PRIORITY_NUMBER, ACTIVE_REGISTRATION, APPLICANT_PRIORITY_NUMBER) values (-1, 7, 'WIRE', 1, 'T', 1)");
        // Inserted out of name order, so the order INSIDE, OUTSIDE, TREE, WIRE found after loading
        // cannot simply be the order of these inserts.
        for (const char* name : {"TREE", "INSIDE", "OUTSIDE", "WIRE"})
            Qualify(7, name, 1);
        // The rules are built on the services, so the services are made first and TearDown lets
        // them go last.
        services_ = std::make_unique<TRegistrationServices>(Station());
        rules_ = std::make_unique<TRegistrationRules>(Station(), *services_, host_);
    }
    void TearDown() override {
        // Both work on the station the base class provides, so they have to be gone before the
        // base is torn down.
        rules_.reset();
        services_.reset();
        ShellFixture::TearDown();
    }
    void Book(const char* name, int number, int begin, int end, int last) {
        Exec("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER, REGISTRATION_RANGE_BEGIN, REGISTRATION_RANGE_END, "
             "LAST_NUMBER_ASSIGNED) values (?, ?, ?, ?, ?)",
             {QString::fromLatin1(name), number, begin, end, last});
    }
    void Qualify(int member, const char* name, int number) {
        Exec("insert into QUALIFIED_BOOKS (MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER) values (?, ?, ?)",
             {member, QString::fromLatin1(name), number});
    }
    // Reads the stored counter, which is one below the next number to be issued; an empty value
    // would read as 0.
    int LastAssigned(const char* name, int number) {
        return Scalar("select LAST_NUMBER_ASSIGNED from BOOK where BOOK_NAME = ? and BOOK_PRIORITY_NUMBER = ?",
                      {QString::fromLatin1(name), number})
            .toInt();
    }
    // AutoSign "T" marks a book the applicant can still be registered on. The loaded order is
    // kept, so front() is INSIDE with the standard data, and changing a returned entry leaves the
    // applicant untouched.
    std::vector<TQualifiedBook> Free(const TApplicant& applicant) {
        std::vector<TQualifiedBook> free;
        for (const TQualifiedBook& b : applicant.Qualified)
            if (b.AutoSign == "T")
                free.push_back(b);
        return free;
    }
    TApplicant Load(int member = 7) {
        TApplicant applicant;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot stand in
        // a function that returns one. After a failed load the caller still gets an applicant,
        // with the failure noted.
        EXPECT_TRUE(rules_->LoadApplicant(member, applicant));
        return applicant;
    }

    // Assigning a new TRecordingHost to this member clears the records but keeps the object in
    // place, so the rules go on talking to the same host between the cases of a loop.
    TRecordingHost host_;
    std::unique_ptr<TRegistrationServices> services_;
    std::unique_ptr<TRegistrationRules> rules_;
};

TEST_F(Registration, LoadingGreysTheRegisteredBookNameAndPricesEachFreeBook) {
    const TApplicant applicant = Load();
    EXPECT_EQ(applicant.FullName, "Ann Lee");
    ASSERT_EQ(applicant.Registered.size(), 1u);
    EXPECT_EQ(applicant.Registered[0].BookName, "WIRE");
    ASSERT_EQ(applicant.Qualified.size(), 4u);
    EXPECT_EQ(applicant.Qualified[0].BookName, "INSIDE") << "kept in book-name order";
    EXPECT_EQ(applicant.Qualified[3].BookName, "WIRE");
    // The mark goes by the name: a registration on any WIRE book greys the qualification.
    EXPECT_EQ(applicant.Qualified[3].AutoSign, "F") << "the member stands on WIRE already";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(applicant.Qualified[i].AutoSign, "T");
        // The number offered is LAST_NUMBER_ASSIGNED + 1, here 99 + 1; nobody stands on these
        // books, which makes the estimated place 1.
        EXPECT_EQ(applicant.Qualified[i].RegistrationNumber, 100);
        EXPECT_EQ(applicant.Qualified[i].EstimatedPosition, 1);
        EXPECT_TRUE(applicant.Qualified[i].RegistrationDate.isValid());
    }

    // A member without an applicant row gets one, "UNEMPLOYED"; an unknown member loads nothing.
    TApplicant other;
    ASSERT_TRUE(rules_->LoadApplicant(8, other));
    EXPECT_EQ(other.Status, "UNEMPLOYED");
    // Read back from the table, since the loaded structure alone would not show that the row was
    // written.
    EXPECT_EQ(Scalar("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = 8").toString(), "UNEMPLOYED");
    EXPECT_FALSE(rules_->LoadApplicant(4242, other));
}

TEST_F(Registration, SavingWritesEachBookWithPlaceNumberActivityStatusAndDeadlineTogether) {
    // Somebody stands on INSIDE [1] earlier than the member: the new place is 2.
    Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
         "BOOK_PRIORITY_NUMBER, ACTIVE_REGISTRATION, APPLICANT_PRIORITY_NUMBER) values (-2, 8, 'INSIDE', 1, 'T', 2)");
    // The priority number counts days from 30 December 1899, as the drag test works out, so member
    // 8's value of 2 lies far before any registration made today.
    const TApplicant applicant = Load();
    std::vector<TQualifiedBook> chosen = Free(applicant);
    std::reverse(chosen.begin(), chosen.end());  // chosen in any order, written in book order
    // Returns the keys of the registrations written, in the order of writing; an empty result
    // means that nothing was saved.
    const std::vector<int> keys = rules_->Save(applicant, chosen);
    ASSERT_EQ(keys.size(), 3u) << (host_.told.empty() ? QString() : host_.told.back()).toStdString();
    EXPECT_TRUE(host_.asked.empty()) << "an empty status becomes UNEMPLOYED unasked";
    // A step of 0 reads the generator without moving it, so the last key must be the last value
    // drawn.
    EXPECT_EQ(keys.back(), Scalar("select gen_id(REGISTRATION_TABLE_ID, 0) from rdb$database").toInt())
        << "keys come from the generator";

    // Ascending keys show the order of writing, which must be the book order although the choice
    // was handed over reversed. The WIRE row has a negative key and is left out.
    const auto rows = Rows("select BOOK_NAME, ACTIVE_POSITION_NUMBER, REGISTRATION_NUMBER, ACTIVE_REGISTRATION, "
                           "REGISTRATION_TABLE_ID from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 7 and "
                           "REGISTRATION_TABLE_ID > 0 order by REGISTRATION_TABLE_ID");
    ASSERT_EQ(rows.size(), 3u);
    const char* order[] = {"INSIDE", "OUTSIDE", "TREE"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i][0].toString(), order[i]);
        // INSIDE comes first and has member 8 ahead, giving place 2; the other two books are
        // empty, giving place 1.
        EXPECT_EQ(rows[i][1].toInt(), i == 0 ? 2 : 1);
        EXPECT_EQ(rows[i][2].toInt(), 100);
        EXPECT_EQ(rows[i][3].toString(), "T");
        EXPECT_EQ(LastAssigned(order[i], 1), 100);
        // The activity hangs on the registration's own key, and the blank at the end of the
        // description is part of the expected text.
        EXPECT_EQ(Scalar("select DESCRIPTION from REGISTRATION_ACTIVITY where REGISTRATION_TABLE_ID = ? and "
                         "REGISTRATION_ACTION_CODE = 'REGISTER'",
                         {rows[i][4]})
                      .toString(),
                  QStringLiteral("BOOK: %1 [1] ").arg(QString::fromLatin1(order[i])));
    }
    const auto applicantRow = Rows("select REFERRAL_STATUS_CODE, REREGISTRATION_DEADLINE, REREGISTRATION_DATE from "
                                   "JOB_APPLICANT where MEMBER_TABLE_ID = 7");
    EXPECT_EQ(applicantRow[0][0].toString(), "UNEMPLOYED");
    // Save leaves the deadline it has written in NewResignDeadline, where the screen can pick it
    // up; the comparison is by day, without the time.
    EXPECT_EQ(applicantRow[0][1].toDate(), rules_->NewResignDeadline.date());
    EXPECT_TRUE(rules_->NewResignDeadline.isValid());
    EXPECT_EQ(applicantRow[0][2].toDate(), QDate::currentDate());
    // Becoming UNEMPLOYED clears the member's employer: SetUp stored 'ACME', and an invalid value
    // here means the column is null.
    EXPECT_FALSE(Scalar("select EMPLOYER_CODE from MEMBER where MEMBER_TABLE_ID = 7").isValid());
    // Save closes the transaction it opened itself; one that was open beforehand is left to its
    // opener, as the test with two workstations shows.
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(Registration, NumbersFollowTheBookOrAskWhenTypedOutOfSequence) {
    struct Case {
        const char* what;
        int typed;        // 0: the number given at load
        int dialogAnswer;  // what the person enters in the next-number dialog
        bool numbersOff;
        QVariant issued;
        int lastAfter;
        bool asked;
    };
    // The counter is stored one below the next number. Typing 150 while 100 is due brings up the
    // dialog: 501 entered stores 500, and the preset 100 kept stores 99, so 100 is still the next
    // one. The typed 150 is issued in both cases. With numbers off the column stays null and the
    // counter is not moved.
    const Case cases[] = {
        {"the book's own number", 0, 0, false, 100, 100, false},
        {"typed out of sequence, 501 entered", 150, 501, false, 150, 500, true},
        {"typed and the dialog's preset kept", 150, 0, false, 150, 99, true},
        {"numbers switched off", 0, 0, true, QVariant(), 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the registration of the case before would grey INSIDE, and front() would be
        // another book; the update below puts the counter back to 99 for the same reason.
        Exec("delete from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 7 and REGISTRATION_TABLE_ID > 0");
        Exec("update BOOK set LAST_NUMBER_ASSIGNED = 99 where BOOK_PRIORITY_NUMBER = 1");
        host_ = TRecordingHost();
        host_.nextNumber = c.dialogAnswer;
        // Set before loading and saving, and set in each case, since the rules object is shared by
        // the whole loop.
        rules_->DisableRegNumbers = c.numbersOff;
        const TApplicant applicant = Load();
        TQualifiedBook book = Free(applicant).front();
        // A typed number replaces the one from the load before saving, as an edit in the grid
        // does.
        if (c.typed)
            book.RegistrationNumber = c.typed;
        const std::vector<int> keys = rules_->Save(applicant, {book});
        ASSERT_EQ(keys.size(), 1u);
        // An expected QVariant() stands for a null number, which a comparison by toInt() could not
        // tell from 0.
        EXPECT_EQ(Scalar("select REGISTRATION_NUMBER from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = ?", {keys[0]}),
                  c.issued);
        EXPECT_EQ(LastAssigned("INSIDE", 1), c.lastAfter);
        ASSERT_EQ(host_.numberTexts.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            // The dialog is preset with the number that was due, 99 + 1, not with one following
            // the typed 150.
            EXPECT_EQ(host_.presets[0], 100);
            EXPECT_EQ(host_.numberTexts[0],
                      "The registration number issued (150) is out of sequence with the last assigned registration number "
                      "on this book (99).  \r\rPlease indicate below what number should be used as the next registration "
                      "number to be assigned on this book.");
        }
    }
}

TEST_F(Registration, TheRangeEndWarnsAndTheNextRegistrationStartsTheRangeAgain) {
    // Leaves 502 as the next number, which is the last of the range 500 to 502.
    Exec("update BOOK set LAST_NUMBER_ASSIGNED = 501 where BOOK_NAME = 'INSIDE' and BOOK_PRIORITY_NUMBER = 2");
    // Drops the standard qualifications, so the one book left to save is INSIDE[2] and exactly one
    // warning can be expected.
    Exec("delete from QUALIFIED_BOOKS where MEMBER_TABLE_ID = 7");
    Qualify(7, "INSIDE", 2);
    Qualify(8, "INSIDE", 2);
    TApplicant applicant = Load();
    ASSERT_EQ(rules_->Save(applicant, Free(applicant)).size(), 1u);
    ASSERT_EQ(host_.told.size(), 1u);
    EXPECT_EQ(host_.told[0], "The registration number assigned for Book INSIDE[2] is the last number in the range of "
                             "registration numbers specified for this book.  The next assigned number will start at the "
                             "beginning of the range: 500");
    EXPECT_EQ(host_.types[0], mtWarning);
    // Loaded after the save, member 8 is offered the range's beginning, 500, instead of 503.
    applicant = Load(8);
    ASSERT_EQ(applicant.Qualified.size(), 1u);
    EXPECT_EQ(applicant.Qualified[0].RegistrationNumber, 500);
}

TEST_F(Registration, AWorkingStatusChangesOnlyOnYes) {
    // No has to come first: it leaves EMPLOYER_CODE in place, and the Yes pass then clears it. In
    // the other order the No pass would find the employer already gone.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        Exec("delete from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID > 0");
        Exec("update JOB_APPLICANT set REFERRAL_STATUS_CODE = 'WORKING' where MEMBER_TABLE_ID = 7");
        host_ = TRecordingHost();
        host_.yes = yes;
        const TApplicant applicant = Load();
        // The registration is written with either answer; the question decides the status and the
        // employer, not the save.
        ASSERT_EQ(rules_->Save(applicant, {Free(applicant).front()}).size(), 1u);
        EXPECT_EQ(host_.asked, std::vector<QString>{"Change status to unemployed?"});
        EXPECT_EQ(Scalar("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = 7").toString(),
                  yes ? "UNEMPLOYED" : "WORKING");
        EXPECT_EQ(Scalar("select EMPLOYER_CODE from MEMBER where MEMBER_TABLE_ID = 7").isValid(), !yes);
    }
}

TEST_F(Registration, NothingChosenAsksAndWritesNothing) {
    // Even agreeing to continue writes nothing: no keys come back and the applicant's status stays
    // null.
    host_.yes = true;
    const TApplicant applicant = Load();
    EXPECT_TRUE(rules_->Save(applicant, {}).empty());
    EXPECT_EQ(host_.asked, std::vector<QString>{"No registrations have been added, continue anyway?"});
    EXPECT_EQ(Count("JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID > 0"), 0);
    EXPECT_EQ(Scalar("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = 7"), QVariant());
}

TEST_F(Registration, AFailedDeadlineTakesTheRegistrationsBackWithIt) {
    // The re-sign deadline is written with the registrations: when it fails, none of them stays.
    Exec("update JOB_APPLICANT set REFERRAL_STATUS_CODE = 'UNEMPLOYED' where MEMBER_TABLE_ID = 7");
    const TApplicant applicant = Load();
    // Comes after the update above, which writes to the same table and would otherwise be refused
    // itself.
    RefuseWritesTo("JOB_APPLICANT");
    EXPECT_TRUE(rules_->Save(applicant, Free(applicant)).empty());
    ASSERT_EQ(host_.told.size(), 1u);
    EXPECT_TRUE(host_.told[0].startsWith("There was an error updating the database, please contact support with the "
                                         "following message: Error finalizing data: "))
        << host_.told[0].toStdString();
    EXPECT_EQ(host_.types[0], mtError);
    EXPECT_EQ(Count("JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID > 0"), 0);
    // Activities and the counter belong to the same transaction: the registrations taken back
    // leave no activity behind, and the number 100 is free to be issued again.
    EXPECT_EQ(Count("REGISTRATION_ACTIVITY"), 0);
    EXPECT_EQ(LastAssigned("INSIDE", 1), 99);
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(Registration, ABookNameRegisteredMeanwhileIsRefused) {
    const TApplicant applicant = Load();
    // Another workstation registers the member on book 2 of INSIDE after the screen was loaded.
    Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
         "BOOK_PRIORITY_NUMBER, ACTIVE_REGISTRATION, APPLICANT_PRIORITY_NUMBER) values (-3, 7, 'INSIDE', 2, 'T', 3)");
    // The check runs against the database at saving, not against the loaded applicant, and goes by
    // name: book 2 of INSIDE blocks book 1. One refused book stops the whole save, so OUTSIDE and
    // TREE are not written either.
    EXPECT_TRUE(rules_->Save(applicant, Free(applicant)).empty());
    ASSERT_EQ(host_.told.size(), 1u);
    EXPECT_TRUE(host_.told[0].endsWith("The applicant is already registered on the book INSIDE.")) << host_.told[0].toStdString();
    EXPECT_EQ(Count("JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID > 0"), 0);
}

// The screen's road: the greyed book stays put, "Register All" moves the three free ones, a number
// typed out of sequence is confirmed at OK, and OK saves them in book order.
TEST_F(Registration, TheScreenRegistersTheFreeBooksThroughItsButtons) {
    // Proves that the form can be made from its class name alone; the test then works on a second
    // form, which is given the fixture's station.
    std::unique_ptr<QWidget> made(CreateRegisteredForm(QStringLiteral("TRegisterForm")));
    ASSERT_NE(dynamic_cast<TRegisterForm*>(made.get()), nullptr) << "the form is registered by class name";
    TRegisterForm form(nullptr, &Station());
    auto host = std::make_unique<TRecordingHost>();
    // Stays usable after the move because the form holds the host for the rest of the test.
    TRecordingHost& answers = *host;
    answers.nextNumber = 501;
    answers.yes = true;  // to the mail question
    form.Host = std::move(host);
    Exec("update MEMBER set HOME_E_MAIL = 'ann@example.org' where MEMBER_TABLE_ID = 7");
    Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('EmailApplicantUponRegistration', 'True')");
    Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LocalNumber', '150')");
    auto mailer = std::make_shared<TRecordingMailer>();
    InstallRegistrationMailer(mailer);
    // With the box ticked OK would close the screen, and the checks on its waiting state at the
    // end would not hold.
    form.AutoCloseCB->setChecked(false);
    form.show();
    EXPECT_FALSE(form.OKBtn->isEnabled()) << "waiting for a member";
    ASSERT_TRUE(form.GetApplicant(7));
    // Loading a member switches the screen to registering, where leaving is by OK or Cancel;
    // closing is possible again once it waits for a member.
    EXPECT_FALSE(form.CloseBtn->isEnabled());
    ASSERT_EQ(form.QualifiedGrid->rowCount(), 4);
    EXPECT_EQ(form.QualifiedGrid->item(3, 0)->text(), "WIRE");
    EXPECT_FALSE(form.QualifiedGrid->item(3, 0)->flags() & Qt::ItemIsSelectable) << "the registered name is greyed";
    EXPECT_EQ(form.RegisteredGrid->rowCount(), 1);
    // Column 3 holds the number and has to be typed before the row is registered, as the
    // registration takes over what the row shows then.
    form.QualifiedGrid->item(0, 3)->setText(QStringLiteral("150"));  // INSIDE, typed out of sequence
    form.RegisterAllBtn->click();
    // WIRE was there from the load; INSIDE, OUTSIDE and TREE are added behind it, which puts TREE
    // in row 3.
    EXPECT_EQ(form.RegisteredGrid->rowCount(), 4);
    // Ctrl+Down takes the last new one back, Ctrl+Up registers it again.
    form.RegisteredGrid->setCurrentCell(3, 0);
    form.UnregisterBtn->click();
    EXPECT_EQ(form.RegisteredGrid->rowCount(), 3);
    // Registered books keep their rows in the qualified grid, so TREE is still row 2 when it is
    // taken again.
    form.QualifiedGrid->setCurrentCell(2, 0);
    form.RegisterBtn->click();
    EXPECT_EQ(form.RegisteredGrid->rowCount(), 4);
    form.close();
    EXPECT_TRUE(form.isVisible()) << "no closing while registering";
    form.OKBtn->click();
    EXPECT_EQ(Count("JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 7 and REGISTRATION_TABLE_ID > 0"), 3);
    EXPECT_EQ(Scalar("select REGISTRATION_NUMBER from JOB_REFERRAL_REGISTRATION where BOOK_NAME = 'INSIDE' and "
                     "MEMBER_TABLE_ID = 7").toInt(), 150);
    EXPECT_EQ(LastAssigned("INSIDE", 1), 500) << "501 entered as the next number";
    // One question for three books: the typed 150 for INSIDE is out of sequence, while OUTSIDE and
    // TREE take the 100 that was due.
    EXPECT_EQ(answers.numberTexts.size(), 1u);
    EXPECT_TRUE(form.NewResignDeadline.isValid());
    // Takes the mailer out before the ASSERT below can end the test; the local shared_ptr keeps
    // the recorded mails readable.
    InstallRegistrationMailer(nullptr);
    ASSERT_EQ(mailer->mails.size(), 1u);
    EXPECT_EQ(mailer->mails[0][0], "ann@example.org");
    EXPECT_EQ(mailer->mails[0][1], "ORVU 150 Book Registration");
    // The books stand in the order they were saved, each preceded by "\n\r"; WIRE is missing
    // because it was registered before.
    EXPECT_EQ(mailer->mails[0][2], "You have been registered to the following out-of-work book(s): \n\rINSIDE[1]\n\rOUTSIDE[1]\n\rTREE[1]");
    EXPECT_NE(std::find(answers.asked.begin(), answers.asked.end(), QStringLiteral("Would you like to email the applicant?")),
              answers.asked.end());
    EXPECT_TRUE(form.CloseBtn->isEnabled()) << "waiting again";
    EXPECT_EQ(form.QualifiedGrid->rowCount(), 0);
}

// The member screen's "Add" reaches the screen through the hook the library installs; it stays open
// until the person is done.
TEST_F(Registration, TheMemberScreensAddOpensTheScreenUntilItIsDone) {
    ASSERT_TRUE(bool(RegistrationScreen())) << "installed by the referral library";
    const std::function<bool(int)> installed = RegistrationScreen();
    // Replaces the library's opener with one on the fixture's station, so the screen works on the
    // test's database. The installed one is kept and put back afterwards, as the hook outlives
    // this test.
    InstallRegistrationScreen([this](int member) { return TRegisterForm::Run(member, &Station()); });
    bool sawForm = false;
    // Queued before the screen opens, because RegisterApplicant does not return until the screen
    // is done. The timer fires in the screen's own event loop and plays the person; without it the
    // test would wait there for good.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TRegisterForm*>(w); form && form->isVisible()) {
                sawForm = true;
                // Put in before anything is clicked, so that questions go to the recorder instead
                // of to dialogs nobody would answer.
                form->Host = std::make_unique<TRecordingHost>();
                form->GetApplicant(7);
                form->RegisterAllBtn->click();
                form->OKBtn->click();  // "Auto Close" is ticked: the screen closes
            }
    });
    TDialogReferralHost host;
    const bool saved = host.RegisterApplicant(7);
    InstallRegistrationScreen(installed);
    // Tells a screen that was opened and served from a call that came back without showing one.
    EXPECT_TRUE(sawForm);
    EXPECT_TRUE(saved);
    EXPECT_EQ(Count("JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 7 and REGISTRATION_TABLE_ID > 0"), 3);
}

TEST_F(Registration, TheScreenTakesDisableRegNumbersWhenItIsMade) {
    // The option is read while the form is being made, so it has to be stored before the
    // constructor runs.
    Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('DisableRegNumbers', 'True')");
    TRegisterForm form(nullptr, &Station());
    form.Host = std::make_unique<TRecordingHost>();
    EXPECT_TRUE(form.DisableRegNumbers);
    ASSERT_TRUE(form.GetApplicant(7));
    EXPECT_EQ(form.QualifiedGrid->item(0, 3)->text(), "") << "no number shown";
    form.RegisterAllBtn->click();
    form.OKBtn->click();
    EXPECT_EQ(Count("JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 7 and REGISTRATION_TABLE_ID > 0"), 3);
    // Unnumbered registrations hold null rather than 0, and the counter checked below stays at 99.
    EXPECT_EQ(Count("JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 7 and REGISTRATION_NUMBER is not null"), 0);
    EXPECT_EQ(LastAssigned("INSIDE", 1), 99);
}

TEST_F(Registration, TheScreenPicksItsMemberAndTakesBooksByDragWithATypedDate) {
    TRegisterForm form(nullptr, &Station());
    auto host = std::make_unique<TRecordingHost>();
    TRecordingHost& answers = *host;
    form.Host = std::move(host);
    form.AutoCloseCB->setChecked(false);
    form.show();
    ASSERT_TRUE(form.SelectMemberBtn->isEnabled()) << "waiting for a member";
    // The recording host still has member 0, so this click is a cancelled search and the screen
    // goes on waiting; the second click finds member 7.
    form.SelectMemberBtn->click();
    EXPECT_EQ(form.QualifiedGrid->rowCount(), 0) << "the search was cancelled";
    answers.member = 7;
    form.SelectMemberBtn->click();
    ASSERT_EQ(form.QualifiedGrid->rowCount(), 4);
    // While a member's books are being registered, no other member can be picked.
    EXPECT_FALSE(form.SelectMemberBtn->isEnabled());
    // A text that is no moment is refused with a word (OUTSIDE, row 1); an earlier moment typed for INSIDE.
    form.QualifiedGrid->item(1, 2)->setText(QStringLiteral("yesterday"));
    DropRow(form.QualifiedGrid, 1, form.RegisteredGrid);
    EXPECT_EQ(form.RegisteredGrid->rowCount(), 1);
    ASSERT_EQ(answers.told.size(), 1u);
    EXPECT_TRUE(answers.told[0].startsWith("'yesterday' is not a valid registration date"));
    form.QualifiedGrid->item(0, 2)->setText(QStringLiteral("01/05/2026 08:15:30 AM"));
    DropRow(form.QualifiedGrid, 0, form.RegisteredGrid);
    // Row 2 is still TREE, although INSIDE has been registered from row 0: a registered book
    // leaves the numbering of the qualified rows as it was.
    DropRow(form.QualifiedGrid, 2, form.RegisteredGrid);
    DropRow(form.QualifiedGrid, 3, form.RegisteredGrid);  // WIRE: already registered, greyed
    DropRow(form.QualifiedGrid, 0, form.QualifiedGrid);   // onto its own grid: nothing
    // WIRE from the load, then INSIDE and TREE in the order of their drops; the refused OUTSIDE,
    // the greyed WIRE and the drop onto the same grid added nothing.
    ASSERT_EQ(form.RegisteredGrid->rowCount(), 3);
    EXPECT_EQ(form.RegisteredGrid->item(1, 0)->text(), "INSIDE");
    EXPECT_EQ(form.RegisteredGrid->item(1, 2)->text(), "01/05/2026 08:15:30 AM");
    // The existing registration (row 0) stays; the new TREE one (row 2) goes back.
    DropRow(form.RegisteredGrid, 0, form.QualifiedGrid);
    DropRow(form.RegisteredGrid, 2, form.QualifiedGrid);
    ASSERT_EQ(form.RegisteredGrid->rowCount(), 2);
    form.OKBtn->click();
    // INSIDE alone is written: TREE went back before OK, and WIRE carries its negative key.
    EXPECT_EQ(Count("JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 7 and REGISTRATION_TABLE_ID > 0"), 1);
    // The text is month first: 01/05/2026 is 5 January.
    EXPECT_EQ(Scalar("select REGISTRATION_DATE from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 7 and BOOK_NAME = 'INSIDE'")
                  .toDateTime(),
              QDateTime(QDate(2026, 1, 5), QTime(8, 15, 30)));
    // The priority number is the registration's moment in days since 30 December 1899. 5 January
    // 2026 is day 46027 and 08:15:30 is 29730 of 86400 seconds, about 0.3441, so 46027.3441 is
    // expected; the tolerance of 1e-6 day is below a tenth of a second. An earlier typed date thus
    // gives a smaller number.
    EXPECT_NEAR(Scalar("select APPLICANT_PRIORITY_NUMBER from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 7 and "
                       "BOOK_NAME = 'INSIDE'")
                    .toDouble(),
                double(QDate(1899, 12, 30).daysTo(QDate(2026, 1, 5))) + (8 * 3600 + 15 * 60 + 30) / 86400.0, 1e-6);
}

TEST_F(Registration, TheQualifiedGridsDeleteRemovesAQualificationOnceConfirmed) {
    TRegisterForm form(nullptr, &Station());
    auto host = std::make_unique<TRecordingHost>();
    TRecordingHost& answers = *host;
    form.Host = std::move(host);
    ASSERT_TRUE(form.GetApplicant(7));
    form.QualifiedGrid->setCurrentCell(2, 0);  // TREE
    // No first, so that the row is still there to be deleted with Yes; the current cell set above
    // serves both passes.
    for (const bool yes : {false, true}) {
        answers.yes = yes;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        // Sent straight to the grid, so the key arrives without the form being shown or having the
        // focus.
        QApplication::sendEvent(form.QualifiedGrid, &press);
        EXPECT_EQ(answers.asked.back(), "Delete record?");
        // The table is read before the form is left: a confirmed deletion is written at once and
        // does not wait for OK.
        EXPECT_EQ(Count("QUALIFIED_BOOKS where MEMBER_TABLE_ID = 7 and BOOK_NAME = 'TREE'"), yes ? 0 : 1);
        EXPECT_EQ(form.QualifiedGrid->rowCount(), yes ? 3 : 4);
    }
    form.CancelBtn->click();
}

TEST_F(Registration, TheReceiptIsOfferedByItsOptionAfterTheSave) {
    TRecordingViewer viewer;
    // A plain pointer to a local object, so it has to be reset before the viewer goes out of scope
    // at the end of the test.
    SetMemberReportViewer(&viewer);
    for (const bool option : {false, true}) {
        SCOPED_TRACE(option ? "option on" : "option off");
        if (option)
            Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('PrintReferralRegistrationReceipt', 'True')");
        // Frees the three books again for the second pass; otherwise they would be greyed and
        // there would be nothing to save.
        Exec("delete from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID > 0");
        TRegisterForm form(nullptr, &Station());
        auto host = std::make_unique<TRecordingHost>();
        TRecordingHost& answers = *host;
        // Agrees in both passes, so a receipt missing from the first one is due to the option and
        // not to a refusal.
        answers.yes = true;
        form.Host = std::move(host);
        ASSERT_TRUE(form.GetApplicant(7));
        form.RegisterAllBtn->click();
        form.OKBtn->click();
        const QString question = QStringLiteral("Registration has been completed.  \rPrint registration receipt?");
        EXPECT_EQ(std::count(answers.asked.begin(), answers.asked.end(), question), option ? 1 : 0);
    }
    SetMemberReportViewer(nullptr);
    // Two saves, one report: the pass without the option must neither ask nor print.
    ASSERT_EQ(viewer.requests.size(), 1u);
    const TReportRequest& receipt = viewer.requests[0];
    EXPECT_EQ(receipt.ReportFile, "REGISTRATION_RECEIPT.mrw");
    EXPECT_EQ(receipt.JobType, "Registration Card");
    // Checked first because the next line goes through the pointer.
    ASSERT_NE(receipt.Filter("MEMBER_TABLE_ID"), nullptr);
    EXPECT_EQ(receipt.Filter("MEMBER_TABLE_ID")->Value.toInt(), 7);
}

TEST_F(Registration, AQualificationIsOfferedAmongActiveUnpreventedBooksAndWrittenAtOnce) {
    // Each added name meets one rule: OLD is inactive, CRANE has a book 0 beside its book 1, and
    // PIPE is prevented for member 7. That leaves CRANE [1] as the one possible offer.
    Exec("insert into BOOK_NAME (BOOK_NAME, INACTIVE_RECORD) values ('OLD', 'T')");
    Book("OLD", 1, 1, 9, 0);
    Exec("insert into BOOK_NAME (BOOK_NAME) values ('CRANE')");
    Book("CRANE", 0, 1, 9, 0);
    Book("CRANE", 1, 700, 799, 699);
    Exec("insert into BOOK_NAME (BOOK_NAME) values ('PIPE')");
    Book("PIPE", 1, 1, 9, 0);
    Exec("insert into PREVENT_REG_BOOK (MEMBER_TABLE_ID, BOOK_NAME) values (7, 'PIPE')");
    TApplicant applicant = Load();
    host_.pick = QStringLiteral("CRANE [1]");
    ASSERT_TRUE(rules_->AddQualification(applicant));
    // Names are left out as a whole: member 7 is qualified for book 1 of the four standard names,
    // and their book 2 is not offered either.
    EXPECT_EQ(host_.offered, QStringList{"CRANE [1]"}) << "inactive names, book 0, qualified and prevented names left out";
    EXPECT_EQ(Count("QUALIFIED_BOOKS where MEMBER_TABLE_ID = 7 and BOOK_NAME = 'CRANE'"), 1);
    // The applicant passed in is brought up to date as well: CRANE is sorted to the front of the
    // four loaded books and priced with its next number, 699 + 1.
    ASSERT_EQ(applicant.Qualified.size(), 5u);
    EXPECT_EQ(applicant.Qualified[0].BookName, "CRANE");
    EXPECT_EQ(applicant.Qualified[0].RegistrationNumber, 700);
    EXPECT_EQ(applicant.Qualified[0].AutoSign, "T");
    // Nothing left to offer.
    EXPECT_FALSE(rules_->AddQualification(applicant));
    EXPECT_EQ(host_.told.back(), "No Books available to be added.");
}

// Adds a second workstation with its own services, rules and host, on the same data, so that
// members 7 and 8 can compete for INSIDE [1].
class TwoWorkstations : public Registration {
protected:
    void SetUp() override {
        Registration::SetUp();
        Qualify(8, "INSIDE", 1);
        // Kept as a plain pointer to an object the fixture hands out by reference; TearDown does
        // not delete it.
        other_ = &Workstation(QStringLiteral("CLERK2"));
        otherServices_ = std::make_unique<TRegistrationServices>(*other_);
        otherRules_ = std::make_unique<TRegistrationRules>(*other_, *otherServices_, otherHost_);
    }
    void TearDown() override {
        // The second workstation's rules and services go before the base's TearDown, in the
        // reverse of the order they were made in.
        otherRules_.reset();
        otherServices_.reset();
        Registration::TearDown();
    }
    std::vector<std::vector<QVariant>> InsideRows() {
        // Ordered by member, so rows[0] is member 7 and rows[1] is member 8, whoever saved first.
        return Rows("select MEMBER_TABLE_ID, ACTIVE_POSITION_NUMBER, REGISTRATION_NUMBER from JOB_REFERRAL_REGISTRATION "
                    "where BOOK_NAME = 'INSIDE' and BOOK_PRIORITY_NUMBER = 1 order by MEMBER_TABLE_ID");
    }
    TTestWorkstation* other_ = nullptr;
    TRecordingHost otherHost_;
    std::unique_ptr<TRegistrationServices> otherServices_;
    std::unique_ptr<TRegistrationRules> otherRules_;
};

TEST_F(TwoWorkstations, SavingAtOnceGivesDifferentPlacesAndNumbers) {
    const TApplicant mine = Load();
    TApplicant theirs;
    // Both have loaded before either saves, so both screens show 100 as the number for INSIDE [1].
    ASSERT_TRUE(otherRules_->LoadApplicant(8, theirs));
    // This workstation saves inside a transaction it has not committed yet; the other meets the book
    // locked, waits, and goes on once this one has committed.
    Db().StartTransaction();
    // Save finds a transaction open and leaves the commit to its opener, which keeps the book
    // locked after it has returned.
    ASSERT_EQ(rules_->Save(mine, {mine.Qualified[0]}).size(), 1u);
    int waits = 0;
    // Called between two attempts at the lock. Both workstations run in this one test, so the
    // first has to commit from in here or the second would wait in vain; the counter limits the
    // commit to the first wait, as there is no transaction left to commit after it.
    otherServices_->BookLock.BeforeRetry = [&](int) {
        if (waits++ == 0)
            Db().Commit();
    };
    ASSERT_EQ(otherRules_->Save(theirs, Free(theirs)).size(), 1u);
    EXPECT_GE(waits, 1) << "the second workstation waited for the first";
    const auto rows = InsideRows();
    ASSERT_EQ(rows.size(), 2u);
    // The second save works out place and number anew once it has the lock: member 8 loaded with
    // 100 but gets place 2 and 101, as member 7 holds place 1 and 100.
    EXPECT_EQ(rows[0][1].toInt(), 1);
    EXPECT_EQ(rows[1][1].toInt(), 2);
    EXPECT_EQ(rows[0][2].toInt(), 100);
    EXPECT_EQ(rows[1][2].toInt(), 101);
    EXPECT_TRUE(otherHost_.numberTexts.empty()) << "a number taken meanwhile is replaced, not questioned";
    EXPECT_EQ(LastAssigned("INSIDE", 1), 101);
}

TEST_F(TwoWorkstations, ARowThatWasThereAtLoadIsNotCountedTwice) {
    // An older row with a large random key and a later moment, there before the load, stays behind.
    Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, BOOK_NAME, "
         "BOOK_PRIORITY_NUMBER, ACTIVE_REGISTRATION, APPLICANT_PRIORITY_NUMBER) values (2000000000, 9, 'INSIDE', 1, 'T', 99999)");
    // The older row is later by its moment, 99999 against a present value of some 46000, while its
    // key lies far above those the generator gives. Place 1 is right only if it is judged by the
    // moment and not by the key.
    const TApplicant mine = Load();
    ASSERT_EQ(rules_->Save(mine, {mine.Qualified[0]}).size(), 1u);
    EXPECT_EQ(Scalar("select ACTIVE_POSITION_NUMBER from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 7 and "
                     "BOOK_NAME = 'INSIDE'").toInt(), 1);
}

TEST_F(TwoWorkstations, TheLaterLoadSavedFirstStillLeavesDistinctPlaces) {
    const TApplicant mine = Load();
    TApplicant theirs;
    ASSERT_TRUE(otherRules_->LoadApplicant(8, theirs));
    ASSERT_EQ(otherRules_->Save(theirs, Free(theirs)).size(), 1u);
    // Member 7 loaded first and so still carries the number 100, which member 8 has been given in
    // the meantime; the save must move on to 101.
    ASSERT_EQ(rules_->Save(mine, {mine.Qualified[0]}).size(), 1u);
    const auto rows = InsideRows();
    ASSERT_EQ(rows.size(), 2u);
    // First the rule that matters, that no place or number is given twice, then the exact values
    // for member 7.
    EXPECT_NE(rows[0][1].toInt(), rows[1][1].toInt());
    EXPECT_NE(rows[0][2].toInt(), rows[1][2].toInt());
    EXPECT_EQ(rows[0][1].toInt(), 2) << "member 7 saved second";
    EXPECT_EQ(rows[0][2].toInt(), 101);
}

}  // namespace
