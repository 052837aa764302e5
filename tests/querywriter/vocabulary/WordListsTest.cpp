/*
 * Pins the word lists and enum texts that the query writer builds SQL from. Word positions act as
 * identifiers here, so a word added or removed in the middle shifts every later one; the tests
 * therefore check counts, end words and chosen positions. The enum tests cover the other direction
 * too, from stored names back to values. Words come from resources, through LoadWordList, or from
 * the combined list that Keywords returns.
 */
#include "querywriter/vocabulary/EnumNames.h"
#include "querywriter/vocabulary/EnumTexts.h"
#include "querywriter/vocabulary/WordLists.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <gtest/gtest.h>

TEST(WordLists, EachResourceHoldsItsWordsInOrder) {
    struct Case {
        const char* resource;
        int count;
        const char* first;
        const char* last;
    };
    for (const Case& c : {Case{kKeywordsResource, 364, " ", "SMALLDATETIME"}, Case{kObjectsResource, 23, "BARCODE", "MEMO"},
                          Case{kPropertiesResource, 102, "Across", "DataModel"}}) {
        QStringList words;
        // With a list to fill and no single word asked for, the whole resource is loaded; the call
        // for word 42 below passes the two targets the other way round.
        LoadWordList(QString::fromLatin1(c.resource), 0, &words, nullptr);
        ASSERT_EQ(words.size(), c.count) << c.resource;
        EXPECT_EQ(words.first(), QString::fromLatin1(c.first)) << c.resource;
        EXPECT_EQ(words.last(), QString::fromLatin1(c.last)) << c.resource;
    }
    QString word;
    LoadWordList(QStringLiteral("tmrwproperties"), 42, nullptr, &word);
    EXPECT_EQ(word, QStringLiteral("Verticle")) << "names ignore case; word 42 as the list has it";
}

TEST(WordLists, MissingResourcesAndWordsAreNamed) {
    QString word;
    try {
        LoadWordList(QStringLiteral("NOSUCH"), 1, nullptr, &word);
        // FAIL returns from the test and throws nothing, so the catch below cannot swallow it.
        FAIL();
    } catch (const EmpqError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error: Cannot find string resource [NOSUCH]"));
    }
    try {
        // Single words count from 1, so 24 is the first number past the 23 objects.
        LoadWordList(QString::fromLatin1(kObjectsResource), 24, nullptr, &word);
        FAIL();
    } catch (const EmpqError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error: String [24] does not exist in resource [TMRWOBJECTS]"));
    }
}

TEST(WordLists, TheKeywordListHasTheWritersWordsAfterTheResources) {
    const QStringList& words = Keywords();
    // The resource gives 364 words and the writer's own add 16, at positions 364 to 379. Positions
    // in this list count from 0, unlike the word numbers LoadWordList takes.
    ASSERT_EQ(words.size(), 380);
    const std::pair<int, const char*> table[] = {
        {0, " "},           {2, "="},         {10, "\""},      {11, "'"},  {229, "BETWEEN"},
        {363, "SMALLDATETIME"}, {364, "@BLANK"}, {367, "IS DISTINCT FROM"}, {371, "CUSTOM: "}, {379, "@EMPTY"},
    };
    for (const auto& [position, word] : table)
        EXPECT_EQ(words.at(position), QString::fromUtf8(word)) << position;
    // The generator's own positions name the words they mean.
    const std::pair<int, const char*> named[] = {
        {kw::Equal, "="}, {kw::NotEqual, "<>"}, {kw::Or, "OR"}, {kw::Is, "IS"}, {kw::And, "AND"}, {kw::In, "IN"},
        {kw::Not, "NOT"}, {kw::Like, "LIKE"}, {kw::Null, "NULL"}, {kw::Containing, "CONTAINING"},
        {kw::Select, "SELECT"}, {kw::Where, "WHERE"}, {kw::Having, "HAVING"}, {kw::From, "FROM"}, {kw::On, "ON"},
        {kw::Group, "GROUP"}, {kw::Order, "ORDER"}, {kw::By, "BY"}, {kw::LessEqual, "<="}, {kw::GreaterEqual, ">="},
        {kw::Tomorrow, "TOMORROW"}, {kw::SimilarTo, "SIMILAR TO"}};
    for (const auto& [position, word] : named)
        EXPECT_EQ(Keyword(position), QString::fromUtf8(word)) << position;
    // The lookup ignores case and answers -1 for anything that is not a reserved word, even for
    // "=", which is in the list.
    EXPECT_EQ(ReservedWordPosition(u"select"), kw::Select);
    EXPECT_EQ(ReservedWordPosition(u"="), -1) << "symbols are no reserved words";
    EXPECT_EQ(ReservedWordPosition(u"LAST_NAME"), -1);
}

