// Deleting a charge batch on fixture charges: how the charged-through dates wind back, the question's
// counts, the commits every 500 deletions and what a failure keeps, and when the batch row goes.
#include "dues/maintenance/ChargeBatchDeletion.h"
#include "dues/maintenance/MaintenanceHost.h"
#include "support/NoBDEFixture.h"

#include <gtest/gtest.h>

namespace dues::test {
namespace {

// Runs the batch deletion against a fixture database and checks what is left in CHARGE,
// CHARGE_BATCH and MEMBER_PAYMENT_DATE. SetUp gives each test batch 10 and two charge types,
// helpers add charges and paid-through rows, and further helpers read the outcome back through SQL
// instead of trusting the object under test. The recording host stands in for the user: it answers
// with a preset value and keeps the texts and positions for later checks. A test's rows must be in
// place before Run, which commits its own work and throws when a transaction is already open.
class RecordingHost : public IMaintenanceHost {
public:
    // The text is stored before the answer is given, so the wording can be checked for a refused
    // question too.
    bool Confirm(const QString& text) override {
        questions << text;
        return answer;
    }
    void Progress(int position, int) override { positions << position; }
    void Report(const QString& text) override { reports << text; }
    bool answer = true;
    // The lists grow over all runs that share the host; a test that runs twice has to clear them
    // or expect the earlier entries.
    QStringList questions, reports;
    QList<int> positions;
};

// Charge types "D" (paid-through flags clear) and "B" (bit 4096 set); charge batch 10.
class ChargeBatchDeletion : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // The two types differ only in PAID_THRU_FLAGS, so a case that gives different results for
        // "D" and "B" shows the effect of bit 4096 alone.
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, ACTIVE_CHARGE, DATE_VARIABLE_TYPE, PAID_THRU_FLAGS) values ('D', 'T', 'M', 0)");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, ACTIVE_CHARGE, DATE_VARIABLE_TYPE, PAID_THRU_FLAGS) values ('B', 'T', 'M', 4096)");
        // Key 10 is also written literally in the inserts of Charge and ManyCharges; the three
        // have to change together.
        Exec("insert into CHARGE_BATCH (CHARGE_BATCH_TABLE_ID, BATCH_CODE, BATCH_DATE, BATCH_PERIOD, RECONCILED) values "
             "(10, 'MARCH RUN', '2024-03-01', '2024-03-31', 'F')");
    }
    void Charge(int key, int member, const char* code, const char* paidThru, const char* applied = "F", int quantity = 1) {
        db_->Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_BATCH_TABLE_ID, CHARGE_CODE, CHARGE_DATE, "
                  "CHARGE_QUANTITY, CHARGE_AMOUNT, PAID_THRU_DATE, APPLIED) values (?, ?, 10, ?, '2024-03-01', ?, 25, ?, ?)",
                  {key, member, QString::fromLatin1(code), quantity, paidThru ? QVariant(QDate::fromString(QString::fromLatin1(paidThru), Qt::ISODate)) : QVariant(),
                   QString::fromLatin1(applied)});
    }
    // The charge-through date comes before the paid-through date. Both are plain strings, so
    // swapped arguments would compile and silently turn the case around.
    void PaidThruRow(int member, const char* code, const char* chargeThru, const char* paidThru) {
        db_->Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_THRU_DATE, PAID_THRU_DATE) "
                  "values (?, ?, ?, ?)",
                  {member, QString::fromLatin1(code), QDate::fromString(QString::fromLatin1(chargeThru), Qt::ISODate),
                   QDate::fromString(QString::fromLatin1(paidThru), Qt::ISODate)});
    }
    // Charges kept, by key in order, as "101,102".
    QString Left() {
        // LIST over an empty table gives NULL, which coalesce turns into '', so an empty string
        // means that no charge is left.
        return Scalar("select coalesce(list(CHARGE_TABLE_ID), '') from (select CHARGE_TABLE_ID from CHARGE order by 1)").toString();
    }
    QString ChargeThru(int member, const char* code) {
        const QVariant v = db_->Scalar(QStringLiteral("select CHARGE_THRU_DATE from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = %1 "
                                                      "and CHARGE_CODE = '%2'")
                                               .arg(member)
                                               .arg(QString::fromLatin1(code)));
        return v.isValid() ? v.toDate().toString(Qt::ISODate) : QStringLiteral("none");
    }
    int BatchRows() { return Scalar("select count(*) from CHARGE_BATCH").toInt(); }
    // `count` unpaid charges of code "B" for members 1..count (one each, in key order), without
    // paid-through rows: each of them is deleted.
    void ManyCharges(int count) {
        // The loop runs inside the database as one statement. Key and member number are both i,
        // which lets a trigger pick the nth charge by its key. Code "B" matters: a "D" charge
        // without a paid-through row would stay.
        Exec(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                            "insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_BATCH_TABLE_ID, CHARGE_CODE, "
                            "CHARGE_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, PAID_THRU_DATE, APPLIED) values "
                            "(:i, :i, 10, 'B', '2024-03-01', 1, 1, '2024-03-31', 'F'); i = i + 1; end end")
                     .arg(count));
    }
};

