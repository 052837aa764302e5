// The report designer window and its dialog component on a fresh database of twelve members: the tab
// rules (SQL regenerated, edited SQL run, pages or records), the layout keys, the insert commands, the
// grid export, the close rules, and the component's checks, reuse of an open window and sections.
#include "../viewer/ViewerFixture.h"
#include "components/grid/tvnDBGrid.h"
#include "querywriter/designer/MpqMenu.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/designer/MpqValueEditor.h"
#include "querywriter/layout/MrwDesignPalette.h"
#include "querywriter/vocabulary/GridRoutines.h"
#include "querywriter/designer/MrwReportDialog.h"
#include "querywriter/layout/MrwLayout.h"
#include "querywriter/preview/MrwPreview.h"
#include "framework/printing/GridExport.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/SystemMessagesForm.h"
#include "shell/mainwindow/FileChoice.h"
#include "support/ModalDialogDriver.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// Fixture that owns one report and one window at a time. The window works on the report through a
// plain pointer, so wherever either is replaced or destroyed the window goes first.
class ReportDesignerTest : public ViewerFixture {
protected:
    void SetUp() override {
        ViewerFixture::SetUp();
        // Twelve members are the full result the record counts below are measured against.
        Members(12);
        query_.SetDatabaseName(TestDatabaseName());
    }
    void TearDown() override {
        TFileChoiceTestHook::Reset();
        // The window is destroyed before the report it points to, and both before the base fixture
        // takes down what they were built on.
        window_.reset();
        report_.reset();
        ViewerFixture::TearDown();
    }
    // A report file loaded into a working document bound to a new window, shown on "&Query".
    TfrmMrwReportDialog& Open(const QString& file) {
        window_.reset();  // a window open before still points at the document about to go
        report_ = std::make_unique<TmrwReport>();
        report_->DataModel = &model_;
        report_->DatabaseName = TestDatabaseName();
        report_->DataQuery = &query_;
        report_->DisplayParams = false;
        // An expectation and not an assertion, because a fatal assertion needs a function
        // returning void and this one returns a reference.
        EXPECT_TRUE(report_->LoadFromFile(file));
        window_ = std::make_unique<TfrmMrwReportDialog>();
        // The editor needs the file name for the question on closing and for the save that follows
        // a Yes.
        window_->mpqQueryEditor->FileName = file;
        window_->SetReport(report_.get());
        window_->show();
        return *window_;
    }
    // Delivers the key press straight to the layout widget, whatever has the focus. sendEvent
    // returns after the event is handled, which the event on the stack requires.
    void Key(int key, Qt::KeyboardModifiers mods) {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(window_->mrwLayout, &press);
    }
    // One label serves both kinds of preview: a page position for a report with objects, a record
    // count for one without.
    QString PageLabel() const { return window_->mnuMain->labPage->text(); }
    // Answers questions with `answer` and records them.
    void AnswerQuestions(TModalResult answer) {
        // The answer goes to confirmations; other messages get mrOk. It is captured by value
        // because the handler stays installed after this call, until another replaces it.
        TDialogTestHook::SetHandler([answer](const TDialogRequest& r) {
            return std::optional<TDialogAnswer>(TDialogAnswer{r.type == mtConfirmation ? answer : mrOk, {}});
        });
    }

    // Members are destroyed in reverse order, so the window goes first, then the report, then the
    // query both use.
    TQuery query_;
    std::unique_ptr<TmrwReport> report_;
    std::unique_ptr<TfrmMrwReportDialog> window_;
};

