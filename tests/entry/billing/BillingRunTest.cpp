// Billing runs on a table of members priced by the dues-owed rates (IO 43.00 a month, local 15.00 for
// JRN until January 2024 and 16.00 from February, 12.00 for other classes, none for class NOLU),
// reinstatement R-IO 50.00, an assessment 'AS'; statements for March 2024.
#include "entry/billing/BillingRun.h"

#include "db/access/NoBDE.h"
#include "support/DuesOwedRows.h"
#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

#include <map>

namespace {

const QDate kMarch(2024, 3, 31);

class BillingRunTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        for (const char* sql : test_rows::kDuesOwedRates)
            Exec(QString::fromLatin1(sql));
        Exec("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
             "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('D', 3, 'NOLU', '2023-01-01', 'A', 0)");
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE, ACTIVE_CHARGE) values ('R-IO', "
             "'REINSTATEMENT IO', 'O', 'T')");
        Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, "
             "USE_LOOKUP_VALUE) values ('R-IO', 1, 'T', 'T', 'F')");
        Exec("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
             "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('R-IO', 1, 'DEFAULT', '2020-01-01', 'A', 50.00)");
        // key, name, class, paid thru ('D'; empty none), credit
        struct Row {
            int key;
            const char* name;
            const char* jobClass;
            const char* paidThru;
            int credit;
        };
        for (const Row& r : {Row{1, "ABEL", "JRN", "2023-12-31", 0}, Row{2, "BORG", "JRN", nullptr, 0},
                             Row{3, "CRUZ", "JRN", "2024-03-31", 0}, Row{4, "DALE", "JRN", "2024-03-31", 0},
                             Row{5, "EGAN", "JRN", "2024-02-29", 200}, Row{6, "FOSS", "JRN", "2023-11-30", 0},
                             Row{7, "GOLD", "NOLU", "2024-02-29", 0}}) {
            Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MEMBER_STATUS_CODE, "
                                "MEMBER_TYPE_CODE, JOB_CLASS_CODE, CARD_NUMBER, CREDIT_BALANCE, ADDRESS_1, CITY, STATE, "
                                "ZIP) values (?, ?, 'ANN', 'A', 'A', ?, ?, ?, '1 Main St', 'Tromso', 'NO', '9000')"),
                 {r.key, QString::fromLatin1(r.name), QString::fromLatin1(r.jobClass), QStringLiteral("C%1").arg(r.key),
                  r.credit});
            if (r.paidThru)
                Exec(QStringLiteral("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) "
                                    "values (?, 'D', ?)"),
                     {r.key, QDate::fromString(QString::fromLatin1(r.paidThru), Qt::ISODate)});
        }
        // DALE: an unpaid assessment of 4.00; the definition adds 6.00 of the same code.
        Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_AMOUNT, "
             "PAID_THRU_DATE, APPLIED) values (900, 4, 'AS', '2024-01-10', 4.00, '2024-01-31', 'F')");
        run = std::make_unique<TBillingRun>(*database_);
        settings.BasicDuesPeriod = settings.ReinstatementPeriod = settings.WorkingDuesPeriod = kMarch;
        settings.WorkingPeriod = kMarch;
    }
    void TearDown() override {
        run.reset();
        NoBDEFixture::TearDown();
    }
    // code -> amount of each member's items, members by key.
    std::map<int, std::map<QString, double>> Items() {
        std::map<int, std::map<QString, double>> items;
        for (const auto& row : Rows(QStringLiteral("select MEMBER_TABLE_ID, CHARGE_CODE, cast(CHARGE_AMOUNT as double precision) from "
                                                   "AUTO_BILLING_TEMP_DETAIL where REPORT_ID = ?"),
                                    {run->ReportID()}))
            items[row[0].toInt()][row[1].toString()] = row[2].toDouble();
        return items;
    }
    double Total(int member) {
        return Scalar(QStringLiteral("select cast(TOTAL_OWED as double precision) from AUTO_BILLING_TEMP_MASTER where MEMBER_TABLE_ID = ?"),
                      {member})
                .toDouble();
    }
    using NoBDEFixture::Exec;
    using NoBDEFixture::Scalar;
    void Exec(const QString& sql, const std::vector<QVariant>& params) { db_->Exec(sql, params); }
    void Exec(const char* sql) { db_->Exec(QString::fromLatin1(sql)); }
    QVariant Scalar(const QString& sql, const std::vector<QVariant>& params) { return db_->Scalar(sql, params); }
    std::vector<std::vector<QVariant>> Rows(const QString& sql, const std::vector<QVariant>& params) {
        return db_->Rows(sql, params);
    }
    int Count(const char* tableAndCondition) {
        return Scalar(QStringLiteral("select count(*) from ") + QString::fromLatin1(tableAndCondition)).toInt();
    }

    std::unique_ptr<TBillingRun> run;
    TBillingDefinition definition;
    TBillingRunSettings settings;
};

