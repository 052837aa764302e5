// The automatic header of a report-writer report: its labels' names, captions and places at 96
// pixels per inch, the user label only when there is a user, the office lines only when set.
#include "querywriter/report/Report.h"
#include "reports/delivery/AutoHeader.h"

#include <gtest/gtest.h>

namespace {

struct Placed {
    QString name, caption;
    int left, top, width, height;
    bool operator==(const Placed&) const = default;
};

std::vector<Placed> Labels(TmrwReport& report) {
    std::vector<Placed> placed;
    for (int i = 0; i < report.ObjectCount(); ++i) {
        auto* label = static_cast<TmpqLabel*>(report.Object(i));
        placed.push_back({label->Name, label->Caption, label->Left, label->Top, label->Width, label->Height});
    }
    return placed;
}

TEST(AutoHeaderTest, TheSevenLabelsSitAtTheMarginsAt96PixelsPerInch) {
    TmrwReport report;
    report.Page.PageWidth = 8.5;
    report.Page.MarginTop = 0.5;
    report.Page.MarginLeft = 0.25;
    report.Page.MarginRight = 0.25;
    AddStandardAutoHeaderMRW(report, {AutoHeaderTitle("Dues Roster", "DUES"), "Jane Clerk", "Local 1247", "Second", "Third"});
    // T = 96 x 0.5 + 2 = 50, L = R = 24 + 2 = 26, PW = 816; the middle is 816 - 196 - 26 - 26 = 568.
    const std::vector<Placed> expected{{"DateTimeInfo", "@date\n@time", 26, 50, 96, 48},
                                       {"UserInfo", "User:\nJane Clerk", 132, 50, 150, 48},
                                       {"ReportName", "Dues Roster (DUES)", 122, 50, 568, 24},
                                       {"Line1", "Local 1247", 122, 74, 568, 24},
                                       {"Line2", "Second", 122, 98, 568, 24},
                                       {"Line3", "Third", 122, 122, 568, 24},
                                       {"PageInfo", "Page @PageNo of @PageCount", 594, 50, 196, 24}};
    EXPECT_EQ(Labels(report), expected);
    EXPECT_EQ(report.LabelByName("ReportName")->Alignment, taCenter);
    EXPECT_EQ(report.LabelByName("ReportName")->Font.Size, 12);
    EXPECT_EQ(report.LabelByName("ReportName")->Font.Style, mpqFontBold);
    EXPECT_EQ(report.LabelByName("Line3")->Font.Style, 0);
    EXPECT_EQ(report.LabelByName("PageInfo")->Alignment, taRightJustify);
}

TEST(AutoHeaderTest, WithoutAUserOrOfficeLinesThoseLabelsAreLeftOut) {
    TmrwReport report;
    report.FileName = "/reports/roster.mrw";
    AddStandardAutoHeaderMRW(report, {QString(), QString(), "Local 1247", QString(), QString()});
    QStringList names;
    for (const Placed& label : Labels(report))
        names << label.name;
    EXPECT_EQ(names, (QStringList{"DateTimeInfo", "ReportName", "Line1", "PageInfo"}));
    EXPECT_EQ(report.LabelByName("ReportName")->Caption, "roster.mrw");
    EXPECT_EQ(AutoHeaderTitle("Dues Roster", ""), "Dues Roster");
}

}  // namespace
