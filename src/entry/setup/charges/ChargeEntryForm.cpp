/*
 * Edits one charge type in a dialog. The constructor reads the record into info_, fills the
 * widgets from it and lists the charge's items in a table without editing. OK calls SaveCharge,
 * which overlays the widget values on a copy of the record and hands it to the store. After a
 * refusal info_ still holds the last saved state and the widgets keep what was typed, so the user
 * can correct it and press OK again.
 */
#include "entry/setup/charges/ChargeEntryForm.h"

#include "entry/arrears/EntryRunScreen.h"
#include "entry/setup/charges/ChargeChoiceCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace dues;

TChargeEntryForm::TChargeEntryForm(TDatabase& database, const QString& chargeCode, QWidget* parent)
    : QDialog(parent), store_(database) {
    setObjectName(QStringLiteral("ChargeEntryForm"));
    setWindowTitle(QStringLiteral("Edit Charge"));
    info_ = store_.Read(chargeCode);
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    layout->addWidget(Pages, 1);

    auto* infoPage = new QWidget;
    auto* form = new QFormLayout(infoPage);
    CodeEdit = new QLineEdit(info_.ChargeCode, infoPage);
    // SaveCharge does not read this widget; the code it saves under is the one that was read.
    CodeEdit->setReadOnly(true);
    DescriptionEdit = new QLineEdit(info_.Description, infoPage);
    ActiveCheck = new QCheckBox(infoPage);
    ActiveCheck->setChecked(info_.Active);
    ValidationFilterEdit = new QLineEdit(info_.ValidationFilter, infoPage);
    ValidationHintEdit = new QLineEdit(info_.ValidationHint, infoPage);
    PrioritySpin = new QSpinBox(infoPage);
    // The range must be set before the value. A spin box starts with 0 to 99 and clamps, so a
    // priority of 150 set first would turn into 99 and be saved that way.
    PrioritySpin->setRange(-32768, 32767);
    PrioritySpin->setValue(info_.Priority);
    RoundoffMethodEdit = new QLineEdit(info_.RoundoffMethod, infoPage);
    RoundoffPlacesSpin = new QSpinBox(infoPage);
    RoundoffPlacesSpin->setRange(0, 32767);
    RoundoffPlacesSpin->setValue(info_.RoundoffPlaces);
    // A stored code outside the choices is still in the combo, so currentData gives it back
    // unchanged on saving.
    DateTypeCombo = ChargeChoiceCombo(DateVariableTypeChoices(), info_.DateVariableType, infoPage);
    RestrictionCombo = ChargeChoiceCombo(RestrictionPeriodChoices(), info_.RestrictionPeriod, infoPage);
    form->addRow(QStringLiteral("Code:"), CodeEdit);
    form->addRow(QStringLiteral("Description:"), DescriptionEdit);
    form->addRow(QStringLiteral("Active?"), ActiveCheck);
    form->addRow(QStringLiteral("Validation Filter:"), ValidationFilterEdit);
    form->addRow(QStringLiteral("Validation Hint:"), ValidationHintEdit);
    form->addRow(QStringLiteral("Priority:"), PrioritySpin);
    form->addRow(QStringLiteral("Roundoff Method:"), RoundoffMethodEdit);
    form->addRow(QStringLiteral("Roundoff Places:"), RoundoffPlacesSpin);
    form->addRow(QStringLiteral("Date Variable Type:"), DateTypeCombo);
    form->addRow(QStringLiteral("Restrict Within Period"), RestrictionCombo);
    Pages->addTab(infoPage, QStringLiteral("&Charge Info"));

    ItemRoster = new QTableWidget;
    ItemRoster->setObjectName(QStringLiteral("ItemRoster"));
    ItemRoster->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QStringList columns = ChargeItemRosterColumns();
    ItemRoster->setColumnCount(int(columns.size()));
    ItemRoster->setHorizontalHeaderLabels(columns);
    ItemRoster->horizontalHeader()->setStretchLastSection(true);
    const QList<QStringList> rows = store_.ItemRoster(chargeCode);
    ItemRoster->setRowCount(int(rows.size()));
    // The table takes ownership of the cell items. The fields of a row must come in the order of
    // ChargeItemRosterColumns, since they are placed by position.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            ItemRoster->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    Pages->addTab(ItemRoster, QStringLiteral("Charge &Items"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    resize(560, 420);

    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (SaveCharge())
            accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

bool TChargeEntryForm::SaveCharge() {
    // Starting from a copy carries along the fields that are not overwritten below, such as the
    // code.
    TChargeInfo info = info_;
    info.Description = DescriptionEdit->text();
    info.Active = ActiveCheck->isChecked();
    info.ValidationFilter = ValidationFilterEdit->text();
    info.ValidationHint = ValidationHintEdit->text();
    info.Priority = PrioritySpin->value();
    info.RoundoffMethod = RoundoffMethodEdit->text();
    info.RoundoffPlaces = RoundoffPlacesSpin->value();
    // The item data holds the code to store; the visible text is only its caption.
    info.DateVariableType = DateTypeCombo->currentData().toString();
    info.RestrictionPeriod = RestrictionCombo->currentData().toString();
    bool saved = false;
    // info_ and saved are set after Save returns, so an exception leaves both as they were and the
    // method returns false.
    ShowingRunErrors([&] {
        store_.Save(info);
        info_ = info;
        saved = true;
    });
    return saved;
}
