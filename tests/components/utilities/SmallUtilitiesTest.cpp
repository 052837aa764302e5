// The small shared utilities: screen pictures, folder and host tests, system readings, the data
// helper, the query factory hook and the date range prompt.
#include "components/utilities/FormPrinting.h"
#include "components/utilities/OptionStoreServices.h"
#include "components/utilities/SelectDateRange.h"
#include "components/utilities/SysInfoComp.h"
#include "components/utilities/SystemInfo.h"
#include "components/utilities/tvnDataHelp.h"
#include "components/utilities/tvnQueryFactory.h"

#include "db/datasets/tvnClientDataSet.h"
#include "db/sql/tvnQueryComponent.h"
#include "framework/genutil/tvnLibUtils.h"
#include "platform/printing/CurrentPrinter.h"
#include "support/ModalDialogDriver.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The divisor is 770, and the measured side counts one more than its size, so 769 is the widest
// screen left alone: (769 + 1) / 770 = 1.0, while 770 already gives 771 / 770. Narrower screens
// stay at 1.0 and are not enlarged.
TEST(FormPrinting, WideScreensShrinkToTheFixedWidth) {
    EXPECT_DOUBLE_EQ(FormPrintScaleFactor({1540, 600}, false), 1541.0 / 770);
    EXPECT_DOUBLE_EQ(FormPrintScaleFactor({700, 600}, false), 1.0);
    EXPECT_DOUBLE_EQ(FormPrintScaleFactor({769, 600}, false), 1.0);
    EXPECT_DOUBLE_EQ(FormPrintScaleFactor({770, 600}, false), 771.0 / 770);
    EXPECT_DOUBLE_EQ(FormPrintScaleFactor({1540, 800}, true), 801.0 / 770) << "landscape measures the height";
    // The offset is resolution times margin: 300 x 0.5 = 150. Pixels grow by resolution / 100,
    // then are divided by the scale factor: 700 x 3 = 2100 here, and below 1540 x 6 / (1541 / 770)
    // = 4617.
    EXPECT_EQ(FormPrintPlacement({700, 500}, false, 300, 0.5), QRect(150, 150, 2100, 1500));
    EXPECT_EQ(FormPrintPlacement({1540, 500}, false, 600, 0.3), QRect(180, 180, 4617, 1499));
}

TEST(FormPrinting, APictureOfTheFormReachesThePrinter) {
    QTemporaryDir dir;
    QWidget form;
    form.setWindowTitle("Member Screen");
    form.resize(400, 300);
    new QLabel("Adams, Ann", &form);
    const QString pdf = dir.filePath("screen.pdf");
    // Printer() is shared by the whole process, so the test points it at a PDF and later clears
    // the file name and selects the default printer again. Emptying the title first means that the
    // title checked below can only have come from the window.
    Printer().SelectPdfOutput();
    Printer().SetTitle(QString());
    Printer().QtPrinter().setOutputFileName(pdf);
    PrintForm(&form, true);
    EXPECT_EQ(Printer().Title(), "Member Screen");
    EXPECT_EQ(Printer().QtPrinter().pageLayout().orientation(), QPageLayout::Portrait) << "put back after the job";
    Printer().QtPrinter().setOutputFileName(QString());
    Printer().SelectDefaultPrinter();
    EXPECT_GT(QFile(pdf).size(), 0);

    QPrinter own(QPrinter::HighResolution);
    own.setOutputFormat(QPrinter::PdfFormat);
    own.setOutputFileName(dir.filePath("report.pdf"));
    PrintFormWithReportPrinter(&form, false, &own);
    EXPECT_GT(QFile(dir.filePath("report.pdf")).size(), 0);

    // The same printer is reused under a new file name, so the missing file shows that no job was
    // started for the empty window.
    QWidget empty;
    empty.resize(0, 0);
    own.setOutputFileName(dir.filePath("empty.pdf"));
    PrintFormWithReportPrinter(&empty, false, &own);
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.pdf"))) << "a window without area prints nothing";
}

