/*
 * Edits one charge item, either as a dialog of its own or embedded as a panel beside a tree.
 * SetItem takes a copy of the item, and ShowItem fills the pages and finds the calculation object
 * by name. The initial panel shows that object; if it is a list, the second panel follows the
 * current row and shows the calculation of that entry. Item fields and calculation names go to the
 * database, while the panels write into the shared calculation objects when focus leaves them, the
 * row moves, or SavePending runs. ItemSaved tells listeners that the item's record was written.
 */
#include "entry/setup/charges/ChargeItemEditForm.h"

#include "dues/calc/CalcComponents.h"
#include "dues/calc/CalcLookups.h"
#include "dues/calc/CalcOwner.h"
#include "dues/setup/charges/CalcLevelEdit.h"
#include "dues/setup/charges/ChargeInfo.h"
#include "dues/setup/charges/ChargeTypeEditor.h"
#include "entry/arrears/EntryRunScreen.h"
#include "entry/setup/charges/CalcChooserDlg.h"
#include "entry/setup/charges/CalcLevelPanel.h"
#include "entry/setup/charges/ChargeChoiceCombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace dues;

// calcForm and database are kept by reference and must outlive the form. RandomSource starts at
// the form's own generator; an owner may point it at another one.
TChargeItemEditForm::TChargeItemEditForm(TCalcOwner& calcForm, TDatabase& database, bool embedded, QWidget* parent)
    : QDialog(parent), RandomSource(&RandomNumber), calcForm_(calcForm), database_(database), embedded_(embedded) {
    setObjectName(QStringLiteral("ChargeItemEditForm"));
    setWindowTitle(QStringLiteral("Edit Charge Item"));
    // A QDialog is a window by default even with a parent. The plain widget flag lets the parent's
    // layout place it.
    if (embedded)
        setWindowFlags(Qt::Widget);
    props_ = std::make_unique<TChargeProperties>(database_);
    ChooseCalculation = [this](bool allowNil, TtvnCustomCalc*& result) {
        TCalcChooserDlg dialog(calcForm_, allowNil, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        result = dialog.ResultCalc;
        return true;
    };
    auto* layout = new QVBoxLayout(this);
    if (embedded)
        layout->setContentsMargins(0, 0, 0, 0);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("ItemPages"));
    layout->addWidget(Pages, 1);

    // The item's own fields.
    auto* itemPage = new QWidget;
    auto* itemForm = new QFormLayout(itemPage);
    CodeLabel = new QLabel(itemPage);
    ItemNumberLabel = new QLabel(itemPage);
    ItemDescriptionEdit = new QLineEdit(itemPage);
    ItemDescriptionEdit->setObjectName(QStringLiteral("ItemDescriptionEdit"));
    itemForm->addRow(QStringLiteral("Charge Code:"), CodeLabel);
    itemForm->addRow(QStringLiteral("Item #:"), ItemNumberLabel);
    itemForm->addRow(QStringLiteral("Description:"), ItemDescriptionEdit);
    Pages->addTab(itemPage, QStringLiteral("Item"));

    // The calculation objects it names.
    auto* advancedPage = new QWidget;
    auto* advanced = new QFormLayout(advancedPage);
    CalcNameLabel = new QLabel(advancedPage);
    CalcNameLabel->setObjectName(QStringLiteral("CalcNameLabel"));
    DateCalcNameLabel = new QLabel(advancedPage);
    DateCalcNameLabel->setObjectName(QStringLiteral("DateCalcNameLabel"));
    ItemActiveCheck = new QCheckBox(advancedPage);
    ItemDateTypeCombo = ChargeChoiceCombo(DateVariableTypeChoices(), QStringLiteral("N"), advancedPage);
    ChooseButton = new QPushButton(QStringLiteral("Choose"), advancedPage);
    ChooseButton->setObjectName(QStringLiteral("ChooseButton"));
    advanced->addRow(QStringLiteral("Calculation:"), CalcNameLabel);
    advanced->addRow(QStringLiteral("Date Calculation:"), DateCalcNameLabel);
    advanced->addRow(QString(), ChooseButton);
    advanced->addRow(QStringLiteral("Active?"), ItemActiveCheck);
    advanced->addRow(QStringLiteral("Date Variable Type:"), ItemDateTypeCombo);
    Pages->addTab(advancedPage, QStringLiteral("Advanced"));

    // The calculation levels; the initial one's constant page stands for the item's amount.
    auto* ratePage = new QWidget;
    auto* rates = new QVBoxLayout(ratePage);
    auto* firstButtons = new QHBoxLayout;
    ChangeButton = new QPushButton(QStringLiteral("Change"), ratePage);
    ChangeButton->setObjectName(QStringLiteral("ChangeButton"));
    firstButtons->addWidget(ChangeButton);
    firstButtons->addStretch();
    rates->addLayout(firstButtons);
    InitialLevel = new TCalcLevelPanel(QStringLiteral("Initial Calculation"), ratePage);
    InitialLevel->setObjectName(QStringLiteral("InitialCalculation"));
    // These members are the initial panel's own widgets under other names, so connecting
    // SaveConstantButton below connects that panel's save button.
    TypeLabel = InitialLevel->TypeLabel;
    ConstantPage = InitialLevel->ConstantPage;
    ConstantValueEdit = InitialLevel->ConstantValueEdit;
    SaveConstantButton = InitialLevel->SaveButton;
    rates->addWidget(InitialLevel, 1);
    auto* secondButtons = new QHBoxLayout;
    AddSecondButton = new QPushButton(QStringLiteral("Add Second Calculation"), ratePage);
    AddSecondButton->setObjectName(QStringLiteral("AddSecondButton"));
    ChangeSecondButton = new QPushButton(QStringLiteral("Change"), ratePage);
    ChangeSecondButton->setObjectName(QStringLiteral("ChangeSecondButton"));
    secondButtons->addWidget(AddSecondButton);
    secondButtons->addWidget(ChangeSecondButton);
    secondButtons->addStretch();
    rates->addLayout(secondButtons);
    SecondLevel = new TCalcLevelPanel(QStringLiteral("Second Calculation"), ratePage);
    SecondLevel->setObjectName(QStringLiteral("SecondCalculation"));
    rates->addWidget(SecondLevel, 1);
    auto fieldNames = [this](const QString& source) { return LookupFieldNames(database_, source); };
    InitialLevel->FieldNamesOf = fieldNames;
    SecondLevel->FieldNamesOf = fieldNames;
    Pages->addTab(ratePage, QStringLiteral("Rate Calculations"));
    Pages->setCurrentWidget(ratePage);

    auto* buttons = new QHBoxLayout;
    SaveItemButton = new QPushButton(QStringLiteral("Save Item"), this);
    SaveItemButton->setObjectName(QStringLiteral("SaveItemButton"));
    buttons->addWidget(SaveItemButton);
    buttons->addStretch();
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setVisible(!embedded);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    if (!embedded)
        resize(640, 640);

    connect(ChangeButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { ChangeCalculation(); }); });
    connect(ChooseButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { ChooseDateCalculation(); }); });
    connect(SaveConstantButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { SaveConstant(); }); });
    connect(SecondLevel->SaveButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { SecondLevel->Save(); }); });
    // Moving to another list entry posts what the second level holds for the one left.
    connect(InitialLevel, &TCalcLevelPanel::EntryChanged, this, [this] {
        // Two separate calls: if the second level refuses its edits, the message is shown and the
        // panel still moves on to the new entry.
        ShowingRunErrors([this] { SecondLevel->Save(); });
        ShowingRunErrors([this] { ShowSecondLevel(); });
    });
    connect(SaveItemButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { SaveItemFields(); }); });
    connect(ChangeSecondButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { ChangeSecondCalculation(); }); });
    connect(AddSecondButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { AddSecondCalculation(); }); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    // Leaving either calculation group posts what it holds into its object.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // old is null when focus arrives from outside the application; no panel was left then.
        if (!hasItem_ || !old)
            return;
        // A panel is saved when focus was inside it and is now outside, which includes now being
        // null. Moving between two fields of the same panel does not save.
        for (TCalcLevelPanel* level : {InitialLevel, SecondLevel})
            if (level->Calc() && level->isAncestorOf(old) && !(now && level->isAncestorOf(now)))
                ShowingRunErrors([level] { level->Save(); });
    });
    // Return in an editor never presses a button that opens a chooser; on its own, it closes.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    CloseButton->setDefault(!embedded);
    // Starts without an item, so the pages stay hidden until SetItem is called.
    ClearItem();
}

