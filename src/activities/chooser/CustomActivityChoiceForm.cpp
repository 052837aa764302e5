/*
 * Shows the activity types as radio buttons and hosts the one activity form the choice leads to. A
 * click or a screen call runs into SetupActivity, which closes the form in place, settles the
 * code, builds the next form and loads it with posted data or defaults. itemCodes_ runs parallel
 * to the group's items, so one index serves both. The data sets and procedures arrive through
 * ConnectDataSetsAndMethods, which must run before the methods that read them. Saving, deleting
 * and tab changes are passed on to the form when there is one.
 */
#include "activities/chooser/CustomActivityChoiceForm.h"

#include "activities/forms/CustomActivityForm.h"
#include "activities/model/ActivityModel.h"
#include "components/controls/tvnRadioGroup.h"
#include "db/access/OneStatement.h"
#include "db/connection/tvnDatabase.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/records/DuesExceptions.h"
#include "entry/payment/CustDuesActivityForm.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

using namespace activities;

namespace {

QString Text(TDataSet& ds, const char* name) { return ds.FieldByName(QString::fromLatin1(name))->AsString(); }

}  // namespace

void TCustomActivityChoiceForm::DebugLine(const QString& line) {
    if (module_.DebugLog)
        module_.DebugLog(line);
}

// --- the hand-over

void TCustomActivityChoiceForm::ConnectDataSetsAndMethods(const TActivityChoiceHandOver& handOver) {
    // The copy comes first: RequirementsCDS() below reads its slot from handOver_, not from the
    // argument.
    handOver_ = handOver;
    SystemBatchPeriod = handOver.SystemBatchPeriod;
    AppOptions = handOver.AppOptions;
    AddOptions = handOver.AddOptions;
    // The charge rules read the requirement rows the chooser narrows.
    if (handOver.RequirementsCDS)
        charges_.Requirements = &RequirementsCDS();
    DLLDataModuleCreate();
}

// Turns a slot that was not handed over into an EDuesError naming the property, so callers get a
// reference and need no null test. Code that can do without a data set reads handOver_ directly
// and tests the pointer itself.
TDataSet& TCustomActivityChoiceForm::Slot(TDataSet* slot, const char* property) {
    if (!slot)
        throw dues::EDuesError(QStringLiteral("The activity chooser was given no %1.").arg(QString::fromLatin1(property)));
    return *slot;
}

// Fails in two ways with two texts: a null slot is reported by Slot, a data set of another class
// by the failed cast here.
TClientDataSet& TCustomActivityChoiceForm::ClientSlot(TDataSet* slot, const char* property) {
    auto* rows = dynamic_cast<TClientDataSet*>(&Slot(slot, property));
    if (!rows)
        throw dues::EDuesError(
            QStringLiteral("The activity chooser's %1 is not a client data set.").arg(QString::fromLatin1(property)));
    return *rows;
}

TDataSet& TCustomActivityChoiceForm::TransactionDataset() {
    return Slot(handOver_.TransactionDataset, "TransactionDataset");
}

TClientDataSet& TCustomActivityChoiceForm::MemberDataset() { return ClientSlot(handOver_.MemberDataset, "MemberDataset"); }

TClientDataSet& TCustomActivityChoiceForm::RequirementsCDS() {
    return ClientSlot(handOver_.RequirementsCDS, "RequirementsCDS");
}

TDataSet& TCustomActivityChoiceForm::BatchDataset() { return Slot(handOver_.BatchDataset, "BatchDataset"); }

TClientDataSet& TCustomActivityChoiceForm::UnpaidChargeDataset() {
    return ClientSlot(handOver_.UnpaidChargeDataset, "UnpaidChargeDataset");
}

void TCustomActivityChoiceForm::Recalc() {
    if (handOver_.RecalcProcedure)
        handOver_.RecalcProcedure();
}

// Called with false to ask whether there are changes and with true to revert them, when the answer
// is ignored. Without a handed-over function the answer is false, so a click changes the activity
// without a question.
bool TCustomActivityChoiceForm::ChangesMadeSomewhere(bool revert) {
    return handOver_.ChangesMadeSomewhereFunction && handOver_.ChangesMadeSomewhereFunction(revert);
}

namespace {

// A handed-over data set that is there, open and on a row.
bool OnRow(TDataSet* rows) { return rows && rows->Active() && !rows->IsEmpty(); }

}  // namespace

