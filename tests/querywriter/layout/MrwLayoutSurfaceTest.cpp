// The layout surface on documents built in code: its bands and sections, loading and saving the
// document, names, placing and editing values over the selection.
#include "LayoutTestSupport.h"
#include "querywriter/report/Report.h"

#include <QMenu>
#include <QTemporaryDir>

namespace {
// Lists the slot and line position of each band in use; a slot without a band has a null Section.
// Top is the line that closes the band at its bottom, so {1, 250} is a page header ending at 250.
std::vector<std::pair<int, int>> Bands(const TMrwLayout& layout) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < 29; ++i)
        if (layout.Sections[size_t(i)].Section) out.emplace_back(i, layout.Sections[size_t(i)].Section->Top);
    return out;
}
using SlotTops = std::vector<std::pair<int, int>>;
}  // namespace

using MrwLayoutSections = LayoutFixture;

// A band reaches from the line of the band in use above it down to its own line. The detail in
// slot 12 therefore runs from 250 to 350, although slots 2 to 11 between it and the page header
// are empty.
TEST_F(MrwLayoutSections, ANewLayoutHasTheFiveDefaultBands) {
    EXPECT_EQ(Bands(Layout()), (SlotTops{{0, 150}, {1, 250}, {12, 350}, {27, 450}, {28, 550}}));
    EXPECT_FALSE(Layout().IsChanged);
    EXPECT_EQ(Layout().GetSectionCount(), 5);
    EXPECT_EQ(Layout().GetSectionHeight(0), 150 - 29);  // from the top margin
    EXPECT_EQ(Layout().GetSectionHeight(28), 100);
    EXPECT_EQ(Layout().GetSectionTop(12), 250);
    EXPECT_EQ(Layout().GetSectionBottom(12), 350);
    // An empty slot has no top and answers −1, while the height of slot 29, one past the last, is
    // 0.
    EXPECT_EQ(Layout().GetSectionTop(5), -1);
    EXPECT_EQ(Layout().GetSectionHeight(29), 0);
}

TEST_F(MrwLayoutSections, AGroupHeaderTakesSlotTwoAndPushesEverythingBelowDown) {
    // The label's top at 300 lies in the detail band, below the page header's line at 250 where
    // the group header goes in. It must move down by the new band's height, 300 + 100 = 400, while
    // the label at 200 stays.
    Layout().PlaceLabel(QStringLiteral("InDetail"), QStringLiteral("x"), 10, 300, 20, 60);
    Layout().PlaceLabel(QStringLiteral("InPageHeader"), QStringLiteral("x"), 10, 200, 20, 60);
    EXPECT_EQ(Layout().AddSection(mrwGroup, mrwHeader, QStringLiteral("A"), 100), 2);
    EXPECT_EQ(Bands(Layout()), (SlotTops{{0, 150}, {1, 250}, {2, 350}, {12, 450}, {27, 550}, {28, 650}}));
    EXPECT_EQ(Object(QStringLiteral("InDetail")).Top, 400);
    EXPECT_EQ(Object(QStringLiteral("InPageHeader")).Top, 200);
    EXPECT_TRUE(Layout().IsChanged);
    EXPECT_EQ(Layout().GetSectionDesc(2), QStringLiteral("Group Header: A"));

    // A field can have one group header; a second is refused with −1 and a message, and the bands
    // stay as they are.
    EXPECT_EQ(Layout().AddSection(mrwGroup, mrwHeader, QStringLiteral("A"), 100), -1);
    // The same field in other case is the same group: the document and the run compare them so.
    EXPECT_EQ(Layout().AddSection(mrwGroup, mrwHeader, QStringLiteral("a"), 100), -1);
    const QString max = QStringLiteral("Error: The maximum number of Group Headers for the [A] field already exist. \r\r"
                                       "This section was not added.");
    // Stops the test if there are not two messages, since the next line reads the first by index.
    ASSERT_EQ(Messages().size(), 2);
    EXPECT_EQ(Messages()[0], max);
    EXPECT_EQ(Layout().GetSectionIndex(mrwGroup, mrwHeader, QStringLiteral("a")), 2);
    // A footer for the group goes to the header's partner slot.
    EXPECT_EQ(Layout().AddSection(mrwGroup, mrwFooter, QStringLiteral("a"), 50), 26);
}

