/*
 * Arranges the new-member dialog from controls that its base layers create: the SSN and messages
 * on top, personal data on the left, membership panels on the right, buttons below. The
 * constructor starts the building, which calls ArrangeLayout once the controls exist. Checks and
 * writes stay in the base layers.
 */
#include "records/newmember/NewMemberEnterForm.h"

#include "components/edits/DBPictureEdit.h"
#include "components/edits/tvnDBPhoneEdit.h"
#include "records/controls/DBControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TNewMemberEnterForm::TNewMemberEnterForm(TDatabase& database, QWidget* parent)
    : TORVUEXPNewMemberEnterForm(database, parent) {
    setWindowTitle(QStringLiteral("Add New Person Information to Database"));
    // Build has to be called from this constructor and not from a base's: while a base is being
    // constructed, virtual calls do not reach the ArrangeLayout below.
    Build();
}

void TNewMemberEnterForm::ArrangeLayout() {
    // A layout constructed with a widget becomes that widget's own layout, and Qt accepts only one
    // per widget, so this method can run just once for a dialog.
    auto* top = new QVBoxLayout(this);
    auto* ssnRow = new QFormLayout;
    ssnRow->addRow(QStringLiteral("SSN"), SSNEdit);
    top->addLayout(ssnRow);
    top->addWidget(NoteLabel);
    top->addWidget(MessageLabel);

    // The two columns belong to EntryPanel, while the SSN row and the messages do not, so
    // disabling or hiding the panel leaves those as they are.
    auto* columns = new QHBoxLayout(EntryPanel);
    columns->setContentsMargins(0, 0, 0, 0);
    auto* person = new QFormLayout;
    person->addRow(QStringLiteral("Last Name"), LastNameEdit);
    person->addRow(QStringLiteral("First Name"), FirstNameEdit);
    person->addRow(QStringLiteral("M.I."), MIEdit);
    person->addRow(QStringLiteral("Suffix"), SuffixCombo);
    person->addRow(QStringLiteral("Address"), Address1Edit);
    // The empty label keeps the second address line in the field column, right below the first.
    person->addRow(QString(), Address2Edit);
    person->addRow(QStringLiteral("City"), CityEdit);
    person->addRow(QStringLiteral("State"), StateEdit);
    person->addRow(QStringLiteral("Zip"), ZipEdit);
    person->addRow(QStringLiteral("Home Phone"), HomePhoneEdit);
    person->addRow(QStringLiteral("Mobile Phone"), MobilePhoneEdit);
    person->addRow(QStringLiteral("E-Mail"), EMailEdit);
    person->addRow(QStringLiteral("Birth Date"), BirthDateEdit);
    person->addRow(QStringLiteral("Gender"), GenderCombo);
    person->addRow(QStringLiteral("Ethnic"), EthnicEdit);
    person->addRow(QStringLiteral("Employer"), EmployerEdit);
    person->addRow(QStringLiteral("Job Class"), JobClassEdit);
    columns->addLayout(person);

    auto* union_ = new QVBoxLayout;
    union_->addWidget(ExistingMemberCheck);
    // The layout sits on OrvuPanel itself, so the row labels it makes become the panel's children
    // and are hidden or disabled together with their edits.
    auto* orvu = new QFormLayout(OrvuPanel);
    auto* card = new QHBoxLayout;
    card->addWidget(CardNumberEdit);
    card->addWidget(CardCheckButton);
    orvu->addRow(QStringLiteral("Card Number"), card);
    orvu->addRow(QStringLiteral("Local"), LocalEdit);
    orvu->addRow(QStringLiteral("Member Type"), MemberTypeCombo);
    orvu->addRow(QStringLiteral("Dues Paid Thru"), BasicPaidThruEdit);
    orvu->addRow(QStringLiteral("Working Dues Paid Thru"), WorkPaidThruEdit);
    union_->addWidget(OrvuPanel);
    auto* org = new QFormLayout(OrgPanel);
    org->addRow(QStringLiteral("Was this member organized?"), OrganizedCombo);
    org->addRow(QStringLiteral("How Organized"), HowOrganizedCombo);
    org->addRow(QStringLiteral("Time in Trade (months)"), TimeInTradeEdit);
    org->addRow(QStringLiteral("Contractor"), ContractorCombo);
    union_->addWidget(OrgPanel);
    auto* activity = new QFormLayout(ActivityPanel);
    activity->setContentsMargins(0, 0, 0, 0);
    activity->addRow(QStringLiteral("Activity"), ActivityRB);
    union_->addWidget(ActivityPanel);
    union_->addStretch(1);
    columns->addLayout(union_);
    top->addWidget(EntryPanel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    top->addLayout(buttons);
}
