/*
 * Records a member who comes from another local, PWC, the military or pension, with the fee,
 * paid-through date and card number brought along. LoadDefaults turns the member's status into an
 * origin, kept in Old_Member_Status, and EnableByOrigin decides from it which controls are shown
 * or open. A change of the dues paid-through resets the activity date and then the charges, in
 * that order. The old local, fee and prior card are handled as the focus leaves them, and the save
 * steps check the results and copy them to the member's rows.
 */
#include "activities/forms/ActivityTransferIn.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "activities/forms/ActivityDBDateEdit.h"
#include "activities/forms/ActivityLocalRules.h"
#include "components/edits/DBPictureEdit.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "dues/records/DuesExceptions.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "records/controls/DBControls.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// Stored in Old_Member_Status and compared there, so it has to match the list value given in the
// constructor. EnableByOrigin also relies on its first letter.
constexpr const char* kOtherLocal = "Other Local";
}

TActivityTransferInForm::TActivityTransferInForm(QWidget* parent, const QString& name)
    : TCustORVUEntranceACtivityForm(parent, name) {
    Caption(QStringLiteral("Transfer From:"), MemberInfoSheet, 8, 470, 90);
    TransferFromCombo = new TDBComboBox(MemberInfoSheet);
    TransferFromCombo->setObjectName(QStringLiteral("TransferFromCombo"));
    // The list shows one text and carries another as its value: "PWC" stands for "C". The values
    // for PWC, military and pension equal the member status codes, so LoadDefaults can store such
    // a status as the origin without translating it.
    TransferFromCombo->MapList = true;
    TransferFromCombo->addItem(QStringLiteral("Other Local"), QStringLiteral("Other Local"));
    TransferFromCombo->addItem(QStringLiteral("PWC"), QStringLiteral("C"));
    TransferFromCombo->addItem(QStringLiteral("Military"), QStringLiteral("M"));
    TransferFromCombo->addItem(QStringLiteral("Pension"), QStringLiteral("N"));
    TransferFromCombo->SetDataSource(&ActivityDetailSource);
    TransferFromCombo->SetDataField(QStringLiteral("Old_Member_Status"));
    TransferFromCombo->setEnabled(false);
    Place(TransferFromCombo, MemberInfoSheet, 100, 466, 120);
    // The dates of an entrance that a transfer keeps from the old local are not asked.
    for (QWidget* w : std::initializer_list<QWidget*>{InitDateEdit, InitLabel, SeniorityDateEdit, SeniorityLabel,
                                                      ClassDateEdit, ClassDateLabel})
        w->hide();
    WorkPdThruLabel->setText(QStringLiteral("Work Pd thru"));
    PdThruLabel = Caption(QStringLiteral("Pd Thru"), DatesGroup, 8, 46, 60);
    PdThruEdit = new TtvnDBPeriodSpin(DatesGroup);
    PdThruEdit->setObjectName(QStringLiteral("PdThruEdit"));
    PdThruEdit->SetPeriodType(ptMonthly);
    PdThruEdit->SetDataSource(&ActivityDetailSource);
    PdThruEdit->SetDataField(QStringLiteral("New_Paid_Thru_Date"));
    Place(PdThruEdit, DatesGroup, 70, 44, 120);
    // Both paid-through spins share one handler and differ in the charge code they pass, "D" here
    // and "W" for work.
    PdThruEdit->OnUserChangedPeriod = [this](QObject*, const QString&, const QString& now) {
        PaidThruPeriodSpinUserChangedPeriod(QStringLiteral("D"), now);
    };
    WorkPdThruEdit->OnUserChangedPeriod = [this](QObject*, const QString&, const QString& now) {
        PaidThruPeriodSpinUserChangedPeriod(QStringLiteral("W"), now);
    };
    // The activity date is read-only unless the origin allows choosing it.
    MasterActivityDatePeriodSpin->setReadOnly(true);

    OldLocalGroup = new QGroupBox(QStringLiteral("Old Local"), MainInfoSheet);
    OldLocalGroup->setObjectName(QStringLiteral("OldLocalGroup"));
    Place(OldLocalGroup, StealMePanel, 4, 130, 400, 110);
    auto detailEdit = [&](const char* objectName, const char* field, QWidget* parent, int left, int top, int width) {
        auto* e = new TDBPictureEdit(parent);
        e->setObjectName(QString::fromLatin1(objectName));
        e->SetDataSource(&ActivityDetailSource);
        e->SetDataField(QString::fromLatin1(field));
        Place(e, parent, left, top, width);
        // Every edit made by this helper gets the filter, which is how eventFilter learns that the
        // focus has left it.
        e->installEventFilter(this);
        return e;
    };
    Caption(QStringLiteral("Local #"), OldLocalGroup, 8, 20, 60);
    OldLocNumEdit = detailEdit("OldLocNumEdit", "Old_Local_Number", OldLocalGroup, 70, 16, 60);
    OldLocNumEdit->SetReadOnly(true);
    MatchesHomeLocalLabel = Caption(QStringLiteral("Matches home local"), OldLocalGroup, 136, 20, 130);
    MatchesHomeLocalLabel->setObjectName(QStringLiteral("MatchesHomeLocalLabel"));
    MatchesHomeLocalLabel->hide();
    OldInitFeeLabel = Caption(QStringLiteral("Old Init Fee"), OldLocalGroup, 8, 48, 70);
    InitFeeEdit = detailEdit("InitFeeEdit", "Initiation_Amount", OldLocalGroup, 80, 44, 80);
    InitFeeEdit->SetReadOnly(true);
    PriorCardLabel = Caption(QStringLiteral("Prior Card #"), OldLocalGroup, 170, 48, 80);
    PriorCardEdit = detailEdit("PriorCardEdit", "Old_Card_Number", OldLocalGroup, 250, 44, 100);
    PriorInitDateLabel = Caption(QStringLiteral("Init Date"), OldLocalGroup, 8, 78, 70);
    PriorInitDateEdit = new TActivityDBDateEdit(OldLocalGroup);
    PriorInitDateEdit->setObjectName(QStringLiteral("PriorInitDateEdit"));
    // Unlike the edits beside it, this one is bound to the member record, so a date entered here
    // goes to the member's own INITIATION_DATE and not to the detail row.
    PriorInitDateEdit->SetDataSource(&DuesActivityDF->MemberSource);
    PriorInitDateEdit->SetDataField(QStringLiteral("INITIATION_DATE"));
    Place(PriorInitDateEdit, OldLocalGroup, 80, 74, 120);

    NewGroup = new QGroupBox(QStringLiteral("New"), MainInfoSheet);
    NewGroup->setObjectName(QStringLiteral("NewGroup"));
    Place(NewGroup, StealMePanel, 4, 244, 400, 50);
    DiffInFeeLabel = Caption(QStringLiteral("Diff in Fee"), NewGroup, 8, 20, 70);
    Label2X4->hide();
    // The difference edit already exists at this point; it is only moved into this group and
    // shown.
    Place(DiffInFeeEdit, NewGroup, 80, 16, 80);
    DiffInFeeEdit->show();
}

