// One scan of the process scheduler on a fixture database: which kinds the role is offered, which
// definitions are due, the reminders and questions in the scan's order, Ignore, Cancel and the runs.
#include "activities/scheduler/ProcessScan.h"
#include "platform/data/DatabaseError.h"
#include "shell/mainwindow/AutoBatchRuns.h"
#include "support/NoBDEFixture.h"

#include <gtest/gtest.h>
#include <optional>

#include <deque>

namespace activities::test {

namespace {

struct RecordingSchedulerHost : IProcessSchedulerHost {
    std::deque<TModalResult> Answers;
    QStringList Shown;
    TModalResult Next(const QString& text) {
        Shown << text;
        if (Answers.empty())
            return mrOk;
        const TModalResult answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    TModalResult Remind(const QString& text) override { return Next(QStringLiteral("R:") + text.section(u'"', 1, 1)); }
    TModalResult Ask(const QString& text) override { return Next(QStringLiteral("A:") + text.section(u'"', 1, 1)); }
};

class ProcessScanTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        for (const char* code : {"A", "H", "C", "K", "L", "E", "R", "X", "V"})
            Exec(QStringLiteral("insert into PROCESS_ROLE (PROCESS_CODE, USER_ROLE) values ('%1', 'CLERK')")
                     .arg(QString::fromLatin1(code)));
        // The program's run is put back afterwards: later tests of this executable use it.
        if (const TAutoBatchRun* installed = FindAutoBatchRun(u'C'))
            programRun = *installed;
        InstallAutoBatchRun(u'C', {QStringLiteral("Automatic Charges"),
                                   [](const QString& code) { return code != "GONE"; },
                                   [this](const QString& code) {
                                       runs << code;
                                       if (code == "CANCELS")
                                           Abort();
                                   }});
    }
    void TearDown() override {
        if (programRun.Run)
            InstallAutoBatchRun(u'C', programRun);
        else
            RemoveAutoBatchRun(u'C');
        NoBDEFixture::TearDown();
    }
    void Add(const char* table, const char* key, const char* code, const char* method, const char* next,
             const char* nextColumn) {
        Exec(QStringLiteral("insert into %1 (%2, DESCRIPTION, METHOD, %6) values ('%3', 'D %3', '%4', %5)")
                 .arg(QString::fromLatin1(table), QString::fromLatin1(key), QString::fromLatin1(code),
                      QString::fromLatin1(method),
                      next ? QStringLiteral("'%1'").arg(QString::fromLatin1(next)) : QStringLiteral("NULL"),
                      QString::fromLatin1(nextColumn)));
    }
    QStringList Scan(const QString& role = QStringLiteral("CLERK")) {
        TProcessScan scan(*database_, host);
        scan.Role = role;
        scan.Today = [] { return QDate(2024, 6, 15); };
        host.Shown.clear();
        scan.ScanProcesses();
        hasProcesses = scan.HasProcesses;
        return host.Shown;
    }
    RecordingSchedulerHost host;
    TAutoBatchRun programRun;
    QStringList runs;
    bool hasProcesses = false;
};

}  // namespace

TEST_F(ProcessScanTest, DueDefinitionsAreOfferedKindByKindAndByKey) {
    Add("AUTO_CHARGE", "AUTO_CHARGE_CODE", "C2", "R", "2024-06-15", "NEXT_CHARGE_DATE");
    Add("AUTO_CHARGE", "AUTO_CHARGE_CODE", "C1", "A", nullptr, "NEXT_CHARGE_DATE");
    Add("AUTO_CHARGE", "AUTO_CHARGE_CODE", "C3", "A", "2024-06-16", "NEXT_CHARGE_DATE");  // tomorrow: not due
    Add("AUTO_CHARGE", "AUTO_CHARGE_CODE", "C4", "N", "2024-01-01", "NEXT_CHARGE_DATE");
    Add("AUTO_ACTIVITY", "AUTO_ACTIVITY_CODE", "A1", "R", "2024-01-01", "NEXT_ACTIVITY_DATE");
    Add("AUTO_VERIFY", "AUTO_VERIFY_CODE", "V1", "R", "2024-01-01", "NEXT_VERIFY_DATE");
    Add("AUTO_LETTER", "AUTO_LETTER_CODE", "L1", "R", "2024-01-01", "NEXT_PRINT_DATE");
    // One check definition, due for creating and, later in the scan, for exporting.
    Exec("insert into AUTO_CHECK (AUTO_CHECK_CODE, DESCRIPTION, METHOD, NEXT_CHECK_DATE, METHOD_EXPORT, "
         "NEXT_CHECK_DATE_EXPORT) values ('K1', 'D K1', 'R', '2024-06-01', 'R', '2024-06-02')");
    host.Answers = {mrOk, mrNo, mrOk, mrOk, mrOk, mrOk, mrOk};
    EXPECT_EQ(Scan(), (QStringList{"R:D A1", "A:D C1", "R:D C2", "R:D K1", "R:D L1", "R:D K1", "R:D V1"}));
    EXPECT_TRUE(hasProcesses);
    EXPECT_TRUE(runs.isEmpty()) << "No and OK run nothing";

    // Reminders move no date: they come again at the next scan. Yes runs the definition.
    host.Answers = {mrOk, mrYes};
    const QStringList again = Scan();
    EXPECT_EQ(again.mid(0, 3), (QStringList{"R:D A1", "A:D C1", "R:D C2"}));
    EXPECT_EQ(runs, QStringList{"C1"});
}

