#include "entry/setup/charges/ChargeEditChoiceForm.h"

#include "dues/calc/CalcComponents.h"
#include "dues/setup/charges/CalcDocumentStore.h"
#include "db/connection/tvnDatabase.h"
#include "entry/arrears/EntryRunScreen.h"
#include "entry/setup/charges/CalcChooserDlg.h"
#include "entry/setup/charges/CalcLevelPanel.h"
#include "entry/setup/charges/ChargeEntryForm.h"
#include "dues/setup/charges/CalcLevelEdit.h"
#include "dues/setup/charges/ChargeInfo.h"
#include "dues/setup/charges/ChargeTypeEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace dues;

namespace {
constexpr int kCodeRole = Qt::UserRole;
constexpr int kItemRole = Qt::UserRole + 1;  // -1 on a charge type
}  // namespace

TChargeEditChoiceForm::TChargeEditChoiceForm(QWidget* owner) : TEntryForm(owner) {
    setObjectName(QStringLiteral("ChargeEditChoiceForm"));
    setWindowTitle(QStringLiteral("Edit Charges"));
    props_ = std::make_unique<TChargeProperties>(RunScreenData().Database());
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
    EditChargeButton = new QPushButton(QStringLiteral("Edit Charge"), this);
    EditChargeButton->setObjectName(QStringLiteral("EditChargeButton"));
    NewItemButton = new QPushButton(QStringLiteral("New Item"), this);
    NewItemButton->setObjectName(QStringLiteral("NewItemButton"));
    auto* treeButtons = new QHBoxLayout;
    treeButtons->addWidget(EditChargeButton);
    treeButtons->addWidget(NewItemButton);
    treeSide->addLayout(treeButtons);
    layout->addLayout(treeSide, 1);
    ItemPanel = new QWidget(this);
    ItemPanel->setObjectName(QStringLiteral("ItemPanel"));
    auto* panel = new QVBoxLayout(ItemPanel);
    auto* form = new QFormLayout;
    CalcNameLabel = new QLabel(ItemPanel);
    CalcNameLabel->setObjectName(QStringLiteral("CalcNameLabel"));
    DateCalcNameLabel = new QLabel(ItemPanel);
    DateCalcNameLabel->setObjectName(QStringLiteral("DateCalcNameLabel"));
    ItemDescriptionEdit = new QLineEdit(ItemPanel);
    ItemActiveCheck = new QCheckBox(ItemPanel);
    ItemDateTypeCombo = new QComboBox(ItemPanel);
    for (const auto& [caption, code] : DateVariableTypeChoices())
        ItemDateTypeCombo->addItem(caption, code);
    SaveItemButton = new QPushButton(QStringLiteral("Save Item"), ItemPanel);
    form->addRow(QStringLiteral("Description:"), ItemDescriptionEdit);
    form->addRow(QStringLiteral("Active?"), ItemActiveCheck);
    form->addRow(QStringLiteral("Date Variable Type:"), ItemDateTypeCombo);
    form->addRow(QString(), SaveItemButton);
    form->addRow(QStringLiteral("Calculation:"), CalcNameLabel);
    form->addRow(QStringLiteral("Date Calculation:"), DateCalcNameLabel);
    panel->addLayout(form);
    auto* buttons = new QHBoxLayout;
    ChangeButton = new QPushButton(QStringLiteral("Change"), ItemPanel);
    ChangeButton->setObjectName(QStringLiteral("ChangeButton"));
    ChooseButton = new QPushButton(QStringLiteral("Choose"), ItemPanel);
    ChooseButton->setObjectName(QStringLiteral("ChooseButton"));
    buttons->addWidget(ChangeButton);
    buttons->addWidget(ChooseButton);
    buttons->addStretch();
    panel->addLayout(buttons);
    // The initial calculation; its constant page stands for the item's amount.
    InitialLevel = new TCalcLevelPanel(QStringLiteral("Initial Calculation"), ItemPanel);
    InitialLevel->setObjectName(QStringLiteral("InitialCalculation"));
    TypeLabel = InitialLevel->TypeLabel;
    ConstantPage = InitialLevel->ConstantPage;
    ConstantValueEdit = InitialLevel->ConstantValueEdit;
    SaveConstantButton = InitialLevel->SaveButton;
    panel->addWidget(InitialLevel, 1);
    auto* secondButtons = new QHBoxLayout;
    AddSecondButton = new QPushButton(QStringLiteral("Add Second Calculation"), ItemPanel);
    AddSecondButton->setObjectName(QStringLiteral("AddSecondButton"));
    ChangeSecondButton = new QPushButton(QStringLiteral("Change"), ItemPanel);
    ChangeSecondButton->setObjectName(QStringLiteral("ChangeSecondButton"));
    secondButtons->addWidget(AddSecondButton);
    secondButtons->addWidget(ChangeSecondButton);
    secondButtons->addStretch();
    panel->addLayout(secondButtons);
    SecondLevel = new TCalcLevelPanel(QStringLiteral("Second Calculation"), ItemPanel);
    SecondLevel->setObjectName(QStringLiteral("SecondCalculation"));
    panel->addWidget(SecondLevel, 1);
    auto fieldNames = [this](const QString& source) { return LookupFieldNames(RunScreenData().Database(), source); };
    InitialLevel->FieldNamesOf = fieldNames;
    SecondLevel->FieldNamesOf = fieldNames;
    panel->addStretch();
    layout->addWidget(ItemPanel, 1);
    resize(900, 640);

    // Leaving an item, or a list entry for another, posts what its levels' widgets hold; a refusal is
    // said and those edits are dropped.
    connect(ChargeTree, &QTreeWidget::currentItemChanged, this, [this] {
        if (hasItem_)
            ShowingRunErrors([this] {
                InitialLevel->Save();
                SecondLevel->Save();
            });
        ShowingRunErrors([this] { ShowItem(); });
    });
    connect(ChangeButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { ChangeCalculation(); }); });
    connect(ChooseButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { ChooseDateCalculation(); }); });
    connect(SaveConstantButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { SaveConstant(); }); });
    connect(SecondLevel->SaveButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { SecondLevel->Save(); }); });
    connect(InitialLevel, &TCalcLevelPanel::EntryChanged, this, [this] {
        ShowingRunErrors([this] { SecondLevel->Save(); });
        ShowingRunErrors([this] { ShowSecondLevel(); });
    });
    connect(EditChargeButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { EditCharge(); }); });
    connect(SaveItemButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { SaveItemFields(); }); });
    connect(NewItemButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { NewItem(); }); });
    connect(ChangeSecondButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { ChangeSecondCalculation(); }); });
    connect(AddSecondButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { AddSecondCalculation(); }); });
    FillTree();
    ShowItem();
}

