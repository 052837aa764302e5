// The flexible import by a saved specification: the ids it takes, the error file and its question,
// new members made only in the processing pass, the audit of real changes, and a run that fails
// part way leaving nothing behind.
#include "integrations/imports/flex/FlexImportRun.h"
#include "platform/data/DatabaseError.h"
#include "support/NoBDEFixture.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Exercises an import that follows a saved column specification, checking that a line is stored
// whole, refused, or undone with its run. SetUp stores a specification named MEMBERS and one
// existing member with plain SQL; the fixture's tests then write a text file, call Run, and
// compare the result counters, the error file and the table rows. The audit and host objects
// record what the import reports and answer its questions from a queue. Both live in the fixture,
// so their lists grow over several runs in one test until the test clears them.
struct RecordingAudit : IFlexAudit {
    QStringList Events;
    void Prepare(int key) override { Events << QStringLiteral("prepare %1").arg(key); }
    void Record(const QString& table, const QString& column, const QString& newValue, const QString& oldValue) override {
        Events << table + u'.' + column + u':' + oldValue + QStringLiteral("->") + newValue;
    }
    void Finish() override { Events << QStringLiteral("finish"); }
};

struct AnsweringHost : IFileImportHost {
    QStringList Messages, Questions;
    // Used up from the front, one per question. Answers left over would serve the next run, so
    // tests that run more than once assign the whole list again.
    std::vector<bool> Answers;
    void ShowMessage(const QString& text) override { Messages << text; }
    bool Confirm(const QString& question) override {
        Questions << question;
        // A question with no queued answer gets No. With {true}, the first question is answered
        // Yes and a second one No.
        const bool answer = !Answers.empty() && Answers.front();
        if (!Answers.empty())
            Answers.erase(Answers.begin());
        return answer;
    }
};

class FlexImport : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("insert into IMPORT_SPECIFICATION (IMPORT_NAME, SKIP_LINE_COUNT, DELIMITOR, ALLOW_NEW_MEMBER, "
             "DEFAULT_EMPLOYER_CODE) values ('MEMBERS', 1, ',', 'T', 'ACME')");
        // Positions are stored from 0, while the import's messages count columns from 1:
        // MEMBER_STATUS_CODE at position 3 is reported as column 4.
        const char* details[][2] = {{"0", "MEMBER_ID"}, {"1", "NAME"}, {"2", "CITY_MIXED"}, {"3", "MEMBER_STATUS_CODE"},
                                    {"4", "EMPLOYER_CODE"}};
        for (const auto& d : details)
            db_->Exec("insert into IMPORT_SPECIFICATION_DETAIL (IMPORT_NAME, FIELD_POSITION, TARGET_FIELD_NAME) values "
                      "('MEMBERS', ?, ?)",
                      {QString::fromLatin1(d[0]).toInt(), QString::fromLatin1(d[1])});
        Exec("insert into EMPLOYER (EMPLOYER_CODE) values ('ACME')");
        // The employer is left out and so starts as null, which a later test uses to show that the
        // default was not written. LOCAL_CODE differs from the local number set below, so this
        // member does not count as one of "this local".
        Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, CITY_MIXED, MEMBER_STATUS_CODE, LOCAL_CODE) values "
             "(5, '111-22-3333', 'HALL', 'Raleigh', 'M', '0099')");
        settings_.LocalNumber = QStringLiteral("0123");
        settings_.UserId = QStringLiteral("CLERK");
    }
    // Truncate lets a test reuse one file name. The QFile closes when the function returns, so the
    // text is on disk before the import opens the path.
    QString Write(const QString& name, const QByteArray& text) {
        const QString path = db_->Folder() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }
    // The specification is read from the database again for each run, so rows changed between two
    // runs would take effect.
    TFlexImportResult Run(const QString& path) {
        return RunFlexImport(*database_, LoadFlexSpecification(*database_, QStringLiteral("MEMBERS")), path, settings_,
                             audit_, host_);
    }
    int Count(const char* sql) { return db_->Scalar(QString::fromLatin1(sql)).toInt(); }

    TFlexImportSettings settings_;
    RecordingAudit audit_;
    AnsweringHost host_;
};

