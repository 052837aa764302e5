/*
 * Saves reports into a temporary folder, loads them back and compares the two, so the text form of
 * a report is checked in both directions. One test patches the saved text before loading, one
 * saves positions that clash, and the last writes unusable files by hand. A load that fails
 * returns false and explains itself in a dialog. The fixture answers those dialogs and collects
 * their texts for the expectations. Messages pile up within a test, so after several failing loads
 * in a row only the last text is compared.
 */
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/report/Report.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every test gets a new object of this class, so its folder starts empty and file names can be
// reused from test to test.
class ReportFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every dialog request is answered with mrOk, so a load that complains goes on without a
        // user. What was said is read afterwards through Messages().
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
        // A fatal failure in SetUp keeps the test body from running, so no test works on paths in
        // a folder that could not be made.
        ASSERT_TRUE(folder_.isValid());
    }
    QStringList Messages() const {
        QStringList texts;
        for (const auto& shown : TDialogTestHook::Shown())
            texts << shown.text;
        return texts;
    }
    QString Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }
    QString Read(const QString& file) const {
        // The file is opened without the Text flag, so line ends arrive as they were stored. A
        // file that cannot be opened reads as an empty string, which then fails the expectations
        // on its text.
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    // Replaces the whole file, which lets a loop write the same name again for each case. The
    // local QFile closes on return, so the text is on disk before the caller loads it.
    void Write(const QString& file, const QString& text) const {
        QFile f(file);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text.toUtf8());
    }
    // Constructed with the fixture, before SetUp installs the handler, and destroyed only after
    // the test is over.
    TDialogTestScope dialogs_;
    QTemporaryDir folder_;
};

}  // namespace

