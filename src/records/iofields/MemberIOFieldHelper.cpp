/*
 * Turns clicks, keys and menu commands on the member screen's read-only edits into dialog runs,
 * and carries the result into the member's datasets and audit records. A run compares the row read
 * before the dialog with the row it returns and copies the differences into the datasets. It then
 * either writes the overrides itself or parks them in `pending_` and presses Save. During a save
 * the screen calls back in a fixed order: IMHBeforeAllDatasetUpdates fills `facts_`,
 * IMHMakeIOCompatibleActivity stamps from them, WritePendingOverrides writes the parked overrides,
 * and SaveEnded drops them. The SSN, mock number and state handlers edit the member row directly.
 */
#include "records/iofields/MemberIOFieldHelper.h"

#include "components/edits/DBPictureEdit.h"
#include "components/prompts/ValidatedPopup.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/genutil/GenUtilSSNLookup.h"
#include "platform/data/Field.h"
#include "platform/data/Money.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/entry/RecordScreenHost.h"
#include "records/helper/CustORVUMemberHelperForm.h"
#include "records/iofields/IOFieldChange.h"
#include "records/member/MemberRecord.h"
#include "records/member/ORVUExpMemberForm.h"
#include "records/options/RecordsOptions.h"
#include "shell/audit/OVAudit.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/NotInThisBuild.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>

using namespace MemberIORules;

namespace {
// The controls of the IO fields, read-only on the member screen.
const char* const kIOFieldEdits[] = {"CardNumberEdit", "LocalCodeEdit", "TypeEdit", "StatusEdit", "InitiationEdit"};

// A closed or empty dataset and an unknown field all give an invalid QVariant, so callers can read
// any of the three datasets without checking them first.
QVariant FieldValue(TDataSet& dataSet, const char* name) {
    if (!dataSet.Active() || dataSet.IsEmpty())
        return {};
    TField* field = dataSet.FindField(QString::fromLatin1(name));
    return field ? field->Value() : QVariant();
}

// A missing amount comes back as a null variant typed as TMoney, not as zero, so "no amount" and
// "0.00" stay distinguishable.
QVariant MoneyValue(TDataSet& dataSet, const char* name) {
    const QVariant value = FieldValue(dataSet, name);
    if (value.isNull() || !value.isValid())
        return QVariant(QMetaType::fromType<TMoney>());
    // FieldByName is reached only after FieldValue found a value, so the field exists here.
    // AsCurrency gives the row a TMoney whatever type the field's own variant has.
    return QVariant::fromValue(dataSet.FieldByName(QString::fromLatin1(name))->AsCurrency());
}

// Works like MoneyValue for dates: a null QDate for a missing value, and otherwise the day alone,
// with any time of day dropped.
QVariant DateValue(TDataSet& dataSet, const char* name) {
    const QVariant value = FieldValue(dataSet, name);
    if (value.isNull() || !value.isValid())
        return QVariant(QMetaType::fromType<QDate>());
    return value.toDate();
}

// The inactive reason asked on the dialog's own reason list.
class TReasonPrompt : public IIOFieldChangeHost {
public:
    explicit TReasonPrompt(QComboBox* reasons) : reasons_(reasons) {}
    // `reason` is both the suggestion and the answer. It is overwritten only when the popup is
    // accepted; after a cancel it keeps its text and the false result makes PlanIOFieldChange
    // return an empty plan.
    bool AskInactiveReason(QString& reason) override {
        TfrmValidatedPopup popup;
        popup.setWindowTitle(QStringLiteral("Enter Inactive Reason"));
        // A stored reason that is no longer in the list is not preselected; findText gives -1 for
        // it and the combo keeps its current entry.
        if (!reason.isEmpty() && reasons_->findText(reason) >= 0)
            reasons_->setCurrentText(reason);
        reasons_->show();
        popup.AddQuestion(QStringLiteral("Enter Inactive Reason: "), reasons_);
        if (popup.ShowModal() != QDialog::Accepted)
            return false;
        reason = reasons_->currentText();
        return true;
    }

private:
    // Borrowed from the dialog, so the prompt must not outlive it.
    QComboBox* reasons_;
};
}  // namespace

