// A report of the listing laid out through the page designer, as a person does it: logged in, Ctrl+R,
// the members' report chosen and "Edit": a field added on "&Query"; on "&Layout" the palette's fields
// dropped with their captions, a group on the last name added through "&Add" and given a new page per
// group through "...", a caption renamed; "&Preview" shows a page per group; saved on closing, the
// manager's Preview runs the new layout. The palette is grabbed to a PNG.
#include "components/printing/tvnPrinter.h"
#include "querywriter/designer/MpqMenu.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/designer/MrwReportDesigner.h"
#include "querywriter/layout/MrwAddSection.h"
#include "querywriter/layout/MrwDesignPalette.h"
#include "querywriter/layout/MrwEditSection.h"
#include "querywriter/layout/MrwLayout.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/model/DataModelRebuild.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/report/Report.h"
#include "querywriter/viewer/MarlViewer.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "reports/forms/ReportManager.h"
#include "support/ModalDialogDriver.h"
#include "support/shell/MainWindowFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Seeds three members and one listed report, then drives the designer's query page, layout palette
// and preview against a real report file. The fixture's helpers write that file, find rows in
// lists and grids, select the report in the manager and carry out the layout steps. A handler is
// armed before a click that opens a modal dialog, because the click returns only once the dialog
// has closed; the handler leaves its findings in locals of the test. The file is then loaded
// afresh and previewed through the manager, so the result is checked in the designer, on disk and
// in the viewer.
class ReportDesignerRoad : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // This row defines a tab: ITEM_NAME wraps the group name G1 in ## marks and REPORT_GROUP
        // holds the caption. The report inserted next joins the tab by giving G1 as its own
        // REPORT_GROUP.
        db_->Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_GROUP) values ('##G1##', 'Members')"));
        db_->Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_NAME, REPORT_GROUP, FILE_NAME, ENABLED, VISIBLE, "
                                 "USE_AUTO_HEADER) values ('MEMLIST', 'Member List', 'G1', 'memlist.mrw', 'T', 'T', 'F')"));
        // Three members but two last names, with ADAMS inserted between the QUIMBYs. Sorted, they
        // form two groups and so two pages; in this order a break at each change of name would
        // give three.
        const struct {
            int id;
            const char *last, *first;
        } members[] = {{201, "QUIMBY", "ANN"}, {202, "ADAMS", "CAL"}, {203, "QUIMBY", "BOB"}};
        // The values fill the question marks in order, and the member number is built from the id:
        // 201 gives "10000201".
        for (const auto& m : members)
            db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST4, LAST_NAME, FIRST_NAME, "
                                     "METAPHONE_LAST_NAME, INACTIVE_RECORD) values (?, ?, '0000', ?, ?, 'X', 'F')"),
                      {m.id, QStringLiteral("10000%1").arg(m.id), QString::fromLatin1(m.last), QString::fromLatin1(m.first)});
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"), {});
    }
    // The viewer's showModal callback refers to locals of the test body, which are gone by now, so
    // the viewer is freed before the base fixture takes down the rest.
    void TearDown() override {
        FreeMarlViewer();
        MainWindowFixture::TearDown();
    }
    // The members' last names, sorted, under one detail band; nothing laid out yet.
    QString SaveMemberReport() {
        QDir().mkpath(Main().CustomReportPath);
        const QString file = QDir(Main().CustomReportPath).filePath(QStringLiteral("memlist.mrw"));
        // The report keeps a pointer to this model, so the model is declared first: locals are
        // destroyed in reverse order and the model outlives the report.
        TmpqDataModel model;
        EXPECT_TRUE(model.LoadFromFile(Main().DataModelFileName()));
        model.ShowError = false;
        TmpqTable* member = model.TableByName(QStringLiteral("MEMBER"));
        EXPECT_NE(member, nullptr);
        TmrwReport report;
        report.DataModel = &model;
        report.Page.MarginTop = report.Page.MarginBottom = 0;
        TmpqQuery& step = report.AddQuery();
        // The alias is read back from the table just added, not assumed, because the value added
        // next has to name its table by it.
        const QString alias = step.Table(step.AddTable(member->TableAlias(), QString(), false))->TableAlias();
        // The ascending sort puts equal last names next to each other, which the group added later
        // in the designer depends on.
        step.Value(step.AddValue(alias, QStringLiteral("LAST_NAME"), QStringLiteral("LAST_NAME")))->Sort = mpqSortAscending;
        report.AddSection(mpqDetail, mpqHeader, 48, QString());
        EXPECT_TRUE(report.SaveToFile(file));
        return file;
    }
    // Returns the first row whose text matches without regard to case, or -1, which callers must
    // rule out before using the row.
    static int ListRow(QListWidget* list, const QString& text) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().compare(text, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    // Compares the trimmed text of column 1 exactly, case included. A QTableWidget cell that was
    // never filled has no item, hence the null test; -1 means no such section.
    static int SectionRow(QTableWidget* grid, const QString& text) {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 1) && grid->item(r, 1)->text().trimmed() == text)
                return r;
        return -1;
    }
    // Shows the listing's members tab with MEMLIST selected.
    static void SelectMemberList(TReportManagerForm& form) {
        // Walks the tabs until the report turns up, since its tab's position is not fixed here. A
        // tab without a list view is passed over by the inner loop's condition.
        for (int tab = 0; tab < form.tvnReportControl1->count(); ++tab) {
            QTreeWidget* view = form.tvnReportControl1->GroupListView(tab);
            for (int i = 0; view && i < view->topLevelItemCount(); ++i)
                if (view->topLevelItem(i)->text(0) == u"MEMLIST") {
                    form.tvnReportControl1->setCurrentIndex(tab);
                    // Select adds to a selection without clearing it, so the old selection is
                    // dropped first and MEMLIST ends up as the single selected report.
                    view->clearSelection();
                    view->setCurrentItem(view->topLevelItem(i), 0, QItemSelectionModel::Select);
                    return;
                }
        }
        ADD_FAILURE() << "MEMLIST is not listed";
    }
    // The layout as the palette's "&Place" page and the wizards leave it.
    void LayOut(TfrmMrwReportDialog& window) {
        // A failed ASSERT in this method leaves this method alone; the handler that called it
        // carries on, takes the preview and closes the window, so the modal dialog still ends.
        window.ShowPage(TfrmMrwReportDialog::PageLayout);
        TMrwLayout& layout = *window.mrwLayout;
        window.mnuMain->mnuViewPageDesigner->trigger();
        TfrmMrwDesign* palette = TfrmMrwDesign::Of(&layout);
        ASSERT_NE(palette, nullptr);
        ASSERT_TRUE(palette->isVisible());

        // "&Place": both names, captions on, dropped into the detail band.
        palette->tabMain->setCurrentIndex(mrwPalettePlace);
        // Both rows are looked up by name because the order of the palette's list is not part of
        // what is tested.
        const int last = ListRow(palette->lstFields, QStringLiteral("LAST_NAME"));
        const int first = ListRow(palette->lstFields, QStringLiteral("FIRST_NAME"));
        ASSERT_GE(last, 0);
        ASSERT_GE(first, 0) << "the value added on the query page is offered";
        palette->lstFields->clearSelection();
        palette->lstFields->item(last)->setSelected(true);
        palette->lstFields->item(first)->setSelected(true);
        // Captions must be on before the drop: it is the drop that creates the "LAST_NAME Caption"
        // object looked for below and renamed later.
        palette->chkCaption->setChecked(true);
        const int detail = layout.GetSectionIndex(mrwDetail, mrwHeader, QString());
        ASSERT_GE(detail, 0);
        // Two units below the top of the detail section, so that the point falls inside that band
        // and not on its edge.
        palette->DropFieldsAt(QPoint(20, layout.GetSectionTop(detail) + 2));
        // The list's own spelling is kept because the lookup above ignored case, while section
        // titles are compared exactly.
        const QString lastName = palette->lstFields->item(last)->text();
        ASSERT_NE(layout.ObjectByName(lastName + QStringLiteral(" Caption")), nullptr);
        ASSERT_NE(layout.ObjectByName(palette->lstFields->item(first)->text()), nullptr);

        // "&Arrange": a group on the last name through the sections builder.
        palette->tabMain->setCurrentIndex(mrwPaletteArrange);
        // The handler runs inside the click on cmdAdd below, so it has to be armed first. It takes
        // lastName by copy.
        modal_dialogs::WhenModal<TfrmMrwAddSection>([lastName](TfrmMrwAddSection* w) {
            w->chkGroupHeader->setChecked(true);
            w->cmdNext->click();
            // Sets the state of every item, true or false, so whatever the wizard had preselected
            // is cleared and the last name alone moves across.
            for (int i = 0; i < w->srcList->count(); ++i)
                w->srcList->item(i)->setSelected(w->srcList->item(i)->text() == lastName);
            w->cmdAddOne->click();
            w->cmdNext->click();
            w->cmdNext->click();  // Finish
        });
        palette->cmdAdd->click();
        const int group = SectionRow(palette->grdSections, QStringLiteral("Group Header: ") + lastName);
        ASSERT_GE(group, 0) << TakeMessages().join(" | ").toStdString();
        // "..." on its row: a new page for every group.
        palette->grdSections->setCurrentCell(group, 1);
        // isVisibleTo asks whether the button would show within the palette, whatever the state of
        // the windows above it.
        ASSERT_TRUE(palette->cmdSections->isVisibleTo(palette));
        modal_dialogs::WhenModal<TfrmMrwEditSection>([](TfrmMrwEditSection* e) {
            EXPECT_TRUE(e->grpGroup->isEnabled());
            e->chkNewPage->setChecked(true);
            e->cmdOK->click();
        });
        palette->cmdSections->click();
        // The dialog's tick is checked in the layout itself: the group header's section must now
        // carry NewPage.
        const int slot = layout.GetSectionIndex(mrwGroup, mrwHeader, lastName);
        ASSERT_GE(slot, 0);
        EXPECT_TRUE(layout.Sections[size_t(slot)].NewPage);

        // "&Customize": the last name's caption renamed in the caption editor.
        layout.ScanControls(mrwScanSelectNone);
        ASSERT_TRUE(layout.SelectObject(lastName + QStringLiteral(" Caption")));
        palette->Synchronize();
        palette->tabMain->setCurrentIndex(mrwPaletteCustomize);
        palette->tabValues->setCurrentIndex(1);
        // With the whole text selected, the insertion replaces the old caption instead of adding
        // to it.
        palette->memCaption->selectAll();
        palette->memCaption->insertPlainText(QStringLiteral("Surname"));  // as typed
        palette->tabValues->setCurrentIndex(0);
        EXPECT_EQ(static_cast<TMrwLabel*>(layout.ObjectByName(lastName + QStringLiteral(" Caption")))->Caption, "Surname");

        palette->tabMain->setCurrentIndex(mrwPaletteArrange);
        EXPECT_TRUE(palette->grab().save(home_.filePath(QStringLiteral("page-designer.png"))));
    }
};

