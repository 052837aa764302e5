// The number and text helpers of the general routines, by tables of cases, the last working day of a
// month and the number prompt.
#include "framework/genutil/GenUtilNumbers.h"
#include "framework/genutil/GenUtilPrompts.h"
#include "platform/dialogs/MessageDialogs.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {

// One row for PadText: the arguments in call order, then the text expected back. The length is
// narrowed to quint8 at the call, so a row has to stay within 0 to 255.
struct PadCase {
    const char* text;
    const char* where;
    int length;
    char fill;
    bool truncate;
    const char* expected;
};

// "begin" in whatever letter case pads in front, while "end" and an unknown word such as
// "anything" pad behind. Blanks around the text are trimmed before its length is measured: "  12
// " becomes "12" and then gets two blanks in front to reach 4. Cutting keeps the first characters
// even when padding in front, so "1234567" gives "12345"; without the truncate flag a longer text
// comes back whole.
TEST(GenUtilNumbersTest, PadTextFillsCutsAndTrims) {
    const PadCase cases[] = {
        {"123", "begin", 5, '0', false, "00123"},
        {"123", "end", 5, '0', false, "12300"},
        {"123", "BeGiN", 5, '0', false, "00123"},
        {"123", "anything", 5, '*', false, "123**"},
        {"1234567", "begin", 5, '0', true, "12345"},
        {"1234567", "begin", 5, '0', false, "1234567"},
        {"  12  ", "begin", 4, ' ', false, "  12"},
        {"12345", "end", 5, '0', true, "12345"},
        {"", "end", 0, 'x', true, ""},
    };
    for (const PadCase& c : cases)
        EXPECT_EQ(PadText(QString::fromLatin1(c.text), QString::fromLatin1(c.where), quint8(c.length),
                          QLatin1Char(c.fill), c.truncate),
                  QString::fromLatin1(c.expected))
            << c.text << " " << c.where << " " << c.length;
}

// The wanted length minus the text's length has to fit in -128 to 127. Padding an empty text to
// 127 works and to 128 throws; cutting 128 characters down to 0 is a difference of -128 and works,
// while 129 characters throw.
TEST(GenUtilNumbersTest, PadTextRefusesADifferenceBeyondASignedByte) {
    EXPECT_EQ(PadText(QString(), QStringLiteral("end"), 127, u'0', false).size(), 127);
    EXPECT_THROW(PadText(QString(), QStringLiteral("end"), 128, u'0', false), std::range_error);
    EXPECT_EQ(PadText(QString(128, u'a'), QStringLiteral("end"), 0, u'0', true), QString());
    EXPECT_THROW(PadText(QString(129, u'a'), QStringLiteral("end"), 0, u'0', true), std::range_error);
}

TEST(GenUtilNumbersTest, DigitHelpers) {
    EXPECT_EQ(RemoveNonDigits(QStringLiteral(" (555) 123-4567 x9 ")), QStringLiteral("55512345679"));
    EXPECT_EQ(RemoveNonDigits(QStringLiteral("1.5")), QStringLiteral("15"));
    // The flag decides whether the decimal point survives. Dropping it turns 1234.50 into 123450,
    // a hundred times the amount, so callers must pick the flag to suit the text.
    EXPECT_EQ(StripNonDigits(QStringLiteral(" $1,234.50 "), true), QStringLiteral("1234.50"));
    EXPECT_EQ(StripNonDigits(QStringLiteral(" $1,234.50 "), false), QStringLiteral("123450"));

    EXPECT_EQ(DigitsToInteger(QStringLiteral(" a1b2c3 ")), 123);
    // A text without digits gives 0 instead of an error, so the result alone doesn't tell it from
    // a real zero.
    EXPECT_EQ(DigitsToInteger(QStringLiteral("no digits")), 0);
    EXPECT_EQ(DigitsToInteger(QString()), 0);
    EXPECT_EQ(DigitsToInteger(QStringLiteral("2147483647")), 2147483647);
    // The value is one above the largest 32-bit integer. The message is checked through a catch
    // because it quotes the digits left after stripping, without the "SSN " that was passed in.
    try {
        DigitsToInteger(QStringLiteral("SSN 2147483648"));
        FAIL() << "a number above the 32-bit range was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "'2147483648' is not a valid integer value");
    }

    // An empty text is not all digits, so a true answer guarantees at least one digit. Blanks are
    // not trimmed here, unlike in DigitsToInteger.
    EXPECT_FALSE(IsAllDigits(QString()));
    EXPECT_TRUE(IsAllDigits(QStringLiteral("0123")));
    EXPECT_FALSE(IsAllDigits(QStringLiteral("12a")));
    EXPECT_FALSE(IsAllDigits(QStringLiteral(" 12")));
    EXPECT_TRUE(IsDigitChar(u'0'));
    EXPECT_TRUE(IsDigitChar(u'9'));
    EXPECT_FALSE(IsDigitChar(u'a'));
    EXPECT_FALSE(IsDigitChar(QChar(0x0663)));  // an Arabic-Indic three is no 0 to 9
}