// Replaces the real ping with a probe that records each address and succeeds once the list holds
// answerOnTry entries. The count runs over the whole test, so a test clears pinged before it
// starts a new series. The default of 99 is beyond the three tries of a ping, which makes the host
// silent.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetPingProbe([this](const QString& address, int timeout) {
            pinged << address;
            EXPECT_EQ(timeout, 500);
            return pinged.size() >= answerOnTry;
        });
    }
    // The probe captures this fixture and must be removed before the fixture is destroyed.
    void TearDown() override { SetPingProbe(nullptr); }
    QStringList pinged;
    int answerOnTry = 99;
};

TEST_F(HostTest, PingingResolvesFirstAndTriesThreeTimes) {
    EXPECT_FALSE(PingHost("no-such-host.invalid"));
    EXPECT_TRUE(pinged.isEmpty()) << "a name that does not resolve is not pinged";
    EXPECT_FALSE(PingHost("127.0.0.1; rm -rf /"));
    EXPECT_TRUE(pinged.isEmpty()) << "host text is a name, never a command";

    // The list is still empty here, so the tries see sizes 1, 2 and 3, and only the third answers.
    // The probe receives the resolved address, not the name "localhost".
    answerOnTry = 3;
    EXPECT_TRUE(PingHost("localhost"));
    EXPECT_EQ(pinged, QStringList({"127.0.0.1", "127.0.0.1", "127.0.0.1"}));
    pinged.clear();
    answerOnTry = 99;
    EXPECT_FALSE(PingHost("127.0.0.1"));
    EXPECT_EQ(pinged.size(), 3);

    // The option store's hook is this ping once the component library is installed.
    pinged.clear();
    // A first answer ends the tries, hence a single recorded ping.
    answerOnTry = 1;
    EXPECT_TRUE(LibPingHost("127.0.0.1"));
    EXPECT_EQ(pinged.size(), 1);
}

