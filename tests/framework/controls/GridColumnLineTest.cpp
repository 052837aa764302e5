// The grids' column lines "FIELD\tWIDTH\tTITLE": a missing or unreadable width is no width (the grids
// keep their own), a missing title is no title, and an empty title part is an empty title.
#include "framework/controls/GridColumnLine.h"

#include <gtest/gtest.h>

TEST(GridColumnLineTest, ReadsFieldWidthAndTitleWithTheirMissingParts) {
    const struct {
        const char* line;
        const char* field;
        std::optional<int> width;
        std::optional<const char*> title;
    } cases[] = {
        {"LAST_NAME\t20\tLast Name", "LAST_NAME", 20, "Last Name"},
        {"LAST_NAME\t20\t", "LAST_NAME", 20, ""},
        {"LAST_NAME\t20", "LAST_NAME", 20, std::nullopt},
        {"LAST_NAME\t\tLast Name", "LAST_NAME", std::nullopt, "Last Name"},
        {"LAST_NAME\twide\tLast Name", "LAST_NAME", std::nullopt, "Last Name"},
        {"LAST_NAME", "LAST_NAME", std::nullopt, std::nullopt},
        {"", "", std::nullopt, std::nullopt},
        {"CITY\t12\tTown\textra", "CITY", 12, "Town"},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromLatin1(c.line);
        EXPECT_EQ(GridColumnLineField(line), QString::fromLatin1(c.field)) << c.line;
        EXPECT_EQ(GridColumnLineWidth(line), c.width) << c.line;
        const std::optional<QString> title = GridColumnLineTitle(line);
        ASSERT_EQ(title.has_value(), c.title.has_value()) << c.line;
        if (title)
            EXPECT_EQ(*title, QString::fromLatin1(*c.title)) << c.line;
    }
}
