/*
 * Builds a menu bar and a toolbar with four pages, and routes their commands to the query editor,
 * its joins canvas, the SQL text box or a callback of the host. The constructor makes the widgets,
 * wires them and ends by applying the query mode. ApplyMode then decides from the mode and a few
 * flags what is visible and enabled, and it alone records the current mode. Layout, paging and
 * font commands are not carried out here: the sending action, button or combo is handed to a
 * callback. The editors and callbacks are looked up when a command runs, so they can be assigned
 * after construction.
 */
#include "querywriter/designer/MpqMenu.h"

#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/controls/MpqGlyphs.h"
#include "querywriter/designer/MpqJoinsEditor.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/dialogs/MpqAboutDialog.h"
#include "querywriter/model/Model.h"
#include "querywriter/sql/PowerQuery.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QWidget>

namespace {

// The tag goes into data(), where a callback that receives the action can read it. The same
// command has the same number on its toolbar button: Paste is 3 on both mnuEditPaste and
// cmdPasteLayout. Numbers are only distinct within one callback: 2 is Copy for OnEditLayout but
// First Page for OnViewLayout. The menu owns the action.
QAction* Item(QMenu* menu, const char* name, const QString& caption, int tag = 0, const QKeySequence& key = {}) {
    auto* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setData(tag);
    if (!key.isEmpty())
        action->setShortcut(key);
    return action;
}

// Returns the separator so that ApplyMode can show or hide it together with the group of items it
// sets apart.
QAction* Line(QMenu* menu, const char* name) {
    auto* action = menu->addSeparator();
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Keeps the tag in the dynamic property "Tag", since a tool button has no data() as an action has;
// a callback given a bare QObject must read the number according to the sender's kind. Buttons are
// 25 wide but callers place neighbours 24 apart (2, 26, 50), so adjoining edges overlap by one
// pixel.
QToolButton* Button(QWidget* parent, const char* name, int left, int top, const QString& hint, const QString& glyph,
                    int tag = 0) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, top, 25, 25);
    button->setToolTip(hint);
    button->setIcon(QIcon(MpqGlyph(glyph)));
    button->setAutoRaise(true);
    button->setProperty("Tag", tag);
    return button;
}

// The parent owns the divider, so callers may drop the returned pointer; the one on the preview
// page is kept because ApplyMode hides it.
QFrame* Bevel(QWidget* parent, int left, int top, int height = 25) {
    auto* bevel = new QFrame(parent);
    bevel->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    bevel->setGeometry(left, top, 2, height);
    return bevel;
}

// The top is fixed at 0 because combos stand only on the toolbar's pages, not on the toolbar
// itself. A tag need not identify one combo: both font combos carry 36, so a callback has to
// compare the sender to tell name from size.
QComboBox* Combo(QWidget* parent, const char* name, int left, int width, const QString& hint, int tag) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setGeometry(left, 0, width, 25);
    combo->setToolTip(hint);
    combo->setProperty("Tag", tag);
    return combo;
}

}  // namespace