TEST_F(HostTest, FoldersAndNetworkPaths) {
    QTemporaryDir dir;
    // A folder with a dot in its name looks like a file with an extension. It must still count as
    // a folder, whereas "missing.txt" below passes only because the folder around it exists.
    ASSERT_TRUE(QDir(dir.path()).mkpath("reports.2024"));
    QFile(dir.filePath("list.txt")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(DirectoryExistsTest(dir.path()));
    EXPECT_TRUE(DirectoryExistsTest(dir.filePath("list.txt"))) << "a file's folder";
    EXPECT_TRUE(DirectoryExistsTest(dir.filePath("missing.txt")));
    EXPECT_FALSE(DirectoryExistsTest(dir.filePath("missing")));
    EXPECT_TRUE(DirectoryExistsTest(dir.filePath("reports.2024")));
    EXPECT_TRUE(LibDirectoryExists(dir.path()));

    EXPECT_FALSE(UNCDirectoryExists(dir.path())) << "a local folder has no host";
    EXPECT_TRUE(pinged.isEmpty());
    // A path of the network form whose host does not answer: the folder is still tested (on this
    // system a leading "//" is the root).
    const QString network = u'/' + dir.path();
    // The extra slash turns a path such as /tmp/x into //tmp/x, which has the network form but
    // still leads to the local folder.
    EXPECT_TRUE(UNCDirectoryExists(network));
    EXPECT_FALSE(UNCDirectoryExists(network + "/missing"));
    EXPECT_FALSE(UNCDirectoryExists("\\\\no-such-host.invalid\\share\\dir"));
}

// Runs outside HostTest because it calls the system probe itself, not the recording one.
TEST(PingProbe, TheSystemsPingAnswersForThisMachine) {
    if (QStandardPaths::findExecutable("ping").isEmpty())
        GTEST_SKIP() << "no ping program on this machine";
    EXPECT_TRUE(SystemPingProbe("127.0.0.1", 500));
}

TEST(SystemInformation, ReadingsOfThisSystemAndWhatItLacks) {
    TSysInfoComp info;
    ASSERT_TRUE(info.siNumberOfProcessors().has_value());
    EXPECT_GT(*info.siNumberOfProcessors(), 0u);
    EXPECT_TRUE(info.msTotalPhys().has_value());
    EXPECT_FALSE(info.osPlatformId().has_value()) << "there is no Windows platform family here";
    EXPECT_THROW(GetFreeSystemResources(0), std::runtime_error);

    TSystemInfoForm form;
    // Child widgets of a window that is not shown are never visible, so without this call the
    // check on ResourcesBox would prove nothing.
    form.show();
    EXPECT_EQ(form.windowTitle(), "System Information");
    EXPECT_FALSE(form.ResourcesBox->isVisible());
    EXPECT_TRUE(form.RamLabel->text().endsWith(" MB"));
    EXPECT_TRUE(form.AvailPhysicalLabel->text().contains(" KB of "));
    EXPECT_EQ(form.AvailVirtualLabel->text(), kSysInfoNotAvailable);
    EXPECT_EQ(form.RevisionLabel->text(), kSysInfoNotAvailable);
    // 512 << 20 bytes are 524,288 KB, a quarter of 2,097,152 KB. The ull suffix matters: 2048 <<
    // 20 is 2^31, too large for a 32-bit int.
    EXPECT_EQ(AvailableOfTotalText(512ull << 20, 2048ull << 20), "524,288 KB of 2,097,152 KB (25%)");
}

// The helper is given only the form and reaches the data set as a child of it. AutoClose is
// consulted on each Loaded() call, so the same helper first leaves the data set open and then
// closes it.
TEST(DataFormHelper, ClosesTheDataSetsOfItsOwner) {
    QObject form;
    auto* open = new TtvnClientDataSet(&form);
    open->FieldDefs().Add("ID", TFieldType::ftInteger);
    open->CreateDataSet();
    TtvnDataFormHelper helper(&form);
    helper.AutoClose = false;
    helper.Loaded();
    EXPECT_TRUE(open->Active());
    helper.AutoClose = true;
    helper.Loaded();
    EXPECT_FALSE(open->Active());
}

// Holds only while nothing in the test process has set a query factory.
TEST(QueryFactory, WithoutAFactoryADeveloperIsTold) {
    try {
        CreateFactoryQuery(nullptr);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Developer error: Please set a QueryFactory for your application.  See "
                               "tvnQueryFactory for more information.");
    }
}

TEST(SelectDateRange, ReturnsTheChosenRangeOnlyOnOK) {
    QDate start(2024, 1, 1), end(2024, 1, 31);
    // The handler is registered first because SelectDateRange blocks until the dialog closes. Both
    // dates are passed by reference, and the new end date arrives through them.
    modal_dialogs::WhenModal<TSelectDateRangeDlg>([](TSelectDateRangeDlg* dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Select Range of Dates:");
        EXPECT_EQ(dlg->CaptionLabel->text(), "Dues paid between:");
        EXPECT_EQ(dlg->StartDate->date(), QDate(2024, 1, 1));
        dlg->EndDate->setDate(QDate(2024, 3, 31));
        dlg->OKButton->click();
    });
    EXPECT_TRUE(SelectDateRange(start, end, "Dues paid between:"));
    EXPECT_EQ(end, QDate(2024, 3, 31));

    // The start date is edited before Cancel, so the unchanged variable shows that edits are
    // dropped. Without a caption argument the dialog shows its default text.
    modal_dialogs::WhenModal<TSelectDateRangeDlg>([](TSelectDateRangeDlg* dlg) {
        EXPECT_EQ(dlg->CaptionLabel->text(), "Select Date Range to be included:");
        dlg->StartDate->setDate(QDate(2000, 1, 1));
        dlg->CancelButton->click();
    });
    EXPECT_FALSE(SelectDateRange(start, end));
    EXPECT_EQ(start, QDate(2024, 1, 1));
}

}  // namespace