TEST_F(MrwLayoutSections, AmountAndAMOUNTAreOneGroup) {
    ASSERT_EQ(Layout().AddSection(mrwGroup, mrwHeader, QStringLiteral("Amount"), 40), 2);
    EXPECT_EQ(Layout().AddSection(mrwGroup, mrwHeader, QStringLiteral("AMOUNT"), 40), -1);
    // The refused "AMOUNT" must not use up a slot, so the next new field gets 3, directly after
    // "Amount" in 2.
    EXPECT_EQ(Layout().AddSection(mrwGroup, mrwHeader, QStringLiteral("Name"), 40), 3);
    EXPECT_EQ(Layout().GetSectionIndex(mrwGroup, mrwHeader, QStringLiteral("AMOUNT")), 2);
}

// Each case breaks one rule: a footer for a detail, a group field on a section that takes none, a
// group without a field, and a second page header beside the default one. A field of blanks counts
// as no field.
TEST_F(MrwLayoutSections, RefusalsSayWhyAndChangeNothing) {
    const struct {
        TMrwSectionType type;
        TMrwSectionMode mode;
        const char* field;
        const char* message;
    } cases[] = {
        {mrwDetail, mrwFooter, "", "Error: Detail sections cannot have footers."},
        {mrwReport, mrwHeader, "A", "Error: The Report, Page and Detail sections do not use the Group Field value."},
        {mrwDetail, mrwHeader, "A", "Error: The Report, Page and Detail sections do not use the Group Field value."},
        {mrwGroup, mrwHeader, "  ", "Error: Group sections require a Group Field value."},
        {mrwPage, mrwHeader, "", "Error: The maximum number of Page Headers already exist. \r\rThis section was not added."},
    };
    const auto before = Bands(Layout());
    for (const auto& c : cases) {
        // Clears the messages of the previous case, so that the comparison below also proves that
        // each refusal gives exactly one message.
        ResetDialogs();
        EXPECT_EQ(Layout().AddSection(c.type, c.mode, QString::fromLatin1(c.field), 50), -1) << c.message;
        EXPECT_EQ(Messages(), QStringList{QString::fromLatin1(c.message)});
    }
    // Compared after all the cases, so a refusal that moved or added a band anywhere on the way
    // would show here.
    EXPECT_EQ(Bands(Layout()), before);
    EXPECT_FALSE(Layout().IsChanged);
}

TEST_F(MrwLayoutSections, DeletingABandFreesOnlyWhatLiesWhollyInsideAndMovesTheRestUp) {
    // The page header spans 150..250.
    Layout().PlaceLabel(QStringLiteral("Inside"), QString(), 10, 160, 20, 60);
    // This label covers 240 to 260 and so straddles the header's line at 250; it belongs wholly to
    // neither band.
    Layout().PlaceLabel(QStringLiteral("Crossing"), QString(), 10, 240, 20, 60);
    Layout().PlaceLabel(QStringLiteral("Below"), QString(), 10, 260, 20, 60);
    EXPECT_EQ(Layout().SelectedCount(), 3);
    // Both refusals come before any question: the detail band cannot go at all, and the page
    // header cannot go while its footer in slot 28 is in use.
    EXPECT_FALSE(Layout().DeleteSection(12, false));
    EXPECT_FALSE(Layout().DeleteSection(1, true));
    EXPECT_EQ(Messages(), (QStringList{QStringLiteral("Error: Cannot delete detail section."),
                                       QStringLiteral("Error: Cannot delete a header with an active footer.")}));
    // The footer has to go first, or the page header below would be refused again. With false as
    // the second argument the band goes without a question.
    ASSERT_TRUE(Layout().DeleteSection(28, false));

    ResetDialogs();
    // The answer is queued before the call that asks. No leaves the band in place and returns
    // false; the question itself is recorded among the messages.
    TDialogTestHook::Push(mrNo);
    EXPECT_FALSE(Layout().DeleteSection(1, true));
    ASSERT_EQ(Messages(), QStringList{QStringLiteral("Delete [Page Header] and its objects?")});
    TDialogTestHook::Push(mrYes);
    ASSERT_TRUE(Layout().DeleteSection(1, true));
    // "Inside" covers 160 to 180, within 150..250, and is freed with the band. "Crossing" begins
    // above the line at 250 and keeps its place, while "Below" moves up by the band's height of
    // 100, from 260 to 160.
    EXPECT_EQ(Layout().ObjectByName(QStringLiteral("Inside")), nullptr);
    EXPECT_EQ(Object(QStringLiteral("Crossing")).Top, 240);
    EXPECT_EQ(Object(QStringLiteral("Below")).Top, 160);
    // The freed label must also leave the selection, which held all three since they were placed.
    EXPECT_EQ(Layout().SelectedCount(), 2);
    // The detail's line moves from 350 to 250 and the report footer's from 450 to 350; slots 1 and
    // 28 are now empty.
    EXPECT_EQ(Bands(Layout()), (SlotTops{{0, 150}, {12, 250}, {27, 350}}));
}

