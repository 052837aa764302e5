// Printing a grid from the screen through the general routines once the component library is
// loaded: a component grid becomes an HTML page opened for the user to print, any other grid is
// printed as a ruled table on the process printer with the caption as its title.
#include "components/grid/GridTestSupport.h"

#include "components/printing/ComponentPrintHooks.h"
#include "platform/printing/CurrentPrinter.h"
#include "components/grid/tvnDBGrid.h"
#include "framework/genutil/GenUtil.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"
#include "support/OpenedUrls.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using grid_tests::FillMembers;

namespace {

// Each test gets two records behind one data source. The source is declared after the data set it
// points to, so it is destroyed first and does not outlive it.
class ComponentPrintHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        FillMembers(ds_, {{1, "Chen", "Dover"}, {2, "Adams", "Camden"}});
        source_.SetDataSet(&ds_);
    }
    TClientDataSet ds_;
    TDataSource source_;
    QTemporaryDir dir_;
};

TEST_F(ComponentPrintHooksTest, TheLibraryInstallsItsHooksWhenItLoads) {
    // No test code installs the hook, so it has to be in place before the body runs. The bool
    // conversion checks that a function is set without calling it.
    EXPECT_TRUE(bool(ScreenPrintHooks().PrintDataSource));
    TtvnDBGrid grid;
    grid.SetDataSource(&source_);
    EXPECT_EQ(GetGridDataSource(&grid), &source_);
}

TEST_F(ComponentPrintHooksTest, AComponentGridPrintsAsAPageOpenedForTheUser) {
    TtvnDBGrid grid;
    grid.SetDataSource(&source_);
    // The recorder has to exist before PrintTable runs, because the page is opened during that
    // call and its address is read from here afterwards.
    TOpenedUrls opened;
    GenUtils().PrintTable(&grid, QStringLiteral("Members Table Print"));
    ASSERT_EQ(opened.Urls.size(), 1);
    const QString file = opened.Urls[0].toLocalFile();
    EXPECT_TRUE(file.endsWith(QStringLiteral(".htm")));
    QFile page(file);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // Chen comes from the first record and Camden from the second, so the pair shows that both
    // rows and two different columns reached the page.
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Chen</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Camden</td>")));
    // The page was not created in dir_, so the fixture's clean-up would not remove it.
    // QFile::remove closes the open file before deleting it.
    page.remove();
}

TEST_F(ComponentPrintHooksTest, AnotherGridPrintsItsRowsUnderTheTitle) {
    TDataSetModel model;
    model.SetDataSource(&source_);
    QTableView view;
    view.setModel(&model);
    const QString pdf = dir_.filePath(QStringLiteral("table.pdf"));
    Printer().SelectPdfOutput();
    Printer().QtPrinter().setOutputFileName(pdf);
    GenUtils().PrintTable(&view, QStringLiteral("Members Table Print"));
    // The process printer is shared, so it is put back before the first ASSERT, which could leave
    // the test early with the PDF name still set.
    Printer().QtPrinter().setOutputFileName(QString());
    Printer().SelectDefaultPrinter();

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("Members Table Print"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Page: 1")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Adams")));
}

}  // namespace
