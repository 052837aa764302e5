// The generate-payments wizard's rules as tables: the conflicting options of a named import
// specification, the count of an import file's lines by its delimiter, the member key added to a
// custom query, and the Options page's Finish.
#include "entry/payroll/generate/GenPaymentsRules.h"
#include "platform/data/DatabaseError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace gen_payments;

// Each row gives the four option texts as a specification stores them, then the expected error or
// the three settled choices. Deposit only excludes both excess and charges only, and charges only
// excludes excess. Lower case counts too: "t" selects the employee ID and "bd" basic dues. An
// unknown identifier such as "X" falls back to the SSN.
TEST(GenPaymentsRules, ASpecificationsOptionsSettleTheChoicesOrConflict) {
    struct TCase {
        const char* depositOnly;
        const char* chargeOnly;
        const char* applyExcess;
        const char* useEmployeeID;
        QString error;
        TApplyExcess excess;
        bool chargesOnly;
        TIdentifyBy identify;
    } cases[] = {
            {"T", "F", "BD", "", kDepositOnlyWithExcess, TApplyExcess::None, false, TIdentifyBy::SSN},
            {"T", "T", "", "", kDepositOnlyWithChargesOnly, TApplyExcess::None, false, TIdentifyBy::SSN},
            {"T", "F", "", "t", "", TApplyExcess::None, false, TIdentifyBy::EmployeeID},
            {"F", "T", "WD", "", kChargesOnlyWithExcess, TApplyExcess::WorkingDues, false, TIdentifyBy::SSN},
            {"F", "T", "", "C", "", TApplyExcess::None, true, TIdentifyBy::CardNumber},
            {"F", "F", "bd", "", "", TApplyExcess::BasicDues, false, TIdentifyBy::SSN},
            {"", "", "WD", "X", "", TApplyExcess::WorkingDues, false, TIdentifyBy::SSN},
    };
    for (const TCase& c : cases) {
        // The trace names the row by its first three options, since the loop runs all rows under
        // one test.
        SCOPED_TRACE(std::string(c.depositOnly) + "/" + c.chargeOnly + "/" + c.applyExcess);
        const TImportOptionsResult r = ResolveImportOptions({QString::fromLatin1(c.depositOnly),
                                                             QString::fromLatin1(c.chargeOnly),
                                                             QString::fromLatin1(c.applyExcess),
                                                             QString::fromLatin1(c.useEmployeeID)});
        EXPECT_EQ(r.Error, c.error);
        // In a row with an error the settled choices are not compared, so the values given there
        // for excess and identification are mere fillers.
        if (c.error.isEmpty()) {
            EXPECT_EQ(r.Excess, c.excess);
            EXPECT_EQ(r.ChargesOnly, c.chargesOnly);
            EXPECT_EQ(r.IdentifyBy, c.identify);
        }
    }
}

// The same file is written with each delimiter in turn. It has one heading and 11 data lines, so
// skipping one line gives 11 and skipping none gives 12.
TEST(GenPaymentsRules, AnImportFileCountsItsLinesByTheSpecificationsDelimiter) {
    QTemporaryDir folder;
    struct TCase {
        char delimiter;
        int skip;
        int count;
    } cases[] = {{',', 1, 11}, {'\t', 1, 11}, {'|', 1, 11}, {';', 1, 11}, {';', 0, 12}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.delimiter);
        const QString path = folder.filePath(QStringLiteral("remit.txt"));
        QFile file(path);
        // Every round writes to the same path, and Truncate removes the lines of the round before.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("SSN") + c.delimiter + "AMOUNT\n");
        // The SSNs run from 100000001 to 100000011, so each has nine digits and none starts with a
        // zero.
        for (int i = 1; i <= 11; ++i)
            file.write(QByteArray::number(100000000 + i) + c.delimiter + "12.50\n");
        // Not data: a blank line and one that starts with the delimiter.
        file.write(QByteArray("\n") + c.delimiter + "5.00\n");
        // The file is closed first so that all lines have reached the disk when CountImportLines
        // opens it by path.
        file.close();
        EXPECT_EQ(CountImportLines(path, QChar::fromLatin1(c.delimiter), c.skip), c.count);
    }
    // A missing file has to raise an error; a count of 0 would look like an empty import.
    try {
        CountImportLines(folder.filePath(QStringLiteral("absent.txt")), u',', 0);
        ADD_FAILURE() << "a missing file was counted";
    } catch (const std::exception& e) {
        EXPECT_EQ(ExceptionMessage(e), kCannotOpenImportFile);
    }
}

