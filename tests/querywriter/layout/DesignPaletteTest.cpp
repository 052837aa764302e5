// The page designer palette on a layout shown offscreen: the section list with its nesting, the
// property passes over the selection, typing and choosing values, renaming, placing from the tools
// and dropping fields, and how the report designer window opens, hides and shows it.
#include "LayoutTestSupport.h"
#include "querywriter/designer/MpqMenu.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/designer/MrwReportDesigner.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/layout/MrwDesignPalette.h"
#include "querywriter/report/Report.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QListWidget>
#include <QCheckBox>
#include <QTest>
#include <QToolButton>

#include "querywriter/layout/MrwAddSection.h"
#include "querywriter/layout/MrwEditSection.h"
#include <QPushButton>
#include "support/ModalDialogDriver.h"

namespace {

class DesignPaletteTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        layout_->show();
        TfrmMrwDesign::Install(layout_.get());
        layout_->OnRequestFields = [](int, QStringList& list) { list = {QStringLiteral("AMOUNT"), QStringLiteral("LAST_NAME")}; };
    }
    TfrmMrwDesign& Palette() { return *TfrmMrwDesign::SetDesigner(layout_.get(), mrwDesignerShow); }
    // The first and second columns of the section grid's filled rows.
    static QStringList Rows(QTableWidget* grid, int column) {
        QStringList out;
        for (int r = 0; r < grid->rowCount() && !grid->item(r, 0)->text().isEmpty(); ++r) out << grid->item(r, column)->text();
        return out;
    }
    void Select(std::initializer_list<const char*> names) {
        Layout().ScanControls(mrwScanSelectNone);
        for (const char* n : names) Layout().SelectObject(QString::fromLatin1(n));
        Palette().Synchronize();
        Palette().tabMain->setCurrentIndex(mrwPaletteCustomize);
    }
    int RowOf(const QString& property) {
        QTableWidget* g = Palette().grdValues;
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0)->text() == QStringLiteral("   ") + property) return r;
        return -1;
    }
};

TEST_F(DesignPaletteTest, SectionRowsShowTheirNestingAndSuppression) {
    Layout().ResetLayout(false);
    Layout().AddSection(mrwGroup, mrwHeader, QStringLiteral("X"), 50);
    Layout().AddSection(mrwDetail, mrwHeader, QString(), 50);
    Layout().AddSection(mrwGroup, mrwFooter, QStringLiteral("X"), 50);
    TfrmMrwDesign& p = Palette();
    p.LoadSections();
    EXPECT_EQ(Rows(p.grdSections, 0), (QStringList{" GH", " D0", " GF"}));
    EXPECT_EQ(Rows(p.grdSections, 1), (QStringList{"Group Header: X", "  Detail 0", "Group Footer: X"}));

    // A page header around them indents each inner row by two more; a suppressed footer says so.
    Layout().AddSection(mrwPage, mrwHeader, QString(), 50);
    Layout().AddSection(mrwPage, mrwFooter, QString(), 50);
    const int footer = Layout().GetSectionIndex(mrwPage, mrwFooter, QString());
    Layout().Sections[size_t(footer)].PrintSection = false;
    p.LoadSections();
    EXPECT_EQ(Rows(p.grdSections, 0), (QStringList{" PH", " GH", " D0", " GF", " PF"}));
    EXPECT_EQ(Rows(p.grdSections, 1), (QStringList{"Page Header", "  Group Header: X", "    Detail 0", "  Group Footer: X",
                                                   "Page Footer (suppressed)"}));
    EXPECT_EQ(p.grdSections->item(4, 2)->text(), QString::number(footer));
}