TEST_F(BillingRunTest, EachMemberGetsTheItemsTheDefinitionAsksFor) {
    definition.IncludeReinstatement = true;
    definition.AdditionalCharges.push_back({QStringLiteral("AS"), TMoney::FromUnits(6)});
    const TBillingResult result = run->Build(definition, settings);
    EXPECT_EQ(result.Members, 7);
    using Items_ = std::map<QString, double>;
    const std::map<int, Items_> expected = {
            // three months, the local rate changing in February
            {1, Items_{{"D", 129.00}, {"D3", 47.00}, {"AS", 6.00}}},
            // paid up: only the additional charge
            {3, Items_{{"AS", 6.00}}},
            // an unpaid and an additional charge of one code make one row
            {4, Items_{{"AS", 10.00}}},
            {5, Items_{{"D", 43.00}, {"D3", 16.00}, {"AS", 6.00}}},
            // four months behind: reinstatement
            {6, Items_{{"D", 172.00}, {"D3", 62.00}, {"R-IO", 50.00}, {"AS", 6.00}}},
            // a local part of 0 is not printed
            {7, Items_{{"D", 43.00}, {"AS", 6.00}}},
    };
    EXPECT_EQ(Items(), expected);
    // No basic dues paid-thru date: an exception and no statement.
    ASSERT_EQ(result.Exceptions.size(), 1u) << "basic dues and reinstatement both miss it: noted once";
    EXPECT_EQ(result.Exceptions[0].Problem, QStringLiteral("No Basic Dues Paid-thru date"));
    EXPECT_EQ(result.Exceptions[0].Name, QStringLiteral("BORG, ANN"));
    EXPECT_EQ(Total(1), 182.00);
    // A credit larger than the items: a negative total.
    EXPECT_EQ(Total(5), 65.00 - 200.00);
}

TEST_F(BillingRunTest, WorkingDuesAndDeathBenefitsUpToTheCurrentCount) {
    Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE, ACTIVE_CHARGE) values ('W', "
         "'WORKING DUES', 'M', 'T')");
    Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, USE_EFFECTIVE_DATE, USE_LOOKUP_VALUE) "
         "values ('W', 1, 'T', 'T', 'F')");
    Exec("insert into CALC_FORMULA (CHARGE_CODE, ITEM_NUMBER, FORMULA_LOOKUP_VALUE, EFFECTIVE_DATE, "
         "CALCULATION_TYPE_CODE, CONSTANT_AMOUNT) values ('W', 1, 'DEFAULT', '2023-01-01', 'A', 25.00)");
    // ABEL: working dues paid through January, death benefits through the 2nd; CRUZ: no working dues row
    // (an exception); DALE: not in the death benefit (-999).
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (1, 'W', '2024-01-31')");
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_COUNT) values (1, 'DB', 2)");
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (4, 'W', '2024-03-31')");
    Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_COUNT) values (4, 'DB', -999)");
    definition.QueryMethod = QStringLiteral("S");
    definition.SelectQuery = QStringLiteral("select * from MEMBER where MEMBER_TABLE_ID in (1, 3, 4)");
    definition.IncludeBasicDues = false;
    definition.IncludeWorkingDues = true;
    definition.IncludeDeathBenefit = true;
    definition.UseUnpaidCharges = false;
    settings.CurrentDBCount = 4;
    const TBillingResult result = run->Build(definition, settings);
    using Items_ = std::map<QString, double>;
    EXPECT_EQ(Items(), (std::map<int, Items_>{{1, Items_{{"W", 50.00}, {"DB", 20.00}}}}));
    ASSERT_EQ(result.Exceptions.size(), 1u);
    EXPECT_EQ(result.Exceptions[0].Problem, QStringLiteral("No Working Dues Paid-thru date"));
    EXPECT_EQ(result.Exceptions[0].CardNumber, QStringLiteral("C3"));
}

