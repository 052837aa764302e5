/*
 * Changes a member's type and gives the member the card number, charges and effective date that go
 * with the new type. The subclasses supply the type through GetNewMemberType, and LoadDefaults
 * does the change in a fixed order: old charges out, card number, type, new charges, dates. The
 * card and SSN edits are watched through the event filter, which notes the value on entering and
 * checks it for duplicates on leaving. The detail field Issued_New_Card_Number links these parts:
 * while it is true, the card number came from the generator and goes back there when the activity
 * is deleted.
 */
#include "activities/forms/CustORVUActivityChangeStatus.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "activities/forms/ActivityDBDateEdit.h"
#include "activities/forms/ActivityDiffInFee.h"
#include "components/edits/DBPictureEdit.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "framework/genutil/GenUtilSSN.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "records/controls/DBControls.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

TCustORVUActivityChangeStatusForm::TCustORVUActivityChangeStatusForm(QWidget* parent, const QString& name)
    : TCustORVUDiffInFeeForm(parent, name) {
    TDataSource* member = &DuesActivityDF->MemberSource;
    // The period is not typed here; LoadDefaults works out the effective date from the
    // paid-through date.
    MasterActivityDatePeriodSpin->setReadOnly(true);
    auto caption = [this](const QString& text, int top) {
        auto* label = new QLabel(text, StealMePanel);
        label->setGeometry(8, top + 4, 110, 16);
        return label;
    };
    auto date = [&](const char* objectName, TDataSource* source, const char* field, int top) {
        auto* e = new TActivityDBDateEdit(StealMePanel);
        e->setObjectName(QString::fromLatin1(objectName));
        e->SetDataSource(source);
        e->SetDataField(QString::fromLatin1(field));
        e->setGeometry(122, top, 120, 22);
        return e;
    };
    caption(QStringLiteral("SSN/SIN"), 126)->hide();
    SSNDBEdit = new TDBPictureEdit(StealMePanel);
    SSNDBEdit->setObjectName(QStringLiteral("SSNDBEdit"));
    SSNDBEdit->SetDataSource(member);
    SSNDBEdit->SetDataField(QStringLiteral("MEMBER_ID"));
    SSNDBEdit->setGeometry(122, 126, 120, 22);
    SSNDBEdit->hide();
    // The filter turns focus changes of this edit into SSNDBEditEnter and SSNDBEditExit, which
    // work as a pair through FSSNBeforeEdit.
    SSNDBEdit->installEventFilter(this);
    caption(QStringLiteral("Card Number"), 154);
    CardEdit = new TDBPictureEdit(StealMePanel);
    CardEdit->setObjectName(QStringLiteral("CardEdit"));
    CardEdit->SetDataSource(member);
    CardEdit->SetDataField(QStringLiteral("CARD_NUMBER"));
    CardEdit->setGeometry(122, 154, 120, 22);
    CardEdit->SetReadOnly(true);
    CardEdit->installEventFilter(this);
    BirthLabel = caption(QStringLiteral("Birth"), 182);
    BirthDateEdit = date("BirthDateEdit", member, "BIRTHDATE", 182);
    PriorPaidThruLabel = caption(QStringLiteral("Prior Paid Thru Date"), 210);
    PriorPaidThruEdit = date("PriorPaidThruEdit", &ActivityDetailSource, "Old_Paid_Thru_Date", 210);
    PriorPaidThruEdit->setReadOnly(true);
    caption(QStringLiteral("Class Dt"), 238);
    ClassDateEdit = date("ClassDateEdit", &MemberUnionSource, "JOB_CLASS_START_DATE", 238);
    caption(QStringLiteral("Job Classification"), 266);
    JobClassLookupCombo = new TDBComboBox(StealMePanel);
    JobClassLookupCombo->setObjectName(QStringLiteral("JobClassLookupCombo"));
    JobClassLookupCombo->SetDataSource(member);
    JobClassLookupCombo->SetDataField(QStringLiteral("JOB_CLASS_CODE"));
    JobClassLookupCombo->setGeometry(122, 266, 150, 22);
    // The classes are filled in each time the list drops down, so they are not loaded with the
    // form.
    JobClassLookupCombo->OnDropDown = [this] { FillJobClasses(*JobClassLookupCombo); };
    connect(JobClassLookupCombo, QOverload<int>::of(&QComboBox::activated), this, [this] { JobClassLookupComboExit(); });
}

// The handlers run before the edit itself sees the focus event, and the event is still passed on.
// Leaving is therefore not blocked here: a rejected value is undone by the exit handler, which
// asks for the focus back.
bool TCustORVUActivityChangeStatusForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CardEdit && event->type() == QEvent::FocusIn)
        CardEditEnter();
    else if (watched == CardEdit && event->type() == QEvent::FocusOut)
        CardEditExit();
    else if (watched == SSNDBEdit && event->type() == QEvent::FocusIn)
        SSNDBEditEnter();
    else if (watched == SSNDBEdit && event->type() == QEvent::FocusOut)
        SSNDBEditExit();
    return TCustORVUDiffInFeeForm::eventFilter(watched, event);
}

