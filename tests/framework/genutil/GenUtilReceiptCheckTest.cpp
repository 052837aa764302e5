// The receipt check value: its worked example, the cases that give no value, the official sum and
// the errors of sums that leave their range.
#include "framework/genutil/GenUtilReceiptCheck.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace {

const QDate kDayZero(1899, 12, 30);

QDate Day(int days) {
    return kDayZero.addDays(days);
}

QString Check(int copies) {
    return QString(copies, QChar(0x00FF));
}

struct SnapInput {
    int transactionKey = 0;
    int duesMonths = 0;
    QString firstName = QStringLiteral("A");
    TMoney amount;
    QDate paidThru;
    QDate transactionDate = Day(45000);
    QString activityCode = QStringLiteral("X");
    QString memberId = QStringLiteral("123-45-6789");
    int receiptNumber = 0;
    QString keyText = QStringLiteral("17");
    bool official = false;

    QString Compute() const {
        return ComputeSnapAtl(transactionKey, duesMonths, firstName, amount, paidThru, transactionDate,
                              activityCode, memberId, receiptNumber, keyText, official);
    }
};

TEST(ReceiptCheckValueTest, WorkedExampleGivesTwoCharacters) {
    // 45000 + 4 + 1 (length of "A") + 789123 (from 123-45-6789) + 65 ("A") = 834193; mod 12 = 1.
    SnapInput input;
    EXPECT_EQ(input.Compute(), Check(2));
    EXPECT_EQ(input.Compute().at(0), QChar(0x00FF));
}

TEST(ReceiptCheckValueTest, TableOfCases) {
    struct Case {
        const char* what;
        SnapInput input;
        QString expected;
    };
    auto with = [](auto change) {
        SnapInput input;
        change(input);
        return input;
    };
    const Case cases[] = {
        {"empty first name", with([](SnapInput& i) { i.firstName.clear(); }), QString()},
        {"empty key text", with([](SnapInput& i) { i.keyText.clear(); }), QString()},
        {"empty activity code", with([](SnapInput& i) { i.activityCode.clear(); }), QString()},
        {"receipt number on an unofficial transaction", with([](SnapInput& i) { i.receiptNumber = 5; }), QString()},
        {"receipt 999999 on an unofficial transaction", with([](SnapInput& i) { i.receiptNumber = 999999; }),
         Check(2)},
        {"official with receipt 999999 counts as unofficial",
         with([](SnapInput& i) { i.official = true; i.receiptNumber = 999999; i.duesMonths = 7; }), Check(2)},
        // The unofficial sum ignores what only official receipts carry.
        {"unofficial ignores key, months, amount, paid-thru",
         with([](SnapInput& i) {
             i.transactionKey = 5;
             i.duesMonths = 3;
             i.amount = TMoney::FromUnits(100);
             i.paidThru = Day(44000);
         }),
         Check(2)},
        // 834193 + 3 + 99 (amount 99.99 truncated) + 44000 + 3 + 88 ("X") + 789123 + 12 + 5 = 1667526;
        // mod 12 = 6.
        {"official sum",
         with([](SnapInput& i) {
             i.official = true;
             i.transactionKey = 5;
             i.duesMonths = 3;
             i.amount = TMoney::FromCents(9999);
             i.paidThru = Day(44000);
             i.receiptNumber = 12;
         }),
         Check(7)},
        // A text that is no integer gives h = 321456: 45000 + 4 + 1 + 321456 + 65 = 366526; mod 12 = 10.
        {"identifier characters that make no integer", with([](SnapInput& i) { i.memberId = QStringLiteral("ABC-45-6789"); }),
         Check(11)},
        // A short identifier gives short parts: "12" then "12" -> 1212; 45000+4+1+1212+65 = 46282; mod 12 = 10.
        {"short identifier", with([](SnapInput& i) { i.memberId = QStringLiteral("12"); }), Check(11)},
        // An empty identifier gives the fallback too.
        {"empty identifier", with([](SnapInput& i) { i.memberId.clear(); }), Check(11)},
        // A null transaction date counts as day 0: 0 + 4 + 1 + 789123 + 65 = 789193; mod 12 = 1.
        {"no transaction date", with([](SnapInput& i) { i.transactionDate = QDate(); }), Check(2)},
        // "Bob": 45000 + 4 + 3 + 789123 + 66 = 834196; mod 12 = 4.
        {"longer first name", with([](SnapInput& i) { i.firstName = QStringLiteral("Bob"); }), Check(5)},
        // A negative total keeps the remainder's sign: -1000000 + 4 + 1 + 789123 + 65 = -210807;
        // mod 12 = -3, so N = -2 and there is no value.
        {"negative total", with([](SnapInput& i) { i.transactionDate = Day(-1000000); }), QString()},
        // Official with a negative amount truncates toward zero: -0.99 gives 0.
        {"negative fraction of a unit",
         with([](SnapInput& i) { i.official = true; i.amount = TMoney::FromCents(-99); i.receiptNumber = 1; }),
         // 834193 + 0 + 0 + 0 + 3 + 88 + 789123 + 1 + 0 = 1623408; mod 12 = 0.
         Check(1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.input.Compute(), c.expected) << c.what;
}

TEST(ReceiptCheckValueTest, TotalBeyondThirtyTwoBitsIsARangeError) {
    SnapInput input;
    input.official = true;
    input.receiptNumber = 1;
    input.amount = TMoney::FromUnits(3000000000LL);
    EXPECT_THROW(input.Compute(), std::range_error);
    input.amount = TMoney::FromUnits(-3000000000LL);
    EXPECT_THROW(input.Compute(), std::range_error);
    // Without the amount the official total is 1623408: the largest 32-bit total still works.
    input.amount = TMoney::FromUnits(std::numeric_limits<int>::max() - 1623408LL);
    EXPECT_NO_THROW(input.Compute());
    input.amount = TMoney::FromUnits(std::numeric_limits<int>::max() - 1623408LL + 1);
    EXPECT_THROW(input.Compute(), std::range_error);
}

}  // namespace