// Follows one statement through three states: generated, edited by hand, and generated again after
// the query page was visited.
TEST_F(ReportDesignerTest, TheSqlTabsTextIsWhatRunsAndLeavingTheQueryRegeneratesIt) {
    TfrmMrwReportDialog& w = Open(SaveReport(Folder("custom") + "Records.mrw"));
    w.ShowPage(TfrmMrwReportDialog::PageSQL);
    const QString generated = w.memSQL->toPlainText();
    ASSERT_TRUE(generated.contains(QStringLiteral("VW_MEMBER"))) << generated.toStdString();
    // The edit keeps 3 of the 12 members, so the record count shows which of the two statements
    // ran.
    w.memSQL->setPlainText(QStringLiteral("select ID, NAME from VW_MEMBER\nwhere ID <= 3"));
    w.ShowPage(TfrmMrwReportDialog::PagePreview);
    // No layout objects: the records, counted.
    EXPECT_EQ(w.nbkPreview->currentIndex(), 1);
    EXPECT_EQ(PageLabel(), QStringLiteral("3 records found"));
    // Coming back from the preview does not regenerate the statement; the edit is still there.
    w.ShowPage(TfrmMrwReportDialog::PageSQL);
    EXPECT_TRUE(w.memSQL->toPlainText().endsWith(QStringLiteral("where ID <= 3")));
    // Passing through the query page drops the edit, so the preview runs the generated text again
    // and finds all 12 members.
    w.ShowPage(TfrmMrwReportDialog::PageQuery);
    w.ShowPage(TfrmMrwReportDialog::PagePreview);
    EXPECT_EQ(w.memSQL->toPlainText(), generated);
    EXPECT_EQ(PageLabel(), QStringLiteral("12 records found"));
}

TEST_F(ReportDesignerTest, AnEmptyStatementRunsNothing) {
    TfrmMrwReportDialog& w = Open(SaveReport(Folder("custom") + "Records.mrw"));
    w.ShowPage(TfrmMrwReportDialog::PageSQL);
    w.memSQL->clear();
    // Empty on "&Preview" is generated first; a query without values stays empty and nothing runs.
    report_->Query(0)->ClearValues();
    w.ShowPage(TfrmMrwReportDialog::PagePreview);
    EXPECT_FALSE(query_.Active());
    // The label must not be left on the text shown during a run when there was nothing to run.
    EXPECT_NE(PageLabel(), QStringLiteral("Executing report..."));
}

TEST_F(ReportDesignerTest, AReportWithAnObjectPreviewsItsPages) {
    TfrmMrwReportDialog& w = Open(SaveReport(Folder("custom") + "Names.mrw", NameLayout));
    w.ShowPage(TfrmMrwReportDialog::PagePreview);
    // Preview page 0 shows laid-out pages and page 1 the record grid; the object in NameLayout is
    // what selects the first.
    EXPECT_EQ(w.nbkPreview->currentIndex(), 0);
    ASSERT_GE(w.mrwPreview->PageCount(), 1);
    // The total is read from the preview itself, so the check does not depend on how many pages
    // the twelve names fill.
    EXPECT_EQ(PageLabel(), QStringLiteral("Page 1 of ") + QString::number(w.mrwPreview->PageCount()));
}