// Deleting the child widgets can move the focus, and that happens in the base destructor, when
// this class's members are gone. The handler must be disconnected before then.
TChargeItemEditForm::~TChargeItemEditForm() { disconnect(focusWatch_); }

// Replaces the current item without saving it, so pending panel edits have to be posted with
// SavePending beforehand.
void TChargeItemEditForm::SetItem(const TChargeItemProps& item) {
    item_ = item;
    hasItem_ = true;
    ShowItem();
}

// item_ keeps its old values; hasItem_ is what the other methods test before they use it.
void TChargeItemEditForm::ClearItem() {
    hasItem_ = false;
    ShowItem();
}

void TChargeItemEditForm::ShowItem() {
    Pages->setVisible(hasItem_);
    SaveItemButton->setVisible(hasItem_);
    if (!hasItem_) {
        // Taking the objects away also keeps the panels from holding on to calculations of an item
        // no longer shown.
        InitialLevel->SetCalc(nullptr);
        SecondLevel->SetCalc(nullptr);
        return;
    }
    CodeLabel->setText(item_.ChargeCode);
    ItemNumberLabel->setText(QString::number(item_.ItemNumber));
    ItemDescriptionEdit->setText(item_.Description);
    // Anything but "F" counts as active, so an empty value shows a checked box.
    ItemActiveCheck->setChecked(item_.ActiveCharge != QLatin1String("F"));
    // An empty type is shown as "N", and SaveItemFields then stores "N".
    const QString kind = item_.DateVariableType.isEmpty() ? QStringLiteral("N") : item_.DateVariableType;
    // A stored letter the list does not offer is kept as it is.
    if (ItemDateTypeCombo->findData(kind) < 0)
        ItemDateTypeCombo->addItem(kind, kind);
    ItemDateTypeCombo->setCurrentIndex(ItemDateTypeCombo->findData(kind));
    TtvnCustomCalc* calc = calcForm_.FindCalc(item_.CalcName);
    // level_ must be set before the panels are filled, because ShowSecondLevel reads it, whether
    // called below or through EntryChanged.
    level_ = FirstCalcLevel(calc);
    CalcNameLabel->setText(item_.CalcName);
    DateCalcNameLabel->setText(item_.DateVariableCalcName);
    InitialLevel->SetCalc(calc);
    ShowSecondLevel();
}

