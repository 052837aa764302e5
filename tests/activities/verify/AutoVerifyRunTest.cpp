// Address and district verification without a window, with a recording corrector: the ZIP+4 split
// for the corrector and joined again by the update table's key; the districts written as a table of
// cases; groups of 50 committed one by one (a failed commit rolls back its group, Cancel keeps the
// earlier ones); a bounded retry of the service's "handle" failure; rejected rows in a log that
// replaces the previous one.
#include "activities/verify/AutoVerifyRun.h"
#include "db/access/TransactionScope.h"
#include "db/access/OneStatement.h"
#include "platform/data/DatabaseError.h"
#include "support/NoBDEFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace activities::test {

namespace {

// Plays the address service from memory. Column names come from Setup, so Configure has to run
// before a row is verified or looked up; districts are answered from a table that each test fills
// by member key.
struct RecordingCorrector : IBatchAddressCorrector {
    TBatchCorrectorSetup Setup;
    bool Active = false;
    bool Google = false;
    bool DeleteIfNoMatch = true;
    int HandleFailures = 0;  // transport failures "invalid handle" before the first answer
    QStringList Seen;        // "key:zip/plus4" as the corrector got them
    // Lookups go through operator[], so a key or kind that a test leaves out answers with an empty
    // string, the same as a district set to "".
    std::map<QString, std::map<QString, QString>> Districts;  // key -> kind -> district
    // DistrictFromVerifiedAddress gets no row, so it answers for the row that VerifyDatasetAddress
    // saw last. Verification and the district lookup must therefore follow each other row by row.
    QString LastKey;
    int LastStatus = 0;
    // Not owned. While it is null, good addresses are not written back; RunOnce sets it before the
    // run.
    TDatabase* Database = nullptr;
    void Configure(const TBatchCorrectorSetup& s) override { Setup = s; }
    void Activate() override { Active = true; }
    void Deactivate() override { Active = false; }
    bool VerifyDatasetAddress(TVerifyRecord& row) override {
        // Thrown before anything is recorded, so Seen counts answered calls only and a retried row
        // appears once.
        if (HandleFailures > 0) {
            --HandleFailures;
            throw ECorrectorTransportError(QStringLiteral("Socket error: invalid handle"));
        }
        LastKey = row.Value(Setup.Columns.Key);
        Seen << LastKey + u':' + row.Value(Setup.Columns.Zip) + u'/' + row.Value(Setup.Columns.Plus4);
        // A test rejects a row by putting "Nowhere" in its first address line; each other address
        // passes with status 0.
        const bool bad = row.Value(Setup.Columns.Address1).contains(QStringLiteral("Nowhere"));
        LastStatus = bad ? 4010 : 0;
        // As the real corrector does, a good address is written back, ZIP and plus-4 apart.
        if (!bad && Database)
            ExecOne(*Database, QStringLiteral("update MEMBER set ZIP = :Z, PLUS_4 = :P where MEMBER_TABLE_ID = :K"),
                    {{QStringLiteral("Z"), row.Value(Setup.Columns.Zip)},
                     {QStringLiteral("P"), row.Value(Setup.Columns.Plus4)},
                     {QStringLiteral("K"), LastKey.toInt()}});
        return !bad;
    }
    int Status() const override { return LastStatus; }
    QString ReturnDescription() const override { return QStringLiteral("Address not found"); }
    bool UseGoogleAPI() const override { return Google; }
    bool DeleteDivisionIfNoMatch() const override { return DeleteIfNoMatch; }
    QString UpdatePlus4() const override { return {}; }
    QString DistrictFromVerifiedAddress(const QString& kind) override { return Districts[LastKey][kind]; }
    // Takes the key from the row itself, not from LastKey, because with address verification off
    // no earlier call has set LastKey.
    QString DistrictFromRowZip(const TVerifyRecord& row, const QString& kind) override {
        return Districts[row.Value(Setup.Columns.Key)][kind];
    }
};

// Answers the run's questions from preset flags and keeps each text, so tests can check both the
// wording and whether a question was asked at all.
struct RecordingVerifyHost : IAutoVerifyHost {
    // By default the run is confirmed, stops at a failed commit and opens the log; a test changes
    // only the answer it is about.
    bool ConfirmOK = true, GoOn = false, ShowLog = true;
    QStringList Confirms, Errors, Informations, Asked, Opened;
    bool Confirm(const QString& text) override {
        Confirms << text;
        return ConfirmOK;
    }
    bool AskContinue(const QString& text) override {
        Asked << text;
        return GoOn;
    }
    bool AskShowLog(const QString& text) override {
        Asked << text;
        return ShowLog;
    }
    void OpenLog(const QString& path) override { Opened << path; }
    void ShowError(const QString& text) override { Errors << text; }
    void ShowInformation(const QString& text) override { Informations << text; }
};

}  // namespace

