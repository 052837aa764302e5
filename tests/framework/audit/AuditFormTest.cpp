// The audit of member changes against real MEMBER_TRANSACTION, TRANSACTION_BATCH and AUTO_AUDIT rows:
// what one save writes, in whose transaction, and when a transaction is reused.
#include "framework/audit/custOVAudit.h"

#include "support/NoBDEFixture.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

QString L(const char* text) { return QString::fromLatin1(text); }

// Gives each test a fresh audit form over a database in which two MEMBER fields are listed for
// auditing. A test calls Prepare(), reports changes and finishes the transaction, then reads the
// resulting rows back with Count(), Scalar() and AuditValue().
class AuditFormTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // LAST_NAME and CITY are listed before the form is set up, so the list is complete
        // whenever the form reads it. An unlisted field such as PHONE leaves no audit row unless
        // it is forced.
        Exec(L("insert into AUDIT_FIELDS (TABLE_NAME, FIELD_NAME) values ('MEMBER', 'LAST_NAME')"));
        Exec(L("insert into AUDIT_FIELDS (TABLE_NAME, FIELD_NAME) values ('MEMBER', 'CITY')"));
        audit_ = std::make_unique<TCustOstrivoAuditForm>();
        audit_->OVSetupHiddenAudit(false);
    }
    void TearDown() override {
        // The form works on the fixture's database, so it is released before the base class takes
        // that down; as a member it would otherwise live until after TearDown().
        audit_.reset();
        NoBDEFixture::TearDown();
    }

    // Apart from the member, the arguments are the same on each call. That is what lets a second
    // Prepare() on the same day find the transaction of the first.
    void Prepare(int member = 5) {
        audit_->OVPrepareAuditTransaction(L("AUDIT"), L("AUDITBATCH"), L("CLERK1"), member, Period());
    }
    static QDateTime Period() { return QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC); }
    // The argument follows "from", so it may carry a where clause after the table name.
    int Count(const QString& sqlTail) { return Scalar(L("select count(*) from ") + sqlTail).toInt(); }
    // The field name is bound as a parameter, but a column name cannot be bound and is put into
    // the text. The result is one value, so it is meaningful when the field has a single audit
    // row.
    QVariant AuditValue(const char* column, const char* field) {
        return db_->Scalar(L("select ") + L(column) + L(" from AUTO_AUDIT where FIELD_NAME = ?"), {L(field)});
    }

    std::unique_ptr<TCustOstrivoAuditForm> audit_;
};

TEST_F(AuditFormTest, AMemberChangeIsWrittenInTheCallersTransaction) {
    database_->StartTransaction();
    Prepare();
    // No transaction exists yet for this member today, so a new one is due.
    EXPECT_TRUE(audit_->IsNewTransaction());
    audit_->OVAuditMeThis(L("MEMBER"), L("LAST_NAME"), L("SMITH"), L("SMYTHE"), false);
    audit_->OVAuditMeThis(L("MEMBER"), L("CITY"), QString(), L("BOSTON"), false);
    audit_->OVAuditMeThis(L("MEMBER"), L("PHONE"), L("1"), L("2"), false);          // not listed
    audit_->OVAuditMeThis(L("MEMBER"), L("E_MEMBER_ID"), L("a"), L("b"), false);     // always audited
    audit_->OVAuditMeThis(L("MEMBER"), L("ZIP"), L("1"), L("2"), true);             // forced
    audit_->OVFinishAuditTransaction();

    EXPECT_TRUE(database_->InTransaction()) << "the caller's transaction stays open";
    // The counts stay at zero until the caller commits, and the same queries find the rows
    // afterwards. Finishing the audit therefore neither commits nor ends a transaction that
    // someone else started.
    EXPECT_EQ(Count(L("MEMBER_TRANSACTION")), 0) << "nothing is committed for the caller";
    EXPECT_EQ(Count(L("AUTO_AUDIT")), 0);
    database_->Commit();

    ASSERT_EQ(Count(L("TRANSACTION_BATCH")), 1);
    // The code is made of a fixed text, the user and the period as month and year: 1 March 2024
    // gives 03/24.
    EXPECT_EQ(Scalar(L("select BATCH_CODE from TRANSACTION_BATCH")).toString(), L("MEMBER AUDIT - CLERK1 - 03/24"));
    EXPECT_EQ(Scalar(L("select RECONCILED from TRANSACTION_BATCH")).toString(), L("T"));
    EXPECT_EQ(Scalar(L("select TRANSACTION_BATCH_TABLE_ID from TRANSACTION_BATCH")).toInt(), audit_->HiddenAuditBatchID);

    ASSERT_EQ(Count(L("MEMBER_TRANSACTION")), 1);
    EXPECT_EQ(Scalar(L("select TRANSACTION_NUMBER from MEMBER_TRANSACTION")).toString(), L("-999"));
    EXPECT_EQ(Scalar(L("select MEMBER_TABLE_ID from MEMBER_TRANSACTION")).toInt(), 5);
    EXPECT_EQ(Scalar(L("select USER_CODE from MEMBER_TRANSACTION")).toString(), L("CLERK1"));
    EXPECT_EQ(Scalar(L("select ACTIVITY_CODE from MEMBER_TRANSACTION")).toString(), L("AUDIT"));
    EXPECT_EQ(Scalar(L("select TRANSACTION_BATCH_TABLE_ID from MEMBER_TRANSACTION")).toInt(), audit_->HiddenAuditBatchID);
    const int key = Scalar(L("select TRANSACTION_TABLE_ID from MEMBER_TRANSACTION")).toInt();

    // Five changes were reported and PHONE was dropped, which leaves four rows. The next check
    // repeats the count for this transaction's key, so none of the four belongs elsewhere.
    EXPECT_EQ(Count(L("AUTO_AUDIT")), 4) << "LAST_NAME, CITY, E_MEMBER_ID and the forced ZIP";
    EXPECT_EQ(Count(L("AUTO_AUDIT where TRANSACTION_TABLE_ID = ") + QString::number(key)), 4);
    EXPECT_EQ(AuditValue("OLD_VALUE", "LAST_NAME").toString(), L("SMITH"));
    EXPECT_EQ(AuditValue("NEW_VALUE", "LAST_NAME").toString(), L("SMYTHE"));
    EXPECT_FALSE(AuditValue("OLD_VALUE", "CITY").isValid()) << "an empty old value is NULL";
    EXPECT_EQ(Count(L("AUTO_AUDIT where FIELD_NAME = 'PHONE'")), 0);
}

