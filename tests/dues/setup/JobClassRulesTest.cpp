// The job-class rules on a fresh database: the code prompt's answers, the rates following a changed
// code, the delete with its rates, the classification question, the IO lists and descriptions.
#include "dues/setup/jobclasses/IODataForm.h"
#include "dues/setup/jobclasses/JobClassRules.h"

#include "db/access/OneStatement.h"
#include "support/NoBDEFixture.h"

#include <functional>

namespace {

// Checks TJobClassRules and TIODataForm on a small seed: two active classes without a
// classification, JRN with two rates and APP with none. Tests change data through the rules and
// mostly confirm it with direct SQL, while Refusal turns a refused call into its message for
// comparison. Counts such as 2 classes or 2 rates below come from this seed.
class JobClassRulesTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, INACTIVE_CLASS) values ('JRN', 'Journeyman', 'F')");
        Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, INACTIVE_CLASS) values ('APP', 'Apprentice', 'F')");
        Exec("insert into JOB_CLASS_RATE (JOB_CLASS_CODE, EFFECTIVE_DATE, RATE) values ('JRN', '2023-01-01', 30.1250)");
        Exec("insert into JOB_CLASS_RATE (JOB_CLASS_CODE, EFFECTIVE_DATE, RATE) values ('JRN', '2024-01-01', 32.5000)");
        rules = std::make_unique<TJobClassRules>(*database_);
    }
    void TearDown() override {
        rules.reset();
        NoBDEFixture::TearDown();
    }
    int Count(const QString& sql) { return Scalar(sql).toInt(); }
    // Returns the refusal's message, or an empty string when the work went through, so a call
    // wrongly accepted fails the comparison with the expected text. Exceptions of other types are
    // not caught and fail the test.
    QString Refusal(const std::function<void()>& work) {
        try {
            work();
        } catch (const EJobClassRefused& e) {
            return e.Message();
        }
        return {};
    }
    std::unique_ptr<TJobClassRules> rules;
};

TEST_F(JobClassRulesTest, TheCodePromptRefusesABlankOrTakenCodeAndChangesNothing) {
    struct Case {
        const char* newCode;
        QString message;
    };
    // Blanks alone count as an empty code, and APP is taken by the seed. The class and its two
    // rates are counted after each case, so a refusal that had already moved something would be
    // noticed.
    for (const Case& c : {Case{"", TJobClassRules::kBlankCode}, Case{"   ", TJobClassRules::kBlankCode},
                          Case{"APP", TJobClassRules::kCodeTaken}}) {
        EXPECT_EQ(Refusal([&] { rules->ChangeCode(QStringLiteral("JRN"), QString::fromLatin1(c.newCode)); }), c.message) << c.newCode;
        EXPECT_EQ(Count("select count(*) from JOB_CLASS_CODE where JOB_CLASS_CODE = 'JRN'"), 1);
        EXPECT_EQ(Count("select count(*) from JOB_CLASS_RATE where JOB_CLASS_CODE = 'JRN'"), 2);
    }
    EXPECT_EQ(Refusal([&] { rules->AddClass(QStringLiteral("APP")); }), TJobClassRules::kCodeTaken);
    // A code of 36 characters is too long. The count of 2 below shows that neither refused
    // AddClass left a row.
    EXPECT_EQ(Refusal([&] { rules->AddClass(QString(36, u'X')); }), TJobClassRules::kCodeTooLong);
    EXPECT_EQ(Count("select count(*) from JOB_CLASS_CODE"), 2);
}

TEST_F(JobClassRulesTest, AChangedCodeTakesTheClassRatesWithIt) {
    rules->ChangeCode(QStringLiteral("JRN"), QStringLiteral("JOUR"));
    EXPECT_EQ(Count("select count(*) from JOB_CLASS_CODE where JOB_CLASS_CODE = 'JRN'"), 0);
    EXPECT_EQ(Count("select count(*) from JOB_CLASS_RATE where JOB_CLASS_CODE = 'JRN'"), 0);
    // Both rates must now be found under JOUR: none left under JRN and two here means they moved
    // and were not dropped.
    const auto rates = rules->Rates(QStringLiteral("JOUR"));
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(rates[0].EffectiveDate, QDate(2024, 1, 1));  // newest first
    // The older rate is the seeded 30.1250, still with its four decimals after the move.
    EXPECT_EQ(rates[1].Rate.ToString(4), QStringLiteral("30.1250"));
}