// Gives each test two members, one verification item with the code V, and a corrector and host of
// its own. Tests adjust these first and then start a run through RunOnce or
// RunFailingSecondCommit.
class AutoVerifyFixture : public NoBDEFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since the inserts below need its database.
        NoBDEFixture::SetUp();
        // The two members cover both ways a ZIP+4 can be stored: joined in ZIP with a null PLUS_4
        // here, and in two columns for member 2, whose street also makes the corrector reject it.
        Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, FIRST_NAME, LAST_NAME, ADDRESS_1, CITY, STATE, ZIP, PLUS_4) values "
             "(1, 'M1', 'Ann', 'Cole', '1 Main St', 'Springfield', 'IL', '62704-1234', null)");
        Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, FIRST_NAME, LAST_NAME, ADDRESS_1, CITY, STATE, ZIP, PLUS_4) values "
             "(2, 'M2', 'Bo', 'Diaz', '2 Nowhere Ln', 'Austin', 'TX', '78701', '5555')");
        Define("T", "T", "T", "T", "select MEMBER_TABLE_ID, FIRST_NAME, LAST_NAME, ADDRESS_1, CITY, STATE, ZIP, PLUS_4 from MEMBER "
                                   "order by MEMBER_TABLE_ID");
    }
    // Replaces the verification item. The flags are "T" or "F" and are bound in the order of the
    // question marks: address, district, cong, leg, fips, query. The target is fixed at 'M' and
    // the next date at 2024-03-01, so a test for another target updates the row afterwards.
    void Define(const char* address, const char* district, const char* cong, const char* leg, const char* query,
                const char* fips = "F") {
        // Removing the old row keeps AUTO_VERIFY at one row, which the tests rely on when they
        // read NEXT_VERIFY_DATE without a where clause.
        Exec("delete from AUTO_VERIFY");
        db_->Exec(QStringLiteral("insert into AUTO_VERIFY (AUTO_VERIFY_CODE, DESCRIPTION, TARGET_TYPE, VERIFY_ADDRESS, NAME_OPTION, "
                                 "ADDRESS_OPTION, ZIP_OPTION, STANDARDIZE_OPTION, VERIFY_DISTRICT, CONG_OPTION, STATE_LEG_OPTION, "
                                 "FIPS_OPTION, SELECT_QUERY, METHOD, FREQUENCY, REMINDER_DAY, NEXT_VERIFY_DATE) values ('V', 'Verify', "
                                 "'M', ?, 'F', 'T', 'T', 'T', ?, ?, ?, ?, ?, 'A', 'M', 'First', '2024-03-01')"),
                  {QString::fromLatin1(address), QString::fromLatin1(district), QString::fromLatin1(cong),
                   QString::fromLatin1(leg), QString::fromLatin1(fips), QString::fromLatin1(query)});
    }
    bool RunOnce() {
        corrector.Database = database_.get();
        TAutoVerifyRun run(*database_, host, corrector);
        // A fixed day makes the next verification date predictable: with 1 March stored and 10
        // March as today, a completed run moves it to 1 April.
        run.Today = [] { return QDate(2024, 3, 10); };
        run.LogFolder = dir.path();
        return run.Run(QStringLiteral("V"));
    }
    // The second group's commit fails as a lost connection or a lock time-out would make it fail.
    struct SecondCommitFails : TAutoVerifyRun {
        using TAutoVerifyRun::TAutoVerifyRun;
        int groups = 0;
        // Throws in place of the second commit, before the base class is reached, so that group's
        // work is still uncommitted when the run handles the error. Other groups commit normally.
        void CommitGroup(TTransactionScope& scope) override {
            if (++groups == 2)
                throw std::runtime_error("connection lost");
            TAutoVerifyRun::CommitGroup(scope);
        }
    };
    // Leaves Today and the corrector's database unset, so it suits items with address verification
    // off and tests that expect no particular new date.
    bool RunFailingSecondCommit() {
        SecondCommitFails run(*database_, host, corrector);
        run.LogFolder = dir.path();
        return run.Run(QStringLiteral("V"));
    }
    // Lists the stored divisions as one line ordered by member and type, such as "1:IL:C=13
    // 2:TX:C=21". list() over no rows gives null, which coalesce turns into an empty string.
    QString Divisions() {
        return Scalar("select coalesce(list(MEMBER_TABLE_ID || ':' || STATE_CODE || ':' || DIVISION_TYPE_CODE || '=' || "
                      "DIVISION_CODE, ' '), '') from (select * from MEMBER_DIVISION order by MEMBER_TABLE_ID, DIVISION_TYPE_CODE)")
            .toString();
    }
    QTemporaryDir dir;
    RecordingCorrector corrector;
    RecordingVerifyHost host;
};