TMemberIOFieldHelper::TMemberIOFieldHelper(TCustORVUMemberHelperForm& helper, TORVUExpMemberForm& form)
    : helper_(helper), form_(form) {
    // The default runs the dialog modally; a replacement must return QDialog::Accepted for the run
    // to go on.
    ShowDialog = [](TIOFieldChangeDlg& dialog) { return dialog.exec(); };
}

// Call it once, while MemberOtherBDS is still closed. A second call would create further actions
// and connect the handlers twice, so one editingFinished would run its check two times.
void TMemberIOFieldHelper::Wire() {
    EditReadOnlyFields1 = new QAction(QStringLiteral("Edit Read-Only Fields"), &form_);
    EditReadOnlyFields1->setObjectName(QStringLiteral("EditReadOnlyFields1"));
    form_.EditReadOnlyFields1 = EditReadOnlyFields1;
    connect(EditReadOnlyFields1, &QAction::triggered, this, [this] {
        // All read-only edits share this one action, so the focused widget tells which edit the
        // command was meant for. Only the credit balance is treated differently.
        QWidget* focused = form_.focusWidget();
        IMHEditReadOnlyFields1Click(focused && focused->objectName() == QLatin1String("CreditBalanceEdit"));
    });
    ChangeMemberInfoToPaidThru = new QAction(QStringLiteral("Change Paid Thru Dates..."), &form_);
    ChangeMemberInfoToPaidThru->setObjectName(QStringLiteral("ChangeMemberInfoToPaidThru"));
    connect(ChangeMemberInfoToPaidThru, &QAction::triggered, this,
            [this] { IMHMoveToActivity(QStringLiteral("CN"), QStringLiteral("P")); });
    QList<TDBPictureEdit*> readOnly;
    for (const char* name : kIOFieldEdits)
        if (auto* edit = form_.findChild<TDBPictureEdit*>(QString::fromLatin1(name)))
            readOnly.append(edit);
    // These edits are members of the form and may be null, while the ones above are looked up by
    // object name; either kind is left out when the screen lacks it.
    for (TDBPictureEdit* edit : {form_.BasicPaidThruDBEdit, form_.WorkPaidThruDBEdit, form_.DBCountEdit, form_.InitFeeEdit,
                                 form_.DiffFeeEdit})
        if (edit)
            readOnly.append(edit);
    if (auto* credit = form_.findChild<TDBPictureEdit*>(QStringLiteral("CreditBalanceEdit")))
        readOnly.append(credit);
    for (TDBPictureEdit* edit : readOnly) {
        edit->SetReadOnly(true);
        edit->addAction(EditReadOnlyFields1);
        if (edit == form_.BasicPaidThruDBEdit || edit == form_.WorkPaidThruDBEdit)
            edit->addAction(ChangeMemberInfoToPaidThru);
        // With this policy Qt builds the context menu from the widget's own actions, so the order
        // of the addAction calls is the order of the menu.
        edit->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    // The IO trigger date, shown beside the pension dates.
    if (!form_.MemberOtherBDS->Active() && !form_.MemberOtherBDS->FindField(QStringLiteral("IO_Trigger_Date"))) {
        // The calculated field and its handler are set up together, and only while the dataset is
        // closed and has no such field yet. IMHMemberOtherBDSCalcFields looks the field up by name
        // and depends on it being there.
        form_.MemberOtherBDS->AddField<TDateField>(QStringLiteral("IO_Trigger_Date"), fkCalculated);
        form_.MemberOtherBDS->OnCalcFields = [this](TDataSet& dataSet) { IMHMemberOtherBDSCalcFields(dataSet); };
    }
    if (auto* card = form_.findChild<TDBPictureEdit*>(QStringLiteral("CardNumberEdit")))
        card->installEventFilter(this);
    for (const char* name : {"CreditBalanceEdit", "InitiationEdit"})
        if (auto* edit = form_.findChild<TDBPictureEdit*>(QString::fromLatin1(name)))
            edit->installEventFilter(this);
    // With encrypted SSNs neither the mock number command nor the check on leaving the edit is
    // attached.
    if (!RecordScreenHost().EncryptedSSN() && form_.SSNEdit) {
        GenerateMockSSN1 = new QAction(QStringLiteral("Generate Mock SSN"), form_.SSNEdit);
        GenerateMockSSN1->setObjectName(QStringLiteral("GenerateMockSSN1"));
        connect(GenerateMockSSN1, &QAction::triggered, this, [this] { IMHGenerateMockSSN1Click(); });
        form_.SSNEdit->addAction(GenerateMockSSN1);
        form_.SSNEdit->setContextMenuPolicy(Qt::ActionsContextMenu);
        connect(form_.SSNEdit, &QLineEdit::editingFinished, this, [this] { IMHValidateSSN(); });
    }
    if (auto* state = form_.findChild<TDBPictureEdit*>(QStringLiteral("StateEdit"))) {
        state->installEventFilter(this);
        connect(state, &QLineEdit::editingFinished, this, [this, state] {
            // A state chosen anew (other than the one the edit was entered with) decides the country.
            const QString chosen = state->text().trimmed();
            // QLineEdit emits editingFinished on Enter and again when focus leaves. Entered with
            // "NY" and changed to "ON", the first signal stores "ON" and sets the country; the
            // second finds the same text and does nothing, so a country corrected by hand in
            // between is not overwritten.
            if (!state->isReadOnly() && chosen != stateOnEntry_) {
                stateOnEntry_ = chosen;
                IMHStateLookupComboCloseUp(chosen);
            }
        });
    }
}

// Returning true swallows the event before the edit sees it; returning false or the base result
// lets it through. The casts below rely on Wire installing this filter on TDBPictureEdit controls
// only.
bool TMemberIOFieldHelper::eventFilter(QObject* watched, QEvent* event) {
    // Remembers the state the edit is entered with; the editingFinished handler compares against
    // it.
    if (event->type() == QEvent::FocusIn && watched->objectName() == QLatin1String("StateEdit"))
        stateOnEntry_ = static_cast<QLineEdit*>(watched)->text().trimmed();
    if (event->type() == QEvent::KeyPress && watched->objectName() == QLatin1String("CardNumberEdit")) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tab and Backtab pass through, so the keyboard can still move past the edit without
        // opening the dialog.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        IMHCardNumberEditKeyPress();
        return true;
    }
    const bool onCredit = watched->objectName() == QLatin1String("CreditBalanceEdit");
    if (event->type() == QEvent::KeyPress && onCredit) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys that produce no text, such as the arrows, pass as well, so the caret can be moved
        // without bringing up the message.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->text().isEmpty())
            return false;
        IMHCreditDebitEditKeyPress();
        return true;
    }
    // A click is the left button let go over the edit (the right button opens its menu).
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* edit = static_cast<QWidget*>(watched);
        // The release has to fall inside the edit, so pressing on it and dragging away before
        // letting go starts nothing. The event is not swallowed; the edit still gets its own
        // release.
        if (mouse->button() == Qt::LeftButton && edit->rect().contains(mouse->position().toPoint())) {
            if (onCredit)
                IMHCreditDebitEditClick();
            else if (watched->objectName() == QLatin1String("InitiationEdit"))
                IMHInitiationEdit();
        }
    }
    return QObject::eventFilter(watched, event);
}

