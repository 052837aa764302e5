// The database's three procedures behind the member screen's dues pages, on purpose-built rows with
// answers worked out by hand: the member's charge status (paid-through dates and counts, overrides
// set by hand, fees owed and paid, the international office's portions), the payment history (each
// transaction with its batch, payment and what the payment paid) and the last membership activity.
#include "db/access/NoBDE.h"
#include "platform/data/Field.h"
#include "platform/data/Money.h"
#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

#include <QDateTime>

namespace {

QDateTime At(int y, int m, int d, int hour = 12) { return QDateTime(QDate(y, m, d), QTime(hour, 0), Qt::UTC); }
TMoney Units(const char* text) { return *TMoney::Parse(QString::fromLatin1(text)); }

class MemberDuesProcedures : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        for (int member : {7, 8})
            Run("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME) values (?, 'M')", {member});
        Run("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
            "values (1, 'JAN', '2024-01-31', 'T')");
        Run("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
            "values (2, 'FEB', '2024-02-29', 'F')");
    }
    void Run(const char* sql, const std::vector<QVariant>& params = {}) { db_->Exec(QString::fromLatin1(sql), params); }

    void Transaction(int id, int member, const QDateTime& at, const QString& activity = QStringLiteral("P"),
                     const QString& display = QString(), int status = 0, const QString& voided = QStringLiteral("F"),
                     const QVariant& effective = {}, int batch = 1) {
        Run("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
            "TRANSACTION_DATE, ACTIVITY_CODE, DISPLAY_CODE, STATUS, VOIDED, EFFECTIVE_DATE, TRANSACTION_NUMBER, USER_CODE) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'CLERK1')",
            {id, member, batch, at, activity, display.isNull() ? QVariant() : QVariant(display), status, voided, effective,
             QString::number(id)});
    }
    void Payment(int id, int transaction, double amount = 0, double credit = 0, double prior = 0) {
        Run("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TYPE_CODE, PAYMENT_AMOUNT, "
            "CREDIT_AMOUNT, PRIOR_BALANCE, CHECK_NUMBER, RECEIPT_NUMBER, PAYMENT_NOTE) "
            "values (?, ?, 'CASH', ?, ?, ?, '123', 'R1', 'paid at the desk')",
            {id, transaction, amount, credit, prior});
    }
    // A charge of the member made by `transaction`; paid by `payment` unless that is 0.
    void Charge(int id, int member, int transaction, const char* code, double amount, int quantity = 1,
                const QDate& paidThru = {}, int payment = 0, const QVariant& count = {}) {
        Run("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, PAYMENT_TABLE_ID, CHARGE_CODE, "
            "CHARGE_DATE, CHARGE_QUANTITY, CHARGE_AMOUNT, PAID_THRU_DATE, APPLIED, CHARGE_COUNT) "
            "values (?, ?, ?, ?, ?, '2024-01-01', ?, ?, ?, ?, ?)",
            {id, member, transaction, payment ? QVariant(payment) : QVariant(), QString::fromLatin1(code), quantity,
             amount, paidThru.isValid() ? QVariant(paidThru) : QVariant(), payment ? "T" : "F", count});
    }
    void PaidThru(int member, const char* code, const QVariant& date, const QVariant& count = {},
                  const QVariant& paidAmount = {}) {
        Run("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, PAID_THRU_COUNT, PAID_AMOUNT) "
            "values (?, ?, ?, ?, ?)",
            {member, QString::fromLatin1(code), date, count, paidAmount});
    }
    void Override(int transaction, int member, const char* code, const QVariant& date, const QVariant& count = {}) {
        Run("insert into MEMBER_PAYMENT_DATE_OVERRIDE (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, "
            "PAID_THRU_DATE, PAID_THRU_COUNT, OVERRIDE_COMMENT) values (?, ?, ?, ?, ?, 'Manual Override')",
            {transaction, member, QString::fromLatin1(code), date, count});
    }

    // The procedure's rows for the member, read the way the screen reads them.
    std::unique_ptr<TQuery> Select(const char* procedure, int member) {
        auto query = std::make_unique<TQuery>();
        query->SetDatabaseName(TestDatabaseName());
        query->SetSQL({QStringLiteral("Select * from %1(%2)").arg(QLatin1String(procedure)).arg(member)});
        query->Open();
        return query;
    }
    static QString Text(TQuery& q, const char* field) { return q.FieldByName(QString::fromLatin1(field))->AsString(); }
    static QDate Date(TQuery& q, const char* field) { return q.FieldByName(QString::fromLatin1(field))->AsDate(); }
    static int Int(TQuery& q, const char* field) { return q.FieldByName(QString::fromLatin1(field))->AsInteger(); }
    static TMoney Money(TQuery& q, const char* field) { return q.FieldByName(QString::fromLatin1(field))->AsCurrency(); }
    static bool IsNull(TQuery& q, const char* field) { return q.FieldByName(QString::fromLatin1(field))->IsNull(); }
};