TEST_F(AutoVerifyFixture, ASplitZipGoesToTheCorrectorAndIsJoinedAgain) {
    corrector.Districts["1"]["C"] = QStringLiteral("13");
    corrector.Districts["2"]["C"] = QStringLiteral("21");
    ASSERT_TRUE(RunOnce());
    EXPECT_EQ(host.Confirms, QStringList{QStringLiteral("You are about to verify 2 records. Continue?")});
    // Member 1's "62704-1234" reaches the corrector as 62704 and 1234, while member 2's separate
    // columns arrive unchanged.
    EXPECT_EQ(corrector.Seen, (QStringList{QStringLiteral("1:62704/1234"), QStringLiteral("2:78701/5555")}));
    EXPECT_FALSE(corrector.Active) << "deactivated at the end";
    EXPECT_TRUE(corrector.Setup.BatchMode);
    EXPECT_EQ(corrector.Setup.Columns.UpdateTable, QStringLiteral("MEMBER"));
    // The corrector stored ZIP and plus-4 apart; they are joined again in MEMBER by its key, also for
    // the rejected member whose plus-4 was stored apart before.
    EXPECT_EQ(Scalar("select ZIP || '/' || coalesce(PLUS_4, '-') from MEMBER where MEMBER_TABLE_ID = 1").toString(),
              QStringLiteral("62704-1234/-"));
    EXPECT_EQ(Scalar("select ZIP || '/' || coalesce(PLUS_4, '-') from MEMBER where MEMBER_TABLE_ID = 2").toString(),
              QStringLiteral("78701-5555/-"));
    EXPECT_EQ(Scalar("select NEXT_VERIFY_DATE from AUTO_VERIFY").toDate(), QDate(2024, 4, 1));
    EXPECT_EQ(host.Informations.last(), QStringLiteral("Verification is complete"));
}