TEST_F(ReportDesignerRoad, ThePersonLaysOutAReportThroughThePageDesigner) {
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << messages_.join(" | ").toStdString();
    TakeMessages();
    Main().PrinterControl->AlwaysUseDefaultPrinter = true;
    Main().PrinterControl->OnChoosePdfFile = [this](const QString&, const QString&) { return home_.filePath("printer.pdf"); };
    // The data model file has to exist before SaveMemberReport, which loads it to find the MEMBER
    // table.
    RebuildApplicationDataModel(Database().DatabaseName, Main().DataModelFileName(), true);
    const QString file = SaveMemberReport();
    Main().InitializeMarloxForm(false);
    auto* writer = dynamic_cast<TViewerReportWriter*>(&ReportWriter());
    ASSERT_NE(writer, nullptr);
    TMarlViewerForm& viewer = writer->Viewer();
    int previewedPages = 0;
    QStringList previewed;
    // Stands in for showing the viewer: nothing is opened, and the page count and label captions
    // are noted instead. Clearing the list first means the values belong to the latest preview.
    viewer.Host.showModal = [&](QDialog&) {
        previewedPages = viewer.mrwPreview->PageCount();
        previewed.clear();
        for (int i = 0; i < viewer.mrwReport1.ObjectCount(); ++i)
            if (auto* label = dynamic_cast<TmpqLabel*>(viewer.mrwReport1.Object(i)))
                previewed << label->Caption;
    };

    Item("StandardReports1")->trigger();
    Settle();
    auto* form = qobject_cast<TReportManagerForm*>(TFormUtility::GetForm(QStringLiteral("TReportManagerForm")));
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    SelectMemberList(*form);
    ASSERT_TRUE(form->EditButton->isEnabled());
    // Answers a confirmation with Yes and any other message with OK. The Yes is what makes the
    // designer save when its window closes.
    TDialogTestHook::SetHandler([](const TDialogRequest& r) {
        return std::optional<TDialogAnswer>(TDialogAnswer{r.type == mtConfirmation ? mrYes : mrOk, {}});
    });
    // Counting the openings tells a designer that never appeared from one that gave wrong pages.
    int designed = 0, pages = 0;
    modal_dialogs::WhenModal<TfrmMrwReportDialog>([&](TfrmMrwReportDialog* window) {
        ++designed;
        window->resize(900, 640);
        // "&Query": the first name joins the last.
        TmpqQuery& step = *window->Report()->Query(0);
        const QString alias = step.Table(0)->TableAlias();
        TmpqTable* table = step.TableByAlias(alias);
        ASSERT_NE(table, nullptr);
        const int row = table->GetFieldAliasIndex(QStringLiteral("FIRST_NAME"));
        ASSERT_GE(row, 0);
        // The drop takes the field's index plus one, so index 0 is passed as 1. It must come
        // before LayOut, whose field list offers FIRST_NAME only once the query has it.
        window->mpqQueryEditor->grdValuesDragDrop(QPoint(3, 3), alias, row + 1);
        LayOut(*window);
        window->ShowPage(TfrmMrwReportDialog::PagePreview);
        pages = window->mrwPreview->PageCount();
        // With two pages the label must read "Page 1 of 2".
        EXPECT_EQ(window->mnuMain->labPage->text(), QStringLiteral("Page 1 of ") + QString::number(pages));
        window->close();  // asks to save: Yes
    });
    form->EditButton->click();
    ASSERT_EQ(designed, 1) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(pages, 2) << "ADAMS, then both QUIMBYs on a new page";

    // Reading the file into a new report proves that the changes were saved, not merely held by
    // the designer's window.
    TmrwReport saved;
    ASSERT_TRUE(saved.LoadFromFile(file));
    EXPECT_EQ(saved.GetQueryCount(), 1);
    bool grouped = false;
    // True once an active group section on LAST_NAME starts a new page; the layout's NewPage comes
    // back from the file as StartPage.
    for (int slot = 0; slot < saved.SectionCount(); ++slot)
        grouped = grouped || (saved.Section(slot)->IsActive && saved.Section(slot)->SectionType == mpqGroup &&
                              saved.Section(slot)->GroupField.compare(u"LAST_NAME", Qt::CaseInsensitive) == 0 &&
                              saved.Section(slot)->StartPage);
    EXPECT_TRUE(grouped);

    SelectMemberList(*form);
    form->PreviewButton->click();
    EXPECT_EQ(previewedPages, 2);
    EXPECT_TRUE(previewed.contains(QStringLiteral("Surname"))) << previewed.join('|').toStdString();
    form->close();
}

}  // namespace