void TMemberIOFieldHelper::IMHCardNumberEditKeyPress() {
    RunGuarded([this] { IMHMakeSpecialFieldChange(); });
}

void TMemberIOFieldHelper::IMHEditReadOnlyFields1Click(bool onCreditBalance) {
    if (onCreditBalance) {
        ShowCreditBalanceMessage();
        return;
    }
    IMHCardNumberEditKeyPress();
}

void TMemberIOFieldHelper::ShowCreditBalanceMessage() {
    ShowMessage(QStringLiteral("Account balance is calculated by the sum of all credit/debits recorded from member "
                               "payments.  To change the credit balance, create a payment for this member and enter "
                               "an amount in the \"amount received\" blank."));
}

void TMemberIOFieldHelper::IMHCreditDebitEditKeyPress() { ShowCreditBalanceMessage(); }

void TMemberIOFieldHelper::IMHCreditDebitEditClick() {
    RunGuarded([this] { IMHMoveToActivity(QStringLiteral("CN"), QStringLiteral("F")); });
}

void TMemberIOFieldHelper::IMHInitiationEdit() {
    RunGuarded([this] { IMHMoveToActivity(QStringLiteral("CN"), QStringLiteral("F")); });
}

// EAbort ends the command silently, as a deliberate stop. Other standard exceptions end in an
// error box, because Qt event handlers must not let exceptions escape.
void TMemberIOFieldHelper::RunGuarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, TMsgDlgButtons(mbOK));
    }
}

