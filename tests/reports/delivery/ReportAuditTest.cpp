// The audit of a run commits its own row and leaves the caller's open work as it was: pending,
// uncommitted, for its owner (seen from a second attachment).
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "reports/delivery/ReportRun.h"
#include "support/SecondAttachment.h"
#include "support/shell/ShellFixture.h"

namespace {

class ReportAudit : public ShellFixture {};

TEST_F(ReportAudit, TheRowIsCommittedWhileTheCallersPendingRowStaysUncommitted) {
    TTransactionScope pending(Db());
    ExecOne(Db(), QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE) values ('PENDING')"));
    AuditReportRun(Db(), "CLERK1", pmCreatePDF, "/reports/dues.mrw");
    SecondAttachment other(db_->Path());
    const auto rows = other.Rows("select USER_ID, TABLE_NAME, ACTION_CODE, DESCRIPTION from AUDIT_MAIN");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toString(), "CLERK1");
    EXPECT_EQ(rows[0][1].toString(), "REPORT");
    EXPECT_EQ(rows[0][2].toString(), "PDF");
    EXPECT_EQ(rows[0][3].toString(), "/reports/dues.mrw");
    EXPECT_EQ(other.Scalar("select count(*) from EMPLOYER where EMPLOYER_CODE = 'PENDING'").toInt(), 0);
    // The caller's work is still its own to finish.
    EXPECT_TRUE(Db().InTransaction());
    pending.Commit();
    EXPECT_EQ(other.Scalar("select count(*) from EMPLOYER where EMPLOYER_CODE = 'PENDING'").toInt(), 1);
}

TEST(PrintModeWordTest, EachModeHasItsAuditWord) {
    const QStringList words{"Print", "Preview", "Archive", "Text File", "Spreadsheet", "email", "edit", "PDF"};
    for (int mode = pmPrint; mode <= pmCreatePDF; ++mode)
        EXPECT_EQ(PrintModeWord(TtvnPrintMode(mode)), words[mode]);
}

}  // namespace
