// The contract rules on a fresh database: the search modes, the typed-"YES" delete with its notes and
// signatories (all or nothing), the variant's job classes, and CASCADE_EXPIRE_DATES on rows built for it.
#include "dues/setup/jobclasses/ContractRules.h"
#include "dues/setup/jobclasses/JobClassRules.h"

#include "support/NoBDEFixture.h"

#include <stdexcept>

namespace {

// Checks TContractRules against real tables: each test calls a method through rules, then reads
// the result back with Count or through the rules' own lists. SetUp leaves two contracts, LINE
// with a single signatory row and INSIDE with one row in each of the four tables that RowsOfInside
// adds up, and the expected counts in the tests rest on that seed. Changing a seed row therefore
// shifts numbers in several tests.
class ContractRulesTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("insert into CONTRACT (CONTRACT_CODE, DESCRIPTION) values ('INSIDE', 'Inside agreement')");
        Exec("insert into CONTRACT (CONTRACT_CODE, DESCRIPTION) values ('LINE', 'Outside line')");
        Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme Electric')");
        Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('BOLT', 'Bolt and Sons')");
        Exec("insert into EMPLOYER_CONTRACT (EMPLOYER_CODE, CONTRACT_CODE, INACTIVE_CONTRACT) values ('ACME', 'INSIDE', 'F')");
        Exec("insert into EMPLOYER_CONTRACT (EMPLOYER_CODE, CONTRACT_CODE, INACTIVE_CONTRACT) values ('BOLT', 'LINE', 'F')");
        Exec("insert into CONTRACT_NOTE (CONTRACT_NOTE_ID, CONTRACT_CODE, NOTE_DATE, CONTRACT_NOTE) values (1, 'INSIDE', "
             "'2024-01-02', 'Signed')");
        Exec("insert into CONTRACT_VARIANT (CONTRACT_VARIANT_TABLE_ID, CONTRACT_CODE, VARIANT_CODE) values (77, 'INSIDE', 'RES')");
        rules = std::make_unique<TContractRules>(*database_);
    }
    void TearDown() override {
        // The rules were built on *database_, so they are released before the base class tears its
        // part down.
        rules.reset();
        NoBDEFixture::TearDown();
    }
    int Count(const char* sql) { return Scalar(QString::fromLatin1(sql)).toInt(); }
    // Each of the four tables starts with one INSIDE row, so the sum is 4 when nothing was
    // deleted, 0 after a complete delete, and 1 to 3 when a delete stopped halfway.
    int RowsOfInside() {
        return Count("select count(*) from CONTRACT where CONTRACT_CODE = 'INSIDE'") +
               Count("select count(*) from CONTRACT_NOTE where CONTRACT_CODE = 'INSIDE'") +
               Count("select count(*) from CONTRACT_VARIANT where CONTRACT_CODE = 'INSIDE'") +
               Count("select count(*) from EMPLOYER_CONTRACT where CONTRACT_CODE = 'INSIDE'");
    }
    std::unique_ptr<TContractRules> rules;
};

TEST_F(ContractRulesTest, SearchModesListAllNoneOrTheOneContract) {
    // ALL and NONE are search modes in the same argument that otherwise carries a contract code.
    EXPECT_EQ(rules->Contracts(QStringLiteral("ALL")).size(), 2u);
    EXPECT_TRUE(rules->Contracts(QStringLiteral("NONE")).empty());
    const auto one = rules->Contracts(QStringLiteral("LINE"));
    // The assertion ends the test here if the list is empty, because one[0] below would read past
    // its end.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].Description, QStringLiteral("Outside line"));
    // A code with a quote is a value, not part of the statement.
    EXPECT_TRUE(rules->Contracts(QStringLiteral("X' or '1'='1")).empty());
}

TEST_F(ContractRulesTest, OnlyTheAnswerYESDeletes) {
    // The answer must match exactly: other case, an empty answer and a trailing blank each return
    // false without an exception. The count of 4 afterwards covers all four attempts at once.
    for (const char* answer : {"yes", "Yes", "", "YES "})
        EXPECT_FALSE(rules->Delete(QStringLiteral("INSIDE"), QString::fromLatin1(answer), QStringLiteral("CLERK1"))) << answer;
    EXPECT_EQ(RowsOfInside(), 4);
    QStringList log;
    // The hook is set after the refused answers, so the list compared below holds only what the
    // successful delete reports: the contract and the user.
    rules->LogDebug = [&log](const QString& line) { log << line; };
    EXPECT_TRUE(rules->Delete(QStringLiteral("INSIDE"), QStringLiteral("YES"), QStringLiteral("CLERK1")));
    EXPECT_EQ(RowsOfInside(), 0);
    EXPECT_EQ(log, QStringList{QStringLiteral("INSIDE deleted by CLERK1")});
    // SetUp made two signatory rows. Only ACME's belongs to INSIDE, so BOLT's row for LINE must be
    // the one left.
    EXPECT_EQ(Count("select count(*) from EMPLOYER_CONTRACT"), 1);
}