// Missing leading zeros are supplied when seven or eight digits are given: "1234567" becomes
// 001-23-4567, and the eight digits of "23-45-6789" become 023-45-6789. Five or six digits come
// back exactly as typed, and are then not valid.
TEST(FlexMemberIds, TheSharedFormattingDecidesWhatIsAnId) {
    const struct {
        const char* id;
        const char* formatted;
        bool valid;
    } cases[] = {{"123456789", "123-45-6789", true}, {"1234567", "001-23-4567", true}, {"12345678", "012-34-5678", true},
                 {"12345", "12345", false},          {"23-45-6789", "023-45-6789", true}, {"12-34-56", "12-34-56", false}};
    for (const auto& c : cases) {
        const QString formatted = FlexMemberId(QString::fromLatin1(c.id));
        EXPECT_EQ(formatted, QString::fromLatin1(c.formatted)) << c.id;
        // Validity is asked of the formatted text, not of the input, because an id short of its
        // zeros passes only after formatting.
        EXPECT_EQ(IsFlexMemberId(formatted), c.valid) << c.id;
    }
}

// The three refused lines have a short id, a blank id, and an unknown id whose name has no comma.
// The last line is also unknown but has a "last, first" name, so it would make a member if the run
// went on.
TEST_F(FlexImport, RejectedLinesGoToANewErrorFileEachRunAndNoStopsBeforeAnyWrite) {
    const QString path = Write("members.csv", "ID,NAME,CITY,STATUS,EMPLOYER\n"
                                              "12345,\"Smith, Ann\",Cary,M,\n"
                                              ",x,y,M,\n"
                                              "999887777,Smith John,Cary,M,\n"
                                              "888776666,\"Smith, John Q\",Cary,M,\n");
    // The error file of the first round is still in the folder during the second, so the second
    // must take a numbered name and leave the first as it is.
    for (const char* expected : {"members_Error.csv", "members_Error_1.csv"}) {
        // Each run asks two questions, whether to go on and whether to view the file, so the queue
        // is filled again for each round.
        host_.Answers = {false, false};
        const TFlexImportResult result = Run(path);
        EXPECT_TRUE(result.Stopped);
        EXPECT_EQ(result.Rejected, 3);
        EXPECT_EQ(QFileInfo(result.ErrorFile).fileName(), QString::fromLatin1(expected));
        QFile file(result.ErrorFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The file repeats the header with an Error column added, ends lines with CR LF although
        // the input has LF alone, and keeps the quotes round the name with a comma. The lines end
        // in an empty employer, hence the two commas before the reason.
        EXPECT_EQ(QString::fromUtf8(file.readAll()),
                  QStringLiteral("ID,NAME,CITY,STATUS,EMPLOYER,Error\r\n"
                                 "12345,\"Smith, Ann\",Cary,M,,Not valid Member ID value\r\n"
                                 ",x,y,M,,Blank Member ID value\r\n"
                                 "999887777,Smith John,Cary,M,,No matching Member ID value\r\n"));
        // A fatal check, because the lines below index both entries.
        ASSERT_EQ(host_.Questions.size(), 2);
        EXPECT_TRUE(host_.Questions[0].startsWith(QStringLiteral("3 records will be rejected.  These records have been "
                                                                 "saved to an error file : ")));
        EXPECT_EQ(host_.Questions[1], QStringLiteral("View error file now?"));
        host_.Questions.clear();
        // The validation pass made no member, though the last line would have.
        EXPECT_EQ(Count("select count(*) from MEMBER"), 1);
    }
}

TEST_F(FlexImport, ANewMemberIsMadeWithItsCompanionRowsAndTheLineThenApplied) {
    const QString path = Write("members.csv", "ID,NAME,CITY,STATUS,EMPLOYER\n"
                                              "888776666,\"Smith, John Q\",Cary,M,\n"
                                              "111223333,,Raleigh,I,\n");
    const TFlexImportResult result = Run(path);
    EXPECT_EQ(result.Rejected, 0);
    EXPECT_EQ(result.Created, 1);
    EXPECT_EQ(result.Processed, 2);
    // The id is looked up in its formatted form, although the file gives bare digits.
    const auto row = db_->Rows("select MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MI, MEMBER_STATUS_CODE, CITY_MIXED, "
                               "EMPLOYER_CODE, CREATED_BY from MEMBER where MEMBER_ID = '888-77-6666'");
    ASSERT_EQ(row.size(), 1u);
    const int key = row[0][0].toInt();
    QStringList cells;
    // Starts at 1 to leave out the generated key, whose value the test does not predict. "Smith,
    // John Q" must come out as SMITH, JOHN and Q.
    for (std::size_t i = 1; i < row[0].size(); ++i)
        cells << row[0][i].toString();
    // Made with status "Z", then the line's status written over it; the empty employer keeps the default.
    EXPECT_EQ(cells.join(u'|'), QStringLiteral("SMITH|JOHN|Q|M|Cary|ACME|CLERK"));
    for (const char* table : {"MEMBER_OTHER", "MEMBER_UNION"})
        EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from ") + table + " where MEMBER_TABLE_ID = ?", {key}).toInt(), 1);
    EXPECT_EQ(db_->Scalar("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = ?", {key}).toString(),
              QStringLiteral("UNEMPLOYED"));
    // The existing member: only the status changed (its city is the same), so only the status is audited.
    EXPECT_EQ(db_->Scalar("select MEMBER_STATUS_CODE from MEMBER where MEMBER_TABLE_ID = 5").toString(), QStringLiteral("I"));
    EXPECT_TRUE(audit_.Events.contains(QStringLiteral("MEMBER.MEMBER_STATUS_CODE:M->I"))) << audit_.Events.join(" ").toStdString();
    EXPECT_FALSE(audit_.Events.contains(QStringLiteral("MEMBER.CITY_MIXED:Raleigh->Raleigh")));
    EXPECT_EQ(host_.Messages, QStringList{QStringLiteral("2 records processed")});

    audit_.Events.clear();
    // The values repeat what the first run left in member 5, including the employer, which came
    // from the default.
    Run(Write("same.csv", "ID,NAME,CITY,STATUS,EMPLOYER\n111223333,,Raleigh,I,ACME\n"));
    // With nothing changed, not even "prepare" or "finish" may be recorded.
    EXPECT_TRUE(audit_.Events.isEmpty()) << audit_.Events.join(" ").toStdString();
}

// Both lines count as rejected, but with different effect. Asking for status A drops the line
// whole, so member 5 keeps its city too. Member 6 is active in local 0123, the one in the
// settings, so its status stays A while its city still moves from Apex to Durham.
TEST_F(FlexImport, StatusAIsRefusedAndAnActiveMemberOfThisLocalKeepsItsStatus) {
    Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, CITY_MIXED, MEMBER_STATUS_CODE, LOCAL_CODE) values "
         "(6, '222-33-4444', 'WEST', 'Apex', 'A', '0123')");
    // The Yes lets the run go on to the processing pass in spite of the rejections.
    host_.Answers = {true};
    const TFlexImportResult result =
            Run(Write("members.csv", "ID,NAME,CITY,STATUS,EMPLOYER\n111223333,,Cary,A,\n222334444,,Durham,R,\n"));
    EXPECT_EQ(result.Rejected, 2);
    QFile errors(result.ErrorFile);
    ASSERT_TRUE(errors.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(errors.readAll()).contains(QStringLiteral("Line 2, column 4: Cannot change Member Status to A/Active")));
    EXPECT_EQ(db_->Scalar("select CITY_MIXED from MEMBER where MEMBER_TABLE_ID = 5").toString(), QStringLiteral("Raleigh"))
        << "the refused line is not applied in part";
    EXPECT_EQ(db_->Scalar("select MEMBER_STATUS_CODE from MEMBER where MEMBER_TABLE_ID = 5").toString(), QStringLiteral("M"));
    const auto west = db_->Rows("select MEMBER_STATUS_CODE, CITY_MIXED from MEMBER where MEMBER_TABLE_ID = 6");
    EXPECT_EQ(west[0][0].toString(), QStringLiteral("A"));
    EXPECT_EQ(west[0][1].toString(), QStringLiteral("Durham"));
}