TCustomActivityChoiceForm::TCustomActivityChoiceForm(TCustDuesActivityForm& screen, QWidget* choicePanel,
                                                     QWidget* entryPanel)
    : TScaledForm(choicePanel, Qt::Widget),
      ActivityParentControl(entryPanel),
      screen_(screen),
      module_(screen.Engine()),
      charges_(module_) {
    setObjectName(QStringLiteral("ActivityChoiceForm"));
    // A child of the screen's panel, not a window of its own.
    setWindowFlags(Qt::Widget);
    // A widget takes only one layout, so one is made only for a panel that has none. The entry
    // panel may be null; activity forms then get this form as their parent.
    if (!choicePanel->layout())
        new QVBoxLayout(choicePanel);
    choicePanel->layout()->setContentsMargins(0, 0, 0, 0);
    choicePanel->layout()->addWidget(this);
    if (entryPanel && !entryPanel->layout())
        new QVBoxLayout(entryPanel);
    if (entryPanel)
        entryPanel->layout()->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ActivityChoiceActivityRadioGroup = new TtvnRadioGroup(this);
    ActivityChoiceActivityRadioGroup->setObjectName(QStringLiteral("ActivityChoiceActivityRadioGroup"));
    ActivityChoiceActivityRadioGroup->setTitle(QStringLiteral("Activity"));
    ActivityChoiceActivityRadioGroup->ShowShortCutLabels = true;
    ActivityChoiceActivityRadioGroup->OnClick = [this](QObject*) { ActivityChoiceActivityRadioGroupClick(); };
    ActivityChoiceActivityRadioGroup->OnButtonClick = [this](QObject*) { ActivityChoiceActivityRadioGroupButtonClick(); };
    layout->addWidget(ActivityChoiceActivityRadioGroup);
    BreakRulesBtn = new QPushButton(QStringLiteral("Cancel  Activity"), this);
    BreakRulesBtn->setObjectName(QStringLiteral("BreakRulesBtn"));
    BreakRulesBtn->hide();

    // Gives -1 when there is no application database, which ApplyRoleRightsToItems reads as no
    // rule for the caption: the button stays.
    RoleItemRights = [this](const QString& caption) {
        TtvnDatabase* db = FindApplicationDatabase();
        return db ? db->GetRoleProps(ActivityChoiceActivityRadioGroup->objectName(), caption) : -1;
    };
    // The charge rules' callbacks capture this object, not a form, and look at form_ when they are
    // called. They thus follow each change of form and cope with there being none.
    charges_.PermitThisCharge = [this](const QString& code) { return PermitThisCharge(code); };
    charges_.ChargeIsExempt = [this] { return form_ && form_->ChargeIsExempt(); };
    charges_.BeforeCreateRequiredCharges = [this] {
        if (form_)
            form_->BeforeCreateRequiredCharges();
    };
    charges_.GetChargePeriod = [this](const QString& code) { return GetChargePeriod(code); };
    charges_.ChargeCodeAdded = [this](const QString& code) { ChargeCodeAdded(code); };
    charges_.ChargeRightsSet = [this](TClientDataSet& target, bool add) { ChargeRightsSet(target, add); };
    charges_.PaymentTabDenied = [this] { return screen_.DenyPaymentTab(); };
    module_.ActivityChoice = this;
    show();
}

TCustomActivityChoiceForm::~TCustomActivityChoiceForm() {
    // Another chooser may have registered itself with the module since; its pointer must stay, so
    // only our own is cleared.
    if (module_.ActivityChoice == this)
        module_.ActivityChoice = nullptr;
    // The form holds a pointer back to this object, so it is destroyed here while the other
    // members still exist.
    form_.reset();
}

TClientDataSet& TCustomActivityChoiceForm::ActivityTypes() {
    return ClientSlot(handOver_.ActivityTypeDataSet, "ActivityTypeDataSet");
}

// A help text in ruleHelp_ wins over the table's HELP_CAPTION. Its keys are trimmed and upper
// case, so " ab1 " is looked up as "AB1". An unknown activity gives an empty text. The table
// look-up moves the cursor of the shared activity types.
QString TCustomActivityChoiceForm::HelpCaption(const QString& activityCode) {
    const auto rule = ruleHelp_.constFind(activityCode.trimmed().toUpper());
    if (rule != ruleHelp_.constEnd())
        return rule.value();
    return LocateActivity(activityCode) ? Text(ActivityTypes(), "HELP_CAPTION") : QString();
}

// Leaves the shared activity types on the row found, and callers read its fields straight
// afterwards. Another locate in between would change what they read. A closed data set counts as
// not found.
bool TCustomActivityChoiceForm::LocateActivity(const QString& activityCode) {
    TDataSet& types = ActivityTypes();
    return types.Active() && types.Locate(QStringLiteral("ACTIVITY_CODE"), activityCode, {loCaseInsensitive});
}

// The wish is kept in screenReadOnly_ as well as carried out, because TransactionOpened has to
// apply it again after the screen's own rule has run.
void TCustomActivityChoiceForm::SetDuesFormReadOnly(bool readOnly) {
    screenReadOnly_ = readOnly;
    if (handOver_.SetDuesFormReadOnlyProcedure)
        handOver_.SetDuesFormReadOnlyProcedure(readOnly);
    else
        screen_.SetFormReadOnly(readOnly);
}

// --- the buttons

