#pragma once
// The designer's main menu and toolbar. Each command goes to the query editor, to the SQL text, to the
// editor's document, or to the owner through an event; the owner switches pages and does the layout
// work. ToolbarMode names the designer's view (query grid, report layout, SQL code, preview) and
// decides which items and buttons are shown and enabled.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <QObject>
#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;
class QWidget;
class TmpqQueryEditor;

class OSTRIVO_QUERYWRITER_EXPORT TmpqMenu : public QObject {
    Q_OBJECT
public:
    using TNotify = std::function<void(QObject* sender)>;

    // Builds the menus and, on the owner form, the toolbar; the owner places MenuBar() and panToolbar.
    explicit TmpqMenu(QWidget* ownerForm);

    TmpqQueryEditor* QueryEditor = nullptr;
    QPlainTextEdit* CodeEditor = nullptr;
    bool IsReport = false;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    TmpqToolbarMode ToolbarMode() const { return mode_; }
    void SetToolbarMode(TmpqToolbarMode mode);

    TNotify OnFileNew, OnFileOpen, OnFileSave, OnExecute, OnViewQuery, OnViewCode, OnViewReport, OnEditLayout,
        OnViewLayout, OnInsertLayout, OnRefreshLayout;

    QMenuBar* MenuBar() const { return mnuMain; }

    QMenuBar* mnuMain = nullptr;
    QMenu *mnuFile = nullptr, *mnuEdit = nullptr, *mnuView = nullptr, *mnuInsert = nullptr, *mnuWindow = nullptr,
          *mnuHelp = nullptr;
    QAction *mnuFileNew = nullptr, *mnuFileOpen = nullptr, *mnuFileSave = nullptr, *mnuFileSaveAs = nullptr,
            *mnuFileExport = nullptr, *mnuFileLine1 = nullptr, *mnuFileSetup = nullptr, *mnuFilePreview = nullptr,
            *mnuFilePrint = nullptr, *mnuFileLine2 = nullptr, *mnuFileClose = nullptr;
    QAction *mnuEditCut = nullptr, *mnuEditCopy = nullptr, *mnuEditPaste = nullptr, *mnuEditLine1 = nullptr,
            *mnuEditDelete = nullptr, *mnuEditSelect = nullptr, *mnuEditLine2 = nullptr, *mnuEditRenameTable = nullptr,
            *mnuEditRemoveTable = nullptr, *mnuEditRemoveJoin = nullptr, *mnuEditRemoveValue = nullptr;
    QAction *mnuViewQuery = nullptr, *mnuViewLayout = nullptr, *mnuViewSQL = nullptr, *mnuViewPreview = nullptr,
            *mnuViewLine1 = nullptr, *mnuViewFirst = nullptr, *mnuViewNext = nullptr, *mnuViewPrevious = nullptr,
            *mnuViewLast = nullptr, *mnuViewLine2 = nullptr, *mnuViewZoomPlus = nullptr, *mnuViewZoomMinus = nullptr,
            *mnuViewLine3 = nullptr, *mnuViewPageDesigner = nullptr, *mnuViewJoinEditor = nullptr,
            *mnuViewValueEditor = nullptr, *mnuViewLine4 = nullptr, *mnuViewTableJoins = nullptr;
    QAction *mnuInsertTable = nullptr, *mnuInsertValue = nullptr;
    // Field, the first line, Label ... Image, the second line, Date ... Page Count: the layout items.
    QList<QAction*> LayoutInsertItems;
    QAction *mnuHelpContents = nullptr, *mnuHelpSearch = nullptr, *mnuHelpAbout = nullptr;

    QWidget* panToolbar = nullptr;
    QStackedWidget* nbkToolbar = nullptr;
    QToolButton *cmdNew = nullptr, *cmdOpen = nullptr, *cmdSave = nullptr, *cmdSetup = nullptr, *cmdExecute = nullptr,
                *cmdHelp = nullptr;
    QToolButton *cmdAddTable = nullptr, *cmdRemoveTable = nullptr, *cmdRenameTable = nullptr, *cmdEditJoin = nullptr,
                *cmdRemoveJoin = nullptr, *cmdEditValue = nullptr, *cmdAddValue = nullptr, *cmdRemoveValue = nullptr;
    QToolButton *cmdCutLayout = nullptr, *cmdCopyLayout = nullptr, *cmdPasteLayout = nullptr, *cmdPageDesigner = nullptr,
                *cmdBold = nullptr, *cmdItalics = nullptr, *cmdUnderline = nullptr, *cmdLeft = nullptr,
                *cmdCenter = nullptr, *cmdRight = nullptr;
    QComboBox *cmbFontName = nullptr, *cmbFontSize = nullptr;
    QToolButton *cmdCutSQL = nullptr, *cmdCopySQL = nullptr, *cmdPasteSQL = nullptr, *cmdRefreshCode = nullptr;
    QToolButton *cmdPrint = nullptr, *cmdPreview = nullptr, *cmdRecords = nullptr, *cmdFirst = nullptr,
                *cmdPrev = nullptr, *cmdNext = nullptr, *cmdLast = nullptr;
    QLabel* labPage = nullptr;
    QComboBox* cmbZoom = nullptr;
    QFrame* bvlPreview = nullptr;

    // The commands the items and buttons run.
    void LayoutCommand(QObject* sender);
    void Print();
    void RegenerateSQL();
    void ShowHelpByMode();

private:
    void ApplyMode(TmpqToolbarMode mode);
    void EditCommand(QObject* sender);
    void Fire(const TNotify& event, QObject* sender) const;
    void FileSave(bool saveAs, QObject* sender);

    QWidget* owner_ = nullptr;
    TmpqToolbarMode mode_ = mpqToolbarQuery;
    // The mode the clipboard items act for (layout or code); none before either was entered.
    int editMode_ = -1;
    bool enabled_ = true;
    bool fontsFilled_ = false;
};