TEST(GenUtilNumbersTest, TextHelpers) {
    // The text is changed in place, at its first match alone and with letter case respected:
    // "abcabc" loses one "bc" and becomes "aabc".
    QString text = QStringLiteral("abcabc");
    RemoveFirstOccurrence(text, QStringLiteral("bc"));
    EXPECT_EQ(text, QStringLiteral("aabc"));
    text = QStringLiteral("ABC");
    RemoveFirstOccurrence(text, QStringLiteral("b"));
    EXPECT_EQ(text, QStringLiteral("ABC"));

    // The first character of the first argument wins, then the first character of the second, and
    // a comma stands in when both are empty.
    EXPECT_EQ(DelimiterChar(QString(), QString()), QChar(u','));
    EXPECT_EQ(DelimiterChar(QStringLiteral("|x"), QStringLiteral(";")), QChar(u'|'));
    EXPECT_EQ(DelimiterChar(QString(), QStringLiteral(";:")), QChar(u';'));

    EXPECT_EQ(BoolToTF(true), QStringLiteral("T"));
    EXPECT_EQ(BoolToTF(false), QStringLiteral("F"));
    EXPECT_EQ(TFFromBool(true), QStringLiteral("T"));
    EXPECT_EQ(TFFromBool(false), QStringLiteral("F"));
}

// The digits are read as a 64-bit number and the low half is taken as a signed int. So 80000000
// becomes the smallest int, 100000000 loses its ninth digit and gives 0, and 7FFFFFFFFFFFFFFF
// leaves FFFFFFFF, which is -1.
TEST(GenUtilNumbersTest, HexStrToIntKeepsTheLow32Bits) {
    const TGenUtilsNumbers utils;
    const struct {
        const char* hex;
        int expected;
    } cases[] = {
        {"", 0},
        {"ff", 255},
        {"FF", 255},
        {"7FFFFFFF", 2147483647},
        {"80000000", -2147483647 - 1},
        {"FFFFFFFF", -1},
        {"100000000", 0},
        {"7FFFFFFFFFFFFFFF", -1},
        {"00000000000000000000001A", 26},  // leading zeros are not significant digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(utils.HexStrToInt(QString::fromLatin1(c.hex)), c.expected) << c.hex;
}

// Two kinds of failure are kept apart: a value above 7FFFFFFFFFFFFFFF is an overflow_error, and a
// text with a character that is no hex digit is an EGenUtilsAssertion.
TEST(GenUtilNumbersTest, HexStrToIntFailures) {
    const TGenUtilsNumbers utils;
    EXPECT_THROW(utils.HexStrToInt(QStringLiteral("8000000000000000")), std::overflow_error);
    EXPECT_THROW(utils.HexStrToInt(QStringLiteral("10000000000000000")), std::overflow_error);
    // A trailing blank, a sign and a 0x prefix are all refused, so callers have to strip them
    // first.
    for (const char* bad : {"G1", "12 ", "-1", "0x1F"}) {
        try {
            utils.HexStrToInt(QString::fromLatin1(bad));
            // ADD_FAILURE records the failure without leaving the test, so the remaining texts are
            // still tried.
            ADD_FAILURE() << bad << " was read as a hex string";
        } catch (const EGenUtilsAssertion& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Not a hex string"))) << e.what();
            // The message names the source file and a line. The number is left out of the check so
            // that edits above the assertion don't break the test, but moving it to another file
            // would.
            EXPECT_TRUE(e.Message().contains(QStringLiteral("GenUtilNumbers.cpp, line "))) << e.what();
        }
    }
}

// A text with a blank in it is split at the blanks; each word is cut to wordSize and followed by
// ". ", which leaves a blank at the end of the result. A text without blanks is cut to
// singleWordSize and gets no dot, so "Electric" gives "Elec". Words already short enough still get
// the dot, as "of. " shows.
TEST(GenUtilNumbersTest, AbbreviateString) {
    const TGenUtilsNumbers utils;
    const struct {
        const char* text;
        int wordSize;
        int singleWordSize;
        const char* expected;
    } cases[] = {
        {"International Brotherhood", 3, 4, "Int. Bro. "},
        {"Electric", 3, 4, "Elec"},
        {"Ab", 3, 4, "Ab"},
        {"of America", 3, 4, "of. Ame. "},
        {"A  B", 3, 4, "A. . B. "},  // consecutive blanks give an empty word
        {"Local Union ", 3, 4, "Loc. Uni. "},  // a final blank starts no word
        {" Lead", 2, 4, ". Le. "},
        {"Brotherhood of Electrical Workers", 1, 4, "B. o. E. W. "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utils.AbbreviateString(QString::fromLatin1(c.text), c.wordSize, c.singleWordSize),
                  QString::fromLatin1(c.expected))
            << c.text;
}

// The day passed in doesn't matter, just its month. From the month's end the answer steps back
// over the weekend: Sunday 31 May 2020 leads to Friday the 29th, Saturday 29 February to the 28th.
TEST(GenUtilNumbersTest, LastWorkingDayOfMonthSkipsTheWeekend) {
    const TGenUtilsNumbers utils;
    // May 2020 ends on a Sunday, February 2020 on a Saturday, June 2020 on a Tuesday.
    for (int day : {1, 15, 31})
        EXPECT_EQ(utils.GetLastWorkingDayOfMonth(QDate(2020, 5, day)), QDate(2020, 5, 29));
    EXPECT_EQ(utils.GetLastWorkingDayOfMonth(QDate(2020, 2, 3)), QDate(2020, 2, 28));
    EXPECT_EQ(utils.GetLastWorkingDayOfMonth(QDate(2020, 6, 30)), QDate(2020, 6, 30));
    // Christmas Day does not count as a holiday here, so a change that teaches IsHoliday about
    // holidays shows up at this line.
    EXPECT_FALSE(IsHoliday(QDate(2020, 12, 25)));
    try {
        // Year 99 is a valid QDate, so the refusal comes from the check on the year and not from
        // an invalid date.
        utils.GetLastWorkingDayOfMonth(QDate(99, 3, 1));
        FAIL() << "a two-digit year was accepted";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Please enter only 4 digit years");
    }
}

// The result is the last day of the target month, not the same day number: 15 March 2024 less one
// month is 29 February, and 10 January plus two is 31 March.
TEST(GenUtilNumbersTest, IncPeriodNormalizedMovesFromAnyDay) {
    EXPECT_EQ(IncPeriodNormalized(ptMonthly, -1, QDate(2024, 3, 15)), QDate(2024, 2, 29));
    EXPECT_EQ(IncPeriodNormalized(ptMonthly, 2, QDate(2024, 1, 10)), QDate(2024, 3, 31));
}

TEST(GenUtilNumbersTest, GetMeANumberAnswersTheNumberOrMinus999) {
    TDialogTestScope scope;
    const TGenUtilsNumbers utils;
    TDialogTestHook::PushInput(QStringLiteral("42"));
    // The last three numbers are the proposed value, the maximum and the minimum, in that order.
    EXPECT_EQ(utils.GetMeANumber(QStringLiteral("Next Receipt"), QStringLiteral("Enter the next number:"),
                                 QString(), false, false, false, 7, 100, 1),
              42);
    // ASSERT stops the test here, since indexing an empty list below would be undefined.
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].caption, QStringLiteral("Next Receipt"));
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Enter the next number:"));
    EXPECT_EQ(TDialogTestHook::Shown()[0].value, QStringLiteral("7"));

    // An answer above the maximum is not refused or asked again but brought down to it: 500
    // becomes 100.
    TDialogTestHook::PushInput(QStringLiteral("500"));
    EXPECT_EQ(utils.GetMeANumber(QStringLiteral("c"), QStringLiteral("l"), QString(), false, false, false, 7, 100, 1),
              100);
    // Cancelling is reported as -999 in place of a number, so the range passed in should not
    // contain that value.
    TDialogTestHook::PushInputCancel();
    EXPECT_EQ(utils.GetMeANumber(QStringLiteral("c"), QStringLiteral("l"), QString(), false, false, false, 7, 100, 1),
              -999);
}