void TCustomActivityChoiceForm::FillRadioButtonList() {
    QStringList captions;
    itemCodes_.clear();
    TDataSet& types = ActivityTypes();
    if (!types.Active())
        types.Open();
    // The walk in button order uses a clone, so the index is set on the clone and not on the
    // shared activity types.
    TClientDataSet ordered;
    ordered.CloneCursor(ActivityTypes());
    ordered.SetIndexFieldNames(QStringLiteral("BUTTON_NUMBER"));
    for (ordered.First(); !ordered.Eof(); ordered.Next()) {
        if (!ButtonNumberOffered(ordered.FieldByName(QStringLiteral("BUTTON_NUMBER"))->AsInteger()) ||
            ExcludeActivityByFlags(ordered.FieldByName(QStringLiteral("FLAGS"))->AsInteger(), false))
            continue;
        // Caption and code are added together, and skipped together above; this is what keeps
        // itemCodes_ parallel to the group's items.
        captions << CompleteCaption(ordered);
        itemCodes_ << Text(ordered, "ACTIVITY_CODE");
    }
    ActivityChoiceActivityRadioGroup->SetItems(captions);
    ApplyRoleRightsToItems();
    // The panel is as wide as the longest caption with its number, help button and radio mark.
    const QFontMetrics metrics = ActivityChoiceActivityRadioGroup->fontMetrics();
    // Measured after the role's hidden items are gone, so they do not widen the panel. A widest
    // text of 180 pixels needs 180 + 45 + 40 = 265. The parent's minimum only grows: one of 300
    // stays at 300.
    int widest = metrics.horizontalAdvance(ActivityChoiceActivityRadioGroup->title());
    for (const QString& caption : ActivityChoiceActivityRadioGroup->Items())
        widest = std::max(widest, metrics.horizontalAdvance(caption));
    const int needed = widest + 45 + 40;
    ActivityChoiceActivityRadioGroup->setMinimumWidth(needed);
    if (parentWidget())
        parentWidget()->setMinimumWidth(std::max(parentWidget()->minimumWidth(), needed));
    // SetupActivityRadioButtons puts this value into the member filters, so the list has to be
    // filled before the buttons are set up.
    LocalCode = SelectOne(TCustDuesActivityDataForm::DatabaseAlias(),
                          QStringLiteral("Select Option_Value from Option_Value where Option_Code = 'LocalNumber'"))
                    .toString();
}

void TCustomActivityChoiceForm::ApplyRoleRightsToItems() {
    QStringList captions = ActivityChoiceActivityRadioGroup->Items();
    QList<int> denied;
    // Goes from the last item down, so a removal does not shift items still to be visited. The
    // indexes in denied all lie above i and move down by one with each removal: of A, B, C, D with
    // D disabled and B hidden, denied holds 3, then 2 once B is gone, which is D's new place.
    for (int i = int(captions.size()) - 1; i >= 0; --i) {
        const int flags = RoleItemRights ? RoleItemRights(captions[i]) : -1;
        if (flags == -1)
            continue;
        if (IsFlagSet(flags, rbHidden)) {
            captions.removeAt(i);
            itemCodes_.removeAt(i);
            for (int& d : denied)
                --d;
        } else if (IsFlagSet(flags, rbDisabled)) {
            denied << i;
        }
    }
    // The states are set only after the items are final. Every item starts enabled and the denied
    // ones are marked last; SetupActivityRadioButtons later leaves kDeniedToRole alone, so a
    // role's denial outlasts a change of member.
    ActivityChoiceActivityRadioGroup->SetItems(captions);
    for (int i = 0; i < captions.size(); ++i)
        ActivityChoiceActivityRadioGroup->SetItemState(i, kEnabled);
    for (int i : denied)
        ActivityChoiceActivityRadioGroup->SetItemState(i, kDeniedToRole);
}

// Enables each button whose filter the current member passes. For a saved transaction every button
// not denied to the role is disabled, since its activity can no longer be exchanged. LocalCode and
// itemCodes_ must have been filled by FillRadioButtonList.
void TCustomActivityChoiceForm::SetupActivityRadioButtons(bool isNewTransaction, bool /*readOnly*/) {
    TtvnRadioGroup& group = *ActivityChoiceActivityRadioGroup;
    // Declared outside the try so that the handler can name the filter being tested when the
    // failure came.
    QString filter;
    // The help texts the rules gave last time go again.
    ruleHelp_.clear();
    try {
        for (int i = 0; i < itemCodes_.size(); ++i) {
            if (group.ItemState(i) == kDeniedToRole)
                continue;
            if (!LocateActivity(itemCodes_[i]) || !isNewTransaction) {
                group.SetItemState(i, kDisabled);
                continue;
            }
            TDataSet& type = ActivityTypes();
            filter = MemberQueryFilter(Text(type, "QUERY_STATEMENT"), LocalCode);
            const int flags = type.FieldByName(QStringLiteral("FLAGS"))->AsInteger();
            TClientDataSet& member = MemberDataset();
            // The order matters: the filter is tested only when the member data set is open and on
            // a row. A read-only member row disables the button even when the filter passes.
            bool enabled = OnRow(&member) && MemberPasses(member, filter) && !member.ReadOnly();
            if (ActivityDisabledForMember(flags))
                enabled = false;
            group.SetItemState(i, enabled ? kEnabled : kDisabled);
        }
    } catch (const std::exception& e) {
        const QString message = ExceptionMessage(e);
        if (message.contains(QLatin1String("aggregate"), Qt::CaseInsensitive))
            module_.Tell(TDuesNote::Error, QStringLiteral("Aggregate problem in filter ") + filter);
        // The loop may have stopped halfway, with later buttons still in the state of the last
        // member. All are disabled except those denied to the role, and the exception goes on to
        // the caller, which reports it.
        for (int i = 0; i < itemCodes_.size(); ++i)
            if (group.ItemState(i) != kDeniedToRole)
                group.SetItemState(i, kDisabled);
        throw;
    }
}

