/*
 * Runs small reports over a few rows and compares the printed text with literals, which pins down
 * how bracketed fields, @ functions and template errors come out. The tests declare the columns
 * before adding rows, then add sections, then labels or memos, and read the texts of a page only
 * after Run has succeeded. All of it goes through the fixture's single report_, so what one run
 * leaves there has to be cleared before the next layout within a test.
 */
#include "ReportFixture.h"

#include "platform/data/FormatSettings.h"
#include "querywriter/templates/TemplateParser.h"

#include <QDate>

namespace {

class TemplateTest : public ReportFixture {
protected:
    // The lines one object prints for the first row, in a detail band of one row.
    QStringList Printed(const QStringList& text, bool memo) {
        // The table test calls this once per case on the same report_, so the object and the band
        // of the case before must go first, or their lines would show up in Texts(1) too.
        report_.ClearObjects();
        report_.ClearSections(false);
        report_.AddSection(mpqDetail, mpqHeader, 200, QString());
        // A memo takes the whole list of lines, a label only the first one; value(0) yields an
        // empty text for an empty list instead of asserting.
        if (memo)
            report_.AddMemo(QStringLiteral("T"), text, 0, 0, 20, 700);
        else
            report_.AddLabel(QStringLiteral("T"), text.value(0), 0, 0, 20, 700);
        // gtest's ASSERT macros need a void function, so a failed run comes back as a marker that
        // equals none of the expected texts and fails the caller's comparison.
        if (!Run())
            return {QStringLiteral("<no run>")};
        return Texts(1);
    }
};

}  // namespace

