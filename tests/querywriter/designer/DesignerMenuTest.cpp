/*
 * Checks the query designer's menu at two levels. The first fixture joins a menu to a bare editor
 * and a text box; its tests switch the mode and read which actions are shown, enabled and tagged.
 * The second runs the whole designer window over the fixture's database: a test hands a script to
 * WhenModal and calls Execute, which blocks while the script works the form and closes it, and
 * then looks at what came back. Hooks answer message boxes and file choices, so an answer must be
 * set before the command that asks.
 */
#include "../sql/QueryFixture.h"
#include "components/grid/tvnDBGrid.h"
#include "db/access/NoBDEDataSets.h"
#include "framework/printing/GridExport.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/designer/MpqJoinsEditor.h"
#include "querywriter/designer/MpqMenu.h"
#include "querywriter/designer/MpqQueryDialog.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/dialogs/MpqAboutDialog.h"
#include "querywriter/vocabulary/GridRoutines.h"
#include "shell/mainwindow/FileChoice.h"
#include "support/ModalDialogDriver.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

// The menu's mode rules over an editor without a document: what each view shows and enables.
class DesignerMenuTest : public ::testing::Test {
protected:
    DesignerMenuTest() : editor(&owner), code(&owner), menu(&owner) {
        menu.QueryEditor = &editor;
        menu.CodeEditor = &code;
    }
    // The owner is declared first because the other three take it as their parent when they are
    // built. It is also destroyed last: the members have left it by then, so it does not try to
    // delete them itself.
    QWidget owner;
    TmpqQueryEditor editor;
    QPlainTextEdit code;
    TmpqMenu menu;
};

TEST_F(DesignerMenuTest, EachViewShowsAndEnablesItsOwnCommands) {
    struct Case {
        TmpqToolbarMode mode;
        bool report;
        bool clipboard, removals, joinItems, pageDesigner, navigation, zoom, insertEnabled, insertTable, exportItem;
        int page;
    };
    // Preview stands here twice: paging and zoom belong to a report's pages, and the preview of a
    // query has neither. Both use toolbar page 3.
    const Case cases[] = {
        {mpqToolbarQuery, false, false, true, true, false, false, false, true, true, false, 0},
        {mpqToolbarLayout, true, true, false, false, true, false, false, true, false, false, 1},
        {mpqToolbarCode, false, true, false, false, false, false, false, false, false, false, 2},
        {mpqToolbarPreview, false, false, false, false, false, false, false, false, false, true, 3},
        {mpqToolbarPreview, true, false, false, false, false, true, true, false, false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.report ? " of a report" : " of a query"));
        // The kind of document is set before the mode, since setting the mode applies the rules
        // for both. One menu serves all rows, so each row also shows that the items the last mode
        // hid come back.
        menu.IsReport = c.report;
        menu.SetToolbarMode(c.mode);
        for (QAction* edit : {menu.mnuEditCut, menu.mnuEditCopy, menu.mnuEditPaste, menu.mnuEditDelete, menu.mnuEditSelect})
            EXPECT_EQ(edit->isEnabled(), c.clipboard) << edit->objectName().toStdString();
        // Items for removing are hidden outside their view, while the clipboard items above stay
        // visible and are greyed.
        for (QAction* removal : {menu.mnuEditRenameTable, menu.mnuEditRemoveTable, menu.mnuEditRemoveJoin, menu.mnuEditRemoveValue})
            EXPECT_EQ(removal->isVisible(), c.removals) << removal->objectName().toStdString();
        EXPECT_EQ(menu.mnuViewTableJoins->isVisible(), c.joinItems);
        EXPECT_EQ(menu.mnuViewJoinEditor->isVisible(), c.joinItems);
        EXPECT_EQ(menu.mnuViewPageDesigner->isVisible(), c.pageDesigner);
        EXPECT_EQ(menu.mnuViewFirst->isVisible(), c.navigation);
        EXPECT_EQ(menu.mnuViewZoomPlus->isVisible(), c.zoom);
        // The owner is never shown, so isVisible would be false for each widget; isHidden tells
        // what the menu itself decided. Actions carry a visibility of their own and need no such
        // care.
        EXPECT_EQ(!menu.cmbZoom->isHidden(), c.zoom);
        EXPECT_EQ(!menu.cmdFirst->isHidden(), c.navigation);
        EXPECT_EQ(menu.mnuInsert->menuAction()->isEnabled(), c.insertEnabled);
        EXPECT_EQ(menu.mnuInsertTable->isVisible(), c.insertTable);
        EXPECT_EQ(menu.LayoutInsertItems.first()->isVisible(), c.mode == mpqToolbarLayout);
        EXPECT_EQ(menu.mnuFileExport->isEnabled(), c.exportItem);
        EXPECT_EQ(menu.mnuFilePreview->isVisible(), c.report);
        EXPECT_EQ(menu.mnuViewLayout->isVisible(), c.report);
        EXPECT_EQ(menu.nbkToolbar->currentIndex(), c.page);
        EXPECT_TRUE(menu.mnuFileSave->isEnabled());
    }

    // The editor can forbid saving, and switching the mode must not turn the three save commands
    // on again.
    editor.EnableSave = false;
    for (TmpqToolbarMode mode : {mpqToolbarQuery, mpqToolbarLayout, mpqToolbarCode, mpqToolbarPreview}) {
        menu.SetToolbarMode(mode);
        EXPECT_FALSE(menu.mnuFileSave->isEnabled()) << mode;
        EXPECT_FALSE(menu.mnuFileSaveAs->isEnabled()) << mode;
        EXPECT_FALSE(menu.cmdSave->isEnabled()) << mode;
    }

    // Disabling the menu greys the menu titles and the toolbar as well, whatever the mode allows.
    menu.SetEnabled(false);
    EXPECT_FALSE(menu.mnuFile->menuAction()->isEnabled());
    EXPECT_FALSE(menu.panToolbar->isEnabled());
    EXPECT_FALSE(menu.mnuInsert->menuAction()->isEnabled());
}