// --- the charge status -------------------------------------------------------------------------------

TEST_F(MemberDuesProcedures, TheChargeStatusReadsEachCodesPaidThroughRowAndTheFeesCharged) {
    Transaction(10, 7, At(2024, 1, 10));
    Transaction(11, 7, At(2024, 1, 11), "P", {}, 4096);         // reversed
    Transaction(12, 7, At(2024, 1, 12), "P", {}, 0, "T");       // voided
    PaidThru(7, "D", QDate(2024, 3, 31));
    PaidThru(7, "W", QDate(2024, 1, 31));
    PaidThru(7, "DB", {}, 12);
    PaidThru(7, "I", {}, {}, 150.0);
    PaidThru(7, "DF", {}, {}, 40.0);
    PaidThru(8, "D", QDate(2023, 1, 31));                       // another member's
    Charge(1, 7, 10, "I", 120);
    Charge(2, 7, 10, "I", 80, 1, {}, 0);
    Charge(3, 7, 11, "I", 1000);
    Charge(4, 7, 12, "I", 1000);
    Charge(5, 7, 10, "DF", 100);
    Charge(6, 8, 10, "DF", 999);
    Run("insert into MEMBER_UNION (MEMBER_TABLE_ID, PRIOR_LOCAL_INIT_PAID) values (7, 0)");

    auto status = Select("GET_MEMBER_CHARGE_STATUS", 7);
    ASSERT_EQ(status->RecordCount(), 1);
    EXPECT_EQ(Int(*status, "MEMBER_TABLE_ID"), 7);
    EXPECT_EQ(Date(*status, "DUES_PAID_THRU_DATE"), QDate(2024, 3, 31));
    EXPECT_EQ(Date(*status, "WORK_PAID_THRU_DATE"), QDate(2024, 1, 31));
    EXPECT_EQ(Int(*status, "DB_COUNT"), 12);
    EXPECT_EQ(Money(*status, "INIT_OWED"), Units("200")) << "reversed and voided charges do not count";
    EXPECT_EQ(Money(*status, "INIT_PAID"), Units("150"));
    EXPECT_EQ(Money(*status, "DIFF_OWED"), Units("100"));
    EXPECT_EQ(Money(*status, "DIFF_PAID"), Units("40"));
    // Half of 150 is more than the 60.00 cap, which leaves nothing for the difference in fee.
    EXPECT_EQ(Money(*status, "INIT_IO_PORTION"), Units("60"));
    EXPECT_EQ(Money(*status, "DIFF_IO_PORTION"), Units("0"));

    // A member never charged a fee: empty dates, counts and amounts owed (the fee summary is off).
    Run("delete from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 8");
    Run("delete from CHARGE where MEMBER_TABLE_ID = 8");
    status = Select("GET_MEMBER_CHARGE_STATUS", 8);
    ASSERT_EQ(status->RecordCount(), 1);
    for (const char* field : {"DUES_PAID_THRU_DATE", "WORK_PAID_THRU_DATE", "DB_COUNT", "INIT_OWED", "INIT_PAID",
                              "DIFF_OWED", "DIFF_PAID"})
        EXPECT_TRUE(IsNull(*status, field)) << field;

    EXPECT_TRUE(Select("GET_MEMBER_CHARGE_STATUS", 99)->IsEmpty()) << "a key that is no member";
}

