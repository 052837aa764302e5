// New registrations on the out-of-work books: their key, place and number, the "REGISTER" activity,
// inactive registrations, two workstations registering on one book at once, and the book whose
// number range runs out.
#include "shell/referral/RegistrationServices.h"

#include "support/shell/ShellFixture.h"

namespace {

// Builds the moment in UTC, so that no local clock change can shift the time of day.
QDateTime At(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC); }

// Sets up two books: INSIDE [1] with an unused range from 100 to 199, and INSIDE [2], whose range
// from 500 to 502 is used up.
class Registrations : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The null last number means that none has been given out yet, so the first registration
        // gets 100.
        Book("INSIDE", 1, 100, 199, QVariant());
        // The last number equals the end of the range, so the very next request has to start again
        // at 500.
        Book("INSIDE", 2, 500, 502, 502);
        services_ = std::make_unique<TRegistrationServices>(Station());
    }
    void TearDown() override {
        services_.reset();
        ShellFixture::TearDown();
    }
    // The last number is a QVariant so that a book can also start with null.
    void Book(const char* name, int number, int begin, int end, const QVariant& last) {
        Exec(QStringLiteral("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER, REGISTRATION_RANGE_BEGIN, "
                            "REGISTRATION_RANGE_END, LAST_NUMBER_ASSIGNED) values (?, ?, ?, ?, ?)"),
             {QString::fromLatin1(name), number, begin, end, last});
    }
    // Registers at 5 March 2024, 9:30, whatever the test. A priority or number of 0 leaves the
    // choice to the service. Note that the order of the arguments differs from that of
    // CreateNewReg.
    int Register(TRegistrationServices& services, int member, bool active = true, int bookNumber = 1,
                 const QString& reason = QString(), double priority = 0, int number = 0) {
        return services.CreateNewReg("INSIDE", bookNumber, member, "walk-in", At(2024, 3, 5, 9, 30), active, 0, number,
                                     reason, QDateTime(), priority);
    }
    // A column name cannot be bound as a parameter, so it is put into the text and only the key is
    // bound. A null column comes back as an invalid QVariant, which the tests check with
    // isValid().
    QVariant RegColumn(int key, const char* column) {
        return Scalar(QStringLiteral("select %1 from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = ?")
                          .arg(QString::fromLatin1(column)),
                      {key});
    }

    std::unique_ptr<TRegistrationServices> services_;
};