// Gathers one row from three datasets: the member, the union row and the charge status. Values of
// a closed dataset come out null or empty, so the charge status has to be open before this is
// called. PRIOR_INIT_PAID is the only entry whose column has another name, PRIOR_LOCAL_INIT_PAID.
TSpecialFieldRow TMemberIOFieldHelper::MemberRow() {
    TDataSet& member = *form_.MemberSDS;
    TDataSet& unionRow = *form_.MemberUnionBDS;
    TDataSet& status = *form_.MemberChargeStatusBDS;
    TSpecialFieldRow row;
    for (const char* name : {"CARD_NUMBER", "LOCAL_CODE", "MEMBER_TYPE_CODE", "MEMBER_STATUS_CODE"})
        row[QString::fromLatin1(name)] = FieldValue(member, name).toString();
    row[QStringLiteral("INITIATION_DATE")] = DateValue(member, "INITIATION_DATE");
    row[QStringLiteral("PRIOR_INIT_PAID")] = MoneyValue(unionRow, "PRIOR_LOCAL_INIT_PAID");
    row[QStringLiteral("INACTIVE_REASON")] = FieldValue(unionRow, "INACTIVE_REASON").toString();
    row[QStringLiteral("DUES_PAID_THRU_DATE")] = DateValue(status, "DUES_PAID_THRU_DATE");
    row[QStringLiteral("WORK_PAID_THRU_DATE")] = DateValue(status, "WORK_PAID_THRU_DATE");
    const QVariant count = FieldValue(status, "DB_COUNT");
    // toInt would turn a missing count into 0, so the null is kept as a typed null; a person
    // entering 0 where there was no count is then not mistaken for no change.
    row[QStringLiteral("DB_COUNT")] = count.isNull() || !count.isValid() ? QVariant(QMetaType::fromType<int>()) : QVariant(count.toInt());
    row[QStringLiteral("INIT_PAID")] = MoneyValue(status, "INIT_PAID");
    row[QStringLiteral("DIFF_PAID")] = MoneyValue(status, "DIFF_PAID");
    return row;
}

// Runs in a strict order: rights, saving open edits, loading the charge status, reading the row,
// the dialog, the plan, the writing. Each early return before the plan is applied leaves the
// datasets without any value from the dialog.
void TMemberIOFieldHelper::IMHMakeSpecialFieldChange() {
    // The rights of the user logged in now.
    if (!TMemberRights::ForCurrentUser().Full(TSecurityArea::Member))
        return;
    const int member = form_.CurrentMemberTableID();
    TDatabase* connection = form_.MainDatasetAssistant.Connection();
    if (member == MemberRecord::kNoMemberShown || !connection)
        return;
    // Open edits are saved first, so the row given to the dialog holds stored values and the later
    // save carries only this run's changes. Changes still there after the click mean the save did
    // not go through.
    if (form_.SaveButton->isEnabled()) {
        form_.SaveButton->click();
        if (form_.ChangesMadeSomewhere())
            return;  // the refused save keeps its changes; the dialog waits for them
    }
    if (!form_.MemberChargeStatusBDS->Active())
        helper_.IMHOpenChargeStatus();
    TIOFieldChangeDlg dialog(*connection, member, RecordScreenHost().LocalNumber(), &form_);
    helper_.BeforeShowIOFieldChangeDlg(&dialog);
    // This copy is the baseline of the comparison. It is taken after the save and after the charge
    // status is loaded; read any earlier, old or missing values would show up as changes.
    const TSpecialFieldRow given = MemberRow();
    dialog.SetSpecialFields(given);
    // Opens the dialog on the counterpart of the edit the person came from. Without a match in the
    // map the dialog keeps its own first focus.
    const QString focused = form_.focusWidget() ? form_.focusWidget()->objectName() : QString();
    const std::pair<const char*, QWidget*> focusMap[] = {
        {"CardNumberEdit", dialog.CardNumberEdit},   {"LocalCodeEdit", dialog.LocalEdit},
        {"TypeEdit", dialog.TypeComboBox},           {"StatusEdit", dialog.MemberStatusLookupCombo},
        {"BasicPaidThruDBEdit", dialog.DuesPdThruEdit}, {"InitFeeEdit", dialog.InitFeeEdit},
        {"DiffFeeEdit", dialog.DiffFeeEdit},         {"WorkPaidThruDBEdit", dialog.WorkPaidThruEdit},
        {"DBCountEdit", dialog.DBCountEdit},         {"InitiationEdit", dialog.InitiationDateEdit}};
    for (const auto& [name, control] : focusMap)
        if (focused == QLatin1String(name))
            control->setFocus();
    if (ShowDialog(dialog) != QDialog::Accepted)
        return;
    // The prompt uses a combo of the dialog, which still exists here because `dialog` is a local
    // that has only been closed, not destroyed.
    TReasonPrompt prompt(dialog.InvisibleInactiveCombo);
    const TIOFieldChangePlan plan = PlanIOFieldChange(given, dialog.SpecialFieldCDS(), dialog.Comment(), prompt);
    // Empty both when nothing differs and when the inactive reason was cancelled; either way
    // nothing has been touched yet.
    if (plan.IsEmpty())
        return;
    for (const auto& [name, value] : plan.MemberFields)
        CopyFieldIfChanged(*form_.MemberSDS, name, value);
    for (const auto& [name, value] : plan.UnionFields)
        CopyFieldIfChanged(*form_.MemberUnionBDS, name, value);
    const bool saving = !plan.MemberFields.isEmpty() || !plan.UnionFields.isEmpty();
    // Without a changed member field there is no save to join. Commit is reached only when
    // WriteOverrides got through the whole list without throwing, and the charge status is
    // reloaded after it so that the screen shows the committed values.
    if (!saving) {
        // Only paid-through values: their audit transaction and overrides, one transaction of their own.
        TTransactionScope scope(*connection);
        WriteOverrides(plan);
        scope.Commit();
        helper_.IMHOpenChargeStatus();
        RecordScreenHost().KeepMemberAndDuesReconciled(&form_, true, true, member);
        return;
    }
    // Has to be set before the click: click() runs the save synchronously, and
    // WritePendingOverrides reads `pending_` within it. UpdateButtonState goes in between because
    // click() does nothing on a disabled button.
    pending_ = plan;
    form_.UpdateButtonState();
    form_.SaveButton->click();
    // SaveEnded empties `pending_`, so a plan that had overrides while none are pending means the
    // save is over and the charge status needs reloading. After a failed save they are still
    // pending and the old values stay on screen.
    if (!HasPendingOverrides() && !plan.Overrides.isEmpty())
        helper_.IMHOpenChargeStatus();
}

