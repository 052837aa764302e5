/*
 * Shows charge types and items as a tree with an item editor beside it, and passes the user's
 * actions to that editor or to dialogs. Tree nodes carry a charge code and an item number. When
 * the current node changes, the editor's pending edits are saved and ShowItem loads the new item
 * through props_. The editor and the standalone item dialog work on the same calculation objects
 * in MyCalcForm, which AllowClose finally writes as a document. Methods raise their refusals, and
 * the signal handlers show them through ShowingRunErrors.
 */
#include "entry/setup/charges/ChargeEditChoiceForm.h"

#include "dues/setup/charges/CalcDocumentStore.h"
#include "db/connection/tvnDatabase.h"
#include "entry/arrears/EntryRunScreen.h"
#include "entry/setup/charges/CalcChooserDlg.h"
#include "entry/setup/charges/CalcLevelPanel.h"
#include "entry/setup/charges/ChargeEntryForm.h"
#include "entry/setup/charges/ChargeItemEditForm.h"
#include "entry/setup/charges/ChargeTypeEditForm.h"
#include "dues/setup/charges/ChargeInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace dues;

namespace {
// Both roles are stored on column 0 of type and item nodes alike, so code that reads the current
// node need not know its kind first.
constexpr int kCodeRole = Qt::UserRole;
constexpr int kItemRole = Qt::UserRole + 1;  // -1 on a charge type

// Code A described as Base reads "A (Base)"; item 2 described as Extra reads "2 Extra". The edit
// handlers build their new captions here too, which keeps renamed nodes in the form FillTree gives
// them.
QString TypeNodeText(const QString& code, const QString& description) { return code + QStringLiteral(" (") + description + u')'; }
QString ItemNodeText(int number, const QString& description) { return QString::number(number) + QStringLiteral(" ") + description; }
}  // namespace

TChargeEditChoiceForm::TChargeEditChoiceForm(QWidget* owner) : TEntryForm(owner) {
    setObjectName(QStringLiteral("ChargeEditChoiceForm"));
    setWindowTitle(QStringLiteral("Edit Charges"));
    props_ = std::make_unique<TChargeProperties>(RunScreenData().Database());
    // Cancelling leaves result untouched. The item editors reach this through lambdas that look
    // the member up at each call, so a replacement assigned later takes effect in them as well.
    ChooseCalculation = [this](bool allowNil, TtvnCustomCalc*& result) {
        TCalcChooserDlg dialog(MyCalcForm.Components(), allowNil, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        result = dialog.ResultCalc;
        return true;
    };
    auto* layout = new QHBoxLayout(this);
    ChargeTree = new QTreeWidget(this);
    ChargeTree->setObjectName(QStringLiteral("TestTreeView"));
    ChargeTree->setHeaderHidden(true);
    auto* treeSide = new QVBoxLayout;
    treeSide->addWidget(ChargeTree, 1);
    auto button = [this](const char* caption, const char* name) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    NewChargeTypeButton = button("New Charge Type", "NewChargeTypeButton");
    EditChargeTypeButton = button("Edit Charge Type", "EditChargeTypeButton");
    EditChargeButton = button("Edit Charge", "EditChargeButton");
    NewItemButton = button("New Item", "NewItemButton");
    EditItemButton = button("Edit Charge Item", "EditItemButton");
    auto* typeButtons = new QHBoxLayout;
    typeButtons->addWidget(NewChargeTypeButton);
    typeButtons->addWidget(EditChargeTypeButton);
    typeButtons->addWidget(EditChargeButton);
    treeSide->addLayout(typeButtons);
    auto* itemButtons = new QHBoxLayout;
    itemButtons->addWidget(NewItemButton);
    itemButtons->addWidget(EditItemButton);
    itemButtons->addStretch();
    treeSide->addLayout(itemButtons);
    layout->addLayout(treeSide, 1);

    // The chosen item, on an item editor of its own kind kept beside the tree.
    ItemEditor = new TChargeItemEditForm(MyCalcForm.Components(), RunScreenData().Database(), true, this);
    // The editor reads the number source through this pointer when it makes a new object, so
    // assigning RandomNumber after construction still counts.
    ItemEditor->RandomSource = &RandomNumber;
    ItemEditor->ChooseCalculation = [this](bool allowNil, TtvnCustomCalc*& result) { return ChooseCalculation(allowNil, result); };
    // From here on the members are plain copies of the editor's widget pointers. The editor owns
    // the widgets, so it must be built before these lines.
    ItemPanel = ItemEditor;
    CalcNameLabel = ItemEditor->CalcNameLabel;
    DateCalcNameLabel = ItemEditor->DateCalcNameLabel;
    TypeLabel = ItemEditor->TypeLabel;
    ItemDescriptionEdit = ItemEditor->ItemDescriptionEdit;
    ItemActiveCheck = ItemEditor->ItemActiveCheck;
    ItemDateTypeCombo = ItemEditor->ItemDateTypeCombo;
    SaveItemButton = ItemEditor->SaveItemButton;
    ConstantPage = ItemEditor->ConstantPage;
    ConstantValueEdit = ItemEditor->ConstantValueEdit;
    ChangeButton = ItemEditor->ChangeButton;
    ChooseButton = ItemEditor->ChooseButton;
    SaveConstantButton = ItemEditor->SaveConstantButton;
    InitialLevel = ItemEditor->InitialLevel;
    SecondLevel = ItemEditor->SecondLevel;
    ChangeSecondButton = ItemEditor->ChangeSecondButton;
    AddSecondButton = ItemEditor->AddSecondButton;
    layout->addWidget(ItemEditor, 1);
    resize(900, 640);

    // Leaving an item posts what its levels' widgets hold; a refusal is said and those edits are dropped.
    connect(ChargeTree, &QTreeWidget::currentItemChanged, this, [this] {
        // The save must come first, because ShowItem refills the editor and would overwrite the
        // widgets. Two separate calls let the new item appear even when the save is refused.
        ShowingRunErrors([this] { ItemEditor->SavePending(); });
        ShowingRunErrors([this] { ShowItem(); });
    });
    connect(ChargeTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
        if (node->data(0, kItemRole).toInt() >= 0)
            ShowingRunErrors([this] { EditChargeItem(); });
        else
            ShowingRunErrors([this] { EditChargeType(); });
    });
    connect(ItemEditor, &TChargeItemEditForm::ItemSaved, this, [this](const TChargeItemProps& item) {
        // A type node holds -1 and so does not match the number of a saved item; its caption is
        // left alone.
        if (QTreeWidgetItem* node = ChargeTree->currentItem())
            if (node->data(0, kItemRole).toInt() == item.ItemNumber)
                node->setText(0, ItemNodeText(item.ItemNumber, item.Description));
    });
    connect(EditChargeButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { EditCharge(); }); });
    connect(NewChargeTypeButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { NewChargeType(); }); });
    connect(EditChargeTypeButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { EditChargeType(); }); });
    connect(NewItemButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { NewItem(); }); });
    connect(EditItemButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { EditChargeItem(); }); });
    FillTree();
    // Filling the tree need not select a node, so this call sets the starting state itself:
    // without a current item the editor is hidden and the buttons that need a selection are
    // disabled.
    ShowItem();
}

