// The generic update's exception report from the import screen: after a run with exceptions "Report"
// previews "Generic Exception Report.mrw" of the shipped standard folder through the program's report
// viewer, its lines read from the three pipelines (member info, import info, exception detail) and
// grouped by exception kind; without exception rows the other processes' road is taken.
#include "integrations/imports/screen/CustomOVImportForm.h"
#include "integrations/imports/viewer/ExceptionDialogForm.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/preview/MrwPageRecords.h"
#include "querywriter/preview/MrwPageStore.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/viewer/MarlViewer.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "shell/startup/StandardReports.h"
#include "support/ModalDialogDriver.h"
#include "support/querywriter/StoredLabelTexts.h"
#include "support/shell/ShellFixture.h"

#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace {

struct GenericScreen : TCustomOVImportForm {
    using TCustomOVImportForm::FormCreate;
};

class GenericExceptionReport : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        TDialogTestHook::SetHandler([this](const TDialogRequest& request) {
            messages_ << request.text;
            return std::optional<TDialogAnswer>(TDialogAnswer{request.type == mtConfirmation ? mrYes : mrOk, {}});
        });
        installed_ = &ReportWriter();
        SetReportWriter(&writer_);
        writer_.Viewer().Host.showModal = [this](QDialog&) {
            previews_ << StoredLabelTexts(writer_.Viewer().mrwPreview->Store());
            pageSizes_ << writer_.Viewer().mrwReport1.Page.MarginLeft;
        };
        Exec("insert into PROCESS_FIELD_LOOKUP (SOURCE_FIELD_NAME, DEFAULT_DESTINATION_TABLE, DEFAULT_DESTINATION_FIELD, "
             "UPDATE_ACTION, CASE_ACTION, DO_AUDIT) values ('SSN', 'MEMBER', 'MEMBER_ID', 3, 0, 'T')");
        Exec("insert into PROCESS_FIELD_LOOKUP (SOURCE_FIELD_NAME, DEFAULT_DESTINATION_TABLE, DEFAULT_DESTINATION_FIELD, "
             "UPDATE_ACTION, CASE_ACTION, DO_AUDIT) values ('LAST_NAME', 'MEMBER', 'LAST_NAME', 0, 0, 'T')");
        Exec("insert into PROCESS_INFORMATION (PROCESS_CODE, PROCESS_SUBCODE, DESCRIPTION, INSERT_RULE) "
             "values ('GENERIC_UPDATE', 'JAN', 'January file', 0)");
        Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, FIRST_NAME) values (7, '111-11-1111', 'OLDNAME', 'ANN')");
        Staged(1, "111-11-1111", "Newname");
        Staged(2, "999-99-9999", "Stranger");
        Staged(3, "888-88-8888", "Nobody");
    }
    void TearDown() override {
        FreeMarlViewer();
        SetReportWriter(installed_);  // the program's writer, as the test executable installed it
        ShellFixture::TearDown();
    }
    void Staged(int key, const char* ssn, const char* lastName) {
        Exec("insert into IMPORT_RECORD (IMPORT_KEY, PROCESS_CODE, PROCESS_SUBCODE, QMR_FULL_NAME) "
             "values (?, 'GENERIC_UPDATE', 'JAN', ?)",
             {key, QStringLiteral("Staged ") + QString::fromLatin1(lastName)});
        Exec("insert into IMPORT_FIELD (IMPORT_KEY, SOURCE_FIELD_NAME, SOURCE_FIELD_VALUE) values (?, 'SSN', ?)",
             {key, QString::fromLatin1(ssn)});
        Exec("insert into IMPORT_FIELD (IMPORT_KEY, SOURCE_FIELD_NAME, SOURCE_FIELD_VALUE) values (?, 'LAST_NAME', ?)",
             {key, QString::fromLatin1(lastName)});
    }
    // The screen with the generic update as its one process, chosen, over the shipped reports.
    void Open(GenericScreen& form) {
        auto* item = new TtvnProcessItem(&form);
        item->Description = QStringLiteral("Member update");
        item->SetProcessController(form.GenericUpdateProcessController);
        item->SetTabSheet(form.GenericUpdatePage);
        item->SetShepherd(form.ProcessList);
        form.FormCreate(nullptr);
        form.ExceptionViewer->StandardReportDirectory = ShippedReportsFolder();
        form.ProcessListBox->setCurrentRow(0);
    }
    // Runs the ticked batch with the field changes reported.
    void Run(GenericScreen& form) {
        ASSERT_EQ(form.BatchGrid->rowCount(), 1);
        form.BatchGrid->item(0, 4)->setCheckState(Qt::Checked);
        for (int row = 0; row < form.ExceptionKindGrid->rowCount(); ++row)
            form.ExceptionKindGrid->item(row, 0)->setCheckState(Qt::Checked);
        form.ProcessButton->click();
    }

    TViewerReportWriter writer_;
    TReportWriter* installed_ = nullptr;
    QStringList messages_;
    QList<QStringList> previews_;
    QList<double> pageSizes_;
};

