/*
 * Moves a member out to another status and proposes the date on which that takes effect.
 * LoadDefaults fills the activity detail with the old status and the travel card as the new one,
 * then runs NewstatusDBComboBoxCloseUp, the handler that a choice in the list also triggers. That
 * handler derives the effective date from the paid-through date read in AfterCreate, shows the
 * controls the status needs and sets the inactive reason in the member's union row, so AfterCreate
 * has to come before LoadDefaults. PostMemberChanges carries the chosen status on to the activity
 * type, the member and the union row.
 */
#include "activities/forms/ActivityTransferOut.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "activities/forms/ActivityDBDateEdit.h"
#include "activities/forms/ActivityLocalRules.h"
#include "components/edits/DBPictureEdit.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "records/controls/DBControls.h"

#include <QDateEdit>
#include <QLabel>

TActivityTransferOutForm::TActivityTransferOutForm(QWidget* parent)
    : TCustORVUActivityForm(parent, QStringLiteral("TActivityTransferOutForm")) {
    // The label is handed back so that NewstatusDBComboBoxCloseUp can show and hide it with its
    // control; a caption that stays visible is not kept. StealMePanel, as the parent, owns and
    // deletes them all.
    auto caption = [this](const QString& text, int top) {
        auto* label = new QLabel(text, StealMePanel);
        label->setGeometry(8, top + 4, 120, 16);
        return label;
    };
    caption(QStringLiteral("New Status"), 126);
    NewstatusDBComboBox = new TDBComboBox(StealMePanel);
    NewstatusDBComboBox->setObjectName(QStringLiteral("NewstatusDBComboBox"));
    NewstatusDBComboBox->MapList = true;
    for (const auto& [text, code] : {std::pair{"Travel Card", "T"}, std::pair{"Military", "M"}, std::pair{"Pension", "N"},
                                     std::pair{"PWC", "C"}, std::pair{"Inactive", "I"}, std::pair{"Deceased", "D"},
                                     std::pair{"Retired", "R"}})
        NewstatusDBComboBox->addItem(QString::fromLatin1(text), QString::fromLatin1(code));
    NewstatusDBComboBox->SetDataSource(&ActivityDetailSource);
    NewstatusDBComboBox->SetDataField(QStringLiteral("New_Member_Status"));
    NewstatusDBComboBox->setGeometry(132, 126, 130, 22);
    // The activated signal comes from a choice by the user, not from a change made in code, so
    // LoadDefaults has to call the handler itself.
    connect(NewstatusDBComboBox, QOverload<int>::of(&QComboBox::activated), this, [this] { NewstatusDBComboBoxCloseUp(); });
    InactiveReasonLabel = caption(QStringLiteral("Inactive Reason"), 154);
    InactiveReasonCombo = new TDBComboBox(StealMePanel);
    InactiveReasonCombo->setObjectName(QStringLiteral("InactiveReasonCombo"));
    InactiveReasonCombo->addItems({QStringLiteral("Left the Industry"), QStringLiteral("Left the Union"),
                                   QStringLiteral("Disabled"), QStringLiteral("Other"), QStringLiteral("Unknown")});
    InactiveReasonCombo->SetDataSource(&MemberUnionSource);
    InactiveReasonCombo->SetDataField(QStringLiteral("INACTIVE_REASON"));
    InactiveReasonCombo->setGeometry(132, 154, 150, 22);
    TravelCardExpiresLabel = caption(QStringLiteral("Travel Card Expires"), 182);
    TravelCardExpiresEdit = new TActivityDBDateEdit(StealMePanel);
    TravelCardExpiresEdit->setObjectName(QStringLiteral("TravelCardExpiresEdit"));
    TravelCardExpiresEdit->SetDataSource(&ActivityDetailSource);
    TravelCardExpiresEdit->SetDataField(QStringLiteral("Travel_Card_Expire_Date"));
    TravelCardExpiresEdit->setGeometry(132, 182, 120, 22);
    connect(TravelCardExpiresEdit, &QDateEdit::editingFinished, this, [this] { EffectiveDatePickerCloseUp(); });
    NewLocalNumberLabel = caption(QStringLiteral("New Local Number"), 210);
    NewLocalNumberEdit = new TDBPictureEdit(StealMePanel);
    NewLocalNumberEdit->setObjectName(QStringLiteral("NewLocalNumberEdit"));
    NewLocalNumberEdit->SetDataSource(&ActivityDetailSource);
    NewLocalNumberEdit->SetDataField(QStringLiteral("New_Local_Number"));
    NewLocalNumberEdit->SetPicture(QStringLiteral("####"));
    NewLocalNumberEdit->setGeometry(132, 210, 60, 22);
    MasterActivityDatePeriodSpin->SetEditorEnabled(true);
}