// False as well when there is no transaction row or it has no SavedTrans field; the activity is
// then treated as new and gets defaults.
bool TCustomActivityChoiceForm::CurrentActivityIsPosted() {
    // The transaction row's SavedTrans: it was saved once.
    TDataSet* transaction = handOver_.TransactionDataset;
    if (!OnRow(transaction))
        return false;
    TField* saved = transaction->FindField(QStringLiteral("SavedTrans"));
    return saved && saved->AsBoolean();
}

// A posted activity passes at once, because the buttons of a saved transaction are disabled and
// would otherwise keep it from being shown again. A code without a button also passes, as the
// index is then -1 and there is no state to refuse it.
bool TCustomActivityChoiceForm::ActivityButtonEnabled(const QString& activityCode) {
    if (CurrentActivityIsPosted())
        return true;
    const int index = int(itemCodes_.indexOf(activityCode));
    return index < 0 || ActivityChoiceActivityRadioGroup->ItemState(index) == kEnabled;
}

// Searches from the bottom, so the enabled activity with the highest button number is the
// fallback. With states enabled, enabled, disabled it returns the second code; with none enabled,
// kNoActivityCode.
QString TCustomActivityChoiceForm::GetLastEnabledActivityCode() {
    for (int i = int(itemCodes_.size()) - 1; i >= 0; --i)
        if (ActivityChoiceActivityRadioGroup->ItemState(i) == kEnabled)
            return itemCodes_[i];
    return kNoActivityCode;
}

bool TCustomActivityChoiceForm::GetActivityLocked() { return form_ && form_->Locked(); }

QString TCustomActivityChoiceForm::GetActivityFormName() { return Text(ActivityTypes(), "FORM_NAME"); }

// Both parts receive the whole code. SetupActivity may afterwards replace the main code with a
// fallback, while the sub code keeps what was asked for.
void TCustomActivityChoiceForm::SplitActivityCode(const QString& activityCode, QString& subActivityCode,
                                                  QString& mainCode) {
    subActivityCode = activityCode;
    mainCode = activityCode;
}

// The member's status decides the default. Without a member row the result is empty, and so the
// caller must be ready for an empty code.
QString TCustomActivityChoiceForm::GetDefaultActivity() {
    TDataSet* member = handOver_.MemberDataset;
    if (!OnRow(member))
        return {};
    const QString status = Text(*member, "MEMBER_STATUS_CODE");
    // The status look-up the module handed over; a module that has none leaves it to the table.
    if (TDataSet* statuses = handOver_.StatusLookupDataSet) {
        if (!statuses->Active())
            statuses->Open();
        return statuses->Lookup(QStringLiteral("MEMBER_STATUS_CODE"), status, QStringLiteral("DEFAULT_ACTIVITY_CODE"))
            .toString()
            .trimmed();
    }
    return SelectOne(TCustDuesActivityDataForm::DatabaseAlias(),
                     QStringLiteral("select DEFAULT_ACTIVITY_CODE from MEMBER_STATUS_CODE where MEMBER_STATUS_CODE = "
                                    ":STATUS"),
                     {{QStringLiteral("STATUS"), status}})
        .toString()
        .trimmed();
}

// --- setting up an activity

void TCustomActivityChoiceForm::CloseAndFreeActivityForm() {
    if (!form_)
        return;
    // The form is told first and asked about the Payment tab while it still exists; only then is
    // it hidden and deleted.
    form_->FormClosing();
    // A form that kept the person on the Activity tab lets go as it closes.
    if (form_->DenyingPaymentTab())
        screen_.SetDenyPaymentTab(false);
    form_->hide();
    form_.reset();
}

void TCustomActivityChoiceForm::SetDenyPaymentTab(bool deny) { screen_.SetDenyPaymentTab(deny); }

bool TCustomActivityChoiceForm::DenyPaymentTab() const { return screen_.DenyPaymentTab(); }

void TCustomActivityChoiceForm::ShowActivityTab() { screen_.ShowPage(QStringLiteral("ActivitySheet")); }

