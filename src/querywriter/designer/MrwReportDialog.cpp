/*
 * Runs the report designer window on a working copy of the caller's report. Execute checks the
 * inputs, builds the copy, configures the window and shows it as a normal, modal or MDI child
 * window. form_, active_ and editReport_ carry the session between calls: while they are set,
 * another Execute brings the same window forward instead of building a second one. WindowClosed
 * ends the session, recording the window's final state and passing ownership of the copy to the
 * window, which may outlive it.
 */
#include "querywriter/designer/MrwReportDialog.h"

#include "querywriter/designer/MpqMenu.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/designer/MrwReportDesigner.h"
#include "querywriter/report/Report.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

TmrwReportDialog::TmrwReportDialog() = default;

// WindowClosed runs first so that the window owns the working copy before it is deleted. The
// callback captures this object, so it is cleared before the delete; otherwise closing could call
// back into an object being destroyed.
TmrwReportDialog::~TmrwReportDialog() {
    if (form_) {
        TfrmMrwReportDialog* window = form_;
        WindowClosed();
        window->WindowClosed = nullptr;
        delete window;
    }
}

// In the four bounds, -1 means "keep the window's own value". A minimised or maximised state
// therefore discards stored bounds, and Execute then applies none of them.
void TmrwReportDialog::SetWindowState(Qt::WindowStates state) {
    windowState_ = state;
    if (state & (Qt::WindowMinimized | Qt::WindowMaximized))
        WindowTop = WindowLeft = WindowWidth = WindowHeight = -1;
}

