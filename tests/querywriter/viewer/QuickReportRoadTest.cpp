// A quick report from the main window's menus: logged in, the report chosen in the file dialog is
// previewed in the viewer (its pages, zoom, records page and PDF), then exported as comma, tab and
// fixed-column text.
#include "components/printing/tvnPrinter.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/model/DataModelRebuild.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/report/Report.h"
#include "querywriter/viewer/MarlViewer.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "support/shell/MainWindowFixture.h"
#include "../preview/PreviewTestSupport.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <algorithm>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

class QuickReportRoadTest : public MainWindowFixture {
protected:
    // The viewer is freed first, while the main window and the rest of the fixture still exist.
    void TearDown() override {
        FreeMarlViewer();
        MainWindowFixture::TearDown();
    }
    // Opens the menus that hold the item (their opening refreshes the items) and triggers it.
    void Choose(const char* item) {
        // No menu really opens here, so the signal is sent by hand. Without it the enabled state
        // checked below would be whatever was left from before.
        for (QMenu* menu : Main().findChildren<QMenu*>())
            if (menu->actions().contains(Item(item)))
                emit menu->aboutToShow();
        // A failed assertion leaves only this helper; the test itself goes on to its next check.
        ASSERT_TRUE(Item(item)->isEnabled()) << item;
        Item(item)->trigger();
        Settle();
    }
};

}  // namespace