TChargeEditChoiceForm::~TChargeEditChoiceForm() = default;

void TChargeEditChoiceForm::FillTree() {
    ChargeTree->clear();
    for (const TChargeTypeProps& type : props_->Types()) {
        auto* node = new QTreeWidgetItem(ChargeTree, {type.ChargeCode + QStringLiteral(" (") + type.Description + u')'});
        node->setData(0, kCodeRole, type.ChargeCode);
        node->setData(0, kItemRole, -1);
        for (const TChargeItemProps& item : props_->Items(type.ChargeCode)) {
            auto* child = new QTreeWidgetItem(node, {QString::number(item.ItemNumber) + QStringLiteral(" ") + item.Description});
            child->setData(0, kCodeRole, item.ChargeCode);
            child->setData(0, kItemRole, item.ItemNumber);
        }
    }
    ChargeTree->expandAll();
}

bool TChargeEditChoiceForm::SelectItem(const QString& chargeCode, int itemNumber) {
    for (int t = 0; t < ChargeTree->topLevelItemCount(); ++t) {
        QTreeWidgetItem* node = ChargeTree->topLevelItem(t);
        for (int i = 0; i < node->childCount(); ++i)
            if (node->child(i)->data(0, kCodeRole).toString() == chargeCode && node->child(i)->data(0, kItemRole).toInt() == itemNumber) {
                ChargeTree->setCurrentItem(node->child(i));
                return hasItem_;
            }
    }
    return false;
}

