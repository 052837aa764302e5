/*
 * Runs the modal window in which a query is designed on one tab, shown as SQL on the next and run
 * into a grid on the last. Menu commands only switch the tab; the tab change itself leads to
 * PageChanged, which moves the design into SQL text and the SQL text into the document that
 * executes it. TmpqQueryDialog::Execute is the entry point: it checks its inputs, fills a working
 * document from PowerQuery or a file, sets up the window and then hands it the document through
 * SetDocument. The window keeps only a pointer to that document, so the document has to stay alive
 * while the window is in use.
 */
#include "querywriter/designer/MpqQueryDialog.h"

#include "components/grid/tvnDBGrid.h"
#include "db/access/NoBDEDataSets.h"
#include "platform/data/DataSource.h"
#include "framework/printing/GridExport.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/designer/MpqMenu.h"
#include "querywriter/designer/PreviewGridExport.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "shell/mainwindow/FileChoice.h"
#include "querywriter/sql/PowerQuery.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QMenuBar>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUrl>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmMpqQueryDialog::TfrmMpqQueryDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMpqQueryDialog"));
    setWindowTitle(WindowCaption);
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    tabMain = new QTabWidget(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    mpqQueryEditor = new TmpqQueryEditor(tabMain);
    tabMain->addTab(mpqQueryEditor, QStringLiteral("&Query"));
    memSQL = new QPlainTextEdit(tabMain);
    memSQL->setObjectName(QStringLiteral("memSQL"));
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    memSQL->setFont(mono);
    tabMain->addTab(memSQL, QStringLiteral("&SQL"));
    PreviewGrid = new TtvnDBGrid(tabMain);
    PreviewGrid->setObjectName(QStringLiteral("PreviewGrid"));
    PreviewGrid->SetReadOnly(true);
    PreviewGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    PreviewGrid->setWordWrap(true);
    tabMain->addTab(PreviewGrid, QStringLiteral("&Preview"));
    mnuMain = new TmpqMenu(this);
    mnuMain->QueryEditor = mpqQueryEditor;
    mnuMain->CodeEditor = memSQL;
    layout->setMenuBar(mnuMain->MenuBar());
    layout->addWidget(mnuMain->panToolbar);
    mnuMain->OnViewQuery = [this](QObject*) { tabMain->setCurrentIndex(PageQuery); };
    mnuMain->OnViewCode = [this](QObject*) { tabMain->setCurrentIndex(PageSQL); };
    mnuMain->OnViewReport = [this](QObject*) { tabMain->setCurrentIndex(PagePreview); };
    // Switching the tab is enough to run the query: currentChanged calls PageChanged, which
    // executes the SQL text on entering Preview.
    mnuMain->OnExecute = [this](QObject*) { tabMain->setCurrentIndex(PagePreview); };
    mnuMain->OnFileNew = [this](QObject*) { tabMain->setCurrentIndex(PageQuery); };
    mnuMain->OnFileOpen = [this](QObject*) { tabMain->setCurrentIndex(PageQuery); };
    // Combines WindowCaption with the editor's FileName, so a caption "Query" and a file "a.txt"
    // give "Query: a.txt", and an empty name gives "Query" alone. It reads both at call time, so
    // call it again after changing either.
    mpqQueryEditor->OnUpdateCaption = [this](QObject*) {
        const QString& name = mpqQueryEditor->FileName;
        setWindowTitle(name.isEmpty() ? WindowCaption : WindowCaption + QStringLiteral(": ") + name);
    };

    const TPreviewGridMenu gridMenu = AddPreviewGridMenu(PreviewGrid);
    mnuCopySpreadsheet = gridMenu.CopySpreadsheet;
    mnuOpenSpreadsheet = gridMenu.OpenSpreadsheet;
    mnuSaveCsv = gridMenu.SaveCsv;
    mnuSaveHtml = gridMenu.SaveHtml;
    mnuAllowSelection = gridMenu.AllowSelection;
    mnuAllowSelection->setToolTip(QStringLiteral("If checked, use Ctrl Click and Shift Click to Select Records"));
    connect(mnuCopySpreadsheet, &QAction::triggered, this, [this] { CopyPreviewAsSpreadsheet(); });
    connect(mnuOpenSpreadsheet, &QAction::triggered, this, [this] { OpenPreviewAsSpreadsheet(); });
    connect(mnuSaveCsv, &QAction::triggered, this, [this] { SavePreviewAs(wwgetTxt); });
    connect(mnuSaveHtml, &QAction::triggered, this, [this] { SavePreviewAs(wwgetHTML); });
    connect(mnuAllowSelection, &QAction::toggled, this, [this](bool allow) {
        PreviewGrid->setSelectionMode(allow ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
        // A change of selection mode leaves rows that are already selected as they are, so they
        // are cleared here.
        if (!allow)
            PreviewGrid->clearSelection();
    });
    // The toggled handler runs only on a change, so the starting mode has to be set directly.
    PreviewGrid->setSelectionMode(QAbstractItemView::SingleSelection);

    layout->addWidget(tabMain, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected last, because adding the first tab already emits currentChanged and PageChanged
    // must not run while the window is being built.
    connect(tabMain, &QTabWidget::currentChanged, this, [this](int page) { PageChanged(page); });
}

// The grid is a child widget and is deleted after the members, so it would outlive srcQuery_; it
// is detached while the data source still exists.
TfrmMpqQueryDialog::~TfrmMpqQueryDialog() {
    PreviewGrid->SetDataSource(nullptr);
}

// Accepts null, which leaves the grid without a source and makes PageChanged stop after the
// toolbar. The grid lets go of the old source before reset() destroys it.
void TfrmMpqQueryDialog::SetDocument(TmpqPowerQuery* document) {
    document_ = document;
    PreviewGrid->SetDataSource(nullptr);
    srcQuery_.reset();
    if (document && document->DataQuery) {
        srcQuery_ = std::make_unique<TDataSource>(document->DataQuery);
        PreviewGrid->SetDataSource(srcQuery_.get());
    }
    mpqQueryEditor->SetPowerQuery(document);
}

// Works on the pair of pages left and entered. Query to Preview generates the SQL and then runs
// it; Query to SQL only generates it; SQL to Preview runs the text as the user left it; going back
// to Query only closes the data.
void TfrmMpqQueryDialog::PageChanged(int entered) {
    const int left = oldTabIndex_;
    oldTabIndex_ = entered;
    // The value editor follows the Query page: hidden on leaving it, shown again on returning.
    if (left == PageQuery && entered != PageQuery && mpqQueryEditor->ValueEditorStatus() == mpqDialogShow) {
        mpqQueryEditor->SetValueEditorStatus(mpqDialogHide);
        valueEditorHidden_ = true;
    } else if (entered == PageQuery && valueEditorHidden_) {
        valueEditorHidden_ = false;
        // Shown again only if it is still hidden, since its status may have changed while another
        // page was open.
        if (mpqQueryEditor->ValueEditorStatus() == mpqDialogHide)
            mpqQueryEditor->SetValueEditorStatus(mpqDialogShow);
    }
    mnuMain->SetToolbarMode(entered == PageSQL       ? mpqToolbarCode
                            : entered == PagePreview ? mpqToolbarPreview
                                                     : mpqToolbarQuery);
    if (!document_)
        return;
    // Every page change closes the last result, so Preview does not keep old rows when no
    // statement is run below.
    if (document_->DataQuery)
        document_->DataQuery->Close();
    // Pending events are handled before the questions and the query. A page change among them
    // would update oldTabIndex_, but left and entered are locals and keep their values.
    QApplication::processEvents();
    if (left == PageQuery && entered != PageQuery) {
        // Cleared before the checks, so a failure at any of them leaves the SQL page empty instead
        // of showing the statement of an earlier design. A later move from SQL to Preview then
        // finds blank text and runs nothing.
        memSQL->clear();
        // The statement is generated with the answers of its questions, asked once the names match.
        if (!mpqQueryEditor->SaveQuery() || !document_->ValidateTables() || !document_->ValidateFields() ||
            !document_->CollectParams() || !document_->BuildQuery())
            return;
        memSQL->setPlainText(document_->SQL.join(QLatin1Char('\n')));
    }
    if (entered == PagePreview && !memSQL->toPlainText().trimmed().isEmpty()) {
        // The text box is the source in both cases, generated or edited, and is split at the same
        // newline that joined it. UserSQL is therefore set even when the user typed nothing.
        document_->SQL = memSQL->toPlainText().split(QLatin1Char('\n'));
        document_->UserSQL = true;
        document_->Execute();
    }
}

// A FileSave that returns false keeps the window open. Cancel goes through reject() and does not
// come here.
void TfrmMpqQueryDialog::accept() {
    // The design on the Query page is what is saved, whichever page is open.
    if (!mpqQueryEditor->FileSave())
        return;
    QDialog::accept();
}

// Both accept() and reject() end in done(), so the value editor is closed here for either button.
void TfrmMpqQueryDialog::done(int result) {
    mpqQueryEditor->SetValueEditorStatus(mpqDialogClose);
    QDialog::done(result);
}

void TfrmMpqQueryDialog::changeEvent(QEvent* event) {
    // Minimising the window closes a shown value editor.
    if (event->type() == QEvent::WindowStateChange && isMinimized() &&
        mpqQueryEditor->ValueEditorStatus() == mpqDialogShow)
        mpqQueryEditor->SetValueEditorStatus(mpqDialogClose);
    QDialog::changeEvent(event);
}

// Ignoring the event keeps the window open when FileSave returns false.
void TfrmMpqQueryDialog::closeEvent(QCloseEvent* event) {
    if (!mpqQueryEditor->FileSave(false, true)) {
        event->ignore();
        return;
    }
    mpqQueryEditor->SetValueEditorStatus(mpqDialogClose);
    QDialog::closeEvent(event);
}

void TfrmMpqQueryDialog::CopyPreviewAsSpreadsheet() { ExportSelectedGridRows(PreviewGrid, false, wwgetSYLK, QString()); }

QString TfrmMpqQueryDialog::OpenPreviewAsSpreadsheet() { return OpenGridAsSpreadsheet(PreviewGrid); }

QString TfrmMpqQueryDialog::SavePreviewAs(int exportType) { return SaveGridAs(this, PreviewGrid, exportType); }

// Returns true once the window has been shown, whichever button closed it, and false if a check or
// the file load stopped it before that.
bool TmpqQueryDialog::Execute(const QString& fileName) {
    if (!PowerQuery)
        Errors << QStringLiteral("Error 1: The PowerQuery property of ") + Name + QStringLiteral(" has not been assigned");
    if (!fileName.trimmed().isEmpty() && !QFileInfo::exists(fileName))
        Errors << QStringLiteral("Error 2: File ") + fileName + QStringLiteral(" does not exist");
    // Both checks come first so that one message can list both errors, and the return keeps a null
    // PowerQuery from being used below.
    if (!Errors.isEmpty()) {
        ShowSystemMessages(Errors, QStringLiteral("TmpqQueryDialog"));
        return false;
    }
    if (!PowerQuery->ValidateComponents() || !PowerQuery->ValidateTables() || !PowerQuery->ValidateFields())
        return false;
    if (OnBeforeExecute)
        OnBeforeExecute();
    TfrmMpqQueryDialog window(QApplication::activeWindow());
    // The window edits this working document rather than PowerQuery itself, but the preview runs
    // on the same DataQuery, which PageChanged closes and reopens.
    TmpqPowerQuery copy;
    copy.DataModel = PowerQuery->DataModel;
    copy.DatabaseName = PowerQuery->DatabaseName;
    copy.DataQuery = PowerQuery->DataQuery;
    copy.DisplayParams = PowerQuery->DisplayParams;
    copy.AskParams = PowerQuery->AskParams;
    copy.AskSync = PowerQuery->AskSync;
    copy.OnBeforeParams = PowerQuery->OnBeforeParams;
    copy.OnAfterParams = PowerQuery->OnAfterParams;
    copy.OnBeforeQuery = PowerQuery->OnBeforeQuery;
    copy.OnAfterQuery = PowerQuery->OnAfterQuery;
    copy.OnSaveQuery = PowerQuery->OnSaveQuery;
    copy.OnOpenQuery = PowerQuery->OnOpenQuery;
    copy.FixStandardNames = PowerQuery->FixStandardNames;
    copy.IsReport = PowerQuery->IsReport;
    QString name = fileName;
    // A blank name, including one of spaces only, takes the design and file name from PowerQuery;
    // any other name is loaded from disk.
    if (name.trimmed().isEmpty()) {
        copy.Assign(*PowerQuery);
        name = PowerQuery->FileName;
    } else if (!copy.LoadFromFile(name)) {
        // OnBeforeExecute has already run at this point, while OnAfterExecute is called only after
        // the window was shown.
        return false;
    }
    // An empty design gets one query, so the editor starts with at least one.
    if (copy.GetQueryCount() == 0)
        copy.AddQuery();
    window.WindowCaption = WindowCaption;
    window.setWindowState(WindowState);
    window.memSQL->setReadOnly(!EditSQL);
    TmpqQueryEditor& editor = *window.mpqQueryEditor;
    editor.EnableExport = EnableExport;
    editor.EnablePrint = EnablePrint;
    editor.EnableSave = EnableSave;
    editor.FileName = name;
    editor.SaveMethod = SaveMethod;
    // Called by hand because the constructor set the title before WindowCaption and FileName had
    // these values.
    editor.OnUpdateCaption(nullptr);
    editor.SourceQuery = PowerQuery;
    window.SetDocument(&copy);
    for (QAction* item : {window.mnuMain->mnuFileNew, window.mnuMain->mnuFileOpen})
        item->setEnabled(EnableOpenNew);
    // The toolbar buttons are separate objects from the menu items, so they are switched as well.
    window.mnuMain->cmdNew->setEnabled(EnableOpenNew);
    window.mnuMain->cmdOpen->setEnabled(EnableOpenNew);
    window.exec();
    // The name may have changed in the editor, so it is read back before OnAfterExecute runs.
    FileName = editor.FileName;
    IsChanged = true;
    if (OnAfterExecute)
        OnAfterExecute();
    return true;
}
