// The main window's menus that open the report designer, as a person uses them. Reports > Custom
// Labels: "Edit" chooses a label report of the label folder and opens the designer on it in label
// mode, where a caption is changed and the date added before saving; "Pre&view" shows the changed
// labels; New > Quick Report Label > "&Blank Report" designs a new report that is saved to a chosen
// file, opens again and heads the last reports. Tools > User Defined Export > "New &Member" starts
// the export on the member's name and address, to which the e-mail address is added and whose
// records the designer previews; "E&dit" opens the saved export again.
#include "components/printing/tvnPrinter.h"
#include "querywriter/designer/MpqMenu.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/designer/MrwReportDesigner.h"
#include "querywriter/layout/MrwLayout.h"
#include "querywriter/layout/MrwLayoutObjects.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/model/DataModelRebuild.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/report/Report.h"
#include "querywriter/viewer/MarlViewer.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "querywriter/vocabulary/GridRoutines.h"
#include "support/ModalDialogDriver.h"
#include "support/shell/MainWindowFixture.h"

#include <QDir>
#include <QStackedWidget>
#include <QTableWidget>

namespace {

class QuickReportMenusRoad : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        for (const auto& [id, last] : {std::pair{301, "ABBOTT"}, std::pair{302, "BAKER"}, std::pair{303, "CRUZ"}})
            db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST4, LAST_NAME, FIRST_NAME, "
                                     "METAPHONE_LAST_NAME, INACTIVE_RECORD) values (?, ?, '0000', ?, 'PAT', 'X', 'F')"),
                      {id, QStringLiteral("20000%1").arg(id), QString::fromLatin1(last)});
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"), {});
        ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << messages_.join(" | ").toStdString();
        TakeMessages();
        Main().PrinterControl->AlwaysUseDefaultPrinter = true;
        Main().PrinterControl->OnChoosePdfFile = [this](const QString&, const QString&) { return home_.filePath("printer.pdf"); };
        RebuildApplicationDataModel(Database().DatabaseName, Main().DataModelFileName(), true);
        ASSERT_FALSE(Main().LabelReportPath.isEmpty());
        QDir().mkpath(Main().LabelReportPath);
    }
    void TearDown() override {
        FreeMarlViewer();
        MainWindowFixture::TearDown();
    }
    QString LabelFile(const char* name) { return QDir(Main().LabelReportPath).filePath(QString::fromLatin1(name)); }
    // Three labels across a letter sheet, each the member's last name.
    QString SaveLabelReport() {
        const QString file = LabelFile("names.mrw");
        TmpqDataModel model;
        EXPECT_TRUE(model.LoadFromFile(Main().DataModelFileName()));
        model.ShowError = false;
        TmpqTable* member = model.TableByName(QStringLiteral("MEMBER"));
        EXPECT_NE(member, nullptr);
        TmrwReport report;
        report.DataModel = &model;
        TmpqQuery& step = report.AddQuery();
        const QString alias = step.Table(step.AddTable(member->TableAlias(), QString(), false))->TableAlias();
        step.Value(step.AddValue(alias, QStringLiteral("LAST_NAME"), QStringLiteral("Name")))->Sort = mpqSortAscending;
        report.ClearSections(false);
        report.Labels.Active = true;
        report.Labels.NumberAcross = 3;
        report.Labels.NumberDown = 10;
        report.Labels.LabelHeight = 1.0;
        report.Labels.LabelWidth = 2.5;
        report.AddLabel(QStringLiteral("NameLabel"), QStringLiteral("[Name]"), 10, 10, 20, 200);
        EXPECT_TRUE(report.SaveToFile(file));
        return file;
    }
    static QStringList Captions(TmrwReport& report) {
        QStringList captions;
        for (int i = 0; i < report.ObjectCount(); ++i)
            if (auto* label = dynamic_cast<TmpqLabel*>(report.Object(i)))
                captions << label->Caption;
        return captions;
    }
    void AnswerSaveYes() {
        TDialogTestHook::SetHandler([this](const TDialogRequest& r) {
            messages_ << r.text;
            return std::optional<TDialogAnswer>(TDialogAnswer{r.type == mtConfirmation ? mrYes : mrOk, {}});
        });
    }
};

