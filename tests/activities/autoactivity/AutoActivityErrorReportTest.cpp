// The automatic activity error report through the program's report viewer (the adapter the program
// installs): "AutoActivityError.mrw" from the report folders, read back from its PDF, holds the error
// rows of the definition only, under the standard header titled with the definition's description;
// without an installed report the run says the report is not in this build.
#include "activities/autoactivity/AutoActivityErrorReport.h"
#include "app/reports/ViewerArrearsReports.h"
#include "app/reports/ViewerAutoActivityErrors.h"
#include "db/connection/ProgramDatabaseName.h"
#include "querywriter/model/DataModel.h"

#include <QFile>
#include "querywriter/model/QueryStep.h"
#include "querywriter/report/Report.h"
#include "querywriter/viewer/MarlViewer.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "support/entry/PaymentMainWindowFixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace activities::test {
namespace {

class AutoActivityErrorReportTest : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        db_->Exec("insert into AUTO_ACTIVITY (AUTO_ACTIVITY_CODE, ACTIVITY_CODE, DESCRIPTION) values ('PAYMENTS', 'X', "
                  "'Batch payments')");
        db_->Exec("insert into AUTO_ACTIVITY_ERROR (AUTO_ACTIVITY_ERROR_ID, AUTO_ACTIVITY_CODE, ERROR_INDEX, ERROR_MESSAGE, "
                  "MEMBER_TABLE_ID, ERROR_DATE) values (1, 'PAYMENTS', 1, 'ID71 / LASTONE / NORATEHERE', 71, '2024-03-15')");
        db_->Exec("insert into AUTO_ACTIVITY_ERROR (AUTO_ACTIVITY_ERROR_ID, AUTO_ACTIVITY_CODE, ERROR_INDEX, ERROR_MESSAGE, "
                  "MEMBER_TABLE_ID, ERROR_DATE) values (1, 'OTHER', 1, 'ID72 / OTHERRUN', 72, '2024-03-15')");
        SetReportWriter(&writer_);
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
        // The report runs on the model set up below, not on the one the first start built.
        QFile::remove(Main().DataModelFileName());
        QDir(folders_.path()).mkpath(QStringLiteral("standard"));
        Main().StandardReportPath = folders_.filePath(QStringLiteral("standard")) + u'/';
        Main().CustomReportPath = folders_.filePath(QStringLiteral("custom")) + u'/';
        writer_.DataModel().AddTableWithAlias(ProgramDatabaseName(), QStringLiteral("AUTO_ACTIVITY_ERROR"),
                                              QStringLiteral("Errors"), false);
    }
    void TearDown() override {
        InstallAutoActivityErrorReport(nullptr);
        PaymentMainWindowFixture::TearDown();
        FreeMarlViewer();
        SetReportWriter(nullptr);
    }
    // "AutoActivityError.mrw": a line per error row with its message.
    void SaveReport() {
        TmrwReport report;
        report.DataModel = &writer_.DataModel();
        report.DatabaseName = ProgramDatabaseName();
        TmpqQuery& step = report.AddQuery();
        const QString alias = step.Table(step.AddTable(QStringLiteral("Errors"), QString(), false))->TableAlias();
        step.AddValue(alias, QStringLiteral("AUTO_ACTIVITY_CODE"), QStringLiteral("Auto_Activity_Code"));
        step.AddValue(alias, QStringLiteral("ERROR_MESSAGE"), QStringLiteral("Error_Message"));
        // A page header with room for the automatic header, then a line per row.
        report.AddSection(mpqPage, mpqHeader, 150, QString());
        report.AddSection(mpqDetail, mpqHeader, 20, QString());
        report.AddLabel(QStringLiteral("MessageLabel"), QStringLiteral("[Error_Message]"), 0, 150, 20, 400);
        ASSERT_TRUE(report.SaveToFile(Main().StandardReportPath + AutoActivityErrorReportFile()));
    }
    static QString PdfText(const QString& pdf) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished(30000);
        return QString::fromUtf8(text.readAllStandardOutput()).simplified();
    }

    QTemporaryDir folders_;
    TViewerReportWriter writer_;
    TViewerAutoActivityErrors report_{MainWindowReportViewer};
};

}  // namespace

TEST_F(AutoActivityErrorReportTest, TheReportHoldsTheDefinitionsErrorsUnderItsTitle) {
    SaveReport();
    const QString pdf = folders_.filePath(QStringLiteral("errors.pdf"));
    ASSERT_TRUE(report_.WritePdf(AutoActivityErrorReportFile(), AutoActivityErrorReportTitle(QStringLiteral("Batch payments")),
                                 QStringLiteral("PAYMENTS"), pdf))
        << TakeMessages().join(" | ").toStdString();
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Automatic Activity Errors for Batch payments"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("NORATEHERE"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("OTHERRUN"))) << text.toStdString();

    // The run reaches the installed report; without one it says the report is not in this build.
    EXPECT_THROW(ShowAutoActivityErrorReport(QStringLiteral("PAYMENTS")), std::runtime_error);
    int previews = 0;
    MainWindowReportViewer().Host.showModal = [&](QDialog&) { ++previews; };
    InstallAutoActivityErrorReport(&report_);
    ShowAutoActivityErrorReport(QStringLiteral("PAYMENTS"));
    EXPECT_EQ(previews, 1);
    const QString sql = MainWindowReportViewer().mrwReport1.SQL.join(u' ');
    EXPECT_TRUE(sql.contains(QStringLiteral("PAYMENTS"))) << sql.toStdString();
}

}  // namespace activities::test