// The order matters: widgets first, then the connections that capture them, and ApplyMode last.
// The menu bar and the toolbar are children of the owner form, while the connections use this
// object as their context and end with it.
TmpqMenu::TmpqMenu(QWidget* ownerForm) : QObject(ownerForm), owner_(ownerForm) {
    setObjectName(QStringLiteral("mnuMain"));
    mnuMain = new QMenuBar(ownerForm);
    mnuMain->setObjectName(QStringLiteral("mnuMain"));

    mnuFile = mnuMain->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileNew = Item(mnuFile, "mnuFileNew", QStringLiteral("&New"), 0, QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen = Item(mnuFile, "mnuFileOpen", QStringLiteral("&Open..."), 0, QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileSave = Item(mnuFile, "mnuFileSave", QStringLiteral("&Save"), 0, QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFileSaveAs = Item(mnuFile, "mnuFileSaveAs", QStringLiteral("Save &As..."));
    mnuFileExport = Item(mnuFile, "mnuFileExport", QStringLiteral("&Export..."));
    mnuFileLine1 = Line(mnuFile, "mnuFileLine1");
    mnuFileSetup = Item(mnuFile, "mnuFileSetup", QStringLiteral("Page Set&up..."));
    mnuFilePreview = Item(mnuFile, "mnuFilePreview", QStringLiteral("Print Pre&view"));
    mnuFilePrint = Item(mnuFile, "mnuFilePrint", QStringLiteral("&Print..."), 0, QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuFileLine2 = Line(mnuFile, "mnuFileLine2");
    mnuFileClose = Item(mnuFile, "mnuFileClose", QStringLiteral("&Close"));

    mnuEdit = mnuMain->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEditCut = Item(mnuEdit, "mnuEditCut", QStringLiteral("Cu&t"), 1, QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuEditCopy = Item(mnuEdit, "mnuEditCopy", QStringLiteral("&Copy"), 2, QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuEditPaste = Item(mnuEdit, "mnuEditPaste", QStringLiteral("&Paste"), 3, QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuEditLine1 = Line(mnuEdit, "mnuEditLine1");
    // Has no shortcut, so this item does not take the Delete key away from the control that has
    // the focus.
    mnuEditDelete = Item(mnuEdit, "mnuEditDelete", QStringLiteral("&Delete"), 4);
    mnuEditSelect = Item(mnuEdit, "mnuEditSelect", QStringLiteral("Select &All"), 5, QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuEditLine2 = Line(mnuEdit, "mnuEditLine2");
    mnuEditRenameTable = Item(mnuEdit, "mnuEditRenameTable", QStringLiteral("Re&name Table"));
    mnuEditRemoveTable = Item(mnuEdit, "mnuEditRemoveTable", QStringLiteral("Remove &Table"));
    mnuEditRemoveJoin = Item(mnuEdit, "mnuEditRemoveJoin", QStringLiteral("Remove &Join"));
    mnuEditRemoveValue = Item(mnuEdit, "mnuEditRemoveValue", QStringLiteral("Remove &Value"));

    mnuView = mnuMain->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuViewQuery = Item(mnuView, "mnuViewQuery", QStringLiteral("&Query"));
    // The tags 1 to 8 in this menu belong to the items that go through LayoutCommand. Query, SQL
    // and Preview have callbacks of their own and need no number.
    mnuViewLayout = Item(mnuView, "mnuViewLayout", QStringLiteral("&Layout"), 1);
    mnuViewSQL = Item(mnuView, "mnuViewSQL", QStringLiteral("&SQL"));
    mnuViewPreview = Item(mnuView, "mnuViewPreview", QStringLiteral("&Preview"));
    mnuViewLine1 = Line(mnuView, "mnuViewLine1");
    mnuViewFirst = Item(mnuView, "mnuViewFirst", QStringLiteral("&First Page"), 2);
    mnuViewNext = Item(mnuView, "mnuViewNext", QStringLiteral("&Next Page"), 3);
    mnuViewPrevious = Item(mnuView, "mnuViewPrevious", QStringLiteral("&Previous Page"), 4);
    mnuViewLast = Item(mnuView, "mnuViewLast", QStringLiteral("&Last Page"), 5);
    mnuViewLine2 = Line(mnuView, "mnuViewLine2");
    mnuViewZoomPlus = Item(mnuView, "mnuViewZoomPlus", QStringLiteral("Zoom + 25%"), 6);
    mnuViewZoomMinus = Item(mnuView, "mnuViewZoomMinus", QStringLiteral("Zoom - 25%"), 7);
    mnuViewLine3 = Line(mnuView, "mnuViewLine3");
    mnuViewPageDesigner = Item(mnuView, "mnuViewPageDesigner", QStringLiteral("Page &Designer"), 8);
    mnuViewJoinEditor = Item(mnuView, "mnuViewJoinEditor", QStringLiteral("Join &Editor..."));
    mnuViewValueEditor = Item(mnuView, "mnuViewValueEditor", QStringLiteral("Value &Editor..."));
    mnuViewLine4 = Line(mnuView, "mnuViewLine4");
    mnuViewTableJoins = Item(mnuView, "mnuViewTableJoins", QStringLiteral("Table &Joins"));
    // Checkable, so the state has already flipped when the handler reads it. Checking it here
    // emits no triggered signal, so SetShowJoins is not called during construction.
    mnuViewTableJoins->setCheckable(true);
    mnuViewTableJoins->setChecked(true);

    mnuInsert = mnuMain->addMenu(QStringLiteral("&Insert"));
    mnuInsert->setObjectName(QStringLiteral("mnuInsert"));
    mnuInsertTable = Item(mnuInsert, "mnuInsertTable", QStringLiteral("&Table"));
    mnuInsertValue = Item(mnuInsert, "mnuInsertValue", QStringLiteral("&Value"));
    // Rows appear in the menu in this order, and a caption of "-" stands for a separator.
    const struct {
        const char* name;
        const char* caption;
    } layoutItems[] = {{"mnuInsertField", "&Field"},         {"mnuInsertLine1", "-"},
                       {"mnuInsertLabel", "&Label"},         {"mnuInsertMemo", "&Memo"},
                       {"mnuInsertRectangle", "&Rectangle"}, {"mnuInsertCircle", "&Circle"},
                       {"mnuInsertHorzLine", "&Horizontal Line"}, {"mnuInsertVertLine", "&Vertical Line"},
                       {"mnuInsertImage", "&Image"},         {"mnuInsertLine2", "-"},
                       {"mnuInsertDate", "&Date"},           {"mnuInsertTime", "&Time"},
                       {"mnuInsertPageNo", "Page &Number"},  {"mnuInsertPageCount", "&Page Count"}};
    // Counts real items only, so separators leave no gap: Field is 1, Label 2, Image 8, Date 9 and
    // Page Count 12. A row inserted in the middle shifts the numbers of all items after it, which
    // the receiver of OnInsertLayout would see.
    int tag = 0;
    for (const auto& entry : layoutItems) {
        if (QLatin1String(entry.caption) == QLatin1String("-")) {
            // Separators join the same list as the items, so that ApplyMode hides the whole group
            // in one loop.
            LayoutInsertItems << Line(mnuInsert, entry.name);
            continue;
        }
        QAction* action = Item(mnuInsert, entry.name, QString::fromLatin1(entry.caption), ++tag);
        // Captures the pointer by value, because the local variable is gone when the item is
        // chosen. OnInsertLayout is read at that moment, not now.
        connect(action, &QAction::triggered, this, [this, action] { Fire(OnInsertLayout, action); });
        LayoutInsertItems << action;
    }

    // Find, Replace and the window commands have nothing to do here and are not offered.
    mnuWindow = mnuMain->addMenu(QStringLiteral("&Window"));
    mnuWindow->setObjectName(QStringLiteral("mnuWindow"));
    // The entry in the menu bar is the menu's action; the visibility of the QMenu itself concerns
    // only its popup.
    mnuWindow->menuAction()->setVisible(false);

    mnuHelp = mnuMain->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpContents = Item(mnuHelp, "mnuHelpContents", QStringLiteral("&Contents"));
    mnuHelpSearch = Item(mnuHelp, "mnuHelpSearch", QStringLiteral("&Search Help"));
    Line(mnuHelp, "mnuHelpLine1");
    mnuHelpAbout = Item(mnuHelp, "mnuHelpAbout", QStringLiteral("&About"));

    // The toolbar and its four pages.
    panToolbar = new QWidget(ownerForm);
    panToolbar->setObjectName(QStringLiteral("panToolbar"));
    panToolbar->setFixedHeight(33);
    // Everything on the toolbar is placed by fixed coordinates, without a layout. The help button
    // ends at 638 + 25 = 663, so a narrower toolbar would cut it off.
    panToolbar->setMinimumWidth(667);
    panToolbar->setFont(QFont(QStringLiteral("Segoe UI"), 8));
    cmdNew = Button(panToolbar, "cmdNew", 2, 4, QStringLiteral("New"), QStringLiteral("MPQ_TOOLBAR_NEW"));
    cmdOpen = Button(panToolbar, "cmdOpen", 26, 4, QStringLiteral("Open"), QStringLiteral("MPQ_TOOLBAR_OPEN"));
    cmdSave = Button(panToolbar, "cmdSave", 50, 4, QStringLiteral("Save"), QStringLiteral("MPQ_TOOLBAR_SAVE"));
    Bevel(panToolbar, 78, 4);
    cmdSetup = Button(panToolbar, "cmdSetup", 84, 4, QStringLiteral("Setup"), QStringLiteral("MPQ_TOOLBAR_SETUP"));
    cmdExecute = Button(panToolbar, "cmdExecute", 108, 4, QStringLiteral("Execute"), QStringLiteral("MPQ_TOOLBAR_QUERY"), 5);
    Bevel(panToolbar, 136, 4);
    nbkToolbar = new QStackedWidget(panToolbar);
    nbkToolbar->setObjectName(QStringLiteral("nbkToolbar"));
    // The pages get 488 pixels, which the widest one nearly fills: Align Right on the layout page
    // ends at 460 + 25 = 485. The stack ends at 630, just before the help button at 638.
    nbkToolbar->setGeometry(142, 4, 488, 25);
    cmdHelp = Button(panToolbar, "cmdHelp", 638, 4, QStringLiteral("Display Help"), QStringLiteral("MPQ_TOOLBAR_HELP"));

    // The four pages must be added in the order Query, Layout, Code, Preview, because ApplyMode
    // uses the numeric value of the mode as the page index. They are made without a parent;
    // addWidget hands them to the stack.
    auto* query = new QWidget;
    query->setObjectName(QStringLiteral("Query"));
    cmdAddTable = Button(query, "cmdAddTable", 0, 0, QStringLiteral("Add Table"), QStringLiteral("MPQ_TOOLBAR_ADD_TABLE"));
    cmdRemoveTable = Button(query, "cmdRemoveTable", 24, 0, QStringLiteral("Remove Table"), QStringLiteral("MPQ_TOOLBAR_REMOVE_TABLE"));
    cmdRenameTable = Button(query, "cmdRenameTable", 48, 0, QStringLiteral("Rename Table"), QStringLiteral("MPQ_TOOLBAR_RENAME_TABLE"));
    Bevel(query, 76, 0);
    cmdEditJoin = Button(query, "cmdEditJoin", 81, 0, QStringLiteral("Edit Join"), QStringLiteral("MPQ_TOOLBAR_EDIT_JOIN"));
    cmdRemoveJoin = Button(query, "cmdRemoveJoin", 105, 0, QStringLiteral("Remove Join"), QStringLiteral("MPQ_TOOLBAR_REMOVE_JOIN"));
    Bevel(query, 133, 0);
    cmdEditValue = Button(query, "cmdEditValue", 139, 0, QStringLiteral("Edit Value"), QStringLiteral("MPQ_TOOLBAR_EDIT_VALUE"));
    cmdAddValue = Button(query, "cmdAddValue", 163, 0, QStringLiteral("Add Value"), QStringLiteral("MPQ_TOOLBAR_ADD_VALUE"));
    cmdRemoveValue = Button(query, "cmdRemoveValue", 187, 0, QStringLiteral("Remove Value"), QStringLiteral("MPQ_TOOLBAR_REMOVE_VALUE"));
    nbkToolbar->addWidget(query);

    auto* layout = new QWidget;
    layout->setObjectName(QStringLiteral("Layout"));
    cmdCutLayout = Button(layout, "cmdCutLayout", 0, 0, QStringLiteral("Cut"), QStringLiteral("MPQ_TOOLBAR_CUT"), 1);
    cmdCopyLayout = Button(layout, "cmdCopyLayout", 24, 0, QStringLiteral("Copy"), QStringLiteral("MPQ_TOOLBAR_COPY"), 2);
    cmdPasteLayout = Button(layout, "cmdPasteLayout", 48, 0, QStringLiteral("Paste"), QStringLiteral("MPQ_TOOLBAR_PASTE"), 3);
    Bevel(layout, 76, 0);
    cmdPageDesigner = Button(layout, "cmdPageDesigner", 82, 0, QStringLiteral("Page Designer"), QStringLiteral("MPQ_TOOLBAR_DESIGNER"), 8);
    cmbFontName = Combo(layout, "cmbFontName", 114, 152, QStringLiteral("Font Name"), 36);
    // This bold copy is used again for the page label on the preview page.
    QFont bold = cmbFontName->font();
    bold.setBold(true);
    cmbFontName->setFont(bold);
    cmbFontSize = Combo(layout, "cmbFontSize", 272, 48, QStringLiteral("Font Size"), 36);
    cmbFontSize->addItems({"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "30", "36", "40",
                           "48", "60", "72"});
    // On a combo that cannot be edited, setCurrentText only selects an entry that exists, so the
    // default has to stay in the list above. The same holds for "100%" in the zoom combo.
    cmbFontSize->setCurrentText(QStringLiteral("12"));
    Bevel(layout, 324, 0);
    cmdBold = Button(layout, "cmdBold", 330, 0, QStringLiteral("Bold"), QStringLiteral("MPQ_TOOLBAR_BOLD"), 30);
    cmdItalics = Button(layout, "cmdItalics", 354, 0, QStringLiteral("Italics"), QStringLiteral("MPQ_TOOLBAR_ITALICS"), 31);
    cmdUnderline = Button(layout, "cmdUnderline", 378, 0, QStringLiteral("Underline"), QStringLiteral("MPQ_TOOLBAR_UNDERLINE"), 32);
    Bevel(layout, 406, 0);
    cmdLeft = Button(layout, "cmdLeft", 412, 0, QStringLiteral("Align Left"), QStringLiteral("MPQ_TOOLBAR_LEFT"), 33);
    cmdCenter = Button(layout, "cmdCenter", 436, 0, QStringLiteral("Align Center"), QStringLiteral("MPQ_TOOLBAR_CENTER"), 34);
    cmdRight = Button(layout, "cmdRight", 460, 0, QStringLiteral("Align Right"), QStringLiteral("MPQ_TOOLBAR_RIGHT"), 35);
    // All six stay down when clicked, but only the three alignment buttons exclude each other;
    // bold, italics and underline can be combined freely.
    for (QToolButton* toggle : {cmdBold, cmdItalics, cmdUnderline, cmdLeft, cmdCenter, cmdRight})
        toggle->setCheckable(true);
    // Auto-exclusive works among sibling buttons with the same parent that also have it set. None
    // is checked at first; once one is, clicking it again does not release it.
    for (QToolButton* align : {cmdLeft, cmdCenter, cmdRight})
        align->setAutoExclusive(true);
    nbkToolbar->addWidget(layout);

    auto* code = new QWidget;
    code->setObjectName(QStringLiteral("Code"));
    cmdCutSQL = Button(code, "cmdCutSQL", 0, 0, QStringLiteral("Cut"), QStringLiteral("MPQ_TOOLBAR_CUT"));
    cmdCopySQL = Button(code, "cmdCopySQL", 24, 0, QStringLiteral("Copy"), QStringLiteral("MPQ_TOOLBAR_COPY"));
    cmdPasteSQL = Button(code, "cmdPasteSQL", 48, 0, QStringLiteral("Paste"), QStringLiteral("MPQ_TOOLBAR_PASTE"));
    Bevel(code, 76, 0);
    cmdRefreshCode = Button(code, "cmdRefreshCode", 82, 0, QStringLiteral("Regenerate SQL"), QStringLiteral("MPQ_TOOLBAR_SQL"), 5);
    nbkToolbar->addWidget(code);

    auto* preview = new QWidget;
    preview->setObjectName(QStringLiteral("Preview"));
    cmdPrint = Button(preview, "cmdPrint", 0, 0, QStringLiteral("Print"), QStringLiteral("MPQ_TOOLBAR_PRINT"));
    cmdPreview = Button(preview, "cmdPreview", 24, 0, QStringLiteral("Preview Page"), QStringLiteral("MPQ_TOOLBAR_PREVIEW"), 20);
    cmdRecords = Button(preview, "cmdRecords", 48, 0, QStringLiteral("Preview Grid"), QStringLiteral("MPQ_TOOLBAR_RECORDS"), 21);
    // These two form the switch between page view and grid. cmdPrint shares the parent but is not
    // part of the group.
    for (QToolButton* choice : {cmdPreview, cmdRecords}) {
        choice->setCheckable(true);
        choice->setAutoExclusive(true);
    }
    // The checked state of cmdPreview is the only record of which view is chosen; ApplyMode, Print
    // and ShowHelpByMode read it. It has to be set before the first ApplyMode at the end of the
    // constructor.
    cmdPreview->setChecked(true);
    bvlPreview = Bevel(preview, 76, 0);
    cmdFirst = Button(preview, "cmdFirst", 82, 0, QStringLiteral("View First"), QStringLiteral("MPQ_TOOLBAR_FIRST"), 2);
    cmdPrev = Button(preview, "cmdPrev", 106, 0, QStringLiteral("View Previous"), QStringLiteral("MPQ_TOOLBAR_PREVIOUS"), 4);
    labPage = new QLabel(QStringLiteral("Ready"), preview);
    labPage->setObjectName(QStringLiteral("labPage"));
    labPage->setGeometry(131, 0, 152, 25);
    labPage->setAlignment(Qt::AlignCenter);
    labPage->setFont(bold);
    cmdNext = Button(preview, "cmdNext", 283, 0, QStringLiteral("View Next"), QStringLiteral("MPQ_TOOLBAR_NEXT"), 3);
    cmdLast = Button(preview, "cmdLast", 307, 0, QStringLiteral("View Last"), QStringLiteral("MPQ_TOOLBAR_LAST"), 5);
    cmbZoom = Combo(preview, "cmbZoom", 340, 64, QStringLiteral("Zoom Report"), 40);
    cmbZoom->addItems({"25%", "50%", "75%", "100%", "125%", "150%", "175%", "200%"});
    cmbZoom->setCurrentText(QStringLiteral("100%"));
    nbkToolbar->addWidget(preview);

    // What each item and button does.
    auto on = [this](QAction* action, auto&& run) { connect(action, &QAction::triggered, this, run); };
    // The clicked signal comes from a real click and not from setChecked, so code may set a
    // toggle's state without running its command.
    auto click = [this](QToolButton* button, auto&& run) { connect(button, &QToolButton::clicked, this, run); };
    // New and Open stay with the window that owns the file commands; it enables them when it offers them.
    mnuFileNew->setEnabled(false);
    // A disabled action ignores its shortcut too, so Ctrl+N and Ctrl+O do nothing until the owner
    // enables them. ApplyMode leaves these four controls alone, so the owner's choice survives a
    // change of mode.
    mnuFileOpen->setEnabled(false);
    cmdNew->setEnabled(false);
    cmdOpen->setEnabled(false);
    // The callback follows only when the editor reports success; a false result from FileNew
    // leaves the host uninformed. FileOpen is handled the same way. The sender tells the host
    // whether the menu or the button was used.
    auto fileNew = [this](QObject* sender) {
        if (QueryEditor->FileNew(true, true))
            Fire(OnFileNew, sender);
    };
    auto fileOpen = [this](QObject* sender) {
        if (QueryEditor->FileOpen())
            Fire(OnFileOpen, sender);
    };
    // The helper is captured by copy, since the local lambda ends with the constructor.
    on(mnuFileNew, [this, fileNew] { fileNew(mnuFileNew); });
    click(cmdNew, [this, fileNew] { fileNew(cmdNew); });
    on(mnuFileOpen, [this, fileOpen] { fileOpen(mnuFileOpen); });
    click(cmdOpen, [this, fileOpen] { fileOpen(cmdOpen); });
    on(mnuFileSave, [this] { FileSave(false, mnuFileSave); });
    on(mnuFileSaveAs, [this] { FileSave(true, mnuFileSaveAs); });
    click(cmdSave, [this] { FileSave(false, cmdSave); });
    // Only a setup dialog that returns true marks the query changed and has the layout refreshed.
    // The sender is this object rather than a control, as the menu item and the button share the
    // handler.
    auto setup = [this] {
        if (QueryEditor && QueryEditor->PowerQuery() && QueryEditor->PowerQuery()->ShowSetup()) {
            QueryEditor->SetChanged(true);
            Fire(OnRefreshLayout, this);
        }
    };
    on(mnuFileSetup, setup);
    click(cmdSetup, setup);
    on(mnuFileExport, [this] {
        if (QueryEditor && QueryEditor->PowerQuery())
            QueryEditor->PowerQuery()->ShowExportDialog();
    });
    // Fires the same callback as Preview in the View menu; only the sender differs.
    on(mnuFilePreview, [this] { Fire(OnViewReport, mnuFilePreview); });
    on(mnuFilePrint, [this] { Print(); });
    click(cmdPrint, [this] { Print(); });
    // close() passes through the form's close event, so the form can still refuse.
    on(mnuFileClose, [this] { owner_->close(); });
    click(cmdExecute, [this] { Fire(OnExecute, cmdExecute); });

    // The Edit menu serves both the layout and the SQL text, so EditCommand has to choose the
    // target. The buttons of the layout page need no choice and fire OnEditLayout directly.
    for (QAction* edit : {mnuEditCut, mnuEditCopy, mnuEditPaste, mnuEditDelete, mnuEditSelect})
        on(edit, [this, edit] { EditCommand(edit); });
    for (QToolButton* edit : {cmdCutLayout, cmdCopyLayout, cmdPasteLayout})
        click(edit, [this, edit] { Fire(OnEditLayout, edit); });
    // Each menu item here and its toolbar button call the same method. The canvas does its own
    // asking and checks the selection, so the returned false (nothing selected, or cancelled)
    // needs no handling.
    on(mnuEditRenameTable, [this] { QueryEditor->Joins()->ShowRenameEditor(); });
    click(cmdRenameTable, [this] { QueryEditor->Joins()->ShowRenameEditor(); });
    on(mnuEditRemoveTable, [this] { QueryEditor->Joins()->RemoveTable(); });
    click(cmdRemoveTable, [this] { QueryEditor->Joins()->RemoveTable(); });
    on(mnuEditRemoveJoin, [this] { QueryEditor->Joins()->RemoveJoin(); });
    click(cmdRemoveJoin, [this] { QueryEditor->Joins()->RemoveJoin(); });
    on(mnuEditRemoveValue, [this] { QueryEditor->DeleteValue(); });
    click(cmdRemoveValue, [this] { QueryEditor->DeleteValue(); });

    on(mnuViewQuery, [this] { Fire(OnViewQuery, mnuViewQuery); });
    on(mnuViewSQL, [this] { Fire(OnViewCode, mnuViewSQL); });
    on(mnuViewPreview, [this] { Fire(OnViewReport, mnuViewPreview); });
    // Every sender goes through LayoutCommand, which refreshes the menu before the host hears of
    // the command.
    for (QAction* layoutItem : {mnuViewLayout, mnuViewFirst, mnuViewNext, mnuViewPrevious, mnuViewLast, mnuViewZoomPlus,
                                mnuViewZoomMinus, mnuViewPageDesigner})
        on(layoutItem, [this, layoutItem] { LayoutCommand(layoutItem); });
    for (QToolButton* layoutButton : {cmdPageDesigner, cmdBold, cmdItalics, cmdUnderline, cmdLeft, cmdCenter, cmdRight,
                                      cmdPreview, cmdRecords, cmdFirst, cmdPrev, cmdNext, cmdLast})
        click(layoutButton, [this, layoutButton] { LayoutCommand(layoutButton); });
    // The activated signal is sent only when the person picks an entry. Filling the font list or
    // setting a default from code therefore does not reach OnViewLayout.
    for (QComboBox* combo : {cmbFontName, cmbFontSize, cmbZoom})
        connect(combo, &QComboBox::activated, this, [this, combo] { LayoutCommand(combo); });
    on(mnuViewJoinEditor, [this] { QueryEditor->Joins()->ShowJoinsEditor(true); });
    click(cmdEditJoin, [this] { QueryEditor->Joins()->ShowJoinsEditor(true); });
    // The value editor is offered where the writer installed one.
    mnuViewValueEditor->setVisible(TmpqQueryEditor::HasValueEditor());
    // Asked once, while the menu is built, and ApplyMode does not touch these two controls. A
    // value editor therefore has to be installed before this object is made for them to appear.
    cmdEditValue->setVisible(TmpqQueryEditor::HasValueEditor());
    on(mnuViewValueEditor, [this] { QueryEditor->SetValueEditorStatus(mpqDialogShow); });
    click(cmdEditValue, [this] { QueryEditor->SetValueEditorStatus(mpqDialogShow); });
    on(mnuViewTableJoins, [this] { QueryEditor->SetShowJoins(mnuViewTableJoins->isChecked()); });

    on(mnuInsertTable, [this] { QueryEditor->Joins()->ShowAddTableDialog(); });
    click(cmdAddTable, [this] { QueryEditor->Joins()->ShowAddTableDialog(); });
    on(mnuInsertValue, [this] { QueryEditor->InsertValue(); });
    click(cmdAddValue, [this] { QueryEditor->InsertValue(); });

    click(cmdCutSQL, [this] { CodeEditor->cut(); });
    click(cmdCopySQL, [this] { CodeEditor->copy(); });
    click(cmdPasteSQL, [this] { CodeEditor->paste(); });
    click(cmdRefreshCode, [this] { RegenerateSQL(); });

    on(mnuHelpContents, [this] { ShowHelpByMode(); });
    click(cmdHelp, [this] { ShowHelpByMode(); });
    // Help and the About box both come from the document's data model; without an editor, a
    // document or a model these items do nothing.
    on(mnuHelpSearch, [this] {
        if (QueryEditor && QueryEditor->PowerQuery() && QueryEditor->PowerQuery()->DataModel)
            QueryEditor->PowerQuery()->DataModel->ShowHelp(mpqHelpQuery, -1);
    });
    on(mnuHelpAbout, [this] {
        if (QueryEditor && QueryEditor->PowerQuery() && QueryEditor->PowerQuery()->DataModel)
            ShowModelAbout(*QueryEditor->PowerQuery()->DataModel);
    });

    // Has to come last: it touches widgets from all the menus and pages as well as
    // LayoutInsertItems. It sets the starting state to the query page.
    ApplyMode(mpqToolbarQuery);
}

// The flag is kept because the Insert menu depends on the mode as well. After SetEnabled(false), a
// switch to the layout mode gives false && true, so Insert stays disabled. The Help menu is left
// usable.
void TmpqMenu::SetEnabled(bool enabled) {
    enabled_ = enabled;
    for (QMenu* menu : {mnuFile, mnuEdit, mnuView})
        menu->menuAction()->setEnabled(enabled);
    panToolbar->setEnabled(enabled);
    mnuInsert->menuAction()->setEnabled(enabled && (mode_ == mpqToolbarQuery || mode_ == mpqToolbarLayout));
}

void TmpqMenu::SetToolbarMode(TmpqToolbarMode mode) { ApplyMode(mode); }

// Computes the whole state afresh, so it may be called again with the same mode, as LayoutCommand
// does. Changes to IsReport or to the editor's Enable flags show up only at the next call.
void TmpqMenu::ApplyMode(TmpqToolbarMode mode) {
    const bool query = mode == mpqToolbarQuery, layout = mode == mpqToolbarLayout, code = mode == mpqToolbarCode,
               preview = mode == mpqToolbarPreview;
    // Without a query editor, as may be the case during construction, saving, exporting and
    // printing count as allowed.
    const bool enableSave = !QueryEditor || QueryEditor->EnableSave;
    const bool enableExport = !QueryEditor || QueryEditor->EnableExport;
    const bool enablePrint = !QueryEditor || QueryEditor->EnablePrint;
    const bool pageChosen = cmdPreview->isChecked();

    mnuFileSave->setEnabled(enableSave);
    mnuFileSaveAs->setEnabled(enableSave);
    cmdSave->setEnabled(enableSave);
    mnuFileExport->setEnabled(preview && enableExport);
    mnuFilePrint->setEnabled(preview && enablePrint);
    // Needs no test of the mode, unlike the menu item, because the button stands on the preview
    // page and is out of sight in the other modes.
    cmdPrint->setEnabled(enablePrint);
    mnuFilePreview->setVisible(IsReport);

    for (QAction* edit : {mnuEditCut, mnuEditCopy, mnuEditPaste, mnuEditDelete, mnuEditSelect})
        edit->setEnabled(layout || code);
    // Remembers which editor the Edit menu last served. Going from layout to preview leaves it at
    // layout, but the five edit items are disabled there, so the old value is not acted on.
    if (layout || code)
        editMode_ = mode;
    for (QAction* item : {mnuEditLine2, mnuEditRenameTable, mnuEditRemoveTable, mnuEditRemoveJoin, mnuEditRemoveValue})
        item->setVisible(query);

    mnuViewLayout->setVisible(IsReport);
    // The separator shows only where a group for the mode follows it: the join items in the query
    // mode, or the page commands in the preview of a report.
    mnuViewLine1->setVisible(query || (preview && IsReport));
    for (QAction* item : {mnuViewFirst, mnuViewNext, mnuViewPrevious, mnuViewLast})
        item->setVisible(preview && IsReport);
    // Zooming applies to the page view alone, while the four movement items above also serve the
    // grid.
    for (QAction* item : {mnuViewLine2, mnuViewZoomPlus, mnuViewZoomMinus})
        item->setVisible(preview && IsReport && pageChosen);
    mnuViewLine3->setVisible(layout && IsReport);
    mnuViewPageDesigner->setVisible(layout);
    for (QAction* item : {mnuViewJoinEditor, mnuViewLine4, mnuViewTableJoins})
        item->setVisible(query);

    // The movement items name what they step through: with the grid chosen, Next reads "&Next
    // Record", otherwise "&Next Page". The texts need setting only here, as the items are hidden
    // in other modes.
    if (preview) {
        const QString unit = pageChosen ? QStringLiteral("Page") : QStringLiteral("Record");
        mnuViewFirst->setText(QStringLiteral("&First ") + unit);
        mnuViewNext->setText(QStringLiteral("&Next ") + unit);
        mnuViewPrevious->setText(QStringLiteral("&Previous ") + unit);
        mnuViewLast->setText(QStringLiteral("&Last ") + unit);
    }

    // The same condition as in SetEnabled; the two have to be changed together, or Insert would
    // depend on which was called last.
    mnuInsert->menuAction()->setEnabled(enabled_ && (query || layout));
    mnuInsertTable->setVisible(query);
    mnuInsertValue->setVisible(query);
    for (QAction* item : LayoutInsertItems)
        item->setVisible(layout);

    // The list's type is spelled out because the pointers are of different classes and no common
    // type could be deduced. cmdPrint is left out, so printing stays on the page when there is no
    // report.
    for (QWidget* control : std::initializer_list<QWidget*>{labPage, cmdPreview, cmdRecords, cmdFirst, cmdPrev, cmdNext,
                                                             cmdLast, bvlPreview})
        control->setVisible(preview && IsReport);
    cmbZoom->setVisible(preview && IsReport && pageChosen);

    // The font list is read on the first entry to the layout mode, and only once; filling it again
    // would duplicate the names and lose the chosen font. The flag is set even if no family is
    // found.
    if (layout && !fontsFilled_) {
        fontsFilled_ = true;
        QStringList families = QFontDatabase::families();
        families.sort(Qt::CaseInsensitive);
        cmbFontName->addItems(families);
        // Prefers Arial, then Times New Roman, then the first name in the sorted list; an empty
        // list gives index -1, no selection.
        if (families.contains(QStringLiteral("Arial")))
            cmbFontName->setCurrentText(QStringLiteral("Arial"));
        else if (families.contains(QStringLiteral("Times New Roman")))
            cmbFontName->setCurrentText(QStringLiteral("Times New Roman"));
        else
            cmbFontName->setCurrentIndex(families.isEmpty() ? -1 : 0);
    }

    nbkToolbar->setCurrentIndex(int(mode));
    mode_ = mode;
}

void TmpqMenu::LayoutCommand(QObject* sender) {
    // Applied again so that visibility follows the buttons' new states.
    ApplyMode(mode_);
    // The host is told after the refresh, so its handler finds the menu already matching. Clicking
    // cmdRecords, for example, first hides the zoom controls and renames the items to "Record",
    // then fires with that button as sender.
    Fire(OnViewLayout, sender);
}

// In the layout mode the host does the work and knows the command from the sender; for SQL the
// text box is driven directly.
void TmpqMenu::EditCommand(QObject* sender) {
    if (editMode_ == mpqToolbarLayout) {
        Fire(OnEditLayout, sender);
        return;
    }
    if (editMode_ != mpqToolbarCode || !CodeEditor)
        return;
    if (sender == mnuEditCut) {
        CodeEditor->cut();
    } else if (sender == mnuEditCopy) {
        CodeEditor->copy();
    } else if (sender == mnuEditPaste) {
        CodeEditor->paste();
    } else if (sender == mnuEditSelect) {
        CodeEditor->selectAll();
    } else if (sender == mnuEditDelete) {
        CodeEditor->setFocus();
        // textCursor() returns a copy: edits made through it change the text, but the box's own
        // cursor and selection follow only after setTextCursor.
        QTextCursor cursor = CodeEditor->textCursor();
        if (cursor.hasSelection()) {
            cursor.removeSelectedText();
            CodeEditor->setTextCursor(cursor);
        } else {
            // With nothing selected this acts like the Delete key: it removes the character after
            // the cursor, and nothing at the end of the text.
            cursor.deleteChar();
            CodeEditor->setTextCursor(cursor);
        }
    }
}

// A callback that was not set is skipped, so the host assigns just those it wants to hear.
void TmpqMenu::Fire(const TNotify& event, QObject* sender) const {
    if (event)
        event(sender);
}

// The callback runs before the save, unlike New and Open, which report only afterwards. A handler
// can still act on the document before it is written, but learns nothing of the outcome.
void TmpqMenu::FileSave(bool saveAs, QObject* sender) {
    Fire(OnFileSave, sender);
    QueryEditor->FileSave(saveAs, false);
}

void TmpqMenu::Print() {
    TmpqPowerQuery* document = QueryEditor ? QueryEditor->PowerQuery() : nullptr;
    if (!document)
        return;
    // Both tests are needed: cmdPreview starts checked and is hidden when there is no report, so
    // its state alone would choose the report printout for a plain query.
    if (IsReport && cmdPreview->isChecked()) {
        document->PrintReport(true, 1, 999);
        return;
    }
    document->PrintRecords(1, 999);
}

void TmpqMenu::RegenerateSQL() {
    TmpqPowerQuery* document = QueryEditor ? QueryEditor->PowerQuery() : nullptr;
    // The tests run left to right, so no query is built when there is no text box to show it. A
    // build that fails leaves the present text as it was; a successful one replaces it, including
    // anything typed by hand.
    if (document && CodeEditor && document->BuildQuery())
        CodeEditor->setPlainText(document->SQL.join(QLatin1Char('\n')));
}

// Chooses the help by the mode last applied, and does nothing without a document and its model.
void TmpqMenu::ShowHelpByMode() {
    TmpqPowerQuery* document = QueryEditor ? QueryEditor->PowerQuery() : nullptr;
    if (!document || !document->DataModel)
        return;
    TmpqModel* model = document->DataModel;
    switch (mode_) {
    case mpqToolbarQuery:
        model->ShowHelp(mpqHelpQuery, 69);
        break;
    case mpqToolbarLayout:
        model->ShowHelp(mpqHelpReport, 75);
        break;
    case mpqToolbarCode:
        model->ShowHelp(mpqHelpQuery, 22);
        break;
    case mpqToolbarPreview:
        // Splits the preview as Print does: the report's page view gets the report help, and the
        // grid or a query without a report gets the query help.
        if (IsReport && cmdPreview->isChecked())
            model->ShowHelp(mpqHelpReport, 20);
        else
            model->ShowHelp(mpqHelpQuery, 51);
        break;
    }
}