// The prompts the application installs get everything the number prompt shows.
class RecordingPrompts : public TGenUtilsPrompts {
public:
    std::optional<int> AskNumber(const TNumberPromptRequest& request) override {
        // The request is copied because the test reads it after GetMeANumber has returned.
        seen = request;
        return answer;
    }
    TNumberPromptRequest seen;
    // An empty answer stands for a cancelled prompt, which GetMeANumber turns into -999.
    std::optional<int> answer;
};

TEST(GenUtilNumbersTest, GetMeANumberGoesThroughTheInstalledPrompts) {
    RecordingPrompts prompts;
    SetGenUtilsPrompts(&prompts);
    const TGenUtilsNumbers utils;
    prompts.answer = 12;
    EXPECT_EQ(utils.GetMeANumber(QStringLiteral("Export"), QStringLiteral("Records:"), QStringLiteral("Subset of"),
                                 true, false, true, 5, 50, 2),
              12);
    EXPECT_EQ(prompts.seen.formCaption, QStringLiteral("Export"));
    EXPECT_EQ(prompts.seen.labelCaption, QStringLiteral("Records:"));
    EXPECT_EQ(prompts.seen.subsetRadioCaption, QStringLiteral("Subset of"));
    EXPECT_TRUE(prompts.seen.showAllRadio);
    EXPECT_FALSE(prompts.seen.showSubsetRadio);
    EXPECT_TRUE(prompts.seen.showAllButton);
    EXPECT_EQ(prompts.seen.value, 5);
    EXPECT_EQ(prompts.seen.minimum, 2);
    EXPECT_EQ(prompts.seen.maximum, 50);
    prompts.answer.reset();
    EXPECT_EQ(utils.GetMeANumber(QString(), QString(), QString(), false, false, false, 5, 50, 2), -999);
    // Uninstalls the local object before it is destroyed, so no later test reaches it. The checks
    // above use EXPECT because a failing ASSERT would return early and skip this line.
    SetGenUtilsPrompts(nullptr);
}

}  // namespace