TEST_F(TemplateTest, TextsPrintTheirFieldsFunctionsAndErrors) {
    Columns();
    // The first case asks for [last name] in lower case and the memo case for [Name]; both are
    // expected to print Smith.
    Value("NAME", "Last Name");
    Row(1, "A", "Smith", "10.50", "null");
    struct Case {
        QStringList text;
        bool memo;
        QStringList printed;
    };
    // @DATEFORMAT is read as @DATE followed by plain text, so the expected line is the current
    // date with FORMAT right behind it.
    const QString today = DateToText(QDate::currentDate());
    const Case cases[] = {
        {{QStringLiteral("[last name], [Group]")}, false, {QStringLiteral("Smith, A")}},
        {{QStringLiteral("[Nickname]")}, false, {QStringLiteral("#Error: [Nickname] is an invalid field name")}},
        {{QStringLiteral("Total: @SUM([Amount]")}, false, {QStringLiteral("#Error: Closing parenthesis is missing")}},
        {{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("Total: @SUM([Amount]")}, true,
         {QStringLiteral("#Error: Closing parenthesis is missing (line 3)")}},
        {{QStringLiteral("@ISDATA~Fax: [Fax]~")}, false, {QString()}},
        {{QStringLiteral("@ISDATA~Fax: [Fax]")}, false, {QStringLiteral("#Error: Closing @IsData delimitor ( ~ ) is missing")}},
        {{QStringLiteral("@ISDATA~a @ISDATA~b~")}, false, {QStringLiteral("#Error: An @IsData function cannot be used within an @IsData function")}},
        {{QStringLiteral("a ] b")}, false, {QStringLiteral("#Error: Opening field bracket is missing")}},
        {{QStringLiteral("[Name")}, false, {QStringLiteral("#Error: Closing field bracket is missing")}},
        {{QStringLiteral("@SUM[Amount]")}, false, {QStringLiteral("#Error: Opening parenthesis is missing")}},
        {{QStringLiteral("at the end @")}, false, {QStringLiteral("#Error: Invalid function name")}},
        {{QStringLiteral("mail@home ~ @PERCENT([Amount])")}, false, {QStringLiteral("mail@home ~ ")}},
        {{QStringLiteral("@DATEFORMAT")}, false, {today + QStringLiteral("FORMAT")}},
        {{QStringLiteral("Dear [Name],"), QString(), QStringLiteral("@ISDATA~Fax [Fax]~"), QStringLiteral("Bye")}, true,
         {QStringLiteral("Dear Smith,"), QString(), QString(), QStringLiteral("Bye")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.join(u'|').toStdString());
        // Joining the lines makes a mismatch print as one readable string.
        EXPECT_EQ(Printed(c.text, c.memo).join(u'|').toStdString(), c.printed.join(u'|').toStdString());
    }
    // With a fax the block prints.
    Exec(QStringLiteral("update RW_ROW set FAX = '555-0101'"));
    EXPECT_EQ(Printed({QStringLiteral("@ISDATA~Fax: [Fax]~")}, false), QStringList{QStringLiteral("Fax: 555-0101")});
}

TEST_F(TemplateTest, ThePageCountMakesTwoPasses) {
    Columns();
    for (int id = 1; id <= 7; ++id)
        Row(id, "A", "N", "1");
    // The header takes 20 and a row 60, so one row fills 80 of the 100 and a second would need
    // 140. Each page therefore holds one row, and seven rows make seven pages.
    PageHeight(100);
    report_.AddSection(mpqPage, mpqHeader, 20, QString());
    report_.AddSection(mpqDetail, mpqHeader, 60, QString());
    report_.AddLabel(QStringLiteral("P"), QStringLiteral("Page @PAGENO of @PAGECOUNT"), 0, 0, 20, 300);
    // The top of 20 is measured from the start of the first section, which puts this label at the
    // top of the detail band, just below the page header.
    report_.AddLabel(QStringLiteral("D"), QStringLiteral("Row [Id]"), 0, 20, 20, 300);
    ASSERT_TRUE(Run());
    // The test never sets IsPageCount; the report has to turn it on itself because a label uses
    // @PAGECOUNT.
    EXPECT_TRUE(report_.IsPageCount);
    EXPECT_EQ(Pages(), 7);
    // Page 3 already names the total of 7, which is known only once the last row has been laid
    // out.
    EXPECT_EQ(Texts(3), (QStringList{QStringLiteral("Page 3 of 7"), QStringLiteral("Row 3")}));
    const QString printed = PrintedText();
    EXPECT_EQ(PdfPageCount(printed), 7);
    EXPECT_TRUE(printed.contains(QStringLiteral("Page 7 of 7"))) << printed.toStdString();
}

TEST_F(TemplateTest, TotalsPerLevelLeaveNullsOutOfMinimumAndMaximum) {
    Columns(true);
    Row(1, "A", "Smith", "10.50");
    Row(2, "A", "", "null");
    Row(3, "A", "Adams", "2.25");
    Row(4, "B", nullptr, "7.00");
    Row(5, "B", "Zed", "-1.00");
    // The page is tall enough for every band, so Texts(1) holds the complete report.
    PageHeight(1000);
    // Five bands of 20 each; the labels below have tops 0, 20, 40, 60 and 80, which puts one in
    // each band.
    report_.AddSection(mpqReport, mpqHeader, 20, QString());
    report_.AddSection(mpqGroup, mpqHeader, 20, QStringLiteral("Group"));
    report_.AddSection(mpqDetail, mpqHeader, 20, QString());
    report_.AddSection(mpqGroup, mpqFooter, 20, QStringLiteral("Group"));
    report_.AddSection(mpqReport, mpqFooter, 20, QString());
    // Both footers share this text, so the same functions are checked per group and over the whole
    // report.
    const QString totals = QStringLiteral("@SUM([Amount])|@MIN([Amount])|@MAX([Amount])|@AVG([Amount])|@COUNT([Amount])|"
                                          "@COUNT([Name])|@MIN([Name])|@MAX([Name])");
    report_.AddLabel(QStringLiteral("Before"), QStringLiteral("Avg @AVG([Amount]) Count @COUNT([Amount])"), 0, 0, 20, 600);
    report_.AddLabel(QStringLiteral("Head"), QStringLiteral("Group [Group]"), 0, 20, 20, 600);
    report_.AddLabel(QStringLiteral("Line"), QStringLiteral("[Id] [Amount]"), 0, 40, 20, 600);
    report_.AddLabel(QStringLiteral("Foot"), QStringLiteral("Foot ") + totals, 0, 60, 20, 600);
    report_.AddLabel(QStringLiteral("End"), QStringLiteral("All ") + totals, 0, 80, 20, 600);
    ASSERT_TRUE(Run()) << SystemMessages().toStdString();
    // COUNT takes the column's display format.
    EXPECT_EQ(Texts(1).join(u'\n').toStdString(), QStringList({QStringLiteral("Avg  Count .00"), QStringLiteral("Group A"), QStringLiteral("1 10.50"),
                                     QStringLiteral("2 "), QStringLiteral("3 2.25"),
                                     QStringLiteral("Foot 12.75|2.25|10.50|4.25|3.00|3||Smith"), QStringLiteral("Group B"),
                                     QStringLiteral("4 7.00"), QStringLiteral("5 -1.00"),
                                     QStringLiteral("Foot 6.00|-1.00|7.00|3.00|2.00|2|Zed|Zed"),
                                     QStringLiteral("All 18.75|-1.00|10.50|3.75|5.00|5||Zed")}).join(u'\n').toStdString());
}