// An unknown field or a closed dataset is skipped without an error.
void TMemberIOFieldHelper::CopyFieldIfChanged(TDataSet& target, const QString& fieldName, const QVariant& value) {
    TField* field = target.FindField(fieldName);
    if (!field || !target.Active())
        return;
    // Compared before the dataset is touched, so an equal value does not put it into edit mode.
    // Money that differs only past the fourth decimal, such as 25.00001 against 25, counts as
    // equal.
    if (!SpecialValueDiffers(field->Value(), value))
        return;
    // A dataset already being edited or inserted is left in that state. A member without a union
    // row has nothing to edit, so a row is inserted for the value.
    if (target.State() == dsBrowse) {
        if (target.IsEmpty())
            target.Insert();
        else
            target.Edit();
    }
    // The null test comes first because a null amount also has the TMoney type and would otherwise
    // be written as an amount. Empty text is stored as NULL.
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        field->Clear();
    else if (value.metaType() == QMetaType::fromType<TMoney>())
        field->SetAsCurrency(value.value<TMoney>());
    else
        field->SetValue(value);
}

// Makes the audit transaction at the first call and returns the same key until WriteOverrides
// resets it; 0 stands for none yet.
int TMemberIOFieldHelper::EnsureFieldChangeAuditTransaction() {
    if (runAuditTransaction_ != 0)
        return runAuditTransaction_;
    TDataForm* data = DataForm();
    if (!data)
        throw std::runtime_error("The data module is not available for the audit of the field change.");
    // The hidden audit is set up only if its batch type or period is still missing, since both go
    // into the transaction below.
    if (data->HiddenAuditBatchType().isEmpty() || !data->BatchPeriod().isValid())
        data->SetupHiddenAudit();
    runAuditTransaction_ = data->AuditForm().ForceAuditTransaction(
        data->HiddenAuditActivityCode(), data->HiddenAuditBatchType(), data->CurrentUserID(), form_.CurrentMemberTableID(),
        data->BatchPeriod(), 0, form_.MemberSDS.get());
    return runAuditTransaction_;
}