TEST_F(DesignerMenuTest, TheGridPreviewNamesRecordsAndLayoutCommandsCarryTheirTags) {
    menu.IsReport = true;
    menu.SetToolbarMode(mpqToolbarPreview);
    EXPECT_EQ(menu.mnuViewFirst->text(), QStringLiteral("&First Page"));
    QList<int> tags;
    menu.OnViewLayout = [&](QObject* sender) {
        // A menu item carries its tag in its data and a toolbar button in the property "Tag". The
        // cast gives null for a button and so picks the right source.
        tags << (qobject_cast<QAction*>(sender) ? qobject_cast<QAction*>(sender)->data().toInt()
                                                : sender->property("Tag").toInt());
    };
    menu.cmdRecords->click();
    // The menu changes its captions by itself on the click; the handler above does nothing but
    // record the tag.
    EXPECT_EQ(menu.mnuViewFirst->text(), QStringLiteral("&First Record"));
    EXPECT_EQ(menu.mnuViewLast->text(), QStringLiteral("&Last Record"));
    EXPECT_TRUE(menu.cmbZoom->isHidden()) << "the zoom box is for the page preview";
    EXPECT_FALSE(menu.mnuViewZoomPlus->isVisible());
    menu.cmdPreview->click();
    EXPECT_EQ(menu.mnuViewNext->text(), QStringLiteral("&Next Page"));
    EXPECT_FALSE(menu.cmbZoom->isHidden());
    menu.mnuViewZoomPlus->trigger();
    menu.mnuViewPrevious->trigger();
    menu.cmdNext->click();
    // The tags come in the order of the clicks: records 21, page preview 20, zoom in 6, previous
    // 4, next 3.
    EXPECT_EQ(tags, (QList<int>{21, 20, 6, 4, 3}));

    // Layout mode fills the font list once.
    menu.SetToolbarMode(mpqToolbarLayout);
    // The count is compared with itself and not with a fixed number, since the installed fonts
    // differ between machines.
    const int fonts = menu.cmbFontName->count();
    menu.SetToolbarMode(mpqToolbarQuery);
    menu.SetToolbarMode(mpqToolbarLayout);
    EXPECT_EQ(menu.cmbFontName->count(), fonts);

    // In layout mode the clipboard items go to the owner, with their own tags.
    QList<int> edits;
    menu.OnEditLayout = [&](QObject* sender) { edits << qobject_cast<QAction*>(sender)->data().toInt(); };
    menu.mnuEditCopy->trigger();
    menu.mnuEditSelect->trigger();
    EXPECT_EQ(edits, (QList<int>{2, 5}));
}