// Reads the live list, so once LoadDefaults has removed a status its code is absent here too.
QStringList TActivityTransferOutForm::StatusChoices() const {
    QStringList out;
    for (int i = 0; i < NewstatusDBComboBox->count(); ++i)
        out << NewstatusDBComboBox->ItemValue(i);
    return out;
}

void TActivityTransferOutForm::AfterCreate() {
    TCustORVUActivityForm::AfterCreate();
    LocalPaidThruDate = LocalActivityChoiceForm->Charges().GetPaidThruDate(QStringLiteral("D"));
    // The payment tab stays available for the one local whose number equals
    // kLocalPaysWithTransferOut and is denied to any other.
    SetDenyPaymentTab(Option(QStringLiteral("LocalNumber")) != QLatin1String(kLocalPaysWithTransferOut));
}

// Takes the reason once, from whichever of LoadDefaults and FormShow runs first, because
// NewstatusDBComboBoxCloseUp overwrites the field. The flag is set before the data set is looked
// at, so a closed one leaves the remembered reason empty for good.
void TActivityTransferOutForm::RememberReason() {
    if (reasonRemembered_)
        return;
    reasonRemembered_ = true;
    TField* reason = Module().MemberUnionBDS.Active() ? Module().MemberUnionBDS.FindField(QStringLiteral("INACTIVE_REASON"))
                                                      : nullptr;
    OrigInactiveReason = reason ? reason->AsString().trimmed() : QString();
}

void TActivityTransferOutForm::FormShow() {
    TCustORVUActivityForm::FormShow();
    RememberReason();
}

void TActivityTransferOutForm::LoadDefaults() {
    RememberReason();
    // A "BA" member is not transferred out as deceased here, any other type not as retired.
    const int drop = NewstatusDBComboBox->findData(MemberText("MEMBER_TYPE_CODE") == QLatin1String("BA")
                                                       ? QStringLiteral("D")
                                                       : QStringLiteral("R"));
    // findData gives -1 when the entry is already gone, as on a second load.
    if (drop >= 0)
        NewstatusDBComboBox->removeItem(drop);
    TCustDuesActivityDataForm& m = Module();
    EnsureEditing(m.ActivityDetailsPDS);
    SetDetail("Old_Member_Status", MemberText("MEMBER_STATUS_CODE"));
    SetDetail("New_Member_Status", QStringLiteral("T"));
    TCustORVUActivityForm::LoadDefaults();
    // Needs the detail to hold 'T' already, since the handler reads the status from the detail
    // record and not from the list.
    NewstatusDBComboBoxCloseUp();
    // The upper limit of the spin is lowered to the batch period and never raised: June with an
    // April batch becomes April, while March stays March.
    const QDate maximum = StringToPeriod(MasterActivityDatePeriodSpin->MaxValue(), ptMonthly);
    if (maximum.isValid() && BatchPeriod.isValid() && maximum > BatchPeriod)
        MasterActivityDatePeriodSpin->SetMaxValue(PeriodToString(ptMonthly, BatchPeriod));
}