TEST_F(AutoVerifyFixture, DistrictsAreStoredUpdatedDeletedOrInserted) {
    // Districts by ZIP only (no address verification), for the state house too.
    Define("F", "T", "T", "T", "select MEMBER_TABLE_ID, FIRST_NAME, LAST_NAME, ADDRESS_1, CITY, STATE, ZIP, PLUS_4 from MEMBER "
                               "order by MEMBER_TABLE_ID");
    Exec("update MEMBER set ZIP = '62704', PLUS_4 = '1234' where MEMBER_TABLE_ID = 1");
    // Each seeded row prepares one outcome: 12 becomes 13, 99 meets an empty answer and is
    // deleted, and member 2's 21 is answered with the same 21.
    Exec("insert into MEMBER_DIVISION values (1, 'USA', 'IL', 'C', '12')");
    Exec("insert into MEMBER_DIVISION values (1, 'USA', 'IL', 'H', '99')");
    Exec("insert into MEMBER_DIVISION values (2, 'USA', 'TX', 'C', '21')");
    // Texas has one senate district in the table: its state code is used whatever the member's state.
    Exec("insert into POLITICAL_DIVISION (COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, DIVISION_CODE) values ('USA', 'TX', 'S', '7')");
    corrector.Districts["1"] = {{"C", "13"}, {"H", ""}, {"S", "7"}};
    // Member 2 has no H row yet, so 40 has to be inserted; the empty S answer has no row to delete
    // and must not create one.
    corrector.Districts["2"] = {{"C", "21"}, {"H", "40"}, {"S", ""}};
    ASSERT_TRUE(RunOnce());
    EXPECT_TRUE(corrector.Seen.isEmpty()) << "no address verification";
    struct Case {
        const char* row;
        const char* why;
    };
    const QString divisions = Divisions();
    for (const Case& c : std::vector<Case>{{"1:IL:C=13", "a changed district is updated"},
                                           {"1:TX:S=7", "one division of a type gives its state"},
                                           {"2:TX:C=21", "an unchanged district stays"},
                                           {"2:TX:H=40", "a new district is inserted"}})
        EXPECT_TRUE(divisions.split(u' ').contains(QString::fromLatin1(c.row))) << c.why << ": " << divisions.toStdString();
    EXPECT_FALSE(divisions.contains(QStringLiteral("1:IL:H"))) << "an empty district deletes the row: " << divisions.toStdString();
    // The exact count catches rows the checks above would miss, such as an empty S division for
    // member 2.
    EXPECT_EQ(divisions.split(u' ').size(), 4) << divisions.toStdString();

    // Without a plus-4 code (and no web service) all the member's divisions go.
    Exec("update MEMBER set ZIP = '78701', PLUS_4 = null where MEMBER_TABLE_ID = 2");
    ASSERT_TRUE(RunOnce());
    EXPECT_FALSE(Divisions().contains(QStringLiteral("2:"))) << Divisions().toStdString();
}