TEST_F(MrwLayoutSections, SectionTextsForEveryKind) {
    // Slots 5 and 20 have no band here, only a field name: the texts are made from the slot number
    // and GroupField alone.
    Layout().Sections[5].GroupField = QStringLiteral("Zip");
    Layout().Sections[20].GroupField = QStringLiteral("Zip");
    const struct {
        int slot;
        const char* desc;
        const char* abbrev;
    } cases[] = {{0, "Report Header", "RH"}, {27, "Report Footer", "RF"}, {1, "Page Header", "PH"}, {28, "Page Footer", "PF"},
                 {5, "Group Header: Zip", "GH"}, {20, "Group Footer: Zip", "GF"}, {12, "Detail 0", "D0"}, {16, "Detail 4", "D4"},
                 {29, "", ""}};
    // Details are numbered from slot 12, so slot 16 is "Detail 4". Slot 29 is past the last one
    // and gives empty texts.
    for (const auto& c : cases) {
        EXPECT_EQ(Layout().GetSectionDesc(c.slot), QString::fromLatin1(c.desc)) << c.slot;
        EXPECT_EQ(Layout().GetSectionAbbrev(c.slot), QString::fromLatin1(c.abbrev)) << c.slot;
    }
}

using MrwLayoutDocument = LayoutFixture;