TEST_F(ProcessScanTest, TheRoleMustMatchExactly) {
    Add("AUTO_CHARGE", "AUTO_CHARGE_CODE", "C1", "R", nullptr, "NEXT_CHARGE_DATE");
    EXPECT_TRUE(Scan(QStringLiteral("clerk")).isEmpty());
    EXPECT_TRUE(Scan(QStringLiteral("CLERK ")).isEmpty());
    EXPECT_FALSE(hasProcesses);
    // A reminder without a next date is due at every scan: reminding moves no date.
    EXPECT_EQ(Scan(), QStringList{"R:D C1"});
    EXPECT_EQ(Scan(), QStringList{"R:D C1"});
    EXPECT_TRUE(Scalar("select NEXT_CHARGE_DATE from AUTO_CHARGE").isNull());
    // The text of a reminder and of a question, whole.
    const TtvnProcessInfo& charges = ProcessInfo(ptCharge);
    EXPECT_EQ(TProcessScan::ReminderText(charges, "Dues"),
              "Processing Reminder:\r\rIt is time to create charge batch \"Dues\".\r\rCancel -- End process reminders.\r"
              "Ignore -- Do not remind me again.\r(Hint: Change reminder settings in "
              "Financial/BatchProcessing/Automatic Charges)");
    EXPECT_EQ(TProcessScan::QuestionText(charges, "Dues"),
              "Scheduled Process:\r\rRun charge batch \"Dues\" now?\r\rCancel -- End process reminders.\r"
              "Ignore -- Do not remind me again.\r(Hint: Change reminder settings in "
              "Financial/BatchProcessing/Automatic Charges)");
}

TEST_F(ProcessScanTest, IgnoreSilencesCancelEndsAndRunsAnswerForThemselves) {
    Add("AUTO_CHARGE", "AUTO_CHARGE_CODE", "C1", "R", "2024-01-01", "NEXT_CHARGE_DATE");
    Add("AUTO_CHARGE", "AUTO_CHARGE_CODE", "C2", "A", "2024-01-01", "NEXT_CHARGE_DATE");
    Add("AUTO_VERIFY", "AUTO_VERIFY_CODE", "V1", "R", "2024-01-01", "NEXT_VERIFY_DATE");
    host.Answers = {mrIgnore, mrCancel};
    EXPECT_THROW(Scan(), EAbort);
    EXPECT_EQ(host.Shown, (QStringList{"R:D C1", "A:D C2"})) << "nothing after Cancel";
    EXPECT_EQ(Scalar("select METHOD || '|' || coalesce(NEXT_CHARGE_DATE, 'none') from AUTO_CHARGE where "
                     "AUTO_CHARGE_CODE = 'C1'")
                  .toString(),
              "N|none");
    EXPECT_EQ(Scan(), (QStringList{"A:D C2", "R:D V1"})) << "an ignored definition is not offered again";

    // A run the person cancels ends only that run; a definition the run does not know, and a kind
    // whose run is not in this build, end the scan with their error.
    Exec("update AUTO_CHARGE set AUTO_CHARGE_CODE = 'CANCELS' where AUTO_CHARGE_CODE = 'C2'");
    host.Answers = {mrYes};
    EXPECT_EQ(Scan(), (QStringList{"A:D C2", "R:D V1"}));
    EXPECT_EQ(runs, QStringList{"CANCELS"});
    Exec("update AUTO_CHARGE set AUTO_CHARGE_CODE = 'GONE' where AUTO_CHARGE_CODE = 'CANCELS'");
    host.Answers = {mrYes};
    try {
        Scan();
        ADD_FAILURE() << "a missing definition ends the scan";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Record missing");
    }
    Add("AUTO_VERIFY", "AUTO_VERIFY_CODE", "V2", "A", "2024-01-01", "NEXT_VERIFY_DATE");
    Exec("update AUTO_CHARGE set METHOD = 'N'");
    host.Answers = {mrOk, mrYes};
    // The verification's run is installed by the activities library; without it the kind says so.
    const TAutoBatchRun* installed = FindAutoBatchRun(u'V');
    const std::optional<TAutoBatchRun> verification = installed ? std::optional<TAutoBatchRun>(*installed) : std::nullopt;
    RemoveAutoBatchRun(u'V');
    try {
        Scan();
        ADD_FAILURE() << "a kind without its run says so";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "The run of \"Verification\" is not in this build yet.");
    }
    if (verification)
        InstallAutoBatchRun(u'V', *verification);
}

}  // namespace activities::test
