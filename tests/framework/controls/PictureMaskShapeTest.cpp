// How a picture shows a text: the letter case each place asks for, literal letters as the picture
// writes them, and texts no reading of the picture takes.
#include "framework/controls/PictureMask.h"

#include <gtest/gtest.h>

namespace {

const char* const kName = "&[~]*[@]";
const char* const kAddressLine = "{PO Box*[@],*[#] ![~]*[@],&[~]*[@]}";
const char* const kCity = "*[![*?]*[{#, ,.,;,,;;,:,;[,;],(,),}]]";

struct ShapeCase {
    const char* picture;
    const char* text;
    const char* shown;  // nullptr: the picture takes no such text
};

}  // namespace

TEST(PictureMaskShape, EachPlaceShowsItsLetterCase) {
    const ShapeCase cases[] = {
        // names: a capital, then a small letter, then the rest as typed
        {kName, "mcdonald", "Mcdonald"},
        {kName, "mCdonald", "Mcdonald"},
        {kName, "McDonald", "McDonald"},
        {kName, "MCDONALD", "McDONALD"},
        {kName, "o'brien", "O'brien"},
        {kName, "m", "M"},
        {kName, "", ""},
        {kName, "1abc", nullptr},
        // address lines: the post-office box, a numbered street, or a name
        {kAddressLine, "po box 12", "PO Box 12"},
        {kAddressLine, "PO", "Po"},  // a whole name reads before the box still on its way
        {kAddressLine, "post office rd", "Post office rd"},
        {kAddressLine, "123 main st", "123 Main st"},
        {kAddressLine, "123 MAIN ST", "123 MaIN ST"},
        {kAddressLine, "12 n", "12 N"},
        {kAddressLine, "main street", "Main street"},
        {kAddressLine, "#5 main", nullptr},
        // city: every word begins with a capital
        {kCity, "new york", "New York"},
        {kCity, "st. louis", "St. Louis"},
        {kCity, "winston-salem", "Winston-salem"},
        // upper-case pictures keep showing capitals only
        {"&#& #&#", "k1a 0b1", "K1A 0B1"},
        {"&#& #&#", "k1", "K1"},
        {"{&,;0}&######", "ab123456", "AB123456"},
        {"!!!", "a1b", "A1B"},
        {"~~", "AB", "ab"},
        {"??#", "aB1", "aB1"},
        // literal letters fit in either case and are shown as the picture writes them
        {"{###-##-####,xxx-xx-####}", "XXX-XX-1234", "xxx-xx-1234"},
        {"Q#", "q3", "Q3"},
        {"*3#", "1234", nullptr},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " / " + c.text);
        const std::optional<QString> shown =
            PictureMaskShape(QString::fromLatin1(c.picture), QString::fromLatin1(c.text));
        if (!c.shown) {
            EXPECT_FALSE(shown.has_value()) << shown->toStdString();
            continue;
        }
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(*shown, QString::fromLatin1(c.shown));
    }
}

TEST(PictureMaskShape, TakesWhatTheExpressionTakesWithoutRegardToCase) {
    // The shape and the whole-text expression read a picture alike: a complete text fits both.
    const struct {
        const char* picture;
        const char* text;
        bool fits;
    } cases[] = {
        {kName, "SMITH", true},      {kName, "smith", true},        {kAddressLine, "PO BOX 7", true},
        {kAddressLine, "12 ELM", true}, {kAddressLine, "12", false}, {kCity, "LAKEWOOD", true},
        {"*#", "", true},            {"*3#-;*", "123-*", true},      {"{#[#][#][#]}", "12345", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " / " + c.text);
        const TPictureMask mask(QString::fromLatin1(c.picture));
        EXPECT_EQ(mask.Matches(QString::fromLatin1(c.text)), c.fits);
        if (c.fits) {
            EXPECT_TRUE(mask.Shape(QString::fromLatin1(c.text)).has_value());
        }
    }
}

TEST(PictureMaskShape, ForcedLiteralsAreThoseEveryReadingTakesNext) {
    const struct {
        const char* picture;
        const char* text;
        const char* forced;
    } cases[] = {
        {"(###) ###-####", "(212", ") "},
        {"(###) ###-####", "", "("},
        {"#####[-####]", "80202", "-"},
        {"{(###) ###-####,###-###-####}", "", ""},  // a digit may come first
        {kAddressLine, "", ""},
        {"*;-", "", "---"},                          // no more than asked for
        {"##", "12", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " / " + c.text);
        EXPECT_EQ(TPictureMask(QString::fromLatin1(c.picture)).ForcedLiterals(QString::fromLatin1(c.text), 3),
                  QString::fromLatin1(c.forced));
    }
}