// The report is loaded into the layout, saved back into the same object and compared with a copy
// taken in between. It holds each kind of object with values other than the defaults, so that a
// value dropped on either way shows up.
TEST_F(MrwLayoutDocument, LoadThenSaveGivesTheDocumentBack) {
    TmrwReport report;
    report.Page.PageWidth = 11;
    report.Page.PageHeight = 8.5;
    report.ClearSections(true);
    // AddSection returns the slot it filled, which is used at once to set a flag that the layout
    // has to carry through.
    report.Section(report.AddSection(mpqGroup, mpqHeader, 40, QStringLiteral("Zip")))->StartPage = true;
    TmpqLabel& label = static_cast<TmpqLabel&>(*report.Object(report.AddLabel(QStringLiteral("Title"), QStringLiteral("Members"), 20, 30, 22, 200)));
    label.Alignment = taCenter;
    label.Color = 0x00FFFF;
    label.Font.Size = 14;
    label.Font.Style = mpqFontBold;
    static_cast<TmpqMemo&>(*report.Object(report.AddMemo(QStringLiteral("Note"), {QStringLiteral("One\r\n"), QStringLiteral("Two")}, 20, 200, 40, 300)))
        .Font.Color = 0x0000FF;
    TmpqShape& box = static_cast<TmpqShape&>(*report.Object(report.AddRectangle(QStringLiteral("Box"), 5, 5, 80, 180)));
    box.Pen.Width = 3;
    box.Brush.Color = 0x00FF00;
    report.AddCircle(QStringLiteral("Ring"), 300, 5, 80, 80);
    report.AddLine(QStringLiteral("Rule"), 5, 100, 2, 400);
    // Height 300 and width 2 make this a vertical line, while "Rule", 2 high and 400 wide, is a
    // horizontal one; both are added by the same call.
    report.AddLine(QStringLiteral("Post"), 5, 100, 300, 2);
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Without a file name the picture cannot be read again from disk, so its pixels themselves
    // have to travel through the layout and back.
    report.AddImageFromStream(QStringLiteral("Logo"), &picture, 500, 10, 6, 8);  // no file name

    Layout().SetReport(&report);
    EXPECT_EQ(Layout().PixelWidth(), 1058);
    EXPECT_EQ(Layout().GetControlCount(), 7);
    // Loading puts seven objects on the page but, unlike placing them by hand, neither selects
    // them nor marks the layout as changed.
    EXPECT_EQ(Layout().SelectedCount(), 0);
    EXPECT_FALSE(Layout().IsChanged);
    EXPECT_EQ(Object(QStringLiteral("Post")).ObjectType, mrwLayoutVertLine);
    EXPECT_EQ(static_cast<TMrwImage&>(Object(QStringLiteral("Logo"))).Bitmap.pixelColor(1, 1), QColor(Qt::red));
    // Placed before the save, so the object count below also shows that a guide is not written out
    // as an object.
    Layout().PlaceGuide(mrwGuideHorizontal, 120);

    TmrwReport expected;
    // The copy has to be made before SaveReport, which writes into the report itself; afterwards
    // there would be nothing left to compare with.
    expected.Assign(report);
    Layout().SaveReport();
    // Stops the test if the counts differ, because the loop reads both reports by the same index.
    ASSERT_EQ(report.ObjectCount(), expected.ObjectCount());
    // Objects are matched by index, so the save must keep their order as well as their values.
    for (int i = 0; i < report.ObjectCount(); ++i) {
        const TmpqObject& got = *report.Object(i);
        const TmpqObject& want = *expected.Object(i);
        EXPECT_EQ(got.Name, want.Name);
        EXPECT_EQ(got.ObjectType, want.ObjectType) << got.Name.toStdString();
        EXPECT_EQ(QRect(got.Left, got.Top, got.Width, got.Height), QRect(want.Left, want.Top, want.Width, want.Height));
        // The kind of the saved object decides which further values are compared; the object at
        // the same index in the copy is taken to be of that kind.
        if (auto* l = dynamic_cast<const TmpqLabel*>(&got)) {
            const auto& w = static_cast<const TmpqLabel&>(want);
            EXPECT_EQ(l->Caption, w.Caption);
            EXPECT_EQ(l->Alignment, w.Alignment);
            EXPECT_EQ(l->Color, w.Color);
            EXPECT_EQ(l->Font, w.Font);
        }
        if (auto* m = dynamic_cast<const TmpqMemo*>(&got)) EXPECT_EQ(m->Memo, static_cast<const TmpqMemo&>(want).Memo);
        if (auto* s = dynamic_cast<const TmpqShape*>(&got)) {
            EXPECT_EQ(s->Pen, static_cast<const TmpqShape&>(want).Pen);
            EXPECT_EQ(s->Brush, static_cast<const TmpqShape&>(want).Brush);
        }
        if (auto* im = dynamic_cast<const TmpqImage*>(&got)) EXPECT_EQ(im->Image, static_cast<const TmpqImage&>(want).Image);
    }
    for (int i = 0; i < 29; ++i) {
        const TmpqSection& got = *report.Section(i);
        const TmpqSection& want = *expected.Section(i);
        EXPECT_EQ(got.IsActive, want.IsActive) << i;
        // For a slot not in use only that fact has to agree; its position and field are not
        // compared.
        if (!want.IsActive) continue;
        EXPECT_EQ(got.Position, want.Position) << i;
        EXPECT_EQ(got.GroupField, want.GroupField);
        EXPECT_EQ(got.StartPage, want.StartPage);
    }
    EXPECT_FALSE(Layout().IsChanged);
    // Guides are the designer's help, not part of the report: reloading drops them.
    Layout().LoadReport();
    EXPECT_TRUE(Layout().Guides().empty());
}

// Names that differ only in case clash. The second label is recognised by its top of 30 and now
// answers to "Total1". Loading renames it silently, while placing it by hand would show a message.
TEST_F(MrwLayoutDocument, ClashingNamesLoadUnderAutomaticNamesWithoutMessages) {
    TmrwReport report;
    report.ClearSections(true);
    report.AddLabel(QStringLiteral("Total"), QStringLiteral("a"), 0, 0, 20, 60);
    report.AddLabel(QStringLiteral("TOTAL"), QStringLiteral("b"), 0, 30, 20, 60);
    Layout().SetReport(&report);
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(Object(QStringLiteral("Total1")).Top, 30);
}