TEST_F(QuickReportMenusRoad, CustomLabelsEditPreviewAndMakeANewLabelReport) {
    const QString file = SaveLabelReport();
    AnswerSaveYes();

    // "&Edit": the label folder's report in the designer, in label mode.
    fileAnswer_ = file;
    int designed = 0;
    modal_dialogs::WhenModal<TfrmMrwReportDialog>([&](TfrmMrwReportDialog* window) {
        ++designed;
        EXPECT_TRUE(window->mrwLayout->LabelsActive());
        window->ShowPage(TfrmMrwReportDialog::PageLayout);
        EXPECT_TRUE(window->mrwLayout->EditCaptionByName(QStringLiteral("NameLabel"), QStringLiteral("Dear [Name]")));
        window->InsertCommand(9);  // "&Date"
        window->ShowPage(TfrmMrwReportDialog::PagePreview);
        EXPECT_EQ(window->mnuMain->labPage->text(), QStringLiteral("Page 1 of 1"));
        window->close();  // "Save changes to ...?" Yes
    });
    Item("LabelEdit1")->trigger();
    Settle();
    ASSERT_EQ(designed, 1) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(fileRequests_.value(0), QStringLiteral("Choose report to edit"));
    TmrwReport saved;
    ASSERT_TRUE(saved.LoadFromFile(file));
    EXPECT_TRUE(saved.Labels.Active);
    EXPECT_EQ(Captions(saved), (QStringList{"Dear [Name]", "@Date"}));

    // "Pre&view": the changed labels, one sheet.
    auto* writer = dynamic_cast<TViewerReportWriter*>(&ReportWriter());
    ASSERT_NE(writer, nullptr);
    TMarlViewerForm& viewer = writer->Viewer();
    int previews = 0, pages = 0;
    QStringList previewed;
    viewer.Host.showModal = [&](QDialog&) {
        ++previews;
        pages = viewer.mrwPreview->PageCount();
        previewed = Captions(viewer.mrwReport1);
    };
    Item("LabelPreview1")->trigger();
    Settle();
    EXPECT_EQ(previews, 1) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(previewed.contains(QStringLiteral("Dear [Name]")));

    // New > Quick Report Label > "&Blank Report": saved to the chosen file.
    const QString blank = LabelFile("blank.mrw");
    fileAnswer_ = blank;
    modal_dialogs::WhenModal<TfrmMrwReportDialog>([&](TfrmMrwReportDialog* window) {
        ++designed;
        EXPECT_TRUE(window->mpqQueryEditor->FileName.trimmed().isEmpty());
        window->ShowPage(TfrmMrwReportDialog::PageLayout);
        window->InsertCommand(2);  // "&Label"
        window->close();  // "Save changes to Untitled?" Yes, then the file is chosen
    });
    Item("QuickLabelBlank1")->trigger();
    Settle();
    ASSERT_EQ(designed, 2) << TakeMessages().join(" | ").toStdString();
    TmrwReport again;
    ASSERT_TRUE(again.LoadFromFile(blank));
    EXPECT_EQ(Captions(again), QStringList{"Label"});
    EXPECT_EQ(Item("LastReport1")->text().remove(u'&'), blank);
}

TEST_F(QuickReportMenusRoad, UserDefinedExportStartsANewMemberExportAndEditsItAgain) {
    AnswerSaveYes();
    const QString file = LabelFile("addresses.mrw");
    fileAnswer_ = file;
    const QStringList fields{"LAST_NAME", "FIRST_NAME", "MI", "ADDRESS_1", "ADDRESS_2", "CITY", "STATE", "ZIP", "PLUS_4"};
    int designed = 0;
    modal_dialogs::WhenModal<TfrmMrwReportDialog>([&](TfrmMrwReportDialog* window) {
        ++designed;
        QTableWidget* grid = window->mpqQueryEditor->Grid();
        QStringList shown;
        for (int c = 1; c < grid->columnCount() && !GridCell(grid, c, mpq_grid::Field).isEmpty(); ++c)
            shown << GridCell(grid, c, mpq_grid::Field);
        EXPECT_EQ(shown, fields);
        EXPECT_TRUE(window->Report()->FixStandardNames) << "a staff member's save keeps off the standard reports";
        // The e-mail address joins them.
        TmpqQuery& step = *window->Report()->Query(0);
        const QString alias = step.Table(0)->TableAlias();
        const int row = step.TableByAlias(alias)->GetFieldAliasIndex(QStringLiteral("HOME_E_MAIL"));
        ASSERT_GE(row, 0);
        window->mpqQueryEditor->grdValuesDragDrop(QPoint(3, 3), alias, row + 1);
        // No layout objects: the records, counted.
        window->ShowPage(TfrmMrwReportDialog::PagePreview);
        EXPECT_EQ(window->nbkPreview->currentIndex(), 1);
        EXPECT_EQ(window->mnuMain->labPage->text(), QStringLiteral("3 records found"));
        window->close();  // "Save changes to Untitled?" Yes, then the file is chosen
    });
    Item("ExportNewMember1")->trigger();
    Settle();
    ASSERT_EQ(designed, 1) << TakeMessages().join(" | ").toStdString();
    TmrwReport saved;
    ASSERT_TRUE(saved.LoadFromFile(file));
    ASSERT_EQ(saved.GetQueryCount(), 1);
    EXPECT_EQ(saved.Query(0)->ListValues().size(), fields.size() + 1);
    EXPECT_EQ(Item("LastReport1")->text().remove(u'&'), file);

    // "E&dit" chooses it among the export formats and opens it as it was saved.
    fileRequests_.clear();
    modal_dialogs::WhenModal<TfrmMrwReportDialog>([&](TfrmMrwReportDialog* window) {
        ++designed;
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Ostrivo Report Wizard: ") + file);
        EXPECT_EQ(window->Report()->Query(0)->ListValues().size(), fields.size() + 1);
        window->close();  // unchanged: nothing asked
    });
    Item("ExportEdit1")->trigger();
    Settle();
    EXPECT_EQ(designed, 2) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(fileRequests_.value(0), QStringLiteral("Choose export format to edit"));
}

}  // namespace
