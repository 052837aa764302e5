/*
 * Hosts a database tree with a toolbar and an edit menu whose items follow the selected node. The
 * constructor creates the widgets, descendants then define the tree's levels, and FormShow loads
 * the tree, builds the menu and derives the edit, insert and delete rights from it. Those rights
 * are combined with the selection each time the menu opens. Levels count from 0 at the roots, and
 * their descriptions supply the menu captions.
 */
#include "framework/forms/TreeChoiceEntry.h"

#include "db/connection/tvnDatabase.h"
#include "framework/rights/ChoiceRights.h"
#include "framework/controls/tvnDBTreeView.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TTreeChoiceEntryForm::TTreeChoiceEntryForm(QWidget* owner) : TEntryForm(owner) {
    setObjectName(QStringLiteral("TreeChoiceEntryForm"));
    resize(282, 329);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    editMenu_ = new QMenu(this);
    editMenu_->setObjectName(QStringLiteral("EditMenu"));
    reportMenu_ = new QMenu(this);
    reportMenu_->setObjectName(QStringLiteral("ReportMenu"));
    // Runs before each opening, whether from the toolbar button or the tree's context menu, so the
    // items match the current selection.
    connect(editMenu_, &QMenu::aboutToShow, this, [this] { EditMenuPopup(); });

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("ChoiceToolbar"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto makeButton = [this](const char* name, const QString& caption, const QString& hint) {
        auto* button = new QToolButton(toolbar_);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(caption);
        button->setToolTip(hint);
        toolbar_->addWidget(button);
        return button;
    };
    editTB_ = makeButton("EditTB", QStringLiteral("&Edit"),
                         QStringLiteral("Edit Choices|Edit, Delete, or add items to this list"));
    editTB_->setMenu(editMenu_);
    editTB_->setPopupMode(QToolButton::MenuButtonPopup);
    reportTB_ = makeButton("ReportTB", QStringLiteral("&Reports"), QString());
    reportTB_->setMenu(reportMenu_);
    reportTB_->setPopupMode(QToolButton::MenuButtonPopup);
    // A toolbar shows and hides a widget through the action that carries it; hiding the widget
    // alone would leave an empty, enabled button in the bar.
    for (QAction* action : toolbar_->actions())
        if (toolbar_->widgetForAction(action) == reportTB_)
            action->setVisible(false);
    closeTB_ = makeButton("ToolButton3", QStringLiteral("Close"), QStringLiteral("Exit|Close this program"));
    layout->addWidget(toolbar_);
    connect(editTB_, &QToolButton::clicked, this, [this] { EditTBClick(); });
    connect(reportTB_, &QToolButton::clicked, this, [this] { ReportTBClick(); });
    connect(closeTB_, &QToolButton::clicked, this, [this] { ToolButton3Click(); });

    // Descendants set up the levels before the first show, so the tree exists from the start.
    TreeViewVar = new TtvnDBTreeView(this);
    TreeViewVar->setObjectName(QStringLiteral("TestTreeView"));
    TreeViewVar->move(10, 10);
    TreeViewVar->setMouseTracking(false);
    TreeViewVar->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so it is mapped through the
    // viewport and not through the tree widget.
    connect(TreeViewVar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { editMenu_->popup(TreeViewVar->viewport()->mapToGlobal(at)); });
    // Puts the tree above the toolbar and gives it all spare height. The layout then decides its
    // position, overriding the move above.
    layout->insertWidget(0, TreeViewVar, 1);
}

void TTreeChoiceEntryForm::FormCreate(QObject* sender) {
    TEntryForm::FormCreate(sender);
    // Everything is allowed until FormShow reads the actual rights from the menu.
    AllowEdit = AllowInsert = AllowDelete = true;
    MenuFirstTime = true;
}

int TTreeChoiceEntryForm::LevelCount() const { return TreeViewVar->Source.Count(); }

// An out-of-range level gives an empty string, so menu captions can be built without checking the
// level first.
QString TTreeChoiceEntryForm::Description(int level) const {
    if (level < 0 || level >= LevelCount())
        return QString();
    return TreeViewVar->Source[level]->DataSetDescription;
}

