/*
 * Checks the name coding function against a fixed table of names and expected codes, then checks
 * that the database function F_METAPHONE gives the same results. The same table drives both the
 * program test and the database test, so a change to one side alone shows up as a failure on the
 * other. A last test runs a long list of surnames through both sides and compares them pair by
 * pair. The database tests share one connection object, created once for the whole suite.
 */
#include "components/search/mtph2.h"
#include "support/TestPaths.h"

#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <memory>

namespace {

// Codes worked out by hand from the rule table. Several are odd on purpose:
// the stored codes were made this way and the search must find them.
struct CodeCase {
    // Held as UTF-8 bytes and decoded with fromUtf8 in both tests, which matters for the sharp s
    // in the last case.
    const char* name;
    const char* code;
    // Printed with the name when a case fails, so the message tells which rule was expected to
    // apply.
    const char* why;
};

const CodeCase ContractCases[] = {
    {"", "", "nothing in, nothing out"},
    {"12-3 ,.", "", "punctuation and digits only"},
    {"White", "WT", "WH at the start is W at position 1, so no first letter in front"},
    {"Wright", "RRKT", "WR gives R at 1, the W rules record an empty code there too, then R itself"},
    {"Chacon", "XN", "C before H decides for the word: the C before A gets no code at all"},
    {"Adams", "ATMS", "a leading vowel is put in front"},
    {"O'Neil", "ONL", "the apostrophe is dropped, the vowel leads"},
    {"Hughes", "KS", "the plain H rule holds at 1, so no H in front"},
    {"Hatch", "HX", "H after T (two places back) holds at 5, the plain H rule is skipped, H goes in front"},
    {"Maggio", "MG", "GG stays doubled: G before G codes the first, the second gets nothing"},
    {"Magio", "MJ", "a single G before I"},
    {"Gnat", "NKNT", "GN gives N at 1 and the G rules still code the same G as K"},
    {"Knight", "NKNKT", "KN gives N at 1, K is still coded; GH is K and an empty H"},
    {"Thompson", "0MPSN", "TH is the digit zero"},
    {"thompson", "0MPSN", "lower case codes as upper case"},
    {"Schmidt", "SXMTT", "SCH: C before H is X, H after S is empty"},
    {"Schmitt", "SXMT", "a doubled T counts once"},
    {"Lloyd", "LT", "doubled L counts once; Y not before a vowel is empty"},
    {"Lamb", "LMB", "B at the end after M falls to the plain B rule"},
    {"Mbabane", "MBN", "B after M decides for the word: the other B gets no code"},
    {"Xavier", "SFR", "X at the start is S"},
    {"Alexander", "ALKSNTR", "X inside is KS"},
    {"Straße", "STR", "only A to Z count: sharp s is dropped, not turned into SS"},
};

TEST(Metaphone, CodesNamesByTheRuleTable) {
    for (const CodeCase& c : ContractCases)
        EXPECT_EQ(Metaphone(QString::fromUtf8(c.name)).toStdString(), c.code) << c.name << ": " << c.why;
}

// The size check at the end gives the comparison its force: as the full code is longer than 3, a
// limit of 3 that did cut the code would make the second comparison fail.
TEST(Metaphone, MaximumLengthHasNoEffect) {
    const QString name = QStringLiteral("Abercrombie-Fitzgerald MacDonald");
    const std::string code = Metaphone(name).toStdString();
    EXPECT_EQ(Metaphone(name, 35).toStdString(), code);
    EXPECT_EQ(Metaphone(name, 3).toStdString(), code);
    EXPECT_GT(code.size(), 3u);
}

// A file that can't be opened gives an empty list instead of a failure; the caller has to check
// the size.
QStringList SurnameFixture() {
    QFile file(TestDataDir() + QStringLiteral("/surnames.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList names;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (!line.isEmpty())
            names << line;
    return names;
}

// The program's code and the database's F_METAPHONE must agree, or the sound
// search finds nothing for names whose stored code differs.
class MetaphoneDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db_ = std::make_unique<TestDatabase>(); }
    static void TearDownTestSuite() { db_.reset(); }

    static std::unique_ptr<TestDatabase> db_;
};
std::unique_ptr<TestDatabase> MetaphoneDatabase::db_;

TEST_F(MetaphoneDatabase, GivesTheContractCodes) {
    for (const CodeCase& c : ContractCases)
        EXPECT_EQ(db_->Scalar(QStringLiteral("SELECT F_METAPHONE(?) FROM RDB$DATABASE"), {QString::fromUtf8(c.name)})
                      .toString()
                      .toStdString(),
                  c.code)
            << c.name << ": " << c.why;
    // A NULL name gives NULL, seen here as an invalid value, while an empty name gives an empty
    // code as in the first table row.
    EXPECT_FALSE(db_->Scalar(QStringLiteral("SELECT F_METAPHONE(NULL) FROM RDB$DATABASE")).isValid());
}

TEST_F(MetaphoneDatabase, AgreesWithTheProgramOnRealSurnames) {
    const QStringList names = SurnameFixture();
    // Without this stop an empty list would run the loop zero times and the test would pass with
    // no mismatches.
    ASSERT_GE(names.size(), 2000) << "tests/data/surnames.txt is missing or cut short";

    std::vector<std::vector<QVariant>> params;
    for (const QString& name : names)
        params.push_back({name});
    const std::vector<QVariant> fromDatabase =
        db_->ScalarForEach(QStringLiteral("SELECT F_METAPHONE(?) FROM RDB$DATABASE"), params);
    int mismatches = 0;
    for (size_t i = 0; i < fromDatabase.size(); ++i) {
        const QString& name = names[qsizetype(i)];
        ASSERT_TRUE(fromDatabase[i].isValid()) << name.toStdString();
        const QString stored = fromDatabase[i].toString();
        const QString computed = Metaphone(name, 35);
        // The counter goes up on each mismatch but only the first 20 are printed: with 25
        // differing names, 20 are listed and the final check still reports 25.
        if (stored != computed && ++mismatches <= 20)
            ADD_FAILURE() << name.toStdString() << ": database " << stored.toStdString() << ", program "
                          << computed.toStdString();
    }
    EXPECT_EQ(mismatches, 0) << "of " << names.size() << " surnames";
}

}  // namespace