// Builds a report that uses each kind of band and object with values unlike one another, so that a
// property lost or swapped in the file shows up as a difference.
TEST_F(ReportFileTest, EveryBandAndObjectKindComesBack) {
    TmrwReport report;
    // With true the standard bands stay active: report header, page header, detail, report footer
    // and page footer. The two group bands added next make seven.
    report.ClearSections(true);
    const int header = report.AddSection(mpqGroup, mpqHeader, 30, QStringLiteral("Local"));
    const int footer = report.AddSection(mpqGroup, mpqFooter, 40, QStringLiteral("Local"));
    TmpqSection& group = *report.Section(header);
    group.StartPage = group.StartNumber = group.RepeatGroupHeader = true;
    // Runs against the three flags above, so a loader that gave all flags the same value would be
    // noticed.
    group.IsPrinted = false;
    report.Labels.NumberAcross = 3;
    report.Labels.LabelHeight = 1.5;
    report.AddLabel(QStringLiteral("Title"), QStringLiteral("Dues it's [Name]"), 10, 20, 22, 300);
    // This reference is read again after more objects have been added, so adding an object must
    // not move the existing ones in memory. The same holds for the box below.
    TmpqLabel& title = *report.LabelByName(QStringLiteral("Title"));
    title.Alignment = taCenter;
    title.Color = 0x80000005;  // the window colour, kept by name
    title.Font.Name = QStringLiteral("Courier New");
    title.Font.Size = 14;
    title.Font.Style = mpqFontBold | mpqFontItalic;
    title.Font.Color = 0x123456;
    // The empty middle line and the letters outside ASCII are the hard parts: the line must not be
    // dropped or joined to another, and the encoding must survive writing and reading.
    report.AddMemo(QStringLiteral("Notes"), {QStringLiteral("first"), QString(), QStringLiteral("ünïcode")}, 5, 60, 40, 200);
    report.AddRectangle(QStringLiteral("Box"), 1, 2, 3, 4);
    report.AddCircle(QStringLiteral("Ring"), 5, 6, 7, 8);
    // Sizes are given as height, then width, so this line is flat (1 high, 80 wide) and the next
    // one upright (90 high, 1 wide).
    report.AddLine(QStringLiteral("Rule"), 9, 10, 1, 80);
    report.AddLine(QStringLiteral("Post"), 11, 12, 90, 1);
    TmpqShape& box = *report.ShapeByName(QStringLiteral("Box"));
    box.Pen = TmpqPen{0x0000FF, 14, 1, 3};
    box.Brush = TmpqBrush{0x00FF00, 6};
    // Four by three rather than square, so exchanged width and height cannot pass the comparison
    // at the end.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    report.AddImageFromStream(QStringLiteral("Logo"), &picture, 30, 40, 3, 4);

    // The name is passed without an extension. The file is then expected under the completed name,
    // and FileName must hold that name too.
    ASSERT_TRUE(report.SaveToFile(Path("dues")));
    EXPECT_EQ(report.FileName, Path("dues.mrw")) << "a report file ends in .mrw";
    const QString text = Read(Path("dues.mrw"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("object TmrwReport")));
    // The line must stand two blanks deep, directly inside the report object. The resolution test
    // relies on exactly this text when it replaces the number.
    EXPECT_TRUE(text.contains(QStringLiteral("\n  PixelsPerInch = 96\n")));
    EXPECT_EQ(text.count(QStringLiteral("object TmpqSection")), 7) << "only active bands are written";

    TmrwReport loaded;
    ASSERT_TRUE(loaded.LoadFromFile(Path("dues.mrw"))) << Messages().join(u'\n').toStdString();
    // Walks every slot, inactive ones included: the file leaves those out, so the loaded report
    // must give them the same values as the report that was saved.
    for (int slot = 0; slot < loaded.SectionCount(); ++slot) {
        SCOPED_TRACE(slot);
        const TmpqSection& a = *report.Section(slot);
        const TmpqSection& b = *loaded.Section(slot);
        EXPECT_EQ(b.IsActive, a.IsActive);
        EXPECT_EQ(b.Position, a.Position);
        EXPECT_EQ(b.GroupField, a.GroupField);
        EXPECT_EQ(b.SectionType, a.SectionType);
        EXPECT_EQ(b.SectionMode, a.SectionMode);
        EXPECT_EQ(b.StartPage, a.StartPage);
        EXPECT_EQ(b.StartNumber, a.StartNumber);
        EXPECT_EQ(b.IsPrinted, a.IsPrinted);
        EXPECT_EQ(b.RepeatGroupHeader, a.RepeatGroupHeader);
    }
    EXPECT_EQ(loaded.Section(footer)->GroupField, QStringLiteral("Local"));
    EXPECT_EQ(loaded.Labels, report.Labels);
    // Fatal on purpose, because the loop below uses the same index in both reports.
    ASSERT_EQ(loaded.ObjectCount(), report.ObjectCount());
    for (int i = 0; i < report.ObjectCount(); ++i) {
        const TmpqObject& a = *report.Object(i);
        const TmpqObject& b = *loaded.Object(i);
        SCOPED_TRACE(a.Name.toStdString());
        EXPECT_EQ(b.ClassName(), a.ClassName());
        EXPECT_EQ(b.Name, a.Name);
        EXPECT_EQ(b.ObjectType, a.ObjectType);
        EXPECT_EQ(QRect(b.Left, b.Top, b.Width, b.Height), QRect(a.Left, a.Top, a.Width, a.Height));
    }
    const TmpqLabel& t = *loaded.LabelByName(QStringLiteral("Title"));
    EXPECT_EQ(t.Caption, title.Caption);
    EXPECT_EQ(t.Alignment, taCenter);
    EXPECT_EQ(t.Color, 0x80000005u);
    EXPECT_EQ(t.Font, title.Font);
    EXPECT_EQ(loaded.MemoByName(QStringLiteral("Notes"))->Memo, report.MemoByName(QStringLiteral("Notes"))->Memo);
    EXPECT_EQ(loaded.ShapeByName(QStringLiteral("Box"))->Pen, box.Pen);
    EXPECT_EQ(loaded.ShapeByName(QStringLiteral("Box"))->Brush, box.Brush);
    // QImage compares the pixel format as well as the pixels, so the loaded picture is first
    // brought to the format of the one drawn above. Exact equality also means that the stored form
    // may lose nothing.
    EXPECT_EQ(loaded.ImageByName(QStringLiteral("Logo"))->Image.convertToFormat(QImage::Format_RGB32), picture);

    // A copy carries the same bands and objects.
    TmrwReport copy;
    copy.Assign(loaded);
    EXPECT_EQ(copy.ObjectCount(), loaded.ObjectCount());
    EXPECT_EQ(copy.Section(header)->GroupField, QStringLiteral("Local"));
    EXPECT_EQ(copy.ImageByName(QStringLiteral("Logo"))->Image.convertToFormat(QImage::Format_RGB32), picture);
}

