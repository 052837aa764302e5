/*
 * Provides the common frame of an activity form: two sheets, an effective date picker, locking,
 * and default steps for loading and posting. The form works through LocalActivityChoiceForm, which
 * gives it the data module, the charges and the shared effective date. LoadDefaults starts a new
 * activity from the batch period and LoadLastData reads a saved one; both bring the chooser, the
 * charges and the picker to the same date. FormShow locks an exported transaction and, the first
 * time, moves the sheets' controls into scroll boxes. Several methods use the chooser without a
 * null check, so it has to be set before they run.
 */
#include "activities/forms/CustomActivityForm.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/records/DuesExceptions.h"
#include "platform/data/Field.h"

#include <QDateEdit>
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

TCustomActivityForm::TCustomActivityForm(QWidget* parent, const QString& name) : TScaledForm(parent, Qt::Widget) {
    // The form lives inside the chooser's panel, so a missing parent is refused at once.
    if (!parent)
        throw dues::EDuesError(QStringLiteral("No Parent for ") + name);
    setObjectName(name);
    // A child of the chooser's panel, not a window of its own.
    setWindowFlags(Qt::Widget);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ActivityPageControl = new QTabWidget(this);
    ActivityPageControl->setObjectName(QStringLiteral("ActivityPageControl"));
    ActivityPageControl->tabBar()->hide();
    layout->addWidget(ActivityPageControl);
    MainInfoSheet = new QWidget;
    MainInfoSheet->setObjectName(QStringLiteral("MainInfoSheet"));
    MemberInfoSheet = new QWidget;
    MemberInfoSheet->setObjectName(QStringLiteral("MemberInfoSheet"));
    ActivityPageControl->addTab(MainInfoSheet, QStringLiteral("Init Details"));
    ActivityPageControl->addTab(MemberInfoSheet, QStringLiteral("Member Info"));
    auto* sheetLayout = new QVBoxLayout(MainInfoSheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    StealMePanel = new QWidget(MainInfoSheet);
    StealMePanel->setObjectName(QStringLiteral("StealMePanel"));
    sheetLayout->addWidget(StealMePanel);
    DatePickerLabel = new QLabel(QStringLiteral("Effective Date"), StealMePanel);
    DatePickerLabel->setObjectName(QStringLiteral("DatePickerLabel"));
    DatePickerLabel->setGeometry(8, 12, 80, 16);
    EffectiveDatePicker = new QDateEdit(StealMePanel);
    EffectiveDatePicker->setObjectName(QStringLiteral("EffectiveDatePicker"));
    EffectiveDatePicker->setCalendarPopup(true);
    EffectiveDatePicker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    EffectiveDatePicker->setGeometry(92, 8, 110, 22);
    // The picker starts disabled; a form that lets the date be changed enables it, as the
    // withdrawal does.
    EffectiveDatePicker->setEnabled(false);
    // editingFinished also comes without a change, so the handler compares dates before acting.
    connect(EffectiveDatePicker, &QDateEdit::editingFinished, this, [this] { EffectiveDatePickerCloseUp(); });
    FillerActivityLabel = new QLabel(StealMePanel);
    FillerActivityLabel->setObjectName(QStringLiteral("FillerActivityLabel"));
    FillerActivityLabel->setWordWrap(true);
    FillerActivityLabel->setGeometry(8, 40, 250, 48);
    FillerActivityLabel->hide();
}

// Gives an invalid date while there is no chooser.
QDate TCustomActivityForm::CurrentEffectiveDuesDate() const {
    return LocalActivityChoiceForm ? LocalActivityChoiceForm->fCurrentEffectiveDuesDate : QDate();
}

// The chooser and the charges each hold a copy of the date. Setting it anywhere else would let the
// two drift apart.
void TCustomActivityForm::SetCurrentEffectiveDuesDate(const QDate& date) {
    if (LocalActivityChoiceForm) {
        LocalActivityChoiceForm->fCurrentEffectiveDuesDate = date;
        LocalActivityChoiceForm->Charges().CurrentEffectiveDuesDate = date;
    }
}

// Locking disables the controls; unlocking just clears the flag and enables nothing.
void TCustomActivityForm::SetLocked(bool locked) {
    if (fLocked == locked)
        return;
    fLocked = locked;
    if (locked)
        DisableFormControls();
}

void TCustomActivityForm::DisableFormControls() {
    for (QWidget* child : findChildren<QWidget*>()) {
        // The page control, its direct children and the two sheets are passed over, because
        // disabling a container disables its whole subtree and the user could no longer change
        // tabs.
        if (qobject_cast<QTabWidget*>(child) || child == MainInfoSheet || child == MemberInfoSheet ||
            child->parentWidget() == ActivityPageControl)
            continue;
        child->setEnabled(false);
    }
    // The panel (and its scroll box) stays usable so that a tall layout can still be read.
    StealMePanel->setEnabled(true);
    for (QScrollArea* box : StealMePanel->findChildren<QScrollArea*>())
        box->setEnabled(true);
}

void TCustomActivityForm::MoveControlsToScrollBox(QWidget* parentControl) {
    // The children are listed before the box is created, so the box is not moved into itself.
    const QList<QWidget*> children = parentControl->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    auto* box = new QScrollArea(parentControl);
    box->setObjectName(parentControl->objectName() + QStringLiteral("ScrollBox"));
    box->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const QRect geometry = (*it)->geometry();
        // A change of parent hides a widget, so its own hidden state is noted first and put back
        // afterwards, along with its position.
        const bool visible = !(*it)->isHidden();
        (*it)->setParent(content);
        (*it)->setGeometry(geometry);
        (*it)->setVisible(visible);
    }
    // The content ends 8 pixels past the outermost control that is not hidden: a bottom right
    // corner at (399, 299) gives 407 by 307.
    content->resize(content->childrenRect().bottomRight().x() + 8, content->childrenRect().bottomRight().y() + 8);
    box->setWidget(content);
    content->show();
    // A widget holds one layout at a time, so the old one goes before the box gets its own.
    // Deleting a layout does not delete the widgets in it.
    delete parentControl->layout();
    auto* layout = new QVBoxLayout(parentControl);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    box->show();
}

