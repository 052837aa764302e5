#include "entry/batches/BatchSelection.h"

#include "framework/periods/tvnDBPeriodSpin.h"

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
    connect(rbShowBatchOnePeriod, &QRadioButton::toggled, this, [this] { SetControlStates(); });
}

void TBatchSelectionDlg::LoadFromRecord(const TPermissionRecord& record, const QDate& firstOpen, const QDate& lastOpen) {
    TCustomBatchSelectionDlg::LoadFromRecord(record, firstOpen, lastOpen);
    const bool onePeriod = record.UserPeriodPreference == prSelected || record.UserPeriodPreference == prWorking;
    rbShowBatchOnePeriod->setChecked(onePeriod);
    rbShowBatchAnyOpenPeriod->setChecked(!onePeriod);
    const bool choosable = record.UserPeriodPermission > prWorking;
    rbShowBatchOnePeriod->setEnabled(choosable);
    rbShowBatchAnyOpenPeriod->setEnabled(choosable);
    SetControlStates();
}

bool TBatchSelectionDlg::PeriodChoiceActive() const {
    return rbShowBatchOnePeriod->isEnabled() && rbShowBatchOnePeriod->isChecked();
}

TPeriodRestriction TBatchSelectionDlg::ChosenPeriod() const {
    if (rbShowBatchAnyOpenPeriod->isChecked())
        return prOpen;
    return prSelected;
}