// Inputs come first, then the expected outcome. The two member dates are null and unread when
// paidThruRow is false.
struct TWindBackCase {
    const char* name;
    const char* code;
    bool paidThruRow;
    const char* memberPaidThru;  // the member's PAID_THRU_DATE (with a row)
    const char* memberChargeThru;
    const char* left;        // charges 101 (February) and 102 (March) kept
    const char* chargeThru;  // the member's CHARGE_THRU_DATE afterwards
};

// Member 1 has two unpaid charges of the code in the batch: 101 through February and 102 through March.
TEST_F(ChargeBatchDeletion, WindsTheChargedThroughDateBackOnlyWhereTheRuleAllows) {
    // Two charges of one month each take 2024-03-31 back to 2024-01-31, staying on the month's
    // last day. A charge-through date of 2024-04-30 lies beyond charge 102, so it isn't wound
    // back: with the flag clear the charges stay, with the flag set they go and the date is left
    // alone.
    const TWindBackCase cases[] = {
        {"flag clear, nothing paid through: both go, back two months", "D", true, "2024-01-31", "2024-03-31", "", "2024-01-31"},
        {"flag clear, the latest paid through: every charge stays", "D", true, "2024-03-31", "2024-03-31", "101,102", "2024-03-31"},
        {"flag clear, a later charge elsewhere: not the latest, both stay", "D", true, "2024-01-31", "2024-04-30", "101,102",
         "2024-04-30"},
        {"flag clear, no paid-thru row: both stay", "D", false, nullptr, nullptr, "101,102", "none"},
        {"flag set, the latest paid through: both go anyway, back two months", "B", true, "2024-03-31", "2024-03-31", "",
         "2024-01-31"},
        {"flag set, not the latest: both go, the date stays", "B", true, "2024-01-31", "2024-04-30", "", "2024-04-30"},
        {"flag set, no paid-thru row: both go, no row made", "B", false, nullptr, nullptr, "", "none"},
    };
    for (const TWindBackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is set up once for the whole test, not once per case, so each case has to
        // clear the rows of the one before.
        Exec("delete from CHARGE");
        Exec("delete from MEMBER_PAYMENT_DATE");
        // A case that deletes both charges also loses batch row 10. Matching on the key restores
        // it when it is gone and does no harm when it survived.
        Exec("update or insert into CHARGE_BATCH (CHARGE_BATCH_TABLE_ID, BATCH_CODE) values (10, 'MARCH RUN') matching "
             "(CHARGE_BATCH_TABLE_ID)");
        Charge(101, 1, c.code, "2024-02-29");
        Charge(102, 1, c.code, "2024-03-31");
        if (c.paidThruRow)
            PaidThruRow(1, c.code, c.memberChargeThru, c.memberPaidThru);
        TChargeBatchDeletion deletion(*database_);
        // Without a host there is nobody to ask, and the deletion goes ahead.
        deletion.Run(10);
        EXPECT_EQ(Left(), QString::fromLatin1(c.left));
        EXPECT_EQ(ChargeThru(1, c.code), QString::fromLatin1(c.chargeThru));
    }
}

// Quantity 3 takes 2024-03-31 back three months to 2023-12-31, exactly the paid-through date, so
// reaching that date is still allowed. One month per charge would give 2024-02-29.
TEST_F(ChargeBatchDeletion, AChargeOfSeveralMonthsWindsBackByItsQuantity) {
    Charge(101, 1, "D", "2024-03-31", "F", 3);
    PaidThruRow(1, "D", "2024-03-31", "2023-12-31");
    TChargeBatchDeletion(*database_).Run(10);
    EXPECT_EQ(Left(), "");
    EXPECT_EQ(ChargeThru(1, "D"), "2023-12-31");
}