bool TActivityTransferInForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == OldLocNumEdit)
            OldLocNumEditExit();
        else if (watched == InitFeeEdit)
            InitFeeEditExit();
        else if (watched == PriorCardEdit)
            PriorCardEditExit();
    }
    return TCustORVUEntranceACtivityForm::eventFilter(watched, event);
}

QString TActivityTransferInForm::OldStatus() { return DetailText("Old_Member_Status"); }
bool TActivityTransferInForm::FromAnotherLocal() { return OldStatus() == QLatin1String(kOtherLocal); }
QString TActivityTransferInForm::HomeLocal() { return Option(QStringLiteral("LocalNumber")); }

void TActivityTransferInForm::AfterCreate() {
    TCustORVUEntranceACtivityForm::AfterCreate();
    FillMemberTypes(QStringLiteral("A,BA"));
}

void TActivityTransferInForm::FormShow() { TCustORVUEntranceACtivityForm::FormShow(); }

void TActivityTransferInForm::LoadDefaults() {
    TCustORVUEntranceACtivityForm::LoadDefaults();
    TCustDuesActivityDataForm& m = Module();
    activities::TActivityCharges& charges = LocalActivityChoiceForm->Charges();
    m.DeleteOutstandingDuesCharges(false);
    DiffInFeeEdit->setReadOnly(false);
    InitFeeEdit->SetReadOnly(false);
    EnsureEditing(m.ActivityDetailsPDS);
    QString status = MemberText("MEMBER_STATUS_CODE");
    // A status that is not exactly one character long, an empty one for example, is handled as "Z"
    // and so leads to the other-local origin.
    if (status.size() != 1)
        status = QStringLiteral("Z");
    const QString memberLocal = MemberText("LOCAL_CODE");
    QString origin;
    // "C", "M" and "N" are their own origin, while "I", "T" and "Z" mean another local. Any other
    // status passes only if the member's local is filled in and is not the home local: status "A"
    // in local 12, with home local 7, becomes "Z" from another local. A member of the home local
    // with status "A" ends in the exception.
    if (status == QLatin1String("C") || status == QLatin1String("M") || status == QLatin1String("N"))
        origin = status;
    else if (status == QLatin1String("I") || status == QLatin1String("T") || status == QLatin1String("Z"))
        origin = QString::fromLatin1(kOtherLocal);
    else if (!memberLocal.isEmpty() && memberLocal != HomeLocal()) {
        origin = QString::fromLatin1(kOtherLocal);
        status = QStringLiteral("Z");
    } else {
        throw dues::EDuesError(QStringLiteral("Programmer Error: Invalid status code for Transfer In - Please check "
                                              "Activity_Type table for correct Query Statement or call support"));
    }
    SetDetail("Old_Member_Status", origin);
    // PWC and pension each have a fixed old local. The military has none, so the field is emptied
    // and the group hidden, and ValidateActivity does not ask for a number in that case.
    if (status == QLatin1String("C"))
        SetDetail("Old_Local_Number", QString::fromLatin1(kOldLocalOfPWC));
    else if (status == QLatin1String("N"))
        SetDetail("Old_Local_Number", QString::fromLatin1(kOldLocalOfPension));
    else if (status == QLatin1String("M")) {
        SetDetail("Old_Local_Number", QString());
        OldLocalGroup->hide();
    } else {
        // The member's present local is taken as the old one unless it is the home local or "TC".
        // Otherwise the field stays empty for the user, who can type in it because it is opened
        // for editing below.
        const bool kept = memberLocal != HomeLocal() && memberLocal != QLatin1String("TC");
        SetDetail("Old_Local_Number", kept ? memberLocal : QString());
        // ValidateActivity does not accept an empty member type, so "A" is filled in as a start.
        if (MemberText("MEMBER_TYPE_CODE").isEmpty()) {
            EnsureEditing(m.MemberBDS);
            m.MemberBDS.FieldByName(QStringLiteral("MEMBER_TYPE_CODE"))->SetAsString(QStringLiteral("A"));
        }
        OldLocNumEdit->SetReadOnly(false);
    }
    SetDetail("Old_Card_Number", MemberText("CARD_NUMBER"));
    const QDate paidThru = charges.GetPaidThruDate(QStringLiteral("D"));
    if (paidThru.isValid()) {
        SetDetail("New_Paid_Thru_Date", paidThru);
        PdThruEdit->SetMinValue(PeriodToString(ptMonthly, paidThru));
        // The activity date may go back to the earlier of the two periods: paid through March with
        // a May batch gives March, paid through July gives May. Without a valid batch period the
        // paid-through date alone sets the limit.
        MasterActivityDatePeriodSpin->SetMinValue(
            PeriodToString(ptMonthly, BatchPeriod.isValid() ? std::min(paidThru, BatchPeriod) : paidThru));
        charges.SetMemberPaidThru(QStringLiteral("D"), paidThru, paidThru, true, true, true);
    }
    const QDate work = charges.GetPaidThruDate(QStringLiteral("W"));
    if (work.isValid())
        SetDetail("New_Work_Paid_Thru_Date", work);
    // The order matters: EnableByOrigin sets whether the activity period is read-only,
    // AdjustActivityDate chooses its rule by that, and the charges are created once the dates are
    // settled.
    EnableByOrigin();
    AdjustActivityDate();
    LocalActivityChoiceForm->CreateRequiredCharges(true);
}