// The first data line makes a new member with companion rows before the second one fails, so the
// test shows that finished lines are undone as well.
TEST_F(FlexImport, AFailurePartWayLeavesNoMemberAndNoChange) {
    Exec("create exception NO_CITY 'no such city'");
    // The trigger raises its error on an update to Badtown, which lets the line pass validation
    // and fail in the processing pass. The exception it names has to exist first.
    Exec("create trigger MEMBER_NO_BADTOWN for MEMBER before update as begin if (new.CITY_MIXED = 'Badtown') then "
         "exception NO_CITY; end");
    const QString path = Write("members.csv", "ID,NAME,CITY,STATUS,EMPLOYER\n"
                                              "888776666,\"Smith, John Q\",Cary,M,\n"
                                              "111223333,,Badtown,I,\n");
    try {
        Run(path);
        // Without this, a run that throws nothing would pass the try block unnoticed.
        ADD_FAILURE() << "the run went through";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Line 3: "))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("Nothing was imported."))) << e.Message().toStdString();
    }
    // One member is the row from SetUp. The new member and its MEMBER_UNION row are gone.
    EXPECT_EQ(Count("select count(*) from MEMBER"), 1);
    EXPECT_EQ(Count("select count(*) from MEMBER_UNION"), 0);
    EXPECT_EQ(db_->Scalar("select MEMBER_STATUS_CODE from MEMBER where MEMBER_TABLE_ID = 5").toString(), QStringLiteral("M"));
}