TEST_F(ContractRulesTest, AFailureAfterTheNotesLeavesEverything) {
    // The hook throws in the middle of Delete, when the note is already gone. The exception must
    // reach the caller, and the count must be 4 again; 3 would mean the note was lost while the
    // contract stayed.
    rules->AfterNotesDeleted = [] { throw std::runtime_error("the disk is full"); };
    EXPECT_THROW(rules->Delete(QStringLiteral("INSIDE"), QStringLiteral("YES"), QStringLiteral("CLERK1")), std::runtime_error);
    EXPECT_EQ(RowsOfInside(), 4);
}

TEST_F(ContractRulesTest, AVariantListsItsOwnJobClassesAndOneWithoutCodeThoseWithout) {
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, CONTRACT_CODE, VARIANT_CODE) values ('A1', 'INSIDE', NULL)");
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, CONTRACT_CODE, VARIANT_CODE) values ('A2', 'INSIDE', 'RES')");
    // The doubled quote is SQL escaping, so the stored variant is O'NEIL, which the last lookup
    // below passes with a single quote.
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, CONTRACT_CODE, VARIANT_CODE) values ('A3', 'INSIDE', 'O''NEIL')");
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, CONTRACT_CODE) values ('B1', 'LINE')");
    // Reducing the rows to their codes lets one comparison check both the content and the order of
    // a list.
    const auto codes = [](const std::vector<TContractJobClass>& rows) {
        QStringList list;
        for (const auto& row : rows)
            list << row.Code;
        return list;
    };
    EXPECT_EQ(codes(rules->JobClasses(QStringLiteral("INSIDE"))), (QStringList{"A1", "A2", "A3"}));
    // An empty variant selects the rows whose VARIANT_CODE is NULL, here A1 alone, and not every
    // class of the contract. In SQL an equality test against NULL matches no row, so this case
    // needs a condition of its own.
    EXPECT_EQ(codes(rules->JobClassesOfVariant(QStringLiteral("INSIDE"), QString())), QStringList{"A1"});
    EXPECT_EQ(codes(rules->JobClassesOfVariant(QStringLiteral("INSIDE"), QStringLiteral("RES"))), QStringList{"A2"});
    EXPECT_EQ(codes(rules->JobClassesOfVariant(QStringLiteral("INSIDE"), QStringLiteral("O'NEIL"))), QStringList{"A3"});
}

TEST_F(ContractRulesTest, NotesAndSignatoriesOfAContract) {
    rules->AddNote(QStringLiteral("INSIDE"), QStringLiteral("Renewed"), QDate(2024, 5, 1));
    const auto notes = rules->Notes(QStringLiteral("INSIDE"));
    ASSERT_EQ(notes.size(), 2u);
    // The new note is expected second, after the seeded one of 2024-01-02. Its key is not passed
    // in, so a value other than 0 shows that AddNote supplied one.
    EXPECT_EQ(notes[1].Note, QStringLiteral("Renewed"));
    EXPECT_NE(notes[1].Key, 0);
    const auto signatories = rules->Signatories(QStringLiteral("INSIDE"));
    ASSERT_EQ(signatories.size(), 1u);
    // The signatory row holds only the employer code; the name comes from EMPLOYER.
    EXPECT_EQ(signatories[0].EmployerName, QStringLiteral("Acme Electric"));
    // A note of 501 characters must raise an exception. Which type it is stays open here.
    EXPECT_THROW(rules->AddNote(QStringLiteral("INSIDE"), QString(501, u'n'), QDate(2024, 5, 1)), std::exception);
}