void TCustORVUActivityChangeStatusForm::AfterCreate() {
    TCustORVUDiffInFeeForm::AfterCreate();
    // The constructor made the edit read-only, so without this option the number can't be changed
    // by hand.
    if (Module().OptionIsOn(QStringLiteral("AllowCardNumberEdit")))
        CardEdit->SetReadOnly(false);
    // The full number shows only to a user who may see full numbers, as in the name change; anyone
    // else sees the masked MEMBER_ID.
    const bool encrypted = DuesActivityDF->SSNsEncrypted && DuesActivityDF->SSNsEncrypted();
    // SSNsEncrypted may be unset, so it is tested before the call. Changing the data field here
    // also changes which field SSNDBEditExit restores after a duplicate.
    if (encrypted && SSNUserIsFullSSNAuthorized() && MemberField("CALC_UNENCRYPTED_SSN"))
        SSNDBEdit->SetDataField(QStringLiteral("CALC_UNENCRYPTED_SSN"));
}

// The order matters. The old type is read for the card number before the new one overwrites it,
// and the charges are created after the type is stored, so they are made for a member who already
// has the new type. Without a paid-through date the method ends after the charges, leaving the
// effective date as it was.
void TCustORVUActivityChangeStatusForm::LoadDefaults() {
    TCustDuesActivityDataForm& m = Module();
    m.DeleteOutstandingDuesCharges(false);
    const QDate paidThru = LocalActivityChoiceForm->Charges().GetPaidThruDate(QStringLiteral("D"));
    EnsureEditing(m.MemberBDS);
    SetDetail("Old_Paid_Thru_Date", paidThru.isValid() ? QVariant(paidThru) : QVariant());
    const QString newType = GetNewMemberType();
    DuesActivityDF->SetNewCardNumber(MemberText("MEMBER_TYPE_CODE"), newType);
    // Checked again so that the write below doesn't depend on the state in which SetNewCardNumber
    // leaves the record.
    EnsureEditing(m.MemberBDS);
    m.MemberBDS.FieldByName(QStringLiteral("MEMBER_TYPE_CODE"))->SetAsString(newType);
    TCustORVUDiffInFeeForm::LoadDefaults();
    EditTransaction();
    LocalActivityChoiceForm->CreateRequiredCharges(true);
    if (!paidThru.isValid())
        return;
    // A change to "FP" takes effect in the last paid period, any other in the next.
    const QDate effective = newType == QLatin1String("FP") ? paidThru : IncPeriod(DuesPeriodType(), 1, true, paidThru);
    // With monthly dues paid through March, "FP" gets March and "A" or "BA" gets April. The
    // transaction and the current dues date must receive the same value.
    EditTransaction();
    m.TransactionBDS.FieldByName(QStringLiteral("EFFECTIVE_DATE"))->SetAsDate(effective);
    SetCurrentEffectiveDuesDate(effective);
    // The amount comes from the 'DF' charge, so this has to follow CreateRequiredCharges.
    if (newType != QLatin1String("FP"))
        LoadDetailFromCharge(QStringLiteral("DF"), QStringLiteral("Difference_In_Fee"));
}

bool TCustORVUActivityChangeStatusForm::ValidateActivity() {
    // LoadDefaults has already stored the new type, so "A" here means a member becoming "A";
    // changes to "BA" or "FP" skip the age check.
    if (MemberText("MEMBER_TYPE_CODE") == QLatin1String("A"))
        CheckMinimumAge();
    return TCustORVUDiffInFeeForm::ValidateActivity();
}

void TCustORVUActivityChangeStatusForm::DeletingActivity() {
    TCustORVUDiffInFeeForm::DeletingActivity();
    TField* issued = Detail("Issued_New_Card_Number");
    // A number typed by the user must not enter the generator's stock; CardEditExit clears this
    // flag when one replaces the issued number. The new type is passed because its generator
    // issued the number.
    if (issued && issued->AsBoolean()) {
        QString number = MemberText("CARD_NUMBER");
        Module().GetNewBookNumber(false, GetNewMemberType(), number);
    }
}

void TCustORVUActivityChangeStatusForm::RevertingActivity() {
    TCustORVUDiffInFeeForm::RevertingActivity();
    ReturnIssuedCardNumber();
}

void TCustORVUActivityChangeStatusForm::CardEditEnter() { FCardNoBeforeEdit = CardEdit->text().trimmed(); }

