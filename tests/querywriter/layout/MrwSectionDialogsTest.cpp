// The section wizard and the section editor on a layout with its default sections: what they enable,
// what they refuse, what the wizard sums up and what both change on the layout.
#include "LayoutTestSupport.h"
#include "querywriter/controls/MpqSpinEdit.h"
#include "querywriter/layout/MrwAddSection.h"
#include "querywriter/layout/MrwEditSection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

namespace {
// Texts come back in row order, so comparing the result also checks how the list is sorted.
QStringList Items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}
// The earlier selection is dropped first, so a call replaces it. The rows keep their list order
// whatever the order of the names, and a name that is not in the list selects nothing without any
// failure.
void Choose(QListWidget* list, const QStringList& names) {
    list->clearSelection();
    for (int i = 0; i < list->count(); ++i)
        if (names.contains(list->item(i)->text())) list->item(i)->setSelected(true);
}
}  // namespace

// The case table's lambdas reach the layout through a SectionWizard reference. C++ refuses a
// protected member of the base used that way from a derived test class, so the helpers and the
// using-declaration are public.
class SectionWizard : public LayoutFixture {
public:
    using LayoutFixture::Layout;
    void SetUp() override {
        LayoutFixture::SetUp();
        Hook();
    }
    // The callbacks belong to the layout object, not to the fixture, so a test that replaces
    // layout_ has to call this again before it opens the wizard.
    void Hook() {
        Layout().OnRequestFields = [](int mode, QStringList& list) {
            // Only mode 71 gets an answer. For another mode the list stays as the caller passed
            // it.
            if (mode == 71) list = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
        };
        Layout().OnRequestHelp = [this](int context) { help_ << context; };
    }
    // ForLayout gives the same dialog for the same layout, so a second Open restarts the first
    // wizard rather than making another. The fields are loaded before the dialog is shown, which
    // fills srcList with the four names from the hook.
    TfrmMrwAddSection& Open() {
        TfrmMrwAddSection& w = TfrmMrwAddSection::ForLayout(Layout());
        w.LoadAvailableFields();
        w.show();
        return w;
    }
    // The names run from G0 to G(count-1), so no two groups share a field and none collides with
    // the fields A to D. A failed ASSERT_GE leaves only this helper: the test is marked as failed
    // but its caller goes on.
    void AddGroups(int count) {
        for (int i = 0; i < count; ++i) ASSERT_GE(Layout().AddSection(mrwGroup, mrwHeader, QStringLiteral("G%1").arg(i), 40), 0);
    }
    // Every line label is read, used or not, so an expected list needs an empty string for each
    // unused line.
    QStringList Lines(const TfrmMrwAddSection& w) const {
        QStringList out;
        for (QLabel* l : w.lblLines) out << l->text();
        return out;
    }
    QList<int> help_;
};

