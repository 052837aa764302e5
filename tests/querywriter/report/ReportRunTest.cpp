/*
 * Runs whole reports and compares the stored pages with what the bands, rows and page heights
 * should give. Most tests follow the same path: choose columns, insert rows, set the page height,
 * add bands from top to bottom, place labels by their layout position, run, then read the pages. A
 * label belongs to the band whose stretch of the layout contains it, so band heights and label
 * tops have to be changed together. Some tests also print to PDF to see that the printed pages
 * agree with the stored ones.
 */
#include "ReportFixture.h"

#include <QBuffer>
#include <QFileInfo>

namespace {

// Joins texts with line breaks on both sides of a comparison, so a failure shows the whole page as
// readable lines.
class ReportRunTest : public ReportFixture {
protected:
    std::string Page(int page) { return Texts(page).join(u'\n').toStdString(); }
    static std::string Lines(const QStringList& lines) { return lines.join(u'\n').toStdString(); }
};

}  // namespace

TEST_F(ReportRunTest, AGroupFooterFollowsTheLastDetailOfItsGroup) {
    Columns(true);
    Row(1, "A", "Smith", "10.00");
    Row(2, "a", "Jones", "5.00");  // group values compare ignoring case
    Row(3, "b", "Brown", "1.00");
    PageHeight(1000);
    // Six bands of 20 pixels occupy 0 to 120 in the layout, and the label tops 0, 20, 40 and so on
    // pick one band each.
    report_.AddSection(mpqPage, mpqHeader, 20, QString());
    report_.AddSection(mpqGroup, mpqHeader, 20, QStringLiteral("Group"));
    report_.AddSection(mpqDetail, mpqHeader, 20, QString());
    report_.AddSection(mpqGroup, mpqFooter, 20, QStringLiteral("Group"));
    report_.AddSection(mpqReport, mpqFooter, 20, QString());
    report_.AddSection(mpqPage, mpqFooter, 20, QString());
    report_.AddLabel(QStringLiteral("PH"), QStringLiteral("Dues list"), 0, 0, 20, 300);
    report_.AddLabel(QStringLiteral("GH"), QStringLiteral("Group [Group]"), 0, 20, 20, 300);
    report_.AddLabel(QStringLiteral("D"), QStringLiteral("[Name]"), 0, 40, 20, 300);
    report_.AddLabel(QStringLiteral("GF"), QStringLiteral("Sum @SUM([Amount])"), 0, 60, 20, 300);
    report_.AddLabel(QStringLiteral("RF"), QStringLiteral("Total @SUM([Amount])"), 0, 80, 20, 300);
    report_.AddLabel(QStringLiteral("PF"), QStringLiteral("Page @PAGENO"), 0, 100, 20, 300);
    // An object across the boundary of two bands prints nowhere.
    report_.AddLabel(QStringLiteral("X"), QStringLiteral("Across"), 0, 50, 20, 300);
    // Lies from 41 to 51, wholly inside the detail band at 40 to 60, unlike the label above, which
    // runs from 50 to 70.
    report_.AddRectangle(QStringLiteral("Box"), 0, 41, 10, 10);
    ASSERT_TRUE(Run()) << SystemMessages().toStdString();
    EXPECT_EQ(Page(1), Lines({QStringLiteral("Dues list"), QStringLiteral("Group A"), QStringLiteral("Smith"), QStringLiteral("Jones"),
                              QStringLiteral("Sum 15.00"), QStringLiteral("Group b"), QStringLiteral("Brown"),
                              QStringLiteral("Sum 1.00"), QStringLiteral("Total 16.00"), QStringLiteral("Page 1")}));
    // Six bands of 20 come before it: page header, Group A, Smith, Jones, Sum and Group b.
    EXPECT_EQ(Top(1, QStringLiteral("Brown")), 120) << "bands follow one another";
    EXPECT_EQ(Top(1, QStringLiteral("Page 1")), 1000 - 20) << "the page footer sits at the foot";
    int boxes = 0;
    // Counts rectangles only, by their shape letter; there are three detail rows.
    for (const Item& item : Items(1))
        boxes += item.type == mrwItemShape && item.shape == 'R';
    EXPECT_EQ(boxes, 3) << "a shape prints with each detail";
    const QString printed = PrintedText();
    EXPECT_TRUE(printed.contains(QStringLiteral("Total 16.00"))) << printed.toStdString();
    EXPECT_LT(printed.indexOf(QStringLiteral("Sum 15.00")), printed.indexOf(QStringLiteral("Brown")));
}