TEST_F(Registrations, AnActiveRegistrationTakesTheNextPlaceAndNumberOfItsBook) {
    // An inactive registration's place still counts: the new one goes after it.
    Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER, "
         "ACTIVE_POSITION_NUMBER, ACTIVE_REGISTRATION) values (-5, 'INSIDE', 1, 4, 'F')");
    const int key = Register(*services_, 7);
    // gen_id with a step of 0 reads the generator without moving it on, so the key returned must
    // be the one generated last.
    EXPECT_EQ(key, Scalar("select gen_id(REGISTRATION_TABLE_ID, 0) from rdb$database").toInt());
    // The highest place in the book is 4, held by the inactive row, so the new registration gets 4
    // + 1 = 5.
    EXPECT_EQ(RegColumn(key, "ACTIVE_POSITION_NUMBER").toInt(), 5);
    EXPECT_EQ(RegColumn(key, "REGISTRATION_NUMBER").toInt(), 100) << "the first number of the range";
    EXPECT_EQ(RegColumn(key, "ACTIVE_REGISTRATION").toString(), "T");
    EXPECT_EQ(RegColumn(key, "MEMBER_TABLE_ID").toInt(), 7);
    EXPECT_FALSE(RegColumn(key, "EMPLOYMENT_HISTORY_TABLE_ID").isValid());
    // The applicant priority number is the registration's moment as a day number.
    const double expected = QDate(1899, 12, 30).daysTo(QDate(2024, 3, 5)) + 9.5 / 24.0;
    EXPECT_NEAR(RegColumn(key, "APPLICANT_PRIORITY_NUMBER").toDouble(), expected, 1e-9);

    const int second = Register(*services_, 8);
    EXPECT_EQ(RegColumn(second, "ACTIVE_POSITION_NUMBER").toInt(), 6);
    EXPECT_EQ(RegColumn(second, "REGISTRATION_NUMBER").toInt(), 101);
    // The book keeps the last number given out, from which the next one is worked out.
    EXPECT_EQ(Scalar("select LAST_NUMBER_ASSIGNED from BOOK where BOOK_NAME = 'INSIDE' and BOOK_PRIORITY_NUMBER = 1").toInt(),
              101);
    // A number given by the caller is used as it is.
    EXPECT_EQ(RegColumn(Register(*services_, 9, true, 1, QString(), 0, 4321), "REGISTRATION_NUMBER").toInt(), 4321);

    const auto activity = Rows(QStringLiteral("select REGISTRATION_ACTION_CODE, DESCRIPTION, COMMENT, PROCESSED_BY, "
                                              "ACTIVITY_DATE, MEMBER_TABLE_ID, PRIOR_STATUS from REGISTRATION_ACTIVITY "
                                              "where REGISTRATION_TABLE_ID = ?"),
                               {key});
    // Exactly one activity belongs to this key, although two more registrations have been made
    // since.
    ASSERT_EQ(activity.size(), 1u);
    EXPECT_EQ(activity[0][0].toString(), "REGISTER");
    // The trailing space is part of the stored text.
    EXPECT_EQ(activity[0][1].toString(), "BOOK: INSIDE [1] ");
    EXPECT_EQ(activity[0][2].toString(), "walk-in");
    EXPECT_EQ(activity[0][3].toString(), "CLERK1");
    EXPECT_EQ(activity[0][4].toDateTime().date(), QDate(2024, 3, 5));
    EXPECT_EQ(activity[0][5].toInt(), 7);
    // A new registration has no earlier status, so the column is null.
    EXPECT_FALSE(activity[0][6].isValid());
}

// An inactive registration leaves place and number null instead of 0. Its reason also decides the
// date of the activity: "TMP" is dated today, while "DROPPED" takes the registration's own date, 5
// March 2024.
TEST_F(Registrations, AnInactiveRegistrationGetsNoPlaceAndNoNumber) {
    struct Case {
        const char* reason;
        bool activityToday;
    };
    for (const Case& c : {Case{"TMP", true}, Case{"DROPPED", false}}) {
        SCOPED_TRACE(c.reason);
        const int key = Register(*services_, 7, false, 1, QString::fromLatin1(c.reason));
        EXPECT_EQ(RegColumn(key, "ACTIVE_REGISTRATION").toString(), "F");
        EXPECT_EQ(RegColumn(key, "INACTIVE_REASON_CODE").toString(), c.reason);
        EXPECT_FALSE(RegColumn(key, "ACTIVE_POSITION_NUMBER").isValid());
        EXPECT_FALSE(RegColumn(key, "REGISTRATION_NUMBER").isValid());
        const QDate dated =
            Scalar("select ACTIVITY_DATE from REGISTRATION_ACTIVITY where REGISTRATION_TABLE_ID = ?", {key}).toDate();
        EXPECT_EQ(dated, c.activityToday ? QDate::currentDate() : QDate(2024, 3, 5));
    }
    // Still null as set up, so the next active registration would start the range at 100.
    EXPECT_EQ(Scalar("select LAST_NUMBER_ASSIGNED from BOOK where BOOK_PRIORITY_NUMBER = 1"), QVariant())
        << "no number was consumed";
}