// Replaces the current form with one for the given code. With enforceActivityAllowed a disabled
// activity gives way to the last enabled one; without it the code is taken as it is, which the
// filler needs. With doAfterShow false the caller runs AfterShow itself.
void TCustomActivityChoiceForm::SetupActivity(const QString& activityCode, bool readOnly, bool enforceActivityAllowed,
                                              bool doAfterShow) {
    if (form_) {
        DebugLine(QStringLiteral("Closing activity form"));
        CloseAndFreeActivityForm();
    }
    // Forgets a read-only wish of the last activity. A caller that wants the screen read-only for
    // this one must say so after this call, or the wish is lost here.
    screenReadOnly_ = false;
    // CreateActivityForm narrows these rows to one activity. Pending changes are cancelled first,
    // so that the next narrowing does not start from what the last one left.
    if (TClientDataSet& requirements = RequirementsCDS(); requirements.Active())
        requirements.CancelUpdates();
    charges_.UnitChargeAmount.clear();
    SplitActivityCode(activityCode, CurrentSubActivityCode, CurrentActivityCode);
    TDataSet& batch = BatchDataset();
    CurrentBatchPeriod = batch.Active() ? batch.FieldByName(QStringLiteral("BATCH_PERIOD"))->AsDate() : QDate();
    charges_.CurrentBatchPeriod = CurrentBatchPeriod;
    QString warning;
    if (enforceActivityAllowed && !ActivityButtonEnabled(CurrentActivityCode)) {
        // The warning is only kept here and told at the very end, when the replacement form is
        // already on the screen.
        warning = DefaultActivityNotAvailableText();
        CurrentActivityCode = GetLastEnabledActivityCode();
        if (CurrentActivityCode == kNoActivityCode) {
            // With no enabled button there is nothing to fall back to. The exception leaves
            // without a form; the two-argument SetupActivity catches it and puts up the filler.
            SetDuesFormReadOnly(true);
            throw dues::EDuesError(QStringLiteral("There are no activities available for your role for this member."));
        }
    }
    // Set after the fallback above, so the charge rules work with the activity that is really
    // created.
    charges_.CurrentActivityCode = CurrentActivityCode;
    DebugLine(QStringLiteral("Creating activity form"));
    form_.reset(CreateActivityForm(CurrentActivityCode, readOnly));
    if (CurrentActivityIsPosted()) {
        DebugLine(QStringLiteral("Load Last Data"));
        form_->LoadLastData();
    } else {
        DebugLine(QStringLiteral("not current activity posted"));
        TDataSet& transaction = TransactionDataset();
        // Fields can be written only in edit or insert state; a row already being edited is left
        // as it is.
        if (!transaction.IsEditing())
            transaction.Edit();
        transaction.FieldByName(QStringLiteral("ACTIVITY_CODE"))->SetAsString(CurrentActivityCode);
        if (LocateActivity(CurrentActivityCode))
            transaction.FieldByName(QStringLiteral("DISPLAY_CODE"))->SetValue(
                ActivityTypes().FieldByName(QStringLiteral("DISPLAY_CODE"))->Value());
        // The last working day of the batch's period.
        const auto& workingDay = handOver_.GetFirstOrLastWorkingDayofPeriodFunction;
        // Without the handed-over function the batch period's own date is used. The date is set
        // before LoadDefaults, so the defaults can build on it.
        form_->SetCurrentEffectiveDuesDate(workingDay ? workingDay(false, CurrentBatchPeriod) : CurrentBatchPeriod);
        DebugLine(QStringLiteral("Load Defaults"));
        form_->LoadDefaults();
        DebugLine(QStringLiteral("Done Load Defaults"));
    }
    // Marks the button by CurrentActivityCode, so after a fallback the group shows the activity in
    // use and not the one asked for.
    SelectCurrentActivityButton();
    screen_.ActivityDisplayPanel->setText(
        QStringLiteral(" ") + (LocateActivity(CurrentActivityCode) ? Text(ActivityTypes(), "DESCRIPTION") : QString()));
    // The role's rights on the form: kept, or cleared for an activity the international office is
    // told of (its display code), or always cleared, as the form asks.
    if (TtvnDatabase* db = FindApplicationDatabase()) {
        // Mode 2 gives true whatever the activity. Mode 1 gives true for a display code such as
        // "X" and false for an empty one. Any other mode gives false.
        const int mode = form_->GetClearSecurity();
        const bool reported = LocateActivity(CurrentActivityCode) && !Text(ActivityTypes(), "DISPLAY_CODE").isEmpty();
        DebugLine(QStringLiteral("Clearing security"));
        db->SetDataControls(form_.get(), mode == 2 || (mode == 1 && reported));
        DebugLine(QStringLiteral("Done Clearing security"));
    }
    DebugLine(QStringLiteral("Showing Activity form"));
    if (ActivityParentControl && ActivityParentControl->layout())
        ActivityParentControl->layout()->addWidget(form_.get());
    form_->show();
    // The click handler passes false and calls AfterShow after it has recalculated and refreshed
    // the charges, so that it does not run twice.
    if (doAfterShow && !readOnly)
        form_->AfterShow();
    if (!warning.isEmpty())
        module_.Tell(TDuesNote::Warning, warning);
}