TChargeEditChoiceForm::~TChargeEditChoiceForm() = default;

const TCalcLevel& TChargeEditChoiceForm::FirstLevel() const { return ItemEditor->FirstLevel(); }

// Rebuilds the tree from props_. The old nodes are deleted, so the selection is lost and node
// pointers kept across this call are invalid; NewItem and NewChargeType select again by code
// afterwards.
void TChargeEditChoiceForm::FillTree() {
    ChargeTree->clear();
    for (const TChargeTypeProps& type : props_->Types()) {
        auto* node = new QTreeWidgetItem(ChargeTree, {TypeNodeText(type.ChargeCode, type.Description)});
        node->setData(0, kCodeRole, type.ChargeCode);
        node->setData(0, kItemRole, -1);
        for (const TChargeItemProps& item : props_->Items(type.ChargeCode)) {
            auto* child = new QTreeWidgetItem(node, {ItemNodeText(item.ItemNumber, item.Description)});
            // The child repeats its charge's code, so SelectedChargeCode works on an item without
            // asking the parent.
            child->setData(0, kCodeRole, item.ChargeCode);
            child->setData(0, kItemRole, item.ItemNumber);
        }
    }
    ChargeTree->expandAll();
}

// setCurrentItem runs the currentItemChanged handler before it returns, so HasItem already tells
// whether ShowItem found the item. When no node matches, the result is false and the selection
// stays as it was.
bool TChargeEditChoiceForm::SelectItem(const QString& chargeCode, int itemNumber) {
    for (int t = 0; t < ChargeTree->topLevelItemCount(); ++t) {
        QTreeWidgetItem* node = ChargeTree->topLevelItem(t);
        for (int i = 0; i < node->childCount(); ++i)
            if (node->child(i)->data(0, kCodeRole).toString() == chargeCode && node->child(i)->data(0, kItemRole).toInt() == itemNumber) {
                ChargeTree->setCurrentItem(node->child(i));
                return ItemEditor->HasItem();
            }
    }
    return false;
}

bool TChargeEditChoiceForm::SelectChargeType(const QString& chargeCode) {
    for (int t = 0; t < ChargeTree->topLevelItemCount(); ++t)
        if (ChargeTree->topLevelItem(t)->data(0, kCodeRole).toString() == chargeCode) {
            ChargeTree->setCurrentItem(ChargeTree->topLevelItem(t));
            return true;
        }
    return false;
}

QString TChargeEditChoiceForm::SelectedChargeCode() const {
    const QTreeWidgetItem* node = ChargeTree->currentItem();
    return node ? node->data(0, kCodeRole).toString() : QString();
}

