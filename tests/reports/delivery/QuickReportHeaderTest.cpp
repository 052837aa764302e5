// The standard automatic header on the quick reports the main window opens: a new blank report and
// an edited one reach the designer headed with the office lines and the user the options give, a
// previewed one is headed before it runs, and a report opened without the choice gets no header,
// even after a header was asked for a report that never opened.
#include "components/printing/tvnPrinter.h"
#include "querywriter/designer/MrwReportDesigner.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/model/DataModelRebuild.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/report/Report.h"
#include "querywriter/viewer/MarlViewer.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "support/ModalDialogDriver.h"
#include "support/shell/MainWindowFixture.h"

#include <QDir>

namespace {

class QuickReportHeaderTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        for (const char* option : {"('Line1Info', 'Local 1247')", "('Line2Info', 'Union Hall')", "('IncludeUserInHeader', 'True')"})
            db_->Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ") + QString::fromLatin1(option));
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"), {});
        ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << messages_.join(" | ").toStdString();
        TakeMessages();
        Main().PrinterControl->AlwaysUseDefaultPrinter = true;
        Main().PrinterControl->OnChoosePdfFile = [this](const QString&, const QString&) { return home_.filePath("printer.pdf"); };
        RebuildApplicationDataModel(Database().DatabaseName, Main().DataModelFileName(), true);
        Main().InitializeMarloxForm(false);
        writer_ = dynamic_cast<TViewerReportWriter*>(&ReportWriter());
        ASSERT_NE(writer_, nullptr);
    }
    void TearDown() override {
        FreeMarlViewer();
        MainWindowFixture::TearDown();
    }
    // An employer list in the added reports' folder, where the report dialog looks.
    QString SaveEmployerReport() {
        QDir().mkpath(Main().AddedReportPath);
        const QString file = QDir(Main().AddedReportPath).filePath(QStringLiteral("emplist.mrw"));
        TmpqDataModel model;
        EXPECT_TRUE(model.LoadFromFile(Main().DataModelFileName()));
        TmrwReport report;
        report.DataModel = &model;
        TmpqQuery& step = report.AddQuery();
        const QString alias = step.Table(step.AddTable(QStringLiteral("EMPLOYER"), QString(), false))->TableAlias();
        step.AddValue(alias, QStringLiteral("EMPLOYER_CODE"), QStringLiteral("Code"));
        report.AddSection(mpqDetail, mpqHeader, 20, QString());
        report.AddLabel(QStringLiteral("CodeLabel"), QStringLiteral("[Code]"), 0, 0, 20, 300);
        EXPECT_TRUE(report.SaveToFile(file));
        return file;
    }
    // The captions of the header's labels in the report, by name; absent labels are left out.
    static std::map<QString, QString> Header(TmrwReport& report) {
        const QStringList names{"DateTimeInfo", "UserInfo", "ReportName", "Line1", "Line2", "Line3", "PageInfo"};
        std::map<QString, QString> found;
        for (int i = 0; i < report.ObjectCount(); ++i)
            if (auto* label = dynamic_cast<TmpqLabel*>(report.Object(i)); label && names.contains(label->Name))
                found[label->Name] = label->Caption;
        return found;
    }
    // Designs the next report the main window opens: records its header and closes without saving.
    void RecordDesignedHeader(std::map<QString, QString>& header, int& designed) {
        modal_dialogs::WhenModal<TfrmMrwReportDialog>([&header, &designed](TfrmMrwReportDialog* window) {
            ++designed;
            header = Header(*window->Report());
            TDialogTestHook::Push(mrNo);  // "Save changes to ...?"
            window->close();
        });
    }

    TViewerReportWriter* writer_ = nullptr;
};

TEST_F(QuickReportHeaderTest, NewAndEditedReportsReachTheDesignerWithTheOptionsHeader) {
    const QString user = QStringLiteral("User:\nADMIN1 Staff");
    std::map<QString, QString> header;
    int designed = 0;
    RecordDesignedHeader(header, designed);
    Main().OpenReport(rtMarlox, raNewBlank, rkReport, true);
    ASSERT_EQ(designed, 1) << TakeMessages().join(" | ").toStdString();
    // A new report has no file name yet: its title is empty.
    const std::map<QString, QString> newHeader{{"DateTimeInfo", "@date\n@time"}, {"UserInfo", user},
                                               {"ReportName", ""},                {"Line1", "Local 1247"},
                                               {"Line2", "Union Hall"},           {"PageInfo", "Page @PageNo of @PageCount"}};
    EXPECT_EQ(header, newHeader);

    const QString file = SaveEmployerReport();
    fileAnswer_ = file;
    RecordDesignedHeader(header, designed);
    Main().OpenReport(rtUnknown, raEdit, rkReport, true);
    ASSERT_EQ(designed, 2) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(header["ReportName"], "emplist.mrw");
    EXPECT_EQ(header["UserInfo"], user);
    EXPECT_EQ(header.size(), 6u);
    // Closed without saving: the file has no header.
    TmrwReport saved;
    ASSERT_TRUE(saved.LoadFromFile(file));
    EXPECT_TRUE(Header(saved).empty());

    // Without the choice: no header, also when a procedure was left waiting by a call that opened nothing.
    int stale = 0;
    writer_->Viewer().HeaderProcedure = [&stale] { ++stale; };
    RecordDesignedHeader(header, designed);
    Main().OpenReport(rtUnknown, raEdit, rkReport, false);
    ASSERT_EQ(designed, 3);
    EXPECT_TRUE(header.empty());
    EXPECT_EQ(stale, 0);
}

TEST_F(QuickReportHeaderTest, APreviewedReportIsHeadedBeforeItRunsOnlyWhenAsked) {
    fileAnswer_ = SaveEmployerReport();
    TMarlViewerForm& viewer = writer_->Viewer();
    std::vector<std::map<QString, QString>> previewed;
    viewer.Host.showModal = [&](QDialog&) { previewed.push_back(Header(viewer.mrwReport1)); };
    Main().OpenReport(rtUnknown, raPreview, rkReport, true);
    Main().OpenReport(rtUnknown, raPreview, rkReport, false);
    ASSERT_EQ(previewed.size(), 2u) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(previewed[0]["ReportName"], "emplist.mrw");
    EXPECT_EQ(previewed[0]["Line1"], "Local 1247");
    EXPECT_TRUE(previewed[1].empty());
}

}  // namespace