// Follows a group whose footer has to move to the next page, and checks that its sum and the
// repeated header are still those of the old group.
TEST_F(ReportRunTest, AFooterThatDoesNotFitWaitsForTheNextPageUnderRepeatedHeaders) {
    Columns(true);
    Row(1, "A", "A1", "1.00");
    Row(2, "A", "A2", "2.00");
    Row(3, "A", "A3", "3.00");
    Row(4, "B", "B1", "4.00");
    Row(5, "B", "B2", "5.00");
    // Page header and footer take 40 of the 140 pixels. On page 1 the group header and three rows
    // use 80 of the remaining 100, so the footer of 40 does not fit into the last 20.
    PageHeight(140);
    report_.AddSection(mpqPage, mpqHeader, 20, QString());
    const int header = report_.AddSection(mpqGroup, mpqHeader, 20, QStringLiteral("Group"));
    report_.Section(header)->RepeatGroupHeader = true;
    report_.AddSection(mpqDetail, mpqHeader, 20, QString());
    report_.AddSection(mpqGroup, mpqFooter, 40, QStringLiteral("Group"));
    report_.AddSection(mpqPage, mpqFooter, 20, QString());
    report_.AddLabel(QStringLiteral("PH"), QStringLiteral("Page @PAGENO"), 0, 0, 20, 300);
    report_.AddLabel(QStringLiteral("GH"), QStringLiteral("Group [Group]"), 0, 20, 20, 300);
    report_.AddLabel(QStringLiteral("D"), QStringLiteral("[Name]"), 0, 40, 20, 300);
    report_.AddLabel(QStringLiteral("GF"), QStringLiteral("Sum @SUM([Amount])"), 0, 60, 20, 300);
    ASSERT_TRUE(Run()) << SystemMessages().toStdString();
    EXPECT_EQ(Page(1), Lines({QStringLiteral("Page 1"), QStringLiteral("Group A"), QStringLiteral("A1"), QStringLiteral("A2"),
                              QStringLiteral("A3")}));
    // The header of 20, the waiting footer of 40, the header of group B and one row fill the 100
    // pixels exactly, so B2 moves to page 3.
    EXPECT_EQ(Page(2), Lines({QStringLiteral("Page 2"), QStringLiteral("Group A"), QStringLiteral("Sum 6.00"),
                              QStringLiteral("Group B"), QStringLiteral("B1")}));
    EXPECT_EQ(Page(3), Lines({QStringLiteral("Page 3"), QStringLiteral("Group B"), QStringLiteral("B2"), QStringLiteral("Sum 9.00")}));
    EXPECT_EQ(Pages(), 3);
    // The printed text is split at form feeds, so index 0 is page 1 and index 1 is page 2.
    const QStringList printed = PrintedText().split(u'\f');
    ASSERT_GE(printed.size(), 3);
    EXPECT_TRUE(printed.at(1).contains(QStringLiteral("Sum 6.00"))) << printed.at(1).toStdString();
    EXPECT_FALSE(printed.at(0).contains(QStringLiteral("Sum"))) << printed.at(0).toStdString();
}

