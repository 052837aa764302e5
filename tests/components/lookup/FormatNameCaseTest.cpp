// Name case of people, addresses and organisations, and the upper case with titles, as one table; the
// two mended cases are "drew" (no title inside a word) and "smith iii" (the numeral three).
#include "components/lookup/FormatNameCase.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatNameCaseTest, EachStyleGivesTheCasePeopleWriteIn) {
    const struct {
        const char* text;
        int style;
        const char* expected;
    } cases[] = {
        // names (style 0)
        {"  JOHN SMITH ", 0, "John Smith"},
        {"mcdonald", 0, "McDonald"},
        {"mc donald", 0, "Mc Donald"},
        {"mc", 0, "Mc"},
        {"o'neil-smith", 0, "O'Neil-Smith"},
        {"drew", 0, "Drew"},
        {"", 0, ""},
        {"apt #b", 0, "Apt #B"},
        // addresses (style 1): abbreviations where they first stand as words
        {"po box 12 n.w.", 1, "PO Box 12 N.W."},
        {"p.o. box 7", 1, "P.O. Box 7"},
        {"12 main st nw", 1, "12 Main St NW"},
        {"12 nw main st nw", 1, "12 NW Main St Nw"},
        {"rr 2 rt. 5", 1, "RR 2 RT. 5"},
        {"mcdonald rd", 1, "Mcdonald Rd"},  // the Mc rule is for names
        // name and address (style 4) takes both rules
        {"mcgee po box 3", 4, "McGee PO Box 3"},
        // organisations (style 8)
        {"acme llc", 8, "Acme LLC"},
        {"smith ii", 8, "Smith II"},
        {"smith iii", 8, "Smith III"},
        {"smith iii. and sons", 8, "Smith III. And Sons"},
        // upper case (bit 2): titles only where they stand as words
        {"drew", 2, "DREW"},
        {"dr smith", 2, "Dr. SMITH"},
        {"john smith jr.", 2, "JOHN SMITH Jr."},
        {"mr andrew sr", 6, "Mr. ANDREW Sr."},
        {"st. louis", 2, "ST LOUIS"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNameCase(QString::fromUtf8(c.text), c.style), QString::fromUtf8(c.expected))
            << '"' << c.text << "\" style " << c.style;
}

TEST(FormatNameCaseTest, TitlesFromNamesTurnUnderscoresIntoWords) {
    EXPECT_EQ(TitleFromName(QStringLiteral("MEMBER_STATUS_CODE")), QStringLiteral("Member Status Code"));
    EXPECT_EQ(TitleFromName(QStringLiteral("DESCRIPTION")), QStringLiteral("Description"));
}

}  // namespace