// The batch, the transaction and the audit rows are all written inside the caller's transaction,
// so one rollback removes the three together.
TEST_F(AuditFormTest, TheCallersRollbackTakesEverythingBack) {
    database_->StartTransaction();
    Prepare();
    audit_->OVAuditMeThis(L("MEMBER"), L("LAST_NAME"), L("SMITH"), L("SMYTHE"), false);
    audit_->OVFinishAuditTransaction();
    database_->Rollback();
    EXPECT_EQ(Count(L("MEMBER_TRANSACTION")), 0);
    EXPECT_EQ(Count(L("AUTO_AUDIT")), 0);
    EXPECT_EQ(Count(L("TRANSACTION_BATCH")), 0);
}

// No caller transaction is open here, and the rows can be read right after finishing, so the audit
// commits its own work in this case.
TEST_F(AuditFormTest, ASecondSaveTodayReusesTheTransaction) {
    Prepare();
    audit_->OVAuditMeThis(L("MEMBER"), L("LAST_NAME"), L("SMITH"), L("SMYTHE"), false);
    audit_->OVAuditMeThis(L("MEMBER"), L("CITY"), L("A"), L("B"), false);
    audit_->OVFinishAuditTransaction();
    const int key = Scalar(L("select TRANSACTION_TABLE_ID from MEMBER_TRANSACTION")).toInt();

    Prepare();
    EXPECT_FALSE(audit_->IsNewTransaction());
    audit_->OVAuditMeThis(L("MEMBER"), L("LAST_NAME"), L("SMYTHE"), L("SMITH"), false);  // back to the first value
    audit_->OVAuditMeThis(L("MEMBER"), L("CITY"), L("B"), L("C"), false);
    audit_->OVFinishAuditTransaction();
    EXPECT_EQ(Count(L("MEMBER_TRANSACTION")), 1);
    EXPECT_EQ(Count(L("TRANSACTION_BATCH")), 1) << "the cached batch is used";
    // Changes to one field are merged across saves. CITY went from A to B and then from B to C,
    // leaving one row from A to C. LAST_NAME returned to SMITH, so its row is gone.
    EXPECT_EQ(Count(L("AUTO_AUDIT")), 1);
    EXPECT_EQ(AuditValue("OLD_VALUE", "CITY").toString(), L("A"));
    EXPECT_EQ(AuditValue("NEW_VALUE", "CITY").toString(), L("C"));
    // The history gives the first old value of a field in that transaction, and an empty string
    // for a field that has no row left.
    EXPECT_EQ(audit_->OVGetAuditHistory(L("CITY"), key), L("A"));
    EXPECT_EQ(audit_->OVGetAuditHistory(L("LAST_NAME"), key), QString());

    EXPECT_EQ(audit_->ForceAuditTransaction(L("AUDIT"), L("AUDITBATCH"), L("CLERK1"), 5, Period(), 0, nullptr), key);
    EXPECT_EQ(Count(L("MEMBER_TRANSACTION")), 1) << "a reusable transaction is returned, nothing written";

    // A reused transaction left without rows is deleted.
    Prepare();
    // The stored change from A to C now becomes A to A, so the last row disappears and its
    // transaction with it.
    audit_->OVAuditMeThis(L("MEMBER"), L("CITY"), L("C"), L("A"), false);
    audit_->OVFinishAuditTransaction();
    EXPECT_EQ(Count(L("MEMBER_TRANSACTION")), 0);
}