TEST_F(DesignerMenuTest, InCodeModeTheEditItemsWorkOnTheStatement) {
    code.setPlainText(QStringLiteral("SELECT NAME FROM QW_EMPLOYER"));
    menu.SetToolbarMode(mpqToolbarCode);
    QList<QObject*> fired;
    // The handler is set to catch items that go the wrong way; in this mode it must not be called
    // at all.
    menu.OnEditLayout = [&](QObject* sender) { fired << sender; };
    // Selecting comes first, so that Cut takes the whole statement. Paste then needs what Cut left
    // on the clipboard.
    menu.mnuEditSelect->trigger();
    menu.mnuEditCut->trigger();
    EXPECT_TRUE(code.toPlainText().isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("SELECT NAME FROM QW_EMPLOYER"));
    menu.mnuEditPaste->trigger();
    EXPECT_EQ(code.toPlainText(), QStringLiteral("SELECT NAME FROM QW_EMPLOYER"));
    EXPECT_TRUE(fired.isEmpty()) << "code mode does not hand the items to the layout";
}

// The menu, the preview's exports and closing, in the designer window over the fixture's database.
class DesignerWindowTest : public QueryFixture {
protected:
    void SetUp() override {
        QueryFixture::SetUp();
        // The query gets its database before the document receives it, and the document exists
        // only once the base fixture's SetUp has run.
        query_.SetDatabaseName(TestDatabaseName());
        document_->DataQuery = &query_;
        document_->DisplayParams = false;
        TDialogTestHook::SetHandler([this](const TDialogRequest& request) {
            // Each box gets the same answer whatever its buttons, so a test changes answer_ just
            // before the step that asks. The initial OK suits plain notices.
            asked_ << request.text;
            return std::optional<TDialogAnswer>(TDialogAnswer{answer_, {}});
        });
        member_ = Add("Member");
        // The design starts with the single value "Last", so a list of just that means that no
        // edit has come back.
        Value(member_, "LAST_NAME", "Last");
        // The fixture keeps ownership of the document; the dialog gets a plain pointer to it.
        dialog_.PowerQuery = document_.get();
        dialog_.SaveMethod = mpqSaveForm;
    }
    void TearDown() override {
        // The handlers capture the test's local variables by reference, and those are gone by now,
        // so the hook must not keep one.
        TFileChoiceTestHook::Reset();
        QueryFixture::TearDown();
    }
    // Plays a field dragged from a table window onto the value grid by calling the drop handler
    // directly, which adds RATE to the design as a new value.
    static void DropRate(TfrmMpqQueryDialog* form, const QString& alias) {
        TmpqQueryEditor& editor = *form->mpqQueryEditor;
        // The table comes from the editor's own document, not from the fixture's, which sees the
        // change only when the design is handed back.
        TmpqTable* table = editor.PowerQuery()->Query(0)->TableByAlias(alias);
        // One is added because the drop takes a row of the table window's list, where "*" holds
        // row 0.
        editor.grdValuesDragDrop(QPoint(3, 3), alias, table->GetFieldAliasIndex(QStringLiteral("RATE")) + 1);
    }
    static void PreviewEmployers(TfrmMpqQueryDialog* form) {
        // Entering the SQL page writes the design's statement into the box, so the test's own text
        // has to be set after the switch. Going on to the preview runs it.
        form->tabMain->setCurrentIndex(TfrmMpqQueryDialog::PageSQL);
        form->memSQL->setPlainText(QStringLiteral("SELECT NAME FROM QW_EMPLOYER\nORDER BY NAME"));
        form->tabMain->setCurrentIndex(TfrmMpqQueryDialog::PagePreview);
    }

