#include "shell/security/MenuEditForm.h"

#include "db/connection/tvnDatabase.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/administration/AdministrationContext.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

constexpr int kNameRole = Qt::UserRole;
constexpr int kFilledRole = Qt::UserRole + 1;

}  // namespace

TMenuEditForm::TMenuEditForm(TAdministrationContext& context, QWidget* parent) : TScaledForm(parent), context_(context) {
    setObjectName(QStringLiteral("MenuEditForm"));
    setWindowTitle(QStringLiteral("Menu Designer"));
    ApplicationType = context_.Database().ApplicationTypeString();
    auto* layout = new QVBoxLayout(this);
    simulated_ = new QMenuBar(this);
    simulated_->setNativeMenuBar(false);
    layout->setMenuBar(simulated_);
    // Empty until a role is chosen; an empty menu bar would stand as a strip of no height.
    simulated_->hide();
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Choose Role to Edit:"), this));
    roleChoice_ = new QComboBox(this);
    top->addWidget(roleChoice_);
    top->addWidget(new QLabel(QStringLiteral("(Simulated menu for this role appears at top of this form)"), this));
    layout->addLayout(top);
    parentLabel_ = new QLabel(this);
    layout->addWidget(parentLabel_);
    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(tree_);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    popup_ = new QMenu(this);
    enabledAction_ = popup_->addAction(QStringLiteral("Enabled"));
    enabledAction_->setToolTip(QStringLiteral("Make this menu item visible to this role"));
    enabledAction_->setCheckable(true);
    autoStartAction_ = popup_->addAction(QStringLiteral("Auto Start"));
    autoStartAction_->setToolTip(QStringLiteral("Set this item to start automatically"));
    autoStartAction_->setCheckable(true);

    connect(save, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(roleChoice_, &QComboBox::activated, this, [this] {
        ChooseRole(roleChoice_->currentText());
        RoleListClosed();
    });
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        FillChildren(node, node->data(0, kNameRole).toString());
    });
    connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QTreeWidgetItem* node = tree_->itemAt(at);
        if (!node)
            return;   // no pop-up without a node
        const QString name = node->data(0, kNameRole).toString();
        UpdatePopup(name);
        QAction* chosen = popup_->exec(tree_->viewport()->mapToGlobal(at));
        if (chosen == enabledAction_)
            ToggleEnabled(name);
        else if (chosen == autoStartAction_)
            ToggleAutoStart(name);
    });
}

TMenuEditForm::~TMenuEditForm() = default;

void TMenuEditForm::FormShow() {
    TScaledForm::FormShow();
    Prepare();
}

void TMenuEditForm::Prepare() {
    if (prepared_)
        return;
    prepared_ = true;
    rights_ = std::make_unique<TRoleMenuRights>(context_.Database(), ApplicationType);
    roleChoice_->clear();
    roleChoice_->addItems(rights_->Roles());
    roleChoice_->setCurrentIndex(-1);
    role_.clear();
    items_.clear();
}

void TMenuEditForm::ChooseRole(const QString& role) {
    Prepare();
    if (changed_ && !role_.isEmpty() &&
        MessageDlg(QStringLiteral("The role settings have been changed. Do you want to save them?"), mtConfirmation,
                   mbYesNo) == mrYes)
        SaveClick();
    changed_ = false;
    role_ = role;
    const int index = roleChoice_->findText(role);
    if (index >= 0)
        roleChoice_->setCurrentIndex(index);
    CopyMainMenu();
    LoadSettings();
}

void TMenuEditForm::RoleListClosed() {
    if (role_.isEmpty() || !rights_->BypassesMenuSecurity(role_))
        return;
    ShowMessage(QStringLiteral("Note that ") + role_ + QStringLiteral(" role bypasses all menu security. Changes made here ") +
                QStringLiteral("will not affect this role."));
}

void TMenuEditForm::CopyMainMenu() {
    items_.clear();
    simulated_->clear();
    simulated_->hide();
    tree_->clear();
    QMenuBar* main = context_.MainMenu();
    if (!main)
        return;
    items_ = CopyMenu(*main);
    // The simulated menu mirrors the main menu's structure under the same names.
    QHash<QString, QMenu*> menus;
    std::function<void(const QList<QAction*>&, QWidget*)> copy = [&](const QList<QAction*>& actions, QWidget* into) {
        for (QAction* action : actions) {
            if (action->isSeparator())
                continue;
            QString caption = action->text();
            if (const qsizetype amp = caption.indexOf(u'&'); amp >= 0)
                caption.remove(amp, 1);
            QAction* made = nullptr;
            if (action->menu()) {
                auto* menu = new QMenu(caption, into);
                made = menu->menuAction();
                made->setObjectName(action->objectName().isEmpty() ? action->menu()->objectName() : action->objectName());
                into->addAction(made);
                copy(action->menu()->actions(), menu);
            } else {
                made = new QAction(caption, into);
                made->setObjectName(action->objectName());
                into->addAction(made);
            }
        }
    };
    copy(main->actions(), simulated_);
    simulated_->setVisible(!simulated_->actions().isEmpty());
    FillChildren(nullptr, QStringLiteral("MainMenu"));
}