// The key goes in as the first column of the outer select, after DISTINCT where there is one. A
// query that already has it comes back unchanged, in lower case too. A nested select is left
// alone, and the word SELECT inside a quoted text is not taken for the statement's start.
TEST(GenPaymentsRules, ACustomQueryGetsTheMemberKeyInItsOutermostSelectOnly) {
    struct TCase {
        const char* sql;
        const char* expected;
    } cases[] = {
            {"SELECT MEMBER_1.MEMBER_TABLE_ID, MEMBER_1.LAST_NAME FROM MEMBER MEMBER_1",
             "SELECT MEMBER_1.MEMBER_TABLE_ID, MEMBER_1.LAST_NAME FROM MEMBER MEMBER_1"},
            {"select member_1.member_table_id from MEMBER MEMBER_1", "select member_1.member_table_id from MEMBER MEMBER_1"},
            {"select MEMBER_1.LAST_NAME from MEMBER MEMBER_1",
             "select MEMBER_1.MEMBER_TABLE_ID, MEMBER_1.LAST_NAME from MEMBER MEMBER_1"},
            {"SELECT MEMBER_1.LAST_NAME FROM MEMBER MEMBER_1 WHERE MEMBER_1.LOCAL_CODE IN (SELECT L.LOCAL_CODE FROM "
             "LOCAL_UNION L)",
             "SELECT MEMBER_1.MEMBER_TABLE_ID, MEMBER_1.LAST_NAME FROM MEMBER MEMBER_1 WHERE MEMBER_1.LOCAL_CODE IN "
             "(SELECT L.LOCAL_CODE FROM LOCAL_UNION L)"},
            {"SELECT DISTINCT MEMBER_1.LAST_NAME FROM MEMBER MEMBER_1",
             "SELECT DISTINCT MEMBER_1.MEMBER_TABLE_ID, MEMBER_1.LAST_NAME FROM MEMBER MEMBER_1"},
            {"SELECT 'SELECT ' AS X, MEMBER_1.LAST_NAME FROM MEMBER MEMBER_1",
             "SELECT MEMBER_1.MEMBER_TABLE_ID, 'SELECT ' AS X, MEMBER_1.LAST_NAME FROM MEMBER MEMBER_1"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(AddMemberKeyToQuery(QString::fromLatin1(c.sql)), QString::fromLatin1(c.expected));
}

// CustomMemberSelection accepts a single select and adds the key if it is missing. One closing
// semicolon is dropped, but a semicolon further inside refuses the query, even within quotes as in
// 'A;B'. The word select must stand by itself, so "selectx" is refused, as is an empty text.
TEST(GenPaymentsRules, ACustomQueryRunsOnlyAsOneSelect) {
    struct TCase {
        const char* sql;
        const char* accepted;  // null: refused
    } cases[] = {
            {"SELECT Member_1.LAST_NAME FROM MEMBER Member_1",
             "SELECT MEMBER_1.MEMBER_TABLE_ID, Member_1.LAST_NAME FROM MEMBER Member_1"},
            {"  select MEMBER_1.MEMBER_TABLE_ID from MEMBER Member_1 where LAST_NAME = 'A;B';  ", nullptr},
            {"select MEMBER_1.MEMBER_TABLE_ID from MEMBER Member_1;",
             "select MEMBER_1.MEMBER_TABLE_ID from MEMBER Member_1"},
            {"delete from MEMBER", nullptr},
            {"select 1 from RDB$DATABASE; delete from MEMBER", nullptr},
            {"update MEMBER set LAST_NAME = 'X'", nullptr},
            {"selectx from", nullptr},
            {"", nullptr},
    };
    for (const TCase& c : cases) {
        const QString sql = QString::fromLatin1(c.sql);
        // An accepted query is compared with its final text and the loop moves on; the part below
        // is for refusals.
        if (c.accepted) {
            EXPECT_EQ(CustomMemberSelection(sql), QString::fromLatin1(c.accepted)) << c.sql;
            continue;
        }
        try {
            CustomMemberSelection(sql);
            // Reached only if no exception came, which means a query that should be refused got
            // through.
            ADD_FAILURE() << "accepted: " << c.sql;
        } catch (const EDatabaseError& e) {
            // The other refusals share one text, so a delete and an empty query read the same to
            // the user.
            EXPECT_EQ(ExceptionMessage(e), kQueryProblem + kNotOneSelect) << c.sql;
        }
    }
}

// Excess may go to a kind of dues only if the batch includes that kind: working dues with only
// basic included is an error, and so is the reverse. The employer matters only when matching is
// asked for, and then a name of nothing but blanks counts as missing. The third row passes without
// an employer because match is off.
TEST(GenPaymentsRules, FinishRefusesExcessToChargesTheBatchExcludes) {
    struct TCase {
        TApplyExcess excess;
        bool basic, working, match;
        const char* employer;
        QString error;
    } cases[] = {
            {TApplyExcess::WorkingDues, true, false, false, "ACME", kWorkingDuesRequired},
            {TApplyExcess::BasicDues, false, true, false, "ACME", kBasicDuesRequired},
            {TApplyExcess::WorkingDues, false, true, false, "", ""},
            {TApplyExcess::None, false, false, true, "  ", kEmployerRequiredForMatch},
            {TApplyExcess::None, false, false, true, "ACME", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CheckFinishOptions(c.excess, c.basic, c.working, c.match, QString::fromLatin1(c.employer)), c.error);
}

}  // namespace