void TActivityTransferInForm::LoadLastData() {
    TCustORVUEntranceACtivityForm::LoadLastData();
    // The controls follow the origin stored in the detail row, so an activity loaded again looks
    // as it did after LoadDefaults; an empty origin raises the error below.
    EnableByOrigin();
}

void TActivityTransferInForm::EnableByOrigin() {
    const QString origin = OldStatus();
    // A transfer whose origin was never recorded cannot be recorded: an error, and the program goes on.
    if (origin.isEmpty())
        throw dues::EDuesError(QStringLiteral("Programmer alert: Old_Member_Status in Activity Detail is empty"));
    const bool other = FromAnotherLocal();
    MEmber_Type_Lookup->setEnabled(other && !Locked());
    TransferFromCombo->setEnabled(false);
    // "C" and "Other Local" open the activity period. "M" and "N" leave it read-only, which sends
    // AdjustActivityDate into its first branch.
    const bool datesChosen = origin.startsWith(u'C') || origin.startsWith(u'O');
    MasterActivityDatePeriodSpin->setReadOnly(!datesChosen);
    // Each control is hidden by itself and not just through its group, because the validation and
    // card number code ask the single edits with isHidden() whether they apply.
    for (QWidget* w : std::initializer_list<QWidget*>{PriorCardLabel, PriorCardEdit, OldInitFeeLabel, InitFeeEdit,
                                                      DiffInFeeLabel, DiffInFeeEdit, PriorInitDateLabel,
                                                      PriorInitDateEdit, NewGroup})
        w->setVisible(other);
    OldLocalGroup->setTitle(OldLocalGroup->isHidden() ? QString() : QStringLiteral("Old Local"));
}

