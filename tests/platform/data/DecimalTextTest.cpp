// Decimal text to scaled integers: the one reader under the money type and the driver's exact numerics.
#include "platform/data/DecimalText.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char* text;
    int decimals;
    // Passed on as groupingCommas: whether commas before the point are accepted.
    bool commas;
    TDecimalTextResult result;
    // The number times ten to the power of decimals. Checked for Ok rows alone; the zeros
    // elsewhere are fillers.
    int64_t value;
};

}  // namespace

// Worked examples: -12.345 at two decimals is -1234.5, which rounds away from zero to -1235. At
// four decimals, 922337203685477.58075 becomes 9223372036854775807.5, and rounding up passes
// INT64_MAX by one, so the result is Overflow instead of a wrapped value.
TEST(DecimalTextTest, ReadsScalesAndRoundsHalfAwayFromZero) {
    const Case cases[] = {
        {"12.34", 2, false, TDecimalTextResult::Ok, 1234},
        {"  -12.345 ", 2, false, TDecimalTextResult::Ok, -1235},
        {"12.344999", 2, false, TDecimalTextResult::Ok, 1234},  // only the first dropped digit counts
        {"+7", 4, false, TDecimalTextResult::Ok, 70000},
        {".5", 0, false, TDecimalTextResult::Ok, 1},
        {"-.5", 0, false, TDecimalTextResult::Ok, -1},
        {"5.", 1, false, TDecimalTextResult::Ok, 50},
        {"1,234.50", 2, true, TDecimalTextResult::Ok, 123450},
        {"1,234.50", 2, false, TDecimalTextResult::NotANumber, 0},
        {"1.234,5", 2, true, TDecimalTextResult::NotANumber, 0},  // no commas after the point
        {"", 2, false, TDecimalTextResult::NotANumber, 0},
        {"-", 2, false, TDecimalTextResult::NotANumber, 0},
        {".", 2, false, TDecimalTextResult::NotANumber, 0},
        {"1.2.3", 2, false, TDecimalTextResult::NotANumber, 0},
        {"1e5", 2, false, TDecimalTextResult::NotANumber, 0},
        {"$5", 2, false, TDecimalTextResult::NotANumber, 0},
        {"9223372036854775807", 0, false, TDecimalTextResult::Ok, INT64_MAX},
        {"9223372036854775808", 0, false, TDecimalTextResult::Overflow, 0},
        {"922337203685477.5808", 4, false, TDecimalTextResult::Overflow, 0},
        {"922337203685477.58075", 4, false, TDecimalTextResult::Overflow, 0},  // the rounding tips it over
    };
    // One table drives the whole test, so the failing text is streamed into each message to tell
    // the rows apart.
    for (const Case& c : cases) {
        int64_t out = 0;
        const TDecimalTextResult result =
            ParseDecimalText(QString::fromLatin1(c.text), c.decimals, out, {.groupingCommas = c.commas});
        EXPECT_EQ(result, c.result) << c.text;
        // The output is compared just on success, which leaves its content after a failure
        // unspecified here.
        if (c.result == TDecimalTextResult::Ok)
            EXPECT_EQ(out, c.value) << c.text;
    }
}