TEST(EnumTexts, OperatorsJoinsAndAggregates) {
    // The number decides how "not equal" is written: 300 gives IS DISTINCT FROM, 150 gives the
    // plain sign.
    EXPECT_EQ(FilterOperText(mpqFilterNotEqual, 300), QStringLiteral("IS DISTINCT FROM"));
    EXPECT_EQ(FilterOperText(mpqFilterNotEqual, 150), QStringLiteral("<>"));
    EXPECT_EQ(FilterOperText(mpqFilterNotBetween, 300), QStringLiteral("NOT BETWEEN"));
    EXPECT_EQ(FilterOperText(mpqFilterNotLike, 300), QStringLiteral("NOT LIKE"));
    EXPECT_EQ(FilterOperText(mpqFilterCustom, 300), QStringLiteral("CUSTOM: "));
    // Join texts bring their own blanks, so they can be set directly beside the names.
    EXPECT_EQ(JoinTypeText(mpqJoinLeft), QStringLiteral("LEFT OUTER JOIN "));
    EXPECT_EQ(JoinOperText(mpqJoinGE), QStringLiteral(" >= "));
    // A hidden aggregate gives no text unless the second argument asks for it. The brackets stay
    // open for the caller to close, one for "SUM(" and two for "CAST(LIST(".
    EXPECT_EQ(AggregateText(mpqHideSum, false), QString());
    EXPECT_EQ(AggregateText(mpqHideSum, true), QStringLiteral("SUM("));
    EXPECT_EQ(AggregateText(mpqShowList, false), QStringLiteral("CAST(LIST("));
    EXPECT_EQ(ShowText(mpqHideAverage), QStringLiteral("Average (Hide)"));
    EXPECT_EQ(SortText(mpqSortNone, true), QStringLiteral("Unsorted"));
    EXPECT_EQ(SortText(mpqSortNone, false), QString());
}

TEST(EnumTexts, PairedSectionSlots) {
    // Pairs work both ways, so 0 gives 27 and 27 gives 0. A slot without a partner gives -1, as
    // does -1 itself.
    const std::pair<int, int> table[] = {{0, 27}, {27, 0}, {1, 28}, {28, 1}, {2, 26}, {26, 2},
                                         {11, 17}, {17, 11}, {12, -1}, {14, -1}, {16, -1}, {29, -1}, {-1, -1}};
    for (const auto& [slot, paired] : table)
        EXPECT_EQ(PairedSectionSlot(slot), paired) << slot;
}

TEST(EnumTexts, StoredFieldTypeNamesReadAsTheNearestKind) {
    EXPECT_EQ(FieldTypeFromName(QStringLiteral("ftString")), TFieldType::ftString);
    // Several stored kinds share one value, and a name that is not known reads as ftUnknown
    // instead of failing.
    EXPECT_EQ(FieldTypeFromName(QStringLiteral("ftWord")), TFieldType::ftInteger);
    EXPECT_EQ(FieldTypeFromName(QStringLiteral("ftNoSuch")), TFieldType::ftUnknown);
}

TEST(EnumTexts, ValueNamesWithoutTheirPrefix) {
    QStringList names;
    // The 8 is the position, counted from 1, of the first letter kept: "mpqSortNone" loses its
    // seven-letter prefix and leaves "None".
    EnumNamesToList<TmpqSort>(8, names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("None"), QStringLiteral("Ascending"), QStringLiteral("Descending")}));
    TmpqJoinType type = mpqJoinInner;
    // Names match in any case. The result tells whether one was found, so callers should test it
    // before using the value.
    EXPECT_TRUE(EnumFromName(QStringLiteral("MPQJOINRIGHT"), type));
    EXPECT_EQ(type, mpqJoinRight);
    EXPECT_FALSE(EnumFromName(QStringLiteral("mpqJoinFull"), type));
    EXPECT_EQ(EnumName(mpqInterBase), QStringLiteral("mpqInterBase"));
}