void TActivityTransferInForm::AdjustActivityDate() {
    const QDate end = LastDayOfMonth(BatchPeriod);
    const QDate paidThru = LocalActivityChoiceForm->Charges().GetPaidThruDate(QStringLiteral("D"));
    const bool known = paidThru.isValid();
    // Sets the period in three places at once: the spin, the transaction's EFFECTIVE_DATE and the
    // form's current dues date. The last two take the end of the period, so May gives 31 May.
    auto show = [this](const QDate& period) {
        MasterActivityDatePeriodSpin->SetValue(PeriodToString(ptMonthly, period));
        TCustDuesActivityDataForm& m = Module();
        EditTransaction();
        m.TransactionBDS.FieldByName(QStringLiteral("EFFECTIVE_DATE"))->SetAsDate(PeriodEndDate(ptMonthly, period));
        SetCurrentEffectiveDuesDate(PeriodEndDate(ptMonthly, period));
    };
    if (MasterActivityDatePeriodSpin->isReadOnly()) {
        // A read-only period is worked out entirely from the paid-through date. Paid through March
        // with a May batch gives April, the next unpaid month; once the paid-through reaches the
        // batch's month, the batch's month is used. Without a paid-through date nothing changes.
        if (known)
            show(PeriodCount(ptMonthly, paidThru, end) <= 0 ? end : IncPeriod(ptMonthly, 1, true, paidThru));
        return;
    }
    // Without a paid-through date the batch's month is the latest activity date.
    const QDate maximum = known && paidThru < end ? paidThru : (known ? std::min(paidThru, end) : end);
    MasterActivityDatePeriodSpin->SetMaxValue(PeriodToString(ptMonthly, maximum));
    const QDate pdThru = StringToPeriod(PdThruEdit->Value(), ptMonthly);
    const QDate activity = StringToPeriod(MasterActivityDatePeriodSpin->Value(), ptMonthly);
    // An activity period later than the Pd Thru shown on the form is pulled back to the latest one
    // allowed.
    if (pdThru.isValid() && activity.isValid() && activity > pdThru)
        show(maximum);
    // With a paid-through date known, this has the last word over the step above. Paid through
    // March with a May batch gives March here, not April as in the read-only branch.
    if (known)
        show(PeriodCount(ptMonthly, paidThru, end) <= 0 ? end : paidThru);
}