// The default layout has one detail section and no group. The cases sit on both sides of the
// limits of ten groups and five details, and show that report and page boxes open up only when
// their sections are gone.
TEST_F(SectionWizard, StartEnablesOnlyWhatTheLayoutCanStillTake) {
    struct Case {
        const char* name;
        std::function<void(SectionWizard&)> prepare;
        // One flag stands for a header box and its footer box, which are expected to agree in each
        // case.
        bool report, page, group, detail;
    };
    const Case cases[] = {
        {"defaults", [](SectionWizard&) {}, false, false, true, true},
        {"report sections gone",
         [](SectionWizard& t) {
             ASSERT_TRUE(t.Layout().DeleteSection(27, false));
             ASSERT_TRUE(t.Layout().DeleteSection(0, false));
         },
         true, false, true, true},
        {"nine groups", [](SectionWizard& t) { t.AddGroups(9); }, false, false, true, true},
        {"ten groups", [](SectionWizard& t) { t.AddGroups(10); }, false, false, false, true},
        {"four details",
         [](SectionWizard& t) {
             // The default detail and these three make four, one short of the limit, so the box
             // stays enabled.
             for (int i = 0; i < 3; ++i) ASSERT_GE(t.Layout().AddSection(mrwDetail, mrwHeader, QString(), 40), 0);
         },
         false, false, true, true},
        {"five details",
         [](SectionWizard& t) {
             // One default detail and four more make five, which is the limit, so the box is
             // disabled.
             for (int i = 0; i < 4; ++i) ASSERT_GE(t.Layout().AddSection(mrwDetail, mrwHeader, QString(), 40), 0);
         },
         false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sections added by one case would count against the limits of the next, so each starts
        // from a new layout with default sections. The new object has no callbacks yet, hence Hook
        // before Open asks for the fields.
        layout_ = std::make_unique<TMrwLayout>();
        Layout().ResetLayout(true);
        Hook();
        c.prepare(*this);
        TfrmMrwAddSection& w = Open();
        EXPECT_EQ(w.nbkLayout->currentIndex(), 0);
        EXPECT_EQ(w.IconCaption, QStringLiteral("Add Sections"));
        EXPECT_EQ(w.chkReportHeader->isEnabled(), c.report);
        EXPECT_EQ(w.chkReportFooter->isEnabled(), c.report);
        EXPECT_EQ(w.chkPageHeader->isEnabled(), c.page);
        EXPECT_EQ(w.chkPageFooter->isEnabled(), c.page);
        EXPECT_EQ(w.chkGroupHeader->isEnabled(), c.group);
        EXPECT_EQ(w.chkGroupFooter->isEnabled(), c.group);
        EXPECT_EQ(w.chkDetail->isEnabled(), c.detail);
        EXPECT_FALSE(w.cmdBack->isEnabled());
        EXPECT_EQ(w.cmdNext->text(), QStringLiteral("&Next >"));
        EXPECT_EQ(Items(w.srcList), (QStringList{"A", "B", "C", "D"}));
        // Nothing has been chosen yet, so there is nothing to take back.
        EXPECT_FALSE(w.cmdRemoveOne->isEnabled());
        EXPECT_FALSE(w.cmdRemoveAll->isEnabled());
        w.hide();
    }
}

TEST_F(SectionWizard, RefusalsNameTheProblemAndKeepThePage) {
    // Nine groups leave room for exactly one: two chosen fields would make 11 and are refused, one
    // makes 10 and passes.
    AddGroups(9);
    TfrmMrwAddSection& w = Open();
    ResetDialogs();
    w.cmdNext->click();
    w.chkGroupFooter->setChecked(true);
    // A footer box without its header box is the second refusal. The page index is checked once
    // after both clicks, since neither may leave page 0.
    w.cmdNext->click();
    EXPECT_EQ(w.nbkLayout->currentIndex(), 0);
    w.chkGroupHeader->setChecked(true);
    w.cmdNext->click();
    // Page 1 belongs to the detail box, which is unchecked here, so the wizard goes from 0 to 2.
    ASSERT_EQ(w.nbkLayout->currentIndex(), 2);
    EXPECT_EQ(w.IconCaption, QStringLiteral("Add Groups"));
    EXPECT_EQ(w.lblGroupCount->text(), QStringLiteral("A report can have up to 10 Groups. The current report has 9 Groups."));
    w.cmdNext->click();
    Choose(w.srcList, {"A", "B"});
    w.cmdAddOne->click();
    w.cmdNext->click();
    EXPECT_EQ(w.nbkLayout->currentIndex(), 2);
    EXPECT_EQ(Messages(), (QStringList{"Error: Check one or more sections before pressing Next.",
                                       "Error: Cannot add Group Footers without Group Headers.",
                                       "Error: Select one or more fields before pressing Next.",
                                       "Error: Cannot exceed 10 Groups."}));
    // One field less fits.
    Choose(w.dstList, {"B"});
    w.cmdRemoveOne->click();
    w.cmdNext->click();
    EXPECT_EQ(w.nbkLayout->currentIndex(), 3);
    // Still the four refusals from above, so the accepted step showed no message of its own.
    EXPECT_EQ(Messages().size(), 4);
}

TEST_F(SectionWizard, APageFooterAloneGoesStraightToFinishAndBack) {
    // Slot 28 holds the page footer. With it gone the box becomes available, while the page header
    // is still there.
    ASSERT_TRUE(Layout().DeleteSection(28, false));
    TfrmMrwAddSection& w = Open();
    ASSERT_TRUE(w.chkPageFooter->isEnabled());
    w.chkPageFooter->setChecked(true);
    w.cmdNext->click();
    ASSERT_EQ(w.nbkLayout->currentIndex(), 3);
    EXPECT_EQ(w.IconCaption, QStringLiteral("Finish"));
    EXPECT_EQ(w.cmdNext->text(), QStringLiteral("&Finish"));
    EXPECT_EQ(w.lblSummary->text(), QStringLiteral("You have requested to add 1 section, as follows:"));
    EXPECT_EQ(Lines(w), (QStringList{"1 Page Footer", "", "", ""}));
    // Back retraces the pages that were really shown: neither the detail page nor the fields page
    // was needed, so it leads from 3 to 0.
    w.cmdBack->click();
    EXPECT_EQ(w.nbkLayout->currentIndex(), 0);
    // The box is still checked after Back, so the first click returns to the finish page and the
    // second, now on the Finish button, adds the section and closes the dialog.
    w.cmdNext->click();
    w.cmdNext->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Added());
    ASSERT_NE(Layout().Sections[28].Section, nullptr);
    EXPECT_EQ(Layout().GetSectionHeight(28), 50);
}

