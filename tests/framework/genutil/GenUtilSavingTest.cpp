// Saving with retries: how many attempts run before the user is asked, what is asked and logged, and
// the silent abort; the activity log's lines and its path rule.
#include "framework/genutil/GenUtilSaving.h"

#include "support/NoBDEFixture.h"
#include "db/writing/tvnSQLWriter.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/TestDatabaseName.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString L(const char* text) { return QString::fromLatin1(text); }

class SavingTest : public ::testing::Test {
protected:
    // Each log line ends in CR LF, so splitting "a\r\nb\r\n" gives "a", "b" and an empty rest,
    // which removeLast drops. A file that cannot be opened counts as no lines, so a save that
    // logged nothing passes the isEmpty checks.
    QStringList LogLines() {
        QFile file(logFile_);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromLatin1(file.readAll());
        QStringList lines = text.split(L("\r\n"));
        lines.removeLast();
        return lines;
    }
    // A scripted update: the results in order, "x" for an exception.
    std::function<bool()> Script(const QString& results) {
        // The position is the fixture's calls_, so it counts attempts for the test as well. A
        // script must be at least as long as the attempts expected, since at() does not allow an
        // index past the end.
        return [this, results] {
            const QChar next = results.at(calls_++);
            if (next == u'x')
                throw EDatabaseError(L("lock conflict"));
            return next == u't';
        };
    }

    QTemporaryDir dir_;
    // Built from dir_, which therefore has to be declared before it.
    QString logFile_ = dir_.filePath(L("reflog.txt"));
    TGenUtilsSaving utils_;
    TDialogTestScope scope_;
    int calls_ = 0;
};

TEST_F(SavingTest, SuccessAtTheSecondAttemptIsSilent) {
    // The first attempt answers false and the second true, so two calls are made and no box needs
    // an answer.
    utils_.TryUpdating(Script(L("ft")), L("APPLICANT"), L("detail"), L("CLERK1"), logFile_);
    EXPECT_EQ(calls_, 2);
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(SavingTest, FourExceptionsAskOnceAndRetrySucceeds) {
    // The answer is queued before the call because the box is opened, and answered, inside
    // TryUpdating.
    TDialogTestHook::Push(mrRetry);
    utils_.TryUpdating(Script(L("xxxxt")), L("APPLICANT"), L("detail"), L("CLERK1"), logFile_);
    // Four exceptions use up the first round, the user chooses Retry, and the "t" is read as the
    // fifth call.
    EXPECT_EQ(calls_, 5);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, L("Problem updating information in APPLICANT."));
    EXPECT_EQ(TDialogTestHook::Shown()[0].buttons, TMsgDlgButtons(mbCancel) | mbRetry);
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(SavingTest, CancelLogsAndLetsTheErrorThrough) {
    TDialogTestHook::Push(mrCancel);
    // After Cancel the last database exception reaches the caller. The detail text is empty, so
    // only the general line is logged; with a detail, as in the next test, there are two.
    EXPECT_THROW(utils_.TryUpdating(Script(L("xxxx")), L("APPLICANT"), QString(), L("CLERK1"), logFile_), EDatabaseError);
    ASSERT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(LogLines()[0].endsWith(L(" User CLERK1,  Attempts=4 - Problem saving information to APPLICANT")));
}

TEST_F(SavingTest, FourFalseResultsTellLogAndAbort) {
    TDialogTestHook::Push(mrOk);
    // False results carry no exception to pass on, so the box offers only OK and the call ends in
    // EAbort. A fifth attempt would run past the end of the script.
    EXPECT_THROW(utils_.TryUpdating(Script(L("ffff")), L("APPLICANT"), L("Key 12"), L("CLERK1"), logFile_), EAbort);
    EXPECT_EQ(calls_, 4);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].buttons, TMsgDlgButtons(mbOK));
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(L("CLERK1,  Attempts=4 - Problem saving information to APPLICANT")));
    EXPECT_TRUE(lines[1].endsWith(L(" User CLERK1,  Key 12")));
}

