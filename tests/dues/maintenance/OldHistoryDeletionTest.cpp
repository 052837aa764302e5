// Deleting old history: only rows dated up to the cut-off and the first open period go, every one of
// them and for every member, in one transaction after the question; Cancel deletes nothing.
#include "dues/maintenance/MaintenanceHost.h"
#include "dues/maintenance/OldHistoryDeletion.h"
#include "support/NoBDEFixture.h"

#include <gtest/gtest.h>

namespace dues::test {
namespace {

// Deletes old history from fixture rows dated around month ends and checks through SQL which rows
// stay. Each test gets its deletion from Make, may adjust the public fields, and then calls Run,
// with this host answering the question or with none. The limit is the earlier of the cut-off and
// the first open period; rows up to it are counted, confirmed, deleted and reported. A refusal, an
// empty count or a transaction already open leaves the rows as they were.
class AnsweringHost : public IMaintenanceHost {
public:
    bool Confirm(const QString& text) override {
        questions << text;
        return answer;
    }
    void Progress(int, int) override {}
    void Report(const QString& text) override { reports << text; }
    bool answer = true;
    QStringList questions, reports;
};

// History of member 1 for November, December and January, of member 2 for October; transaction 501
// on the afternoon of 31 December with two audit rows and a detail, 502 of 5 January with one of each.
class OldHistoryDeletion : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // Each string supplies the member and the date, the first two values of the insert.
        for (const char* row : {"1, '2023-11-30'", "1, '2023-12-31'", "1, '2024-01-31'", "2, '2023-10-31'"})
            Exec(QStringLiteral("insert into MEMBER_HISTORY (MEMBER_TABLE_ID, HISTORY_DATE, CHARGE_CODE, FIELD_CODE, "
                                "PARAMETER_STRING) values (%1, 'D', 'RATE', '10')")
                         .arg(QString::fromLatin1(row)));
        // The time of day matters: compared with midnight of 31 December, this row would be later
        // than a cut-off on that day and its details would stay.
        Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_DATE) values "
             "(501, 1, '2023-12-31 15:30:00')");
        Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_DATE) values "
             "(502, 1, '2024-01-05')");
        // Transaction 501 has two audit rows but one activity detail, so swapped counts would show
        // up in the results.
        for (const char* row : {"501, 'MEMBER', 'LAST_NAME'", "501, 'MEMBER', 'FIRST_NAME'", "502, 'MEMBER', 'LAST_NAME'"})
            Exec(QStringLiteral("insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME) values (%1)")
                         .arg(QString::fromLatin1(row)));
        for (int trans : {501, 502})
            Exec(QStringLiteral("insert into ACTIVITY_DETAIL_VALUE (TRANSACTION_TABLE_ID, PARAMETER_CODE, PARAMETER_STRING) "
                                "values (%1, 'NOTE', 'x')")
                         .arg(trans));
    }
    QString History() {
        // Gives member:month pairs ordered by full date, so January 2024 follows December 2023:
        // "1:11,1:12,1:1,2:10" for the untouched fixture.
        return Scalar("select list(R) from (select MEMBER_TABLE_ID || ':' || extract(month from HISTORY_DATE) as R from "
                      "MEMBER_HISTORY order by MEMBER_TABLE_ID, HISTORY_DATE)")
                .toString();
    }
    // A key appears once per row, so the untouched AUTO_AUDIT gives "501,501,502".
    QString Transactions(const char* table) {
        return Scalar(QStringLiteral("select list(TRANSACTION_TABLE_ID) from (select TRANSACTION_TABLE_ID from %1 order by 1)")
                              .arg(QString::fromLatin1(table)))
                .toString();
    }
    // Both kinds are chosen by default; a test that wants fewer clears the flag before Run.
    TOldHistoryDeletion Make(QDate cutoff, QDate firstOpen) {
        TOldHistoryDeletion deletion(*database_);
        deletion.Cutoff = cutoff;
        deletion.FirstOpenPeriod = firstOpen;
        deletion.MemberHistory = deletion.TransactionDetails = true;
        return deletion;
    }
};