TEST_F(DesignPaletteTest, ThePropertyPassesFollowTheSelection) {
    Layout().PlaceLabel(QStringLiteral("Label1"), QStringLiteral("A"), 100, 200, 18, 130);
    Layout().PlaceLabel(QStringLiteral("Label2"), QStringLiteral("B"), 100, 240, 18, 130);
    Layout().PlaceRectangle(QStringLiteral("Box"), 300, 200, 80, 180);
    const QStringList dimensions = {" Dimensions", "   Top", "   Left", "   Height", "   Width"};
    const struct {
        std::initializer_list<const char*> selected;
        QStringList rows;
        int tabs;
    } cases[] = {
        {{"Box", "Label1"}, dimensions, 1},
        {{"Label1", "Label2"}, dimensions + QStringList{" Color", "   Background", "   Foreground", " Label", "   Alignment", "   Font"}, 2},
        {{"Label1"}, QStringList{" General", "   Name", "   Type"} + dimensions +
                         QStringList{" Color", "   Background", "   Foreground", " Label", "   Alignment", "   Font"}, 2},
        {{"Box"}, QStringList{" General", "   Name", "   Type"} + dimensions +
                      QStringList{" Color", "   Background", "   Foreground", " Shape", "   Line Style", "   Line Width"}, 1},
    };
    for (const auto& c : cases) {
        Select(c.selected);
        SCOPED_TRACE(c.rows.join(u',').toStdString());
        EXPECT_EQ(Rows(Palette().grdValues, 0), c.rows);
        EXPECT_EQ(Palette().tabValues->count(), c.tabs);
    }
    // One label: its values, and its caption in the caption editor rather than a row.
    Select({"Label1"});
    TfrmMrwDesign& p = Palette();
    EXPECT_EQ(p.grdValues->item(RowOf("Name"), 1)->text(), "Label1");
    EXPECT_EQ(p.grdValues->item(RowOf("Type"), 1)->text(), "Label");
    EXPECT_EQ(p.grdValues->item(RowOf("Top"), 1)->text(), "200");
    EXPECT_EQ(p.grdValues->item(RowOf("Background"), 1)->text(), "White");
    EXPECT_EQ(p.grdValues->item(RowOf("Alignment"), 1)->text(), "Left");
    EXPECT_EQ(p.memCaption->toPlainText(), "A");
    EXPECT_EQ(p.tabValues->tabText(1), "Caption");
    EXPECT_EQ(p.cmbNames->currentText(), "Label1");
}

TEST_F(DesignPaletteTest, RenamingRefusesANameInUseButAcceptsACaseChange) {
    Layout().PlaceLabel(QStringLiteral("Label1"), QString(), 100, 200, 18, 130);
    Layout().PlaceLabel(QStringLiteral("Label2"), QString(), 100, 240, 18, 130);
    TfrmMrwDesign& p = Palette();
    QString answer;
    p.AskName = [&](QString& name) { name = answer; return true; };
    const auto rename = [&](const char* object, const char* to) {
        Select({object});
        answer = QString::fromLatin1(to);
        p.grdValues->setCurrentCell(RowOf("Name"), 1);
        ASSERT_TRUE(p.cmdName->isVisibleTo(&p));
        p.cmdName->click();
    };
    rename("Label2", "label1");
    EXPECT_EQ(Object("Label2").ObjectName, "Label2");
    EXPECT_EQ(Messages(), QStringList{"Error: The object name [label1] is already in use."});
    rename("Label2", "   ");
    EXPECT_EQ(Messages().last(), "Error: Blank object names are not allowed.");
    EXPECT_EQ(Object("Label2").ObjectName, "Label2");

    rename("Label1", "LABEL1");
    EXPECT_EQ(Messages().size(), 2);
    EXPECT_EQ(Layout().Objects().front()->ObjectName, "LABEL1");
    EXPECT_EQ(p.grdValues->item(RowOf("Name"), 1)->text(), "LABEL1");
    EXPECT_NE(p.cmbNames->findText("LABEL1"), -1);
    EXPECT_EQ(p.cmbNames->findText("Label1"), -1);
}

TEST_F(DesignPaletteTest, TheTopCellTakesDigitsOnlyAndMovesTheObjectsAsTyped) {
    Layout().PlaceLabel(QStringLiteral("Label1"), QString(), 100, 200, 18, 130);
    Layout().PlaceLabel(QStringLiteral("Label2"), QString(), 100, 240, 18, 130);
    Select({"Label1", "Label2"});
    TfrmMrwDesign& p = Palette();
    p.grdValues->setCurrentCell(RowOf("Top"), 1);
    auto* edit = p.grdValues->findChild<QLineEdit*>(QStringLiteral("edtValue"));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_EQ(Object("Label1").Top, 200);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QStringLiteral("1"));
    EXPECT_EQ(Object("Label1").Top, 1);
    EXPECT_EQ(Object("Label2").Top, 1);
    QTest::keyClicks(edit, QStringLiteral("a2"));
    EXPECT_EQ(Object("Label1").Top, 12);
    EXPECT_EQ(Object("Label2").Top, 12);
    EXPECT_EQ(edit->text(), "12");
}