    TQuery query_;
    TDialogTestScope dialogs_;
    TmpqQueryDialog dialog_;
    QString member_;
    QStringList asked_;
    TModalResult answer_ = mrOk;
};

TEST_F(DesignerWindowTest, TheMenuSwitchesPagesAndTheCanvasFollowsTableJoins) {
    modal_dialogs::WhenModal<TfrmMpqQueryDialog>([&](TfrmMpqQueryDialog* form) {
        TmpqMenu& menu = *form->mnuMain;
        EXPECT_EQ(menu.ToolbarMode(), mpqToolbarQuery);
        // The item starts ticked, so the first trigger hides the canvas and the second brings it
        // back.
        menu.mnuViewTableJoins->trigger();
        EXPECT_FALSE(menu.mnuViewTableJoins->isChecked());
        EXPECT_TRUE(form->mpqQueryEditor->Joins()->isHidden());
        menu.mnuViewTableJoins->trigger();
        EXPECT_FALSE(form->mpqQueryEditor->Joins()->isHidden());

        menu.mnuViewSQL->trigger();
        EXPECT_EQ(form->tabMain->currentIndex(), int(TfrmMpqQueryDialog::PageSQL));
        EXPECT_EQ(menu.ToolbarMode(), mpqToolbarCode);
        EXPECT_FALSE(menu.mnuEditRemoveTable->isVisible());
        EXPECT_TRUE(form->memSQL->toPlainText().contains(QStringLiteral("LAST_NAME")));
        // The box is emptied first, so that the text found afterwards must have been made anew
        // from the design.
        form->memSQL->clear();
        menu.cmdRefreshCode->click();
        EXPECT_TRUE(form->memSQL->toPlainText().contains(QStringLiteral("LAST_NAME"))) << "Regenerate SQL";

        menu.cmdExecute->click();
        EXPECT_EQ(form->tabMain->currentIndex(), int(TfrmMpqQueryDialog::PagePreview));
        EXPECT_EQ(menu.ToolbarMode(), mpqToolbarPreview);
        menu.mnuViewQuery->trigger();
        EXPECT_EQ(form->tabMain->currentIndex(), int(TfrmMpqQueryDialog::PageQuery));
        EXPECT_TRUE(menu.mnuEditRemoveTable->isVisible());
        form->reject();
    });
    ASSERT_TRUE(dialog_.Execute());
}