// The limit itself is excluded: 0.02 is stored as given, while 0.01 is replaced by the day number,
// about 45356. The bound of 1000 is enough to tell the two apart.
TEST_F(Registrations, AGivenApplicantPriorityNumberAboveAHundredthIsKept) {
    EXPECT_NEAR(RegColumn(Register(*services_, 7, true, 1, QString(), 0.02), "APPLICANT_PRIORITY_NUMBER").toDouble(),
                0.02, 1e-12);
    EXPECT_GT(RegColumn(Register(*services_, 8, true, 1, QString(), 0.01), "APPLICANT_PRIORITY_NUMBER").toDouble(), 1000)
        << "0.01 and below take the registration's moment";
}

TEST_F(Registrations, ARangeThatRunsOutStartsAgainAndSaysSoOnce) {
    // The reset shows a message, so it needs an answer here; this fixture sets no handler of its
    // own.
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    // After 502 would come 503, past the end, so the answer is the beginning, 500. The stored last
    // number stays at 502.
    EXPECT_EQ(services_->GetNextAssignedRegNumber("INSIDE", 2, false, true), 500) << "looking consumes nothing";
    EXPECT_EQ(Scalar("select LAST_NUMBER_ASSIGNED from BOOK where BOOK_PRIORITY_NUMBER = 2").toInt(), 502);
    // Looking at the next number is enough to bring up the message, even though nothing is stored.
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              "End of Registration number range has been reached for this book.  Range has been reset to beginning");
    // The look before consumed nothing, so the registration meets the end of the range again and
    // shows the message a second time. This time 500 is stored.
    const int key = Register(*services_, 7, true, 2);
    EXPECT_EQ(RegColumn(key, "REGISTRATION_NUMBER").toInt(), 500);
    EXPECT_EQ(TDialogTestHook::Shown().size(), 2u);
    EXPECT_EQ(RegColumn(Register(*services_, 8, true, 2), "REGISTRATION_NUMBER").toInt(), 501);
    EXPECT_EQ(TDialogTestHook::Shown().size(), 2u) << "no reset, no message";
    // The end of the range can be given out itself: after 501 the answer is 502, with no reset.
    EXPECT_EQ(services_->GetNextAssignedRegNumber("INSIDE", 2, false, false), 502);
}

// The missing book row must stop the registration before anything stays behind: neither the
// registration nor its activity is left, and the transaction is closed.
TEST_F(Registrations, ABookWithoutItsRowIsRefusedAndNothingIsWritten) {
    try {
        services_->CreateNewReg("OUTSIDE", 3, 7, "", At(2024, 3, 5), true, 0, 0, "", QDateTime(), 0);
        // Reached when no exception was thrown; without it the test would pass on a registration
        // that should have been refused.
        ADD_FAILURE() << "registered on a book that does not exist";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "The book OUTSIDE [3] does not exist.");
    }
    EXPECT_EQ(Count("JOB_REFERRAL_REGISTRATION"), 0);
    EXPECT_EQ(Count("REGISTRATION_ACTIVITY"), 0);
    EXPECT_FALSE(Db().InTransaction());
}

// Both workstations run in one thread, so the first cannot commit while the second waits. The
// BeforeRetry hook does it at that point.
TEST_F(Registrations, TwoWorkstationsRegisteringOnOneBookAtOnceGetDifferentPlacesAndNumbers) {
    TTestWorkstation& other = Workstation(QStringLiteral("CLERK2"));
    TRegistrationServices otherServices(other);

    // The first workstation registers inside a transaction it has not committed yet.
    Db().StartTransaction();
    const int first = Register(*services_, 7);
    // The second one meets the book locked, waits, and goes on once the first has committed.
    int waits = 0;
    // Commits on the first wait and does nothing on later ones, since the transaction is over by
    // then.
    otherServices.BookLock.BeforeRetry = [&](int) {
        if (waits++ == 0)
            Db().Commit();
    };
    const int second = Register(otherServices, 8);
    EXPECT_GE(waits, 1) << "the second workstation had to wait for the first";
    EXPECT_EQ(RegColumn(first, "ACTIVE_POSITION_NUMBER").toInt(), 1);
    // Place 2 and number 101 show that the second workstation read the book after the first had
    // committed. Values read before the wait would have given 1 and 100 twice.
    EXPECT_EQ(RegColumn(second, "ACTIVE_POSITION_NUMBER").toInt(), 2);
    EXPECT_EQ(RegColumn(first, "REGISTRATION_NUMBER").toInt(), 100);
    EXPECT_EQ(RegColumn(second, "REGISTRATION_NUMBER").toInt(), 101);
}