TEST_F(ChargeBatchDeletion, TheQuestionCountsTheUnpaidChargesAndCancelDeletesNothing) {
    Charge(101, 1, "B", "2024-03-31");
    Charge(102, 2, "B", "2024-03-31");
    Charge(103, 3, "B", "2024-03-31");
    RecordingHost host;
    host.answer = false;
    TChargeBatchDeletion deletion(*database_);
    EXPECT_FALSE(deletion.Run(10, &host).Ran);
    ASSERT_EQ(host.questions.size(), 1);
    EXPECT_EQ(host.questions[0], "This will delete 3 of 3 records.\r\n\r\nDeleted charges cannot be restored. \r\n\r\nContinue?");
    EXPECT_EQ(Left(), "101,102,103");

    // The second run uses the same deletion object, so the 2 of 3 in its question shows that the
    // counts are read again on each Run.
    Exec("update CHARGE set APPLIED = 'T' where CHARGE_TABLE_ID = 102");
    host.questions.clear();
    deletion.Run(10, &host);
    // value(0) gives an empty string when no question was asked, so the comparison fails cleanly
    // instead of reading past the end.
    EXPECT_EQ(host.questions.value(0),
              "This will delete 2 of 3 records.\r\n\r\nDeleted charges cannot be restored. \r\n\r\nThe Charge Batch and some "
              "Charges will not be deleted because some charges have been paid. \r\n\r\nContinue?");
    host.answer = true;
    const TChargeBatchDeletionResult result = deletion.Run(10, &host);
    EXPECT_EQ(result.Deleted, 2);
    EXPECT_EQ(Left(), "102") << "the paid charge stays";
    EXPECT_FALSE(result.BatchRowDeleted);
    EXPECT_EQ(BatchRows(), 1);
    // The host saw three runs, but the two cancelled ones reported nothing.
    EXPECT_EQ(host.reports, QStringList{"Deleting is complete"});
}

TEST_F(ChargeBatchDeletion, TheBatchRowGoesOnlyWhenNoChargeRefersToItAfterTheRun) {
    // Every charge unpaid, but the paid-through rule keeps one: the row stays with it.
    Charge(101, 1, "D", "2024-03-31");
    Charge(102, 2, "D", "2024-03-31");
    PaidThruRow(1, "D", "2024-03-31", "2024-01-31");
    PaidThruRow(2, "D", "2024-03-31", "2024-03-31");
    TChargeBatchDeletion deletion(*database_);
    TChargeBatchDeletionResult result = deletion.Run(10);
    EXPECT_EQ(Left(), "102");
    EXPECT_FALSE(result.BatchRowDeleted);
    EXPECT_EQ(BatchRows(), 1) << "charge 102 still points at the batch";

    // With member 2 paid through January only, charge 102 passes the rule as 101 did, and the
    // second run can take the batch row too.
    Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2024-01-31' where MEMBER_TABLE_ID = 2");
    result = deletion.Run(10);
    EXPECT_EQ(Left(), "");
    EXPECT_TRUE(result.BatchRowDeleted);
    EXPECT_EQ(BatchRows(), 0);
}

TEST_F(ChargeBatchDeletion, CommitsEvery500DeletionsAndOnceMoreAtTheEnd) {
    ManyCharges(1250);
    RecordingHost host;
    TChargeBatchDeletion deletion(*database_);
    const TChargeBatchDeletionResult result = deletion.Run(10, &host);
    // The first 38 characters end within "records"; they are enough to check both counts and their
    // thousands separators.
    EXPECT_EQ(host.questions.value(0).left(38), "This will delete 1,250 of 1,250 record");
    EXPECT_EQ(result.Deleted, 1250);
    EXPECT_EQ(deletion.Commits(), 4) << "after 500, 1,000 and 1,250, and at the end";
    // Progress comes in steps, first at 100, and the end is reported although 1250 is no multiple
    // of 100.
    EXPECT_EQ(host.positions.first(), 100);
    EXPECT_EQ(host.positions.last(), 1250);
    EXPECT_EQ(Scalar("select count(*) from CHARGE").toInt(), 0);
    EXPECT_EQ(BatchRows(), 0);
}

// The trigger stops charge 1101 after 1,100 deletions. The commits at 500 and 1,000 hold and the
// last 100 come back: 1,200 less 1,000 leaves 200, from key 1001. This relies on deletion in key
// order.
TEST_F(ChargeBatchDeletion, AFailureAfter1100DeletionsKeepsTheFirst1000AndRollsBackTheRest) {
    ManyCharges(1200);
    Exec("create exception E_TEST_DELETE 'injected failure'");
    Exec("create trigger TEST_FAIL_DELETE for CHARGE before delete as begin if (old.CHARGE_TABLE_ID = 1101) then "
         "exception E_TEST_DELETE; end");
    TChargeBatchDeletion deletion(*database_);
    EXPECT_ANY_THROW(deletion.Run(10));
    EXPECT_FALSE(database_->InTransaction()) << "the failed part was rolled back";
    EXPECT_EQ(Scalar("select count(*) from CHARGE").toInt(), 200);
    EXPECT_EQ(Scalar("select min(CHARGE_TABLE_ID) from CHARGE").toInt(), 1001);
    EXPECT_EQ(BatchRows(), 1);
}

// Run commits in parts, so joining an open transaction would commit the caller's pending work
// along with its own.
TEST_F(ChargeBatchDeletion, RefusesWhileTheConnectionHasPendingWork) {
    Charge(101, 1, "B", "2024-03-31");
    database_->StartTransaction();
    TChargeBatchDeletion deletion(*database_);
    EXPECT_ANY_THROW(deletion.Run(10));
    database_->Rollback();
    EXPECT_EQ(Left(), "101");
}

}  // namespace
}  // namespace dues::test