TEST_F(DesignerWindowTest, ThePreviewIsCopiedAndSavedAsCsvAndHtml) {
    QTemporaryDir dir;
    // The results are carried out in these strings and checked once the window has closed. A file
    // that cannot be opened leaves its string empty, and the checks below then fail.
    QString csv, html, selected, clipboard;
    modal_dialogs::WhenModal<TfrmMpqQueryDialog>([&](TfrmMpqQueryDialog* form) {
        PreviewEmployers(form);
        ASSERT_EQ(form->PreviewGrid->model()->rowCount(), 2);
        // The name is given without an extension and the export adds ".csv". The HTML name below
        // already has its extension, and nothing is added to it.
        const QString csvFile = dir.filePath(QStringLiteral("employers"));
        TFileChoiceTestHook::SetHandler([&](const TFileChoiceRequest&) { return csvFile; });
        form->mnuSaveCsv->trigger();
        QFile csvRead(csvFile + QStringLiteral(".csv"));
        if (csvRead.open(QIODevice::ReadOnly))
            csv = QString::fromUtf8(csvRead.readAll());

        const QString htmlFile = dir.filePath(QStringLiteral("employers.html"));
        TFileChoiceTestHook::SetHandler([&](const TFileChoiceRequest&) { return htmlFile; });
        form->mnuSaveHtml->trigger();
        QFile htmlRead(htmlFile);
        if (htmlRead.open(QIODevice::ReadOnly))
            html = QString::fromUtf8(htmlRead.readAll());

        // With selection allowed, only the chosen record goes out.
        form->mnuAllowSelection->setChecked(true);
        // Any earlier selection is dropped, so that row 1 alone goes out. The statement sorts by
        // name, so that is Birch.
        form->PreviewGrid->clearSelection();
        form->PreviewGrid->selectRow(1);
        const QString oneFile = dir.filePath(QStringLiteral("one.csv"));
        TFileChoiceTestHook::SetHandler([&](const TFileChoiceRequest&) { return oneFile; });
        form->mnuSaveCsv->trigger();
        QFile oneRead(oneFile);
        if (oneRead.open(QIODevice::ReadOnly))
            selected = QString::fromUtf8(oneRead.readAll());
        form->mnuCopySpreadsheet->trigger();
        // The spreadsheet copy is text in the SYLK format, whose first record begins with "ID;".
        clipboard = QApplication::clipboard()->text();
        form->mnuAllowSelection->setChecked(false);
        EXPECT_TRUE(form->PreviewGrid->selectionModel()->selectedRows().isEmpty()) << "unticking clears the selection";

        // A cancelled choice writes nothing and says nothing.
        const int said = asked_.size();
        // An empty name is how a cancelled choice comes back. The notices from the saves above are
        // already in the list, so its size is compared and not its being empty.
        TFileChoiceTestHook::SetHandler([&](const TFileChoiceRequest&) { return QString(); });
        EXPECT_TRUE(form->SavePreviewAs(wwgetTxt).isEmpty());
        EXPECT_EQ(asked_.size(), said);
        form->reject();
    });
    ASSERT_TRUE(dialog_.Execute());
    // Each line ends in CR LF, so splitting leaves an empty piece at the end, which is skipped.
    // What remains is one header line and two employers, and mid(1) passes over the header.
    const QStringList csvLines = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(csvLines.size(), 3) << csv.toStdString();
    EXPECT_EQ(csvLines.mid(1), (QStringList{"Acme", "Birch"}));
    EXPECT_TRUE(html.contains(QStringLiteral("<table"), Qt::CaseInsensitive)) << html.toStdString();
    EXPECT_EQ(selected.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 2) << selected.toStdString();
    // The size check above does not stop the test, so value is used: it gives an empty string
    // where an index past the end would be an error.
    EXPECT_EQ(selected.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).value(1), QStringLiteral("Birch"));
    EXPECT_TRUE(clipboard.startsWith(QStringLiteral("ID;"))) << clipboard.toStdString();
    EXPECT_TRUE(asked_.contains(QStringLiteral("File ") + dir.filePath(QStringLiteral("employers.csv")) + QStringLiteral(" was saved.")));
}