TEST_F(JobClassRulesTest, ACodeTakenByAnotherWorkstationAfterTheCheckIsRefusedAsTaken) {
    // The other workstation adds the code inside this one's open transaction (snapshot): the key says no.
    TTransactionScope outer(*database_);
    // This read comes before the insert, so the transaction's view of the table is settled while
    // JOUR is still absent.
    SelectOne(*database_, QStringLiteral("select count(*) from JOB_CLASS_CODE"));
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, INACTIVE_CLASS) values ('JOUR', 'F')");
    // The caller sees the same message as for a code found taken by the check, although here the
    // refusal arises only on writing.
    EXPECT_EQ(Refusal([&] { rules->ChangeCode(QStringLiteral("JRN"), QStringLiteral("JOUR")); }), TJobClassRules::kCodeTaken);
    // The outer transaction is ended before the count, which then shows JRN still with both rates.
    outer.Rollback();
    EXPECT_EQ(Count("select count(*) from JOB_CLASS_RATE where JOB_CLASS_CODE = 'JRN'"), 2);
}

TEST_F(JobClassRulesTest, DeleteTakesTheRatesInTheSameTransaction) {
    rules->Delete(QStringLiteral("JRN"));
    EXPECT_EQ(Count("select count(*) from JOB_CLASS_CODE where JOB_CLASS_CODE = 'JRN'"), 0);
    // No filter is needed, since APP has no rates in the seed. The class count below is 1 because
    // APP itself must stay.
    EXPECT_EQ(Count("select count(*) from JOB_CLASS_RATE"), 0);
    EXPECT_EQ(Count("select count(*) from JOB_CLASS_CODE"), 1);
}

TEST_F(JobClassRulesTest, RatesKeepFourDecimalsAndADateTwiceIsRefused) {
    rules->AddRate(QStringLiteral("APP"), QDate(2024, 6, 1), *TMoney::Parse(u"21.3333"));
    // Scaling to an integer compares exactly: 21.3333 times 10000 is 213333, while a rate cut to
    // two decimals would give 213300.
    EXPECT_EQ(Scalar("select cast(RATE * 10000 as integer) from JOB_CLASS_RATE where JOB_CLASS_CODE = 'APP'").toInt(), 213333);
    // The amount differs from the first one, so class and date alone make the duplicate. The test
    // asks only for some message, not for a particular text.
    EXPECT_FALSE(Refusal([&] { rules->AddRate(QStringLiteral("APP"), QDate(2024, 6, 1), TMoney::FromUnits(1)); }).isEmpty());
    rules->DeleteRate(QStringLiteral("APP"), QDate(2024, 6, 1));
    EXPECT_TRUE(rules->Rates(QStringLiteral("APP")).empty());
}

TEST_F(JobClassRulesTest, SavingReportsWhetherTheSharedListMustBeReadAgain) {
    TJobClass jrn;
    // Find fills the whole record, so the Save calls below write back the stored values along with
    // the one changed field.
    ASSERT_TRUE(rules->Find(QStringLiteral("JRN"), jrn));
    jrn.Description = QStringLiteral("Journeyman wireman");
    // Save returns true when the shared list has to be read again. A new description alone does
    // not require it; changing the inactive flag does.
    EXPECT_FALSE(rules->Save(jrn));
    jrn.Inactive = QStringLiteral("T");
    EXPECT_TRUE(rules->Save(jrn));
    EXPECT_EQ(Scalar("select JOB_CLASS_DESCRIPTION from JOB_CLASS_CODE where JOB_CLASS_CODE = 'JRN'").toString(),
              QStringLiteral("Journeyman wireman"));
    // With JRN now inactive, APP is the only class left in the active list.
    EXPECT_EQ(rules->Classes(true).size(), 1u);
}

TEST_F(JobClassRulesTest, OnlyAnActiveClassWithoutClassificationIsAsked) {
    struct Case {
        const char* inactive;
        int ioClass;
        bool asked;
    };
    // An empty flag counts as active and 0 as no classification. Only the first two cases meet
    // both conditions; T fails the first and 12 fails the second.
    for (const Case& c : {Case{"F", 0, true}, Case{"", 0, true}, Case{"T", 0, false}, Case{"F", 12, false}}) {
        TJobClass jobClass;
        jobClass.Inactive = QString::fromLatin1(c.inactive);
        jobClass.IOClass = c.ioClass;
        EXPECT_EQ(TJobClassRules::AsksForIOClass(jobClass), c.asked) << c.inactive << " " << c.ioClass;
    }
}