void TChargeEditChoiceForm::ShowItem() {
    QTreeWidgetItem* current = ChargeTree->currentItem();
    hasItem_ = false;
    if (current && current->data(0, kItemRole).toInt() >= 0) {
        const QString code = current->data(0, kCodeRole).toString();
        const int number = current->data(0, kItemRole).toInt();
        for (const TChargeItemProps& item : props_->Items(code))
            if (item.ItemNumber == number) {
                item_ = item;
                hasItem_ = true;
            }
    }
    ItemPanel->setVisible(hasItem_);
    EditChargeButton->setEnabled(current != nullptr);
    NewItemButton->setEnabled(current != nullptr);
    if (!hasItem_)
        return;
    ItemDescriptionEdit->setText(item_.Description);
    ItemActiveCheck->setChecked(item_.ActiveCharge != QLatin1String("F"));
    ItemDateTypeCombo->setCurrentIndex(std::max(0, ItemDateTypeCombo->findData(item_.DateVariableType.isEmpty() ? QStringLiteral("N")
                                                                                                               : item_.DateVariableType)));
    TtvnCustomCalc* calc = MyCalcForm.FindComponent(item_.CalcName);
    level_ = FirstCalcLevel(calc);
    CalcNameLabel->setText(item_.CalcName);
    DateCalcNameLabel->setText(item_.DateVariableCalcName);
    InitialLevel->SetCalc(calc);
    ShowSecondLevel();
}

TtvnCustomCalcListItem* TChargeEditChoiceForm::CurrentEntry() {
    auto* list = dynamic_cast<TtvnCustomLookupListCalc*>(InitialLevel->Calc());
    const int row = InitialLevel->CurrentEntry();
    if (!list || row < 0)
        return nullptr;
    // The grid's pending edits first, so that the row is the entry it shows.
    InitialLevel->Save();
    return row < list->List().Count() ? list->List().Item(row) : nullptr;
}

void TChargeEditChoiceForm::ShowSecondLevel() {
    const bool listLevel = hasItem_ && level_.ShowSecondLevel;
    auto* list = dynamic_cast<TtvnCustomLookupListCalc*>(InitialLevel->Calc());
    const int row = listLevel ? InitialLevel->CurrentEntry() : -1;
    TtvnCustomCalc* second = nullptr;
    if (list && row >= 0 && row < list->List().Count()) {
        TtvnCustomCalcListItem* entry = list->List().Item(row);
        second = entry->Calc() ? entry->Calc() : MyCalcForm.FindComponent(entry->CalcName());
    }
    const TCalcLevel secondLevel = SecondCalcLevel(second);
    SecondLevel->SetCalc(listLevel ? second : nullptr);
    ChangeSecondButton->setVisible(listLevel && row >= 0);
    AddSecondButton->setVisible(listLevel && row >= 0 && secondLevel.OfferAddSecond);
}

void TChargeEditChoiceForm::ChangeCalculation() {
    if (!hasItem_)
        return;
    TtvnCustomCalc* chosen = nullptr;
    if (!ChooseCalculation(false, chosen))
        return;
    item_.CalcName = chosen ? chosen->Name() : QString();
    props_->SetItemCalcs(item_);
    ShowItem();
}