void TCustomActivityForm::FormShow() {
    TScaledForm::FormShow();
    if (isEnabled() && LocalActivityChoiceForm) {
        // An exported transaction is history: its activity is only shown.
        TDataSet& checks = LocalActivityChoiceForm->Module().MemberCheckBDS;
        // A closed check record leaves this null, and the activity then counts as not exported.
        TField* exported = checks.Active() ? checks.FindField(QStringLiteral("EXPORTED")) : nullptr;
        if (exported && !checks.IsEmpty() && exported->AsString().trimmed().toUpper() == QLatin1String("T")) {
            SetLocked(true);
            LocalActivityChoiceForm->SetDuesFormReadOnly(true);
        }
    }
    // Runs once, since a second pass would wrap the box in another box. On the first show the lock
    // above comes before the boxes exist, so they start enabled and can be scrolled.
    if (!scrollBoxesMade_) {
        scrollBoxesMade_ = true;
        MoveControlsToScrollBox(StealMePanel);
        MoveControlsToScrollBox(MemberInfoSheet);
    }
}

void TCustomActivityForm::AfterCreate() {
    if (!LocalActivityChoiceForm)
        return;
    TCustDuesActivityDataForm& m = LocalActivityChoiceForm->Module();
    // Moves the last-activity record to the row of the open transaction; both data sets have to be
    // open for that.
    if (m.LastActivityBDS.Active() && m.TransactionBDS.Active())
        m.LastActivityBDS.Locate(QStringLiteral("TRANSACTION_TABLE_ID"),
                                 m.TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->Value(),
                                 {loCaseInsensitive});
}

void TCustomActivityForm::EnsureEditing(TDataSet& dataSet) { LocalActivityChoiceForm->Module().VerifyEdit(dataSet); }

void TCustomActivityForm::SetDenyPaymentTab(bool deny) {
    fDenyPaymentTab = deny;
    if (LocalActivityChoiceForm)
        LocalActivityChoiceForm->SetDenyPaymentTab(deny);
}

void TCustomActivityForm::LoadDefaults() {
    TCustDuesActivityDataForm& m = LocalActivityChoiceForm->Module();
    SetCurrentEffectiveDuesDate(m.GetFirstOrLastWorkingDayofPeriod(false, BatchPeriod));
    // The record has to be in edit mode before the field can be set, and calling Edit is skipped
    // when it already is.
    if (!m.TransactionBDS.IsEditing())
        m.TransactionBDS.Edit();
    m.TransactionBDS.FieldByName(QStringLiteral("EFFECTIVE_DATE"))->SetAsDate(CurrentEffectiveDuesDate());
    EffectiveDatePicker->setDate(CurrentEffectiveDuesDate());
}