TEST_F(MemberDuesProcedures, TheInternationalOfficePortionsOfTheFees) {
    struct Case {
        QVariant initPaid, priorPaid, diffPaid;
        const char* initPortion;
        const char* diffPortion;
    } cases[] = {
        {150.0, 0.0, 80.0, "60", "0"},      // the initiation portion takes the whole cap
        {50.0, 0.0, 80.0, "25", "35"},      // the difference gets what the cap leaves
        {50.0, 20.0, 30.0, "25", "15"},     // half of the difference is less than what is left
        {100.0, 100.0, 100.0, "50", "0"},   // the two portions pass the cap: never a negative portion
        {{}, {}, 200.0, "0", "60"},         // nothing paid on initiation: the difference is capped alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diffPortion);
        Run("delete from MEMBER_PAYMENT_DATE");
        Run("update or insert into MEMBER_UNION (MEMBER_TABLE_ID, PRIOR_LOCAL_INIT_PAID) values (7, ?) "
            "matching (MEMBER_TABLE_ID)",
            {c.priorPaid});
        PaidThru(7, "I", {}, {}, c.initPaid);
        PaidThru(7, "DF", {}, {}, c.diffPaid);
        auto status = Select("GET_MEMBER_CHARGE_STATUS", 7);
        EXPECT_EQ(Money(*status, "INIT_IO_PORTION"), Units(c.initPortion));
        EXPECT_EQ(Money(*status, "DIFF_IO_PORTION"), Units(c.diffPortion));
        EXPECT_EQ(Money(*status, "PRIOR_INIT_PAID"), c.priorPaid.isNull() ? TMoney() : TMoney::FromDouble(c.priorPaid.toDouble()));
    }
}

TEST_F(MemberDuesProcedures, APaidThroughSetByHandCountsUntilAPaymentMovesTheCodeAgain) {
    // Dues paid through March by a payment of 2 April.
    Transaction(10, 7, At(2024, 4, 2));
    Payment(100, 10);
    Charge(1, 7, 10, "D", 60, 3, QDate(2024, 3, 31), 100);
    PaidThru(7, "D", QDate(2024, 3, 31));
    PaidThru(7, "DB", {}, 3);
    auto dues = [this] { return Date(*Select("GET_MEMBER_CHARGE_STATUS", 7), "DUES_PAID_THRU_DATE"); };

    // Set back by hand on 5 April: the override counts, though its date is earlier.
    Transaction(20, 7, At(2024, 4, 5), "CN");
    Override(20, 7, "D", QDate(2024, 1, 31));
    EXPECT_EQ(dues(), QDate(2024, 1, 31));

    // Of two overrides the one of the later transaction counts, whatever the keys.
    Transaction(19, 7, At(2024, 4, 6), "CN");
    Override(19, 7, "D", QDate(2024, 2, 29));
    EXPECT_EQ(dues(), QDate(2024, 2, 29));

    // An override under a voided transaction does not count.
    Transaction(21, 7, At(2024, 4, 7), "CN", {}, 0, "T");
    Override(21, 7, "D", QDate(2030, 12, 31));
    EXPECT_EQ(dues(), QDate(2024, 2, 29));

    // A payment of 1 May moves the code on: the paid-through row counts again.
    Transaction(30, 7, At(2024, 5, 1));
    Payment(300, 30);
    Charge(2, 7, 30, "D", 40, 2, QDate(2024, 5, 31), 300);
    Run("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2024-05-31' where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'");
    EXPECT_EQ(dues(), QDate(2024, 5, 31));

    // A code without a paid-through row (an imported member) takes the override; counts the same way.
    Override(20, 7, "W", QDate(2023, 12, 31));
    Override(20, 7, "DB", {}, 5);
    auto status = Select("GET_MEMBER_CHARGE_STATUS", 7);
    EXPECT_EQ(Date(*status, "WORK_PAID_THRU_DATE"), QDate(2023, 12, 31));
    EXPECT_EQ(Int(*status, "DB_COUNT"), 5) << "no death benefit was paid after the override";
}

