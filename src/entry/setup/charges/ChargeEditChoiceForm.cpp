#include "entry/setup/charges/ChargeEditChoiceForm.h"

#include "dues/calc/CalcComponents.h"
#include "dues/setup/charges/CalcDocumentStore.h"
#include "db/connection/tvnDatabase.h"
#include "entry/arrears/EntryRunScreen.h"
#include "entry/setup/charges/CalcChooserDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
    layout->addWidget(ChargeTree, 1);
    ItemPanel = new QWidget(this);
    ItemPanel->setObjectName(QStringLiteral("ItemPanel"));
    auto* panel = new QVBoxLayout(ItemPanel);
    auto* form = new QFormLayout;
    CalcNameLabel = new QLabel(ItemPanel);
    CalcNameLabel->setObjectName(QStringLiteral("CalcNameLabel"));
    DateCalcNameLabel = new QLabel(ItemPanel);
    DateCalcNameLabel->setObjectName(QStringLiteral("DateCalcNameLabel"));
    TypeLabel = new QLabel(ItemPanel);
    TypeLabel->setObjectName(QStringLiteral("TypeLabel"));
    form->addRow(QStringLiteral("Calculation:"), CalcNameLabel);
    form->addRow(QStringLiteral("Date Calculation:"), DateCalcNameLabel);
    form->addRow(QString(), TypeLabel);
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
    ConstantPage = new QWidget(ItemPanel);
    ConstantPage->setObjectName(QStringLiteral("ConstantPage"));
    auto* constant = new QHBoxLayout(ConstantPage);
    constant->setContentsMargins(0, 0, 0, 0);
    ConstantValueEdit = new QLineEdit(ConstantPage);
    ConstantValueEdit->setObjectName(QStringLiteral("ConstantValue"));
    auto* amountLabel = new QLabel(QStringLiteral("Charge Amount:"), ConstantPage);
    amountLabel->setBuddy(ConstantValueEdit);
    SaveConstantButton = new QPushButton(QStringLiteral("Save"), ConstantPage);
    SaveConstantButton->setObjectName(QStringLiteral("SaveConstantButton"));
    constant->addWidget(amountLabel);
    constant->addWidget(ConstantValueEdit, 1);
    constant->addWidget(SaveConstantButton);
    panel->addWidget(ConstantPage);
    panel->addStretch();
    layout->addWidget(ItemPanel, 1);
    resize(760, 460);

    connect(ChargeTree, &QTreeWidget::currentItemChanged, this, [this] { ShowingRunErrors([this] { ShowItem(); }); });
    connect(ChangeButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { ChangeCalculation(); }); });
    connect(ChooseButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { ChooseDateCalculation(); }); });
    connect(SaveConstantButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { SaveConstant(); }); });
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
    if (!hasItem_)
        return;
    TtvnCustomCalc* calc = MyCalcForm.FindComponent(item_.CalcName);
    level_ = FirstCalcLevel(calc);
    CalcNameLabel->setText(item_.CalcName);
    DateCalcNameLabel->setText(item_.DateVariableCalcName);
    TypeLabel->setText(level_.TypeLabel);
    TypeLabel->setVisible(calc != nullptr);
    auto* constant = dynamic_cast<TtvnConstantCalc*>(calc);
    ConstantPage->setVisible(constant != nullptr);
    if (constant)
        ConstantValueEdit->setText(constant->ConstantValue.ToString(2));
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
    auto* constant = dynamic_cast<TtvnConstantCalc*>(MyCalcForm.FindComponent(item_.CalcName));
    if (!constant)
        return;
    const std::optional<TMoney> amount = TMoney::Parse(ConstantValueEdit->text().trimmed());
    if (!amount)
        throw EDuesError(QStringLiteral("\"") + ConstantValueEdit->text() + QStringLiteral("\" is not an amount."));
    constant->ConstantValue = *amount;
}

bool TChargeEditChoiceForm::AllowClose() {
    bool saved = false;
    ShowingRunErrors([&] {
        TORVUEXPChargeCalcForm builtIn;
        TempSaveCustomForm(RunScreenData().Database(), ChargeCalcDocumentClass(), MyCalcForm.Components(), &builtIn.Components());
        saved = true;
    });
    return saved && TEntryForm::AllowClose();
}
