// The recomputation of every book (procedure UPDATE_REG_ALL) and the service that runs it: places
// numbered again by applicant priority, days worked on open employments without weekends and
// holidays, the time of the last reorder, and a failed reorder that is rolled back, logged and
// reported without recording a reorder.
#include "shell/referral/RegistrationServices.h"

#include "support/shell/ShellFixture.h"

#include <QFile>

namespace {

// Fixture for the reorder tests. Message boxes are answered by a hook that keeps their texts in
// messages_, and rows are written and read by SQL, so the results do not depend on the service
// under test.
class BookReorder : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        services_ = std::make_unique<TRegistrationServices>(Station());
        // The failure test looks for reflog.txt in this folder, so the setting has to be in place
        // before a reorder runs.
        Station().MainFormSettings().CustomReportPath = db_->Folder();
        // Each dialog is answered with mrOk at once, so no test waits for a user. Texts are
        // appended, so a test that calls the service twice must clear messages_ in between.
        TDialogTestHook::SetHandler([this](const TDialogRequest& request) {
            messages_ << request.text;
            return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}});
        });
    }
    void TearDown() override {
        // The services were built on Station(), so they go before the base fixture is taken down.
        services_.reset();
        ShellFixture::TearDown();
    }
    // Inserts the row directly, which lets a test start from places with gaps or duplicates that
    // the reorder has to put right.
    void Registration(int id, const char* book, int number, double priority, const char* active, int position,
                      QVariant employment = {}) {
        Exec("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER, "
             "APPLICANT_PRIORITY_NUMBER, ACTIVE_REGISTRATION, ACTIVE_POSITION_NUMBER, EMPLOYMENT_HISTORY_TABLE_ID) "
             "values (?, ?, ?, ?, ?, ?, ?)",
             {id, QString::fromLatin1(book), number, priority, QString::fromLatin1(active), position, employment});
    }
    // A null place would read as 0 here, so expected places start at 1.
    int Position(int id) {
        return Scalar("select ACTIVE_POSITION_NUMBER from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = ?", {id})
            .toInt();
    }
    // Gives an empty string as long as no reorder has been recorded.
    QString LastReorder() { return Scalar("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = 'LastBookReorder'").toString(); }

    std::unique_ptr<TRegistrationServices> services_;
    QStringList messages_;
};

// The lowest priority number comes first: in INSIDE [1] the active rows hold 45000.25, 45000.5 and
// 45002, so registrations 2, 1 and 4 get places 1, 2 and 3. Registration 3 lies between them with
// 45001 but is inactive and takes up no place.
TEST_F(BookReorder, ActivePlacesAreNumberedAgainByApplicantPriorityWithinEachBook) {
    Registration(1, "INSIDE", 1, 45000.5, "T", 9);
    Registration(2, "INSIDE", 1, 45000.25, "T", 3);
    Registration(3, "INSIDE", 1, 45001.0, "F", 2);   // inactive: keeps its place
    Registration(4, "INSIDE", 1, 45002.0, "T", 40);
    Registration(5, "INSIDE", 2, 45003.0, "T", 7);   // another book number
    Registration(6, "OUTSIDE", 1, 44000.0, "T", 0);  // another book name
    Exec("execute procedure UPDATE_REG_ALL('T', 'T', '2024-03-15')");
    EXPECT_EQ(Position(2), 1);
    EXPECT_EQ(Position(1), 2);
    EXPECT_EQ(Position(4), 3);
    // The inactive row now shares place 2 with registration 1; places are unique among the active
    // rows of a book, not across all its rows.
    EXPECT_EQ(Position(3), 2);
    EXPECT_EQ(Position(5), 1);
    EXPECT_EQ(Position(6), 1);
}