// All overrides of one plan share one audit transaction, made when the first is written; an empty
// list makes none.
void TMemberIOFieldHelper::WriteOverrides(const TIOFieldChangePlan& plan) {
    // Resets the key on every way out, exceptions included. A key kept after a rollback would tie
    // the next run's overrides to a transaction that was never stored.
    struct Forget {
        int& key;
        ~Forget() { key = 0; }
    } forget{runAuditTransaction_};
    const int member = form_.CurrentMemberTableID();
    for (const TPaidThruOverride& change : plan.Overrides) {
        const int transaction = EnsureFieldChangeAuditTransaction();
        TRecordFactories& factories = DataForm()->RecordFactories;
        // The charge code decides the type passed on. A date is sent as midnight of its day and a
        // cleared date as an invalid QDateTime; a null count becomes 0. "I" and "DF" take the last
        // branch as money.
        if (change.ChargeCode == QLatin1String("D") || change.ChargeCode == QLatin1String("W"))
            factories.OverrideMPDRecord(transaction, member, change.ChargeCode, plan.Comment,
                                        change.NewValue.isNull() ? QDateTime() : QDateTime(change.NewValue.toDate(), QTime()));
        else if (change.ChargeCode == QLatin1String("DB"))
            factories.OverrideMPDRecord(transaction, member, change.ChargeCode, plan.Comment, change.NewValue.toInt());
        else
            factories.OverrideMPDRecord(transaction, member, change.ChargeCode, plan.Comment,
                                        change.NewValue.value<TMoney>());
    }
}

// Does not clear `pending_`, because the save can still fail after this point; they must survive
// for the next try until SaveEnded is called.
void TMemberIOFieldHelper::WritePendingOverrides() {
    if (HasPendingOverrides())
        WriteOverrides(pending_);
}

// --- the audited save ----------------------------------------------------------------------------------

void TMemberIOFieldHelper::IMHBeforeAllDatasetUpdates() {
    TDataSet& member = *form_.MemberSDS;
    member.CheckBrowseMode();
    // Stored even when the address did not change, since IMHMakeIOCompatibleActivity reads these
    // facts later in the same save. Skipping this step would stamp with the facts of an earlier
    // save.
    facts_ = ReadIOSaveFacts(member, RecordsOption(QStringLiteral("LocalNumber")));
    if (!facts_.AddressChanged)
        return;
    // The option is tested first, so the question appears only where it is switched on.
    if (RecordsOptionIsOn(QStringLiteral("ResetPoliticalDivisions")) &&
        MessageDlg(QStringLiteral("Would you like to clear this member's political division information?"), mtConfirmation,
                   TMsgDlgButtons(mbYes) | mbNo) == mrYes)
        ClearPoliticalDivisions();
    TDataSet& other = *form_.MemberOtherBDS;
    if (!other.Active() || other.IsEmpty())
        return;
    TField* bad = other.FieldByName(QStringLiteral("BAD_ADDRESS"));
    const bool flagged = bad->AsString() == QLatin1String("T");
    // Posts at once, so the flag is not left in an open edit while the save goes on.
    auto set = [&other, bad](const char* value) {
        if (other.State() == dsBrowse)
            other.Edit();
        bad->SetAsString(QString::fromLatin1(value));
        other.Post();
    };
    // BadAddressStep picks the step from the current flag and the save's facts. Only unchecking
    // needs the person's consent; a No leaves the flag as it is.
    switch (BadAddressStep(flagged, facts_)) {
    case TBadAddressStep::AskToUncheck:
        if (MessageDlg(QStringLiteral("Uncheck Bad Address?"), mtInformation, TMsgDlgButtons(mbYes) | mbNo) == mrYes)
            set("F");
        break;
    case TBadAddressStep::Flag:
        set("T");
        break;
    case TBadAddressStep::Keep:
        break;
    }
}

// Deletes straight on the connection instead of through a dataset, so it belongs to the
// transaction open there and goes back with it when the save fails.
void TMemberIOFieldHelper::ClearPoliticalDivisions() {
    TDatabase* connection = form_.MainDatasetAssistant.Connection();
    if (!connection)
        return;
    QString sql = QStringLiteral("delete from MEMBER_DIVISION where MEMBER_TABLE_ID = :MTID");
    // Keeps the rows of type ELIGIBLE in any letter case, so "Eligible" stays too. In SQL a null
    // type code does not satisfy the comparison, so with the option on such a row is also kept.
    if (RecordsOptionIsOn(QStringLiteral("ExemptEligible")))
        sql += QStringLiteral(" and upper(DIVISION_TYPE_CODE) <> 'ELIGIBLE'");
    ExecOne(*connection, sql, {{QStringLiteral("MTID"), form_.CurrentMemberTableID()}});
}

