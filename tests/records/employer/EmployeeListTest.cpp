// The employer's built-in employee list, read back from its PDF: the member id printed whole only for
// a user with the full-SSN right, masked otherwise, and local 0292's masked id with the dues
// paid-through date.
#include "records/fixtures/EmployerFixture.h"

#include "records/employer/AdvancedEmployerForm.h"
#include "records/employer/EmployeeList.h"

#include <QComboBox>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Runs the external pdftotext program on the file and returns what it writes to standard output;
// the last argument "-" sends the text there instead of to a file. The -layout option keeps the
// columns of a printed row on one text line, which the row patterns below depend on. The wait
// gives up after 20 seconds, and a tool that cannot start yields an empty string.
QString PdfText(const QString& path) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    tool.waitForFinished(20000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

TEST(EmployeeListIds, TheMemberIdIsWholeOnlyWithTheFullSSNRight) {
    // The right decides for 0048: without it 123-45-6789 becomes 000-00-6789, the last four digits
    // kept. Both 0292 rows expect the same text, because that local's mask applies even to a user
    // with the right.
    const struct {
        const char* local;
        bool full;
        const char* printed;
    } cases[] = {
        {"0048", true, "123-45-6789"},
        {"0048", false, "000-00-6789"},
        {"0292", true, "###-##-6789"},
        {"0292", false, "###-##-6789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.local) + (c.full ? " full" : " masked"));
        EXPECT_EQ(PrintedMemberId(QStringLiteral("123-45-6789"), QString::fromLatin1(c.local), c.full), QString::fromLatin1(c.printed));
    }
}

class EmployeeListTest : public EmployerFixture {
protected:
    void SetUp() override {
        EmployerFixture::SetUp();
        AddEmployer(QStringLiteral("ACME"), QStringLiteral("Acme Electric"));
        // Two of the fixture's members become ACME's, which is where the expected total of 2 comes
        // from.
        db_->Exec("update MEMBER set EMPLOYER_CODE = 'ACME', JOB_CLASS_CODE = 'JW' where MEMBER_TABLE_ID in (11, 13)");
        // Member 13 alone gets a history row; its start date is the 01/08/24 expected on the line
        // of MARY JONES.
        db_->Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, EMPLOYER_CODE, START_DATE) "
                  "values (1, 13, 'ACME', '2024-01-08')");
        db_->Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (11, 'D', '2024-06-30')");
    }
    QString Printed(const QString& local, bool full) {
        const QString path = folder_.filePath(QStringLiteral("employees.pdf"));
        {
            // The inner block ends the writer's life before the file is read: QPdfWriter completes
            // the PDF when it is destroyed, so reading inside the block could meet an unfinished
            // file.
            QPdfWriter pdf(path);
            pdf.setPageSize(QPageSize(QPageSize::Letter));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            PrintEmployeeList(pdf, QStringLiteral("Acme Electric"), EmployeesOf(Database(), QStringLiteral("ACME"), true), local, full,
                              QDate(2024, 3, 5));
        }
        return PdfText(path);
    }
};

TEST_F(EmployeeListTest, TheListPrintsEveryEmployeeWithTheIdAsTheUserMaySeeIt) {
    const QString masked = Printed(QStringLiteral("0048"), false);
    EXPECT_TRUE(masked.contains(QStringLiteral("EMPLOYEE LIST FOR Acme Electric"))) << masked.toStdString();
    EXPECT_TRUE(masked.contains(QRegularExpression(QStringLiteral("03/05/2024\\s+PAGE: 1"))));
    // Columns are matched with \s+ because the layout option pads them with a varying number of
    // blanks.
    EXPECT_TRUE(masked.contains(QRegularExpression(QStringLiteral("MARY JONES\\s+000-00-8901\\s+01/08/24\\s+JW"))));
    EXPECT_TRUE(masked.contains(QRegularExpression(QStringLiteral("JOHN SMITH\\s+000-00-6789"))));
    EXPECT_FALSE(masked.contains(QStringLiteral("345-67-8901"))) << "no whole id without the right";
    EXPECT_FALSE(masked.contains(QStringLiteral("ANNA"))) << "another employer's member";
    EXPECT_TRUE(masked.contains(QStringLiteral("PORT CD.")));
    EXPECT_TRUE(masked.contains(QStringLiteral("Total Employees: 2")));

    const QString full = Printed(QStringLiteral("0048"), true);
    EXPECT_TRUE(full.contains(QStringLiteral("345-67-8901")));

    const QString dues = Printed(QStringLiteral("0292"), true);
    EXPECT_TRUE(dues.contains(QStringLiteral("Due Pd Thru")));
    // The right is granted here, yet the id stays masked; the last column is the paid-through date
    // of charge code D stored for member 11.
    EXPECT_TRUE(dues.contains(QRegularExpression(QStringLiteral("JOHN SMITH\\s+###-##-6789\\s+JW\\s+06/30/24"))));
}

TEST_F(EmployeeListTest, TheScreensReportMasksTheIdForAnOrdinaryUser) {
    auto* screen = OpenScreen<TAdvancedEmployerForm>();
    screen->GetEmpRecord(QStringLiteral("ACME"));
    // Index 1 is the order by name, checked below by comparing where the two names stand in the
    // text.
    screen->EmployeeSortCombo->setCurrentIndex(1);
    const QString path = folder_.filePath(QStringLiteral("screen.pdf"));
    {
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::Letter));
        screen->PrintEmployeeReport(pdf);
    }
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("000-00-8901"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("345-67-8901")));
    EXPECT_LT(text.indexOf(QStringLiteral("MARY JONES")), text.indexOf(QStringLiteral("JOHN SMITH"))) << "by name: Jones first";
}

}  // namespace