TEST_F(BillingRunTest, NoStatementWithoutItemsUnlessAskedAndNeverWithAnException) {
    definition.UseUnpaidCharges = false;
    run->Build(definition, settings);
    EXPECT_EQ(Count("AUTO_BILLING_TEMP_MASTER where MEMBER_TABLE_ID in (3, 4)"), 0);
    definition.CreateAllStatements = true;
    run->Build(definition, settings);
    EXPECT_EQ(Count("AUTO_BILLING_TEMP_MASTER where MEMBER_TABLE_ID in (3, 4)"), 2);
    EXPECT_EQ(Count("AUTO_BILLING_TEMP_MASTER where MEMBER_TABLE_ID = 2"), 0);
    EXPECT_EQ(Count("AUTO_BILLING_TEMP_MASTER"), 6) << "the first run's rows are gone";
}

TEST_F(BillingRunTest, PresetsSelectExactlyOrAtLeastNMonthsInArrears) {
    struct TCase {
        const char* method;
        int months;
        std::vector<int> members;
    };
    for (const TCase& c : {TCase{"M", 0, {1, 2, 3, 4, 5, 6, 7}}, TCase{"R", 1, {5, 7}}, TCase{"R", 3, {1}},
                           TCase{"O", 3, {1, 6}}, TCase{"O", 1, {1, 5, 6, 7}}}) {
        definition.PresetMethod = QString::fromLatin1(c.method);
        definition.PresetMonths = c.months;
        std::vector<int> members = run->SelectMembers(definition, settings);
        std::sort(members.begin(), members.end());
        EXPECT_EQ(members, c.members) << c.method << c.months;
    }
    definition.PresetMethod = QStringLiteral("O");
    definition.PresetMonths = 0;
    EXPECT_THROW(run->SelectMembers(definition, settings), EBillingSelection);
}

TEST_F(BillingRunTest, AStoredSqlRunsOnlyAsOneReadOnlySelect) {
    definition.QueryMethod = QStringLiteral("S");
    definition.SelectQuery = QStringLiteral("select MEMBER_TABLE_ID from MEMBER where LAST_NAME starting with 'A'");
    EXPECT_EQ(run->SelectMembers(definition, settings), (std::vector<int>{1}));
    for (const char* sql : {"delete from MEMBER", "update MEMBER set LAST_NAME = 'X'",
                            "select MEMBER_TABLE_ID from MEMBER; delete from MEMBER",
                            "execute block as begin delete from MEMBER; end"}) {
        definition.SelectQuery = QString::fromLatin1(sql);
        EXPECT_THROW(run->SelectMembers(definition, settings), EBillingSelection) << sql;
    }
    EXPECT_EQ(Count("MEMBER where LAST_NAME <> 'X'"), 7);
    definition.SelectQuery = QStringLiteral("select LAST_NAME from MEMBER");
    try {
        run->SelectMembers(definition, settings);
        ADD_FAILURE() << "a list without the member key";
    } catch (const EBillingSelection& e) {
        EXPECT_EQ(e.Message(), TBillingRun::kNoMemberKey);
    }
    definition.SelectQuery = QStringLiteral("select MEMBER_TABLE_ID from MEMBER where MEMBER_TABLE_ID < 0");
    EXPECT_THROW(run->SelectMembers(definition, settings), EBillingSelection);
}

TEST_F(BillingRunTest, TheWorkRowsGoAtTheNextRunAndOnClosing) {
    run->Build(definition, settings);
    const int first = run->ReportID();
    EXPECT_GT(Count("AUTO_BILLING_TEMP_DETAIL"), 0);
    run->Build(definition, settings);
    EXPECT_NE(run->ReportID(), first);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from AUTO_BILLING_TEMP_MASTER where REPORT_ID = ?"), {first}).toInt(), 0);
    run->DeleteWorkRows();
    EXPECT_EQ(Count("AUTO_BILLING_TEMP_MASTER"), 0);
    EXPECT_EQ(Count("AUTO_BILLING_TEMP_DETAIL"), 0);
}

TEST_F(BillingRunTest, TwoAttachmentsGetTwoReportNumbers) {
    TDatabase other;
    other.DatabaseName = QStringLiteral("BillingSecondAttachment");
    other.AliasName = QStringLiteral("OVTEST");
    other.Open();
    TBillingRun second(other);
    const int a = run->NewReportNumber();
    const int b = second.NewReportNumber();
    EXPECT_NE(a, b);
    other.Close();
}

}  // namespace
