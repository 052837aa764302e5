/*
 * Swaps the inherited period check box for two radio buttons and keeps two of the dialog's
 * controls between sessions. LoadFromRecord fills the controls before the dialog opens, showEvent
 * lays the stored values over them, and done stores them again on acceptance. PeriodChoiceActive
 * and ChosenPeriod turn the radio buttons back into a period restriction.
 */
#include "entry/batches/BatchSelection.h"

#include "framework/periods/tvnDBPeriodSpin.h"
#include "framework/properties/csPropertySaver.h"

#include <QCheckBox>
#include <QLayout>
#include <QRadioButton>

TBatchSelectionDlg::TBatchSelectionDlg(QWidget* parent) : TCustomBatchSelectionDlg(parent) {
    cbShowBatchesInPeriod->hide();
    rbShowBatchOnePeriod = new QRadioButton(QStringLiteral("Show only Batches in this Period:"), this);
    rbShowBatchOnePeriod->setObjectName(QStringLiteral("rbShowBatchOnePeriod"));
    rbShowBatchAnyOpenPeriod = new QRadioButton(QStringLiteral("Show Batches in any Open Period"), this);
    rbShowBatchAnyOpenPeriod->setObjectName(QStringLiteral("rbShowBatchAnyOpenPeriod"));
    rbShowBatchAnyOpenPeriod->setChecked(true);
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
        box->insertWidget(2, rbShowBatchOnePeriod);
        box->insertWidget(3, rbShowBatchAnyOpenPeriod);
    }
    // One connection is enough: the two buttons share a parent and exclude each other, so each
    // change of choice toggles this one too.
    connect(rbShowBatchOnePeriod, &QRadioButton::toggled, this, [this] { SetControlStates(); });
    // Kept per user: the own-batches box and the month. A control the user may not change (disabled)
    // is not restored.
    SettingsSaver = new TcsPropertySaver(this);
    SettingsSaver->setObjectName(QStringLiteral("csPropertySaver1"));
    // Automatic loading and storing are off because showEvent and done call Load and Store
    // themselves.
    SettingsSaver->SetAutoLoad(alNone);
    SettingsSaver->SetAutoStore(asNone);
    SettingsSaver->SetAutoExec(false);
    SettingsSaver->SetItems({QStringLiteral("cbMyBatchOnly.checked"), QStringLiteral("PeriodSpinner.Value")});
}

void TBatchSelectionDlg::LoadFromRecord(const TPermissionRecord& record, const QDate& firstOpen, const QDate& lastOpen) {
    TCustomBatchSelectionDlg::LoadFromRecord(record, firstOpen, lastOpen);
    // Relies on the order of the enum: permissions that sort after prWorking leave the user a
    // choice.
    const bool choosable = record.UserPeriodPermission > prWorking;
    rbShowBatchOnePeriod->setEnabled(choosable);
    rbShowBatchAnyOpenPeriod->setEnabled(choosable);
    const bool anyOpen = record.UserPeriodPermission == prWorking || record.UserPeriodPreference == prOpen;
    rbShowBatchAnyOpenPeriod->setChecked(anyOpen);
    // Qt ignores setChecked(false) on the checked button of an exclusive group, so when one month
    // is wanted it is this second call that moves the mark.
    rbShowBatchOnePeriod->setChecked(!anyOpen);
    // The office chooses a month, whatever the period type of the options.
    PeriodSpinner->SetPeriodType(ptMonthly);
    if (choosable) {
        if (lastOpen.isValid())
            PeriodSpinner->SetMaxValue(PeriodToString(ptMonthly, lastOpen));
        // The lower bound is left out when the last open period lies before the first, since the
        // range would then be empty.
        if (record.UserPeriodPermission == prOpen && firstOpen.isValid() && !(lastOpen.isValid() && lastOpen < firstOpen))
            PeriodSpinner->SetMinValue(PeriodToString(ptMonthly, firstOpen));
    }
    const QDate preferred = record.PreferredPeriod.isValid() ? record.PreferredPeriod : WorkingPeriod;
    if (preferred.isValid())
        PeriodSpinner->SetPeriodDate(preferred);
    SetControlStates();
}

void TBatchSelectionDlg::showEvent(QShowEvent* event) {
    TCustomBatchSelectionDlg::showEvent(event);
    // Runs at each showing, after LoadFromRecord, so a stored month wins over the preferred one.
    // The control states are worked out again because the loaded values may differ.
    SettingsSaver->Load();
    SetControlStates();
}

void TBatchSelectionDlg::done(int result) {
    // A cancelled dialog leaves the values of the last accepted one in the store.
    if (result == QDialog::Accepted)
        SettingsSaver->Store();
    TCustomBatchSelectionDlg::done(result);
}

bool TBatchSelectionDlg::PeriodChoiceActive() const {
    return rbShowBatchOnePeriod->isEnabled() && rbShowBatchOnePeriod->isChecked();
}

TPeriodRestriction TBatchSelectionDlg::ChosenPeriod() const {
    if (rbShowBatchAnyOpenPeriod->isChecked())
        return prOpen;
    return prSelected;
}
