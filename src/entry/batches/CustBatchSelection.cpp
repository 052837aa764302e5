/*
 * Lets the user choose which batches are listed, within what the permission record allows.
 * LoadFromRecord sets the controls from permissions and preferences, SetControlStates greys out
 * what the tick boxes switch off, and BitBtn1Click reads everything through Choice, checks it and
 * stores it in Record. PeriodType and WorkingPeriod must be set before LoadFromRecord, and Record
 * and SetOption before OK is pressed.
 */
#include "entry/batches/CustBatchSelection.h"

#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Minimum of the date edits and their marker for "no date"; DateEdit displays it as blank and
// DateOf returns it as a null QDate.
const QDate kNoDate(1899, 12, 30);

QDateEdit* DateEdit(QWidget* parent, const QString& name) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    edit->setMinimumDate(kNoDate);
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setCalendarPopup(true);
    return edit;
}

QDate DateOf(const QDateEdit* edit) { return edit->date() == kNoDate ? QDate() : edit->date(); }

}  // namespace

TCustomBatchSelectionDlg::TCustomBatchSelectionDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BatchSelectionDlg"));
    setWindowTitle(QStringLiteral("Select Batches to Display"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    cbMyBatchOnly = new QCheckBox(QStringLiteral("Show Only My Batches"), this);
    cbMyBatchOnly->setObjectName(QStringLiteral("cbMyBatchOnly"));
    cbShowOnlyOpenBatches = new QCheckBox(QStringLiteral("Show Only Open Batches"), this);
    cbShowOnlyOpenBatches->setObjectName(QStringLiteral("cbShowOnlyOpenBatches"));
    cbShowBatchesInPeriod = new QCheckBox(QStringLiteral("Show only Batches in Period:"), this);
    cbShowBatchesInPeriod->setObjectName(QStringLiteral("cbShowBatchesInPeriod"));
    PeriodSpinner = new TtvnDBPeriodSpin(this);
    PeriodSpinner->setObjectName(QStringLiteral("PeriodSpinner"));
    cbRestrictBatchDate = new QCheckBox(QStringLiteral("Show only Batches with Dates:"), this);
    cbRestrictBatchDate->setObjectName(QStringLiteral("cbRestrictBatchDate"));
    FromDateEdit = DateEdit(this, QStringLiteral("FromDateEdit"));
    ToDateEdit = DateEdit(this, QStringLiteral("ToDateEdit"));
    outer->addWidget(cbMyBatchOnly);
    outer->addWidget(cbShowOnlyOpenBatches);
    auto* period = new QHBoxLayout;
    period->addWidget(cbShowBatchesInPeriod);
    period->addWidget(PeriodSpinner);
    outer->addLayout(period);
    outer->addWidget(cbRestrictBatchDate);
    auto* dates = new QFormLayout;
    dates->addRow(QStringLiteral("From:"), FromDateEdit);
    dates->addRow(QStringLiteral("To:"), ToDateEdit);
    outer->addLayout(dates);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    outer->addWidget(BitBtn1, 0, Qt::AlignRight);

    // clicked fires for the person's clicks but not for setChecked. LoadFromRecord therefore has
    // to call SetControlStates itself at its end.
    connect(cbShowBatchesInPeriod, &QCheckBox::clicked, this, [this] { SetControlStates(); });
    connect(cbRestrictBatchDate, &QCheckBox::clicked, this, [this] { SetControlStates(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TCustomBatchSelectionDlg::LoadFromRecord(const TPermissionRecord& record, const QDate& firstOpen,
                                              const QDate& lastOpen) {
    cbMyBatchOnly->setEnabled(record.MyBatchesOnlyPermission);
    // Without the permission the box is ticked and disabled, which forces the restriction; with it
    // the preference decides. Permission false and preference false still gives a ticked box. The
    // open-batches box follows the same pattern.
    cbMyBatchOnly->setChecked(!record.MyBatchesOnlyPermission || record.MyBatchesOnlyPreference);
    cbShowOnlyOpenBatches->setEnabled(record.OpenBatchesOnlyPermission);
    cbShowOnlyOpenBatches->setChecked(!record.OpenBatchesOnlyPermission || record.OpenBatchesOnlyPreference);
    // Relies on the order of the TPeriodRestriction values: those above prWorking leave the user a
    // choice, while prWorking itself ticks the box and locks it.
    cbShowBatchesInPeriod->setEnabled(record.UserPeriodPermission > prWorking);
    cbShowBatchesInPeriod->setChecked(record.UserPeriodPermission == prWorking ||
                                      record.UserPeriodPreference == prWorking ||
                                      record.UserPeriodPreference == prSelected);
    cbRestrictBatchDate->setChecked(record.BatchDateRestriction);
    FromDateEdit->setDate(record.FromBatchDate.isValid() ? record.FromBatchDate : kNoDate);
    ToDateEdit->setDate(record.TobatchDate.isValid() ? record.TobatchDate : kNoDate);
    PeriodSpinner->SetPeriodType(PeriodType);
    // Limits matter only when the user can change the period. The last open period caps every such
    // user, while the first open period is a lower limit only under prOpen.
    if (cbShowBatchesInPeriod->isEnabled()) {
        if (lastOpen.isValid())
            PeriodSpinner->SetMaxValue(PeriodToString(PeriodType, lastOpen));
        if (record.UserPeriodPermission == prOpen && firstOpen.isValid())
            PeriodSpinner->SetMinValue(PeriodToString(PeriodType, firstOpen));
    }
    // The stored period comes first and the working period is the fallback. If neither is valid
    // the spin control keeps its value.
    const QDate preferred = record.PreferredPeriod.isValid() ? record.PreferredPeriod : WorkingPeriod;
    if (preferred.isValid())
        PeriodSpinner->SetPeriodDate(preferred);
    SetControlStates();
}

// A box that is ticked but disabled does not count as a choice; both conditions are needed before
// the spin control is opened or its period used.
bool TCustomBatchSelectionDlg::PeriodChoiceActive() const {
    return cbShowBatchesInPeriod->isEnabled() && cbShowBatchesInPeriod->isChecked();
}

TPeriodRestriction TCustomBatchSelectionDlg::ChosenPeriod() const {
    if (!PeriodChoiceActive())
        return prAny;
    // Whole dates are compared, not months, so WorkingPeriod must be the same day that PeriodDate
    // returns for the period to count as prWorking.
    return PeriodSpinner->PeriodDate() == WorkingPeriod ? prWorking : prSelected;
}

void TCustomBatchSelectionDlg::SetControlStates() {
    PeriodSpinner->setEnabled(PeriodChoiceActive());
    FromDateEdit->setEnabled(cbRestrictBatchDate->isChecked());
    ToDateEdit->setEnabled(cbRestrictBatchDate->isChecked());
}

// The one place where the controls become data, used for both the check and the storing so that
// the two see the same values. Blank dates arrive as null dates.
TBatchDisplayChoice TCustomBatchSelectionDlg::Choice() const {
    TBatchDisplayChoice choice;
    choice.MyBatchOnly = cbMyBatchOnly->isChecked();
    choice.OpenBatchesOnly = cbShowOnlyOpenBatches->isChecked();
    choice.RestrictDates = cbRestrictBatchDate->isChecked();
    choice.FromDate = DateOf(FromDateEdit);
    choice.ToDate = DateOf(ToDateEdit);
    choice.Period = ChosenPeriod();
    // Read whatever the choice: a wider choice than the user may make becomes his one period.
    if (!PeriodSpinner->text().trimmed().isEmpty())
        choice.PreferredPeriod = PeriodSpinner->PeriodDate();
    return choice;
}

// Checks first, stores second and closes last. An error at either of the first two steps leaves
// the dialog open with the input intact.
void TCustomBatchSelectionDlg::BitBtn1Click() {
    const TBatchDisplayChoice choice = Choice();
    const QString error = BatchDisplayChoiceError(choice);
    if (!error.isEmpty()) {
        MessageDlg(error, mtError, mbOK);
        // Puts the cursor near the cause: a date restriction with a missing end goes to the From
        // field, any other error to the period.
        if (choice.RestrictDates && (!choice.FromDate.isValid() || !choice.ToDate.isValid()))
            FromDateEdit->setFocus();
        else
            PeriodSpinner->setFocus();
        return;
    }
    // Without a Record nothing is stored and the dialog just closes as accepted; the caller must
    // set the pointer to have the choice kept.
    if (Record) {
        try {
            StoreBatchDisplayChoice(choice, *Record, PeriodType, SetOption);
        } catch (const std::exception& e) {
            MessageDlg(ExceptionMessage(e), mtError, mbOK);
            return;
        }
    }
    accept();
}