TEST_F(GenericExceptionReport, ReportPreviewsTheRunsExceptionsFromItsThreePipelines) {
    GenericScreen form;
    Open(form);
    Run(form);
    ASSERT_FALSE(form.GenericUpdate()->ExceptionDetail().IsEmpty()) << messages_.join(" | ").toStdString();
    ASSERT_EQ(previews_.size(), 1) << "the run ends with the report: " << messages_.join(" | ").toStdString();

    previews_.clear();
    form.ReportButton->click();
    ASSERT_EQ(previews_.size(), 1) << messages_.join(" | ").toStdString();
    const QString page = previews_[0].join(u'\n');
    SCOPED_TRACE(page.toStdString());
    EXPECT_TRUE(previews_[0].contains(QStringLiteral("GENERIC UPDATE EXCEPTIONS")));
    EXPECT_TRUE(previews_[0].contains(QStringLiteral("Process: GENERIC_UPDATE JAN")));
    // One heading per kind of exception, in the order of their numbers, each with its count.
    const qsizetype notMatched = previews_[0].indexOf(QStringLiteral("10 Record Not Matched (No Insert): Import Record not Found in Database"));
    const qsizetype changed = previews_[0].indexOf(QStringLiteral("30 Field Change: Field change in database"));
    ASSERT_GE(notMatched, 0);
    ASSERT_GT(changed, notMatched);
    EXPECT_EQ(previews_[0].count(QStringLiteral("Exceptions of this kind: 2")), 1) << "the two strangers";
    EXPECT_EQ(previews_[0].filter(QStringLiteral("Exceptions of this kind:")).size(), 2);
    // The field change: the import record's key (import info), the member's id (member info), the
    // name, the field and both values (exception detail).
    const qsizetype line = previews_[0].indexOf(QStringLiteral("111-11-1111"));
    ASSERT_GT(line, changed);
    EXPECT_EQ(previews_[0].at(line - 1), QStringLiteral("1")) << "import key from ImportInfoPL";
    EXPECT_EQ(previews_[0].at(line + 1).trimmed().toStdString(), "OLDNAME, ANN");
    EXPECT_EQ(previews_[0].at(line + 2), QStringLiteral("MEMBER.LAST_NAME"));
    EXPECT_EQ(previews_[0].at(line + 3).toStdString(), "OLDNAME / Newname");
    EXPECT_EQ(previews_[0].at(line + 4), QStringLiteral("Field will be changed"));
    // A stranger has an import record but no member row: its member id prints empty.
    const qsizetype stranger = previews_[0].indexOf(QStringLiteral("Staged Stranger"));
    ASSERT_GT(stranger, notMatched);
    EXPECT_EQ(previews_[0].at(stranger - 1), QString());
    EXPECT_EQ(previews_[0].at(stranger - 2), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(pageSizes_.value(0), 0.25) << "6.35 mm margins";
    EXPECT_EQ(writer_.Viewer().mrwReport1.DocumentName, QStringLiteral("Exception Report"));
    EXPECT_EQ(writer_.Viewer().mrwReport1.PipelineData(QStringLiteral("ExceptionDetailPL")), nullptr)
        << "the report lets go of the screen's data sets";
}

TEST_F(GenericExceptionReport, WithoutExceptionRowsReportTakesTheOtherRoad) {
    GenericScreen form;
    Open(form);
    ASSERT_TRUE(form.GenericUpdate()->ExceptionDetail().IsEmpty());
    QString caption;
    modal_dialogs::WhenModal<TExceptionDialogForm>([&caption](TExceptionDialogForm* d) {
        caption = d->windowTitle();
        d->reject();
    });
    form.ReportButton->click();
    EXPECT_EQ(caption, QStringLiteral("Exception Dialog: GENERIC_UPDATE"));
    EXPECT_TRUE(previews_.isEmpty());
    // The viewer's dialog for the generic update's stored run, as for any process with a creation
    // controller; a refused dialog shows nothing.
    EXPECT_EQ(form.ExceptionViewer->ProcessCode, QStringLiteral("GENERIC_UPDATE"));
    EXPECT_EQ(form.ExceptionViewer->ExecutionMode, emDialog);
    EXPECT_EQ(form.ExceptionViewer->PeriodMode, pmCurrent);
}

}  // namespace
