// The program's dues engine prices with the edition calculator, set up with the main window's
// switches, and the "Current Member Charges" report runs on over as many pages as its rows need.
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "entry/member/CurrentMemberChargesReport.h"
#include "entry/payment/DuesActivityDataForm.h"
#include "records/entry/RecordScreenHost.h"
#include "shell/datamodule/MainFormSettings.h"
#include "support/NoBDEFixture.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Checks the engine's charge calculator and the paging of the charges report. The first test puts
// a host with known answers in place while the form is built, then looks for those answers in the
// calculator's fields. The second draws ninety rows into a PDF file and reads it back as text, the
// first page apart from the later ones.
class OfficeHost : public TRecordScreenHost {
public:
    QString LocalNumber() override { return QStringLiteral("0001"); }
    bool DoSystemCouncil() override { return true; }
    int PayRateSource() override { return 1; }
};

// Runs pdftotext with "-" as the output file, so the text arrives on standard output. The extra
// options go before the path; a tool that does not start gives an empty text.
QString PdfText(const QString& path, const QStringList& extra = {}) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), QStringList{QStringLiteral("-layout")} << extra << path << QStringLiteral("-"));
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

}  // namespace

class EditionCalculator : public NoBDEFixture {};

TEST_F(EditionCalculator, TheEnginePricesWithTheEditionCalculatorAndTheMainWindowsSwitches) {
    OfficeHost host;
    TRecordScreenHost& kept = RecordScreenHost();
    SetRecordScreenHost(&host);
    TDuesActivityDataForm form;
    auto* calc = dynamic_cast<dues::TChargeCalcForm*>(&form.Engine()->ChargeCalculator());
    // The host is a local object, so the former one goes back before the first ASSERT, which could
    // leave the test early.
    SetRecordScreenHost(&kept);
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->LocalNumber, "0001");
    EXPECT_TRUE(calc->DoSystemCouncil);
    EXPECT_EQ(calc->PayRateSourceLetter, PayRateSourceLetter(1));
    EXPECT_NE(calc->FindComponent("PCRangeCalc"), nullptr) << "the edition's own components are there";
}

TEST_F(EditionCalculator, ALongChargesReportRunsOnToFurtherPages) {
    std::vector<dues::TDuesOwedDetailRow> rows;
    // Row i is worth i units and lies i months after 31 January 2024. addMonths keeps to the
    // month's end: row 1 falls on 29 February 2024, row 87 on 30 April 2031.
    for (int i = 1; i <= 90; ++i)
        rows.push_back({QStringLiteral("CHARGE %1").arg(i), 1, TMoney::FromUnits(i), QStringLiteral("F"), 7,
                        QDate(2024, 1, 31).addMonths(i), 1});
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    DrawCurrentMemberCharges(printer, QStringLiteral("KANE, ANNA"), rows);
    // The options -f and -l name the first and last page to read, here page 1 alone.
    const QString first = PdfText(path, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1")});
    const QString last = PdfText(path, {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("9")});
    // The space after the 1 keeps "CHARGE 10" from matching.
    EXPECT_TRUE(first.contains("CHARGE 1 ")) << first.toStdString();
    EXPECT_FALSE(first.contains("CHARGE 90")) << "ninety lines do not fit one page";
    EXPECT_TRUE(last.contains("Current Member Charges")) << "each page has its title";
    EXPECT_TRUE(last.contains("CHARGE 90")) << last.toStdString();
    // 1 + 2 + … + 90
    EXPECT_TRUE(last.contains("4,095.00")) << last.toStdString();
    // This is the period of row 87, so it is looked for on the later pages.
    EXPECT_TRUE(last.contains("04/2031")) << "periods as mm/yyyy";
}