// Gives the list entry of the current row, or null if the initial calculation is not a list or no
// row is current. It saves the initial panel on the way, so a refusal is raised here and stops the
// caller before it changes an entry. The pointer belongs to the list.
TtvnCustomCalcListItem* TChargeItemEditForm::CurrentEntry() {
    auto* list = dynamic_cast<TtvnCustomLookupListCalc*>(InitialLevel->Calc());
    const int row = InitialLevel->CurrentEntry();
    if (!list || row < 0)
        return nullptr;
    // The grid's pending edits first, so that the row is the entry it shows.
    InitialLevel->Save();
    // The bounds are checked after the save, against the list as it then stands.
    return row < list->List().Count() ? list->List().Item(row) : nullptr;
}

// Shows the calculation of the current list entry in the second panel and decides which buttons
// are offered. Without an item, a list level or a current row, the panel is emptied and both
// buttons are hidden.
void TChargeItemEditForm::ShowSecondLevel() {
    const bool listLevel = hasItem_ && level_.ShowSecondLevel;
    auto* list = dynamic_cast<TtvnCustomLookupListCalc*>(InitialLevel->Calc());
    const int row = listLevel ? InitialLevel->CurrentEntry() : -1;
    TtvnCustomCalc* second = nullptr;
    // A list of three entries has rows 0 to 2, so row 3 gives no object. The Change button still
    // appears for it, because CurrentEntry saves the grid before it looks the row up.
    if (list && row >= 0 && row < list->List().Count()) {
        TtvnCustomCalcListItem* entry = list->List().Item(row);
        // An entry may hold its calculation directly or only by name; the direct link wins.
        second = entry->Calc() ? entry->Calc() : calcForm_.FindCalc(entry->CalcName());
    }
    const TCalcLevel secondLevel = SecondCalcLevel(second);
    SecondLevel->SetCalc(listLevel ? second : nullptr);
    ChangeSecondButton->setVisible(listLevel && row >= 0);
    AddSecondButton->setVisible(listLevel && row >= 0 && secondLevel.OfferAddSecond);
}

// Gives the item another calculation. The change is made on a copy and written first; item_ takes
// it over only afterwards, so a refused write leaves the form on the old calculation.
void TChargeItemEditForm::ChangeCalculation() {
    if (!hasItem_)
        return;
    TtvnCustomCalc* chosen = nullptr;
    if (!ChooseCalculation(false, chosen))
        return;
    TChargeItemProps changed = item_;
    changed.CalcName = chosen ? chosen->Name() : QString();
    props_->SetItemCalcs(changed);
    item_ = changed;
    ShowItem();
    emit ItemSaved(item_);
}

