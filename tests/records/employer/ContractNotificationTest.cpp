// The contracts due for notice in a month, from the database's procedure, and their printed list read
// back from the PDF.
#include "records/fixtures/EmployerFixture.h"

#include "records/employer/ContractNotification.h"
#include "records/employer/EmployerRecord.h"

#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Each contract stands for one rule of the selection, so a change to a date or flag here can alter
// what several tests expect.
class ContractNotificationTest : public EmployerFixture {
protected:
    void SetUp() override {
        EmployerFixture::SetUp();
        AddEmployer(QStringLiteral("ACME"), QStringLiteral("Acme Electric"));
        AddEmployer(QStringLiteral("BOLT"), QStringLiteral("Bolt Power"));
        AddEmployer(QStringLiteral("DUSTY"), QStringLiteral("Dusty Archive"), QStringLiteral("T"));
        // expires 03/30: notice day 03/15 (grace 15): March.
        AddContract("ACME", "IW", "A", "2025-03-30", QVariant(), "F");
        // its own notice day in March, expiring in May.
        AddContract("BOLT", "IW", "B", "2025-05-31", QDate(2025, 3, 1), "F");
        // notice day in April: not in March.
        AddContract("ACME", "LV", "", "2025-04-20", QVariant(), "F");
        // inactive signature and archived employer: never.
        AddContract("BOLT", "LV", "", "2025-03-25", QVariant(), "T");
        // Without a notice day of its own, a contract expiring 03/25 would be due on 03/10, inside
        // March. Only the archived employer keeps this one out, as only the inactive flag does for
        // the contract before it.
        AddContract("DUSTY", "IW", "", "2025-03-25", QVariant(), "F");
    }
    // A null notify means that the contract has no notice day of its own, so it is counted back
    // from the expiry date by the grace period. The flag is 'T' or 'F', and the expiry date is
    // year, month, day.
    void AddContract(const char* employer, const char* contract, const char* variant, const char* expires, const QVariant& notify,
                     const char* inactive) {
        db_->Exec("insert into EMPLOYER_CONTRACT (EMPLOYER_CODE, CONTRACT_CODE, VARIANT_CODE, CONTRACT_EXPIRE_DATE, NOTIFY_DATE, "
                  "INACTIVE_CONTRACT) values (?, ?, ?, ?, ?, ?)",
                  {employer, contract, variant, expires, notify, inactive});
    }
};

TEST_F(ContractNotificationTest, MarchAsksForTheFifteenthWithGraceFifteen) {
    EXPECT_EQ(ContractNotificationDate(3, 2025), QDate(2025, 3, 15));
    EXPECT_EQ(kContractNotificationGracePeriod, 15);
    EXPECT_EQ(NotificationMonthNames().value(0), QStringLiteral("JANUARAY"));
    // The list starts at 0, so month 3 is at index 2. value() gives an empty string for an index
    // out of range.
    EXPECT_EQ(NotificationMonthNames().value(2), QStringLiteral("MARCH"));
}

TEST_F(ContractNotificationTest, TheMonthListsTheActiveContractsWhoseNoticeDayFallsInIt) {
    const std::vector<TContractNotice> march = ContractsForNotification(Database(), 3, 2025);
    ASSERT_EQ(march.size(), 2u);
    EXPECT_EQ(march[0].EmpCode, QStringLiteral("ACME"));
    EXPECT_EQ(march[0].ContractCode, QStringLiteral("IW"));
    EXPECT_EQ(march[0].ExpireDate, QDate(2025, 3, 30));
    // The window is the number of days from the notice day to expiry: 03/15 to 03/30 is 15, the
    // grace period itself.
    EXPECT_EQ(march[0].NotifyWindow, 15);
    EXPECT_EQ(march[1].EmpCode, QStringLiteral("BOLT"));
    // 30 days remain in March after the 1st, then 30 in April and 31 in May, which makes 91.
    EXPECT_EQ(march[1].NotifyWindow, 91) << "03/01 to 05/31";
    const std::vector<TContractNotice> april = ContractsForNotification(Database(), 4, 2025);
    // LV expires 04/20, so its notice day is 04/05. BOLT was due from 03/01 and runs until 05/31,
    // so it is listed again, while ACME's IW contract expired on 03/30 and is gone.
    ASSERT_EQ(april.size(), 2u) << "LV's notice day, and BOLT's notice still pending";
    EXPECT_EQ(april[0].ContractCode, QStringLiteral("LV"));
    // The same month a year earlier is empty, so the year counts as well as the month.
    EXPECT_TRUE(ContractsForNotification(Database(), 3, 2024).empty());
}

TEST_F(ContractNotificationTest, ThePrintedListHasEveryRowAndTheCount) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notice.pdf"));
    {
        // The writer lives in its own block because the PDF is completed when it is destroyed, and
        // the file must be whole before it is read.
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::Letter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        // The print date is passed in, so the expected "2/20/25" does not depend on the day the
        // test runs.
        PrintContractNotification(pdf, ContractsForNotification(Database(), 3, 2025), QStringLiteral("MARCH"), 2025,
                                  QDate(2025, 2, 20));
    }
    QProcess tool;
    // pdftotext must be installed. -layout keeps a row's columns on one line, and the final dash
    // sends the text to standard output.
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // False when the tool could not start or takes longer than 20 seconds, which ends the test
    // before any text is compared.
    ASSERT_TRUE(tool.waitForFinished(20000));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Contracts Requiring Notification"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("MARCH 2025")));
    EXPECT_TRUE(text.contains(QStringLiteral("Date: 2/20/25")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Contract/Variant")));
    // The gaps between columns vary in the extracted text, so any run of spaces is accepted.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("ACME\\s+Acme Electric\\s+IW/A\\s+03/30/25\\s+15"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("BOLT\\s+Bolt Power\\s+IW/B\\s+05/31/25\\s+91"))));
    EXPECT_FALSE(text.contains(QStringLiteral("DUSTY")));
    // The word boundary keeps a count such as 20 from passing as 2.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Count:\\s+2\\b")))) << text.toStdString();
}

}  // namespace
