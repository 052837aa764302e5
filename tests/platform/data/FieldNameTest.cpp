#include "platform/data/FieldName.h"

#include <gtest/gtest.h>

namespace {

// The ASCII comparison must give the answer of Qt's case folding for every pair, including the
// letters outside ASCII that fold onto ASCII ones (Kelvin sign, long s) and the punctuation between
// the upper- and lower-case ranges, which folding leaves alone.
TEST(FieldName, MatchesAsQtCaseFoldingDoes) {
    struct Case {
        QString a, b;
        bool same;
    } cases[] = {
        {"CHARGE_CODE", "CHARGE_CODE", true},
        {"charge_code", "CHARGE_CODE", true},
        {"Charge_Code", "cHARGE_cODE", true},
        {"CHARGE_CODE", "CHARGE_DATE", false},
        {"CHARGE_CODE", "CHARGE_COD", false},
        {"", "", true},
        {"A_B", "A[B", false},
        {"A@", "A`", false},
        {"A^", "A~", false},
        {"Z", "z", true},
        {"[", "{", false},
        {QStringLiteral("\u00C4RGER"), QStringLiteral("\u00E4rger"), true},
        {QStringLiteral("\u00C4RGER"), QStringLiteral("\u00E5rger"), false},
        {QStringLiteral("RAN\u212A"), "rank", true},
        {QStringLiteral("\u017FUM"), "SUM", true},
        {QStringLiteral("\u017FUM"), "TUM", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.toStdString() + " / " + c.b.toStdString());
        EXPECT_EQ(SameFieldName(c.a, c.b), c.same);
        EXPECT_EQ(SameFieldName(c.b, c.a), c.same);
        EXPECT_EQ(SameFieldName(c.a, c.b), c.a.size() == c.b.size() && c.a.compare(c.b, Qt::CaseInsensitive) == 0);
    }
}

}  // namespace