void TCustORVUActivityChangeStatusForm::CardEditExit() {
    TCustDuesActivityDataForm& m = Module();
    const QString typed = CardEdit->text().trimmed();
    // A change of letter case alone counts as no change: "ab12" typed over "AB12" is not looked
    // up.
    if (FCardNoBeforeEdit.isEmpty() || typed.compare(FCardNoBeforeEdit, Qt::CaseInsensitive) == 0)
        return;
    TField* key = MemberField("MEMBER_TABLE_ID");
    EnsureEditing(m.MemberBDS);
    if (DuesActivityDF->DoesThisCardNumberExist(key ? key->AsInteger() : 0, typed)) {
        m.Tell(TDuesNote::Warning, QStringLiteral("The card number ") + typed + QStringLiteral(" is already in use."));
        // Field and edit are both set back, so the record doesn't keep the rejected number while
        // the edit shows the old one.
        m.MemberBDS.FieldByName(QStringLiteral("CARD_NUMBER"))->SetAsString(FCardNoBeforeEdit);
        CardEdit->setText(FCardNoBeforeEdit);
        CardEdit->setFocus();
        return;
    }
    m.MemberBDS.FieldByName(QStringLiteral("CARD_NUMBER"))->SetAsString(typed);
    TField* issued = Detail("Issued_New_Card_Number");
    if (issued && issued->AsBoolean()) {
        if (m.Ask(TDuesQuestion::SaveIssuedCardNumber,
                  QStringLiteral("Save the previous auto-issued card number for later reissue?"))) {
            // The number returned is the one from before the edit, since the record already holds
            // the typed one.
            QString number = FCardNoBeforeEdit;
            m.GetNewBookNumber(false, GetNewMemberType(), number);
        }
        // Cleared whatever the answer, because the member's number is no longer an issued one and
        // DeletingActivity would otherwise return the typed number.
        SetDetail("Issued_New_Card_Number", false);
    }
}

void TCustORVUActivityChangeStatusForm::SSNDBEditEnter() { FSSNBeforeEdit = SSNDBEdit->text().trimmed(); }

bool TCustORVUActivityChangeStatusForm::SSNDBEditExit() {
    TCustDuesActivityDataForm& m = Module();
    const QString typed = SSNDBEdit->text().trimmed();
    if (typed == FSSNBeforeEdit)
        return true;
    TField* key = MemberField("MEMBER_TABLE_ID");
    // The field the edit is bound to at present, MEMBER_ID or the calculated full number,
    // depending on AfterCreate.
    TField* shown = MemberField(SSNDBEdit->DataField().toLatin1().constData());
    if (DuesActivityDF->DoesThisSSNExist(key ? key->AsInteger() : 0, typed)) {
        m.Tell(TDuesNote::Warning, QStringLiteral("The SSN already exists in the database."));
        if (shown) {
            EnsureEditing(m.MemberBDS);
            shown->SetAsString(FSSNBeforeEdit);
        }
        SSNDBEdit->setText(FSSNBeforeEdit);
        SSNDBEdit->setFocus();
        return false;
    }
    // With encryption on, the typed number is kept enciphered in E_MEMBER_ID and masked in
    // MEMBER_ID. FSSNBeforeEdit takes the typed text first, so leaving the edit again with the
    // same text does nothing.
    if (DuesActivityDF->SSNsEncrypted && DuesActivityDF->SSNsEncrypted() && DuesActivityDF->EncipherSSN) {
        FSSNBeforeEdit = typed;
        EnsureEditing(m.MemberBDS);
        m.MemberBDS.FieldByName(QStringLiteral("E_MEMBER_ID"))->SetAsString(DuesActivityDF->EncipherSSN(typed));
        m.MemberBDS.FieldByName(QStringLiteral("MEMBER_ID"))->SetAsString(MaskSSNText(typed, false));
    }
    return true;
}

void TCustORVUActivityChangeStatusForm::JobClassLookupComboExit() {
    TCustDuesActivityDataForm& m = Module();
    // Charges already made for the activity are cleaned up first, so that the ones created for the
    // chosen class don't come on top of them. IsEmpty is asked of an open data set only.
    if ((m.UnpaidChargeBDS.Active() && !m.UnpaidChargeBDS.IsEmpty()) ||
        (m.PaidChargeBDS.Active() && !m.PaidChargeBDS.IsEmpty()))
        LocalActivityChoiceForm->Charges().CleanupActivityCharges();
    LocalActivityChoiceForm->CreateRequiredCharges(true);
}

// The birth date is hidden because the minimum age is checked for a change to "A" and not for one
// to "BA".
TActivityAtoBAForm::TActivityAtoBAForm(QWidget* parent)
    : TCustORVUActivityChangeStatusForm(parent, QStringLiteral("TActivityAtoBAForm")) {
    BirthDateEdit->hide();
    BirthLabel->hide();
}

// The hidden difference in fee matches LoadDefaults, which doesn't load it for "FP". The prior
// paid-through date is hidden as well but still recorded in the activity detail.
TActivityABAtoNMForm::TActivityABAtoNMForm(QWidget* parent)
    : TCustORVUActivityChangeStatusForm(parent, QStringLiteral("TActivityABAtoNMForm")) {
    setWindowTitle(QStringLiteral("ActivityABAtoFPForm"));
    for (QWidget* w : std::initializer_list<QWidget*>{BirthDateEdit, BirthLabel, PriorPaidThruEdit, PriorPaidThruLabel,
                                                      Label2X4, DiffInFeeEdit})
        w->hide();
}