// Copies one member value as text into the audit transaction's writer; a source field the member
// dataset lacks is skipped. DataForm() must exist, which the caller checks first.
void TMemberIOFieldHelper::IMHSetSnapField(const char* source, const char* target) {
    TOstrivoAuditForm& audit = DataForm()->AuditForm();
    TField* from = form_.MemberSDS->FindField(QString::fromLatin1(source));
    if (from)
        audit.swMember_Transaction.SQLWriter().SetField(audit.swMember_Transaction.FieldByName(QString::fromLatin1(target)),
                                                        from->AsString());
}

void TMemberIOFieldHelper::IMHMakeIOCompatibleActivity() {
    TDataForm* data = DataForm();
    TDataSet& member = *form_.MemberSDS;
    if (!data || !member.Active() || member.IsEmpty())
        return;
    member.CheckBrowseMode();
    IMHSetSnapField("MEMBER_ID", "SNAP_MEMBER_ID");
    IMHSetSnapField("LAST_NAME_MIXED", "SNAP_LAST_NAME");
    IMHSetSnapField("FIRST_NAME_MIXED", "SNAP_FIRST_NAME");
    IMHSetSnapField("CARD_NUMBER", "SNAP_CARD_NUMBER");
    IMHSetSnapField("MEMBER_TYPE_CODE", "SNAP_MEMBER_TYPE");
    IMHSetSnapField("MI", "SNAP_MI");
    IMHSetSnapField("NAME_SUFFIX_MIXED", "SNAP_NAME_SUFFIX");
    TOstrivoAuditForm& audit = data->AuditForm();
    TtvnCustomSQLWriter& writer = audit.swMember_Transaction.SQLWriter();
    if (facts_.ReportToIO)
        writer.SetField(audit.swMember_Transaction.FieldByName(QStringLiteral("DISPLAY_CODE")), QStringLiteral("F"));
    // Each changed fact contributes its own bit, so one save can report both an SSN and an address
    // change.
    int bits = 0;
    if (facts_.SSNChanged)
        bits |= kSSNChangedStatus;
    if (facts_.AddressChanged)
        bits |= kAddressChangedStatus;
    // With nothing to report STATUS is not set at all, and a reused transaction keeps the value it
    // has.
    if (bits == 0)
        return;
    int status = 0;
    // A reused transaction may carry bits from an earlier save, so its stored STATUS is read and
    // combined. If it holds the SSN bit and this save changes only the address, the result has
    // both; a new transaction starts from 0.
    if (!audit.IsNewTransaction()) {
        const int reused = audit.AuditTransactionQuery.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->AsInteger();
        status = SelectOne(data->Database(), QStringLiteral("select STATUS from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = :ID"),
                           {{QStringLiteral("ID"), reused}})
                     .toInt();
    }
    writer.SetField(audit.swMember_Transaction.FieldByName(QStringLiteral("STATUS")), status | bits);
}

// --- the SSN edit and the address ------------------------------------------------------------------------

bool TMemberIOFieldHelper::IMHValidateSSN() {
    TDataSet& member = *form_.MemberSDS;
    TDatabase* connection = form_.MainDatasetAssistant.Connection();
    // True means "nothing to object to", which includes the cases where no check can be made and a
    // call arriving while a refusal is being shown.
    if (checkingSSN_ || RecordScreenHost().EncryptedSSN() || !connection || !member.Active() || member.IsEmpty())
        return true;
    TField* id = member.FieldByName(QStringLiteral("MEMBER_ID"));
    TSSNCheckInput input;
    input.OldValue = id->OldValue().toString();
    input.NewValue = id->AsString();
    input.MemberTypeCode = FieldValue(member, "MEMBER_TYPE_CODE").toString();
    input.MemberTableID = form_.CurrentMemberTableID();
    input.Canada = RecordScreenHost().IsCanada();
    input.Encrypted = RecordScreenHost().EncryptedSSN();
    // Only the exact text "False" forbids duplicates; any other value, an empty one included,
    // allows them.
    input.AllowDuplicates = RecordsOption(QStringLiteral("AllowDuplicateMemberID")) != QLatin1String("False");
    const QString refusal = SSNRefusal(*connection, input);
    if (refusal.isEmpty())
        return true;
    // The message box takes the focus from the SSN edit, which emits editingFinished and calls
    // this method again. The flag makes that inner call return at once instead of stacking a
    // second message; the struct clears it on every way out.
    checkingSSN_ = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{checkingSSN_};
    MessageDlg(refusal, mtError, TMsgDlgButtons(mbOK));
    if (member.State() == dsBrowse)
        member.Edit();
    // Puts back the number the row had before its edit, so a refused one cannot reach the save.
    id->SetAsString(input.OldValue);
    if (form_.SSNEdit)
        form_.SSNEdit->setFocus();
    return false;
}

