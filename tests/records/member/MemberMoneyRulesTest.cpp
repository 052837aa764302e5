// The member screen's money rules: the international office's fee portions, the owed footer, who may
// open a transaction and the colours of the payment history.
#include "records/helper/MemberMoneyRules.h"

#include <gtest/gtest.h>

using namespace MemberMoney;

namespace {
TMoney M(const char* text) { return *TMoney::Parse(QString::fromLatin1(text)); }
}  // namespace

TEST(MemberMoneyRules, IOPortionsCapTheOfficeAtSixtyAndNeverGoBelowZero) {
    struct Case { const char* init; const char* prior; const char* diff; const char* io; const char* priorIO; const char* diffIO; };
    const Case cases[] = {
        // Initiation alone reaches the cap: nothing of the difference, not a negative amount.
        {"150.00", "0", "80.00", "60.00", "0.00", "0.00"},
        {"150.00", "0", "0", "60.00", "0.00", "0.00"},
        // A prior local's 120 took 60 already: the difference leaves nothing either.
        {"120.00", "120.00", "50.00", "60.00", "60.00", "0.00"},
        {"0", "120.00", "50.00", "0.00", "60.00", "0.00"},
        // Room left under the cap.
        {"40.00", "0", "100.00", "20.00", "0.00", "40.00"},
        {"40.00", "20.00", "30.00", "20.00", "10.00", "15.00"},
    };
    for (const Case& c : cases) {
        const TIOPortions p = IOPortions(M(c.init), M(c.prior), M(c.diff));
        EXPECT_EQ(p.Initiation, M(c.io)) << c.init << "/" << c.prior << "/" << c.diff;
        EXPECT_EQ(p.PriorLocal, M(c.priorIO)) << c.init << "/" << c.prior << "/" << c.diff;
        EXPECT_EQ(p.Difference, M(c.diffIO)) << c.init << "/" << c.prior << "/" << c.diff;
    }
    EXPECT_EQ(DollarText(M("60")), "$60.00");
}

TEST(MemberMoneyRules, TheFooterShowsTheTotalLessTheCreditOnlyWithRows) {
    struct Case { const char* credit; std::vector<const char*> rows; const char* text; };
    const Case cases[] = {
        {"20.00", {}, ""},
        {"20.00", {"50.00"}, "30.00"},
        {"20.00", {"4.00", "6.00"}, "(10.00)"},
        {"0", {"1234.5"}, "1,234.50"},
    };
    for (const Case& c : cases) {
        TMoney total = -M(c.credit);
        for (const char* row : c.rows)
            total += M(row);
        EXPECT_EQ(TotalOwedText(total, !c.rows.empty()), QString::fromLatin1(c.text)) << c.text;
    }
}

TEST(MemberMoneyRules, WhoMayOpenATransaction) {
    struct Case { const char* activity; const char* enteredBy; bool sysdba; int level; bool may; };
    const Case cases[] = {
        {"CN", "ANN", true, 2, false},  // the information change never opens
        {"P", "ANN", true, 0, true},    // SYSDBA whatever the level
        {"P", "BOB", false, 0, false},
        {"P", "ANN", false, 0, false},
        {"P", "BOB", false, 2, true},
        {"P", "ANN", false, 1, true},   // level 1: only what the user entered
        {"P", "ann", false, 1, true},
        {"P", "BOB", false, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MayOpenTransaction(c.activity, c.enteredBy, "ANN", c.sysdba, c.level), c.may)
            << c.activity << " " << c.enteredBy << " " << c.sysdba << " " << c.level;
}

TEST(MemberMoneyRules, HistoryColoursLaterRulesWin) {
    const QColor lime(0, 255, 0), aqua(0, 255, 255), yellow(255, 255, 0), orange(255, 128, 0);
    struct Case { const char* reconciled; const char* activity; const char* amount; const char* voided; const char* override_; std::optional<QColor> colour; };
    const Case cases[] = {
        {"T", "P", "10.00", "F", "F", std::nullopt},
        {"F", "P", "10.00", "F", "F", lime},
        {"F", "O", "10.00", "F", "F", aqua},
        {"T", "P", "-5.00", "F", "F", aqua},
        {"T", "P", "-0.001", "F", "F", std::nullopt},
        {"F", "O", "-5.00", "T", "F", yellow},
        {"T", "P", "10.00", "T", "T", orange},  // a voided override is orange
        {"F", "O", "-5.00", "F", "T", orange},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TransactionRowColour(c.reconciled, c.activity, M(c.amount), c.voided, c.override_), c.colour)
            << c.reconciled << c.activity << c.amount << c.voided << c.override_;
    EXPECT_EQ(HistoryFilter(0), "BASIC_MONTHS <> 0");
    EXPECT_EQ(HistoryFilter(1), "DISPLAY_CODE <> ''");
    EXPECT_EQ(HistoryFilter(2), "ACTIVITY_CODE <> 'V'");
}