void TActivityTransferInForm::PaidThruPeriodSpinUserChangedPeriod(const QString& chargeCode, const QString& newPeriod) {
    TCustDuesActivityDataForm& m = Module();
    activities::TActivityCharges& charges = LocalActivityChoiceForm->Charges();
    const bool dues = chargeCode == QLatin1String("D");
    if (dues) {
        EditTransaction();
        TField* when = m.TransactionBDS.FieldByName(QStringLiteral("TRANSACTION_DATE"));
        when->SetAsDateTime(when->AsDateTime().addMSecs(864));
    }
    const QDate chosen = StringToPeriod(newPeriod, ptMonthly);
    const QDate current = charges.GetPaidThruDate(chargeCode);
    // The comparison is by month, so 1 March and 31 March count as equal and leave the
    // paid-through alone. Without a valid current date, any valid choice is accepted.
    if (chosen.isValid() && !(current.isValid() && PeriodCount(ptMonthly, current, chosen) == 0)) {
        // A dues change clears the activity's charges as a whole, since they are built again
        // below. For another code only its own charges go; they are unpaid first so that the
        // deletion of unpaid charges covers them too.
        if (dues) {
            charges.CleanupActivityCharges();
        } else {
            charges.UnpayCharges(chargeCode);
            m.DeleteUnpaidCharges(chargeCode, true);
        }
        charges.SetMemberPaidThru(chargeCode, chosen, chosen, true, true, dues);
    }
    // This part runs for dues even if the paid-through stayed the same. The activity date is
    // settled before the charges are created.
    if (dues) {
        AdjustActivityDate();
        LocalActivityChoiceForm->CreateRequiredCharges(true);
    }
}

void TActivityTransferInForm::OldLocNumEditExit() {
    if (OldLocNumEdit->ReadOnly())
        return;
    // Both numbers are padded before the comparison, so different ways of writing the same local
    // still match. The test for an empty home local keeps an empty entry from matching an option
    // that is not filled in.
    const bool home = PadLocalNumber(OldLocNumEdit->text()) == PadLocalNumber(HomeLocal()) && !HomeLocal().isEmpty();
    OldLocNumEdit->setStyleSheet(home ? QStringLiteral("background-color: yellow") : QString());
    // The yellow edit and the label only warn; it is ValidateActivity that refuses the home local.
    MatchesHomeLocalLabel->setVisible(home);
}

void TActivityTransferInForm::InitFeeEditExit() {
    if (InitFeeEdit->ReadOnly())
        return;
    TCustDuesActivityDataForm& m = Module();
    // The detail row is posted first, and the fee is then read from the field and not from the
    // text in the edit.
    if (m.ActivityDetailsPDS.IsEditing())
        m.ActivityDetailsPDS.Post();
    TField* fee = Detail("Initiation_Amount");
    if (!fee || !m.PaidThruBDS)
        return;
    const TMoney amount = fee->AsCurrency();
    const QVariant member = m.MemberBDS.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->Value();
    QString code = QStringLiteral("I");
    // The fee goes to the member's "I" row if there is one. Otherwise code "PI" is used, and it is
    // given the batch period as its paid-through before the money is stored under it.
    if (!m.PaidThruBDS->Locate(QStringLiteral("MEMBER_TABLE_ID;CHARGE_CODE"), QVariantList{member, code})) {
        code = QStringLiteral("PI");
        LocalActivityChoiceForm->Charges().SetMemberPaidThru(code, BatchPeriod, BatchPeriod, true, true, false);
    }
    // The old local's half of the fee is what the international office counts, up to 60.
    const TMoney half = std::min((amount / 2).RoundedToCents(), TMoney::FromUnits(60));
    // A fee of 100 passes 50 as the half; a fee of 150 would give 75 and passes 60. The full
    // amount is passed unchanged beside it.
    m.SetPaidthruMoney(code, amount, amount, half, true, true, true);
    if (m.PaidThruBDS->IsEditing())
        m.PaidThruBDS->Post();
    DiffInFeeEditExit();
}

