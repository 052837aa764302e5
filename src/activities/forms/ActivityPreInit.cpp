/*
 * Builds the pre-initiation form on top of the shared activity form, with a member type box and a
 * read-only card number bound to the member record. Creation fills the type list and applies the
 * office's options; loading defaults blanks the local, picks a type and, where the option is on,
 * requests a card number. A later change of type requests another number, with FOldMemberType
 * carrying the former type from the opening of the list to the choice. The local is written only
 * after the base class has posted the member changes.
 */
#include "activities/forms/ActivityPreInit.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "activities/forms/ActivityLocalRules.h"
#include "components/edits/DBPictureEdit.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/Field.h"
#include "records/controls/DBControls.h"

#include <QLabel>

TActivityPreInitForm::TActivityPreInitForm(QWidget* parent)
    : TCustORVUActivityForm(parent, QStringLiteral("TActivityPreInitForm")) {
    TDataSource* member = &DuesActivityDF->MemberSource;
    MasterActivityDatePeriodSpin->setReadOnly(true);
    auto* typeLabel = new QLabel(QStringLiteral("Member Type"), StealMePanel);
    typeLabel->setGeometry(8, 130, 100, 16);
    MEmber_Type_Lookup = new TDBComboBox(StealMePanel);
    MEmber_Type_Lookup->setObjectName(QStringLiteral("MEmber_Type_Lookup"));
    MEmber_Type_Lookup->SetDataSource(member);
    MEmber_Type_Lookup->SetDataField(QStringLiteral("MEMBER_TYPE_CODE"));
    MEmber_Type_Lookup->setGeometry(112, 126, 60, 22);
    MEmber_Type_Lookup->OnDropDown = [this] { MEmber_Type_LookupDropDown(); };
    // Qt emits activated for a choice by the user only, so filling the list in AfterCreate does
    // not run the handler. It is also emitted when the same entry is picked again, which the
    // handler filters out.
    connect(MEmber_Type_Lookup, QOverload<int>::of(&QComboBox::activated), this,
            [this] { MEmber_Type_LookupCloseUp(MEmber_Type_Lookup->currentText()); });
    CardLabel = new QLabel(QStringLiteral("Card Number"), StealMePanel);
    CardLabel->setGeometry(8, 158, 100, 16);
    CardEdit = new TDBPictureEdit(StealMePanel);
    CardEdit->setObjectName(QStringLiteral("CardEdit"));
    CardEdit->SetDataSource(member);
    CardEdit->SetDataField(QStringLiteral("CARD_NUMBER"));
    CardEdit->SetReadOnly(true);
    CardEdit->setGeometry(112, 154, 100, 22);
}

bool TActivityPreInitForm::IssuesCards() { return Module().OptionIsOn(QStringLiteral("IssueCardNumbersOnPreInit")); }

void TActivityPreInitForm::AfterCreate() {
    TCustORVUActivityForm::AfterCreate();
    TDataSet& types = Module().MemberTypeSDS;
    if (!types.Active())
        types.Open();
    MEmber_Type_Lookup->clear();
    // Applicants are pre-initiated as "A" or "BA".
    for (types.First(); !types.Eof(); types.Next()) {
        const QString code = types.FieldByName(QStringLiteral("MEMBER_TYPE_CODE"))->AsString().trimmed();
        if (code == QLatin1String("A") || code == QLatin1String("BA"))
            MEmber_Type_Lookup->addItem(code);
    }
    SetDenyPaymentTab(!Module().OptionIsOn(QStringLiteral("AllowPaymentOnPreInit")));
    CardEdit->setVisible(IssuesCards());
    CardLabel->setVisible(IssuesCards());
}

void TActivityPreInitForm::FormShow() {
    TCustORVUActivityForm::FormShow();
    SetDenyPaymentTab(!Module().OptionIsOn(QStringLiteral("AllowPaymentOnPreInit")));
}

void TActivityPreInitForm::LoadDefaults() {
    TCustORVUActivityForm::LoadDefaults();
    TCustDuesActivityDataForm& m = Module();
    if (MemberText("MEMBER_STATUS_CODE") == QLatin1String("I"))
        LocalActivityChoiceForm->Charges().SetMemberPaidThru(QStringLiteral("I"), activities::kDeletePaidThruRow,
                                                             activities::kDeletePaidThruRow, true, true, false);
    EnsureEditing(m.MemberBDS);
    m.MemberBDS.FieldByName(QStringLiteral("LOCAL_CODE"))->Clear();
    // One local, the one in kLocalPreInitiatesAsA, starts with "A"; any other value of the option
    // gives "BA".
    const QString type =
        Option(QStringLiteral("LocalNumber")) == QLatin1String(kLocalPreInitiatesAsA) ? QStringLiteral("A") : QStringLiteral("BA");
    m.MemberBDS.FieldByName(QStringLiteral("MEMBER_TYPE_CODE"))->SetAsString(type);
    // The flag is set only if SetNewCardNumber succeeds, because DeletingActivity relies on it to
    // know that a number was issued here.
    if (IssuesCards() && DuesActivityDF->SetNewCardNumber(QString(), type))
        SetDetail("Issued_New_Card_Number", true);
}

void TActivityPreInitForm::MEmber_Type_LookupDropDown() { FOldMemberType = MemberText("MEMBER_TYPE_CODE"); }

void TActivityPreInitForm::MEmber_Type_LookupCloseUp(const QString& chosenType) {
    // With "A" remembered, choosing "A" again stops here, and so does an empty choice or an office
    // that issues no cards.
    if (chosenType.trimmed().isEmpty() || chosenType.trimmed() == FOldMemberType || !IssuesCards())
        return;
    TCustDuesActivityDataForm& m = Module();
    EnsureEditing(m.MemberBDS);
    m.MemberBDS.FieldByName(QStringLiteral("MEMBER_TYPE_CODE"))->SetAsString(chosenType.trimmed());
    DuesActivityDF->SetNewCardNumber(FOldMemberType, chosenType.trimmed());
    // The remembered type moves on with the record, so a further choice is compared with the
    // current type and not with the first one.
    FOldMemberType = chosenType.trimmed();
}

bool TActivityPreInitForm::PostMemberChanges() {
    const bool posted = TCustORVUActivityForm::PostMemberChanges();
    // LoadDefaults left the local empty; it is filled in only once the base class reports a
    // successful post.
    if (posted && !Locked()) {
        TCustDuesActivityDataForm& m = Module();
        EnsureEditing(m.MemberBDS);
        m.MemberBDS.FieldByName(QStringLiteral("LOCAL_CODE"))->SetAsString(Option(QStringLiteral("LocalNumber")));
    }
    return posted;
}

void TActivityPreInitForm::DeletingActivity() {
    TCustORVUActivityForm::DeletingActivity();
    TField* issued = Detail("Issued_New_Card_Number");
    // A missing or false flag means that no number was issued by this activity, so there is none
    // to deal with.
    if (issued && issued->AsBoolean()) {
        QString number = MemberText("CARD_NUMBER");
        Module().GetNewBookNumber(false, MemberText("MEMBER_TYPE_CODE"), number);
    }
}

void TActivityPreInitForm::RevertingActivity() {
    TCustORVUActivityForm::RevertingActivity();
    ReturnIssuedCardNumber();
}
