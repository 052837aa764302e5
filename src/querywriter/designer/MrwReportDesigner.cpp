/*
 * Runs the report window, whose four tabs hold the query editor, the layout, the SQL text and the
 * preview. Each tab change ends in ProcessTabs, which stores the page being left, rebuilds the SQL
 * where needed and, on the preview, lets RunReport execute it. Menu and toolbar commands arrive as
 * numeric tags and are carried out by ViewCommand, EditCommand and InsertCommand. SetReport has to
 * hand over a report before any SQL can be built or run. The status label takes part in the
 * control flow: its text "Ready" tells ProcessTabs that a run gave no result.
 */
#include "querywriter/designer/MrwReportDesigner.h"

#include "components/grid/tvnDBGrid.h"
#include "db/access/NoBDEDataSets.h"
#include "framework/scaling/DPIUtil.h"
#include "framework/printing/GridExport.h"
#include "platform/data/DataSource.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/designer/MpqMenu.h"
#include "querywriter/designer/PreviewGridExport.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/designer/MpqValueEditor.h"
#include "querywriter/vocabulary/GridRoutines.h"
#include "platform/data/DataSet.h"
#include "querywriter/layout/MrwDesignPalette.h"
#include "querywriter/layout/MrwLayout.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/report/Report.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "shell/mainwindow/FileChoice.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

namespace {

// Actions carry their command number in data(), other senders in the dynamic property "Tag". A
// null sender or a missing number gives 0, which matches no case in the three command switches.
int TagOf(QObject* sender) {
    if (auto* action = qobject_cast<QAction*>(sender))
        return action->data().toInt();
    return sender ? sender->property("Tag").toInt() : 0;
}

}  // namespace

