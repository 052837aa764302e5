// The two older report layouts, on files written here: what each block or line fills, the refusals
// with their messages, the resolution conversion, and the round trip into a current ".mrw".
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/legacy/LegacyReport.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/report/Report.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LegacyReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each message is answered with OK at once, so a refusal cannot leave a test waiting for a
        // user. The texts can still be read afterwards through Shown.
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
        ASSERT_TRUE(folder_.isValid());
    }
    // The texts are in the order shown and pile up during a test, which is why several checks look
    // only at the last one.
    QStringList Messages() const {
        QStringList texts;
        for (const auto& shown : TDialogTestHook::Shown())
            texts << shown.text;
        return texts;
    }
    QString Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }
    // The file is opened without text translation, so the line endings reach the disk exactly as
    // the test wrote them, with or without a carriage return. QFile closes the file when the
    // function ends, before the caller loads it.
    QString Write(const char* name, const QString& text) const {
        QFile f(Path(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text.toLatin1());
        return Path(name);
    }
    // A block-layout file: the two opening lines, a REPORT block with the given properties, then the
    // other blocks as written.
    QString Block(const char* name, const QString& reportProperties, const QString& blocks) const {
        // END REPORT is glued directly behind the properties, so they must end with their own line
        // break.
        return Write(name, QStringLiteral("MARLOX REPORT WIZARD\r\nBEGIN REPORT\r\n") + reportProperties +
                               QStringLiteral("END REPORT\r\n") + blocks);
    }
    // At the default of 96 pixels per inch the conversion changes no measure, so a test can expect
    // the numbers it wrote.
    static QString Current(const char* ppi = "96") {
        return QStringLiteral("  FileVersion = 3.5\r\n  ProductRevision = N\r\n  Distinct = 0\r\n  DataModel = 0\r\n"
                              "  PixelsPerInch = %1\r\n").arg(QLatin1String(ppi));
    }
    // The text ends just inside SETTINGS, so the rest begins with settings and then opens its own
    // sections. It is appended after arg has run, so a percent sign in it is not taken for a
    // placeholder.
    static QString Ini(const char* version, const QString& rest) {
        return QStringLiteral("[MARLOX REPORT WIZARD]\nVersion=%1\nSerial=x\n[SETTINGS]\n").arg(QLatin1String(version)) + rest;
    }
    // SectionCount covers the slots whether used or not, so the bands in use have to be counted by
    // their flag.
    static int ActiveSections(const TmrwReport& report) {
        int n = 0;
        for (int slot = 0; slot < report.SectionCount(); ++slot)
            n += report.Section(slot)->IsActive ? 1 : 0;
        return n;
    }
    TDialogTestScope dialogs_;
    QTemporaryDir folder_;
};

}  // namespace