TEST_F(SectionWizard, ReportBoxesAndTwoGroupsWithFootersMakeSixSections) {
    ASSERT_TRUE(Layout().DeleteSection(27, false));
    ASSERT_TRUE(Layout().DeleteSection(0, false));
    TfrmMrwAddSection& w = Open();
    for (QCheckBox* b : {w.chkReportHeader, w.chkReportFooter, w.chkGroupHeader, w.chkGroupFooter}) b->setChecked(true);
    w.cmdNext->click();
    ASSERT_EQ(w.nbkLayout->currentIndex(), 2);
    Choose(w.srcList, {"A", "B"});
    w.cmdAddOne->click();
    w.cmdNext->click();
    ASSERT_EQ(w.nbkLayout->currentIndex(), 3);
    // One report header, one report footer, two group headers and two group footers make six. The
    // boxes are checked once but count per chosen field.
    EXPECT_EQ(w.lblSummary->text(), QStringLiteral("You have requested to add 6 sections, as follows:"));
    EXPECT_EQ(Lines(w), (QStringList{"1 Report Header and 1 Report Footer", "2 Group Headers and 2 Group Footers", "", ""}));
    // Back goes through the fields page, which skipped the detail page on the way in.
    w.cmdBack->click();
    EXPECT_EQ(w.nbkLayout->currentIndex(), 2);
    w.cmdBack->click();
    EXPECT_EQ(w.nbkLayout->currentIndex(), 0);
    // The three clicks go from page 0 to 2, from 2 to 3, and then finish. Nothing is chosen again,
    // so the six new sections show that Back kept both the boxes and the fields.
    w.cmdNext->click();
    w.cmdNext->click();
    w.cmdNext->click();
    // Of the five default sections two were deleted above, which leaves three.
    EXPECT_EQ(Layout().GetSectionCount(), 3 + 6);
    EXPECT_EQ(Layout().GetSectionHeight(0), 100 - 29);
    EXPECT_EQ(Layout().GetSectionHeight(27), 50);
    // Footers fill their slots downwards while headers fill theirs upwards from 2, so the outer
    // group A ends last, in slot 26, and B closes inside it in slot 25.
    EXPECT_EQ(Layout().GetSectionIndex(mrwGroup, mrwFooter, QStringLiteral("A")), 26);
    EXPECT_EQ(Layout().GetSectionIndex(mrwGroup, mrwFooter, QStringLiteral("B")), 25);
}