void TMemberIOFieldHelper::IMHGenerateMockSSN1Click() {
    TDataSet& member = *form_.MemberSDS;
    if (!member.Active() || member.IsEmpty())
        return;
    const bool canada = RecordScreenHost().IsCanada();
    const QString type = FieldValue(member, "MEMBER_TYPE_CODE").toString();
    // An assigned CreateMockSSNFunction takes precedence over the framework's routine. Its answer
    // is not used as it comes: MockSSNOutcome turns it into either a number or a message to show.
    const QString answer = CreateMockSSNFunction ? CreateMockSSNFunction(type, canada) : CreateMockSSN(type, canada);
    const TMockSSNOutcome outcome = MockSSNOutcome(answer, canada, RecordScreenHost().ApplicationMsgName());
    if (outcome.Number.isEmpty()) {
        ShowMessage(outcome.Message);
        return;
    }
    if (member.State() == dsBrowse)
        member.Edit();
    member.FieldByName(QStringLiteral("MEMBER_ID"))->SetAsString(outcome.Number);
    form_.UpdateButtonState();
}

// The date is derived from the pension request and effective dates. Without a valid result the
// field is cleared, so the row shows a blank.
void TMemberIOFieldHelper::IMHMemberOtherBDSCalcFields(TDataSet& DataSet) {
    const QDate trigger = IOTriggerDate(FieldValue(DataSet, "PENSION_APP_REQUEST_DATE"),
                                        FieldValue(DataSet, "PENSION_EFFECTIVE_DATE"));
    TField* field = DataSet.FieldByName(QStringLiteral("IO_Trigger_Date"));
    if (trigger.isValid())
        field->SetValue(trigger);
    else
        field->Clear();
}

void TMemberIOFieldHelper::IMHStateLookupComboCloseUp(const QString& stateCode) {
    TDataSet& member = *form_.MemberSDS;
    if (!member.Active() || member.IsEmpty())
        return;
    const QString country = CountryForState(stateCode);
    TField* field = member.FieldByName(QStringLiteral("COUNTRY"));
    // Two states of the same country lead to the same value, and leaving the row alone then keeps
    // it free of an edit that changes nothing. A null COUNTRY reads as empty text and so equals an
    // empty result.
    if (field->AsString() == country)
        return;
    if (member.State() == dsBrowse)
        member.Edit();
    if (country.isEmpty())
        field->Clear();
    else
        field->SetAsString(country);
}

void TMemberIOFieldHelper::IMHMoveToActivity(const QString& ActivityCode, const QString& MemberTab) {
    Q_UNUSED(MemberTab)
    if (MessageDlg(QStringLiteral("Changes to this field must be audited and transmitted to the IO using the Activity "
                                  "screen, Continue?"),
                   mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) != mrYes)
        return;
    // Open edits are saved only after the person has agreed; answering No leaves them unsaved on
    // the screen.
    if (form_.SaveButton->isEnabled())
        form_.SaveButton->click();
    if (!form_.PrimaryDataset || !form_.PrimaryDataset->FindField(QStringLiteral("MEMBER_TABLE_ID"))) {
        MessageDlg(QStringLiteral("A quick trans needs Member_Table_ID field"), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    // The payment screen's activity chooser, which records the "CN" change, is not in this build yet.
    MessageDlg(NotInThisBuildText(QStringLiteral("The \"") + ActivityCode + QStringLiteral("\" activity screen")),
               mtInformation, TMsgDlgButtons(mbOK));
}
