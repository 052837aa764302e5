#pragma once
// The query designer: the component a caller holds (TmpqQueryDialog), whose Execute opens the
// designer window (TfrmMpqQueryDialog) on a working copy of the caller's query document. The window
// has the query editor on "&Query", the generated (and editable) statement on "&SQL" and its rows on
// "&Preview"; OK saves by the save method (the form method copies the result back), Cancel leaves the
// caller's document as it was.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QCloseEvent;
class QPlainTextEdit;
class QTabWidget;
class TDataSource;
class TmpqPowerQuery;
class TmpqMenu;
class TmpqQueryEditor;
class TtvnDBGrid;

class OSTRIVO_QUERYWRITER_EXPORT TfrmMpqQueryDialog : public QDialog {
    Q_OBJECT
public:
    enum Page { PageQuery, PageSQL, PagePreview };
    explicit TfrmMpqQueryDialog(QWidget* parent = nullptr);
    ~TfrmMpqQueryDialog() override;

    // Binds the window to the working document (its data query feeds the preview).
    void SetDocument(TmpqPowerQuery* document);

    TmpqQueryEditor* mpqQueryEditor = nullptr;
    QTabWidget* tabMain = nullptr;
    QPlainTextEdit* memSQL = nullptr;
    TtvnDBGrid* PreviewGrid = nullptr;
    TmpqMenu* mnuMain = nullptr;
    QString WindowCaption = QStringLiteral("Power Query");
    // The preview grid's menu.
    QAction *mnuCopySpreadsheet = nullptr, *mnuOpenSpreadsheet = nullptr, *mnuSaveCsv = nullptr, *mnuSaveHtml = nullptr,
            *mnuAllowSelection = nullptr;

    void accept() override;
    // The value editor closes with the window.
    void done(int result) override;

    // The preview's rows (only the selected ones when selection is allowed and some are chosen): to the
    // clipboard as a spreadsheet, to a new temporary spreadsheet opened with its program (its name is
    // returned), or to a chosen CSV or HTML file (its name is returned; empty when cancelled).
    void CopyPreviewAsSpreadsheet();
    QString OpenPreviewAsSpreadsheet();
    QString SavePreviewAs(int exportType);

protected:
    // Closing from the title bar asks to save a changed design first; Cancel keeps the window open.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PageChanged(int entered);

    TmpqPowerQuery* document_ = nullptr;
    std::unique_ptr<TDataSource> srcQuery_;
    int oldTabIndex_ = PageQuery;
    bool valueEditorHidden_ = false;
};

class OSTRIVO_QUERYWRITER_EXPORT TmpqQueryDialog {
public:
    QString Name = QStringLiteral("mpqQueryDialog1");
    TmpqPowerQuery* PowerQuery = nullptr;
    bool EditSQL = true;
    bool EnableExport = true, EnablePrint = true, EnableSave = true;
    QString WindowCaption = QStringLiteral("Power Query");
    Qt::WindowStates WindowState = Qt::WindowNoState;
    std::function<void()> OnBeforeExecute, OnAfterExecute;
    TmpqSaveMethod SaveMethod = mpqSaveFile;
    bool EnableOpenNew = false, EnableSaveAs = false;
    // The editor's file name when the window closed.
    QString FileName;
    // Set each time the designer window has been shown.
    bool IsChanged = false;
    QStringList Errors;

    // False with the collected errors shown, or when the document does not validate.
    bool Execute(const QString& fileName = QString());
};