using MrwLayoutObjectsPlacing = LayoutFixture;

TEST_F(MrwLayoutObjectsPlacing, NamesAreCheckedAndMadeUp) {
    Layout().PlaceLabel(QStringLiteral("Total1"), QString(), 0, 0, 20, 60);
    // AutoName adds the first free number to the text it is given, even though "Total" alone is
    // free: "Total1" is taken, so it returns "Total2". A blank text is replaced by a word for the
    // kind of object.
    EXPECT_EQ(Layout().AutoName(QStringLiteral("Total"), mrwLayoutLabel), QStringLiteral("Total2"));
    EXPECT_EQ(Layout().AutoName(QStringLiteral(" "), mrwLayoutRectangle), QStringLiteral("Rectangle1"));
    // A blank name is refused without a message even when messages are asked for; a name in use,
    // compared without regard to case, is refused with one.
    EXPECT_FALSE(Layout().CheckName(QStringLiteral("   "), true));
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_FALSE(Layout().CheckName(QStringLiteral("TOTAL1"), true));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Error: The object name [TOTAL1] is already in use.")});
    // Placing under a name in use shows why and takes the next free one.
    EXPECT_EQ(Layout().PlaceLabel(QStringLiteral("Total1"), QString(), 0, 0, 20, 60), QStringLiteral("Total11"));
    // The name belongs to another object, though in other case, so the rename is refused and
    // "Total11" is still there for the next call.
    EXPECT_FALSE(Layout().EditName(QStringLiteral("Total11"), QStringLiteral("total1")));
    EXPECT_TRUE(Layout().EditName(QStringLiteral("Total11"), QStringLiteral("Sum")));
    // An empty name in return means that nothing was placed.
    EXPECT_EQ(Layout().PlaceBarcode(QStringLiteral("Code"), 0, 0, 20, 60), QString());
}

// A line higher than it is wide is vertical; any other, the square 20 by 20 included, is
// horizontal. The empty name makes the layout choose one, which PlaceLine returns for the lookup.
TEST_F(MrwLayoutObjectsPlacing, ALineTakesItsKindFromItsShape) {
    const struct {
        int height, width;
        TMrwLayoutObject type;
    } cases[] = {{10, 40, mrwLayoutHorzLine}, {40, 10, mrwLayoutVertLine}, {20, 20, mrwLayoutHorzLine}};
    for (const auto& c : cases)
        EXPECT_EQ(Object(Layout().PlaceLine(QString(), 0, 0, c.height, c.width)).ObjectType, c.type) << c.height << "x" << c.width;
}

TEST_F(MrwLayoutObjectsPlacing, PlacedObjectsJoinTheSelection) {
    Layout().PlaceLabel(QStringLiteral("A"), QString(), 0, 0, 20, 60);
    EXPECT_EQ(Object(QStringLiteral("A")).Selected(), mrwSelectedSingle);
    Layout().PlaceRectangle(QStringLiteral("B"), 0, 0, 20, 60);
    // Placing B also changes the mark of A, which goes from single to multiple as soon as a second
    // object is selected.
    EXPECT_EQ(Object(QStringLiteral("A")).Selected(), mrwSelectedMultiple);
    EXPECT_EQ(Object(QStringLiteral("B")).Selected(), mrwSelectedMultiple);
    EXPECT_EQ(Layout().SelectedCount(), 2);
}