void TMenuEditForm::FillChildren(QTreeWidgetItem* node, const QString& parentName) {
    if (node && node->data(0, kFilledRole).toBool())
        return;
    if (node) {
        node->takeChildren();
        node->setData(0, kFilledRole, true);
    }
    for (const TMenuCopyRow& row : items_) {
        if (row.parentName != parentName)
            continue;
        auto* child = node ? new QTreeWidgetItem(node) : new QTreeWidgetItem(tree_);
        child->setText(0, row.itemCaption);
        child->setData(0, kNameRole, row.itemName);
        bool hasChildren = false;
        for (const TMenuCopyRow& other : items_)
            hasChildren = hasChildren || other.parentName == row.itemName;
        child->setChildIndicatorPolicy(hasChildren ? QTreeWidgetItem::ShowIndicator
                                                   : QTreeWidgetItem::DontShowIndicatorWhenChildless);
        ShowState(row);
    }
}

QTreeWidgetItem* TMenuEditForm::NodeOf(const QString& itemName) {
    // Opens the way down to the item, as a person expanding the tree would.
    QStringList path;
    for (QString name = itemName; !name.isEmpty() && name != QStringLiteral("MainMenu");) {
        path.prepend(name);
        const TMenuCopyRow* row = RowOf(name);
        name = row ? row->parentName : QString();
    }
    QTreeWidgetItem* node = nullptr;
    for (const QString& name : path) {
        QTreeWidgetItem* found = nullptr;
        const int count = node ? node->childCount() : tree_->topLevelItemCount();
        for (int i = 0; i < count && !found; ++i) {
            QTreeWidgetItem* child = node ? node->child(i) : tree_->topLevelItem(i);
            if (child->data(0, kNameRole).toString() == name)
                found = child;
        }
        if (!found)
            return nullptr;
        if (name != path.back())
            found->setExpanded(true);
        node = found;
    }
    return node;
}

TMenuCopyRow* TMenuEditForm::RowOf(const QString& itemName) {
    for (TMenuCopyRow& row : items_)
        if (row.itemName == itemName)
            return &row;
    return nullptr;
}

void TMenuEditForm::ShowState(const TMenuCopyRow& row) {
    if (QAction* simulated = simulated_->findChild<QAction*>(row.itemName)) {
        simulated->setVisible(row.state.enabled);
        simulated->setEnabled(row.state.enabled);
    }
    // Only nodes already made show their picture; the others get it when they are made.
    QList<QTreeWidgetItem*> nodes = tree_->findItems(row.itemCaption, Qt::MatchExactly | Qt::MatchRecursive);
    for (QTreeWidgetItem* node : nodes) {
        if (node->data(0, kNameRole).toString() != row.itemName)
            continue;
        if (row.state.autoStart)
            node->setIcon(0, style()->standardIcon(QStyle::SP_MediaPlay));
        else if (row.state.enabled)
            node->setIcon(0, QIcon());
        else
            node->setIcon(0, style()->standardIcon(QStyle::SP_DialogCancelButton));
        node->setData(0, Qt::UserRole + 2, row.state.autoStart ? QStringLiteral("auto start")
                                                               : row.state.enabled ? QString() : QStringLiteral("disabled"));
    }
}

void TMenuEditForm::LoadSettings() {
    if (role_.isEmpty())
        return;
    rights_->Load(role_);
    parentLabel_->setText(rights_->ParentNote());
    for (TMenuCopyRow& row : items_) {
        row.state = rights_->StateOf(row.itemName);
        ShowState(row);
    }
}

void TMenuEditForm::CancelClick() {
    changed_ = false;
    LoadSettings();
}

void TMenuEditForm::SaveClick() {
    if (role_.isEmpty())
        return;
    rights_->Save(items_);
    changed_ = false;
}

void TMenuEditForm::UpdatePopup(const QString& itemName) {
    const TMenuCopyRow* row = RowOf(itemName);
    if (!row)
        return;
    enabledAction_->setChecked(row->state.enabled);
    autoStartAction_->setEnabled(row->state.enabled);
    autoStartAction_->setChecked(row->state.enabled && row->state.autoStart);
}

void TMenuEditForm::ToggleEnabled(const QString& itemName) {
    TMenuCopyRow* row = RowOf(itemName);
    if (!row)
        return;
    row->state.enabled = !row->state.enabled;
    if (!row->state.enabled)
        row->state.autoStart = false;
    changed_ = true;
    ShowState(*row);
}

void TMenuEditForm::ToggleAutoStart(const QString& itemName) {
    TMenuCopyRow* row = RowOf(itemName);
    if (!row || !row->state.enabled)
        return;
    row->state.autoStart = !row->state.autoStart;
    changed_ = true;
    ShowState(*row);
}
