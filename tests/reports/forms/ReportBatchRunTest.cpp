// The automatic report batches run through the report manager the reports library installs: a paused
// batch opens "Standard Reports" with the batch loaded and leaves it to the person; a second run finds
// the window open and loads into it; the next date moves.
#include "activities/reportbatch/AutoReportRun.h"
#include "reports/forms/ReportManager.h"
#include "support/shell/MainWindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTreeWidget>

namespace {

class ReportBatchRun : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"), {});
        db_->Exec("insert into AUTO_REPORT (AUTO_REPORT_CODE, DESCRIPTION, BATCH_FILE, PAUSE_ON_RUN, METHOD, FREQUENCY, "
                  "REMINDER_DAY, NEXT_RUN_DATE) values ('MONTH END', 'Month end', 'month-end.mrb', 'T', 'A', 'M', 'First', "
                  "'2024-03-01')");
    }
    static TCustomReportManagerForm* OpenManager() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* form = qobject_cast<TCustomReportManagerForm*>(top))
                return form;
            if (auto* form = top->findChild<TCustomReportManagerForm*>())
                return form;
        }
        return nullptr;
    }
};

TEST_F(ReportBatchRun, APausedBatchIsLoadedIntoTheReportManagerAndLeftOpen) {
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << messages_.join(" | ").toStdString();
    TakeMessages();
    ASSERT_TRUE(activities::InstalledReportBatchManagerSource()) << "the reports library installs the report manager";
    QString folder = Main().CustomReportPath;
    QDir().mkpath(folder);
    const QString batch = QDir(folder).filePath(QStringLiteral("month-end.mrb"));
    QFile file(batch);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[MAIN]\r\nCount=0\r\n");
    file.close();
    ASSERT_EQ(OpenManager(), nullptr);

    activities::RunAutoReportInProgram(QStringLiteral("MONTH END"));
    Settle();
    TCustomReportManagerForm* manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(qobject_cast<TReportManagerForm*>(manager), nullptr);
    EXPECT_TRUE(manager->isVisible());
    EXPECT_EQ(QFileInfo(manager->CurrentBatchFile).canonicalFilePath(), QFileInfo(batch).canonicalFilePath());
    EXPECT_EQ(db_->Scalar("select NEXT_RUN_DATE from AUTO_REPORT").toDate().isValid(), true);
    EXPECT_GT(db_->Scalar("select NEXT_RUN_DATE from AUTO_REPORT").toDate(), QDate(2024, 3, 1));

    // A second run goes through the window already open.
    manager->CurrentBatchFile.clear();
    activities::RunAutoReportInProgram(QStringLiteral("MONTH END"));
    Settle();
    EXPECT_EQ(OpenManager(), manager);
    EXPECT_FALSE(manager->CurrentBatchFile.isEmpty());
    QFile::remove(batch);
}

}  // namespace