// Both objects are selected by being placed, and each edit goes to the whole selection. An edit
// returns true when it fits at least one selected object, and false when it fits none.
TEST_F(MrwLayoutObjectsPlacing, EditObjectAppliesAValueWhereItMeansSomething) {
    Layout().PlaceLabel(QStringLiteral("Label"), QStringLiteral("old"), 0, 0, 20, 60);
    Layout().PlaceRectangle(QStringLiteral("Box"), 0, 0, 20, 60);
    Layout().IsChanged = false;
    // The box has no caption and is passed over; the label alone is enough for true.
    EXPECT_TRUE(Layout().EditObject(mrwValueCaption, QStringLiteral("new")));
    EXPECT_EQ(static_cast<TMrwLabel&>(Object(QStringLiteral("Label"))).Caption, QStringLiteral("new"));
    EXPECT_TRUE(Layout().IsChanged);
    EXPECT_FALSE(Layout().EditMemo(QStringLiteral("text")));  // neither is a memo
    // A font is not set through a single text value; EditFont below takes its name, size, colour
    // and style together.
    EXPECT_FALSE(Layout().EditObject(mrwValueFont, QStringLiteral("Arial")));
    // The foreground is the text colour of a label but the pen colour of a box, so one call
    // changes different fields in the two objects.
    EXPECT_TRUE(Layout().EditForeground(0x0000FF));
    EXPECT_EQ(static_cast<TMrwLabel&>(Object(QStringLiteral("Label"))).Font.Color, 0x0000FFu);
    EXPECT_EQ(static_cast<TMrwShape&>(Object(QStringLiteral("Box"))).Pen.Color, 0x0000FFu);
    EXPECT_TRUE(Layout().EditLineWidth(4));
    EXPECT_EQ(static_cast<TMrwShape&>(Object(QStringLiteral("Box"))).Pen.Width, 4);
    EXPECT_TRUE(Layout().EditTop(77));
    EXPECT_EQ(Object(QStringLiteral("Label")).Top, 77);
    EXPECT_EQ(Object(QStringLiteral("Box")).Top, 77);
    // A colour of −1 leaves the colour alone, so the red set above is still there after the font
    // change.
    EXPECT_TRUE(Layout().EditFont(QStringLiteral("Courier New"), 12, -1, mpqFontItalic));
    EXPECT_EQ(static_cast<TMrwLabel&>(Object(QStringLiteral("Label"))).Font.Size, 12);
    EXPECT_EQ(static_cast<TMrwLabel&>(Object(QStringLiteral("Label"))).Font.Color, 0x0000FFu);
    Layout().ScanControls(mrwScanSelectNone);
    // With nothing selected there is nothing to edit and the call fails, whereas editing by name
    // needs no selection and ignores case.
    EXPECT_FALSE(Layout().EditCaption(QStringLiteral("none selected")));
    EXPECT_TRUE(Layout().EditCaptionByName(QStringLiteral("LABEL"), QStringLiteral("by name")));
    EXPECT_EQ(static_cast<TMrwLabel&>(Object(QStringLiteral("Label"))).Caption, QStringLiteral("by name"));
}

TEST_F(MrwLayoutObjectsPlacing, AnImageIsPlacedFromTheFileTheQuestionNames) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("logo.png"));
    QImage picture(30, 12, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(file));
    int asked = 0;
    QString answer;
    // The answer is captured by reference, so assigning it later changes what the next question
    // returns. An empty answer stands for a cancelled question.
    Layout().ChooseImageFile = [&] { ++asked; return answer; };
    EXPECT_EQ(Layout().PlaceImage(QStringLiteral("Logo"), QString(), 10, 400, 100, 100), QString());  // cancelled
    answer = file;
    ASSERT_EQ(Layout().PlaceImage(QStringLiteral("Logo"), QString(), 10, 400, 100, 100), QStringLiteral("Logo"));
    // Each of the two calls had an empty file name and so asked once.
    EXPECT_EQ(asked, 2);
    const auto& logo = static_cast<TMrwImage&>(Object(QStringLiteral("Logo")));
    // A loaded picture sets the size of its object: 30 by 12, not the 100 by 100 passed in.
    EXPECT_EQ(logo.Bounds(), QRect(10, 400, 30, 12));
    EXPECT_EQ(logo.FileName(), file);
    // This file name places an image without a picture. With no picture to take the size from, the
    // height 50 and width 60 passed in are kept.
    EXPECT_EQ(Layout().PlaceImage(QString(), QStringLiteral("<none>"), 10, 400, 50, 60), QStringLiteral("Image1"));
    EXPECT_EQ(Object(QStringLiteral("Image1")).Bounds(), QRect(10, 400, 60, 50));
    const QString missing = dir.filePath(QStringLiteral("nowhere/missing.bmp"));
    EXPECT_EQ(Layout().PlaceImage(QString(), missing, 10, 400, 50, 60), QString());
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Error: Cannot find ") + missing + u'.'});
    // Only "Logo" and "Image1" are there: neither the cancelled question nor the missing file left
    // an object behind.
    EXPECT_EQ(Layout().GetControlCount(), 2);
}