// Loads the same numbers under different resolutions and expects positions and sizes converted to
// 96 pixels per inch.
TEST_F(ReportFileTest, AnotherResolutionIsConvertedToLayoutPixels) {
    TmrwReport report;
    report.AddSection(mpqDetail, mpqHeader, 250, QString());
    report.AddLabel(QStringLiteral("A"), QStringLiteral("a"), 13, 25, 17, 14);
    report.AddLabel(QStringLiteral("B"), QStringLiteral("b"), 5, 7, 3, 1);
    ASSERT_TRUE(report.SaveToFile(Path("at96.mrw")));
    const QString text = Read(Path("at96.mrw"));
    struct Case {
        int pixelsPerInch;
        // AddLabel takes the height before the width, QRect the width first. Label A with height
        // 17 and width 14 therefore appears at 120 per inch as width 11 (11.2) and height 14
        // (13.6).
        QRect a, b;  // left, top, width, height
        int detail;
    };
    // 120 to 96 multiplies by 0.8 and rounds to the nearest; 192 to 96 halves, halves going to even.
    const Case cases[] = {{120, QRect(10, 20, 11, 14), QRect(4, 6, 1, 2), 200}, {192, QRect(6, 12, 7, 8), QRect(2, 4, 0, 2), 125}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelsPerInch);
        QString other = text;
        // Only the stated resolution changes; the coordinates stay as saved. At 192 the left edge
        // 13 thus becomes 6.5 and rounds to the even 6, while the top 7 of label B becomes 3.5 and
        // rounds to 4.
        other.replace(QStringLiteral("PixelsPerInch = 96"), QStringLiteral("PixelsPerInch = %1").arg(c.pixelsPerInch));
        Write(Path("other.mrw"), other);
        TmrwReport loaded;
        ASSERT_TRUE(loaded.LoadFromFile(Path("other.mrw")));
        const TmpqObject& a = *loaded.Object(0);
        const TmpqObject& b = *loaded.Object(1);
        EXPECT_EQ(QRect(a.Left, a.Top, a.Width, a.Height), c.a);
        EXPECT_EQ(QRect(b.Left, b.Top, b.Width, b.Height), c.b);
        // Slot 12 is the detail band. Its 250 converts like the object coordinates: 200 from 120
        // per inch, 125 from 192.
        EXPECT_EQ(loaded.Section(12)->Position, c.detail);
        // The loaded report no longer carries the resolution of its file, since its coordinates
        // have been converted.
        EXPECT_EQ(loaded.PixelsPerInch(), 96);
    }
}