// Clicks are switched off while the index is set; otherwise the change could count as a choice and
// set up the activity again. A code without a button gives index -1, which leaves no button
// selected.
void TCustomActivityChoiceForm::SelectCurrentActivityButton() {
    TtvnRadioGroup& group = *ActivityChoiceActivityRadioGroup;
    group.DisableClicks(true);
    group.SetItemIndex(int(itemCodes_.indexOf(CurrentActivityCode)));
    group.DisableClicks(false);
}

// Builds one of three forms: the bare one for a payment activity without a row, the one registered
// under the row's FORM_NAME, or the filler for kNoActivityCode. The caller owns the result. Until
// the release at the end the unique_ptr holds it, so an exception in between deletes the form.
TCustomActivityForm* TCustomActivityChoiceForm::CreateActivityForm(const QString& activityCode, bool readOnly) {
    QWidget* parent = ActivityParentControl ? ActivityParentControl : this;
    std::unique_ptr<TCustomActivityForm> form;
    bool locked = readOnly;
    if (activityCode != kNoActivityCode && !LocateActivity(activityCode) &&
        activityCode == module_.GetPaymentTransactionCode()) {
        // An office without a row for the payment activity still takes payments: the bare form.
        form = std::make_unique<TCustomActivityForm>(parent);
    } else if (activityCode != kNoActivityCode) {
        if (!LocateActivity(activityCode))
            throw dues::EDuesError(QStringLiteral("Activity Type Information not found for : ") + activityCode);
        // Reads the row that LocateActivity has just found, so nothing may move the activity types
        // in between.
        const QString name = GetActivityFormName();
        const TActivityFormFactory* factory = FindActivityFormClass(name);
        try {
            if (!factory)
                throw dues::EDuesError(QStringLiteral("FormType %1 not found.").arg(name));
            form.reset((*factory)(parent));
        } catch (const std::exception& e) {
            // A missing factory throws this very text, which is then passed on once. Any other
            // failure is appended: a constructor failing with "x" gives "FormType F not found. x".
            const QString message = QStringLiteral("FormType %1 not found.").arg(name);
            module_.Tell(TDuesNote::Error, message);
            throw dues::EDuesError(ExceptionMessage(e) == message ? message : message + QStringLiteral(" ") + ExceptionMessage(e));
        }
    } else {
        form = std::make_unique<TCustomActivityForm>(parent);
        form->EffectiveDatePicker->hide();
        form->DatePickerLabel->hide();
        form->FillerActivityLabel->setFixedWidth(250);
        form->FillerActivityLabel->setText(DefaultActivityNotAvailableText());
        form->FillerActivityLabel->show();
        // The filler carries no activity, so it closes the Payment tab and is locked even when the
        // caller did not ask for read-only.
        screen_.SetDenyPaymentTab(true);
        locked = true;
    }
    // The pointer back, the batch period and the lock are set before AfterCreate, so the form can
    // use them there. Locked is asked again afterwards, and only an unlocked form has the
    // requirements narrowed to its activity and member.
    form->LocalActivityChoiceForm = this;
    form->BatchPeriod = CurrentBatchPeriod;
    form->SetLocked(locked);
    form->AfterCreate();
    if (!form->Locked() && RequirementsCDS().Active() && MemberDataset().Active())
        NarrowRequirements(RequirementsCDS(), activityCode, MemberDataset());
    return form.release();
}

// --- the clicks

void TCustomActivityChoiceForm::ActivityChoiceActivityRadioGroupClick() {
    TtvnRadioGroup& group = *ActivityChoiceActivityRadioGroup;
    const int index = group.ItemIndex();
    // An index outside the list gives an empty code, which fails below as "No Activity Specified"
    // and so ends in the payment activity.
    QString code = index >= 0 && index < itemCodes_.size() ? itemCodes_[index] : QString();
    try {
        // Unsaved changes of any activity are lost with the change: ask first.
        if (code != CurrentActivityCode && ChangesMadeSomewhere(false) &&
            !module_.Ask(TDuesQuestion::DiscardActivityChanges,
                         QStringLiteral("The changes you made in this transaction will be lost if you change the "
                                        "activity type.\r\rProceed?"))) {
            // The group already shows the new choice when the click arrives; a "no" puts the mark
            // back on the activity still in place.
            SelectCurrentActivityButton();
            return;
        }
        // Runs while the old form still exists, since that form must undo its own effects before
        // SetupActivity replaces it.
        CancelActivityChanges(false);
        SetDuesFormReadOnly(false);
        if (code.isEmpty() || !LocateActivity(code))
            throw dues::EDuesError(QStringLiteral("No Activity Specified for ") + group.title());
        SetupActivity(code, false, true, false);
        Recalc();
        screen_.RefreshCharges();
        if (form_) {
            QWidget* target = form_.get();
            // Focus is set once control is back in the event loop. The form is also the timer's
            // context, so if it is deleted first the call is dropped and does not reach a dead
            // widget.
            QTimer::singleShot(0, target, [target] { target->setFocus(); });
            if (form_->isVisible())
                form_->AfterShow();
        }
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // A failed activity must not leave the screen without a form, so a payment activity is
        // tried in its place. That attempt has its own handler: a second failure is told, not
        // thrown out of the click.
        module_.Tell(TDuesNote::Error, QStringLiteral("An error occurred while trying to create activity \"%1\" .\r"
                                                      "The error was: \"%2.\"\rA Payment activity will be created instead.")
                                           .arg(code, ExceptionMessage(e)));
        try {
            CancelActivityChanges(false);
            SetupActivity(module_.GetPaymentTransactionCode(), false, true, true);
        } catch (const std::exception& again) {
            module_.Tell(TDuesNote::Error, ExceptionMessage(again));
        }
        screen_.RefreshCharges();
    }
}