// Both end days count: 1 to 15 March is 15 days. Without 2, 3, 9 and 10 March it is 11, without
// the holiday as well 10, and without the holiday alone 14.
TEST_F(BookReorder, DaysWorkedLeaveOutWeekendsAndHolidaysWhenAsked) {
    // Friday 1 March to Friday 15 March 2024: 15 days, 4 of them at a weekend, Monday the 11th a holiday.
    Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, START_DATE) values (90, '2024-03-01')");
    Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, START_DATE, TERMINATION_EFFECTIVE_DATE) "
         "values (91, '2024-03-01', '2024-03-04')");
    Exec("insert into DEFAULT_HOLIDAY (HOLIDAY_DATE, DESCRIPTION) values ('2024-03-11', 'Spring day')");
    Registration(1, "SHORT", 1, 45000, "T", 1, 90);
    Registration(2, "SHORT", 1, 45001, "T", 2, 91);  // the employment has ended: left alone
    struct Case {
        const char* weekends;
        const char* holidays;
        int days;
    };
    for (const Case& c : {Case{"F", "F", 15}, Case{"T", "F", 11}, Case{"T", "T", 10}, Case{"F", "T", 14}}) {
        SCOPED_TRACE(::testing::Message() << c.weekends << c.holidays);
        // The time of 17:30 must not add a day. The same row is recomputed four times, so each run
        // has to replace DAYS_WORKED instead of adding to it.
        Exec(QStringLiteral("execute procedure UPDATE_REG_ALL('%1', '%2', '2024-03-15 17:30')")
                 .arg(QString::fromLatin1(c.weekends), QString::fromLatin1(c.holidays)));
        EXPECT_EQ(Scalar("select DAYS_WORKED from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 1").toInt(),
                  c.days);
        // The value stays null, not 0: the employment ended on 4 March, before the reorder date,
        // so the row's days are not written.
        EXPECT_FALSE(Scalar("select DAYS_WORKED from JOB_REFERRAL_REGISTRATION where REGISTRATION_TABLE_ID = 2").isValid());
    }
}

TEST_F(BookReorder, ASuccessfulReorderIsRecordedAndAnnounced) {
    Registration(1, "INSIDE", 1, 2, "T", 5);
    services_->UpdateRegistrationStuff(true);
    EXPECT_EQ(Position(1), 1);
    EXPECT_EQ(messages_, QStringList{"Registration Information Updated."});
    // Parsing checks the format of the stored text; an empty or differently written time gives an
    // invalid QDateTime.
    EXPECT_TRUE(QDateTime::fromString(LastReorder(), "MM/dd/yyyy hh:mm:ss").isValid()) << LastReorder().toStdString();
    // The service starts a transaction of its own and must have ended it by the time it returns.
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(BookReorder, AFailedReorderIsRolledBackLoggedAndReportedAndRecordsNoReorder) {
    // A known earlier time makes it visible if the failed run overwrites the record.
    Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LastBookReorder', '01/02/2024 03:04:05')");
    Registration(1, "INSIDE", 1, 2, "T", 5);
    // Priority 1 puts this registration ahead of registration 1, so it is given place 1 before the
    // trigger refuses the other row. Reading 6 afterwards shows that the first write was undone.
    Registration(2, "INSIDE", 1, 1, "T", 6);
    // The second place written is refused: the first must not stay either.
    db_->ExecScript("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test';\n"
                    "SET TERM ^ ;\n"
                    "CREATE TRIGGER TEST_REFUSE FOR JOB_REFERRAL_REGISTRATION BEFORE UPDATE AS\n"
                    "BEGIN IF (NEW.REGISTRATION_TABLE_ID = 1) THEN EXCEPTION E_TEST_REFUSED; END^\n"
                    "SET TERM ; ^\n");
    services_->UpdateRegistrationStuff(true);
    EXPECT_EQ(Position(2), 6);
    EXPECT_EQ(Position(1), 5);
    EXPECT_EQ(messages_, QStringList{"Update failed."});
    EXPECT_EQ(LastReorder(), "01/02/2024 03:04:05") << "the reorder that failed is not recorded";
    QFile log(db_->Folder() + "/reflog.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString line = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(line.contains("User CLERK1")) << line.toStdString();
    EXPECT_TRUE(line.contains(" Registration update failed")) << line.toStdString();
    EXPECT_FALSE(Db().InTransaction());

    // The hook appends, so the earlier "Update failed." has to go first. The trigger is still in
    // place, so the next call fails too.
    messages_.clear();
    services_->UpdateRegistrationStuff(false);
    EXPECT_TRUE(messages_.isEmpty()) << "without GiveMessage the failure is only logged";
}

// The service needs to own its transaction, because its rollback on failure would otherwise
// discard the caller's work too. It throws instead of joining the open one.
TEST_F(BookReorder, ACallersOpenTransactionIsRefused) {
    Registration(1, "INSIDE", 1, 2, "T", 5);
    Db().StartTransaction();
    EXPECT_ANY_THROW(services_->UpdateRegistrationStuff(true));
    EXPECT_TRUE(Db().InTransaction()) << "the caller's transaction is left as it was";
    // The registration was inserted before StartTransaction, so it survives this rollback with its
    // place 5.
    Db().Rollback();
    EXPECT_EQ(Position(1), 5);
    EXPECT_TRUE(LastReorder().isEmpty());
}

}  // namespace
