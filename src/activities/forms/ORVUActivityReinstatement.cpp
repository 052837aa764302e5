/*
 * Loading the activity sets the member's status to A, deletes old R-IO and R-LU charges, creates
 * the required charges and then lifts the bit that bars them from payment. All of this goes
 * through the shared dues module, which a scope guard opens for writing. The derived form runs
 * each inherited step first, then creates dues charges after load and after save, and removes them
 * before the save and on deletion.
 */
#include "activities/forms/ORVUActivityReinstatement.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "activities/edition/CustORVUActivityChoiceForm.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/Field.h"

namespace {

// The module's programmer-edit mode and the unpaid list's writing for a scope.
class TProgrammerWrites {
public:
    explicit TProgrammerWrites(TCustDuesActivityDataForm& m)
        : m_(m), editing_(m.ProgrammerEdit), readOnly_(m.UnpaidChargeBDS.ReadOnly()) {
        m_.SetProgrammerEdit(true);
        m_.UnpaidChargeBDS.SetReadOnly(false);
    }
    // Runs on an exception too, so a failed delete or post still gives the module back its earlier
    // edit mode and read-only state.
    ~TProgrammerWrites() {
        m_.SetProgrammerEdit(editing_);
        m_.UnpaidChargeBDS.SetReadOnly(readOnly_);
    }

private:
    TCustDuesActivityDataForm& m_;
    bool editing_, readOnly_;
};

constexpr qint32 kCannotPayInThisActivity = 32;

}  // namespace

TORVUActivityReinstatementForm::TORVUActivityReinstatementForm(QWidget* parent, const QString& name)
    : TCustORVUActivityForm(parent, name) {
    MasterActivityDatePeriodSpin->setReadOnly(true);
}

void TORVUActivityReinstatementForm::LoadDefaults() {
    TCustORVUActivityForm::LoadDefaults();
    TCustDuesActivityDataForm& m = Module();
    // Kept from load time: PostMemberChanges prefers this date to whatever the chooser holds by
    // then.
    FReinstatementDate = CurrentEffectiveDuesDate();
    // A member already at A is left alone, so the record set is not put into edit mode for
    // nothing.
    if (MemberText("MEMBER_STATUS_CODE") != QLatin1String("A")) {
        EnsureEditing(m.MemberBDS);
        m.MemberBDS.FieldByName(QStringLiteral("MEMBER_STATUS_CODE"))->SetAsString(QStringLiteral("A"));
    }
    {
        // The fees of an earlier attempt go, whichever transaction made them.
        TProgrammerWrites writes(m);
        m.DeleteUnpaidCharges(QStringLiteral("R-IO"), true);
        m.DeleteUnpaidCharges(QStringLiteral("R-LU"), true);
    }
    // The first guard has ended here, so the required charges are created under the module's own
    // edit settings.
    UpdateRequirementsPaidThruDate(FReinstatementDate, false);
    LocalActivityChoiceForm->CreateRequiredCharges(true);
    // Every charge the reinstatement requires may be paid in it.
    TProgrammerWrites writes(m);
    TClientDataSet& unpaid = m.UnpaidChargeBDS;
    // Declared after the guard and so released before it: the controls come back while the list is
    // still writable.
    TControlsDisabled off(unpaid);
    const QVariant trans = m.TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->Value();
    for (unpaid.First(); !unpaid.Eof(); unpaid.Next()) {
        TField* flag = unpaid.FieldByName(QStringLiteral("CONTROL_FLAG"));
        // Charges of other transactions keep their bar, and rows without the bit are never edited.
        if (unpaid.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->Value() != trans ||
            !(flag->AsInteger() & kCannotPayInThisActivity))
            continue;
        unpaid.Edit();
        // Clears this one bit and keeps the rest: 37 (32+4+1) becomes 5.
        flag->SetAsInteger(flag->AsInteger() & ~kCannotPayInThisActivity);
        unpaid.Post();
    }
}

bool TORVUActivityReinstatementForm::PostMemberChanges() {
    const bool posted = TCustORVUActivityForm::PostMemberChanges();
    if (posted && !Locked()) {
        SetNewMemberStatus(QStringLiteral("A"));
        // The date is invalid when LoadDefaults has not run on this form object; the chooser's
        // current date then stands in.
        SetLastActivityDate(QStringLiteral("R"), FReinstatementDate.isValid() ? FReinstatementDate : CurrentEffectiveDuesDate());
    }
    return posted;
}

void TORVUActivityReinstatementForm::DeletingActivity() {
    TCustORVUActivityForm::DeletingActivity();
    // With another kind of chooser, or none, the cast gives null and this step is skipped.
    if (auto* edition = dynamic_cast<TCustORVUActivityChoiceForm*>(LocalActivityChoiceForm))
        edition->RemoveRightsOnExistingcharge(QStringLiteral("D"));
}

TActivityReinstatementForm::TActivityReinstatementForm(QWidget* parent)
    : TORVUActivityReinstatementForm(parent, QStringLiteral("TActivityReinstatementForm")) {}

void TActivityReinstatementForm::LoadDefaults() {
    TORVUActivityReinstatementForm::LoadDefaults();
    // Comes after the inherited loop over the unpaid list, so that loop does not visit charges
    // made here.
    CreateDuesCharges(false, false, true);
}

void TActivityReinstatementForm::BeforeSave() {
    TORVUActivityReinstatementForm::BeforeSave();
    RemoveDuesCharges(false, true);
}

void TActivityReinstatementForm::AfterSave() {
    TORVUActivityReinstatementForm::AfterSave();
    CreateDuesCharges(false, false, true);
}

void TActivityReinstatementForm::DeletingActivity() {
    TORVUActivityReinstatementForm::DeletingActivity();
    RemoveDuesCharges(false, true);
}
