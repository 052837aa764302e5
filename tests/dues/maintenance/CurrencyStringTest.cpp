// GET_CURRENCY_STRING in the database and the program's CurrencyText agree on every amount: cents
// rounded half away from zero, thousands separators, the minus before the dollar sign.
#include "dues/maintenance/CurrencyText.h"
#include "support/NoBDEFixture.h"

#include <gtest/gtest.h>

namespace dues::test {
namespace {

class CurrencyString : public NoBDEFixture {};

TEST_F(CurrencyString, WritesAmountsAsCurrencyTextInTheDatabaseAndTheProgram) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "$0.00"},          {"1234.5", "$1,234.50"},   {"-5", "-$5.00"},
        {"2.675", "$2.68"},      {"-2.675", "-$2.68"},      {"0.004", "$0.00"},
        {"-0.004", "$0.00"},     {"999.995", "$1,000.00"},  {"1234567.891", "$1,234,567.89"},
        {"1000000", "$1,000,000.00"}, {"0.5", "$0.50"},     {"12.3449", "$12.34"},
    };
    for (const auto& [amount, text] : cases) {
        SCOPED_TRACE(amount);
        EXPECT_EQ(Scalar(QStringLiteral("select CURRENCY_STRING from GET_CURRENCY_STRING(%1)").arg(QLatin1String(amount)))
                          .toString()
                          .toStdString(),
                  text);
        EXPECT_EQ(CurrencyText(*TMoney::Parse(QString::fromLatin1(amount))).toStdString(), text);
    }
    EXPECT_FALSE(Scalar("select CURRENCY_STRING from GET_CURRENCY_STRING(null)").isValid());
}

}  // namespace
}  // namespace dues::test
