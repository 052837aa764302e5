/*
 * Checks a report built in memory: which numbered slot a band lands in, where the bands stack,
 * which bands are refused and how objects are looked up. The tests build the reports by calls such
 * as AddSection and AddLabel, with no report file or query behind them. The fixture answers
 * message boxes with OK through a dialog hook and reads the recorded texts back, so that a refusal
 * can be checked by its return value of -1 and by its wording. Layouts are compared as one string
 * of slot and position pairs.
 */
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/report/Report.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ReportDocumentTest : public ::testing::Test {
protected:
    // With this handler a message box is answered at once, so a refused call returns to the test
    // and does not wait for a click.
    void SetUp() override {
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    }
    QStringList Messages() const {
        QStringList texts;
        for (const auto& shown : TDialogTestHook::Shown())
            texts << shown.text;
        return texts;
    }
    // The newest message stands last in the list. An empty list gives an empty string, since
    // last() may not be called on it.
    QString LastMessage() const { return Messages().isEmpty() ? QString() : Messages().last(); }
    // Writes the active bands in slot order as "slot@position": a band in slot 0 ending at 150 and
    // one in slot 1 ending at 250 give "0@150" and "1@250". Inactive slots are left out.
    QStringList ActiveSlots(const TmrwReport& report) const {
        QStringList active;
        for (int i = 0; i < report.SectionCount(); ++i)
            if (report.Section(i)->IsActive)
                active << QStringLiteral("%1@%2").arg(i).arg(report.Section(i)->Position);
        return active;
    }
    TDialogTestScope dialogs_;
};

}  // namespace

TEST_F(ReportDocumentTest, TheDefaultBandsStackInTheirSlots) {
    TmrwReport report;
    EXPECT_TRUE(ActiveSlots(report).isEmpty()) << "a new report has no band";
    report.ClearSections(true);
    // A position is the lower edge of its band, counted from the top of the report with the band's
    // own height included. Slot order is therefore also the order down the page.
    EXPECT_EQ(ActiveSlots(report).join(u' '), QStringLiteral("0@150 1@250 12@350 27@450 28@550"));
    for (int slot = 0; slot < report.SectionCount(); ++slot) {
        EXPECT_EQ(report.Section(slot)->SectionIndex, slot);
        // Slots 2 to 11 and 17 to 26 mirror each other through 28 - slot, so 2 pairs with 26 and
        // 11 with 17. The outer pairs break that formula, being 0 with 27 and 1 with 28, and the
        // detail slots 12 to 16 have no partner.
        EXPECT_EQ(PartnerSection(slot), slot == 0 ? 27 : slot == 27 ? 0 : slot == 1 ? 28 : slot == 28 ? 1
                                        : slot >= 12 && slot <= 16 ? -1 : 28 - slot);
    }
    // Slots run from 0 to 28; an index past the end gives null.
    EXPECT_EQ(report.Section(29), nullptr);
}

TEST_F(ReportDocumentTest, AddSectionFindsTheSlotOfEachBand) {
    struct Step {
        TmpqSectionType type;
        TmpqSectionMode mode;
        const char* field;
        int slot;
    };
    // The steps of a case run in order on one report, so an expected slot depends on the steps
    // before it. A slot of -1 means the band is refused.
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Group headers fill upward from 2 and footers downward from 26, unless the partner of the
    // same field is already there. In the third case footer B takes 26 and thereby keeps 28 - 26 =
    // 2 for its header; header A has to pass over 2 and takes 3, and header B then gets 2. Field
    // names match regardless of case, so "a" finds the band of "A".
    const Case cases[] = {
        {"headers take the next slots, footers mirror them",
         {{mpqGroup, mpqHeader, "A", 2}, {mpqGroup, mpqHeader, "B", 3}, {mpqGroup, mpqFooter, "B", 25}, {mpqGroup, mpqFooter, "a", 26}}},
        {"a footer first takes the outermost slot, its header the mirror",
         {{mpqGroup, mpqFooter, "A", 26}, {mpqGroup, mpqHeader, "A", 2}}},
        {"a header whose footer exists lands in the footer's mirror, past a free slot taken later",
         {{mpqGroup, mpqFooter, "B", 26}, {mpqGroup, mpqHeader, "A", 3}, {mpqGroup, mpqHeader, "B", 2}}},
        {"a second header for a field", {{mpqGroup, mpqHeader, "A", 2}, {mpqGroup, mpqHeader, "a", -1}}},
        {"a second report header", {{mpqReport, mpqHeader, "", 0}, {mpqReport, mpqHeader, "", -1}}},
        {"a sixth detail band",
         {{mpqDetail, mpqHeader, "", 12}, {mpqDetail, mpqHeader, "", 13}, {mpqDetail, mpqHeader, "", 14},
          {mpqDetail, mpqHeader, "", 15}, {mpqDetail, mpqHeader, "", 16}, {mpqDetail, mpqHeader, "", -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TmrwReport report;
        for (const Step& s : c.steps)
            EXPECT_EQ(report.AddSection(s.type, s.mode, 20, QString::fromLatin1(s.field)), s.slot) << s.field;
    }
    // The messages of a full range name the band.
    TmrwReport report;
    report.AddSection(mpqGroup, mpqHeader, 20, QStringLiteral("A"));
    report.AddSection(mpqGroup, mpqHeader, 20, QStringLiteral("A"));
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: The maximum number of Group Headers for the [A] field already exist. \r\r"
                                            "This section was not added."));
    // The refused second A used up no slot. A holds 2, and the nine new fields take 3 to 11, which
    // fills the ten group header slots; the next field is refused with the same wording as a
    // repeated one.
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(report.AddSection(mpqGroup, mpqHeader, 20, QStringLiteral("G%1").arg(i)), 3 + i);
    EXPECT_EQ(report.AddSection(mpqGroup, mpqHeader, 20, QStringLiteral("Eleventh")), -1);
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: The maximum number of Group Headers for the [Eleventh] field already exist. \r\r"
                                            "This section was not added."));
    TmrwReport details;
    for (int i = 0; i < 5; ++i)
        details.AddSection(mpqDetail, mpqHeader, 20, QString());
    details.AddSection(mpqDetail, mpqHeader, 20, QString());
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: The maximum number of Detail Sections already exist. \r\rThis section was not added."));
    // The first call succeeds although the detail slots are full, because each kind of band has
    // slots of its own. The second finds the report header taken.
    details.AddSection(mpqReport, mpqHeader, 20, QString());
    details.AddSection(mpqReport, mpqHeader, 20, QString());
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: The maximum number of Report Headers already exist. \r\rThis section was not added."));
}