// Here the lock is not released while the second workstation tries, so it has to give up with a
// message that names the book.
TEST_F(Registrations, AWorkstationThatCannotGetTheBookRegistersNothing) {
    TTestWorkstation& other = Workstation(QStringLiteral("CLERK2"));
    TRegistrationServices otherServices(other);
    // Three tries are enough, as the empty hook leaves the first workstation's transaction open
    // throughout.
    otherServices.BookLock.Attempts = 3;
    otherServices.BookLock.BeforeRetry = [](int) {};
    Db().StartTransaction();
    Register(*services_, 7);
    try {
        Register(otherServices, 8);
        ADD_FAILURE() << "registered past a book held by another workstation";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "The book INSIDE [1] is being changed at another workstation. Please try again.");
    }
    // Giving up must also end the second workstation's own transaction, so that it holds nothing
    // back afterwards.
    EXPECT_FALSE(other.Database().InTransaction());
    // Committing makes the first registration permanent before the rows are counted; it must be
    // the only one.
    Db().Commit();
    EXPECT_EQ(Count("JOB_REFERRAL_REGISTRATION"), 1);
    EXPECT_EQ(Count("JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 8"), 0);
    EXPECT_EQ(Count("REGISTRATION_ACTIVITY where MEMBER_TABLE_ID = 8"), 0);
}

// Empty texts, including the empty registration key, are stored as null and not as an empty string
// or 0. An invalid QDateTime stands for the present moment.
TEST_F(Registrations, ActivitiesLeaveEmptyTextsEmptyAndDateAZeroMomentNow) {
    services_->AddRegActivityRecord("", "7", "STATUS CHANGE", "", "UNEMPLOYED", "New Status: UNEMPLOYED", "",
                                    QDateTime());
    const auto row = Rows("select REGISTRATION_TABLE_ID, MEMBER_TABLE_ID, PRIOR_STATUS, NEW_STATUS, COMMENT, "
                          "ACTIVITY_DATE, REGISTRATION_ACTIVITY_TABLE_ID from REGISTRATION_ACTIVITY");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_FALSE(row[0][0].isValid());
    EXPECT_EQ(row[0][1].toInt(), 7);
    EXPECT_FALSE(row[0][2].isValid());
    EXPECT_EQ(row[0][3].toString(), "UNEMPLOYED");
    EXPECT_FALSE(row[0][4].isValid());
    EXPECT_EQ(row[0][5].toDate(), QDate::currentDate());
    EXPECT_GT(row[0][6].toInt(), 0) << "the database gives the key";
}

// The flag decides what a failing statement does: with true it counts as no row and gives false,
// with false the exception reaches the caller.
TEST_F(Registrations, GenericSelectAnswersWhetherARowCameBack) {
    Register(*services_, 7);
    EXPECT_TRUE(services_->RunThisSelectSQL("select * from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 7", false));
    // After a hit the query is still open on its row, so the caller can read fields without
    // running it again.
    EXPECT_EQ(services_->GenericSelectSQL.FieldByName("MEMBER_TABLE_ID")->AsInteger(), 7) << "left open to read";
    EXPECT_FALSE(services_->RunThisSelectSQL("select * from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = 8", false));
    EXPECT_FALSE(services_->RunThisSelectSQL("select * from NO_SUCH_TABLE", true));
    EXPECT_ANY_THROW(services_->RunThisSelectSQL("select * from NO_SUCH_TABLE", false));
}

}  // namespace