// --- the payment history -----------------------------------------------------------------------------

TEST_F(MemberDuesProcedures, ThePaymentHistoryListsTheMembersTransactionsWithWhatEachPaymentPaid) {
    Run("insert into ACTIVITY_TYPE (ACTIVITY_CODE, DESCRIPTION) values ('P', 'Payment')");
    Run("insert into ACTIVITY_TYPE (ACTIVITY_CODE, DESCRIPTION) values ('CN', 'Information Change')");
    Transaction(10, 7, At(2024, 1, 10), "P", "R", 0, "F", QDate(2024, 1, 31));
    Payment(100, 10, 75, 5, 20);
    Charge(1, 7, 10, "D", 40, 2, QDate(2024, 2, 29), 100);
    Charge(2, 7, 10, "D", 20, 1, QDate(2024, 3, 31), 100);
    Charge(3, 7, 10, "W", 10, 1, QDate(2024, 1, 31), 100);
    Charge(4, 7, 10, "DB", 5, 2, {}, 100, 14);
    Charge(5, 7, 10, "I", 100, 1, {}, 100);                  // paid, but no column of its own
    Charge(6, 7, 10, "D", 999, 9, QDate(2024, 12, 31));     // made by the transaction, still unpaid
    Transaction(11, 7, At(2024, 2, 10), "CN", {}, 0, "F", {}, 2);
    Override(11, 7, "D", QDate(2024, 1, 31));
    Transaction(12, 8, At(2024, 3, 1));                     // another member's

    auto history = Select("GET_DUES_PAYMENT_HISTORY", 7);
    ASSERT_EQ(history->RecordCount(), 2);
    // Newest first: the information change without a payment, under which a date was set by hand.
    EXPECT_EQ(Int(*history, "TRANSACTION_TABLE_ID"), 11);
    EXPECT_EQ(Text(*history, "ACTIVITY_CODE"), "CN");
    EXPECT_EQ(Text(*history, "DESCRIPTION"), "Information Change");
    EXPECT_EQ(Text(*history, "BATCH_CODE"), "FEB");
    EXPECT_EQ(Text(*history, "RECONCILED"), "F");
    EXPECT_EQ(Text(*history, "OVERRIDE"), "T");
    EXPECT_TRUE(IsNull(*history, "PAYMENT_TABLE_ID"));
    EXPECT_TRUE(IsNull(*history, "NEW_BALANCE"));
    EXPECT_EQ(Int(*history, "BASIC_MONTHS"), 0);
    EXPECT_EQ(Int(*history, "MEMBER_TABLE_ID"), 7);

    history->Next();
    EXPECT_EQ(Int(*history, "TRANSACTION_TABLE_ID"), 10);
    EXPECT_EQ(Text(*history, "TRANSACTION_NUMBER"), "10");
    EXPECT_EQ(Text(*history, "DISPLAY_CODE"), "R");
    EXPECT_EQ(Date(*history, "EFFECTIVE_DATE"), QDate(2024, 1, 31));
    EXPECT_EQ(Text(*history, "USER_CODE"), "CLERK1");
    EXPECT_EQ(Text(*history, "VOIDED"), "F");
    EXPECT_EQ(Int(*history, "TRANSACTION_BATCH_TABLE_ID"), 1);
    EXPECT_EQ(Date(*history, "BATCH_PERIOD"), QDate(2024, 1, 31));
    EXPECT_EQ(Text(*history, "RECONCILED"), "T");
    EXPECT_EQ(Text(*history, "DESCRIPTION"), "Payment");
    EXPECT_EQ(Int(*history, "PAYMENT_TABLE_ID"), 100);
    EXPECT_EQ(Text(*history, "PAYMENT_TYPE_CODE"), "CASH");
    EXPECT_EQ(Money(*history, "PAYMENT_AMOUNT"), Units("75"));
    EXPECT_EQ(Money(*history, "CREDIT_AMOUNT"), Units("5"));
    EXPECT_EQ(Text(*history, "CHECK_NUMBER"), "123");
    EXPECT_EQ(Text(*history, "RECEIPT_NUMBER"), "R1");
    EXPECT_EQ(Text(*history, "PAYMENT_NOTE"), "paid at the desk");
    EXPECT_EQ(Money(*history, "PRIOR_BALANCE"), Units("20"));
    EXPECT_EQ(Money(*history, "NEW_BALANCE"), Units("25"));
    EXPECT_EQ(Money(*history, "BASIC_DUES_AMT"), Units("60")) << "the unpaid dues charge is not in it";
    EXPECT_EQ(Date(*history, "BASIC_PAID_THRU_DATE"), QDate(2024, 3, 31));
    EXPECT_EQ(Int(*history, "BASIC_MONTHS"), 3);
    EXPECT_EQ(Money(*history, "WORKING_DUES_AMT"), Units("10"));
    EXPECT_EQ(Date(*history, "WORKING_PAID_THRU_DATE"), QDate(2024, 1, 31));
    EXPECT_EQ(Int(*history, "WORKING_MONTHS"), 1);
    EXPECT_EQ(Int(*history, "DB_COUNT"), 14);
    EXPECT_EQ(Int(*history, "DB_PAID_COUNT"), 2);
    EXPECT_EQ(Money(*history, "DB_PAID_AMOUNT"), Units("5"));
    EXPECT_EQ(Text(*history, "OVERRIDE"), "F");

    EXPECT_TRUE(Select("GET_DUES_PAYMENT_HISTORY", 8)->RecordCount() == 1);
    EXPECT_TRUE(Select("GET_DUES_PAYMENT_HISTORY", 99)->IsEmpty());
}