TEST_F(DesignPaletteTest, ColoursApplyByNameAndACancelledCustomColourKeepsTheOld) {
    Layout().PlaceLabel(QStringLiteral("Label1"), QString(), 100, 200, 18, 130);
    Select({"Label1"});
    TfrmMrwDesign& p = Palette();
    bool offered = false;
    p.ChooseColor = [&](quint32& color) { offered = true; EXPECT_EQ(color, 0xFFFFFFu); return false; };
    const int background = RowOf("Background");
    p.grdValues->setCurrentCell(background, 1);
    ASSERT_TRUE(p.cmbColor->isVisibleTo(&p));
    emit p.cmbColor->activated(16);
    EXPECT_TRUE(offered);
    auto& label = static_cast<TMrwLabel&>(Object("Label1"));
    EXPECT_EQ(label.Color, 0xFFFFFFu);
    EXPECT_EQ(p.grdValues->item(background, 1)->text(), "White");
    EXPECT_EQ(p.cmbColor->currentText(), "White");

    emit p.cmbColor->activated(p.cmbColor->findText("Navy"));
    EXPECT_EQ(label.Color, 0x800000u);
    p.ChooseColor = [](quint32& color) { color = 0x123456; return true; };
    p.grdValues->setCurrentCell(RowOf("Foreground"), 1);
    emit p.cmbColor->activated(16);
    EXPECT_EQ(label.Font.Color, 0x123456u);
    EXPECT_EQ(p.grdValues->item(RowOf("Foreground"), 1)->text(), "Custom");
}

TEST_F(DesignPaletteTest, DroppedFieldsGetABoldCaptionAndTheirCalculation) {
    TfrmMrwDesign& p = Palette();
    ASSERT_EQ(p.lstFields->count(), 2);
    p.lstFields->item(0)->setSelected(true);
    p.cmbCalculate->setCurrentIndex(p.cmbCalculate->findText("Sum"));
    ASSERT_TRUE(p.chkCaption->isChecked());
    p.DropFieldsAt(QPoint(50, 60));
    auto& caption = static_cast<TMrwLabel&>(Object("AMOUNT Caption"));
    auto& field = static_cast<TMrwLabel&>(Object("AMOUNT"));
    EXPECT_EQ(caption.Caption, "AMOUNT");
    EXPECT_TRUE(caption.Font.Style & mpqFontBold);
    EXPECT_EQ(field.Caption, "@Sum([AMOUNT])");
    EXPECT_FALSE(field.Font.Style & mpqFontBold);
    EXPECT_EQ(QPoint(field.Left, field.Top), QPoint(50, 80));
    EXPECT_NE(p.cmbNames->findText("AMOUNT"), -1);
}

TEST_F(DesignPaletteTest, AToolPlacesItsObjectOnTheNextPressThenThePointerReturns) {
    TfrmMrwDesign& p = Palette();
    auto tool = [&](const char* name) {
        for (QToolButton* b : p.ToolButtons)
            if (b->text() == QLatin1String(name)) return b;
        return static_cast<QToolButton*>(nullptr);
    };
    EXPECT_FALSE(tool("Bar Code")->isVisibleTo(&p));
    tool("Rectangle")->click();
    EXPECT_EQ(p.PlaceTool(), "Rectangle");
    const int before = int(Layout().Objects().size());
    Press(QPoint(120, 300));
    Release(QPoint(120, 300));
    ASSERT_EQ(int(Layout().Objects().size()), before + 1);
    const TMrwControl* placed = Layout().Objects().back();
    EXPECT_EQ(placed->ObjectType, mrwLayoutRectangle);
    EXPECT_EQ(QPoint(placed->Left, placed->Top), QPoint(120, 300));
    EXPECT_TRUE(p.PlaceTool().isEmpty());
    EXPECT_TRUE(tool("Pointer")->isChecked());
    // With Shift the tool stays for another press.
    tool("Label")->click();
    Press(QPoint(120, 400), Qt::ShiftModifier);
    EXPECT_EQ(p.PlaceTool(), "Label");
    EXPECT_EQ(Layout().Objects().back()->ObjectType, mrwLayoutLabel);
}

