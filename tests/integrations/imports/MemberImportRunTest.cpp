// The member data import's run: how a line's values land in the member, the legacy status words,
// the one transaction another workstation does not see before Accept, and a wipe that Reject takes
// back.
#include "integrations/imports/wizard/MemberImportRun.h"
#include "platform/data/DatabaseError.h"
#include "support/NoBDEFixture.h"
#include "support/SecondAttachment.h"

#include <QFile>

namespace {

// Runs the member import on rosters of a few lines against a database that starts with one member,
// number 5. The import works in a transaction that stays open after a completed Run until Accept
// or Reject ends it. For this reason results are read through a second attachment, which sees
// committed rows and nothing of a run still pending. ScriptedHost records the log, the messages
// and the wipe questions, and answers the latter from Wipe.
struct ScriptedHost : IMemberImportHost {
    QStringList Lines, Messages;
    bool Wipe = false;
    QStringList WipeQuestions;
    void Log(const QString& line) override { Lines << line; }
    bool ConfirmWipe(const QString& question) override {
        WipeQuestions << question;
        return Wipe;
    }
    void ShowMessage(const QString& text) override { Messages << text; }
};

class MemberImport : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, ZIP, PLUS_4, MEMBER_STATUS_CODE) values "
             "(5, '111-22-3333', 'HALL', '27601', '1111', 'A')");
        Exec("insert into MEMBER_UNION (MEMBER_TABLE_ID) values (5)");
        definition_.LayoutName = QStringLiteral("ROSTER");
        definition_.DoInsert = true;
        // Position decides: a line's first value goes to MEMBER_ID, its second to LAST_NAME, and
        // so on. The x that ends the test lines falls on SKIP_FIELD.
        definition_.Fields = {"MEMBER_ID", "LAST_NAME", "ZIP", "MEMBER_STATUS_CODE", "ADDRESS_1", "PAID_THRU_DATE", "SKIP_FIELD"};
        options_.LocalNumber = 123;
        options_.AddJobClassCodes = false;
    }
    void File(const QByteArray& text) {
        definition_.LastFileName = db_->Folder() + QStringLiteral("/roster.csv");
        QFile file(definition_.LastFileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // Opens a new attachment per call, so a pending run's changes do not show. The cells come in
    // the order of the select list, counted from 0: 3 is the status and 5 the local code. An
    // unknown member gives an empty list.
    QStringList Member(const QString& id) {
        SecondAttachment other(db_->Path());
        const auto rows = other.Rows("select LAST_NAME, ZIP, PLUS_4, MEMBER_STATUS_CODE, BOOK_NUMBER, LOCAL_CODE, "
                                     "ADDRESS_1_MIXED from MEMBER where MEMBER_ID = ?",
                                     {id});
        QStringList cells;
        if (!rows.empty())
            for (const QVariant& v : rows[0])
                cells << (v.isValid() ? v.toString() : QStringLiteral("null"));
        return cells;
    }
    int Count(const char* sql) { return SecondAttachment(db_->Path()).Scalar(QString::fromLatin1(sql)).toInt(); }

    TImportDefinition definition_;
    TMemberImportOptions options_;
    ScriptedHost host_;
};

TEST(MemberStatusWords, LegacyWordsMapByTheirBeginning) {
    // The first letter does not settle the code: Deceased gives D while Dropped and Didn't pay
    // give I, and Part time gives C while Pensioner gives N. A lower-case inactive is recognised
    // too. Good standing and an empty word end at A, whereas Active is M.
    const std::pair<const char*, const char*> cases[] = {
            {"Active", "M"},  {"Military leave", "M"}, {"Deceased", "D"}, {"Dropped", "I"}, {"inactive", "I"},
            {"Didn't pay", "I"}, {"Resigned", "I"},    {"Suspended", "I"}, {"Honorary", "W"}, {"Withdrawn", "W"},
            {"Part time", "C"}, {"Retired", "R"},      {"Traveler", "T"},  {"Vested", "N"},   {"Pensioner", "N"},
            {"Susp.", "I"},     {"Good standing", "A"}, {"", "A"}};
    for (const auto& [word, code] : cases)
        EXPECT_EQ(MemberStatusOfWord(QString::fromLatin1(word)), QString::fromLatin1(code)) << word;
}

TEST_F(MemberImport, ALinesValuesLandInTheMemberAndWaitForAccept) {
    File("111-22-3333,Hall,12345-6789,Retired,12 MAIN ST,03/31/2026,x\n"
         "222-33-4444,West,27605,Active,4 ELM RD,,x\n"
         "333-44-5555,Ross,27606,Traveler,,,x\n");
    options_.UpperToMixed = true;
    TMemberImportRun run(*database_);
    const TMemberImportResult result = run.Run(definition_, options_, host_);
    EXPECT_EQ(result.Successes, 3) << host_.Lines.join(" | ").toStdString();
    EXPECT_EQ(result.Failures, 0);
    ASSERT_TRUE(run.Pending());
    // Another workstation sees nothing yet.
    EXPECT_EQ(Count("select count(*) from MEMBER"), 1);
    EXPECT_EQ(Member("111-22-3333"), (QStringList{"HALL", "27601", "1111", "A", "null", "null", "null"}));

    run.Accept(host_);
    EXPECT_EQ(host_.Messages.back(), QStringLiteral("Import Changes have been saved."));
    EXPECT_EQ(Member("111-22-3333"), (QStringList{"Hall", "12345", "6789", "R", "Retired", "null", "12 Main St"}))
            << Member("111-22-3333").join(u'|').toStdString();
    // A new member gets the local number 123 as 0123, and a ZIP without a dash leaves PLUS_4 null.
    EXPECT_EQ(Member("222-33-4444"), (QStringList{"West", "27605", "null", "M", "Active", "0123", "4 Elm Rd"}))
            << Member("222-33-4444").join(u'|').toStdString();
    // A traveler gets no local and is marked inactive.
    EXPECT_EQ(Member("333-44-5555").value(5), QStringLiteral("null"));
    EXPECT_EQ(Count("select count(*) from MEMBER where MEMBER_ID = '333-44-5555' and INACTIVE_RECORD = 'T'"), 1);
    // The single date 03/31/2026 fills both date columns of one row with charge code D.
    EXPECT_EQ(Count("select count(*) from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 5 and CHARGE_CODE = 'D' and "
                    "PAID_THRU_DATE = '2026-03-31' and CHARGE_THRU_DATE = '2026-03-31'"),
              1);
    // New members take their keys from the generator, with a union row each.
    const int generated = Count("select gen_id(MEMBER_TABLE_ID, 0) from RDB$DATABASE");
    // Asking the generator to advance by 0 reads it without using up a key. Two members were
    // added, so their keys are the current value and the one before it.
    EXPECT_EQ(SecondAttachment(db_->Path())
                      .Scalar("select count(*) from MEMBER where MEMBER_TABLE_ID in (?, ?)", {generated - 1, generated})
                      .toInt(),
              2);
    EXPECT_EQ(Count("select count(*) from MEMBER_UNION"), 3);
    EXPECT_TRUE(host_.Lines.contains(QStringLiteral("All 3 records were successfully imported")));
    // The first Accept ended the run, so nothing is pending for a second.
    EXPECT_THROW(run.Accept(host_), EDatabaseError);
}

TEST_F(MemberImport, UnmatchedLinesAndBadValuesAreLoggedAndCounted) {
    definition_.DoInsert = false;
    // Two kinds of trouble: 999-99-9999 matches nobody and inserting is off, so that line fails;
    // the second line has month 13, which costs the one field while the line still counts as a
    // success.
    File("999-99-9999,Nobody,27601,Active,,,x\n111-22-3333,Hall,27601,Active,,13/45/2026,x\n");
    TMemberImportRun run(*database_);
    const TMemberImportResult result = run.Run(definition_, options_, host_);
    EXPECT_EQ(result.Failures, 1);
    EXPECT_EQ(result.Successes, 1);
    EXPECT_EQ(result.FailedFields, 1);
    EXPECT_TRUE(host_.Lines.contains(QStringLiteral("Line 1 not imported: Member record could not be matched for 999-99-9999")));
    EXPECT_TRUE(host_.Lines.contains(QStringLiteral("1 field values could not be imported due to incompatible formats.")));
    run.Reject(host_);
    EXPECT_EQ(host_.Messages.back(), QStringLiteral("Import Changes have been cancelled."));
    // Active in the file would have made this M; the A is the value from before the run.
    EXPECT_EQ(Member("111-22-3333").value(3), QStringLiteral("A"));
}

TEST_F(MemberImport, AWipeNeedsTheRightAndATypedYesAndRejectBringsTheRowsBack) {
    definition_.RemoveExistingData = true;
    File("222-33-4444,West,27605,Active,,,x\n");
    TMemberImportRun run(*database_);
    EXPECT_THROW(run.Run(definition_, options_, host_), EDatabaseError);
    EXPECT_FALSE(run.Pending());

    options_.Administrator = true;
    EXPECT_THROW(run.Run(definition_, options_, host_), EAbort);
    // One question after two attempts: the attempt without the right was refused before the host
    // was asked.
    EXPECT_EQ(host_.WipeQuestions.size(), 1);
    EXPECT_FALSE(run.Pending());

    host_.Wipe = true;
    run.Run(definition_, options_, host_);
    EXPECT_TRUE(host_.Lines.contains(QStringLiteral("Removing any existing data....")));
    run.Reject(host_);
    // The wipe and the added West are both undone: one row remains, and its name is HALL.
    EXPECT_EQ(Count("select count(*) from MEMBER"), 1);
    EXPECT_EQ(Count("select count(*) from MEMBER_UNION"), 1);
    EXPECT_EQ(Member("111-22-3333").value(0), QStringLiteral("HALL"));
}

}  // namespace