void TActivityTransferInForm::PriorCardEditExit() {
    TCustDuesActivityDataForm& m = Module();
    const QString prior = PriorCardEdit->text().trimmed();
    if (prior == MemberText("CARD_NUMBER"))
        return;
    if (m.ActivityDetailsPDS.IsEditing())
        m.ActivityDetailsPDS.Post();
    // The base class's card check is borrowed: the number held so far is remembered and the prior
    // number is put into CardEdit as if typed there. The call names the base class to pass by this
    // form's own override, which would also write Old_Card_Number. If the check returns false, the
    // prior number is emptied in both the detail row and the edit.
    FCardNoBeforeEdit = MemberText("CARD_NUMBER");
    CardEdit->setText(prior);
    if (!TCustORVUEntranceACtivityForm::CardEditExit()) {
        SetDetail("Old_Card_Number", QString());
        PriorCardEdit->setText(QString());
    }
}

bool TActivityTransferInForm::CardEditExit() {
    const bool taken = TCustORVUEntranceACtivityForm::CardEditExit();
    // Keeps the prior card number equal to the member's card number, whatever the check returned,
    // as long as the prior edit is in use. Comparing first avoids writing to the detail row when
    // nothing changed.
    if (!PriorCardEdit->isHidden() && DetailText("Old_Card_Number") != MemberText("CARD_NUMBER"))
        SetDetail("Old_Card_Number", MemberText("CARD_NUMBER"));
    return taken;
}

bool TActivityTransferInForm::ValidateActivity() {
    // Problems are collected, not reported one by one, so the user sees them in a single message.
    // A control that is hidden or closed is not asked for, since the user could not fill it in.
    QStringList missing;
    if (BirthDateEdit->isEnabled() && !BirthDateEdit->isHidden() && !BirthDateEdit->FieldDate().isValid())
        missing << QStringLiteral("Birthdate");
    // LoadDefaults opens the old local for editing only when the member comes from another local,
    // so the fixed numbers for PWC and pension are not checked here.
    if (OldStatus() != QLatin1String("M") && !OldLocNumEdit->ReadOnly()) {
        const QString local = DetailText("Old_Local_Number");
        if (local.isEmpty())
            missing << QStringLiteral("Local Number");
        else if (PadLocalNumber(local) == PadLocalNumber(HomeLocal()))
            missing << QStringLiteral("Local Number cannot be ") + HomeLocal();
    }
    // 0 is a valid answer and empty is not; BeforeSave later removes the charge that an amount of
    // 0 makes needless.
    if (!DiffInFeeEdit->isHidden() && DetailText("Difference_In_Fee").isEmpty())
        missing << QStringLiteral("Difference in Fee (on the Activity tab - enter 0 if no fee)");
    if (MemberText("MEMBER_TYPE_CODE").isEmpty())
        missing << QStringLiteral("Member Type");
    if (MemberText("CARD_NUMBER").isEmpty())
        missing << QStringLiteral("Card Number");
    if (PdThruEdit->isEnabled() && !PdThruEdit->isHidden() && DetailText("New_Paid_Thru_Date").isEmpty())
        missing << QStringLiteral("Please fill in a Paid Thru Date");
    ListMissingOrganizing(missing);
    if (!missing.isEmpty())
        FailOnActivityTab(QStringLiteral("Please fix the following:\r") + missing.join(QStringLiteral("\r\n")) +
                          QStringLiteral("\r\n"));
    // The number is stored in the same padded form that the check above compared.
    if (Detail("Old_Local_Number"))
        SetDetail("Old_Local_Number", PadLocalNumber(DetailText("Old_Local_Number")));
    if (Module().ActivityDetailsPDS.IsEditing())
        Module().ActivityDetailsPDS.Post();
    return TCustORVUEntranceACtivityForm::ValidateActivity();
}