TEST_F(ContractRulesTest, VariantsAreWrittenWithTheirOwnKeyAndDates) {
    TContractVariant v;
    v.ContractCode = QStringLiteral("INSIDE");
    v.VariantCode = QStringLiteral("COM");
    v.ExpireDate = QDate(2026, 5, 31);
    const int key = rules->SaveVariant(v);
    EXPECT_NE(key, 0);
    auto variants = rules->Variants(QStringLiteral("INSIDE"));
    ASSERT_EQ(variants.size(), 2u);
    EXPECT_EQ(variants[0].VariantCode, QStringLiteral("COM"));
    // The test never set this flag, yet it reads back as F.
    EXPECT_EQ(variants[0].SingleExpiration, QStringLiteral("F"));
    variants[0].SingleExpiration = QStringLiteral("T");
    variants[0].NotifyDate = QDate(2026, 2, 28);
    // Saving a variant that was read back updates its row and returns the same key. A second row
    // would show in the final count: two variants less the deleted one leaves 1.
    EXPECT_EQ(rules->SaveVariant(variants[0]), key);
    EXPECT_EQ(Count("select count(*) from CONTRACT_VARIANT where SINGLE_EXPIRATION_DATE = 'T' and NOTIFY_DATE = '2026-02-28'"), 1);
    // A variant code of 36 characters is refused with the rules' own exception type.
    EXPECT_THROW(rules->SaveVariant(TContractVariant{0, QStringLiteral("INSIDE"), QString(36, u'V'), {}, {}, {}, {}}), EJobClassRefused);
    rules->DeleteVariant(key);
    EXPECT_EQ(rules->Variants(QStringLiteral("INSIDE")).size(), 1u);
}

TEST_F(ContractRulesTest, CascadeWritesTheCommonDatesToActiveSignatoriesOfTheVariantOnly) {
    Exec("insert into EMPLOYER (EMPLOYER_CODE) values ('CORD')");
    Exec("insert into EMPLOYER (EMPLOYER_CODE) values ('DYNA')");
    // ACME: INSIDE without variant; CORD: INSIDE/RES; DYNA: INSIDE without variant, inactive; BOLT: LINE.
    Exec("insert into EMPLOYER_CONTRACT (EMPLOYER_CODE, CONTRACT_CODE, VARIANT_CODE, INACTIVE_CONTRACT) values ('CORD', 'INSIDE', 'RES', 'F')");
    Exec("insert into EMPLOYER_CONTRACT (EMPLOYER_CODE, CONTRACT_CODE, INACTIVE_CONTRACT) values ('DYNA', 'INSIDE', 'T')");
    Exec("insert into CONTRACT_VARIANT (CONTRACT_VARIANT_TABLE_ID, CONTRACT_CODE, VARIANT_CODE, CONTRACT_EXPIRE_DATE, NOTIFY_DATE, "
         "SINGLE_EXPIRATION_DATE) values (1, 'INSIDE', NULL, '2026-05-31', '2026-02-28', 'T')");
    // RES carries dates of its own but F as its flag, and they differ from the 2026 dates above,
    // so a date written to the wrong signatory shows up.
    Exec("insert into CONTRACT_VARIANT (CONTRACT_VARIANT_TABLE_ID, CONTRACT_CODE, VARIANT_CODE, CONTRACT_EXPIRE_DATE, NOTIFY_DATE, "
         "SINGLE_EXPIRATION_DATE) values (2, 'INSIDE', 'RES', '2027-05-31', '2027-02-28', 'F')");
    Exec("insert into CONTRACT_VARIANT (CONTRACT_VARIANT_TABLE_ID, CONTRACT_CODE, VARIANT_CODE, CONTRACT_EXPIRE_DATE, NOTIFY_DATE, "
         "SINGLE_EXPIRATION_DATE) values (3, 'LINE', NULL, '2025-12-31', '2025-09-30', 'T')");
    // The call takes no contract, so one run must handle both INSIDE and LINE.
    rules->CascadeDates();
    struct Expect {
        const char* employer;
        QDate expire, notify;
    };
    // ACME and BOLT have no variant and take the dates of their contract's row without one, which
    // means NULL has to match NULL. CORD gets nothing because the RES row is flagged F, DYNA
    // because it is inactive. A NULL date reads back as an invalid QDate, which equals QDate().
    for (const Expect& e : {Expect{"ACME", QDate(2026, 5, 31), QDate(2026, 2, 28)}, Expect{"CORD", QDate(), QDate()},
                            Expect{"DYNA", QDate(), QDate()}, Expect{"BOLT", QDate(2025, 12, 31), QDate(2025, 9, 30)}}) {
        const auto rows = db_->Rows(QStringLiteral("select CONTRACT_EXPIRE_DATE, NOTIFY_DATE from EMPLOYER_CONTRACT where EMPLOYER_CODE = ?"),
                                    {QString::fromLatin1(e.employer)});
        ASSERT_EQ(rows.size(), 1u) << e.employer;
        EXPECT_EQ(rows[0][0].toDate(), e.expire) << e.employer;
        EXPECT_EQ(rows[0][1].toDate(), e.notify) << e.employer;
    }
}

}  // namespace