TEST_F(ReportDocumentTest, AddSectionRefusesBandsThatCannotBe) {
    struct Case {
        TmpqSectionType type;
        TmpqSectionMode mode;
        const char* field;
        const char* message;
    };
    // The group field has to suit the kind of band: page bands may not carry one, and group bands
    // must. A field made of blanks counts as none.
    const Case cases[] = {
        {mpqDetail, mpqFooter, "", "Error: Detail sections cannot have footers."},
        {mpqPage, mpqHeader, "A", "Error: The Report, Page and Detail sections do not use the Group Field value."},
        {mpqGroup, mpqHeader, "  ", "Error: Group sections require a Group Field value."},
    };
    for (const Case& c : cases) {
        // A fresh report for each case, so that an empty slot list proves the refused call left no
        // band behind.
        TmrwReport report;
        EXPECT_EQ(report.AddSection(c.type, c.mode, 20, QString::fromLatin1(c.field)), -1);
        EXPECT_EQ(LastMessage(), QString::fromLatin1(c.message));
        EXPECT_TRUE(ActiveSlots(report).isEmpty()) << "nothing changed";
    }
}

TEST_F(ReportDocumentTest, PositionsAddUpInThirtyTwoBits) {
    // Tall bands stacked past 65535 pixels keep their true edges.
    TmrwReport report;
    // The second edge is 40000 + 40000 = 80000. Held in sixteen bits it would wrap to 14464 and
    // put the page header above the end of the report header.
    report.AddSection(mpqReport, mpqHeader, 40000, QString());
    report.AddSection(mpqPage, mpqHeader, 40000, QString());
    report.AddSection(mpqDetail, mpqHeader, 100, QString());
    EXPECT_EQ(ActiveSlots(report).join(u' '), QStringLiteral("0@40000 1@80000 12@80100"));
}

TEST_F(ReportDocumentTest, ObjectsAreFoundByNameAndKind) {
    TmrwReport report;
    report.AddLabel(QStringLiteral("Total"), QStringLiteral("Total"), 10, 20, 20, 60);
    report.AddMemo(QStringLiteral("Notes"), {QStringLiteral("one"), QStringLiteral("two")}, 10, 40, 40, 200);
    // Objects are numbered in the order they are added, with labels, memos and lines sharing one
    // sequence: label 0, memo 1, so this line is 2.
    EXPECT_EQ(report.AddLine(QStringLiteral("Square"), 0, 0, 5, 5), 2);
    report.AddLine(QStringLiteral("Tall"), 0, 0, 50, 2);
    EXPECT_EQ(report.Object(2)->ObjectType, mpqObjectHorzLine) << "a square line is horizontal";
    EXPECT_EQ(report.Object(3)->ObjectType, mpqObjectVertLine);
    // Names are matched regardless of case.
    EXPECT_EQ(report.LabelByName(QStringLiteral("TOTAL")), report.Object(0));
    EXPECT_EQ(report.LabelByName(QStringLiteral("notes")), report.Object(1)) << "a memo is a label";
    // With errors switched on, a failed lookup throws EmpqError. The message repeats the name as
    // it was asked for, "TOTAL", and not as it was stored.
    try {
        report.MemoByName(QStringLiteral("TOTAL"));
        FAIL() << "a label is no memo";
    } catch (const EmpqError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error: Object Name [TOTAL] is not a Memo object"));
    }
    try {
        report.GetObjectNameIndex(QStringLiteral("Nothing"));
        FAIL();
    } catch (const EmpqError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error: Object Name [Nothing] does not exist"));
    }
    // From here a failed lookup returns null and does not throw. The message about the missing
    // picture file below is still shown.
    report.ShowError = false;
    EXPECT_EQ(report.ShapeByName(QStringLiteral("Nothing")), nullptr);
    EXPECT_EQ(report.Object(9), nullptr);
    EXPECT_EQ(report.AddImage(QStringLiteral("Logo"), QStringLiteral("/no/such/logo.bmp"), 0, 0, 10, 10), -1);
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: Cannot find /no/such/logo.bmp."));
    EXPECT_EQ(report.AddImageFromStream(QStringLiteral("Logo"), nullptr, 0, 0, 10, 10), -1);
}