TEST_F(OldHistoryDeletion, DeletesEveryRowUpToTheCutoffAndNoLaterOne) {
    TOldHistoryDeletion deletion = Make(QDate(2023, 12, 31), QDate(2024, 3, 31));
    AnsweringHost host;
    const TOldHistoryCounts deleted = deletion.Run(&host);
    EXPECT_EQ(History(), "1:1") << "member 1's January row stays, member 2's October row goes";
    EXPECT_EQ(Transactions("AUTO_AUDIT"), "502");
    EXPECT_EQ(Transactions("ACTIVITY_DETAIL_VALUE"), "502");
    EXPECT_EQ(Transactions("MEMBER_TRANSACTION"), "501,502") << "the transactions themselves stay";
    // Three rows: member 1's November and December, and member 2's October.
    EXPECT_EQ(deleted.MemberHistory, 3);
    EXPECT_EQ(deleted.AuditRows, 2);
    EXPECT_EQ(deleted.DetailRows, 1);
    ASSERT_EQ(host.questions.size(), 1);
    EXPECT_TRUE(host.questions[0].contains("on or before 12/31/2023")) << host.questions[0].toStdString();
    EXPECT_TRUE(host.questions[0].contains("Member history: 3")) << host.questions[0].toStdString();
    EXPECT_TRUE(host.questions[0].contains("Transaction audit details: 2"));
    EXPECT_EQ(host.reports, QStringList{"Deleted 3 member history, 2 transaction audit and 1 transaction activity records."});
}

TEST_F(OldHistoryDeletion, TheFirstOpenPeriodBoundsTheCutoffAndEachKindIsChosen) {
    // The cut-off lies after the first open period, so the limit falls back to 30 November. The
    // row dated on that very day still goes.
    TOldHistoryDeletion deletion = Make(QDate(2024, 6, 30), QDate(2023, 11, 30));
    deletion.TransactionDetails = false;
    EXPECT_EQ(deletion.Limit(), QDate(2023, 11, 30));
    deletion.Run();
    EXPECT_EQ(History(), "1:12,1:1") << "rows after the first open period stay";
    EXPECT_EQ(Transactions("AUTO_AUDIT"), "501,501,502") << "transaction details were not chosen";

    // A null first open period blocks the deletion entirely instead of lifting the bound.
    TOldHistoryDeletion none = Make(QDate(2024, 6, 30), QDate());
    EXPECT_EQ(none.Counts().Sum(), 0) << "without a first open period nothing is old enough";
}

TEST_F(OldHistoryDeletion, CancelAtTheQuestionDeletesNothing) {
    // The limit of 31 January covers every fixture row, so the unchanged lists below can only come
    // from the refusal.
    TOldHistoryDeletion deletion = Make(QDate(2024, 1, 31), QDate(2024, 3, 31));
    AnsweringHost host;
    host.answer = false;
    EXPECT_EQ(deletion.Run(&host).Sum(), 0);
    EXPECT_EQ(host.questions.size(), 1);
    EXPECT_TRUE(host.reports.isEmpty());
    EXPECT_EQ(History(), "1:11,1:12,1:1,2:10");
    EXPECT_EQ(Transactions("AUTO_AUDIT"), "501,501,502");
}

TEST_F(OldHistoryDeletion, NothingToDeleteSaysSoWithoutAsking) {
    // The oldest row is dated 31 October 2023, a month after this cut-off.
    TOldHistoryDeletion deletion = Make(QDate(2023, 9, 30), QDate(2024, 3, 31));
    AnsweringHost host;
    deletion.Run(&host);
    EXPECT_TRUE(host.questions.isEmpty());
    EXPECT_EQ(host.reports, QStringList{TOldHistoryDeletion::NothingText()});
    // Choosing neither kind is treated as an error, unlike a choice that finds no rows.
    deletion.MemberHistory = deletion.TransactionDetails = false;
    EXPECT_ANY_THROW(deletion.Run(&host));
}

TEST_F(OldHistoryDeletion, RefusesToJoinAnotherTransactionOfTheConnection) {
    TOldHistoryDeletion deletion = Make(QDate(2023, 12, 31), QDate(2024, 3, 31));
    // The test owns this transaction and must end it itself, since the refused Run leaves it open.
    database_->StartTransaction();
    EXPECT_ANY_THROW(deletion.Run());
    database_->Rollback();
    EXPECT_EQ(History(), "1:11,1:12,1:1,2:10");
}

}  // namespace
}  // namespace dues::test