void TChargeEditChoiceForm::ChooseDateCalculation() {
    if (!hasItem_)
        return;
    TtvnCustomCalc* chosen = nullptr;
    if (!ChooseCalculation(true, chosen))
        return;
    item_.DateVariableCalcName = chosen ? chosen->Name() : QString();
    props_->SetItemCalcs(item_);
    ShowItem();
}

void TChargeEditChoiceForm::SaveConstant() {
    InitialLevel->Save();
    ShowSecondLevel();
}

void TChargeEditChoiceForm::EditCharge() {
    QTreeWidgetItem* node = ChargeTree->currentItem();
    if (!node)
        return;
    if (node->parent())
        node = node->parent();
    const QString code = node->data(0, kCodeRole).toString();
    TChargeEntryForm dialog(RunScreenData().Database(), code, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    node->setText(0, code + QStringLiteral(" (") + dialog.DescriptionEdit->text().trimmed() + u')');
}

void TChargeEditChoiceForm::SaveItemFields() {
    if (!hasItem_)
        return;
    TChargeInfoStore(RunScreenData().Database())
        .SaveItem({item_.ChargeCode, item_.ItemNumber, ItemDescriptionEdit->text(), ItemActiveCheck->isChecked(),
                   ItemDateTypeCombo->currentData().toString()});
    item_.Description = ItemDescriptionEdit->text().trimmed();
    item_.ActiveCharge = ItemActiveCheck->isChecked() ? QStringLiteral("T") : QStringLiteral("F");
    item_.DateVariableType = ItemDateTypeCombo->currentData().toString();
    if (QTreeWidgetItem* node = ChargeTree->currentItem())
        node->setText(0, QString::number(item_.ItemNumber) + QStringLiteral(" ") + item_.Description);
}

void TChargeEditChoiceForm::NewItem() {
    QTreeWidgetItem* node = ChargeTree->currentItem();
    if (!node)
        return;
    if (node->parent())
        node = node->parent();
    const QString code = node->data(0, kCodeRole).toString();
    const int number = TChargeInfoStore(RunScreenData().Database()).AddItem(code);
    FillTree();
    SelectItem(code, number);
}

void TChargeEditChoiceForm::ChangeSecondCalculation() {
    TtvnCustomCalcListItem* entry = CurrentEntry();
    if (!entry)
        return;
    const int row = InitialLevel->CurrentEntry();
    TtvnCustomCalc* chosen = nullptr;
    if (!ChooseCalculation(true, chosen))
        return;
    if (chosen == InitialLevel->Calc())
        throw EChargeSetupError(QStringLiteral("A calculation cannot be its own second calculation."));
    entry->SetCalc(chosen);
    if (!chosen)
        entry->SetCalcName(QString());
    InitialLevel->SetCalc(InitialLevel->Calc());
    InitialLevel->ListGrid->setCurrentCell(row, 0);
    ShowSecondLevel();
}

void TChargeEditChoiceForm::AddSecondCalculation() {
    TtvnCustomCalcListItem* entry = CurrentEntry();
    if (!entry)
        return;
    const int row = InitialLevel->CurrentEntry();
    TCalcChooser chooser(MyCalcForm.Components());
    chooser.RandomNumber = RandomNumber;
    entry->SetCalc(chooser.Choose(TCalcAction::NewCalculation, TNewCalcType::CaseLookup));
    InitialLevel->SetCalc(InitialLevel->Calc());
    InitialLevel->ListGrid->setCurrentCell(row, 0);
    ShowSecondLevel();
}

bool TChargeEditChoiceForm::AllowClose() {
    bool saved = false;
    ShowingRunErrors([&] {
        if (hasItem_) {
            InitialLevel->Save();
            SecondLevel->Save();
        }
        TORVUEXPChargeCalcForm builtIn;
        TempSaveCustomForm(RunScreenData().Database(), ChargeCalcDocumentClass(), MyCalcForm.Components(), &builtIn.Components());
        saved = true;
    });
    return saved && TEntryForm::AllowClose();
}