// Brings the editor and the buttons in line with the current node. The item is looked up again by
// code and number, not taken from the tree, so that changes made in the standalone dialog are
// picked up. If the lookup finds nothing, the node is treated like one without an item.
void TChargeEditChoiceForm::ShowItem() {
    QTreeWidgetItem* current = ChargeTree->currentItem();
    bool found = false;
    if (current && current->data(0, kItemRole).toInt() >= 0) {
        const QString code = current->data(0, kCodeRole).toString();
        const int number = current->data(0, kItemRole).toInt();
        for (const TChargeItemProps& item : props_->Items(code))
            if (item.ItemNumber == number) {
                ItemEditor->SetItem(item);
                found = true;
            }
    }
    // Hiding alone would not do: clearing makes HasItem false, so a later SavePending returns
    // without writing.
    if (!found)
        ItemEditor->ClearItem();
    ItemEditor->setVisible(found);
    EditChargeButton->setEnabled(current != nullptr);
    EditChargeTypeButton->setEnabled(current != nullptr);
    NewItemButton->setEnabled(current != nullptr);
    EditItemButton->setEnabled(found);
}

// These calls hand over to the editor and let its refusals through to the caller. Clicks on the
// editor's own buttons do not pass here; the editor connects them itself.
void TChargeEditChoiceForm::ChangeCalculation() { ItemEditor->ChangeCalculation(); }
void TChargeEditChoiceForm::ChooseDateCalculation() { ItemEditor->ChooseDateCalculation(); }
void TChargeEditChoiceForm::SaveConstant() { ItemEditor->SaveConstant(); }
void TChargeEditChoiceForm::SaveItemFields() { ItemEditor->SaveItemFields(); }
void TChargeEditChoiceForm::ChangeSecondCalculation() { ItemEditor->ChangeSecondCalculation(); }
void TChargeEditChoiceForm::AddSecondCalculation() { ItemEditor->AddSecondCalculation(); }

void TChargeEditChoiceForm::EditCharge() {
    const QString code = SelectedChargeCode();
    if (code.isEmpty())
        return;
    TChargeEntryForm dialog(RunScreenData().Database(), code, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A non-empty code means that a node is current, so node is not null here. On an item, the
    // caption to change is its parent's, as the dialog edits the charge type.
    QTreeWidgetItem* node = ChargeTree->currentItem();
    if (node->parent())
        node = node->parent();
    node->setText(0, TypeNodeText(code, dialog.DescriptionEdit->text().trimmed()));
}

void TChargeEditChoiceForm::NewChargeType() {
    // Saved before the dialog opens: a refusal is raised here and no charge type is created.
    ItemEditor->SavePending();
    TChargeTypeEditForm dialog(RunScreenData().Database(), QString(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    FillTree();
    SelectChargeType(dialog.SavedCode());
}

void TChargeEditChoiceForm::EditChargeType() {
    const QString code = SelectedChargeCode();
    if (code.isEmpty())
        return;
    TChargeTypeEditForm dialog(RunScreenData().Database(), code, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The same step from item to type as in EditCharge. Only the caption changes, so the selection
    // and the item editor stay as they are.
    QTreeWidgetItem* node = ChargeTree->currentItem();
    if (node->parent())
        node = node->parent();
    node->setText(0, TypeNodeText(code, dialog.DescriptionEdit->text().trimmed()));
}

void TChargeEditChoiceForm::EditChargeItem() {
    if (!ItemEditor->HasItem())
        return;
    // What the item beside the tree holds is written first, so that both show the same objects.
    ItemEditor->SavePending();
    TChargeItemEditForm dialog(MyCalcForm.Components(), RunScreenData().Database(), false, this);
    dialog.RandomSource = &RandomNumber;
    dialog.ChooseCalculation = [this](bool allowNil, TtvnCustomCalc*& result) { return ChooseCalculation(allowNil, result); };
    dialog.SetItem(ItemEditor->Item());
    // The result is not looked at: the dialog's save actions write at once, and closing it saves
    // the calculation panels whether it is accepted or rejected.
    dialog.exec();
    QTreeWidgetItem* node = ChargeTree->currentItem();
    if (node)
        node->setText(0, ItemNodeText(dialog.Item().ItemNumber, dialog.Item().Description));
    // Reloads the item beside the tree, whose copy and widgets still date from before the dialog.
    ShowItem();
}

void TChargeEditChoiceForm::NewItem() {
    const QString code = SelectedChargeCode();
    if (code.isEmpty())
        return;
    // The store returns the new item's number. It is needed after the rebuild to find the node
    // again, and selecting that node also loads the item into the editor.
    const int number = TChargeInfoStore(RunScreenData().Database()).AddItem(code);
    FillTree();
    SelectItem(code, number);
}

// The order matters: pending widget edits go into the objects first, then the objects are written
// as the document. If either step raises, saved stays false, the base class is not asked and the
// screen stays open.
bool TChargeEditChoiceForm::AllowClose() {
    bool saved = false;
    ShowingRunErrors([&] {
        ItemEditor->SavePending();
        TORVUEXPChargeCalcForm builtIn;
        TempSaveCustomForm(RunScreenData().Database(), ChargeCalcDocumentClass(), MyCalcForm.Components(), &builtIn.Components());
        saved = true;
    });
    return saved && TEntryForm::AllowClose();
}