void TCustomActivityForm::LoadLastData() {
    TCustDuesActivityDataForm& m = LocalActivityChoiceForm->Module();
    TField* effective = m.TransactionBDS.FieldByName(QStringLiteral("EFFECTIVE_DATE"));
    SetCurrentEffectiveDuesDate(effective->IsNull() ? QDate() : effective->AsDate());
    EffectiveDatePicker->setDate(CurrentEffectiveDuesDate());
    fLocked = false;
    // Paid-through dates are brought into line just for an activity that has details, is not
    // posted and whose code does not start with "C"; otherwise they stay as saved.
    const bool details = m.ActivityDetailsPDS.Active() && !m.ActivityDetailsPDS.IsEmpty();
    if (details && !LocalActivityChoiceForm->CurrentActivityIsPosted() &&
        !LocalActivityChoiceForm->CurrentActivityCode.startsWith(u'C')) {
        if (ShouldWeResetPaidThruDate())
            ResetPaidThruToDate(CurrentEffectiveDuesDate());
        else
            UpdateRequirementsPaidThruDate(CurrentEffectiveDuesDate(), true);
    }
}

void TCustomActivityForm::EffectiveDatePickerCloseUp() {
    // Forms that reset the paid-through date handle the picked date in their own override.
    if (ShouldWeResetPaidThruDate() || !LocalActivityChoiceForm)
        return;
    const QDate date = EffectiveDatePicker->date();
    if (date.isValid() && date != CurrentEffectiveDuesDate()) {
        SetCurrentEffectiveDuesDate(date);
        UpdateRequirementsPaidThruDate(date, true);
    }
}

// The second argument is ignored here, so true and false do the same unless a form overrides this.
void TCustomActivityForm::UpdateRequirementsPaidThruDate(const QDate& date, bool /*recharge*/) {
    LocalActivityChoiceForm->Charges().UpdateRequirementsPaidThruDate(date);
}

bool TCustomActivityForm::PostMemberChanges() {
    // A locked form has nothing to post, and true lets the save go on.
    if (Locked())
        return true;
    TCustomActivityChoiceForm& chooser = *LocalActivityChoiceForm;
    if (chooser.LocateActivity(chooser.CurrentActivityCode)) {
        const QString result = chooser.ActivityTypes().FieldByName(QStringLiteral("RESULT_STATUS"))->AsString().trimmed();
        // A blank RESULT_STATUS means that the activity leaves the member's status alone.
        if (!result.isEmpty())
            SetNewMemberStatus(result);
    }
    // An office whose activities keep no details has no detail record open.
    TDataSet& details = chooser.Module().ActivityDetailsPDS;
    if (details.Active()) {
        EnsureEditing(details);
        TField* key = details.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"));
        // The key is filled just once, so details already tied to a transaction keep their link.
        if (key->IsNull())
            key->SetValue(chooser.Module().TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->Value());
    }
    return true;
}

void TCustomActivityForm::RecalcAllCharges() {
    activities::TActivityCharges& charges = LocalActivityChoiceForm->Charges();
    // The old auto charges go first, so that the required ones replace them instead of being added
    // to them.
    charges.DropAllAutoCharges();
    LocalActivityChoiceForm->CreateRequiredCharges(true);
}

// Compares with the end of the batch's period, and a blank period type counts as "M". For a
// monthly batch in May, 31 May is not in the future and 1 June is.
bool TCustomActivityForm::EffectiveDateInFuture() {
    TCustDuesActivityDataForm& m = LocalActivityChoiceForm->Module();
    const TtvnPeriodType type =
        PeriodTypeFromString(m.GlobalPeriodTypeString.isEmpty() ? QStringLiteral("M") : m.GlobalPeriodTypeString);
    return CurrentEffectiveDuesDate() > PeriodEndDate(type, BatchPeriod);
}

void TCustomActivityForm::ResetPaidThruDate(const QDate& paidThruDate) {
    LocalActivityChoiceForm->Charges().ResetPaidThruDate(paidThruDate);
}

void TCustomActivityForm::SetLastActivityDate(const QString& activityCode, const QDate& date) {
    LocalActivityChoiceForm->Charges().SetLastActivityDate(activityCode, date);
}

void TCustomActivityForm::SetNewMemberStatus(const QString& newStatus) {
    LocalActivityChoiceForm->Charges().SetNewMemberStatus(newStatus);
}

void TCustomActivityForm::ResetPaidThruToBeforeActivity() {
    // The form's RestoreOldPaidThru decides what is passed; the member detail form answers true.
    LocalActivityChoiceForm->Charges().ResetPaidThruToBeforeActivity(RestoreOldPaidThru());
}