void TActivityTransferInForm::BeforeSave() {
    TCustORVUEntranceACtivityForm::BeforeSave();
    TCustDuesActivityDataForm& m = Module();
    TClientDataSet& unpaid = m.UnpaidChargeBDS;
    TField* fee = Detail("Difference_In_Fee");
    // A difference of half a cent or more keeps its charge: 0.01 ends here, while 0.004 or a
    // missing field goes on to the removal.
    if (!unpaid.Active() || Locked() || (fee && fee->AsFloat() >= 0.005))
        return;
    // No difference in fee is owed: its charge goes before the save.
    const bool wasReadOnly = unpaid.ReadOnly(), wasEditing = m.ProgrammerEdit;
    unpaid.SetReadOnly(false);
    m.SetProgrammerEdit(true);
    // The destructor puts back the read-only state and the edit mode even if the deletion throws.
    struct TRestore {
        TCustDuesActivityDataForm& m;
        TClientDataSet& unpaid;
        bool readOnly, editing;
        ~TRestore() {
            unpaid.SetReadOnly(readOnly);
            m.SetProgrammerEdit(editing);
        }
    } restore{m, unpaid, wasReadOnly, wasEditing};
    // A "DF" row whose APPLIED is "T" is left alone. The loop stops right after the deletion,
    // because deleting already brings another row under the cursor and a further Next() would step
    // over it.
    for (unpaid.First(); !unpaid.Eof(); unpaid.Next())
        if (unpaid.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString().trimmed() == QLatin1String("DF") &&
            unpaid.FieldByName(QStringLiteral("APPLIED"))->AsString() != QLatin1String("T")) {
            unpaid.Delete();
            break;
        }
}

bool TActivityTransferInForm::PostMemberChanges() {
    if (!TCustORVUEntranceACtivityForm::PostMemberChanges() || Locked())
        return false;
    TCustDuesActivityDataForm& m = Module();
    // The activity code comes from the transaction and not from a fixed letter, so a form derived
    // from this one can use the step unchanged.
    SetLastActivityDate(m.TransactionBDS.FieldByName(QStringLiteral("ACTIVITY_CODE"))->AsString().trimmed(),
                        CurrentEffectiveDuesDate());
    if (!PriorCardEdit->isHidden() && DetailText("Old_Card_Number") != MemberText("CARD_NUMBER"))
        SetDetail("Old_Card_Number", MemberText("CARD_NUMBER"));
    EnsureEditing(m.MemberBDS);
    // The member moves to the home local only now. Until this point LOCAL_CODE holds the former
    // local, which LoadDefaults needs to find the origin.
    m.MemberBDS.FieldByName(QStringLiteral("LOCAL_CODE"))->SetAsString(HomeLocal());
    if (FromAnotherLocal() && m.MemberUnionBDS.Active()) {
        TDataSet& row = m.MemberUnionBDS;
        EnsureEditing(row);
        // A newly inserted union row has no link to the member yet, so the key is copied; an
        // existing row keeps its own.
        if (row.State() == dsInsert)
            row.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->SetValue(m.MemberBDS.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->Value());
        row.FieldByName(QStringLiteral("PRIOR_LOCAL_CODE"))->SetAsString(DetailText("Old_Local_Number"));
        // FindField is used because this column may be absent, in which case the old fee is passed
        // over. The columns read with FieldByName are expected to exist.
        if (TField* paid = row.FindField(QStringLiteral("PRIOR_LOCAL_INIT_PAID")); paid && Detail("Initiation_Amount"))
            paid->SetValue(Detail("Initiation_Amount")->Value());
        row.FieldByName(QStringLiteral("PRIOR_LOCAL_CARD_NUMBER"))->SetAsString(DetailText("Old_Card_Number"));
        TField* newPaidThru = Detail("New_Paid_Thru_Date");
        row.FieldByName(QStringLiteral("PRIOR_LOCAL_PAID_THRU_DATE"))->SetValue(newPaidThru ? newPaidThru->Value() : QVariant());
        row.Post();
    }
    // Setting the card number above may have opened the detail row again, so it is posted at the
    // end.
    if (m.ActivityDetailsPDS.IsEditing())
        m.ActivityDetailsPDS.Post();
    return true;
}

// Takes over the whole transfer behaviour, passing only its own form name, and differs in what it
// shows.
TActivityReturnToTradeForm::TActivityReturnToTradeForm(QWidget* parent)
    : TActivityTransferInForm(parent, QStringLiteral("TActivityReturnToTradeForm")) {}

void TActivityReturnToTradeForm::FormShow() {
    TActivityTransferInForm::FormShow();
    // The groups are hidden after the inherited step, so that step cannot bring them back, and
    // this is repeated each time the form is shown.
    OldLocalGroup->hide();
    NewGroup->hide();
}