// Each case puts one faulty line before a good one, so a run must refuse the first without losing
// the second.
TEST_F(FlexImport, ALineThatCannotBeAppliedWholeIsRefusedNamingLineAndColumnAndNothingOfItIsStored) {
    const struct {
        const char* what;
        // A QByteArray with an explicit length, because a plain C string would end at the NUL: the
        // 19 bytes reach the last comma, not just "Ca". In the length case, 36 letters are one
        // more than the field's 35.
        QByteArray line;
        const char* reason;
    } cases[] = {
        {"no status and no employer", "111223333,,Cary", "Line 2, column 5: no value for EMPLOYER_CODE; the line has 3 values"},
        {"no employer", "111223333,,Cary,I", "Line 2, column 5: no value for EMPLOYER_CODE; the line has 4 values"},
        {"a NUL", QByteArray("111223333,,Ca\0ry,M,", 19), "Line 2, column 3: the value for CITY_MIXED holds a NUL character"},
        {"a byte the code page leaves undefined", "111223333,,Ca\x81ry\x8D,M,",
         "Line 2, column 3: the value for CITY_MIXED holds a byte that is no character of the file's code page"},
        {"a value too long", "111223333,,Cary,M," + QByteArray(36, 'E'),
         "Line 2, column 5: the value for EMPLOYER_CODE is 36 characters long; the field holds 35"},
    };
    // Status M and local 0099 keep this member clear of the rule for active members, so its line
    // is applied in full.
    Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, CITY_MIXED, MEMBER_STATUS_CODE, LOCAL_CODE) values "
         "(6, '222-33-4444', 'WEST', 'Apex', 'M', '0099')");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host_.Answers = {true};
        host_.Messages.clear();
        // Puts the old city back, as Durham from the previous case would otherwise satisfy the
        // check even if nothing had been imported.
        Exec("update MEMBER set CITY_MIXED = 'Apex' where MEMBER_TABLE_ID = 6");
        const TFlexImportResult result =
                Run(Write("members.csv", "ID,NAME,CITY,STATUS,EMPLOYER\n" + c.line + "\n222334444,,Durham,M,\n"));
        EXPECT_EQ(result.Rejected, 1);
        QFile errors(result.ErrorFile);
        ASSERT_TRUE(errors.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(errors.readAll());
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.reason))) << text.toStdString();
        const auto hall = db_->Rows("select CITY_MIXED, MEMBER_STATUS_CODE, EMPLOYER_CODE from MEMBER where MEMBER_TABLE_ID = 5");
        EXPECT_EQ(hall[0][0].toString(), QStringLiteral("Raleigh")) << "no value of the refused line is written";
        EXPECT_EQ(hall[0][1].toString(), QStringLiteral("M"));
        // Null is the value from SetUp. ACME here would mean that the default was applied to a
        // refused line.
        EXPECT_TRUE(hall[0][2].isNull()) << "nor the default employer";
        EXPECT_EQ(db_->Scalar("select CITY_MIXED from MEMBER where MEMBER_TABLE_ID = 6").toString(), QStringLiteral("Durham"))
            << "the good line is imported";
        EXPECT_EQ(result.Processed, 1);
        EXPECT_FALSE(host_.Messages.join(u' ').contains(QStringLiteral("Invalid Field Position"))) << host_.Messages.join(u'|').toStdString();
    }
}

// Loading itself throws, before a file is involved. The same specification loads in the other
// tests, so the added CREDIT_BALANCE row is what causes the refusal. A name with no stored
// specification throws too.
TEST_F(FlexImport, ASpecificationNamingAnotherColumnIsRefused) {
    Exec("insert into IMPORT_SPECIFICATION_DETAIL (IMPORT_NAME, FIELD_POSITION, TARGET_FIELD_NAME) values "
         "('MEMBERS', 5, 'CREDIT_BALANCE')");
    EXPECT_THROW(LoadFlexSpecification(*database_, QStringLiteral("MEMBERS")), EDatabaseError);
    EXPECT_THROW(LoadFlexSpecification(*database_, QStringLiteral("NONE")), EDatabaseError);
}

}  // namespace