// Shift with an arrow resizes the selected object by one, Ctrl and Shift move it by one, and a
// bare arrow does nothing. From top t the label stays at t after the resize, goes to t - 1 after
// the move and remains there.
TEST_F(ReportDesignerTest, TheLayoutKeysActOnlyOnTheLayoutPage) {
    TfrmMrwReportDialog& w = Open(SaveReport(Folder("custom") + "Names.mrw", NameLayout));
    TMrwControl* label = w.mrwLayout->ObjectByName(QStringLiteral("NameLabel"));
    ASSERT_NE(label, nullptr);
    // The keys act on the selection, so without it the later checks would find the label unmoved
    // for the wrong reason.
    ASSERT_TRUE(w.mrwLayout->SelectObject(QStringLiteral("NameLabel")));
    const int top = label->Top, height = label->Height;
    Key(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(label->Top, top) << "arrows on the query page move nothing";
    // From here the same key events reach an open layout page, the one thing that differs from the
    // press above.
    w.ShowPage(TfrmMrwReportDialog::PageLayout);
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(label->Height, height - 1);
    EXPECT_EQ(label->Top, top);
    Key(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(label->Top, top - 1);
    Key(Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(label->Top, top - 1);
}

// Runs the insert commands one after another on the same layout. The objects stay, so names are
// numbered as they come: the second line is Line2, the upright one of 14 by 300.
TEST_F(ReportDesignerTest, TheInsertCommandsPlaceTheirObjectsAt40By40) {
    TfrmMrwReportDialog& w = Open(SaveReport(Folder("custom") + "Records.mrw"));
    w.ShowPage(TfrmMrwReportDialog::PageLayout);
    w.mrwLayout->ChooseImageFile = [] { return QStringLiteral("<none>"); };
    // A null caption marks an object whose caption is not checked.
    const struct {
        int tag;
        const char* name;
        const char* caption;
        int width, height;
    } cases[] = {{2, "Label1", "Label", 130, 18},       {3, "Memo1", nullptr, 200, 100},
                 {4, "Rectangle1", nullptr, 180, 80},   {5, "Circle1", nullptr, 80, 80},
                 {6, "Line1", nullptr, 300, 14},        {7, "Line2", nullptr, 14, 300},
                 {9, "Date", "@Date", 130, 18},         {10, "Time", "@Time", 130, 18},
                 {11, "PageNo", "@PageNo", 130, 18},    {12, "PageCount", "@PageCount", 130, 18}};
    for (const auto& c : cases) {
        const int before = int(w.mrwLayout->Objects().size());
        w.InsertCommand(c.tag);
        // Fatal, because the next line takes the last object as the new one and would otherwise
        // test a leftover from the previous pass.
        ASSERT_EQ(int(w.mrwLayout->Objects().size()), before + 1) << c.tag;
        TMrwControl* placed = w.mrwLayout->Objects().back();
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(placed->ObjectName.toUpper(), QString::fromLatin1(c.name).toUpper());
        EXPECT_EQ(QRect(placed->Left, placed->Top, placed->Width, placed->Height), QRect(40, 40, c.width, c.height));
        // The cast is to a reference, so an object that has a caption in the table but is no label
        // throws and fails the test.
        if (c.caption)
            EXPECT_EQ(dynamic_cast<TMrwLabel&>(*placed).Caption, QString::fromLatin1(c.caption));
    }
}

TEST_F(ReportDesignerTest, SaveAsCsvCancelledShowsNothing) {
    TfrmMrwReportDialog& w = Open(SaveReport(Folder("custom") + "Records.mrw"));
    w.ShowPage(TfrmMrwReportDialog::PagePreview);
    // Clears the messages recorded so far, so the checks below see those of this save alone; the
    // answers are then set up again.
    TDialogTestHook::Reset();
    AnswerQuestions(mrOk);
    // An empty file name is how the file choice reports a cancel. The save must pass it on as an
    // empty result and stay silent.
    TFileChoiceTestHook::SetHandler([](const TFileChoiceRequest&) { return QString(); });
    EXPECT_TRUE(w.SavePreviewAs(wwgetTxt).isEmpty());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
    const QString file = Folder("custom") + "out.csv";
    TFileChoiceTestHook::SetHandler([file](const TFileChoiceRequest&) { return file; });
    EXPECT_EQ(w.SavePreviewAs(wwgetTxt), file);
    // value(0) gives an empty string when no message was recorded, so the comparison fails instead
    // of reading past the list.
    EXPECT_EQ(Messages().value(0), QStringLiteral("File ") + file + QStringLiteral(" was saved."));
}

TEST_F(ReportDesignerTest, ClosingWithLayoutChangesAsksYesWritesTheFileNoLeavesIt) {
    const QString file = SaveReport(Folder("custom") + "Names.mrw", NameLayout);
    // No has to come before Yes, as both use the same file. After No it still has its one object;
    // Yes then writes the second. The other way round, the pass with No would find 2.
    for (TModalResult answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        TfrmMrwReportDialog& w = Open(file);
        w.ShowPage(TfrmMrwReportDialog::PageLayout);
        w.InsertCommand(2);
        TDialogTestHook::Reset();
        AnswerQuestions(answer);
        EXPECT_TRUE(w.close());
        EXPECT_EQ(Messages().value(0), QStringLiteral("Save changes to ") + file + QStringLiteral("?"));
        // Read back into a separate report, so the count is that of the file and not of the
        // window's document.
        TmrwReport again;
        ASSERT_TRUE(again.LoadFromFile(file));
        EXPECT_EQ(again.ObjectCount(), answer == mrYes ? 2 : 1);
    }
    // Cancel keeps the window open.
    TfrmMrwReportDialog& w = Open(file);
    w.InsertCommand(2);
    AnswerQuestions(mrCancel);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    // Takes Cancel away again, so a question that comes up while the window is taken down is not
    // answered by refusing to close.
    AnswerQuestions(mrNo);
}

// The value editor and the page designer follow their pages, and minimising or closing the window
// closes them.
TEST_F(ReportDesignerTest, TheFloatingWindowsFollowTheirPagesAndCloseWithTheWindow) {
    TfrmMrwReportDialog& w = Open(SaveReport(Folder("custom") + "Names.mrw", NameLayout));
    TmpqQueryEditor& editor = *w.mpqQueryEditor;
    // The value editor works on the selected column, so one is chosen before it is shown.
    editor.Grid()->setCurrentCell(mpq_grid::Header, 2);
    editor.SetValueEditorStatus(mpqDialogShow);
    ASSERT_EQ(editor.ValueEditorStatus(), mpqDialogShow);
    w.ShowPage(TfrmMrwReportDialog::PageLayout);
    EXPECT_EQ(editor.ValueEditorStatus(), mpqDialogHide);
    w.ShowPage(TfrmMrwReportDialog::PageSQL);
    EXPECT_EQ(editor.ValueEditorStatus(), mpqDialogHide);
    w.ShowPage(TfrmMrwReportDialog::PageQuery);
    // The editor returns because the page switch hid it; the next step hides it directly, and then
    // the same switches leave it hidden.
    EXPECT_EQ(editor.ValueEditorStatus(), mpqDialogShow);
    // Hidden by the person: a page switch does not bring it back.
    editor.SetValueEditorStatus(mpqDialogHide);
    w.ShowPage(TfrmMrwReportDialog::PageLayout);
    w.ShowPage(TfrmMrwReportDialog::PageQuery);
    EXPECT_EQ(editor.ValueEditorStatus(), mpqDialogHide);

    // Minimising closes the shown ones.
    editor.SetValueEditorStatus(mpqDialogShow);
    w.setWindowState(Qt::WindowMinimized);
    // Minimising gives the status for closed, not the one for hidden that a page switch leaves.
    EXPECT_EQ(editor.ValueEditorStatus(), mpqDialogClose);
    w.setWindowState(Qt::WindowNoState);
    // Closing closes the palette also while its page is not open and it is hidden.
    w.ShowPage(TfrmMrwReportDialog::PageLayout);
    // This command creates the palette of the layout, which the next line finds through the layout
    // it belongs to.
    w.ViewCommand(8);
    ASSERT_NE(TfrmMrwDesign::Of(w.mrwLayout), nullptr);
    w.ShowPage(TfrmMrwReportDialog::PageQuery);
    editor.SetValueEditorStatus(mpqDialogShow);
    // Establishes the case under test: the palette exists but is hidden, so a close that looked at
    // visible windows alone would miss it.
    ASSERT_FALSE(TfrmMrwDesign::Of(w.mrwLayout)->isVisible());
    AnswerQuestions(mrNo);
    EXPECT_TRUE(w.close());
    // Lets whatever the close has queued run before the palette is looked up.
    QApplication::processEvents();
    EXPECT_EQ(TfrmMrwDesign::Of(w.mrwLayout), nullptr);
    EXPECT_EQ(editor.ValueEditorStatus(), mpqDialogClose);
}

// A record-grid column the person widens gives its width to the query value of that field and to the
// hidden value editor holding it; the grid's own sizing gives nothing.
TEST_F(ReportDesignerTest, AGridColumnThePersonResizesFeedsTheQuerysWidth) {
    TfrmMrwReportDialog& w = Open(SaveReport(Folder("custom") + "Records.mrw"));
    TmpqQueryEditor& editor = *w.mpqQueryEditor;
    QTableWidget* grid = editor.Grid();
    ASSERT_EQ(GridCell(grid, 2, mpq_grid::Field), QStringLiteral("NAME"));
    const QString idWidth = GridCell(grid, 1, mpq_grid::Width), nameWidth = GridCell(grid, 2, mpq_grid::Width);
    // Guards the test: if the width were 25 already, finding 25 at the end would prove nothing.
    ASSERT_NE(nameWidth, QStringLiteral("25"));
    grid->setCurrentCell(mpq_grid::Header, 2);
    editor.SetValueEditorStatus(mpqDialogShow);
    auto* valueEditor = dynamic_cast<TfrmMpqValueEditor*>(editor.ValueEditor());
    ASSERT_NE(valueEditor, nullptr);
    ASSERT_EQ(valueEditor->cmbNames->currentText(), QStringLiteral("Name"));
    w.ShowPage(TfrmMrwReportDialog::PagePreview);
    ASSERT_EQ(w.nbkPreview->currentIndex(), 1);
    ASSERT_EQ(editor.ValueEditorStatus(), mpqDialogHide);
    QHeaderView* titles = w.PreviewGrid->horizontalHeader();
    const int column = w.PreviewGrid->ColumnOfFieldName(QStringLiteral("NAME"));
    ASSERT_GE(column, 0);

    // No mouse button is down, so this counts as the grid's own sizing and the query must keep its
    // width.
    titles->resizeSection(column, titles->sectionSize(column) + 40);
    EXPECT_EQ(GridCell(grid, 2, mpq_grid::Width), nameWidth) << "the grid's own sizing";

    // The pixel width that stands for 25 characters: 8 pixels of margin plus the characters. With
    // characters 7 pixels wide this is 183, and (183 - 8) / 7 gives 25 back.
    const int pixels = 8 + 25 * w.PreviewGrid->CharacterWidth();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The press marks the following resize as the person's. It goes to the viewport because that
    // is where a header view receives its mouse events; the release below ends the drag.
    QApplication::sendEvent(titles->viewport(), &press);
    titles->resizeSection(column, pixels);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(titles->viewport(), &release);
    EXPECT_EQ(GridCell(grid, 2, mpq_grid::Width), QStringLiteral("25"));
    // The neighbouring column keeps its width, so the change went to the value of the resized
    // field and not to the grid as a whole.
    EXPECT_EQ(GridCell(grid, 1, mpq_grid::Width), idWidth);
    EXPECT_EQ(w.PreviewGrid->ColumnField(column)->DisplayWidth(), 25);
    // The hidden editor holds the same value; with the old width left in it, it would disagree
    // with the grid.
    EXPECT_EQ(valueEditor->Property(TfrmMpqValueEditor::rowWidth), QStringLiteral("25"));

    // Through "&Query" into the report's value.
    w.ShowPage(TfrmMrwReportDialog::PageQuery);
    // Leaving the query page carries the grid's values into the report. The report counts its
    // values from 0 while the grid's first value is in column 1, so NAME is column 2 there and
    // Value(1) here.
    w.ShowPage(TfrmMrwReportDialog::PageSQL);
    EXPECT_EQ(report_->Query(0)->Value(1)->Width, 25);
    AnswerQuestions(mrNo);
}

// --- the dialog component

class ReportDialogTest : public ReportDesignerTest {
protected:
    // Gives the component a source report with the same model, database and query as the window
    // tests, but no file; tests that need one pass it to Execute.
    void SetUp() override {
        ReportDesignerTest::SetUp();
        source_.DataModel = &model_;
        source_.DatabaseName = TestDatabaseName();
        source_.DataQuery = &query_;
        source_.DisplayParams = false;
        dialog_.Report = &source_;
    }
    // Declared before the dialog, which points to it, so it is destroyed after it.
    TmrwReport source_;
    TmrwReportDialog dialog_;
};

TEST_F(ReportDialogTest, NoTabShownGivesOnlyItsMessage) {
    dialog_.ShowQuery = dialog_.ShowLayout = dialog_.ShowCode = dialog_.ShowPreview = false;
    EXPECT_FALSE(dialog_.Execute());
    // The check comes before any window is made, so a refused call leaves nothing to close.
    EXPECT_EQ(dialog_.Window(), nullptr);
    ASSERT_NE(SystemMessagesWindow(), nullptr);
    QStringList none;
    ShowSystemMessages(none, QString());
    // A component without a report must refuse as well, even when it is given a file name.
    TmrwReportDialog unassigned;
    EXPECT_FALSE(unassigned.Execute(QStringLiteral("/no/such.mrw")));
}

// The first call obeys WindowTab and opens on the layout; the second finds the window open and
// goes to the query page instead.
TEST_F(ReportDialogTest, ASecondExecuteBringsTheOpenWindowBackOnTheQueryTabWithoutReloading) {
    const QString file = SaveReport(Folder("custom") + "Names.mrw", NameLayout);
    dialog_.WindowStyle = mrwStyleNormal;
    dialog_.WindowTab = mrwTabLayout;
    ASSERT_TRUE(dialog_.Execute(file));
    TfrmMrwReportDialog* window = dialog_.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->tabMain->currentIndex(), TfrmMrwReportDialog::PageLayout);
    window->InsertCommand(2);  // unsaved: a reload would lose it
    TmrwReport* copy = dialog_.EditReport();
    ASSERT_TRUE(dialog_.Execute(file));
    EXPECT_EQ(dialog_.Window(), window);
    EXPECT_EQ(dialog_.EditReport(), copy);
    EXPECT_EQ(window->tabMain->currentIndex(), TfrmMrwReportDialog::PageQuery);
    // One object from the file and the one inserted. The unsaved object is still there, which
    // shows that the second call did not load the file again.
    EXPECT_EQ(copy->ObjectCount(), 2);
    // An inserted object is a change of the layout and does not mark the query as changed.
    EXPECT_FALSE(window->mpqQueryEditor->IsChanged());
    AnswerQuestions(mrNo);
    window->close();
    EXPECT_FALSE(dialog_.IsActive());
    // Answering No discards nothing here: the component still reports that there were changes and
    // which file they belonged to.
    EXPECT_TRUE(dialog_.IsChanged);
    EXPECT_EQ(dialog_.FileName, file);
}

TEST_F(ReportDialogTest, AReportWithoutSectionsGetsTheDefaultsUnlessInLabelMode) {
    for (bool labels : {false, true}) {
        SCOPED_TRACE(labels);
        TmrwReport& r = source_;
        // The sections are cleared again in each pass, so the second starts from the same state as
        // the first and differs in label mode alone.
        r.ClearSections(false);
        r.Labels.Active = labels;
        dialog_.WindowStyle = mrwStyleNormal;
        ASSERT_TRUE(dialog_.Execute());
        int active = 0;
        // Slots also exist for sections not in use, so the active ones are counted instead of
        // taking SectionCount.
        for (int slot = 0; slot < dialog_.EditReport()->SectionCount(); ++slot)
            active += dialog_.EditReport()->Section(slot)->IsActive ? 1 : 0;
        EXPECT_EQ(active, labels ? 0 : 5);
        AnswerQuestions(mrNo);
        // Closing matters for the next pass: an open window would be brought back as it is, and
        // the new label mode would not be tried.
        dialog_.Window()->close();
    }
}

TEST_F(ReportDialogTest, MaximisedResetsTheSizeSwitches) {
    // A width other than -1 is set first so that the reset can be seen.
    dialog_.WindowWidth = 900;
    dialog_.SetWindowState(Qt::WindowMaximized);
    EXPECT_EQ(dialog_.WindowWidth, -1);
    EXPECT_EQ(dialog_.WindowHeight, -1);
    EXPECT_EQ(dialog_.WindowTop, -1);
    EXPECT_EQ(dialog_.WindowLeft, -1);
}

TEST_F(ReportDialogTest, TheModalWindowKeepsItsGeometryAndTheChildOpensInTheMdiArea) {
    dialog_.WindowWidth = 800;
    // Registered before Execute, which with the default window style does not return until this
    // driver has closed the window.
    modal_dialogs::WhenModal<TfrmMrwReportDialog>([this](TfrmMrwReportDialog* w) {
        EXPECT_EQ(w->width(), 800);
        AnswerQuestions(mrNo);
        w->close();
    });
    ASSERT_TRUE(dialog_.Execute());
    // The geometry and caption are still readable from the component after the window has closed.
    EXPECT_EQ(dialog_.Form.Width, 800);
    EXPECT_EQ(dialog_.Form.Caption, QStringLiteral("Report Wizard"));

    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.show();
    // The MDI area is found through the parent form, so the form must already have it as its
    // central widget when Execute runs.
    dialog_.ParentForm = &main;
    dialog_.WindowStyle = mrwStyleChild;
    ASSERT_TRUE(dialog_.Execute());
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->subWindowList().front()->widget(), dialog_.Window());
    AnswerQuestions(mrNo);
    // Closes the frame around the window, as a person would in an MDI area; the component must
    // notice this too and become inactive.
    area->subWindowList().front()->close();
    EXPECT_FALSE(dialog_.IsActive());
}

TEST_F(ReportDialogTest, AMinimiseWithTheOwnersHandlerLeavesTheWindowAsItWas) {
    int minimised = 0;
    // With a handler assigned, minimising is left to the owner: it is called once and the window
    // drops the minimised state again.
    dialog_.OnWindowMinimize = [&minimised] { ++minimised; };
    dialog_.WindowStyle = mrwStyleNormal;
    ASSERT_TRUE(dialog_.Execute());
    dialog_.Window()->setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(minimised, 1);
    EXPECT_FALSE(dialog_.Window()->windowState() & Qt::WindowMinimized);
    AnswerQuestions(mrNo);
    dialog_.Window()->close();
}

}  // namespace