// Builds the pages first, then the menu that is given the editors, then the callbacks between
// them. The tab signal and the application-wide event filter come last, because their handlers use
// all of these members.
TfrmMrwReportDialog::TfrmMrwReportDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMrwReportDialog"));
    setWindowTitle(WindowCaption);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(740, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tabMain = new QTabWidget(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    mpqQueryEditor = new TmpqQueryEditor(tabMain);
    mpqQueryEditor->setObjectName(QStringLiteral("mpqQueryEditor"));
    mpqQueryEditor->SetShowJoins(true);
    // The order of the addTab calls fixes the page indexes. ProcessTabs compares them with the
    // Page values and uses them to pick the toolbar mode, so moving a page means changing those
    // too.
    tabMain->addTab(mpqQueryEditor, QStringLiteral("&Query"));
    mrwLayout = new TMrwLayout(tabMain);
    mrwLayout->setObjectName(QStringLiteral("mrwLayout"));
    tabMain->addTab(mrwLayout, QStringLiteral("&Layout"));
    TfrmMrwDesign::Install(mrwLayout);
    memSQL = new QPlainTextEdit(tabMain);
    memSQL->setObjectName(QStringLiteral("memSQL"));
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(15);
    memSQL->setFont(mono);
    memSQL->setLineWrapMode(QPlainTextEdit::NoWrap);
    tabMain->addTab(memSQL, QStringLiteral("&SQL"));
    // The stack holds the drawn pages at index 0 and the record grid at index 1; tags 20 and 21 of
    // ViewCommand switch by these numbers.
    nbkPreview = new QStackedWidget(tabMain);
    nbkPreview->setObjectName(QStringLiteral("nbkPreview"));
    mrwPreview = new TmrwPreview(nbkPreview);
    mrwPreview->setObjectName(QStringLiteral("mrwPreview"));
    nbkPreview->addWidget(mrwPreview);
    PreviewGrid = new TtvnDBGrid(nbkPreview);
    PreviewGrid->setObjectName(QStringLiteral("PreviewGrid"));
    PreviewGrid->SetReadOnly(true);
    PreviewGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    PreviewGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    nbkPreview->addWidget(PreviewGrid);
    tabMain->addTab(nbkPreview, QStringLiteral("&Preview"));

    mnuMain = new TmpqMenu(this);
    mnuMain->IsReport = true;
    mnuMain->QueryEditor = mpqQueryEditor;
    mnuMain->CodeEditor = memSQL;
    layout->setMenuBar(mnuMain->MenuBar());
    layout->addWidget(mnuMain->panToolbar);
    layout->addWidget(tabMain, 1);

    mnuMain->OnViewQuery = [this](QObject*) { ShowPage(PageQuery); };
    mnuMain->OnViewCode = [this](QObject*) { ShowPage(PageSQL); };
    mnuMain->OnViewReport = [this](QObject*) { ShowPage(PagePreview); };
    mnuMain->OnExecute = [this](QObject*) { ShowPage(PagePreview); };
    mnuMain->OnViewLayout = [this](QObject* sender) { ViewCommand(TagOf(sender)); };
    mnuMain->OnEditLayout = [this](QObject* sender) { EditCommand(TagOf(sender)); };
    mnuMain->OnInsertLayout = [this](QObject* sender) { InsertCommand(TagOf(sender)); };
    mnuMain->OnFileSave = [this](QObject*) { mrwLayout->SaveReport(); };
    mnuMain->OnRefreshLayout = [this](QObject*) {
        if (!report_)
            return;
        mrwLayout->SetPageHeight(report_->Page.PageHeight);
        mrwLayout->SetPageWidth(report_->Page.PageWidth);
        // The layout still has its old label setting here, so comparing it with the report shows
        // whether labels were just switched. Calling SetLabelsActive first would make both sides
        // equal, and ResetLayout would never run.
        if (!mrwLayout->LabelsActive() && report_->Labels.Active)
            mrwLayout->ResetLayout(false);
        else if (mrwLayout->LabelsActive() && !report_->Labels.Active)
            mrwLayout->ResetLayout(true);
        mrwLayout->SetLabelsActive(report_->Labels.Active);
        mrwLayout->RefreshFrame();
        mrwLayout->SaveReport();
        // On the SQL and preview pages the changed setup has to reach the SQL text as well; the
        // preview is then run again through ProcessTabs, since no tab change would trigger it.
        if (tabMain->currentIndex() == PageSQL || tabMain->currentIndex() == PagePreview) {
            mnuMain->RegenerateSQL();
            if (tabMain->currentIndex() == PagePreview)
                ProcessTabs();
        }
    };
    mrwLayout->OnModifyReport = [this] { mpqQueryEditor->SetChanged(true); };
    // Offers the values of the report's first query. Without a report or a query the list stays as
    // the caller passed it.
    mrwLayout->OnRequestFields = [this](int, QStringList& list) {
        if (report_ && report_->GetQueryCount() > 0)
            list = report_->Query(0)->ListValues();
    };
    // Only a setup that ShowSetup reports as accepted marks the query as changed and then takes
    // the same refresh path as the menu command.
    mrwLayout->OnReportSetup = [this] {
        if (report_ && report_->ShowSetup()) {
            mpqQueryEditor->SetChanged(true);
            mnuMain->OnRefreshLayout(this);
        }
    };
    // Mirrors a label's font and alignment in the toolbar. Style is a set of bits, so bold and
    // underline together check both buttons; a control that is not a label leaves the toolbar as
    // it was.
    mrwLayout->OnFontChange = [this](TMrwControl& sender) {
        auto* label = dynamic_cast<TMrwCustomLabel*>(&sender);
        if (!label)
            return;
        const TmpqFont* font = &label->Font;
        mnuMain->cmbFontName->setCurrentText(font->Name);
        mnuMain->cmbFontSize->setCurrentText(QString::number(font->Size));
        mnuMain->cmdBold->setChecked(font->Style & mpqFontBold);
        mnuMain->cmdItalics->setChecked(font->Style & mpqFontItalic);
        mnuMain->cmdUnderline->setChecked(font->Style & mpqFontUnderline);
        mnuMain->cmdLeft->setChecked(label->Alignment() == taLeftJustify);
        mnuMain->cmdCenter->setChecked(label->Alignment() == taCenter);
        mnuMain->cmdRight->setChecked(label->Alignment() == taRightJustify);
    };
    mrwPreview->OnPageChange = [this] { ShowPageStatus(); };

    const TPreviewGridMenu gridMenu = AddPreviewGridMenu(PreviewGrid);
    mnuCopySpreadsheet = gridMenu.CopySpreadsheet;
    mnuOpenSpreadsheet = gridMenu.OpenSpreadsheet;
    mnuSaveCsv = gridMenu.SaveCsv;
    mnuSaveHtml = gridMenu.SaveHtml;
    mnuAllowSelection = gridMenu.AllowSelection;
    connect(mnuCopySpreadsheet, &QAction::triggered, this, [this] { CopyPreviewAsSpreadsheet(); });
    connect(mnuOpenSpreadsheet, &QAction::triggered, this, [this] { OpenPreviewAsSpreadsheet(); });
    connect(mnuSaveCsv, &QAction::triggered, this, [this] { SavePreviewAs(wwgetTxt); });
    connect(mnuSaveHtml, &QAction::triggered, this, [this] { SavePreviewAs(wwgetHTML); });
    // Switching back to single selection also clears the rows, so that no selection of several
    // rows outlasts the mode that allowed it.
    connect(mnuAllowSelection, &QAction::toggled, this, [this](bool allow) {
        PreviewGrid->setSelectionMode(allow ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
        if (!allow)
            PreviewGrid->clearSelection();
    });

    // Only a resize the person makes on the titles feeds the query (the window's filter below watches
    // the titles' mouse button); the grid sizes its columns itself whenever it fills.
    connect(PreviewGrid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int) {
        if (resizingGridColumn_)
            PreviewGridColWidthChanged(column);
    });

    // Connected only now because adding the first tab already emits currentChanged, and
    // ProcessTabs would then use mnuMain before it exists.
    connect(tabMain, &QTabWidget::currentChanged, this, [this](int) { ProcessTabs(); });
    // Key preview: the layout's editing keys reach the window whichever child has the focus.
    qApp->installEventFilter(this);
}

// The grid is a child widget and is destroyed after the members, so it has to let go of the data
// source before srcQuery_ is. The report's Preview is cleared only while it still points to this
// window's preview; another one assigned since is left alone.
TfrmMrwReportDialog::~TfrmMrwReportDialog() {
    qApp->removeEventFilter(this);
    PreviewGrid->SetDataSource(nullptr);
    if (report_ && report_->Preview == mrwPreview)
        report_->Preview = nullptr;
}

// Connects the report to the grid, the query editor, the layout and the preview. Null is accepted
// and leaves the grid without data.
void TfrmMrwReportDialog::SetReport(TmrwReport* report) {
    report_ = report;
    // The grid is detached first, because the reset below destroys the source it is showing.
    PreviewGrid->SetDataSource(nullptr);
    srcQuery_.reset();
    if (report && report->DataQuery) {
        srcQuery_ = std::make_unique<TDataSource>(report->DataQuery);
        PreviewGrid->SetDataSource(srcQuery_.get());
    }
    mpqQueryEditor->SetPowerQuery(report);
    mrwLayout->SetReport(report);
    if (report)
        report->Preview = mrwPreview;
}

void TfrmMrwReportDialog::UpdateCaption() {
    const QString name = mpqQueryEditor->FileName;
    setWindowTitle(name.trimmed().isEmpty() ? WindowCaption : WindowCaption + QStringLiteral(": ") + name);
}

// Setting the index a tab widget already has emits no signal, so ProcessTabs is called directly.
// This is how Execute runs the report again while the preview is already open.
void TfrmMrwReportDialog::ShowPage(Page page) {
    if (tabMain->currentIndex() == page)
        ProcessTabs();
    else
        tabMain->setCurrentIndex(page);  // runs the tab change
}

// Carries out a page change. oldTabIndex_ moves on only at the very end, so after an early return
// the page left counts as still unsaved: if SaveQuery fails on the way from Query to SQL, a later
// move from SQL to Preview is again treated as leaving Query and saves once more.
void TfrmMrwReportDialog::ProcessTabs() {
    const int active = tabMain->currentIndex();
    const int previous = oldTabIndex_;
    // The value editor hides with "&Query" and comes back with it; one the person hid stays hidden.
    if (active != PageQuery && mpqQueryEditor->ValueEditorStatus() == mpqDialogShow) {
        mpqQueryEditor->SetValueEditorStatus(mpqDialogHide);
        valueEditorHidden_ = true;
    } else if (active == PageQuery && valueEditorHidden_) {
        valueEditorHidden_ = false;
        // An editor that was closed in the meantime no longer has the hidden status and is not
        // brought back.
        if (mpqQueryEditor->ValueEditorStatus() == mpqDialogHide)
            mpqQueryEditor->SetValueEditorStatus(mpqDialogShow);
    }
    // The palette hides with its page and comes back with it; one the user closed stays closed.
    if (TfrmMrwDesign* palette = TfrmMrwDesign::Of(mrwLayout)) {
        if (active != PageLayout && palette->isVisible()) {
            palette->hide();
            palette->setProperty("hiddenWithPage", true);
        } else if (active == PageLayout && palette->property("hiddenWithPage").toBool()) {
            palette->setProperty("hiddenWithPage", false);
            TfrmMrwDesign::SetDesigner(mrwLayout, mrwDesignerShow);
        }
    }
    // Indexed by the page number, so the entries have to stand in the order of the tabs.
    static const TmpqToolbarMode modes[] = {mpqToolbarQuery, mpqToolbarLayout, mpqToolbarCode, mpqToolbarPreview};
    mnuMain->SetToolbarMode(modes[active]);
    // Without a report the tool windows and the toolbar still follow the page; only the work on
    // data is left out.
    if (!report_)
        return;
    // Closed on every page change, so coming back to the preview runs the query again instead of
    // showing the earlier rows.
    if (report_->DataQuery)
        report_->DataQuery->Close();
    if (active == PagePreview)
        mrwPreview->ClearCanvas();
    // Lets the new page paint before saving and executing occupy the thread.
    QApplication::processEvents();
    const bool leftQuery = previous == PageQuery && active != PageQuery;
    if (leftQuery) {
        // Cleared before saving, so that a failed SaveQuery leaves an empty SQL page and not the
        // text of the earlier query.
        memSQL->clear();
        if (!mpqQueryEditor->SaveQuery())
            return;
    }
    // The layout has to be in the report before the query is built and executed from it.
    if (previous == PageLayout && active != PageLayout)
        mrwLayout->SaveReport();
    // The SQL is rebuilt after leaving the query, on opening the SQL page from anywhere but the
    // preview, and for a preview without text. Going from SQL to Preview meets none of these while
    // there is text, so SQL edited by hand is what runs.
    if (leftQuery || (active == PageSQL && previous != PagePreview) ||
        (active == PagePreview && memSQL->toPlainText().isEmpty())) {
        if (!report_->BuildQuery())
            return;
        memSQL->setPlainText(report_->SQL.join(QLatin1Char('\n')));
    }
    if (active == PagePreview && !memSQL->toPlainText().trimmed().isEmpty()) {
        RunReport();
        // RunReport reports failure only through this label: "Ready" means Execute returned false
        // or threw, while success leaves a record count or a page number. A change of that wording
        // has to be made in both methods.
        if (mnuMain->labPage->text() == u"Ready")
            return;
    }
    oldTabIndex_ = active;
}

// Executes the text of the SQL page. A report with layout objects is shown as pages, one without
// any as a grid of records.
void TfrmMrwReportDialog::RunReport() {
    const bool pages = report_->ObjectCount() > 0;
    (pages ? mnuMain->cmdPreview : mnuMain->cmdRecords)->setChecked(true);
    // The button is checked before this call because ViewCommand reads cmdPreview to choose the
    // status text.
    ViewCommand(pages ? 20 : 21);
    QApplication::processEvents();
    tabMain->setEnabled(false);
    mnuMain->SetEnabled(false);
    // Enables the window again on every way out, including the return after an exception.
    struct Enable {
        TfrmMrwReportDialog* window;
        ~Enable() {
            window->tabMain->setEnabled(true);
            window->mnuMain->SetEnabled(true);
        }
    } enable{this};
    report_->UserSQL = true;
    // Splits at the same line break with which ProcessTabs joined the lines, so unedited text goes
    // back as the same list.
    report_->SQL = memSQL->toPlainText().split(QLatin1Char('\n'));
    mnuMain->labPage->setText(QStringLiteral("Executing report..."));
    bool ran = false;
    try {
        ran = report_->Execute();
    } catch (const std::exception& error) {
        mnuMain->labPage->setText(QStringLiteral("Ready"));
        MessageDlgOnTop(QString::fromLocal8Bit(error.what()), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    // Execute returning false shows no message here; only an exception does.
    if (!ran) {
        mnuMain->labPage->setText(QStringLiteral("Ready"));
    } else if (!pages) {
        const int count = report_->DataQuery ? report_->DataQuery->RecordCount() : 0;
        mnuMain->labPage->setText(QString::number(count) + QStringLiteral(" records found"));
    } else {
        ShowPageStatus();
    }
}

// Also called by the preview on each page change. It does nothing while the records are shown, so
// a record count is not overwritten by a page number.
void TfrmMrwReportDialog::ShowPageStatus() {
    if (mnuMain->cmdPreview->isChecked())
        mnuMain->labPage->setText(QStringLiteral("Page ") + QString::number(mrwPreview->PageNumber()) +
                                  QStringLiteral(" of ") + QString::number(mrwPreview->PageCount()));
}

// Refreshes the status label, then acts on the tag. Tags 2 to 5 move through records or pages,
// depending on which view is checked, and unknown tags do nothing further.
void TfrmMrwReportDialog::ViewCommand(int tag) {
    if (!mnuMain->cmdPreview->isChecked())
        mnuMain->labPage->setText(QStringLiteral("Ready"));
    else
        ShowPageStatus();
    const bool grid = !mnuMain->cmdPreview->isChecked();
    TDataSet* data = report_ ? report_->DataQuery : nullptr;
    auto fontStyle = [this] {
        quint8 style = 0;
        if (mnuMain->cmdBold->isChecked()) style |= mpqFontBold;
        if (mnuMain->cmdItalics->isChecked()) style |= mpqFontItalic;
        if (mnuMain->cmdUnderline->isChecked()) style |= mpqFontUnderline;
        return style;
    };
    switch (tag) {
    case 1: ShowPage(PageLayout); break;
    // In the grid view these four move the data set's current record, and do nothing without a
    // report or data.
    case 2: grid ? (data ? data->First() : void()) : void(mrwPreview->PageFirst()); break;
    case 3: grid ? (data ? data->Next() : void()) : void(mrwPreview->PageNext()); break;
    case 4: grid ? (data ? data->Prior() : void()) : void(mrwPreview->PagePrior()); break;
    case 5: grid ? (data ? data->Last() : void()) : void(mrwPreview->PageLast()); break;
    // Zoom moves one enum step at a time and stops at the 200 and 025 ends. The combo box is set
    // even if nothing changed; it uses the same numbers, as tag 40 casts its index straight to a
    // zoom value.
    case 6:
        if (!mrwPreview->IsPrinting && mrwPreview->Zoom() < mrwZoom200) mrwPreview->SetZoom(TMrwZoom(mrwPreview->Zoom() + 1));
        mnuMain->cmbZoom->setCurrentIndex(int(mrwPreview->Zoom()));
        break;
    case 7:
        if (!mrwPreview->IsPrinting && mrwPreview->Zoom() > mrwZoom025) mrwPreview->SetZoom(TMrwZoom(mrwPreview->Zoom() - 1));
        mnuMain->cmbZoom->setCurrentIndex(int(mrwPreview->Zoom()));
        break;
    case 8: TfrmMrwDesign::SetDesigner(mrwLayout, mrwDesignerShow); break;
    case 20: nbkPreview->setCurrentIndex(0); break;
    case 21: nbkPreview->setCurrentIndex(1); break;
    // Any font command sends name, size and all three styles together, so toggling bold also
    // applies whatever else the toolbar shows. Size text that is not a whole number is passed as
    // 0.
    case 30: case 31: case 32: case 36:
        mrwLayout->EditFont(mnuMain->cmbFontName->currentText(), mnuMain->cmbFontSize->currentText().toInt(), -1,
                            fontStyle());
        break;
    case 33: mrwLayout->EditAlignment(taLeftJustify); break;
    case 34: mrwLayout->EditAlignment(taCenter); break;
    case 35: mrwLayout->EditAlignment(taRightJustify); break;
    case 40: mrwPreview->SetZoom(TMrwZoom(mnuMain->cmbZoom->currentIndex())); break;
    case 50: ShowMessage(QStringLiteral("Cancel")); break;
    default: break;
    }
}

void TfrmMrwReportDialog::EditCommand(int tag) {
    switch (tag) {
    case 1: mrwLayout->CutObjects(); break;
    case 2: mrwLayout->CopyObjects(); break;
    case 3: mrwLayout->PasteObjects(); break;
    case 4: mrwLayout->ScanControls(mrwScanDeleteControls); break;
    case 5: mrwLayout->ScanControls(mrwScanSelectAll); break;
    default: break;
    }
}

// Places a new object by tag. With ZoomPixelsPerInch at 120, a label's 18 by 130 becomes 22 by
// 162, as the fractions are dropped.
void TfrmMrwReportDialog::InsertCommand(int tag) {
    // Sizes at 96 pixels per inch, scaled to the layout's and rounded down.
    const auto at = [this](int v) { return v * ZoomPixelsPerInch / 96; };
    // The position is not scaled, and every new object starts at the same spot.
    constexpr int left = 40, top = 40;
    TMrwLayout& l = *mrwLayout;
    // Stays empty for tag 1, which only opens the palette, and for unknown tags, so neither marks
    // the layout as changed.
    QString placed;
    switch (tag) {
    case 1: TfrmMrwDesign::SetDesigner(mrwLayout, mrwDesignerShow)->tabMain->setCurrentIndex(mrwPalettePlace); break;
    // Sizes are passed height first: this label is 18 high and 130 wide, and the two line commands
    // differ only in swapping 14 and 300.
    case 2: placed = l.PlaceLabel(l.AutoName(QStringLiteral("Label"), mrwLayoutLabel), QStringLiteral("Label"), left, top, at(18), at(130)); break;
    case 3: placed = l.PlaceMemo(l.AutoName(QStringLiteral("Memo"), mrwLayoutMemo), QStringList(), left, top, at(100), at(200)); break;
    case 4: placed = l.PlaceRectangle(l.AutoName(QStringLiteral("Rectangle"), mrwLayoutRectangle), left, top, at(80), at(180)); break;
    case 5: placed = l.PlaceCircle(l.AutoName(QStringLiteral("Circle"), mrwLayoutCircle), left, top, at(80), at(80)); break;
    case 6: placed = l.PlaceLine(l.AutoName(QStringLiteral("Line"), mrwLayoutHorzLine), left, top, at(14), at(300)); break;
    case 7: placed = l.PlaceLine(l.AutoName(QStringLiteral("Line"), mrwLayoutVertLine), left, top, at(300), at(14)); break;
    case 8: placed = l.PlaceImage(l.AutoName(QStringLiteral("Image"), mrwLayoutImage), QString(), left, top, at(118), at(180)); break;
    case 9: placed = l.PlaceLabel(QStringLiteral("Date"), QStringLiteral("@Date"), left, top, at(18), at(130)); break;
    case 10: placed = l.PlaceLabel(QStringLiteral("Time"), QStringLiteral("@Time"), left, top, at(18), at(130)); break;
    case 11: placed = l.PlaceLabel(QStringLiteral("PageNo"), QStringLiteral("@PageNo"), left, top, at(18), at(130)); break;
    case 12: placed = l.PlaceLabel(QStringLiteral("PageCount"), QStringLiteral("@PageCount"), left, top, at(18), at(130)); break;
    default: break;
    }
    // A placed object is a change of the layout (closing asks to save it).
    if (!placed.isEmpty())
        mrwLayout->ModifyReport();
}

// Installed on the application, so it sees the events of every object in the program and has to
// pick out its own. Returning false lets an event go on as usual.
bool TfrmMrwReportDialog::eventFilter(QObject* watched, QEvent* event) {
    // The flag is up from press to release, which is when a sectionResized comes from the person's
    // drag. A double click counts too, since it can resize a column by itself.
    if (watched == PreviewGrid->horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            resizingGridColumn_ = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            resizingGridColumn_ = false;
        return false;
    }
    if (event->type() != QEvent::KeyPress || closing_)
        return false;
    // Keys also reach objects that are not widgets, and widgets of other windows. isAncestorOf
    // stops at window borders, so typing in the floating palette or value editor is not taken
    // here.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1) {
        mnuMain->mnuHelpContents->trigger();
        return true;
    }
    // Only the layout page offers its keys to the designer; elsewhere Delete or the arrows have to
    // reach the text and grid editors.
    if (tabMain->currentIndex() != PageLayout)
        return false;
    return mrwLayout->DesignerKey(key->key(), key->modifiers());
}

// The layout is stored first so that FileSave finds it in the report. If FileSave returns false,
// the window stays open with its tool windows untouched.
void TfrmMrwReportDialog::closeEvent(QCloseEvent* event) {
    if (mrwLayout->IsChanged)
        mrwLayout->SaveReport();
    if (!mpqQueryEditor->FileSave(false, true)) {
        event->ignore();
        return;
    }
    closing_ = true;
    CloseFloatingWindows(true, false);
    QDialog::closeEvent(event);
    if (WindowClosed) {
        // Runs from a local copy, which stays valid even if the callback destroys the window and
        // the member with it.
        auto closed = WindowClosed;
        closed();
    }
}

// Escape arrives here and is turned into close(), so it passes through the saving in closeEvent.
// QDialog::closeEvent then calls reject() again; by that time closing_ is set and the dialog
// really ends instead of calling close() once more.
void TfrmMrwReportDialog::reject() {
    if (closing_)
        QDialog::reject();
    else
        close();
}

bool TfrmMrwReportDialog::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        if (WindowActivate)
            WindowActivate();
        // Joins runs once, on the first activation, and not each time the person returns to the
        // window.
        if (firstActivation_) {
            firstActivation_ = false;
            mpqQueryEditor->Joins();
        }
    } else if (event->type() == QEvent::WindowDeactivate) {
        // Going over to the palette or the value editor keeps both; any other window closes the one
        // whose page is not open.
        QWidget* next = QApplication::activeWindow();
        // activeWindow is null when another application takes over; that counts as a foreign
        // window too.
        const bool ownTool = next && (qobject_cast<TfrmMrwDesign*>(next) || qobject_cast<TfrmMpqValueEditor*>(next));
        if (!ownTool) {
            CloseFloatingWindows(false, true);
            if (WindowDeactivate)
                WindowDeactivate();
        }
    }
    return QDialog::event(event);
}

void TfrmMrwReportDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
        if (WindowMinimize) {
            // The owner handles minimising: the window stays as it was.
            const auto* change = static_cast<QWindowStateChangeEvent*>(event);
            // Puts back the earlier state without the minimized bit, so a maximized window stays
            // maximized. The state change this causes lacks that bit and goes on to QDialog.
            setWindowState(change->oldState() & ~Qt::WindowMinimized);
            WindowMinimize();
            return;
        }
        // Without such an owner the visible tool windows close, even the one of the open page;
        // hidden ones are kept.
        CloseFloatingWindows(false, false);
    }
    QDialog::changeEvent(event);
}

// Closes the value editor and the palette by the same rule. Closing the window passes (true,
// false) and ends both; losing activation passes (false, true), so on the layout page a visible
// palette stays and a value editor hidden with its page is kept for the return.
void TfrmMrwReportDialog::CloseFloatingWindows(bool hiddenToo, bool exceptActivePage) {
    const int active = tabMain->currentIndex();
    const TmpqDialogStatus editor = mpqQueryEditor->ValueEditorStatus();
    if ((editor == mpqDialogShow || (hiddenToo && editor == mpqDialogHide)) && !(exceptActivePage && active == PageQuery))
        mpqQueryEditor->SetValueEditorStatus(mpqDialogClose);
    TfrmMrwDesign* palette = TfrmMrwDesign::Of(mrwLayout);
    if (palette && (palette->isVisible() || hiddenToo) && !(exceptActivePage && active == PageLayout))
        TfrmMrwDesign::SetDesigner(mrwLayout, mrwDesignerClose);
}