TEST_F(JobClassRulesTest, TheActiveListHoldsClassesWithAnEmptyFlagAndNotTheInactive) {
    // The flag is left NULL here. A plain SQL comparison of NULL with T is neither true nor false,
    // so a filter written as unequal to T would lose this class.
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE) values ('NOFLAG')");
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, INACTIVE_CLASS) values ('OLD', 'T')");
    QStringList codes;
    for (const TJobClass& c : rules->Classes(true))
        codes << c.Code;
    EXPECT_EQ(codes, (QStringList{"APP", "JRN", "NOFLAG"}));
}

TEST_F(JobClassRulesTest, ClassificationsAreDescribedByTheirThreeLevels) {
    Exec("insert into IO_INDUSTRY values ('C', 'Construction')");
    Exec("insert into IO_CATEGORY values ('C', 1, 'Inside')");
    Exec("insert into IO_CATEGORY values ('C', 2, 'Outside')");
    Exec("insert into IO_JOB_CLASS values ('C', 1, 10, 'Journeyman')");
    // Number 10 exists in both categories, so a classification is identified only by industry,
    // category and number together. That is why 2 and 10 must give Lineman below and not
    // Journeyman.
    Exec("insert into IO_JOB_CLASS values ('C', 2, 10, 'Lineman')");
    TIODataForm io(*database_);
    io.Open();
    ASSERT_EQ(io.Industries().size(), 1u);
    EXPECT_EQ(io.Categories(QStringLiteral("C")).size(), 2u);
    EXPECT_EQ(io.Classifications(QStringLiteral("C"), 2).size(), 1u);
    EXPECT_EQ(io.Description(QStringLiteral("C"), 2, 10), QStringLiteral("Construction: Outside: Lineman"));
    // Category 3 does not exist, and an unknown combination gives an empty text, not an error.
    EXPECT_EQ(io.Description(QStringLiteral("C"), 3, 10), QString());
    EXPECT_FALSE(rules->AllClassesHaveIOCode());
    // Both seeded classes lack a classification, so the answer turns true only once JRN and APP
    // have each been given one.
    rules->SetIOClass(QStringLiteral("JRN"), QStringLiteral("C"), 1, 10);
    rules->SetIOClass(QStringLiteral("APP"), QStringLiteral("C"), 1, 10);
    EXPECT_TRUE(rules->AllClassesHaveIOCode());
}

TEST_F(JobClassRulesTest, EmptyCodeListsOfferNothing) {
    TIODataForm io(*database_);
    // Open must also work while the code tables hold no rows; the lists are then simply empty.
    io.Open();
    EXPECT_TRUE(io.Industries().empty());
    EXPECT_TRUE(io.Categories(QStringLiteral("C")).empty());
}

}  // namespace

namespace {

TEST_F(JobClassRulesTest, TheRemainingClassesAreThoseMissingAnIndustryOrAClassification) {
    // The four rows cover the combinations: BOTH is complete, INDONLY lacks the classification,
    // CLSONLY lacks the industry, and GONE lacks both but is inactive.
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, INACTIVE_CLASS, IO_INDUSTRY_CODE, IO_CATEGORY_CODE, IO_JOB_CLASS_CODE) "
         "values ('BOTH', 'F', 'C', 1, 10)");
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, INACTIVE_CLASS, IO_INDUSTRY_CODE) values ('INDONLY', 'F', 'C')");
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, INACTIVE_CLASS, IO_JOB_CLASS_CODE) values ('CLSONLY', 'F', 12)");
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, INACTIVE_CLASS) values ('GONE', 'T')");
    const QStringList remaining = rules->ActiveClassesWithoutIOCode();
    // Missing either part is enough to be listed, so the two half-filled classes join APP and JRN,
    // in code order.
    EXPECT_EQ(remaining, (QStringList{"APP", "CLSONLY", "INDONLY", "JRN"}));
    rules->ApplyIOClass(remaining, QStringLiteral("M"), 2, 20);
    // All four listed classes take the new values, including the half-filled ones, whose old
    // industry C or classification 12 is overwritten.
    EXPECT_EQ(Scalar("select count(*) from JOB_CLASS_CODE where IO_INDUSTRY_CODE = 'M' and IO_JOB_CLASS_CODE = 20").toInt(), 4);
    // BOTH was not in the list and keeps its 10.
    EXPECT_EQ(Scalar("select IO_JOB_CLASS_CODE from JOB_CLASS_CODE where JOB_CLASS_CODE = 'BOTH'").toInt(), 10);
}

}  // namespace