TEST_F(AutoVerifyFixture, RejectedRowsGoToALogThatReplacesTheLastOne) {
    // Both members are now rejected, so the log must hold two rows in query order.
    Exec("update MEMBER set ADDRESS_1 = '1 Nowhere Rd' where MEMBER_TABLE_ID = 1");
    QFile old(QDir(dir.path()).filePath(QStringLiteral("InvalidAddress.log")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old log has more lines than the new one, so leftovers from a file that was not emptied
    // would show in the full comparison below.
    old.write("old line 1\r\nold line 2\r\nold line 3\r\n");
    old.close();
    ASSERT_TRUE(RunOnce());
    EXPECT_EQ(host.Errors, (QStringList{QStringLiteral("Address not found\rStatus Code: 4010"),
                                        QStringLiteral("Address not found\rStatus Code: 4010")}));
    EXPECT_TRUE(host.Asked.contains(QStringLiteral("There are 2 invalid addresses, show error report?")));
    ASSERT_EQ(host.Opened.size(), 1);
    QFile log(host.Opened[0]);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()),
              QStringLiteral("Name: Cole Ann Address: 1 Nowhere Rd,Springfield,IL,62704,\r\n"
                             "Name: Diaz Bo Address: 2 Nowhere Ln,Austin,TX,78701,\r\n"));
    // The log holds names and addresses, so neither the group nor others may read it.
    EXPECT_EQ(log.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST_F(AutoVerifyFixture, TheHandleFailureIsTriedAgainButNotForEver) {
    // Two failures are within the retry limit: the third call answers and both members are still
    // seen once each.
    corrector.HandleFailures = 2;
    ASSERT_TRUE(RunOnce());
    EXPECT_EQ(corrector.Seen.size(), 2);
    // A hundred failures exceed the limit, so the error reaches the caller, and the corrector must
    // be deactivated on that way out too.
    corrector.HandleFailures = 100;
    corrector.Seen.clear();
    EXPECT_THROW(RunOnce(), ECorrectorTransportError);
    EXPECT_FALSE(corrector.Active);
}

TEST_F(AutoVerifyFixture, NothingToDoOrCancelledChangesNothing) {
    Define("F", "F", "F", "F", "select MEMBER_TABLE_ID from MEMBER");
    try {
        RunOnce();
        ADD_FAILURE() << "ran with both switches off";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "You must set up this item to verify addresses or districts");
    }
    EXPECT_TRUE(host.Confirms.isEmpty()) << "refused before the query runs";
    Define("T", "F", "F", "F", "select MEMBER_TABLE_ID, ZIP, PLUS_4 from MEMBER");
    // Declining the confirmation makes Run return false before the corrector sees a row; the
    // joined ZIP and the next date stay as they were.
    host.ConfirmOK = false;
    EXPECT_FALSE(RunOnce());
    EXPECT_TRUE(corrector.Seen.isEmpty());
    EXPECT_EQ(Scalar("select ZIP from MEMBER where MEMBER_TABLE_ID = 1").toString(), QStringLiteral("62704-1234"));
    EXPECT_EQ(Scalar("select NEXT_VERIFY_DATE from AUTO_VERIFY").toDate(), QDate(2024, 3, 1));
}

TEST_F(AutoVerifyFixture, AFailedGroupCommitRollsBackItsGroupOnly) {
    Exec("delete from MEMBER");
    // 120 members make groups of 1 to 50, 51 to 100 and 101 to 120, so there is a full group
    // before the failing one and a partial one after it.
    Exec("execute block as declare i integer = 1; begin while (i <= 120) do begin insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, "
         "LAST_NAME, ADDRESS_1, CITY, STATE, ZIP, PLUS_4) values (:i, 'M' || :i, 'L' || :i, 'Street', 'Town', 'IL', '60601', '1111'); "
         "i = i + 1; end end");
    // One district for each member means one new division per member, so division counts equal the
    // number of members committed.
    for (int i = 1; i <= 120; ++i)
        corrector.Districts[QString::number(i)]["C"] = QStringLiteral("5");
    Define("F", "T", "T", "F", "select MEMBER_TABLE_ID, STATE, ZIP, PLUS_4 from MEMBER order by MEMBER_TABLE_ID");
    // Cancel at the failed second group: the first stays, nothing after it.
    EXPECT_THROW(RunFailingSecondCommit(), EAbort);
    ASSERT_EQ(host.Asked.size(), 1);
    EXPECT_TRUE(host.Asked[0].startsWith(QStringLiteral("Unable to commit 50 records: "))) << host.Asked[0].toStdString();
    EXPECT_TRUE(host.Asked[0].endsWith(QStringLiteral(". Continue?")));
    EXPECT_EQ(Scalar("select count(*) from MEMBER_DIVISION").toInt(), 50);
    // With one row per member, a count of 50 and a highest key of 50 together show that exactly
    // members 1 to 50 were kept.
    EXPECT_EQ(Scalar("select max(MEMBER_TABLE_ID) from MEMBER_DIVISION").toInt(), 50);
    EXPECT_EQ(Scalar("select NEXT_VERIFY_DATE from AUTO_VERIFY").toDate(), QDate(2024, 3, 1));

    // Going on: the third group is written too, the second is not.
    Exec("delete from MEMBER_DIVISION");
    host.Asked.clear();
    host.GoOn = true;
    ASSERT_TRUE(RunFailingSecondCommit());
    // 50 from the first group and 20 from the third make 70.
    EXPECT_EQ(Scalar("select count(*) from MEMBER_DIVISION").toInt(), 70);
    EXPECT_EQ(Scalar("select count(*) from MEMBER_DIVISION where MEMBER_TABLE_ID between 51 and 100").toInt(), 0);
}

TEST_F(AutoVerifyFixture, AnotherTargetsZipIsJoinedInItsOwnTableByItsOwnKey) {
    // Member 2 also has a home address with a different ZIP, so a join written to the wrong table
    // would show in the last check.
    Exec("insert into MEMBER_COMPANY_ADDRESS (MEMBER_TABLE_ID, ADDRESS_1, CITY, STATE_PROVINCE, ZIP, PLUS_4, FIPS) values "
         "(2, '5 Plant Rd', 'Gary', 'IN', '46401', '2222', '18089')");
    Exec("insert into MEMBER_COMPANY_ADDRESS (MEMBER_TABLE_ID, ADDRESS_1, CITY, STATE_PROVINCE, ZIP, FIPS) values "
         "(1, '9 Mill Rd', 'Gary', 'IN', '46402', '18089')");
    Define("F", "T", "T", "T", "select MEMBER_TABLE_ID, ADDRESS_1, CITY, STATE_PROVINCE, ZIP, PLUS_4 from MEMBER_COMPANY_ADDRESS",
           "T");
    // Must follow Define, which writes the target 'M' again.
    Exec("update AUTO_VERIFY set TARGET_TYPE = 'O'");
    ASSERT_TRUE(RunOnce());
    EXPECT_EQ(corrector.Setup.Columns.UpdateTable, QStringLiteral("MEMBER_COMPANY_ADDRESS"));
    EXPECT_FALSE(corrector.Setup.CongressionalDistrict) << "member divisions for members' residences only";
    EXPECT_EQ(Scalar("select list(MEMBER_TABLE_ID || ':' || ZIP || '/' || coalesce(PLUS_4, '-') || '/' || coalesce(FIPS, '-'), ' ') "
                     "from (select * from MEMBER_COMPANY_ADDRESS order by MEMBER_TABLE_ID)")
                  .toString(),
              QStringLiteral("1:46402/-/- 2:46401-2222/-/18089"))
        << "joined by the company address's key; without a plus-4 the FIPS is cleared";
    EXPECT_EQ(Scalar("select ZIP || '/' || PLUS_4 from MEMBER where MEMBER_TABLE_ID = 2").toString(), QStringLiteral("78701/5555"))
        << "the member's own address is not touched";
}

// All options start switched on, so each row shows which ones NormaliseVerifyFlags clears. For
// example, target E with both switches on loses the cong and leg options but keeps fips, while C
// loses all three.
TEST(AutoVerifyFlags, OptionsFollowTheirSwitchAndTarget) {
    struct Case {
        const char* target;
        bool address, district;
        bool name, cong, leg, fips;  // after normalising, everything set on before
    };
    for (const Case& c : std::vector<Case>{{"M", true, true, true, true, true, true},
                                           {"M", false, true, false, true, true, true},
                                           {"M", true, false, true, false, false, false},
                                           {"E", true, true, true, false, false, true},
                                           {"C", true, true, true, false, false, false}}) {
        TAutoVerifyDefinition d;
        d.TargetType = QString::fromLatin1(c.target);
        d.VerifyAddress = c.address;
        d.VerifyDistrict = c.district;
        d.NameOption = d.AddressOption = d.ZipOption = d.StandardizeOption = true;
        d.CongOption = d.StateLegOption = d.FipsOption = true;
        NormaliseVerifyFlags(d);
        EXPECT_EQ(d.NameOption, c.name) << c.target << c.address << c.district;
        EXPECT_EQ(d.ZipOption, c.name);
        EXPECT_EQ(d.CongOption, c.cong) << c.target << c.address << c.district;
        EXPECT_EQ(d.StateLegOption, c.leg);
        EXPECT_EQ(d.FipsOption, c.fips) << c.target;
    }
}

}  // namespace activities::test