// Each group starts a page and shows page number 1 again, while the stored page records go on
// counting.
TEST_F(ReportRunTest, AGroupThatStartsAPageCanRestartItsNumbering) {
    Columns(true);
    Row(1, "A", "A1", "1.00");
    Row(2, "A", "A2", "2.00");
    Row(3, "B", "B1", "3.00");
    Row(4, "C", "C1", "4.00");
    PageHeight(1000);
    report_.AddSection(mpqPage, mpqHeader, 20, QString());
    TmpqSection& group = *report_.Section(report_.AddSection(mpqGroup, mpqHeader, 20, QStringLiteral("Group")));
    // The first group also asks for a new page, yet it must not leave an empty one before it:
    // three groups give three pages.
    group.StartPage = group.StartNumber = true;
    report_.AddSection(mpqDetail, mpqHeader, 20, QString());
    report_.AddLabel(QStringLiteral("PH"), QStringLiteral("Page @PAGENO"), 0, 0, 20, 300);
    report_.AddLabel(QStringLiteral("GH"), QStringLiteral("Group [Group]"), 0, 20, 20, 300);
    report_.AddLabel(QStringLiteral("D"), QStringLiteral("[Name]"), 0, 40, 20, 300);
    ASSERT_TRUE(Run()) << SystemMessages().toStdString();
    ASSERT_EQ(Pages(), 3);
    EXPECT_EQ(Page(1), Lines({QStringLiteral("Page 1"), QStringLiteral("Group A"), QStringLiteral("A1"), QStringLiteral("A2")}));
    EXPECT_EQ(Page(2), Lines({QStringLiteral("Page 1"), QStringLiteral("Group B"), QStringLiteral("B1")}));
    EXPECT_EQ(Page(3), Lines({QStringLiteral("Page 1"), QStringLiteral("Group C"), QStringLiteral("C1")}));
    for (int page = 1; page <= 3; ++page) {
        TMrwPageRecord record;
        ASSERT_TRUE(preview_.Store().ReadPageData(page, record));
        EXPECT_EQ(record.PageNumber, page) << "the physical page count goes on";
    }
}

// No row is inserted, so the run has bands to print but nothing for the detail.
TEST_F(ReportRunTest, NoRowsPrintHeadersAndFootersOnly) {
    Columns();
    report_.ClearSections(true);
    // One top inside each of the standard bands that ClearSections(true) leaves active. The third
    // lies in the detail, which is why its [Name] is missing from the expected page.
    const int top[] = {0, 150, 250, 350, 450};
    const char* texts[] = {"Report head", "Page head", "[Name]", "Report foot", "Page foot"};
    for (int i = 0; i < 5; ++i)
        report_.AddLabel(QStringLiteral("L%1").arg(i), QString::fromLatin1(texts[i]), 0, top[i], 20, 300);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Pages(), 1);
    EXPECT_EQ(Page(1), Lines({QStringLiteral("Report head"), QStringLiteral("Page head"), QStringLiteral("Report foot"),
                              QStringLiteral("Page foot")}));
}