TEST_F(DesignerWindowTest, ClosingFromTheTitleBarAsksToSaveAChangedDesign) {
    // Unchanged: it closes without a question.
    modal_dialogs::WhenModal<TfrmMpqQueryDialog>([&](TfrmMpqQueryDialog* form) { EXPECT_TRUE(form->close()); });
    ASSERT_TRUE(dialog_.Execute());
    EXPECT_TRUE(asked_.isEmpty());

    // Changed: Cancel keeps the window, No closes without handing the design back.
    modal_dialogs::WhenModal<TfrmMpqQueryDialog>([&](TfrmMpqQueryDialog* form) {
        DropRate(form, member_);
        answer_ = mrCancel;
        // close returns false when the window refuses to go. The design is still changed after
        // that, so the next close asks again, and the question is listed twice below.
        EXPECT_FALSE(form->close());
        EXPECT_TRUE(form->isVisible());
        answer_ = mrNo;
        EXPECT_TRUE(form->close());
    });
    ASSERT_TRUE(dialog_.Execute());
    EXPECT_EQ(asked_, (QStringList{"Save changes to Form?", "Save changes to Form?"}));
    // RATE was dropped into the window, but the answer No kept it there, and the fixture's query
    // still has its one value.
    EXPECT_EQ(Step().ListValues(), QStringList{"Last"});

    // Yes saves by the save method before closing; File > Close closes the same way.
    modal_dialogs::WhenModal<TfrmMpqQueryDialog>([&](TfrmMpqQueryDialog* form) {
        // The value was lost with the No above, so it has to be dropped in again for this run.
        DropRate(form, member_);
        answer_ = mrYes;
        form->mnuMain->mnuFileClose->trigger();
        // The menu item closes the window before trigger returns, so the result can be read at
        // once.
        EXPECT_FALSE(form->isVisible());
    });
    ASSERT_TRUE(dialog_.Execute());
    EXPECT_EQ(Step().ListValues(), (QStringList{"Last", "Rate"}));
}

TEST_F(DesignerWindowTest, SaveAndSaveAsFromTheMenu) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Rates"));
    int announced = 0;
    modal_dialogs::WhenModal<TfrmMpqQueryDialog>([&](TfrmMpqQueryDialog* form) {
        TmpqMenu& menu = *form->mnuMain;
        // Save and Save As both report here, which makes two calls in all.
        menu.OnFileSave = [&](QObject*) { ++announced; };
        DropRate(form, member_);
        // Save by the form method hands the design back without a question.
        menu.mnuFileSave->trigger();
        EXPECT_FALSE(form->mpqQueryEditor->IsChanged());
        // Save As asks for a file whatever the method.
        TFileChoiceTestHook::SetHandler([&](const TFileChoiceRequest&) { return file; });
        menu.mnuFileSaveAs->trigger();
        EXPECT_EQ(form->mpqQueryEditor->FileName, file + QStringLiteral(".mpq"));
        // Both saves cleared the change mark, so this closes without a question, and rejecting
        // does not undo what was handed back.
        form->reject();
    });
    ASSERT_TRUE(dialog_.Execute());
    EXPECT_EQ(announced, 2);
    EXPECT_TRUE(asked_.isEmpty());
    EXPECT_EQ(Step().ListValues(), (QStringList{"Last", "Rate"}));
    // One request in all: saving by the form method did not ask for a file.
    ASSERT_EQ(TFileChoiceTestHook::Requests().size(), 1u);
    EXPECT_EQ(TFileChoiceTestHook::Requests().back().Title, QStringLiteral("Save As"));
    // The file is read into a new document, to show that the added value was really written and
    // not just the file name kept.
    TmpqPowerQuery reread;
    reread.DataModel = &model_;
    ASSERT_TRUE(reread.LoadFromFile(file + QStringLiteral(".mpq"))) << "the file written is the name kept";
    EXPECT_EQ(reread.Query(0)->ListValues(), (QStringList{"Last", "Rate"}));
}

TEST_F(DesignerWindowTest, HelpAboutShowsTheDataModelsAboutRecord) {
    model_.About.ProgramTitle = QStringLiteral("Union Office Queries");
    QString title;
    modal_dialogs::WhenModal<TfrmMpqQueryDialog>([&](TfrmMpqQueryDialog* form) {
        QAction* about = form->mnuMain->mnuHelpAbout;
        EXPECT_TRUE(about->isVisible());
        // The second script must be in place before the item is triggered, because trigger blocks
        // while the About box is open. It closes the box, and only then does the outer script go
        // on to close the form.
        modal_dialogs::WhenModal<TfrmMpqAbout>([&](TfrmMpqAbout* box) {
            title = box->windowTitle();
            box->reject();
        });
        about->trigger();
        form->reject();
    });
    ASSERT_TRUE(dialog_.Execute());
    // The space at the start belongs to the expected title.
    EXPECT_EQ(title, QStringLiteral(" About Union Office Queries"));
}