TEST_F(LegacyReportTest, VersionsOutsideEachLayoutAreRefusedWithTheirMessage) {
    struct Case {
        const char* file;
        QString text;
        QString message;
    };
    // The first heading line picks the layout, and with it the limit and the message. The block
    // layout refuses 3.6 and prints the number with two decimals, while the sectioned one refuses
    // 3.2 and repeats the version as written. The first text carries a label after the refused
    // block to show that nothing behind it is read.
    const Case cases[] = {
        {"v4.mrw", QStringLiteral("MARLOX REPORT WIZARD\nBEGIN REPORT\n  FileVersion = 4\nEND REPORT\n"
                                  "BEGIN LABEL\n  Name = Late\n  Caption = x\nEND LABEL\n"),
         QStringLiteral("Error: Cannot open a version 4.00 report file format.")},
        {"angle.mrw", QStringLiteral("<MARLOX REPORT WIZARD>\nBEGIN REPORT\n  FileVersion = 3.6\nEND REPORT\n"),
         QStringLiteral("Error: Cannot open a version 3.60 report file format.")},
        {"v32.mrw", Ini("3.2", QString()),
         QStringLiteral("ERROR: This is a version 3.2 report file format.  You need this version or later of Marlox "
                        "Report Wizard to open this file.")},
        // Numbers, not texts: "10.0" sorts before "3.1" as text but is the newer format.
        {"v10.mrw", Ini("10.0", QString()),
         QStringLiteral("ERROR: This is a version 10.0 report file format.  You need this version or later of Marlox "
                        "Report Wizard to open this file.")},
        {"stranger.mrw", QStringLiteral("[SOMETHING ELSE]\nVersion=2.5\n"),
         QStringLiteral("The file you have selected is not a valid report file.")},
        {"nosettings.mrw", QStringLiteral("[MARLOX REPORT WIZARD]\nVersion=2.5\nSerial=x\n[TABLES]\n"),
         QStringLiteral("The SETTINGS section is invalid or not found.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TmrwReport report;
        // An object is put in before loading, so a count of zero afterwards shows that a refused
        // file also clears what the document held.
        report.AddLabel(QStringLiteral("Old"), QStringLiteral("old"), 0, 0, 10, 10);
        EXPECT_FALSE(report.LoadFromFile(Write(c.file, c.text)));
        ASSERT_FALSE(Messages().isEmpty());
        // All cases share one dialog record, so the message of the current case is the last one.
        EXPECT_EQ(Messages().last(), c.message);
        EXPECT_EQ(report.ObjectCount(), 0) << "the document stays empty";
        EXPECT_EQ(ActiveSections(report), 0);
    }
    // 3.1 is the newest sectioned version that opens.
    TmrwReport report;
    EXPECT_TRUE(report.LoadFromFile(Write("v31.mrw", Ini("3.1", QString()))));
}

TEST_F(LegacyReportTest, BlockLayoutFillsPageLabelsQueryAndObjects) {
    // The values differ from each other wherever two properties could be mixed up, such as the
    // four margins or the pen's colour, mode, style and width. Keep them distinct when editing, or
    // a swapped property would go unnoticed.
    const QString blocks = QStringLiteral(
        "BEGIN PAGE\r\n  PaperType = 5\r\n  PaperHeight = 11.69\r\n  PaperWidth = 8.27\r\n  PaperOrientation = 1\r\n"
        "  MarginTop = 0.5\r\n  MarginBottom = 0.4\r\n  MarginLeft = 0.75\r\n  MarginRight = 0.25\r\n"
        "  LabelsActive = 1\r\n  LabelsAcross = 3\r\n  LabelsDown = 10\r\n  LabelsGapHorz = 0.125\r\n"
        "  LabelsGapVert = 0\r\n  LabelsHeight = 1\r\n  LabelsWidth = 2.625\r\nEND PAGE\r\n"
        "BEGIN TITLE\r\n  Caption = Members\r\n  FontName = Times New Roman\r\n  FontSize = 16\r\n  FontColor = clRed\r\n"
        "  FontBold = 1\r\n  FontItalic = 0\r\n  FontUnderline = 0\r\n  FontStrikeOut = 0\r\nEND TITLE\r\n"
        "BEGIN FILTER\r\n  TableAlias =\r\n  FieldExpr = 1+1\r\n  FieldAlias = Total\r\n  Show = 3\r\n  Sort = 2\r\n"
        "  Format =  #,#.00  \r\n  DataType = 6\r\n  Width = 12\r\n  Alignment = 1\r\n"
        "  FilterValues1 = x|1|10|20||||\r\n  FilterValues2 =  \r\n  FilterValues3 = x|0||7|||\r\nEND FILTER\r\n"
        "BEGIN LABEL\r\n  Name = Address\r\n  Caption = [First]\r\n  Caption = [Street]\r\n  Caption = [City]\r\n"
        "  Left = 10\r\n  Top = 20\r\n  Height = 45\r\n  Width = 200\r\n  Alignment = 2\r\n  Color = 255\r\n"
        "  FontName = Arial\r\n  FontSize = 9\r\n  FontColor = 0\r\n  FontBold = 0\r\n  FontItalic = 1\r\n"
        "  FontUnderline = 0\r\n  FontStrikeOut = 0\r\nEND LABEL\r\n"
        "BEGIN MEMO\r\n  Name = Note\r\n  Memo = one\r\n  Memo = two\r\n  Left = 1\r\n  Top = 2\r\n  Height = 3\r\n"
        "  Width = 4\r\n  Alignment = 0\r\n  Color = clWhite\r\nEND MEMO\r\n"
        "BEGIN LINE\r\n  Name = Post\r\n  Left = 5\r\n  Top = 5\r\n  Height = 80\r\n  Width = 1\r\n  PenColor = 255\r\n"
        "  PenMode = 4\r\n  PenStyle = 2\r\n  PenWidth = 3\r\nEND LINE\r\n"
        "BEGIN SHAPE\r\n  Name = Ring\r\n  Type = 4\r\n  Left = 0\r\n  Top = 0\r\n  Height = 10\r\n  Width = 10\r\n"
        "  BrushColor = 65280\r\n  BrushStyle = 0\r\n  PenColor = 0\r\n  PenMode = 4\r\n  PenStyle = 0\r\n  PenWidth = 1\r\nEND SHAPE\r\n"
        "BEGIN SECTION\r\n  Height = 30\r\n  Field =\r\n  Type = 3\r\n  Mode = 0\r\n  NewPage = 0\r\n  NewPageNo = 0\r\nEND SECTION\r\n");
    TmrwReport report;
    ASSERT_TRUE(report.LoadFromFile(Block("block.mrw", Current(), blocks))) << Messages().join(u'\n').toStdString();
    // The lines of the file are held here only while loading. They are gone afterwards, and also
    // after a failed import.
    EXPECT_TRUE(report.FileItems.isEmpty());
    EXPECT_EQ(report.Page.PageSize, mpqPageA4);
    EXPECT_EQ(report.Page.PageOrientation, mpqPageLandscape);
    // The height stays as written although the page is landscape: the reader does not exchange
    // height and width.
    EXPECT_DOUBLE_EQ(report.Page.PageHeight, 11.69);
    // Each side margin comes from the property of its own name.
    EXPECT_DOUBLE_EQ(report.Page.MarginLeft, 0.75);
    EXPECT_DOUBLE_EQ(report.Page.MarginRight, 0.25);
    EXPECT_DOUBLE_EQ(report.Page.MarginBottom, 0.4);
    EXPECT_TRUE(report.Labels.Active);
    EXPECT_EQ(report.Labels.NumberAcross, 3);
    EXPECT_EQ(report.Labels.NumberDown, 10);
    EXPECT_DOUBLE_EQ(report.Labels.LabelWidth, 2.625);
    EXPECT_EQ(report.Page.TitleCaption, QStringLiteral("Members"));
    EXPECT_EQ(report.Page.TitleFont.Name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(report.Page.TitleFont.Size, 16);
    EXPECT_TRUE(report.Page.TitleFont.Bold);
    // Colours keep red in the lowest byte, so clRed is 0x0000FF, the same value as the 255 given
    // as a number for the label.
    EXPECT_EQ(report.Page.TitleFont.Color, 0x0000FFu);
    EXPECT_FALSE(report.Query(0)->IsDistinct);

    TmpqQuery& step = *report.Query(0);
    ASSERT_EQ(step.GetValueCount(), 1);
    TmpqQueryValue& v = *step.Value(0);
    EXPECT_EQ(v.ValueAlias(), QStringLiteral("Total"));
    EXPECT_EQ(v.Show, mpqShowSum);
    EXPECT_EQ(v.Sort, mpqSortDescending);
    // The blanks around the format in the file are cut off.
    EXPECT_EQ(v.Format, QStringLiteral("#,#.00"));
    EXPECT_EQ(v.DataType, TFieldType::ftFloat);
    EXPECT_EQ(v.Width, 12);
    // The numbers are not in left, centre, right order: 1 is right and 2 is centre, as the label
    // below shows.
    EXPECT_EQ(v.Alignment, taRightJustify);
    // The filter text: the second part is the operator, each non-blank later part one element; a
    // blank text adds nothing.
    ASSERT_EQ(v.GetFilterCount(), 2);
    // The position is the number in the property's name. FilterValues2 is blank and adds no
    // filter, so the second filter still has position 3 and not 2.
    EXPECT_EQ(v.Filter(0)->Position, 1);
    EXPECT_EQ(v.Filter(0)->Operator, mpqFilterBetween);
    // From x|1|10|20|||| the 1 gives the between operator, and 10 and 20 become elements that each
    // end with a bar. In x|0||7||| the blank part before 7 is passed over, which leaves 7 and its
    // bar.
    EXPECT_EQ(v.Filter(0)->Filter(), QStringLiteral("10|20|"));
    EXPECT_FALSE(v.Filter(0)->TruncateDates);
    EXPECT_EQ(v.Filter(1)->Position, 3);
    EXPECT_EQ(v.Filter(1)->Operator, mpqFilterEqual);
    EXPECT_EQ(v.Filter(1)->Filter(), QStringLiteral("7|"));

    ASSERT_EQ(report.ObjectCount(), 4);
    TmpqLabel& address = *report.LabelByName(QStringLiteral("Address"));
    // A repeated property adds a line rather than replacing the one before. For a label the lines
    // are joined into one text, for a memo they stay a list.
    EXPECT_EQ(address.Caption, QStringLiteral("[First]\r\n[Street]\r\n[City]")) << "three Caption lines, three lines";
    EXPECT_EQ(address.Alignment, taCenter);
    EXPECT_EQ(address.Color, 255u);
    EXPECT_EQ(address.Font.Style, mpqFontItalic);
    EXPECT_EQ(address.Left, 10);
    EXPECT_EQ(address.Width, 200);
    EXPECT_EQ(report.MemoByName(QStringLiteral("Note"))->Memo, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    TmpqShape& post = *report.ShapeByName(QStringLiteral("Post"));
    // The LINE block names no direction, so it has to come from the measures: 80 high and 1 wide
    // is a vertical line.
    EXPECT_EQ(post.ObjectType, mpqObjectVertLine);
    EXPECT_EQ(post.Pen, (TmpqPen{255, 4, 2, 3}));
    TmpqShape& ring = *report.ShapeByName(QStringLiteral("Ring"));
    EXPECT_EQ(ring.ObjectType, mpqObjectCircle);
    EXPECT_EQ(ring.Brush, (TmpqBrush{65280, 0}));

    // The first band read gets the top margin (0.5 inch at 96 pixels per inch) added.
    ASSERT_EQ(ActiveSections(report), 1);
    // Type 3 with mode 0 lands in slot 12. Its height becomes 30 + 0.5 × 96 = 78.
    EXPECT_EQ(report.Section(12)->Position, 30 + 48);
}

TEST_F(LegacyReportTest, BlockLayoutBandsTablesAndTheAbsentFlags) {
    // Two bands ask for the same section 0, the image names no file and the last label has no END
    // line. Only the second band and the unfinished label are dropped, and neither makes the load
    // fail.
    const QString blocks = QStringLiteral(
        "BEGIN TABLE\r\n  TableName = dbo.Member.DB\r\n  TableAlias = M\r\n  Left = 12\r\n  Top = 24\r\n"
        "  Height = 120\r\n  Width = 240\r\nEND TABLE\r\n"
        "BEGIN PAGE\r\n  MarginTop = 0.25\r\nEND PAGE\r\n"
        "BEGIN SECTION\r\n  Height = 120\r\n  Field =\r\n  Section = 0\r\n  NewPage = 0\r\n  NewPageNo = 0\r\nEND SECTION\r\n"
        "BEGIN SECTION\r\n  Height = 60\r\n  Field =\r\n  Section = 0\r\n  NewPage = 0\r\n  NewPageNo = 0\r\nEND SECTION\r\n"
        "BEGIN SECTION\r\n  Height = 60\r\n  Field = Local\r\n  Section = 2\r\n  NewPage = 1\r\n  NewPageNo = 1\r\nEND SECTION\r\n"
        "BEGIN LABEL\r\n  Name = After\r\n  Caption = still read\r\n  Left = 125\r\n  Top = 119\r\n  Height = 24\r\n"
        "  Width = 239\r\nEND LABEL\r\n"
        "BEGIN IMAGE\r\n  Name = Logo\r\n  Left = 0\r\n  Top = 0\r\n  Height = 12\r\n  Width = 12\r\nEND IMAGE\r\n"
        "BEGIN LABEL\r\n  Name = Cut\r\n  Caption = never ended\r\n");
    // Revision F: the bands are in the older section numbering; written at 120 pixels per inch.
    const QString properties = QStringLiteral("  FileVersion = 3.5\r\n  ProductRevision = F\r\n  Distinct = 1\r\n"
                                              "  PixelsPerInch = 120\r\n");
    TmrwReport report;
    ASSERT_TRUE(report.LoadFromFile(Block("bands.mrw", properties, blocks))) << Messages().join(u'\n').toStdString();
    EXPECT_TRUE(report.Query(0)->IsDistinct);
    // The second report header is refused by the document and skipped; reading goes on.
    ASSERT_FALSE(Messages().isEmpty());
    // Only the start is compared, because the message goes on after this sentence.
    EXPECT_TRUE(Messages().last().startsWith(QStringLiteral("Error: The maximum number of Report Headers already exist.")))
        << Messages().last().toStdString();
    // These are the first report header and the group header. The refused band has not taken
    // another slot.
    EXPECT_EQ(ActiveSections(report), 2);
    EXPECT_TRUE(report.Section(0)->IsActive);
    EXPECT_EQ(report.Section(0)->Position, 96 + 24) << "120 at 120 per inch is 96, and the top margin's quarter inch";
    const TmpqSection& group = *report.Section(2);
    EXPECT_TRUE(group.IsActive);
    EXPECT_EQ(group.GroupField, QStringLiteral("Local"));
    EXPECT_TRUE(group.StartPage);
    EXPECT_TRUE(group.StartNumber);
    EXPECT_FALSE(group.RepeatGroupHeader) << "the layout has no repeat property: imported headers do not repeat";

    // Every measure × 96 ÷ 120, rounded down; the block cut off by the end of the file is not used.
    ASSERT_EQ(report.ObjectCount(), 2);
    // A picture without a file is an empty image: the reader never asks for a file.
    ASSERT_NE(report.ImageByName(QStringLiteral("Logo")), nullptr);
    EXPECT_TRUE(report.ImageByName(QStringLiteral("Logo"))->Image.isNull());
    // Objects keep the order of the file, so the label comes before the image.
    const TmpqObject& after = *report.Object(0);
    // 125 × 0.8 is exactly 100, while 119 gives 95.2, 24 gives 19.2 and 239 gives 191.2, each
    // losing its fraction.
    EXPECT_EQ(after.Left, 100);
    EXPECT_EQ(after.Top, 95);
    EXPECT_EQ(after.Height, 19);
    EXPECT_EQ(after.Width, 191);

    // Without a data model the ".DB" ending and the "DBO." owner are cut; no sort or parameters.
    TmpqQuery& step = *report.Query(0);
    ASSERT_EQ(step.GetTableCount(), 1);
    TmpqTable& table = *step.Table(0);
    // The owner is written in lower case in the file and still cut, so the match ignores case.
    EXPECT_EQ(table.TableName(), QStringLiteral("Member"));
    EXPECT_EQ(table.TableAlias(), QStringLiteral("M"));
    // 12 × 0.8 is 9.6, so this is the measure that tells rounding down from rounding to the
    // nearest, which would give 10.
    EXPECT_EQ(table.Left, 9);
    EXPECT_EQ(table.Width, 192);
    EXPECT_FALSE(table.Sorted);
    EXPECT_FALSE(table.HasParams);
    EXPECT_TRUE(table.ParameterList.isEmpty());
}

// A missing caption stops the whole import, unlike a refused band, which is only skipped. The
// message names the label so that the user can find it in the file.
TEST_F(LegacyReportTest, ALabelWithoutCaptionFailsTheImport) {
    TmrwReport report;
    EXPECT_FALSE(report.LoadFromFile(
        Block("nocaption.mrw", Current(), QStringLiteral("BEGIN LABEL\r\n  Name = Bare\r\n  Left = 1\r\nEND LABEL\r\n"))));
    ASSERT_FALSE(Messages().isEmpty());
    EXPECT_TRUE(Messages().last().contains(QStringLiteral("Bare"))) << Messages().last().toStdString();
    EXPECT_TRUE(report.FileItems.isEmpty());
}

TEST_F(LegacyReportTest, SectionedLayoutFillsSettingsQueryBandsAndObjects) {
    // Settings, bands and objects separate their parts with bars, tables, filters and links with
    // tildes. A filter value uses bars inside its tilde-separated field. Parts are found by
    // position, so adding or removing a separator shifts everything behind it.
    const QString text = Ini("2.5", QStringLiteral(
        "PixelsPerInch=120\nDistinct=Y\nTitle=Dues Paid|12|Courier New|BOLD\nSubTitle=By Local||| \n"
        "BodyFont=ignored|9|Tahoma|3\nPageType=1\nPageOrient=L\nPageTop=0.25\nPageLeft=0.5\nPageRight=0.2\n"
        "LabelsActive=1\nLabelsAcross=2\nLabelsWidth=4.1\n"
        "[TABLES]\nC:\\DATA\\MEMBER.DB~Mem~1~2~3~4\n:ALIAS:DBO.EMPLOYER~Emp~5~6~7~8\n"
        "[FILTERS]\nCount~~COUNT(*)~Count~Z-A Group~~~~~~~~LONGER~3~8~x|2|5|||~~~~~Right~~ 0 \n"
        "[LINKS]\nMem.EMPLOYER_CODE~Equals~Emp.EMPLOYER_CODE~PU\n"
        "[SECTIONS]\n1|1||120|0|0|0|0|0|0\n1|0||50|3|0|0|0|0|0\n1|1|Local|60|2|||1|1|1\n1|1||60|3|||||\n"
        "[LAYOUT]\n1|Title|120|60|24|240|Dues [Local]|2|255|Arial|0|14|1|0|1|0|\n"
        "3|Box|0|0|12|12|65280|0|255|4|1|2|\n6|Rule|0|0|1|120|255|4|0|2|\n"));
    TmrwReport report;
    ASSERT_TRUE(report.LoadFromFile(Write("ini.mrw", text))) << Messages().join(u'\n').toStdString();
    const TmpqPage& page = report.Page;
    EXPECT_EQ(page.TitleCaption, QStringLiteral("Dues Paid"));
    EXPECT_EQ(page.TitleFont.Name, QStringLiteral("Courier New"));
    EXPECT_EQ(page.TitleFont.Size, 12);
    EXPECT_TRUE(page.TitleFont.Bold);
    EXPECT_EQ(page.HeaderCaption, QStringLiteral("By Local"));
    EXPECT_EQ(page.HeaderFont.Size, 10) << "an empty size is 10";
    EXPECT_EQ(page.HeaderFont.Name, QStringLiteral("Arial")) << "an empty name is Arial";
    // The body font has no caption to fill, so the first part of its value is dropped.
    EXPECT_EQ(page.RecordFont.Name, QStringLiteral("Tahoma"));
    EXPECT_EQ(page.PageSize, mpqPageLetter);
    EXPECT_EQ(page.PageOrientation, mpqPageLandscape);
    EXPECT_DOUBLE_EQ(page.MarginLeft, 0.5);
    // Margins in this layout pass through single precision. 0.5 is exact there, but 0.2 is not and
    // comes back slightly larger, by more than EXPECT_DOUBLE_EQ tolerates, so the expected value
    // takes the same way.
    EXPECT_DOUBLE_EQ(page.MarginRight, double(float(0.2)));
    EXPECT_TRUE(report.Labels.Active);
    EXPECT_EQ(report.Labels.NumberAcross, 2);
    EXPECT_TRUE(report.Query(0)->IsDistinct);

    TmpqQuery& step = *report.Query(0);
    ASSERT_EQ(step.GetTableCount(), 2);
    // The folder and the .DB ending are cut from the first name. The second loses its alias
    // between colons and its DBO owner.
    EXPECT_EQ(step.Table(0)->TableName(), QStringLiteral("MEMBER"));
    EXPECT_EQ(step.Table(0)->Top, 1);
    // Tables are not converted in this layout: at 120 per inch a width of 4 would become 3. The
    // block layout does convert them.
    EXPECT_EQ(step.Table(0)->Width, 4);
    EXPECT_EQ(step.Table(1)->TableName(), QStringLiteral("EMPLOYER"));
    ASSERT_EQ(step.GetJoinCount(), 1);
    // The link line ending in PU gives a left join. The table aliases before the dots are cut from
    // the field names.
    EXPECT_EQ(step.Join(0)->JoinType, mpqJoinLeft);
    ASSERT_EQ(step.Join(0)->GetFieldCount(), 1);
    EXPECT_EQ(step.Join(0)->Field(0)->LeftFieldAlias, QStringLiteral("EMPLOYER_CODE"));

    ASSERT_EQ(step.GetValueCount(), 1);
    TmpqQueryValue& v = *step.Value(0);
    EXPECT_EQ(v.ValueAlias(), QStringLiteral("Count"));
    EXPECT_EQ(v.Show, mpqShowCount);
    // Z-A Group is shortened to Z-A, which means descending.
    EXPECT_EQ(v.Sort, mpqSortDescending) << "a sort word with Group keeps its first three characters";
    EXPECT_EQ(v.DataType, TFieldType::ftInteger) << "the longer field before the data type is skipped";
    EXPECT_EQ(v.Width, 8);
    EXPECT_EQ(v.Alignment, taRightJustify);
    EXPECT_EQ(v.Format, QStringLiteral("0"));
    ASSERT_EQ(v.GetFilterCount(), 1);
    EXPECT_EQ(v.Filter(0)->Operator, mpqFilterGT);
    // From x|2|5||| the 2 selects greater than, and 5 is the only element left.
    EXPECT_EQ(v.Filter(0)->Filter(), QStringLiteral("5|"));

    // Bands: the inactive line is skipped; the first gets the top margin; 120 per inch becomes 96.
    EXPECT_EQ(report.Section(0)->Position, 96 + 24);
    const TmpqSection& group = *report.Section(2);
    EXPECT_TRUE(group.IsActive);
    EXPECT_TRUE(group.StartPage);
    EXPECT_TRUE(group.RepeatGroupHeader);
    // The number in the file is not the slot: section 3 lands in slot 12, while 2 for the group
    // stays 2. The line marked inactive has the same section 3 but a height of 50, and is passed
    // over.
    EXPECT_TRUE(report.Section(12)->IsActive);

    ASSERT_EQ(report.ObjectCount(), 3);
    TmpqLabel& title = *report.LabelByName(QStringLiteral("Title"));
    EXPECT_EQ(title.Caption, QStringLiteral("Dues [Local]"));
    EXPECT_EQ(title.Left, 96);
    EXPECT_EQ(title.Top, 48);
    // The four measures stand in the order left, top, height, width. 24 × 0.8 is 19.2 and is
    // rounded down, the other three come out whole.
    EXPECT_EQ(title.Height, 19);
    EXPECT_EQ(title.Width, 192);
    EXPECT_EQ(title.Alignment, taCenter);
    EXPECT_EQ(title.Font.Size, 14);
    // The four flags at the end of the line are bold, italic, underline and strikeout. 1|0|1|0
    // therefore sets the first and the third.
    EXPECT_EQ(title.Font.Style, mpqFontBold | mpqFontUnderline);
    EXPECT_EQ(report.ShapeByName(QStringLiteral("Box"))->ObjectType, mpqObjectRectangle);
    // The line lists brush colour and style first, then the pen's colour, mode, style and width.
    EXPECT_EQ(report.ShapeByName(QStringLiteral("Box"))->Pen, (TmpqPen{255, 4, 1, 2}));
    // 1 high and 120 wide makes the line a horizontal one.
    EXPECT_EQ(report.ShapeByName(QStringLiteral("Rule"))->ObjectType, mpqObjectHorzLine);
}

TEST_F(LegacyReportTest, LoadGridReadsBothValueForms) {
    struct Case {
        const char* version;
        const char* value;
        int topic;
        const char* caption;
        int size;
        const char* font;
        bool bold;
    };
    // Version 1.0 separates size, font and style with backslashes and has no caption. The later
    // versions use bars and begin with the caption. The style may be a word or a number, and an
    // empty size or font falls back to 10 and Arial.
    const Case cases[] = {
        {"1.0", "12\\Courier New\\BOLD", 1, "", 12, "Courier New", true},
        {"1.0", "\\\\", 2, "", 10, "Arial", false},
        {"2.5", "Title|14|Times|2", 1, "Title", 14, "Times", true},
        {"2.5", "Head|9|Tahoma|ITALICS", 2, "Head", 9, "Tahoma", false},
        {"3.1", "Foot|||4", 3, "Foot", 10, "Arial", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TmrwReport report;
        // The captions are filled beforehand, so the empty captions expected for version 1.0 show
        // that the old form clears the caption instead of leaving it alone.
        report.Page.TitleCaption = report.Page.HeaderCaption = report.Page.FooterCaption = QStringLiteral("before");
        LoadGrid(report, c.topic, QString::fromLatin1(c.version), QString::fromLatin1(c.value));
        const TmpqPage& p = report.Page;
        // Topics 1, 2 and 3 stand for title, header and footer. Each selects both the caption and
        // the font to look at.
        const QString& caption = c.topic == 1 ? p.TitleCaption : c.topic == 2 ? p.HeaderCaption : p.FooterCaption;
        const TmpqPageFont& font = c.topic == 1 ? p.TitleFont : c.topic == 2 ? p.HeaderFont : p.FooterFont;
        EXPECT_EQ(caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(font.Size, c.size);
        EXPECT_EQ(font.Name, QString::fromLatin1(c.font));
        EXPECT_EQ(font.Bold, c.bold);
    }
    // Topic 4 sets only the record font.
    TmrwReport report;
    report.Page.TitleCaption = QStringLiteral("kept");
    // The value has a caption part, but no caption belongs to this topic, so Body must not end up
    // in the title.
    LoadGrid(report, 4, QStringLiteral("2.5"), QStringLiteral("Body|8|Verdana|1"));
    EXPECT_EQ(report.Page.RecordFont.Name, QStringLiteral("Verdana"));
    EXPECT_EQ(report.Page.TitleCaption, QStringLiteral("kept"));
}

TEST_F(LegacyReportTest, AnImportedReportSavesInTheCurrentFormAndReadsBack) {
    // The side margins 0.6 and 0.1 have no exact binary form, so they would show a loss of digits
    // in saving. The top margin is 0 so that the band keeps its written height of 40.
    const QString blocks = QStringLiteral(
        "BEGIN PAGE\r\n  MarginTop = 0\r\n  MarginLeft = 0.6\r\n  MarginRight = 0.1\r\n  LabelsActive = 0\r\nEND PAGE\r\n"
        "BEGIN SECTION\r\n  Height = 40\r\n  Field =\r\n  Type = 3\r\n  Mode = 0\r\n  NewPage = 0\r\n  NewPageNo = 0\r\nEND SECTION\r\n"
        "BEGIN LABEL\r\n  Name = Name\r\n  Caption = [Last Name]\r\n  Caption = [City]\r\n  Left = 4\r\n  Top = 5\r\n"
        "  Height = 30\r\n  Width = 150\r\n  FontName = Arial\r\n  FontSize = 10\r\n  FontBold = 0\r\n  FontItalic = 0\r\n"
        "  FontUnderline = 0\r\n  FontStrikeOut = 0\r\nEND LABEL\r\n");
    TmrwReport report;
    ASSERT_TRUE(report.LoadFromFile(Block("old.mrw", Current(), blocks)));
    ASSERT_TRUE(report.SaveToFile(Path("new.mrw")));
    QFile saved(Path("new.mrw"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The saved file begins with the current object text and not with the old heading, so the
    // second load takes the current reader.
    EXPECT_TRUE(saved.readAll().startsWith("object TmrwReport"));

    // A second document is used so that what is checked can only come from the saved file.
    TmrwReport again;
    ASSERT_TRUE(again.LoadFromFile(Path("new.mrw"))) << Messages().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(again.Page.MarginLeft, 0.6);
    EXPECT_DOUBLE_EQ(again.Page.MarginRight, 0.1);
    ASSERT_EQ(again.ObjectCount(), 1);
    // The line break inside the caption has to survive being written as text, or the two lines
    // would run together.
    EXPECT_EQ(again.LabelByName(QStringLiteral("Name"))->Caption, QStringLiteral("[Last Name]\r\n[City]"));
    EXPECT_TRUE(again.Section(12)->IsActive);
    EXPECT_EQ(again.Section(12)->Position, 40);
}