// A group band can only work on a column that exists, is sorted and stands at the same place in
// the sort order. Each case breaks one of these rules or names a field twice.
TEST_F(ReportRunTest, GroupBandsMustMatchTheQuerysSortedColumns) {
    struct Case {
        const char* name;
        std::vector<const char*> headers;
        QStringList messages;
    };
    const Case cases[] = {
        {"a field grouped twice", {"Group", "Other"},
         {QStringLiteral("Error 6: Group Header [Group] in the Layout tab is defined more than once.")}},
        {"a field the query lacks", {"Nickname"},
         {QStringLiteral("Error 7: Group Header [Nickname] in the Layout tab is missing from the Query tab.")}},
        {"an unsorted field", {"Name"},
         {QStringLiteral("Error 8: Group Header [Name] in the Layout tab is not sorted in the Query tab.")}},
        {"a group out of the sort order", {"Id"},
         {QStringLiteral("Error 9: Group Header [Id] in the Layout tab does not match the sort order position in the Query tab:"),
          QStringLiteral("   Group Order: 1"), QStringLiteral("   Value Order: 2")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Columns and bands are rebuilt for each case, since the report is shared by the whole
        // loop.
        report_.Query(0)->ClearValues();
        Columns(true);
        report_.ClearSections(false);
        for (const char* field : c.headers)
            report_.AddSection(mpqGroup, mpqHeader, 20, QString::fromLatin1(field));
        // Slot 3 is the header of the second group. Changing its field to "group" makes it equal
        // to the first one when case is ignored, and so raises the duplicate error.
        if (report_.Section(3)->GroupField == u"Other")
            report_.Section(3)->GroupField = QStringLiteral("group");  // as a hand-edited file may have it
        report_.AddSection(mpqDetail, mpqHeader, 20, QString());
        EXPECT_FALSE(Run());
        // The whole window is compared, so each run must begin by clearing the lines of the one
        // before.
        EXPECT_EQ(SystemMessages().toStdString(), Lines(c.messages));
    }
    // A missing preview is reported in two places: the run writes to the system messages window,
    // printing shows a dialog.
    report_.Preview = nullptr;
    EXPECT_FALSE(Run());
    EXPECT_TRUE(SystemMessages().startsWith(QStringLiteral("Error 5: The TmrwReport.Preview property must be assigned to execute a report.")));
    EXPECT_FALSE(report_.PrintReport(false, 1, 1));
    EXPECT_EQ(Messages().last(), QStringLiteral("Error: The TmrwReport.Preview property must be assigned to print a report."));
}

// A note far longer than its memo must spread over two pages without losing or repeating a word,
// and the next row has to wait until it is finished.
TEST_F(ReportRunTest, AGrowingMemoPushesTheNextBandDownAndItsCutLinesContinue) {
    Columns();
    QStringList words;
    // Padded to two digits, so that the numbered words have the same number of letters and the
    // lines break evenly.
    for (int i = 1; i <= 40; ++i)
        words << QStringLiteral("word%1").arg(i, 2, 10, QLatin1Char('0'));
    Row(1, "A", "First", "1.00", "null", words.join(u' '));
    Row(2, "A", "Second", "1.00", "null", QStringLiteral("short"));
    // Between the page header and footer of 20 each, 160 pixels are left for memo lines.
    PageHeight(200);
    report_.AddSection(mpqPage, mpqHeader, 20, QString());
    report_.AddSection(mpqDetail, mpqHeader, 40, QString());
    report_.AddSection(mpqPage, mpqFooter, 20, QString());
    report_.AddLabel(QStringLiteral("PH"), QStringLiteral("Page @PAGENO"), 0, 0, 20, 300);
    report_.AddLabel(QStringLiteral("D"), QStringLiteral("[Name]"), 0, 20, 20, 100);
    report_.AddMemo(QStringLiteral("M"), {QStringLiteral("[Note]")}, 100, 20, 20, 140);
    ASSERT_TRUE(Run());
    // Every word is printed once, in order, across the pages.
    QStringList printed;
    int memoLinesOnPage1 = 0, lastMemoBottom = 0;
    for (int page = 1; page <= Pages(); ++page)
        for (const Item& item : Items(page))
            if (item.type == mrwItemLabel && item.lineWrap == 32) {
                printed << item.text.split(u' ', Qt::SkipEmptyParts);
                if (page == 1) {
                    ++memoLinesOnPage1;
                    // Keeps the top of the lowest memo line. It must stay below 180, which is the
                    // page height of 200 less the footer.
                    lastMemoBottom = std::max(lastMemoBottom, item.top);
                }
            }
    // Removes the note of the second row, so that only the words of the long note are left to
    // compare.
    printed.removeAll(QStringLiteral("short"));
    EXPECT_EQ(printed, words);
    EXPECT_GT(memoLinesOnPage1, 2) << "the memo wraps";
    EXPECT_LT(lastMemoBottom, 180) << "no line passes the page footer";
    ASSERT_GE(Pages(), 2);
    // On the next page the rest of the memo comes first, then the next row below it.
    const std::vector<Item> second = Items(2);
    int firstContinued = -1;
    // Takes the first memo line in the order written, which must sit directly under the page
    // header of 20.
    for (const Item& item : second)
        if (item.type == mrwItemLabel && item.lineWrap == 32 && firstContinued < 0)
            firstContinued = item.top;
    EXPECT_EQ(firstContinued, 20) << "continued under the page header";
    // A memo may be split between pages, so its length must not be reported as a band that is too
    // tall.
    EXPECT_FALSE(Messages().contains(QStringLiteral("Error: The sections are too tall to fit on a page.")));
    EXPECT_EQ(Pages(), 3) << "the continued lines fill page 2; the next row follows on page 3";
    EXPECT_EQ(Top(3, QStringLiteral("Second")), 20);
    const QStringList pdf = PrintedText().split(u'\f');
    ASSERT_GE(pdf.size(), 3);
    EXPECT_TRUE(pdf.at(1).contains(QStringLiteral("word21"))) << pdf.at(1).toStdString();
    EXPECT_TRUE(pdf.at(2).contains(QStringLiteral("Second"))) << pdf.at(2).toStdString();
}

// Label mode needs no bands here: every row fills one cell of the sheet. Three across and ten down
// make 30 cells, so 35 rows give a full sheet and one with 5.
TEST_F(ReportRunTest, LabelModePlacesOneLabelPerRowRowByRow) {
    Columns();
    for (int id = 1; id <= 35; ++id)
        Row(id, "A", "N", "1.00");
    report_.Labels.Active = true;
    report_.Labels.NumberAcross = 3;
    report_.Labels.NumberDown = 10;
    report_.Labels.LabelHeight = 1.0;
    report_.Labels.LabelWidth = 2.5;
    report_.Labels.GutterAcross = 0.125;
    report_.Page.MarginLeft = 0.25;
    report_.AddLabel(QStringLiteral("Who"), QStringLiteral("Member [Id]"), 24, 0, 20, 200);
    ASSERT_TRUE(Run());
    ASSERT_EQ(Pages(), 2);
    // With a letter it counts the shapes of that kind, with 0 the text labels. Shape L is stored
    // once for each cell that was filled.
    const auto count = [this](int page, char kind) {
        int n = 0;
        for (const Item& item : Items(page))
            n += kind ? item.type == mrwItemShape && item.shape == kind : item.type == mrwItemLabel;
        return n;
    };
    EXPECT_EQ(count(1, 'L'), 30);
    EXPECT_EQ(count(2, 'L'), 5);
    EXPECT_EQ(count(2, 0), 5);
    // Row by row: the second label of a sheet is beside the first.
    EXPECT_EQ(Top(1, QStringLiteral("Member 2")), Top(1, QStringLiteral("Member 1")));
    // Label 4 begins the second line of the sheet, one label height of 1 inch or 96 pixels further
    // down.
    EXPECT_EQ(Top(1, QStringLiteral("Member 4")), 96);
    int left2 = -1;
    for (const Item& item : Items(1))
        if (item.text == QStringLiteral("Member 2")) left2 = item.left;
    // 24 is the left edge, 240 the label width of 2.5 inches and 12 the gutter of 0.125 inch. The
    // left margin is also 24 pixels wide but is not added to the 24 of the label.
    EXPECT_EQ(left2, 24 + 240 + 12);
    EXPECT_EQ(Texts(2).last(), QStringLiteral("Member 35"));
}

// Bands that can never fit must end the run with a message instead of asking for new pages without
// end. The run still returns true.
TEST_F(ReportRunTest, ADetailTallerThanThePageIsNamed) {
    Columns();
    Row(1, "A", "N", "1.00");
    Row(2, "A", "N", "1.00");
    PageHeight(100);
    // The band is 150 pixels high on a page of 100, so a new page would not help.
    report_.AddSection(mpqDetail, mpqHeader, 150, QString());
    report_.AddLabel(QStringLiteral("D"), QStringLiteral("[Name]"), 0, 0, 20, 100);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Messages().last(), QStringLiteral("Error: The sections are too tall to fit on a page."));
    EXPECT_LE(Pages(), 2) << "the run ends";

    // A group footer taller than a page would wait for a page with room for ever.
    report_.Query(0)->ClearValues();
    Columns(true);
    // The second layout has no objects at all; the height of the band alone decides whether it
    // fits.
    report_.ClearObjects();
    report_.ClearSections(false);
    report_.AddSection(mpqGroup, mpqHeader, 20, QStringLiteral("Group"));
    report_.AddSection(mpqDetail, mpqHeader, 20, QString());
    report_.AddSection(mpqGroup, mpqFooter, 150, QStringLiteral("Group"));
    Row(3, "B", "N", "1.00");
    // Messages of the first run are still in the list, so the count is taken here. Both groups
    // have a footer that is too tall, yet only one message may be added.
    const size_t before = Messages().size();
    ASSERT_TRUE(Run());
    ASSERT_EQ(Messages().size(), before + 1);
    EXPECT_EQ(Messages().last(), QStringLiteral("Error: The sections are too tall to fit on a page."));
    EXPECT_LE(Pages(), 3);
}

// The same growth on a page with plenty of room, where the exact position of the next band can be
// worked out.
TEST_F(ReportRunTest, AGrowingMemoPushesTheNextBandDown) {
    Columns();
    Row(1, "A", "First", "1.00", "null", QStringLiteral("word01 word02 word03 word04 word05 word06 word07 word08"));
    Row(2, "A", "Second", "1.00", "null", QStringLiteral("short"));
    PageHeight(1000);
    report_.AddSection(mpqPage, mpqHeader, 20, QString());
    report_.AddSection(mpqDetail, mpqHeader, 40, QString());
    report_.AddLabel(QStringLiteral("D"), QStringLiteral("[Name]"), 0, 20, 20, 100);
    report_.AddMemo(QStringLiteral("M"), {QStringLiteral("[Note]")}, 100, 20, 20, 140);
    ASSERT_TRUE(Run());
    int lines = 0;
    for (const Item& item : Items(1))
        lines += item.type == mrwItemLabel && item.lineWrap == 32 && item.text.startsWith(QStringLiteral("word"));
    // The eight words break into four lines of two, since the memo is 140 pixels wide.
    ASSERT_EQ(lines, 4);
    // Measured from two neighbouring lines, because the height of a line depends on the font.
    const int lineHeight = Top(1, QStringLiteral("word03 word04")) - Top(1, QStringLiteral("word01 word02"));
    // The band starts at 20 and is laid out 40 high, but the memo at its top needs four lines.
    // With a line height of 15, for example, the band becomes 60 high and the second row starts at
    // 80.
    EXPECT_EQ(Top(1, QStringLiteral("Second")), 20 + 4 * lineHeight) << "the band grew by what the memo needed past it";
    EXPECT_EQ(Top(1, QStringLiteral("short")), 20 + 4 * lineHeight);
}

// A handler rewrites a label before each detail band, and a label on a graphic column prints the
// picture of its row.
TEST_F(ReportRunTest, HandlersChangeTextsBetweenBandsAndPicturesComeFromFields) {
    Exec(QStringLiteral("create table RW_PHOTO (ID integer not null, PHOTO blob sub_type 0)"));
    QImage picture(6, 4, QImage::Format_RGB32);
    // The picture is saved as PNG into a byte array and stored through a hexadecimal literal, so
    // no picture file is needed.
    picture.fill(QColor(200, 30, 30));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    Exec(QStringLiteral("insert into RW_PHOTO values (1, x'%1')").arg(QString::fromLatin1(png.toHex())));
    Exec(QStringLiteral("insert into RW_PHOTO values (2, x'%1')").arg(QString::fromLatin1(png.toHex())));
    // The model has to know the table before the query step can add it by its alias.
    model_.AddTableWithAlias(TestDatabaseName(), QStringLiteral("RW_PHOTO"), QStringLiteral("Photo"), false);
    TmpqQuery& step = *report_.Query(0);
    // The step still holds the table from SetUp. Values and tables are both cleared, so the query
    // reads the photos alone.
    step.ClearValues();
    step.ClearTables();
    const QString photo = step.Table(step.AddTable(QStringLiteral("Photo"), QString(), false))->TableAlias();
    step.Value(step.AddValue(photo, QStringLiteral("ID"), QStringLiteral("Id")))->Sort = mpqSortAscending;
    // Set by hand so that the column counts as a picture and not as text.
    step.Value(step.AddValue(photo, QStringLiteral("PHOTO"), QStringLiteral("Photo")))->DataType = TFieldType::ftGraphic;
    report_.AddSection(mpqDetail, mpqHeader, 40, QString());
    report_.AddLabel(QStringLiteral("Pic"), QStringLiteral("[Photo]"), 0, 0, 30, 40);
    report_.AddLabel(QStringLiteral("Who"), QStringLiteral("Row [Id]"), 50, 0, 20, 200);
    int sections = 0;
    report_.OnBeforeSection = [&sections](TmrwReport& report, int slot) {
        // The handler is called for other slots as well; only 12, the detail, is counted. The new
        // caption still contains [Id], which is filled in after the handler returns.
        if (slot == 12)
            report.LabelByName(QStringLiteral("Who"))->Caption = QStringLiteral("Band %1 row [Id]").arg(++sections);
    };
    ASSERT_TRUE(Run()) << Messages().join(u'\n').toStdString();
    // A picture label also writes a text item, which is empty. That gives the blank entry ahead of
    // each row's caption.
    EXPECT_EQ(Page(1), Lines({QString(), QStringLiteral("Band 1 row 1"), QString(), QStringLiteral("Band 2 row 2")}));
    int images = 0;
    for (const Item& item : Items(1))
        images += item.type == mrwItemImage;
    EXPECT_EQ(images, 2) << "each row's picture";
    // The run's pages go to an archive through the preview.
    const QString archive = pdfFolder_.filePath(QStringLiteral("run.mlx"));
    EXPECT_TRUE(report_.ExportReport(archive, QString()));
    EXPECT_TRUE(QFileInfo::exists(archive));
}