// Works like ChangeCalculation, but none may be chosen, which stores an empty name. The copy
// carries the item's other calculation name along unchanged.
void TChargeItemEditForm::ChooseDateCalculation() {
    if (!hasItem_)
        return;
    TtvnCustomCalc* chosen = nullptr;
    if (!ChooseCalculation(true, chosen))
        return;
    TChargeItemProps changed = item_;
    changed.DateVariableCalcName = chosen ? chosen->Name() : QString();
    props_->SetItemCalcs(changed);
    item_ = changed;
    ShowItem();
    emit ItemSaved(item_);
}

// Saves whatever kind of calculation the initial panel shows, not just a constant. The second
// panel is refreshed because the saved list may have other entries behind its rows.
void TChargeItemEditForm::SaveConstant() {
    InitialLevel->Save();
    ShowSecondLevel();
}

void TChargeItemEditForm::SaveItemFields() {
    if (!hasItem_)
        return;
    // The store is written before item_ is touched, so a refusal leaves item_ as it was and no
    // ItemSaved is sent.
    TChargeInfoStore(database_).SaveItem({item_.ChargeCode, item_.ItemNumber, ItemDescriptionEdit->text(), ItemActiveCheck->isChecked(),
                                          ItemDateTypeCombo->currentData().toString()});
    // Surrounding spaces are dropped here, so " Rent " appears as "Rent" in the caption the
    // listener builds.
    item_.Description = ItemDescriptionEdit->text().trimmed();
    item_.ActiveCharge = ItemActiveCheck->isChecked() ? QStringLiteral("T") : QStringLiteral("F");
    item_.DateVariableType = ItemDateTypeCombo->currentData().toString();
    emit ItemSaved(item_);
}

void TChargeItemEditForm::ChangeSecondCalculation() {
    TtvnCustomCalcListItem* entry = CurrentEntry();
    if (!entry)
        return;
    // Remembered because the list is refilled below, which can lose the current row.
    const int row = InitialLevel->CurrentEntry();
    TtvnCustomCalc* chosen = nullptr;
    if (!ChooseCalculation(true, chosen))
        return;
    // Compares the objects themselves, and raises before the entry is changed.
    if (chosen == InitialLevel->Calc())
        throw EChargeSetupError(QStringLiteral("A calculation cannot be its own second calculation."));
    // With none chosen, the name must be emptied as well: ShowSecondLevel falls back to the name
    // when the link is null and would find the old calculation again.
    entry->SetCalc(chosen);
    if (!chosen)
        entry->SetCalcName(QString());
    // Setting the same object again refills the grid, so that the row shows its new calculation.
    InitialLevel->SetCalc(InitialLevel->Calc());
    InitialLevel->ListGrid->setCurrentCell(row, 0);
    // Called directly because selecting a cell that is already current sends no signal.
    ShowSecondLevel();
}

// Creates a new case lookup and attaches it to the current entry. No dialog opens; the kind is
// fixed here.
void TChargeItemEditForm::AddSecondCalculation() {
    TtvnCustomCalcListItem* entry = CurrentEntry();
    if (!entry)
        return;
    const int row = InitialLevel->CurrentEntry();
    TCalcChooser chooser(calcForm_);
    // RandomSource may be null; the form's own generator then supplies the numbers for the new
    // name.
    chooser.RandomNumber = RandomSource ? *RandomSource : RandomNumber;
    entry->SetCalc(chooser.Choose(TCalcAction::NewCalculation, TNewCalcType::CaseLookup));
    InitialLevel->SetCalc(InitialLevel->Calc());
    InitialLevel->ListGrid->setCurrentCell(row, 0);
    ShowSecondLevel();
}

// The initial level goes first. If it refuses, the exception ends the method and the second level
// is not saved.
void TChargeItemEditForm::SavePending() {
    if (!hasItem_)
        return;
    InitialLevel->Save();
    SecondLevel->Save();
}

// QDialog sends accept, reject, Escape and the window's close button through here, so each of them
// saves the panels first. If that is refused, the message is shown and the dialog stays open.
void TChargeItemEditForm::done(int result) {
    // Beside a tree it is a panel: Escape does not close it.
    if (embedded_)
        return;
    bool saved = false;
    ShowingRunErrors([&] {
        SavePending();
        saved = true;
    });
    if (saved)
        QDialog::done(result);
}
