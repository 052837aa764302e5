// Report batch runs with a recording report manager: the batch file found in the custom report folder
// with or without a trailing separator, a name with a path refused before the manager is touched, a
// paused run leaving the manager open and moving the date, and an error of the manager keeping it.
#include "activities/reportbatch/AutoReportRun.h"
#include "support/NoBDEFixture.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace activities::test {

namespace {

// Keeps each call as text in order, so a test compares the whole sequence and also notices a call
// too many.
struct RecordingManager : IReportBatchManager {
    QStringList Calls;
    bool FailLoad = false;
    void LoadBatchFromFile(const QString& fileName) override {
        // Recorded before the throw, so a failed load still appears in the sequence.
        Calls << QStringLiteral("load ") + fileName;
        if (FailLoad)
            throw std::runtime_error("The batch file cannot be read.");
    }
    void PrintBatch() override { Calls << QStringLiteral("print"); }
    void ShowForUser() override { Calls << QStringLiteral("show"); }
    void Free() override { Calls << QStringLiteral("free"); }
};

}  // namespace

class AutoReportFixture : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Define("monthly.mrb", "F");
    }
    // Clears the table first, so there is only ever one definition and Next can read its date
    // without a where clause. Each call also sets the date back to 2024-03-01.
    void Define(const char* file, const char* pause) {
        Exec("delete from AUTO_REPORT");
        db_->Exec(QStringLiteral("insert into AUTO_REPORT (AUTO_REPORT_CODE, DESCRIPTION, BATCH_FILE, PAUSE_ON_RUN, METHOD, "
                                 "FREQUENCY, REMINDER_DAY, NEXT_RUN_DATE) values ('MONTHLY', 'Monthly reports', ?, ?, 'A', "
                                 "'M', 'First', '2024-03-01')"),
                  {QString::fromLatin1(file), QString::fromLatin1(pause)});
    }
    // Does one run with a fixed day, 10 March 2024. The lambda hands out the recording manager and
    // reports through created whether it counts as newly opened by this run, which decides whether
    // the run may free it.
    void RunOnce(const QString& folder = QStringLiteral("/srv/reports")) {
        TAutoReportRun run(*database_, [this](bool& created) {
            created = createdByRun;
            return &manager;
        });
        run.CustomReportDirectory = folder;
        run.Today = [] { return QDate(2024, 3, 10); };
        run.Run(QStringLiteral("MONTHLY"));
    }
    QDate Next() { return Scalar("select NEXT_RUN_DATE from AUTO_REPORT").toDate(); }
    RecordingManager manager;
    bool createdByRun = true;
};

TEST_F(AutoReportFixture, TheBatchIsLoadedFromTheFolderAndPrinted) {
    for (const QString folder : {QStringLiteral("/srv/reports"), QStringLiteral("/srv/reports/")}) {
        manager.Calls.clear();
        RunOnce(folder);
        EXPECT_EQ(manager.Calls, (QStringList{QStringLiteral("load /srv/reports/monthly.mrb"), QStringLiteral("print"),
                                              QStringLiteral("free")}))
            << folder.toStdString();
    }
    // The row is not defined again between the runs, so the date goes from 1 March to 1 April to 1
    // May. The step starts from the stored date: counted from the fixed day, both runs would end
    // on 1 April.
    EXPECT_EQ(Next(), QDate(2024, 5, 1)) << "each of the two runs moves the date once";
    // A manager that was open already stays open.
    manager.Calls.clear();
    createdByRun = false;
    RunOnce();
    EXPECT_EQ(manager.Calls, (QStringList{QStringLiteral("load /srv/reports/monthly.mrb"), QStringLiteral("print")}));
}

TEST_F(AutoReportFixture, ANameWithAPathOrNoFolderIsRefused) {
    // Covers a parent folder, a subfolder, a drive path with backslashes, a bare ".." and an empty
    // name.
    for (const char* file : {"../secret.mrb", "sub/monthly.mrb", "C:\\reports\\monthly.mrb", "..", ""}) {
        Define(file, "F");
        EXPECT_THROW(RunOnce(), std::runtime_error) << file;
    }
    Define("monthly.mrb", "F");
    try {
        RunOnce(QString());
        ADD_FAILURE() << "an empty folder was accepted";
    } catch (const std::runtime_error& e) {
        // The message has to name the setting, so that this refusal can be told from one caused by
        // the file name.
        EXPECT_NE(std::string(e.what()).find("CustomReportDirectory"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(manager.Calls.isEmpty());
    EXPECT_EQ(Next(), QDate(2024, 3, 1));
}

// With the pause set, the batch is shown instead of printed, and there is no "free" even though
// the run opened the manager itself.
TEST_F(AutoReportFixture, APauseLeavesTheManagerOpenAndMovesTheDate) {
    Define("monthly.mrb", "T");
    RunOnce();
    EXPECT_EQ(manager.Calls, (QStringList{QStringLiteral("load /srv/reports/monthly.mrb"), QStringLiteral("show")}));
    EXPECT_EQ(Next(), QDate(2024, 4, 1));
}

TEST_F(AutoReportFixture, AnErrorOfTheManagerKeepsTheDate) {
    manager.FailLoad = true;
    EXPECT_THROW(RunOnce(), std::runtime_error);
    // The manager opened by the run is freed although loading threw, and nothing is printed.
    EXPECT_EQ(manager.Calls, (QStringList{QStringLiteral("load /srv/reports/monthly.mrb"), QStringLiteral("free")}));
    EXPECT_EQ(Next(), QDate(2024, 3, 1));
}

}  // namespace activities::test