TEST_F(MrwLayoutObjectsPlacing, ThePopUpMenuOffersWhatTheSelectionAllows) {
    // Finds a menu entry by its exact text, including the ampersand that marks its shortcut
    // letter.
    const auto item = [&](const char* text) -> QAction* {
        for (QAction* a : Layout().PopupMenu()->actions())
            if (a->text() == QString::fromLatin1(text)) return a;
        return nullptr;
    };
    Layout().show();
    // The point is on empty page, so the menu opens with nothing selected and nothing copied, and
    // the entries that need either are disabled.
    Send(QEvent::MouseButtonPress, QPoint(300, 400), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    EXPECT_TRUE(Layout().PopupMenu()->isVisible());
    EXPECT_FALSE(item("Cu&t")->isEnabled());
    EXPECT_FALSE(item("&Paste")->isEnabled());
    EXPECT_FALSE(item("&Edit Caption")->isEnabled());
    EXPECT_FALSE(item("&Align")->isVisible());  // the grid submenu stays hidden
    Layout().PopupMenu()->hide();
    // Placing selects the label, which gives CopyObjects something to copy. The second press again
    // misses the label, at 100..159 by 400..419, and must leave the selection alone for Copy to be
    // enabled.
    Layout().PlaceLabel(QStringLiteral("A"), QString(), 100, 400, 20, 60);
    Layout().CopyObjects();
    Send(QEvent::MouseButtonPress, QPoint(300, 400), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    EXPECT_TRUE(item("Cop&y")->isEnabled());
    EXPECT_TRUE(item("&Paste")->isEnabled());
    EXPECT_TRUE(item("&Edit Caption")->isEnabled());
    Layout().PopupMenu()->hide();
    item("&Paste")->trigger();
    EXPECT_EQ(Layout().GetControlCount(), 2);
}

TEST_F(MrwLayoutSections, AMarginChangeShiftsWhatLiesBeyondIt) {
    Layout().PlaceLabel(QStringLiteral("A"), QString(), 100, 400, 20, 60);
    Layout().PlaceLabel(QStringLiteral("Above"), QString(), 50, 200, 20, 60);
    Layout().PlaceGuide(mrwGuideVerticle, 200);
    Layout().PlaceGuide(mrwGuideHorizontal, 300);
    Layout().IsChanged = false;
    // Whatever lies at 300 or further down moves down by 10, and whatever lies at 100 or further
    // right moves right by 5. The two directions are judged separately.
    Layout().AdjustTopLeft(300, 10, 5, 100);
    // The label's left is exactly at the limit of 100 and still moves, to 105; its top goes from
    // 400 to 410. "Above" lies before both limits and stays.
    EXPECT_EQ(QPoint(Object(QStringLiteral("A")).Left, Object(QStringLiteral("A")).Top), QPoint(105, 410));
    EXPECT_EQ(QPoint(Object(QStringLiteral("Above")).Left, Object(QStringLiteral("Above")).Top), QPoint(50, 200));
    // The lines at 150 and 250 are above the limit of 300 and stay; the three below it move down
    // by 10.
    EXPECT_EQ(Bands(Layout()), (SlotTops{{0, 150}, {1, 250}, {12, 360}, {27, 460}, {28, 560}}));
    for (const TMrwGuide* g : Layout().Guides()) {
        // A guide moves in one direction only: the vertical one from 200 to 205 across, the
        // horizontal one from 300 to 310 down. Its other coordinate stays 0.
        if (g->Mode == mrwGuideVerticle) EXPECT_EQ(QPoint(g->Left, g->Top), QPoint(205, 0));
        else EXPECT_EQ(QPoint(g->Left, g->Top), QPoint(0, 310));
    }
    EXPECT_TRUE(Layout().IsChanged);
}

TEST_F(MrwLayoutObjectsPlacing, EachPaletteToolPlacesItsObject) {
    // Replaces the question for a file, so that the Image tool below gets an empty answer and
    // places nothing.
    Layout().ChooseImageFile = [] { return QString(); };  // the image's question is cancelled
    const struct {
        const char* tool;
        const char* name;
        TMrwLayoutObject type;
        QSize size;
        const char* caption;
    } cases[] = {
        {"Label", "Label", mrwLayoutLabel, {130, 18}, ""},           {"Label", "Label1", mrwLayoutLabel, {130, 18}, ""},
        {"Date", "Date", mrwLayoutLabel, {130, 18}, "@Date"},        {"Time", "Time", mrwLayoutLabel, {130, 18}, "@Time"},
        {"Page Number", "PageNo", mrwLayoutLabel, {130, 18}, "@PageNo"},
        {"Page Count", "PageCount", mrwLayoutLabel, {130, 18}, "@PageCount"},
        {"Memo", "Memo", mrwLayoutMemo, {200, 100}, nullptr},        {"Rectangle", "Rectangle", mrwLayoutRectangle, {180, 80}, nullptr},
        {"Circle", "Circle", mrwLayoutCircle, {80, 80}, nullptr},
        {"Horizontal Line", "Horizontal Line", mrwLayoutHorzLine, {300, 14}, nullptr},
        {"Vertical Line", "Vertical Line", mrwLayoutVertLine, {14, 300}, nullptr},
    };
    // The objects stay on the page from case to case, which is why the second "Label" comes out as
    // "Label1": a tool's name is used as it stands while free and numbered after that.
    for (const auto& c : cases) {
        const QString name = Layout().PlaceFromButton(QString::fromLatin1(c.tool), 40, 300);
        ASSERT_EQ(name, QString::fromLatin1(c.name)) << c.tool;
        const TMrwControl& o = Object(name);
        EXPECT_EQ(o.ObjectType, c.type) << c.tool;
        EXPECT_EQ(o.Bounds(), QRect(QPoint(40, 300), c.size)) << c.tool;
        // A null caption marks a kind that is not a label; the test keeps such objects from being
        // cast to one.
        if (c.caption) EXPECT_EQ(static_cast<const TMrwLabel&>(o).Caption, QString::fromLatin1(c.caption));
    }
    EXPECT_EQ(Layout().PlaceFromButton(QStringLiteral("Image"), 40, 300), QString());
    EXPECT_EQ(Layout().PlaceFromButton(QStringLiteral("Bar Code"), 40, 300), QString());
    // The cancelled image and the bar code both return an empty name, and neither shows a message.
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(MrwLayoutObjectsPlacing, DroppedFieldsBecomeLabelsWithCaptionsAndCalculations) {
    TmpqFont list;
    list.Name = QStringLiteral("Verdana");
    list.Size = 9;
    // The 1 asks for a sum and true for a caption label with each field. Two fields thus give four
    // labels, one under the other in steps of 20 from the drop point: 300, 320, 340 and 360.
    Layout().DropFields({QStringLiteral("AMOUNT"), QStringLiteral("NAME")}, 1, true, list, QPoint(50, 300));
    const struct {
        const char* name;
        const char* caption;
        int top;
        quint8 style;
    } cases[] = {{"AMOUNT Caption", "AMOUNT", 300, mpqFontBold}, {"AMOUNT", "@Sum([AMOUNT])", 320, 0},
                 {"NAME Caption", "NAME", 340, mpqFontBold},     {"NAME", "@Sum([NAME])", 360, 0}};
    for (const auto& c : cases) {
        const auto& label = static_cast<const TMrwLabel&>(Object(QString::fromLatin1(c.name)));
        EXPECT_EQ(label.Caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(label.Bounds(), QRect(50, c.top, 130, 18)) << c.name;
        EXPECT_EQ(label.Font.Name, QStringLiteral("Verdana"));
        // The labels take over the font of the list, but only the caption is made bold.
        EXPECT_EQ(label.Font.Style, c.style) << c.name;
    }
    // With 0 there is no calculation and the label shows the field in brackets; with false there
    // is no caption label.
    Layout().DropFields({QStringLiteral("ZIP")}, 0, false, list, QPoint(400, 300));
    EXPECT_EQ(static_cast<const TMrwLabel&>(Object(QStringLiteral("ZIP"))).Caption, QStringLiteral("[ZIP]"));
    // A drop replaces the selection instead of joining it: the four labels dropped before are no
    // longer selected, only the new one is.
    EXPECT_EQ(Layout().SelectedCount(), 1);
}