void TActivityTransferOutForm::NewstatusDBComboBoxCloseUp() {
    TCustDuesActivityDataForm& m = Module();
    const QString status = DetailText("New_Member_Status");
    // The list wrote the choice into the detail record: kept by posting it.
    SetDetail("New_Member_Status", status);
    // Military and pension start in the period after the last paid one, inactive in the batch
    // period, the rest in the last paid period. With monthly dues paid through March and a May
    // batch, 'M' proposes April, 'I' May and 'T' March.
    QDate proposed;
    if (status == QLatin1String("M") || status == QLatin1String("N"))
        proposed = LocalPaidThruDate.isValid() ? IncPeriod(DuesPeriodType(), 1, true, LocalPaidThruDate) : QDate();
    else if (status == QLatin1String("I"))
        proposed = BatchPeriod;
    else
        proposed = LocalPaidThruDate;
    // The batch period is the latest date allowed and also stands in for a missing paid-through
    // date. Dues paid through June with an April batch give April whatever the status.
    const QDate effective = !proposed.isValid() || proposed > BatchPeriod ? BatchPeriod : proposed;
    EditTransaction();
    m.TransactionBDS.FieldByName(QStringLiteral("EFFECTIVE_DATE"))->SetAsDate(effective);
    SetCurrentEffectiveDuesDate(effective);
    InactiveReasonCombo->setVisible(status == QLatin1String("I"));
    InactiveReasonLabel->setVisible(status == QLatin1String("I"));
    for (QWidget* w : std::initializer_list<QWidget*>{TravelCardExpiresEdit, TravelCardExpiresLabel, NewLocalNumberEdit,
                                                      NewLocalNumberLabel})
        w->setVisible(status == QLatin1String("T"));
    TDataSet& row = m.MemberUnionBDS;
    TField* reason = row.Active() ? row.FindField(QStringLiteral("INACTIVE_REASON")) : nullptr;
    if (!reason)
        return;
    EnsureEditing(row);
    // A row still being inserted has no owner yet; the member's key ties it to the member before
    // it is posted.
    if (row.State() == dsInsert)
        row.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->SetValue(MemberField("MEMBER_TABLE_ID")->Value());
    // Read before the field changes, because 'I' keeps a reason already picked and replaces just
    // the two that this method writes itself. A form shown with "Disabled" has "Deceased" after
    // 'D' and "Disabled" again if 'I' is chosen next.
    const QString current = reason->AsString().trimmed();
    if (status == QLatin1String("D"))
        reason->SetAsString(QStringLiteral("Deceased"));
    else if (status == QLatin1String("R"))
        reason->SetAsString(QStringLiteral("Retired"));
    else if (status != QLatin1String("I"))
        reason->Clear();
    // Going back from deceased or retired gives the reason as it was when the form was shown.
    else if (current == QLatin1String("Deceased") || current == QLatin1String("Retired"))
        reason->SetAsString(OrigInactiveReason);
}

bool TActivityTransferOutForm::PostMemberChanges() {
    TCustomActivityChoiceForm& chooser = *LocalActivityChoiceForm;
    TCustDuesActivityDataForm& m = Module();
    const QString status = DetailText("New_Member_Status");
    // The edit below applies to the row the cursor stands on, so the current activity must be
    // located first; if it is not found, no type row is touched.
    if (!Locked() && chooser.LocateActivity(chooser.CurrentActivityCode)) {
        TDataSet& types = chooser.ActivityTypes();
        types.Edit();
        types.FieldByName(QStringLiteral("RESULT_STATUS"))->SetAsString(status);
        types.Post();
    }
    const bool posted = TCustORVUActivityForm::PostMemberChanges();
    // For a locked activity the base class's result is the whole answer, and the steps below leave
    // the member and union row alone.
    if (Locked())
        return posted;
    if (status == QLatin1String("T")) {
        const QString local = DetailText("New_Local_Number");
        EnsureEditing(m.MemberBDS);
        m.MemberBDS.FieldByName(QStringLiteral("LOCAL_CODE"))->SetAsString(local.isEmpty() ? QStringLiteral("TC") : local);
    }
    // The pension date is copied from the transaction at this point, not when the status was
    // chosen, so a later change of the effective date is followed.
    if (posted && status == QLatin1String("N") && m.MemberUnionBDS.Active()) {
        EnsureEditing(m.MemberUnionBDS);
        m.MemberUnionBDS.FieldByName(QStringLiteral("IO_PENSION_DATE"))
            ->SetValue(m.TransactionBDS.FieldByName(QStringLiteral("EFFECTIVE_DATE"))->Value());
    }
    // Writes the reason set by NewstatusDBComboBoxCloseUp and the pension date in one post. Post
    // needs a row in edit or insert state, hence the test.
    if (m.MemberUnionBDS.Active() && m.MemberUnionBDS.IsEditing())
        m.MemberUnionBDS.Post();
    return posted;
}