// Fields chosen together keep their list order: the first chosen is the outermost group.
TEST_F(SectionWizard, FieldsChosenTogetherKeepTheirOrderAndTheFirstIsOutermost) {
    TfrmMrwAddSection& w = Open();
    w.chkGroupHeader->setChecked(true);
    w.cmdNext->click();
    Choose(w.srcList, {"A", "B", "C"});
    w.cmdAddOne->click();
    EXPECT_EQ(Items(w.dstList), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(Items(w.srcList), QStringList{"D"});
    EXPECT_EQ(w.srcList->currentRow(), 0);  // the last item once the list became shorter
    EXPECT_TRUE(w.cmdRemoveOne->isEnabled());
    // The remaining field is appended behind the three already chosen and does not disturb their
    // order.
    w.cmdAddAll->click();
    EXPECT_EQ(Items(w.dstList), (QStringList{"A", "B", "C", "D"}));
    EXPECT_FALSE(w.cmdAddOne->isEnabled());
    Choose(w.dstList, {"D"});
    w.cmdRemoveOne->click();
    w.cmdNext->click();
    // Only the header box is checked, so three fields make three sections and no footers.
    EXPECT_EQ(w.lblSummary->text(), QStringLiteral("You have requested to add 3 sections, as follows:"));
    w.cmdNext->click();
    EXPECT_EQ(Layout().Sections[2].GroupField, QStringLiteral("A"));
    EXPECT_EQ(Layout().Sections[3].GroupField, QStringLiteral("B"));
    EXPECT_EQ(Layout().Sections[4].GroupField, QStringLiteral("C"));
    EXPECT_EQ(Layout().GetSectionHeight(2), 100);
}

TEST_F(SectionWizard, TheDetailBoxAllowsFiveLessThePresentOnes) {
    // With the default detail this makes two, so 5 - 2 = 3 may still be added.
    ASSERT_GE(Layout().AddSection(mrwDetail, mrwHeader, QString(), 40), 0);
    TfrmMrwAddSection& w = Open();
    EXPECT_EQ(w.DetailCount, 2);
    w.chkDetail->setChecked(true);
    w.cmdNext->click();
    ASSERT_EQ(w.nbkLayout->currentIndex(), 1);
    EXPECT_EQ(w.IconCaption, QStringLiteral("Add Detail"));
    EXPECT_EQ(w.lblDetailCount->text(), QStringLiteral("A report can have up to 5 Detail sections. The current report has 2 Detail sections."));
    EXPECT_EQ(w.spnDetail->MaxValue(), 3);
    // A value above the maximum is cut to it without a message, so 9 becomes 3.
    w.spnDetail->SetValue(9);
    EXPECT_EQ(w.spnDetail->Value(), 3);
    w.cmdNext->click();
    ASSERT_EQ(w.nbkLayout->currentIndex(), 3);
    EXPECT_EQ(Lines(w)[0], QStringLiteral("3 Detail Sections"));
    w.cmdBack->click();
    EXPECT_EQ(w.nbkLayout->currentIndex(), 1);
    w.cmdNext->click();
    w.cmdNext->click();
    // Five default sections, the detail added at the start and the three from the wizard make
    // nine.
    EXPECT_EQ(Layout().GetSectionCount(), 5 + 1 + 3);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(SectionWizard, CancelAddsNothingAndHelpAsksForItsContext) {
    TfrmMrwAddSection& w = Open();
    // Something is checked so that Cancel has a request to drop.
    w.chkGroupHeader->setChecked(true);
    w.cmdHelp->click();
    w.cmdCancel->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Added());
    EXPECT_EQ(Layout().GetSectionCount(), 5);
    EXPECT_EQ(help_, QList<int>{74});
    // Shown again, it starts over on the first page with nothing checked.
    Open();
    EXPECT_FALSE(w.chkGroupHeader->isChecked());
    EXPECT_EQ(&TfrmMrwAddSection::ForLayout(Layout()), &w);
}

// It builds on the wizard's fixture for the field callback, as the editor's field list needs the
// names A to D.
class SectionEditor : public SectionWizard {
protected:
    // The same dialog comes back for the same layout, so a reference from an earlier call shows
    // the newly prepared slot too. EXPECT is used because gtest's ASSERT macros need a function
    // that returns void.
    TfrmMrwEditSection& Edit(int slot) {
        TfrmMrwEditSection& e = TfrmMrwEditSection::ForLayout(Layout());
        EXPECT_TRUE(e.Prepare(slot));
        e.show();
        return e;
    }
};

TEST_F(SectionEditor, ShowsWhatTheSlotKindAllows) {
    // The lower-case name is deliberate: it has to find the listed B further down.
    const int group = Layout().AddSection(mrwGroup, mrwHeader, QStringLiteral("b"), 40);
    const struct {
        int slot;
        bool footerBox, footer, groupBox;
    } cases[] = {{0, true, true, false}, {12, false, false, false}, {28, false, false, false}, {group, true, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        TfrmMrwEditSection& e = Edit(c.slot);
        // Qt reports a child of a hidden window as not visible, so these checks depend on Edit
        // having shown the dialog.
        EXPECT_EQ(e.chkFooter->isVisible(), c.footerBox);
        EXPECT_EQ(e.chkFooter->isChecked(), c.footer);
        EXPECT_EQ(e.grpGroup->isVisible(), c.groupBox);
        e.hide();
    }
    TfrmMrwEditSection& e = Edit(group);
    EXPECT_EQ(e.cmbValue->currentText(), QStringLiteral("B"));  // the listed field, matched ignoring case
    EXPECT_FALSE(e.chkNewPageNo->isEnabled());
    // Prepare is called directly because Edit expects it to succeed.
    EXPECT_FALSE(TfrmMrwEditSection::ForLayout(Layout()).Prepare(5));  // an empty slot
}

TEST_F(SectionEditor, SwitchesAreWrittenOnOk) {
    const int slot = Layout().AddSection(mrwGroup, mrwHeader, QStringLiteral("A"), 40);
    TfrmMrwEditSection& e = Edit(slot);
    e.chkPrint->setChecked(true);
    e.chkNewPage->setChecked(true);
    e.chkNewPageNo->setChecked(true);
    e.chkRepeatGroupHeader->setChecked(true);
    e.cmdOK->click();
    ASSERT_EQ(e.result(), QDialog::Accepted);
    // The flag is cleared between OK and Apply, so it can only be set again by Apply, which does
    // the writing.
    Layout().IsChanged = false;
    e.Apply();
    // This refers to the layout's own record, so the checks after the second Apply read the new
    // values through it.
    const TMrwSectionRecord& r = Layout().Sections[size_t(slot)];
    // This box is stored inverted: checked means that the section is not printed.
    EXPECT_FALSE(r.PrintSection);
    EXPECT_TRUE(r.NewPage);
    EXPECT_TRUE(r.NewPageNo);
    EXPECT_TRUE(r.RepeatGroupHeader);
    EXPECT_TRUE(Layout().IsChanged);

    // Unchecking the new-page box also unchecks the page-number box.
    Edit(slot).chkNewPage->setChecked(false);
    EXPECT_FALSE(e.chkNewPageNo->isChecked());
    EXPECT_FALSE(e.chkNewPageNo->isEnabled());
    e.cmdOK->click();
    e.Apply();
    EXPECT_FALSE(r.NewPage);
    EXPECT_FALSE(r.NewPageNo);
}

TEST_F(SectionEditor, AFooterIsAddedAtFiftyAndRemovedOnlyWhenConfirmed) {
    const int slot = Layout().AddSection(mrwGroup, mrwHeader, QStringLiteral("A"), 40);
    TfrmMrwEditSection& e = Edit(slot);
    e.chkFooter->setChecked(true);
    e.cmdOK->click();
    e.Apply();
    const int footer = Layout().GetSectionIndex(mrwGroup, mrwFooter, QStringLiteral("A"));
    ASSERT_EQ(footer, 26);
    EXPECT_EQ(Layout().GetSectionHeight(footer), 50);

    // Five units below the footer's top puts the label inside the footer, so it has to disappear
    // together with it.
    Layout().PlaceLabel(QStringLiteral("InFooter"), QStringLiteral("x"), 10, Layout().GetSectionTop(footer) + 5, 20, 60);
    // The No case has to come first, because it leaves the footer in place for the Yes case to
    // remove.
    struct {
        TModalResult answer;
        bool kept;
    } answers[] = {{mrNo, true}, {mrYes, false}};
    for (const auto& a : answers) {
        // Each round expects exactly one question, so what the previous round recorded must go
        // first.
        ResetDialogs();
        TDialogTestHook::SetHandler([&](const TDialogRequest& r) -> std::optional<TDialogAnswer> {
            return TDialogAnswer{r.type == mtConfirmation ? a.answer : mrOk, {}};
        });
        TfrmMrwEditSection& again = Edit(slot);
        ASSERT_TRUE(again.chkFooter->isChecked());
        again.chkFooter->setChecked(false);
        again.cmdOK->click();
        EXPECT_EQ(Messages(), QStringList{"Delete section footer and all its objects?"});
        // Answering No does not keep the dialog open. It checks the footer box again and accepts,
        // so Apply finds nothing to delete.
        EXPECT_EQ(again.result(), QDialog::Accepted);
        EXPECT_EQ(again.chkFooter->isChecked(), a.kept);
        again.Apply();
        EXPECT_EQ(Layout().Sections[size_t(footer)].Section != nullptr, a.kept);
        EXPECT_EQ(Layout().ObjectByName(QStringLiteral("InFooter")) != nullptr, a.kept);
    }
}

TEST_F(SectionEditor, AGroupFieldChangesWithItsFooterButNotForCaseAlone) {
    const int slot = Layout().AddSection(mrwGroup, mrwHeader, QStringLiteral("a"), 40);
    ASSERT_EQ(Layout().AddSection(mrwGroup, mrwFooter, QStringLiteral("a"), 40), 26);
    TfrmMrwEditSection& e = Edit(slot);
    ASSERT_EQ(e.cmbValue->currentText(), QStringLiteral("A"));
    Layout().IsChanged = false;
    // The combo box shows A for the stored a. The two differ only in case, so Apply leaves the
    // stored spelling alone in both header and footer.
    e.cmdOK->click();
    e.Apply();
    EXPECT_EQ(Layout().Sections[size_t(slot)].GroupField, QStringLiteral("a"));
    EXPECT_EQ(Layout().Sections[26].GroupField, QStringLiteral("a"));

    Edit(slot).cmbValue->setCurrentText(QStringLiteral("C"));
    e.cmdOK->click();
    e.Apply();
    EXPECT_EQ(Layout().Sections[size_t(slot)].GroupField, QStringLiteral("C"));
    // The footer is tied to its header by the field name, so both must change together or the pair
    // would be split.
    EXPECT_EQ(Layout().Sections[26].GroupField, QStringLiteral("C"));
    EXPECT_TRUE(Messages().isEmpty());
}