// Saves positions that clash or lie outside the grid and expects the load to succeed with usable
// ones. Moved filters are reported; moved values are not.
TEST_F(ReportFileTest, DamagedPositionsAreRepairedWithAWord) {
    TmrwReport report;
    TmpqQuery& step = report.AddQuery();
    for (const char* header : {"Alpha", "Beta", "Gamma"})
        step.AddValue(QString(), QStringLiteral("'x'"), QString::fromLatin1(header));
    // Value positions count from 0. The clash at 0 and the gap up to 7 are closed in order, giving
    // 0, 1 and 2.
    step.Value(0)->Position = 0;
    step.Value(1)->Position = 0;
    step.Value(2)->Position = 7;
    TmpqQueryValue& alpha = *step.Value(0);
    for (int row = 1; row <= 3; ++row)
        alpha.AddFilter(row, mpqFilterEqual, QStringLiteral("v%1").arg(row), false);
    // All three filters of Alpha now claim row 1. The first keeps it, and the others take the next
    // free rows, 2 and 3. Filter rows count from 1.
    alpha.Filter(1)->Position = 1;
    alpha.Filter(2)->Position = 1;
    // A row beyond the grid's twenty is moved to the first free one.
    TmpqQueryValue& beta = *step.Value(1);
    beta.AddFilter(1, mpqFilterEqual, QStringLiteral("w"), false);
    beta.Filter(0)->Position = 25;
    ASSERT_TRUE(report.SaveToFile(Path("damaged.mrw")));

    TmrwReport loaded;
    ASSERT_TRUE(loaded.LoadFromFile(Path("damaged.mrw"))) << Messages().join(u'\n').toStdString();
    TmpqQuery& read = *loaded.Query(0);
    EXPECT_EQ(read.Value(0)->Position, 0);
    EXPECT_EQ(read.Value(1)->Position, 1);
    EXPECT_EQ(read.Value(2)->Position, 2);
    EXPECT_EQ(read.Value(0)->Filter(1)->Position, 2);
    EXPECT_EQ(read.Value(0)->Filter(2)->Position, 3);
    EXPECT_EQ(read.Value(1)->Filter(0)->Position, 1);
    // The whole list is compared, so renumbering the values must not add messages of its own.
    EXPECT_EQ(Messages(), (QStringList{QStringLiteral("Filter position for value \"Alpha\" was corrupt. Filter was moved to position 2."),
                                       QStringLiteral("Filter position for value \"Alpha\" was corrupt. Filter was moved to position 3."),
                                       QStringLiteral("Filter position for value \"Beta\" was corrupt. Filter was moved to position 1.")}));
}

// A plain query file replaces everything in a report, and each kind of unusable file is refused
// with a message that tells what is wrong with it.
TEST_F(ReportFileTest, AQueryFileOpensAsAReportAndOtherFilesAreNamed) {
    TmpqPowerQuery query;
    query.AddQuery().AddValue(QString(), QStringLiteral("'x'"), QStringLiteral("Alpha"));
    query.Page.MarginTop = 1.25;
    ASSERT_TRUE(query.SaveToFile(Path("list.mpq")));
    TmrwReport report;
    report.ClearSections(true);
    // Gives the report something to lose: after the load neither this label nor an active band may
    // be left over from before.
    report.AddLabel(QStringLiteral("Old"), QStringLiteral("old"), 0, 0, 10, 10);
    ASSERT_TRUE(report.LoadFromFile(Path("list.mpq")));
    EXPECT_EQ(report.Query(0)->ListValues(), QStringList{QStringLiteral("Alpha")});
    EXPECT_EQ(report.Page.MarginTop, 1.25);
    EXPECT_EQ(report.ObjectCount(), 0);
    for (int slot = 0; slot < report.SectionCount(); ++slot)
        EXPECT_FALSE(report.Section(slot)->IsActive) << slot;

    // The report object itself is well formed. Only the empty line ahead of it makes the loader
    // refuse the file.
    Write(Path("blank.mrw"), QStringLiteral("\nobject TmrwReport\nend\n"));
    EXPECT_FALSE(report.LoadFromFile(Path("blank.mrw")));
    EXPECT_EQ(Messages().last(), QStringLiteral("Error: The first line of the report is blank"));
    // The older format is known by its bracketed heading, and the version in the message comes
    // from the line below it.
    Write(Path("older.mrw"), QStringLiteral("[MARLOX REPORT WIZARD]\nFileVersion=3.2\n"));
    EXPECT_FALSE(report.LoadFromFile(Path("older.mrw")));
    EXPECT_TRUE(Messages().last().startsWith(QStringLiteral("ERROR: This is a version 3.2 report file format.")))
        << Messages().last().toStdString();
    EXPECT_FALSE(report.LoadFromFile(Path("missing.mrw")));
    EXPECT_EQ(Messages().last(), QStringLiteral("Error: The ") + Path("missing.mrw") + QStringLiteral(" file does not exist"));
    // The outer object is valid, so the loader has to notice the unknown class while reading the
    // contents, and it must name that class.
    Write(Path("stranger.mrw"), QStringLiteral("object TmrwReport\n  object TmpqBarcode\n  end\nend\n"));
    EXPECT_FALSE(report.LoadFromFile(Path("stranger.mrw")));
    EXPECT_TRUE(Messages().last().contains(QStringLiteral("TmpqBarcode"))) << Messages().last().toStdString();
}