// Returns false when a check, the file load or the window setup fails. True comes back after a
// modal window has closed, but while a normal or child window is still open.
bool TmrwReportDialog::Execute(const QString& fileName) {
    // Problems are collected so that one message lists them all. A file name of only spaces counts
    // as no file.
    QStringList errors;
    if (!Report)
        errors << QStringLiteral("Error 1: The Report property of ") + Name + QStringLiteral(" has not been assigned");
    if (!fileName.trimmed().isEmpty() && !QFileInfo::exists(fileName))
        errors << QStringLiteral("Error: File ") + fileName + QStringLiteral(" does not exist");
    if (!ShowQuery && !ShowLayout && !ShowCode && !ShowPreview)
        errors << QStringLiteral("Error: At least one of the tabs (Query, Layout, SQL, Preview) must be visible");
    if (!errors.isEmpty()) {
        ShowSystemMessages(errors, QStringLiteral("TmrwReportDialog"));
        return false;
    }
    // A report without a query step has no tables or fields to check.
    if (!Report->ValidateComponents() ||
        (Report->GetQueryCount() > 0 && (!Report->ValidateTables() || !Report->ValidateFields())))
        return false;
    // Runs after the checks but before the copy is made, so changes the handler makes to Report
    // reach a newly opened window.
    if (OnBeforeExecute)
        OnBeforeExecute();
    // A window already open keeps its working copy and the edits in it; fileName is not loaded
    // then.
    const bool open = active_ && form_;
    if (!open) {
        editReport_ = std::make_unique<TmrwReport>();
        TmrwReport& copy = *editReport_;
        // Data source, options and handlers are set before the content arrives, so an assigned
        // report and one loaded from a file start with the same ones.
        copy.DataModel = Report->DataModel;
        copy.DatabaseName = Report->DatabaseName;
        copy.DataQuery = Report->DataQuery;
        copy.DisplayParams = Report->DisplayParams;
        copy.FixStandardNames = Report->FixStandardNames;
        copy.AskParams = Report->AskParams;
        copy.OnBeforeParams = Report->OnBeforeParams;
        copy.OnAfterParams = Report->OnAfterParams;
        copy.OnBeforeQuery = Report->OnBeforeQuery;
        copy.OnAfterQuery = Report->OnAfterQuery;
        copy.OnBeforeReport = Report->OnBeforeReport;
        copy.OnAfterReport = Report->OnAfterReport;
        copy.OnBeforePage = Report->OnBeforePage;
        copy.OnAfterPage = Report->OnAfterPage;
        copy.OnBeforeSection = Report->OnBeforeSection;
        copy.OnAfterSection = Report->OnAfterSection;
        copy.ChooseImageFile = Report->ChooseImageFile;
        copy.FileName = Report->FileName;
        if (fileName.trimmed().isEmpty()) {
            copy.Assign(*Report);
            if (Report->FileName.trimmed().isEmpty())
                copy.Page = TmpqPage();
        } else if (!copy.LoadFromFile(fileName)) {
            // No window exists yet, so dropping the copy is all the cleanup needed.
            editReport_.reset();
            return false;
        } else {
            copy.FileName = fileName;
        }
        bool anyActive = false;
        for (int slot = 0; slot < copy.SectionCount(); ++slot)
            anyActive = anyActive || (copy.Section(slot) && copy.Section(slot)->IsActive);
        // One active section, or active labels, is enough to keep the layout as it came.
        if (!anyActive && !copy.Labels.Active)
            copy.ClearSections(true);
        // A report without query steps passes the checks above, so the copy is given one here.
        if (copy.GetQueryCount() == 0)
            copy.AddQuery();
    }
    TfrmMrwReportDialog* window = form_;
    try {
        if (!open) {
            QWidget* owner = ParentForm ? ParentForm : QApplication::activeWindow();
            // A child window gets no owner because addSubWindow gives it a parent later.
            window = new TfrmMrwReportDialog(WindowStyle == mrwStyleChild ? nullptr : owner);
            // Stored at once so that the catch block can find and delete the window if a later
            // step throws.
            form_ = window;
        }
        TmpqQueryEditor& editor = *window->mpqQueryEditor;
        editor.EnableExport = EnableExport;
        editor.EnablePrint = EnablePrint;
        editor.EnableSave = EnableSave;
        editor.FileName = editReport_->FileName;
        editor.SaveMethod = SaveMethod;
        // The editor receives the caller's own report here, while the window is bound to the
        // working copy.
        editor.SourceQuery = Report;
        if (!open)
            window->SetReport(editReport_.get());
        window->WindowCaption = WindowCaption;
        window->UpdateCaption();
        window->memSQL->setReadOnly(!EditSQL);
        // Callbacks, bounds and visible tabs stay as the first call set them.
        if (open) {
            window->ShowPage(TfrmMrwReportDialog::PageQuery);
            window->raise();
            window->activateWindow();
            editor.SetChanged(false);
            return true;
        }
        window->WindowTab = WindowTab;
        window->WindowClosed = [this] { WindowClosed(); };
        window->WindowActivate = OnWindowActivate;
        window->WindowDeactivate = OnWindowDeactivate;
        window->WindowMinimize = OnWindowMinimize;
        // Each bound applies on its own: a window at (50, 60) sized 800x600 with WindowLeft 100
        // and WindowWidth 640, the others -1, ends at (100, 60) sized 640x600.
        QRect geometry = window->geometry();
        if (WindowLeft != -1) geometry.moveLeft(WindowLeft);
        if (WindowTop != -1) geometry.moveTop(WindowTop);
        if (WindowWidth != -1) geometry.setWidth(WindowWidth);
        if (WindowHeight != -1) geometry.setHeight(WindowHeight);
        window->setGeometry(geometry);
        editor.SetChanged(false);
        // From here on, a close records the window's state and fires OnAfterExecute.
        active_ = true;
        const bool shown[] = {ShowQuery, ShowLayout, ShowCode, ShowPreview};
        QAction* items[] = {window->mnuMain->mnuViewQuery, window->mnuMain->mnuViewLayout, window->mnuMain->mnuViewSQL,
                            window->mnuMain->mnuViewPreview};
        // The page number indexes the tabs, shown and items alike, so all three must keep the
        // order of the Page enum.
        for (int page = 0; page < 4; ++page) {
            window->tabMain->setTabVisible(page, shown[page]);
            items[page]->setEnabled(shown[page]);
        }
        // The first tab: the one asked for when it is shown, else the first shown one.
        static const TfrmMrwReportDialog::Page first[] = {
            TfrmMrwReportDialog::PageQuery,   TfrmMrwReportDialog::PageLayout,  TfrmMrwReportDialog::PageSQL,
            TfrmMrwReportDialog::PagePreview, TfrmMrwReportDialog::PagePreview, TfrmMrwReportDialog::PagePreview,
            TfrmMrwReportDialog::PagePreview};
        // WindowTab must lie in 0 to 6; values 3 to 6 all open the preview.
        int tab = first[WindowTab];
        // With WindowTab 1 and only SQL and Preview shown, the scan stops at 2. It stays below 4
        // because at least one tab was required above, provided OnBeforeExecute leaves the Show
        // flags alone.
        if (!shown[tab])
            for (tab = 0; tab < 4 && !shown[tab]; ++tab) {}
        editor.SetChanged(false);
        switch (WindowStyle) {
        case mrwStyleNormal:
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->setWindowState(windowState_);
            window->show();
            window->ShowPage(TfrmMrwReportDialog::Page(tab));
            break;
        case mrwStyleModal:
            window->setWindowState(windowState_);
            // The first tab is chosen once the window runs (its tab change processes events).
            QTimer::singleShot(0, window, [window, tab] { window->ShowPage(TfrmMrwReportDialog::Page(tab)); });
            // Blocks in a nested event loop until the window closes. This style does not set
            // WA_DeleteOnClose, so the window still exists afterwards and is deleted here.
            window->exec();
            delete window;
            break;
        case mrwStyleChild: {
            QMdiArea* area = ParentForm ? ParentForm->findChild<QMdiArea*>() : nullptr;
            // The throw lands in the catch block below, which shows the message and removes the
            // window already built.
            if (!area)
                throw std::runtime_error("Error: The report designer needs a main window to open in.");
            window->setAttribute(Qt::WA_DeleteOnClose);
            // The subwindow becomes the outer frame, so the window state goes to it, and both
            // widgets are set to delete themselves on close.
            QMdiSubWindow* sub = area->addSubWindow(window);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->setWindowState(windowState_);
            sub->show();
            window->ShowPage(TfrmMrwReportDialog::Page(tab));
            break;
        }
        }
        // A modal run has already ended here and WindowClosed may have cleared form_, so the
        // deleted window must not be reached through the local pointer.
        if (form_)
            form_->mpqQueryEditor->SetChanged(false);
    } catch (const std::exception& error) {
        MessageDlgOnTop(QString::fromLocal8Bit(error.what()), mtError, TMsgDlgButtons(mbOK));
        if (form_) {
            TfrmMrwReportDialog* failed = form_;
            // Detached before the delete so that a failed start does not run WindowClosed and
            // report a finished session.
            failed->WindowClosed = nullptr;
            form_ = nullptr;
            active_ = false;
            delete failed;
        }
        // Released only after the window is gone, since the window holds a plain pointer to the
        // copy.
        editReport_.reset();
        return false;
    }
    return true;
}

// Reached from the window's callback or from the destructor. A second call finds no window and no
// copy and changes nothing.
void TmrwReportDialog::WindowClosed() {
    TfrmMrwReportDialog* window = form_;
    if (window && active_) {
        // An MDI child sits inside its subwindow, so position, size and state are read from that
        // frame; the caption still comes from the window itself.
        QWidget* frame = window->parentWidget() && WindowStyle == mrwStyleChild ? window->parentWidget() : window;
        Form.Top = frame->y();
        Form.Left = frame->x();
        Form.Width = frame->width();
        Form.Height = frame->height();
        Form.Caption = window->windowTitle();
        Form.WindowState = frame->windowState();
        FileName = window->mpqQueryEditor->FileName;
        IsChanged = true;
        // Fired after Form, FileName and IsChanged are filled in, so the handler can read the
        // results.
        if (OnAfterExecute)
            OnAfterExecute();
    }
    form_ = nullptr;
    active_ = false;
    // The window may still paint or be torn down after this: it keeps the copy until it goes.
    if (window)
        window->OwnedReport = std::move(editReport_);
    // Already empty when the window took the copy; otherwise this frees it.
    editReport_.reset();
}