void TTreeChoiceEntryForm::FormShow(QObject* sender) {
    TEntryForm::FormShow(sender);
    // The descendant has built the levels by now.
    TreeViewVar->Loaded();
    // The order matters from here on: the items must exist before the database adjusts controls
    // and menu, and the rights are read from their enabled state only after that. New actions
    // start enabled, so without a database all three rights stay true.
    SetupEditMenu(this);
    if (TtvnDatabase* database = FindApplicationDatabase()) {
        database->SetDataControls(this, false, false);
        database->ResetMenu(editMenu_);
    }
    AllowEdit = Edit1->isEnabled();
    AllowDelete = Delete1->isEnabled();
    AllowInsert = NewChild->isEnabled();
    editTB_->setEnabled(AllowEdit || AllowDelete || AllowInsert);
    // Without the edit right a double click must not open the editor either; the Edit item uses
    // the same handler and checks it for null.
    if (!AllowEdit)
        TreeViewVar->OnDblClick = nullptr;
}

void TTreeChoiceEntryForm::SetupEditMenu(QObject*) {
    // Clearing deletes the actions the menu owns, so every item pointer is assigned anew below.
    // Anything keeping an action across a show would hold a dangling pointer.
    editMenu_->clear();
    auto add = [this](const char* name, const QString& caption) {
        QAction* item = editMenu_->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        return item;
    };
    Edit1 = add("Edit1", QStringLiteral("&Edit"));
    connect(Edit1, &QAction::triggered, this, [this] {
        if (TreeViewVar->OnDblClick)
            TreeViewVar->OnDblClick();
    });
    editMenu_->addSeparator();
    NewRoot = add("NewRoot", QStringLiteral("&New ") + Description(0));
    NewSibling = add("NewSibling", QStringLiteral("New "));
    NewChild = add("NewChild", QStringLiteral("New "));
    // One handler serves all three items and tells them apart by the action passed along.
    for (QAction* item : {NewRoot, NewSibling, NewChild})
        connect(item, &QAction::triggered, this, [this, item] { EditNewRecord(item); });
    editMenu_->addSeparator();
    Delete1 = add("Delete1", QStringLiteral("&Delete "));
    connect(Delete1, &QAction::triggered, this, [this] { TreeViewVar->DeleteSelectedNode(); });
    editMenu_->addSeparator();
    RefreshLevel1 = add("RefreshLevel1", QStringLiteral("&Refresh This Level "));
    connect(RefreshLevel1, &QAction::triggered, this, [this] {
        QTreeWidgetItem* node = TreeViewVar->Selected();
        if (!node)
            return;
        // The refresh may replace the nodes, so the text is kept instead of the pointer and the
        // selection is looked up again by it.
        const QString text = node->text(0);
        TreeViewVar->RefreshData(false);
        if (QTreeWidgetItem* again = TreeViewVar->GetNodeByText(text, true))
            TreeViewVar->setCurrentItem(again);
    });
    Refresh1 = add("Refresh1", QStringLiteral("&Refresh All "));
    connect(Refresh1, &QAction::triggered, this, [this] { TreeViewVar->RefreshData(true); });
    editMenu_->addSeparator();
    Expand1 = add("Expand1", QStringLiteral("Expand to 2nd Level "));
    connect(Expand1, &QAction::triggered, this, [this] { Expand1Click(); });
    FullExpand1 = add("FullExpand1", QStringLiteral("Full Expand"));
    connect(FullExpand1, &QAction::triggered, this, [this] { FullExpand1Click(); });
    FullCollapse1 = add("FullCollapse1", QStringLiteral("Full Collapse"));
    connect(FullCollapse1, &QAction::triggered, this, [this] { FullCollapse1Click(); });
}

// For a selected node at level 1, a sibling is added at level 1 under the node's parent and a
// child at level 2 under the node itself. Without a selection only a new root can be added. The
// last level is not checked here; EditMenuPopup disables the child item there.
void TTreeChoiceEntryForm::EditNewRecord(QAction* sender) {
    QTreeWidgetItem* node = TreeViewVar->Selected();
    if (sender == NewRoot)
        TreeViewVar->AddNewDetail(0, nullptr);
    else if (sender == NewSibling && node)
        TreeViewVar->AddNewDetail(TtvnDBTreeView::NodeLevel(node), node->parent());
    else if (sender == NewChild && node)
        TreeViewVar->AddNewDetail(TtvnDBTreeView::NodeLevel(node) + 1, node);
}