// Carries a dragged preview width over to the field, the query's value grid and the value editor.
// The 8 pixels are taken off first: 108 pixels at 7 per character give 100 / 7 = 14. A very narrow
// column still gives 1.
void TfrmMrwReportDialog::PreviewGridColWidthChanged(int column) {
    TField* field = PreviewGrid->ColumnField(column);
    if (!field)
        return;
    // The width in characters, as the grid counts its column widths.
    const int width = qMax(1, (PreviewGrid->columnWidth(column) - 8) / qMax(1, PreviewGrid->CharacterWidth()));
    field->SetDisplayWidth(width);
    QTableWidget* grid = mpqQueryEditor->Grid();
    // Column 0 is passed over. Names are compared without regard to case, and every column showing
    // this field gets the width.
    for (int c = 1; c < grid->columnCount(); ++c)
        if (GridCell(grid, c, mpq_grid::Field).compare(field->FieldName(), Qt::CaseInsensitive) == 0)
            SetGridCell(grid, c, mpq_grid::Width, QString::number(width));
    // A hidden editor still holds the old width of the column it shows, which its next SaveValue
    // would write back into the grid. It is updated only if that column is the one resized.
    auto* editor = dynamic_cast<TfrmMpqValueEditor*>(mpqQueryEditor->ValueEditor());
    if (editor && mpqQueryEditor->ValueEditorStatus() == mpqDialogHide && editor->cmbNames->currentText() == field->DisplayLabel())
        editor->SetProperty(TfrmMpqValueEditor::rowWidth, QString::number(width));
}

void TfrmMrwReportDialog::CopyPreviewAsSpreadsheet() { ExportSelectedGridRows(PreviewGrid, false, wwgetSYLK, QString()); }

QString TfrmMrwReportDialog::OpenPreviewAsSpreadsheet() { return OpenGridAsSpreadsheet(PreviewGrid); }

// The grid menu passes wwgetTxt for its CSV entry and wwgetHTML for its HTML entry.
QString TfrmMrwReportDialog::SavePreviewAs(int exportType) { return SaveGridAs(this, PreviewGrid, exportType); }