TEST_F(QuickReportRoadTest, AReportChosenFromTheMenuPreviewsPrintsToPdfAndExports) {
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"), {});
    for (const char* code : {"ACME", "BOLT"})
        db_->Exec(QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE, INACTIVE_RECORD) values (?, 'F')"),
                  {QString::fromLatin1(code)});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << messages_.join(" | ").toStdString();
    TakeMessages();
    // This machine's printer jobs have no set-up: the default printer (the PDF output) prints them.
    Main().PrinterControl->AlwaysUseDefaultPrinter = true;
    // Answers the printer's question for a PDF file with a path in the test's own folder, so no
    // dialog is needed.
    Main().PrinterControl->OnChoosePdfFile = [this](const QString&, const QString&) {
        return home_.filePath(QStringLiteral("printer.pdf"));
    };
    // Writes the model file that is loaded below and that the program itself uses, so it has to
    // come before the report is made.
    RebuildApplicationDataModel(Database().DatabaseName, Main().DataModelFileName(), true);

    // The report, made on the model the program uses.
    const QString reportFile = home_.filePath(QStringLiteral("employers.mrw"));
    {
        // The block ends the model and report before the program opens the saved file, so the
        // menus work from the file alone. The model is declared first because the report points to
        // it and must be destroyed earlier.
        TmpqDataModel model;
        ASSERT_TRUE(model.LoadFromFile(Main().DataModelFileName()));
        model.ShowError = false;
        // Found by its database name; the query below then uses whatever alias the rebuilt model
        // gave the table.
        TmpqTable* employer = model.TableByName(QStringLiteral("EMPLOYER"));
        ASSERT_NE(employer, nullptr);
        TmrwReport report;
        report.DataModel = &model;
        report.Page.MarginTop = report.Page.MarginBottom = 0;
        TmpqQuery& step = report.AddQuery();
        const QString alias = step.Table(step.AddTable(employer->TableAlias(), QString(), false))->TableAlias();
        step.Value(step.AddValue(alias, QStringLiteral("EMPLOYER_CODE"), QStringLiteral("Code")))->Sort = mpqSortAscending;
        step.AddValue(alias, QStringLiteral("INACTIVE_RECORD"), QStringLiteral("Inactive"));
        report.AddSection(mpqDetail, mpqHeader, 20, QString());
        // [Code] refers to the header of the first value, not to the column. For the row ACME the
        // label prints "Employer ACME", which is what the PDF check looks for.
        report.AddLabel(QStringLiteral("CodeLabel"), QStringLiteral("Employer [Code]"), 0, 0, 20, 300);
        ASSERT_TRUE(report.SaveToFile(reportFile));
    }

    // The cast gives null if some other report writer is installed, and the test stops before
    // using it.
    auto* writer = dynamic_cast<TViewerReportWriter*>(&ReportWriter());
    ASSERT_NE(writer, nullptr) << "the viewer's writer is installed";
    // The viewer has to exist before the menu is used, so that its modal call can be replaced
    // below.
    Main().InitializeMarloxForm(false);
    ASSERT_TRUE(writer->ViewerExists());
    TMarlViewerForm& viewer = writer->Viewer();
    const QString pdf = home_.filePath(QStringLiteral("employers.pdf"));
    const QString png = home_.filePath(QStringLiteral("viewer.png"));
    int shown = 0, page = 0, pages = 0;
    TMrwZoom zoom = mrwZoom100;
    QString counter, pdfWritten;
    // Takes the place of the modal loop. The viewer is used while the program believes the dialog
    // is open, and the results go into locals that are checked after the menu item returns. They
    // are captured by reference and must outlive that call.
    viewer.Host.showModal = [&](QDialog&) {
        ++shown;
        viewer.show();
        page = viewer.mrwPreview->PageNumber();
        pages = viewer.mrwPreview->PageCount();
        viewer.mrwPreview->SetZoom(mrwZoom150);
        zoom = viewer.mrwPreview->Zoom();
        EXPECT_TRUE(viewer.grab().save(png));
        // The records page is brought to the front before its counter is read.
        viewer.TabbedNotebook1->setCurrentIndex(1);
        counter = viewer.RecordCountLabel->text();
        pdfWritten = viewer.PrintMarloxReportToPDF(pdf, false);
        viewer.hide();
    };
    QString exportAnswer;
    // One handler serves both dialogs: opening gets the report and saving gets exportAnswer. The
    // answer is read at the moment of the call, so the loop below can change it for each export.
    TFileChoiceTestHook::SetHandler([&](const TFileChoiceRequest& request) {
        return request.Save ? exportAnswer : reportFile;
    });

    Choose("LabelPreview1");
    // The modal call must have run exactly once; otherwise the values checked next would still be
    // their initial ones.
    EXPECT_EQ(shown, 1) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(page, 1);
    EXPECT_GE(pages, 1);
    EXPECT_EQ(zoom, mrwZoom150);
    EXPECT_EQ(counter, QStringLiteral("1 of 3 record(s)"));
    EXPECT_EQ(pdfWritten, pdf);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Employer ACME")) && text.contains(QStringLiteral("Employer BOLT"))) << text.toStdString();
    EXPECT_FALSE(QImage(png).isNull());

    // Then the same report goes out as text from the export menu, in each of its formats.
    struct Export {
        // One export format: its menu item, the file it writes and what stands between its fields.
        const char* item;
        const char* file;
        QChar separator;  // between the fields; none for fixed columns
    };
    const Export exports[] = {
        {"ExportComma1", "employers.csv", u','},
        {"ExportTab1", "employers.tab", u'\t'},
        {"ExportFixed1", "employers.txt", QChar()},
    };
    for (const Export& e : exports) {
        SCOPED_TRACE(e.item);
        // Set before the menu item is chosen, because the save dialog is answered during that
        // call.
        exportAnswer = home_.filePath(QString::fromLatin1(e.file));
        Choose(e.item);
        QFile file(exportAnswer);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << TakeMessages().join(" | ").toStdString();
        const QString exported = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(exported.contains(QStringLiteral("ACME")) && exported.contains(QStringLiteral("BOLT"))) << exported.toStdString();
        // Accepts either kind of line ending and drops the empty piece after the last one.
        const QStringList lines = exported.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
        EXPECT_GE(lines.size(), 2) << exported.toStdString();
        // The line is searched for instead of taken by number, so other lines may stand before it.
        const auto acme = std::find_if(lines.begin(), lines.end(), [](const QString& line) { return line.contains(QStringLiteral("ACME")); });
        ASSERT_NE(acme, lines.end());
        // Fixed columns are padded with spaces, which simplified() reduces to single ones, giving
        // "ACME F". The separated formats put each field in double quotes, so the comma file has
        // "ACME","F".
        if (e.separator.isNull())
            EXPECT_EQ(acme->simplified(), QStringLiteral("ACME F")) << acme->toStdString();
        else
            EXPECT_EQ(*acme, QStringLiteral("\"ACME\"") + e.separator + QStringLiteral("\"F\"")) << acme->toStdString();
    }
}