// A data set whose post fails a given number of times.
class FailingPosts {
public:
    // The handler captures this, so an object of this class must stay where it was built. The new
    // record is left unposted, so the first post is made by the code under test. Failed posts are
    // counted too: with 4 failures, posts 1 to 4 throw and the fifth succeeds.
    explicit FailingPosts(int failures) : failures_(failures) {
        ds_.AddField<TIntegerField>(L("ID"));
        ds_.CreateDataSet();
        ds_.BeforePost = [this](TDataSet&) {
            ++posts_;
            if (posts_ <= failures_)
                throw EDatabaseError(L("deadlock"));
        };
        ds_.Append();
        ds_.FieldByName(L("ID"))->SetAsInteger(1);
    }
    TClientDataSet ds_;
    int failures_;
    int posts_ = 0;
};

TEST_F(SavingTest, PostingTriesFiveTimesThenAsks) {
    FailingPosts four(4);
    QString error;
    EXPECT_TRUE(utils_.TryUpdatingDataset(four.ds_, error));
    EXPECT_EQ(four.posts_, 5);

    // With rounds of five, posts 1 to 5 fail, Retry is answered, 6 and 7 fail and the eighth goes
    // through, so one box is enough.
    FailingPosts seven(7);
    TDialogTestHook::Push(mrRetry);
    EXPECT_TRUE(utils_.TryPostingChanges(seven.ds_, L("APPLICANT"), QString(), L("CLERK1"), logFile_, false));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, L("Problem updating information in APPLICANT"))
        << "without the exception message only the general one";
    EXPECT_TRUE(LogLines().isEmpty());

    FailingPosts never(100);
    TDialogTestHook::Push(mrCancel);
    // Cancel gives false here instead of an exception. The last argument, true, adds the
    // exception's text below the custom message.
    EXPECT_FALSE(utils_.TryPostingChanges(never.ds_, L("APPLICANT"), L("Custom"), L("CLERK1"), logFile_, true));
    // The box from the retry above is still in the list, so the latest one is read from the back.
    EXPECT_EQ(TDialogTestHook::Shown().back().text, L("Custom\rSpecific Error: deadlock"));
    ASSERT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(LogLines()[0].endsWith(L("CLERK1,  Posting error: APPLICANT.  deadlock")));
}

TEST_F(SavingTest, LogPathRuleAndUnwritableFile) {
    const QString folder = dir_.path();
    utils_.LogActivity(L("U"), folder + L("//doubled.txt"), L("one"));
    EXPECT_TRUE(QFile::exists(folder + L("/doubled.txt")));
    // Names the same file with a single separator, so both lines must end up in one log.
    utils_.LogActivity(L("U"), folder + L("/doubled.txt"), L("two"));
    QFile file(folder + L("/doubled.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("\r\n"), 2) << "lines are appended";

    TDialogTestHook::Push(mrOk);
    utils_.LogActivity(L("U"), folder + L("/missing/folder/log.txt"), L("x"));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u) << "shown, never raised";
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith(L("Problem writing debug information to filepath: ") + folder));
}

// The writer form: Update of a row no longer there changes nothing, four times.
class SavingWriterTest : public NoBDEFixture {};

TEST_F(SavingWriterTest, AWriterThatChangesNoRowEndsInTheSilentAbort) {
    TtvnSQLWriterDataset sw;
    TField* key = sw.AddField<TIntegerField>(L("TRANSACTION_TABLE_ID"));
    TField* user = sw.AddField<TStringField>(L("USER_CODE"));
    sw.SQLWriter().SetTableName(L("MEMBER_TRANSACTION"));
    sw.SQLWriter().SetDatabaseName(TestDatabaseName());
    sw.SQLWriter().SetKeyField(key, 42);
    sw.SQLWriter().SetField(user, L("CLERK1"));
    TGenUtilsSaving utils;
    TDialogTestScope scope;
    TDialogTestHook::Push(mrOk);
    QTemporaryDir dir;
    // Row 42 does not exist yet, so each update changes nothing and counts as a failed attempt; OK
    // in the box then leads to the abort.
    EXPECT_THROW(utils.TryUpdating(sw, L("MEMBER_TRANSACTION"), QString(), L("CLERK1"), dir.filePath(L("log.txt"))), EAbort);
    // Once the row exists, the same writer with the same key and value succeeds. No further answer
    // is queued for that second call.
    Exec(L("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID) values (42)"));
    utils.TryUpdating(sw, L("MEMBER_TRANSACTION"), QString(), L("CLERK1"), dir.filePath(L("log.txt")));
    // The select has no where clause and relies on row 42 being the only one in the table.
    EXPECT_EQ(Scalar(L("select USER_CODE from MEMBER_TRANSACTION")).toString(), L("CLERK1"));
}

}  // namespace
