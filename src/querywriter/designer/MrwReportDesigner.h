#pragma once
// The report designer window: the query editor on "&Query", the layout surface on "&Layout", the
// statement on "&SQL" and the run report (pages, or the records when the layout has no objects) on
// "&Preview". It holds no report logic: a tab change writes the grid into the query, the layout into
// the document, regenerates the statement and runs the report, as the page entered asks. While
// "&Layout" is open the window passes the editing keys to the surface.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QCloseEvent;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class TDataSource;
class TMrwLayout;
class TmpqMenu;
class TmpqQueryEditor;
class TmrwPreview;
class TmrwReport;
class TtvnDBGrid;

class OSTRIVO_QUERYWRITER_EXPORT TfrmMrwReportDialog : public QDialog {
    Q_OBJECT
public:
    enum Page { PageQuery, PageLayout, PageSQL, PagePreview };
    explicit TfrmMrwReportDialog(QWidget* parent = nullptr);
    ~TfrmMrwReportDialog() override;

    // Binds the window to the working report: the query editor, the layout and the preview.
    void SetReport(TmrwReport* report);
    TmrwReport* Report() const { return report_; }

    QTabWidget* tabMain = nullptr;
    QPlainTextEdit* memSQL = nullptr;
    TmpqQueryEditor* mpqQueryEditor = nullptr;
    TMrwLayout* mrwLayout = nullptr;
    QStackedWidget* nbkPreview = nullptr;  // "Page" (0) and "Grid" (1)
    TmrwPreview* mrwPreview = nullptr;
    TtvnDBGrid* PreviewGrid = nullptr;
    TmpqMenu* mnuMain = nullptr;
    QAction *mnuCopySpreadsheet = nullptr, *mnuOpenSpreadsheet = nullptr, *mnuSaveCsv = nullptr, *mnuSaveHtml = nullptr,
            *mnuAllowSelection = nullptr;

    // The working copy, once its dialog component lets go of it when the window closes.
    std::unique_ptr<TmrwReport> OwnedReport;
    QString WindowCaption = QStringLiteral("Report Wizard");
    int WindowTab = 0;  // TmrwWindowTab of the dialog component
    std::function<void()> WindowClosed, WindowActivate, WindowDeactivate;
    // When set, a minimise fires it instead of minimising.
    std::function<void()> WindowMinimize;

    // Activates a page and runs the tab change.
    void ShowPage(Page page);
    // The tab change: SQL written and regenerated, the layout saved, the report run, as the page asks.
    void ProcessTabs();
    void UpdateCaption();

    // The menu's commands, by the sender's tag.
    void ViewCommand(int tag);
    void EditCommand(int tag);
    void InsertCommand(int tag);
    // The records on the grid: SYLK to the clipboard, a new temporary spreadsheet opened (its name), a
    // chosen CSV or HTML file (its name; empty when cancelled).
    void CopyPreviewAsSpreadsheet();
    QString OpenPreviewAsSpreadsheet();
    QString SavePreviewAs(int exportType);
    // A record-grid column the person resized: the query value of that field, and the value editor
    // when it holds the same value, take the field's new display width.
    void PreviewGridColWidthChanged(int column);

    // Escape and the like close the window through its close rules.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ShowPageStatus();
    void RunReport();
    // Closes the shown value editor and page designer (and hidden ones with `hiddenToo`), except the
    // one whose page is open with `exceptActivePage`.
    void CloseFloatingWindows(bool hiddenToo, bool exceptActivePage);

    TmrwReport* report_ = nullptr;
    std::unique_ptr<TDataSource> srcQuery_;
    int oldTabIndex_ = PageQuery;
    bool firstActivation_ = true;
    bool closing_ = false;
    // The value editor was hidden by leaving "&Query" and comes back with it.
    bool valueEditorHidden_ = false;
    // A mouse button is down on the record grid's column titles: resizes are the person's.
    bool resizingGridColumn_ = false;
};
