/*
 * Fills a dialog from one TChargeInfo and copies the widgets back into such a record on OK. The
 * constructor settles whether the type is new, reads the stored record if it is not, and gives the
 * widgets their starting values from info_. SaveChargeType builds the changed record apart from
 * info_ and hands it to store_, so a refused save leaves the dialog's own state as it was. OK
 * closes the dialog only when that save reports success; Cancel closes it without touching the
 * store.
 */
#include "entry/setup/charges/ChargeTypeEditForm.h"

#include "entry/arrears/EntryRunScreen.h"
#include "entry/setup/charges/ChargeChoiceCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

using namespace dues;

namespace {
// The range is set before the value because a new QSpinBox runs from 0 to 99: a priority of 250
// set first would be cut to 99. A value outside the given range is still clamped, so -1 with a low
// bound of 0 shows as 0.
QSpinBox* Spin(int low, int high, int value, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setRange(low, high);
    spin->setValue(value);
    return spin;
}
}  // namespace

TChargeTypeEditForm::TChargeTypeEditForm(TDatabase& database, const QString& chargeCode, QWidget* parent)
    : QDialog(parent), store_(database), isNew_(chargeCode.isEmpty()) {
    setObjectName(QStringLiteral("ChargeTypeEditForm"));
    setWindowTitle(QStringLiteral("Edit Charge Type"));
    // Read comes before the widgets are built, since they take their contents from info_. For a
    // new type info_ keeps the defaults of TChargeInfo.
    if (!isNew_)
        info_ = store_.Read(chargeCode);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    CodeEdit = new QLineEdit(info_.ChargeCode, this);
    CodeEdit->setObjectName(QStringLiteral("CodeEdit"));
    CodeEdit->setMaxLength(35);
    // An existing type's code is the key it was read by, so it is only shown. SaveChargeType then
    // takes the code from info_, not from this edit.
    CodeEdit->setReadOnly(!isNew_);
    DescriptionEdit = new QLineEdit(info_.Description, this);
    DescriptionEdit->setObjectName(QStringLiteral("DescriptionEdit"));
    ActiveCheck = new QCheckBox(this);
    ActiveCheck->setChecked(info_.Active);
    ValidationFilterEdit = new QLineEdit(info_.ValidationFilter, this);
    ValidationHintEdit = new QLineEdit(info_.ValidationHint, this);
    PrioritySpin = Spin(-32768, 32767, info_.Priority, this);
    RoundoffMethodEdit = new QLineEdit(info_.RoundoffMethod, this);
    RoundoffPlacesSpin = Spin(0, 32767, info_.RoundoffPlaces, this);
    DateTypeCombo = ChargeChoiceCombo(DateVariableTypeChoices(), info_.DateVariableType, this);
    RestrictionCombo = ChargeChoiceCombo(RestrictionPeriodChoices(), info_.RestrictionPeriod, this);
    FieldCodeEdit = new QLineEdit(info_.FieldCode, this);
    FieldCode2Edit = new QLineEdit(info_.FieldCode2, this);
    HistoryFieldCodeEdit = new QLineEdit(info_.ChargeHistoryFieldCode, this);
    GroupCodeEdit = new QLineEdit(info_.ChargeGroupCode, this);
    UserInputsCostCheck = new QCheckBox(this);
    UserInputsCostCheck->setChecked(info_.UserInputsCost);
    // The flag sets are edited as one decimal number, so bits 1 and 4 together read as 5. The spin
    // boxes accept no negative value.
    constexpr int kMax = std::numeric_limits<int>::max();
    PaidThruFlagsSpin = Spin(0, kMax, info_.PaidThruFlags, this);
    SplitFlagsSpin = Spin(0, kMax, info_.SplitChargeFlags, this);
    form->addRow(QStringLiteral("Charge Code:"), CodeEdit);
    form->addRow(QStringLiteral("Description:"), DescriptionEdit);
    form->addRow(QStringLiteral("Active?"), ActiveCheck);
    form->addRow(QStringLiteral("Validation Filter:"), ValidationFilterEdit);
    form->addRow(QStringLiteral("Validation Hint:"), ValidationHintEdit);
    form->addRow(QStringLiteral("Priority:"), PrioritySpin);
    form->addRow(QStringLiteral("Roundoff Method:"), RoundoffMethodEdit);
    form->addRow(QStringLiteral("Roundoff Places:"), RoundoffPlacesSpin);
    form->addRow(QStringLiteral("Date Variable Type:"), DateTypeCombo);
    form->addRow(QStringLiteral("Restrict Within Period"), RestrictionCombo);
    form->addRow(QStringLiteral("Field Code:"), FieldCodeEdit);
    form->addRow(QStringLiteral("Field Code 2:"), FieldCode2Edit);
    form->addRow(QStringLiteral("Charge History Field Code:"), HistoryFieldCodeEdit);
    form->addRow(QStringLiteral("Charge Group Code:"), GroupCodeEdit);
    form->addRow(QStringLiteral("User Can Edit Amount"), UserInputsCostCheck);
    form->addRow(QStringLiteral("Paid Thru Flags:"), PaidThruFlagsSpin);
    form->addRow(QStringLiteral("Split Charge Flags:"), SplitFlagsSpin);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);

    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (SaveChargeType())
            accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Starts from a copy of info_, so anything in the record that has no widget here is saved with the
// value it was read with.
bool TChargeTypeEditForm::SaveChargeType() {
    TChargeInfo info = info_;
    if (isNew_)
        info.ChargeCode = CodeEdit->text();
    info.Description = DescriptionEdit->text();
    info.Active = ActiveCheck->isChecked();
    info.ValidationFilter = ValidationFilterEdit->text();
    info.ValidationHint = ValidationHintEdit->text();
    info.Priority = PrioritySpin->value();
    info.RoundoffMethod = RoundoffMethodEdit->text();
    info.RoundoffPlaces = RoundoffPlacesSpin->value();
    // The item data holds the code to store, while the visible text is only a caption. With
    // nothing selected currentData is an invalid QVariant, which gives an empty string.
    info.DateVariableType = DateTypeCombo->currentData().toString();
    info.RestrictionPeriod = RestrictionCombo->currentData().toString();
    info.FieldCode = FieldCodeEdit->text();
    info.FieldCode2 = FieldCode2Edit->text();
    info.ChargeHistoryFieldCode = HistoryFieldCodeEdit->text();
    info.ChargeGroupCode = GroupCodeEdit->text();
    info.UserInputsCost = UserInputsCostCheck->isChecked();
    info.PaidThruFlags = PaidThruFlagsSpin->value();
    info.SplitChargeFlags = SplitFlagsSpin->value();
    bool saved = false;
    // If the store throws, the lines after the call are skipped: saved stays false, and info_ and
    // savedCode_ keep their old values.
    ShowingRunErrors([&] {
        if (isNew_) {
            // The store returns the code it saved under, which can differ from the typed one in
            // case: "abc" comes back as "ABC". Keeping the result makes SavedCode match the stored
            // record.
            info.ChargeCode = store_.AddChargeType(info);
        } else {
            store_.Save(info);
        }
        info_ = info;
        savedCode_ = info.ChargeCode;
        saved = true;
    });
    return saved;
}