TEST_F(AuditFormTest, RevertedChangesWriteNothingAndYesterdaysTransactionIsNotReused) {
    Prepare();
    audit_->OVAuditMeThis(L("MEMBER"), L("LAST_NAME"), L("SMITH"), L("SMYTHE"), false);
    // The second change undoes the first before the transaction is finished, so neither an audit
    // row nor a transaction is written.
    audit_->OVAuditMeThis(L("MEMBER"), L("LAST_NAME"), L("SMYTHE"), L("SMITH"), false);
    audit_->OVFinishAuditTransaction();
    EXPECT_EQ(Count(L("MEMBER_TRANSACTION")), 0);
    EXPECT_EQ(Count(L("AUTO_AUDIT")), 0);

    // Unlike a finished audit without changes, a forced transaction is written even though it has
    // no audit rows.
    const int first = audit_->ForceAuditTransaction(L("AUDIT"), L("AUDITBATCH"), L("CLERK1"), 6, Period(), 0, nullptr);
    EXPECT_EQ(Scalar(L("select TRANSACTION_NUMBER from MEMBER_TRANSACTION")).toString(), L("-999"));
    // Moves the transaction to yesterday. The update needs no where clause because this is the
    // only row in the table. The next call has the same arguments, so the date alone makes it
    // create a second transaction.
    Exec(L("update MEMBER_TRANSACTION set TRANSACTION_DATE = TRANSACTION_DATE - 1"));
    const int second = audit_->ForceAuditTransaction(L("AUDIT"), L("AUDITBATCH"), L("CLERK1"), 6, Period(), 0, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(Count(L("MEMBER_TRANSACTION")), 2);
    // A batch number other than zero is stored as given. Member 7 has no other transaction, which
    // lets the queries below pick out this row.
    const int forced = audit_->ForceAuditTransaction(L("AUDIT"), L("AUDITBATCH"), L("CLERK1"), 7, Period(), 777, nullptr);
    EXPECT_EQ(forced, Scalar(L("select TRANSACTION_TABLE_ID from MEMBER_TRANSACTION where MEMBER_TABLE_ID = 7")).toInt());
    EXPECT_EQ(Scalar(L("select TRANSACTION_BATCH_TABLE_ID from MEMBER_TRANSACTION where MEMBER_TABLE_ID = 7")).toInt(), 777);
}

TEST_F(AuditFormTest, PaymentDatesAreRecordedAsShortDates) {
    FormatSettings();
    Prepare();
    // The missing old date is stored as NULL. These changes go to AUTO_AUDIT_DETAIL_2, under the
    // table name MEMBER_PAYMENT_DATE and not under the DUES passed here.
    audit_->OVAuditMeThisPaymentDate(L("DUES"), L("PAID_THRU"), QDateTime(), QDateTime(QDate(2024, 4, 30), QTime(0, 0), Qt::UTC));
    audit_->OVFinishAuditTransaction();
    EXPECT_EQ(Count(L("AUTO_AUDIT_DETAIL_2")), 1);
    EXPECT_FALSE(Scalar(L("select PARAMETER_STRING_OLD from AUTO_AUDIT_DETAIL_2")).isValid());
    // The expected text is built with the same format settings the application uses, so the test
    // does not depend on the date format of the machine.
    EXPECT_EQ(Scalar(L("select PARAMETER_STRING_NEW from AUTO_AUDIT_DETAIL_2")).toString(),
              QDate(2024, 4, 30).toString(FormatSettings().ShortDateFormat));
    EXPECT_EQ(Scalar(L("select TABLE_NAME from AUTO_AUDIT_DETAIL_2")).toString(), L("MEMBER_PAYMENT_DATE"));
    EXPECT_EQ(Scalar(L("select TRANSACTION_TABLE_ID from AUTO_AUDIT_DETAIL_2")).toInt(),
              Scalar(L("select TRANSACTION_TABLE_ID from MEMBER_TRANSACTION")).toInt());
}

}  // namespace