void TCustomActivityChoiceForm::ActivityChoiceActivityRadioGroupButtonClick() {
    TtvnRadioGroup& group = *ActivityChoiceActivityRadioGroup;
    const int index = group.ButtonItemIndex();
    QString text;
    // A posted activity comes first, because then the buttons are disabled on its account and a
    // rule's help text would give the wrong reason.
    if (CurrentActivityIsPosted())
        text = QStringLiteral("The current activity must be deleted before another activity can be chosen.  ");
    else if (group.ItemState(index) == kDeniedToRole)
        text = QStringLiteral("The current role cannot create this activity");
    else if (index >= 0 && index < itemCodes_.size())
        text = HelpCaption(itemCodes_[index]);
    if (text.isEmpty())
        text = QStringLiteral("No requirements have been stipulated for this activity");
    module_.Tell(TDuesNote::Information, text);
}

// --- the activity protocol

void TCustomActivityChoiceForm::CancelActivityChanges(bool reverting) {
    // Throws away what the activity did: the form undoes its effects, open edits are cancelled,
    // then the other changes and the module's cache are reverted. Payments are recalculated and
    // the charges refreshed last, so both see the reverted rows.
    if (!form_)
        return;
    // Skipped when reverting, because RevertCurrentActivity has already called RevertingActivity
    // and the form stays in use.
    if (!reverting)
        form_->DeletingActivity();
    // A charge or member edit still open goes with the rest.
    for (TDataSet* rows : {handOver_.UnpaidChargeDataset, handOver_.PaidChargeDataset, handOver_.MemberDataset,
                           handOver_.PaymentDataset})
        if (rows && rows->Active() && rows->IsEditing())
            rows->Cancel();
    ChangesMadeSomewhere(true);
    module_.RevertCachedChanges();
    if (handOver_.PaymentDataset && handOver_.PaymentDataset->Active())
        Recalc();
    screen_.RefreshCharges();
}

// Keeps the form and reloads it, unlike a change of activity: a posted one gets its saved data
// back, a new one its defaults.
void TCustomActivityChoiceForm::RevertCurrentActivity() {
    if (!form_)
        return;
    form_->RevertingActivity();
    CancelActivityChanges(true);
    if (CurrentActivityIsPosted())
        form_->LoadLastData();
    else
        form_->LoadDefaults();
}

void TCustomActivityChoiceForm::CreateRequiredCharges(bool checkPreload) { charges_.CreateRequiredCharges(checkPreload); }

void TCustomActivityChoiceForm::ShakeFocus() {
    if (form_)
        form_->ShakeFocus();
}

// False without a form, as is PostMemberChanges, so BeforeWrite refuses a save when no activity is
// set up.
bool TCustomActivityChoiceForm::ValidateActivity() { return form_ && form_->ValidateActivity(); }

void TCustomActivityChoiceForm::DeletingActivity() {
    if (form_)
        form_->DeletingActivity();
}

void TCustomActivityChoiceForm::BeforeSave() {
    if (form_)
        form_->BeforeSave();
}

void TCustomActivityChoiceForm::AfterSave() {
    if (form_)
        form_->AfterSave();
}

bool TCustomActivityChoiceForm::PostMemberChanges() { return form_ && form_->PostMemberChanges(); }

// --- IDuesActivityChoice