void TTreeChoiceEntryForm::UpdateMenuForNode() {
    QTreeWidgetItem* node = TreeViewVar->Selected();
    // Before the first show there are no menu items to update.
    if (!node || !Edit1)
        return;
    const int level = TtvnDBTreeView::NodeLevel(node);
    // Gives null for a level outside the tree; a level without an edit data set leaves its items
    // as they are.
    auto editSet = [this](int n) {
        return n >= 0 && n < LevelCount() ? TreeViewVar->Source[n]->EditDataSet : nullptr;
    };
    Edit1->setEnabled(true);
    if (TDataSet* edit = editSet(level)) {
        NewSibling->setEnabled(ChoiceInsertRight(edit, AllowInsert));
        Delete1->setEnabled(ChoiceDeleteRight(edit, AllowDelete));
    }
    if (TDataSet* first = editSet(0))
        NewRoot->setEnabled(ChoiceInsertRight(first, AllowInsert));
    // The child item depends on the insert right of the next level's data set, not of the node's
    // own.
    if (level < LevelCount() - 1)
        if (TDataSet* next = editSet(level + 1))
            NewChild->setEnabled(ChoiceInsertRight(next, AllowInsert));
}

void TTreeChoiceEntryForm::EditMenuPopup() {
    if (!Edit1)
        return;
    QTreeWidgetItem* node = TreeViewVar->Selected();
    const bool selected = node != nullptr;
    const int level = TtvnDBTreeView::NodeLevel(node);
    // With three levels, a node at level 1 can take children (1 < 2), while one at level 2 cannot.
    const bool belowLast = selected && level < LevelCount() - 1;
    NewRoot->setText(QStringLiteral("&New ") + Description(0));
    NewRoot->setEnabled(AllowInsert);
    Edit1->setText(QStringLiteral("&Edit ") + Description(level));
    Edit1->setEnabled(AllowEdit && selected);
    Delete1->setText(QStringLiteral("&Delete ") + Description(level));
    Delete1->setEnabled(AllowDelete && selected);
    NewSibling->setText(QStringLiteral("New ") + Description(level));
    NewSibling->setEnabled(AllowInsert && selected && level > 0);
    // At level 0 a sibling would be another root, which the first New item already covers.
    NewSibling->setVisible(selected && level > 0);
    NewChild->setText(belowLast ? QStringLiteral("New ") + Description(level + 1) : QStringLiteral("New "));
    NewChild->setEnabled(AllowInsert && belowLast);
    NewChild->setVisible(belowLast);
    Refresh1->setVisible(true);
    Expand1->setVisible(true);
    FullExpand1->setVisible(true);
    RefreshLevel1->setVisible(false);
}

// The button's main part edits directly when that is possible and otherwise opens the menu, so a
// click still offers the other choices.
void TTreeChoiceEntryForm::EditTBClick() {
    if (Edit1 && Edit1->isEnabled())
        Edit1->trigger();
    else
        editTB_->showMenu();
}

void TTreeChoiceEntryForm::ReportTBClick() { reportTB_->showMenu(); }

void TTreeChoiceEntryForm::ToolButton3Click() { close(); }

void TTreeChoiceEntryForm::SelectFirstNode() {
    // An empty tree has no first item, and the selection is then left alone.
    if (QTreeWidgetItem* first = TreeViewVar->topLevelItem(0)) {
        TreeViewVar->setCurrentItem(first);
        TreeViewVar->scrollToItem(first);
    }
}

void TTreeChoiceEntryForm::Expand1Click() {
    // Level 1 is the second level, as the roots are level 0.
    TreeViewVar->ExpandTreeNodes(1);
    SelectFirstNode();
}

void TTreeChoiceEntryForm::FullExpand1Click() {
    TreeViewVar->expandAll();
    SelectFirstNode();
}

void TTreeChoiceEntryForm::FullCollapse1Click() {
    TreeViewVar->collapseAll();
    // Moves the selection to a root that stays visible, since the node selected before may now lie
    // inside a collapsed branch.
    SelectFirstNode();
}