TEST_F(DesignPaletteTest, TheLayoutsMenuAndTheDesignerWindowOpenHideAndShowIt) {
    // The layout's pop-up items open the palette on their page.
    Layout().PopupMenu()->actions().at(1)->trigger();
    TfrmMrwDesign* p = TfrmMrwDesign::Of(layout_.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->tabMain->currentIndex(), int(mrwPalettePlace));
    EXPECT_EQ(p->windowTitle(), "Page Designer");
    p->close();
    QApplication::processEvents();
    EXPECT_EQ(TfrmMrwDesign::Of(layout_.get()), nullptr);

    TmpqDataModel model;
    TmrwReport report;
    report.DataModel = &model;
    report.AddQuery();
    report.ClearSections(true);
    TfrmMrwReportDialog form;
    form.SetReport(&report);
    form.show();
    const auto onTab = [&](int page) {
        form.tabMain->blockSignals(true);
        form.tabMain->setCurrentIndex(page);
        form.tabMain->blockSignals(false);
        form.ProcessTabs();
    };
    onTab(TfrmMrwReportDialog::PageLayout);
    form.mnuMain->mnuViewPageDesigner->trigger();
    p = TfrmMrwDesign::Of(form.mrwLayout);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->tabMain->currentIndex(), int(mrwPaletteArrange));
    form.findChild<QAction*>(QStringLiteral("mnuInsertField"))->trigger();
    EXPECT_EQ(p->tabMain->currentIndex(), int(mrwPalettePlace));

    onTab(TfrmMrwReportDialog::PageSQL);
    EXPECT_FALSE(p->isVisible());
    onTab(TfrmMrwReportDialog::PageLayout);
    EXPECT_TRUE(p->isVisible());
    // One the user closed stays closed when the page comes back.
    p->close();
    QApplication::processEvents();
    onTab(TfrmMrwReportDialog::PageSQL);
    onTab(TfrmMrwReportDialog::PageLayout);
    EXPECT_EQ(TfrmMrwDesign::Of(form.mrwLayout), nullptr);
    form.mpqQueryEditor->SetChanged(false);
    form.mrwLayout->IsChanged = false;
    form.hide();
}

// "&Add" on the Arrange page runs the sections builder over the layout's fields, and the new group's
// rows show in the section list at once.
TEST_F(DesignPaletteTest, AddRunsTheSectionsBuilderAndTheListShowsItsSections) {
    Layout().ResetLayout(false);
    TfrmMrwDesign& p = Palette();
    p.LoadSections();
    modal_dialogs::WhenModal<TfrmMrwAddSection>([](TfrmMrwAddSection* w) {
        w->chkGroupHeader->setChecked(true);
        w->chkGroupFooter->setChecked(true);
        w->cmdNext->click();
        for (int i = 0; i < w->srcList->count(); ++i)
            w->srcList->item(i)->setSelected(w->srcList->item(i)->text() == QStringLiteral("AMOUNT"));
        w->cmdAddOne->click();
        w->cmdNext->click();
        w->cmdNext->click();  // Finish
    });
    p.cmdAdd->click();
    EXPECT_TRUE(Rows(p.grdSections, 1).contains(QStringLiteral("Group Header: AMOUNT"))) << Rows(p.grdSections, 1).join(" | ").toStdString();
    EXPECT_TRUE(Rows(p.grdSections, 1).contains(QStringLiteral("Group Footer: AMOUNT")));
}

// Inside the report designer the palette's own modal dialogs take the focus from it; it stays open
// for them and lists what they changed once they close.
TEST_F(DesignPaletteTest, InTheDesignerThePaletteOutlivesItsOwnDialogs) {
    TmpqDataModel model;
    TmrwReport report;
    report.DataModel = &model;
    report.AddQuery();
    report.ClearSections(true);
    TfrmMrwReportDialog form;
    form.SetReport(&report);
    form.show();
    form.ShowPage(TfrmMrwReportDialog::PageLayout);
    form.ViewCommand(8);
    TfrmMrwDesign* p = TfrmMrwDesign::Of(form.mrwLayout);
    ASSERT_NE(p, nullptr);
    p->activateWindow();
    int row = -1;
    for (int r = 0; r < p->grdSections->rowCount() && row < 0; ++r)
        if (p->grdSections->item(r, 1)->text().trimmed() == QStringLiteral("Detail 0")) row = r;
    ASSERT_GE(row, 0);
    p->grdSections->setCurrentCell(row, 1);
    modal_dialogs::WhenModal<TfrmMrwEditSection>([](TfrmMrwEditSection* e) {
        e->chkPrint->setChecked(true);  // "Suppress Printing"
        e->cmdOK->click();
    });
    p->cmdSections->click();
    QApplication::processEvents();
    ASSERT_EQ(TfrmMrwDesign::Of(form.mrwLayout), p);
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(Rows(p->grdSections, 1).contains(QStringLiteral("    Detail 0 (suppressed)")))
        << Rows(p->grdSections, 1).join(" | ").toStdString();
    form.mpqQueryEditor->SetChanged(false);
    form.mrwLayout->IsChanged = false;
    form.hide();
}

}  // namespace