void TCustomActivityChoiceForm::SetupActivity(const QString& activityCode, bool readOnly) {
    // A stored filter the data layer cannot read leaves the buttons disabled and is reported.
    try {
        // The list is filled once and kept; afterwards only the states change with the member.
        // This step has its own handler, so a bad filter does not stop the activity itself from
        // being set up.
        if (itemCodes_.isEmpty())
            FillRadioButtonList();
        SetupActivityRadioButtons(!CurrentActivityIsPosted(), readOnly);
    } catch (const std::exception& e) {
        module_.Tell(TDuesNote::Error, ExceptionMessage(e));
    }
    try {
        SetupActivity(activityCode, readOnly, true, true);
    } catch (const dues::EDuesError& e) {
        // While some activity is enabled the error had another cause, such as a missing form type,
        // and is the caller's to handle.
        if (GetLastEnabledActivityCode() != kNoActivityCode)
            throw;
        // Nothing is allowed for this member: the filler, on a read-only screen.
        module_.Tell(TDuesNote::Error, ExceptionMessage(e));
        // Enforcement is off here, since with it the filler could run into the same refusal. The
        // read-only call has to follow, because SetupActivity clears screenReadOnly_.
        SetupActivity(kNoActivityCode, true, false, false);
        SetDuesFormReadOnly(true);
    }
}

// Returns false to stop the save. VerifyRequirements gives no result that is looked at, so it can
// stop the save only by throwing. Member changes are posted only after validation has passed.
bool TCustomActivityChoiceForm::BeforeWrite() {
    BeforeSave();
    ShakeFocus();
    charges_.VerifyRequirements();
    if (!ValidateActivity() || !PostMemberChanges())
        return false;
    // What the activity left in edit goes into the rows the save writes.
    for (TDataSet* rows : {handOver_.MemberDataset, handOver_.ActivityDetailDataset, handOver_.LastActivityDataset})
        if (rows && rows->Active())
            rows->CheckBrowseMode();
    return true;
}

void TCustomActivityChoiceForm::AfterWrite() {
    // The transaction is saved now, so false disables every button not denied to the role, and no
    // member filter is evaluated.
    SetupActivityRadioButtons(false, false);
    AfterSave();
    ShowLastActivities();
}

void TCustomActivityChoiceForm::ShowLastActivities() {
    // The display is a help beside the activity: a database without the kinds shows none.
    try {
        if (TDataSet* member = handOver_.MemberDataset; OnRow(member))
            LastActivityDisplayDataset.ShowMember(member->FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger());
    } catch (const std::exception& e) {
        // Goes to the debug log only, so a failed display does not break off the save or the
        // opening that called for it.
        DebugLine(QStringLiteral("Last activities not shown: ") + ExceptionMessage(e));
    }
}

void TCustomActivityChoiceForm::BeforeDelete(bool saved) {
    // An unsaved activity skips the charge clean-up; its effects on the form and the paid-through
    // date are undone either way.
    if (saved)
        charges_.CleanupActivityCharges();
    UndoActivityEffects();
}

void TCustomActivityChoiceForm::UndoReversedActivity() { UndoActivityEffects(); }

// Shared by deleting and reversing. The form first undoes its own work, then puts the paid-through
// date back to what it was before the activity.
void TCustomActivityChoiceForm::UndoActivityEffects() {
    DeletingActivity();
    if (form_)
        form_->ResetPaidThruToBeforeActivity();
}

// --- IActivityChooser

void TCustomActivityChoiceForm::LeavingActivityTab() {
    if (form_)
        form_->DeActivating();
}

void TCustomActivityChoiceForm::EnteringActivityTab() {
    if (form_)
        form_->Activating();
}

void TCustomActivityChoiceForm::SetActivityLocked(bool locked) {
    if (form_)
        form_->SetLocked(locked);
}

bool TCustomActivityChoiceForm::ActivityLocked() const { return form_ && form_->Locked(); }

// Brings buttons and display in line with the row now open, and closes the form when there is
// none. It creates no form; that is left to SetupActivity.
void TCustomActivityChoiceForm::TransactionOpened() {
    if (!OnRow(handOver_.TransactionDataset)) {
        CloseAndFreeActivityForm();
        return;
    }
    ShowLastActivities();
    // A stored filter the data layer cannot read leaves every button disabled and says so.
    try {
        if (itemCodes_.isEmpty())
            FillRadioButtonList();
        SetupActivityRadioButtons(!CurrentActivityIsPosted(), false);
    } catch (const std::exception& e) {
        module_.Tell(TDuesNote::Error, ExceptionMessage(e));
    }
    SelectCurrentActivityButton();
    // The screen's own read-only rule ran since the activity asked for a read-only screen (the filler
    // of a member who may have nothing, an exported transaction): the activity's word stands.
    if (screenReadOnly_)
        screen_.SetFormReadOnly(true);
    // The denial is set again for the filler and for a form that still holds the person on its
    // tab. It is not lifted here; CloseAndFreeActivityForm does that for a form that denied the
    // tab.
    if (form_ && (CurrentActivityCode == kNoActivityCode || form_->DenyingPaymentTab()))
        screen_.SetDenyPaymentTab(true);
}

void TCustomActivityChoiceForm::ResizeToPanel(const QSize& size) { resize(size); }

void TCustomActivityChoiceForm::ResizeActivityForm(const QSize& size) {
    if (form_)
        form_->resize(size);
}