// --- the last membership activity --------------------------------------------------------------------

TEST_F(MemberDuesProcedures, TheLastMembershipActivityIsTheNewestReportedTransactionThatStands) {
    auto last = [this](int member) {
        auto row = Select("GET_LAST_MEMBERSHIP_ACTIVITY", member);
        return std::make_pair(Text(*row, "ACTIVITY_CODE"), Date(*row, "ACTIVITY_DATE"));
    };
    using Last = std::pair<QString, QDate>;
    auto noActivity = Select("GET_LAST_MEMBERSHIP_ACTIVITY", 7);
    ASSERT_EQ(noActivity->RecordCount(), 1) << "a member without activities still has a row";
    EXPECT_EQ(Int(*noActivity, "MEMBER_TABLE_ID"), 7);
    EXPECT_TRUE(IsNull(*noActivity, "ACTIVITY_CODE"));
    EXPECT_TRUE(IsNull(*noActivity, "ACTIVITY_DATE"));

    Transaction(1, 7, At(2024, 1, 5), "N", "N", 0, "F", QDate(2024, 1, 31));
    EXPECT_EQ(last(7), (Last{"N", QDate(2024, 1, 31)})) << "the date it took effect";
    // Not membership activities: a payment ('R'), a transaction without a display code, a voided and
    // a reversed activity, and another member's activity.
    Transaction(2, 7, At(2024, 2, 5), "P", "R");
    Transaction(3, 7, At(2024, 3, 5), "X", "");
    Transaction(4, 7, At(2024, 4, 5), "W", "W", 0, "T", QDate(2024, 4, 30));
    Transaction(5, 7, At(2024, 4, 6), "I", "I", 4096, "F", QDate(2024, 4, 30));
    Transaction(6, 8, At(2024, 5, 6), "W", "W", 0, "F", QDate(2024, 5, 31));
    EXPECT_EQ(last(7), (Last{"N", QDate(2024, 1, 31)}));
    // A later activity without an effective date shows the day it was entered.
    Transaction(7, 7, At(2024, 1, 20), "T", "T");
    EXPECT_EQ(last(7), (Last{"T", QDate(2024, 1, 20)}));

    EXPECT_TRUE(Select("GET_LAST_MEMBERSHIP_ACTIVITY", 99)->IsEmpty());
}

}  // namespace
