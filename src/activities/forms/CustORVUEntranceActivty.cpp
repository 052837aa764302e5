/*
 * Adds dates, employer, organizing answers and the death-benefit count to the member detail form,
 * and checks them before the activity is accepted. The constructor binds the controls to the
 * member, union, transaction and detail records; FormShow then decides which groups appear and
 * loads the count. SetupOrganizing runs at show time and after a choice in the "organized" combo,
 * and it enables the dependent controls that ListMissingOrganizing and ValidateActivity look at. A
 * changed death-benefit count goes through DeathBenefitDBSpinEditChange, which rebuilds the "DB"
 * charges and stores the count.
 */
#include "activities/forms/CustORVUEntranceActivty.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "activities/forms/ActivityDBDateEdit.h"
#include "activities/forms/ActivityLocalRules.h"
#include "components/edits/DBPictureEdit.h"
#include "db/access/OneStatement.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/Field.h"
#include "records/controls/DBControls.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

TCustORVUEntranceACtivityForm::TCustORVUEntranceACtivityForm(QWidget* parent, const QString& name)
    : TCustORVUActivityMemberDetailForm(parent, name) {
    TDataSource* member = &DuesActivityDF->MemberSource;
    DatesGroup = new QGroupBox(QStringLiteral("Dates"), MemberInfoSheet);
    DatesGroup->setObjectName(QStringLiteral("DatesGroup"));
    Place(DatesGroup, MemberInfoSheet, 4, 158, 400, 110);
    auto date = [&](const char* objectName, TDataSource* source, const char* field, int left, int top) {
        auto* e = new TActivityDBDateEdit(DatesGroup);
        e->setObjectName(QString::fromLatin1(objectName));
        e->SetDataSource(source);
        e->SetDataField(QString::fromLatin1(field));
        Place(e, DatesGroup, left, top, 120);
        return e;
    };
    BirthLabel = Caption(QStringLiteral("Birth"), DatesGroup, 8, 18, 60);
    BirthDateEdit = date("BirthDateEdit", member, "BIRTHDATE", 70, 16);
    SeniorityLabel = Caption(QStringLiteral("Seniority"), DatesGroup, 200, 18, 60);
    SeniorityDateEdit = date("SeniorityDateEdit", member, "SENIORITY_DATE", 266, 16);
    InitLabel = Caption(QStringLiteral("Initiation"), DatesGroup, 8, 46, 60);
    InitDateEdit = date("InitDateEdit", member, "INITIATION_DATE", 70, 44);
    ClassDateLabel = Caption(QStringLiteral("Class Dt"), DatesGroup, 200, 46, 60);
    ClassDateEdit = date("ClassDateEdit", &MemberUnionSource, "JOB_CLASS_START_DATE", 266, 44);
    ActDateLabel = Caption(QStringLiteral("Act Date"), DatesGroup, 8, 74, 60);
    ActDateEdit = date("ActDateEdit", &DuesActivityDF->TransactionSource, "EFFECTIVE_DATE", 70, 72);
    // Display only: the edit shows the transaction's EFFECTIVE_DATE, which LoadDefaults sets.
    ActDateEdit->setEnabled(false);
    WorkPdThruLabel = Caption(QStringLiteral("Work Dues"), DatesGroup, 192, 74, 74);
    WorkPdThruEdit = new TtvnDBPeriodSpin(DatesGroup);
    WorkPdThruEdit->setObjectName(QStringLiteral("WorkPdThruEdit"));
    WorkPdThruEdit->SetPeriodType(ptMonthly);
    WorkPdThruEdit->SetDataSource(&ActivityDetailSource);
    WorkPdThruEdit->SetDataField(QStringLiteral("New_Work_Paid_Thru_Date"));
    Place(WorkPdThruEdit, DatesGroup, 266, 72, 120);

    EmployerLabel = Caption(QStringLiteral("Current Employer"), MemberInfoSheet, 8, 276, 110);
    EmployerLookup = new TDBComboBox(MemberInfoSheet);
    EmployerLookup->setObjectName(QStringLiteral("EmployerLookup"));
    EmployerLookup->setEditable(true);
    EmployerLookup->SetDataSource(member);
    EmployerLookup->SetDataField(QStringLiteral("EMPLOYER_CODE"));
    Place(EmployerLookup, MemberInfoSheet, 120, 272, 180);

    OrganizingGroup = new QGroupBox(QStringLiteral("Organizing"), MemberInfoSheet);
    OrganizingGroup->setObjectName(QStringLiteral("OrganizingGroup"));
    Place(OrganizingGroup, MemberInfoSheet, 4, 302, 400, 110);
    Caption(QStringLiteral("Was this member organized?"), OrganizingGroup, 8, 20, 170);
    IOOrganizedCombo = new TDBComboBox(OrganizingGroup);
    IOOrganizedCombo->setObjectName(QStringLiteral("IOOrganizedCombo"));
    IOOrganizedCombo->MapList = true;
    // The items carry T and F as data beside the text shown. SetupOrganizing,
    // ListMissingOrganizing and ValidateActivity compare the shown text with "Yes", so a new
    // caption has to be changed there as well.
    IOOrganizedCombo->addItem(QStringLiteral("Yes"), QStringLiteral("T"));
    IOOrganizedCombo->addItem(QStringLiteral("No"), QStringLiteral("F"));
    IOOrganizedCombo->SetDataSource(&MemberUnionSource);
    IOOrganizedCombo->SetDataField(QStringLiteral("ORGANIZED"));
    Place(IOOrganizedCombo, OrganizingGroup, 180, 16, 80);
    // The activated signal comes from a choice by the user, not from a value loaded by code, which
    // is why FormShow calls SetupOrganizing itself.
    connect(IOOrganizedCombo, QOverload<int>::of(&QComboBox::activated), this, [this] { SetupOrganizing(); });
    HowOrganizedLabel = Caption(QStringLiteral("How Organized"), OrganizingGroup, 8, 48, 100);
    OrganizedCombo = new TDBComboBox(OrganizingGroup);
    OrganizedCombo->setObjectName(QStringLiteral("OrganizedCombo"));
    OrganizedCombo->SetDataSource(&MemberUnionSource);
    OrganizedCombo->SetDataField(QStringLiteral("HOW_ORGANIZED"));
    Place(OrganizedCombo, OrganizingGroup, 110, 44, 150);
    TimeInTradeLabel = Caption(QStringLiteral("Time In Trade"), OrganizingGroup, 268, 48, 80);
    TimeInTradeEdit = new TDBPictureEdit(OrganizingGroup);
    TimeInTradeEdit->setObjectName(QStringLiteral("TimeInTradeEdit"));
    TimeInTradeEdit->SetDataSource(&MemberUnionSource);
    TimeInTradeEdit->SetDataField(QStringLiteral("TIME_IN_TRADE"));
    TimeInTradeEdit->setToolTip(QStringLiteral("(in months)"));
    Place(TimeInTradeEdit, OrganizingGroup, 348, 44, 44);
    ContractorLabel = Caption(QStringLiteral("Contractor"), OrganizingGroup, 8, 78, 100);
    ContractorCombo = new TDBComboBox(OrganizingGroup);
    ContractorCombo->setObjectName(QStringLiteral("ContractorCombo"));
    ContractorCombo->setEditable(true);
    ContractorCombo->SetDataSource(&MemberUnionSource);
    ContractorCombo->SetDataField(QStringLiteral("ORGANIZED_CONTRACTOR"));
    Place(ContractorCombo, OrganizingGroup, 110, 74, 200);
    // A new choice takes away the yellow background that Refuse puts on a combo.
    for (QComboBox* list : {static_cast<QComboBox*>(IOOrganizedCombo), static_cast<QComboBox*>(OrganizedCombo)})
        connect(list, QOverload<int>::of(&QComboBox::activated), list, [list] { list->setStyleSheet(QString()); });

    DeathBenefitGroup = new QGroupBox(QStringLiteral("Death Benefits"), MemberInfoSheet);
    DeathBenefitGroup->setObjectName(QStringLiteral("DeathBenefitGroup"));
    Place(DeathBenefitGroup, MemberInfoSheet, 4, 416, 400, 50);
    DeathBenefitDBSpinEdit = new QSpinBox(DeathBenefitGroup);
    DeathBenefitDBSpinEdit->setObjectName(QStringLiteral("DeathBenefitDBSpinEdit"));
    DeathBenefitDBSpinEdit->setRange(0, 9999);
    Place(DeathBenefitDBSpinEdit, DeathBenefitGroup, 8, 18, 70);
    DeathBenefitDBSpinEdit->installEventFilter(this);
    // editingFinished comes on Enter and on loss of focus, even when the number is the same, so
    // the handler compares with FOldDBValue before it touches charges.
    connect(DeathBenefitDBSpinEdit, &QSpinBox::editingFinished, this, [this] { DeathBenefitDBSpinEditChange(); });
    DBParticipantCheck = new TDBCheckBox(QStringLiteral("Death Benefit Participant"), DeathBenefitGroup);
    DBParticipantCheck->setObjectName(QStringLiteral("DBParticipantCheck"));
    DBParticipantCheck->SetDataSource(member);
    DBParticipantCheck->SetDataField(QStringLiteral("DB_PARTICIPANT"));
    Place(DBParticipantCheck, DeathBenefitGroup, 90, 18, 200);
    // LoadDefaults shows the check box when the UseNewDBParticipantField option is on, and
    // FormShow hands the group to ShowDeathBenefitGroup.
    DBParticipantCheck->hide();
    DeathBenefitGroup->hide();
}

bool TCustORVUEntranceACtivityForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DeathBenefitDBSpinEdit && event->type() == QEvent::FocusIn)
        DeathBenefitDBSpinEditEnter();
    // The base filter has to see the event too, because it runs the card number checks.
    return TCustORVUActivityMemberDetailForm::eventFilter(watched, event);
}

void TCustORVUEntranceACtivityForm::FormShow() {
    TCustORVUActivityMemberDetailForm::FormShow();
    ShowDeathBenefitGroup(DeathBenefitGroup);
    // Setting the value from code does not emit editingFinished, so loading the stored count
    // leaves the charges alone.
    if (TField* count = Detail("Initial_DB_Count"))
        DeathBenefitDBSpinEdit->setValue(count->AsInteger());
    SetupOrganizing();
    // Validation reads this visibility through OrganizingShown, so hiding the group also waives
    // its questions.
    OrganizingGroup->setVisible(Option(QStringLiteral("LocalNumber")) != QLatin1String(kLocalWithoutOrganizing));
}

// isHidden tells whether the group itself was hidden. isVisible would also be false while another
// tab is in front, and the checks would then be skipped.
bool TCustORVUEntranceACtivityForm::OrganizingShown() const { return !OrganizingGroup->isHidden(); }

// Collects the captions of unanswered items instead of raising an error. Disabled controls are
// passed over, as they are on a locked form. With "Yes", 12 months in trade and the other two
// blank, the list gains "How Organized" and "Contractor".
void TCustORVUEntranceACtivityForm::ListMissingOrganizing(QStringList& missing) {
    if (OrganizingShown()) {
        if (IOOrganizedCombo->currentText().isEmpty())
            missing << QStringLiteral("Was this member organized?");
        else if (IOOrganizedCombo->currentText() == QLatin1String("Yes")) {
            if (OrganizedCombo->isEnabled() && OrganizedCombo->currentText().trimmed().isEmpty())
                missing << QStringLiteral("How Organized");
            if (TimeInTradeEdit->isEnabled() && TimeInTradeEdit->text().trimmed().isEmpty())
                missing << QStringLiteral("Time In Trade");
            if (ContractorCombo->isEnabled() && ContractorCombo->currentText().trimmed().isEmpty())
                missing << QStringLiteral("Contractor");
        }
    }
}

// Enables the three dependent controls for "Yes" on an unlocked form and refills the ways of
// organizing from the industry of the member's job class. For "No" or a blank answer the list
// stays as it is and the controls are disabled.
void TCustORVUEntranceACtivityForm::SetupOrganizing() {
    const bool yes = IOOrganizedCombo->currentText() == QLatin1String("Yes");
    for (QWidget* w : std::initializer_list<QWidget*>{OrganizedCombo, ContractorCombo, TimeInTradeEdit})
        w->setEnabled(yes && !Locked());
    if (!yes || !LocalActivityChoiceForm)
        return;
    const QString industry =
        SelectOne(TCustDuesActivityDataForm::DatabaseAlias(),
                  QStringLiteral("select io_industry_code from job_class_code\rwhere job_class_code = :job_class_code"),
                  {{QStringLiteral("job_class_code"), MemberText("JOB_CLASS_CODE")}})
            .toString()
            .trimmed();
    // The current answer is kept before the list is cleared, and signals are blocked so that the
    // passing empty state is not reported as a change.
    const QString current = OrganizedCombo->currentText();
    OrganizedCombo->blockSignals(true);
    OrganizedCombo->clear();
    // The same choices as the shell's list of the job class (industry "B" the first).
    if (industry == QLatin1String("B"))
        OrganizedCombo->addItems({QStringLiteral("Election"), QStringLiteral("Stripped"), QStringLiteral("Employer Signed")});
    else
        OrganizedCombo->addItems({QStringLiteral("Election"), QStringLiteral("Card Check"),
                                  QStringLiteral("Voluntary Recognition"), QStringLiteral("Internal Drive")});
    // findText gives -1 for an answer the new list lacks, which leaves the combo blank. "Election"
    // survives a change of industry in either direction; "Card Check" is lost when the industry
    // becomes "B", and the question has to be answered again.
    OrganizedCombo->setCurrentIndex(OrganizedCombo->findText(current));
    OrganizedCombo->blockSignals(false);
}

void TCustORVUEntranceACtivityForm::ContractorComboNotInList(const QString& name) {
    if (name.trimmed().isEmpty())
        return;
    const QVariant known = SelectOne(TCustDuesActivityDataForm::DatabaseAlias(),
                                     QStringLiteral("select count(*) from organized_contractor where contractor_name = :NAME"),
                                     {{QStringLiteral("NAME"), name.trimmed()}});
    // The name is looked up trimmed, and a count of 0 adds it to the combo; a name the table
    // already holds adds nothing.
    if (known.toInt() == 0)
        ContractorCombo->addItem(name.trimmed());
}

void TCustORVUEntranceACtivityForm::LoadDefaults() {
    TCustORVUActivityMemberDetailForm::LoadDefaults();
    // Death-benefit defaults apply where the office has them enabled, and the count is stored just
    // when the detail record has the field.
    if (DuesActivityDF->DBEnabled) {
        DBParticipantCheck->setVisible(Module().OptionIsOn(QStringLiteral("UseNewDBParticipantField")));
        if (Detail("Initial_DB_Count"))
            SetDetail("Initial_DB_Count", Option(QStringLiteral("DeathBenefitCount")).toInt());
    }
}

// Remembers the count at focus-in, so that leaving the spin without a change has no effect.
void TCustORVUEntranceACtivityForm::DeathBenefitDBSpinEditEnter() { FOldDBValue = DeathBenefitDBSpinEdit->value(); }

void TCustORVUEntranceACtivityForm::DeathBenefitDBSpinEditChange() {
    const int count = DeathBenefitDBSpinEdit->value();
    if (count == FOldDBValue || Locked())
        return;
    // Updated before the charges are rebuilt, so that a second editingFinished for the same
    // number, such as Enter followed by loss of focus, returns early. Going from 5 to 7 deletes
    // the unpaid "DB" charges, passes 7 for both paid-through counts and stores 7 in the details.
    FOldDBValue = count;
    Module().DeleteUnpaidCharges(QStringLiteral("DB"), true);
    LocalActivityChoiceForm->Charges().SetMemberPaidThruCounts(QStringLiteral("DB"), count, count, true, true);
    SetDetail("Initial_DB_Count", count);
}

// The control is focused and coloured first because FailOnActivityTab does not come back.
void TCustORVUEntranceACtivityForm::Refuse(QWidget* control, const QString& message) {
    control->setFocus();
    control->setStyleSheet(QStringLiteral("background-color: yellow"));
    FailOnActivityTab(message);
}

// Stops at the first failure by raising an error, in the order minimum age, member type, card
// number, organizing answers; the base checks run last. The age check applies to type "A" alone.
bool TCustORVUEntranceACtivityForm::ValidateActivity() {
    const QString type = MemberText("MEMBER_TYPE_CODE");
    if (type == QLatin1String("A")) {
        try {
            CheckMinimumAge();
        } catch (const std::exception&) {
            // The age error is passed on unchanged, but the Activity tab is brought forward first
            // so that the message appears over the right page.
            LocalActivityChoiceForm->ShowActivityTab();
            throw;
        }
    }
    if (type.isEmpty())
        FailOnActivityTab(QStringLiteral("Please select a membership type."));
    if (MemberText("CARD_NUMBER").isEmpty())
        FailOnActivityTab(QStringLiteral("Please fill in a card number."));
    if (OrganizingShown()) {
        if (IOOrganizedCombo->currentText().isEmpty())
            Refuse(IOOrganizedCombo, QStringLiteral("\"Was this member organized\" is required information"));
        // "No" is a complete answer; just "Yes" makes the other three required.
        if (IOOrganizedCombo->currentText() == QLatin1String("Yes")) {
            if (OrganizedCombo->currentText().trimmed().isEmpty())
                Refuse(OrganizedCombo, QStringLiteral("\"How organized\" is required information"));
            if (TimeInTradeEdit->text().trimmed().isEmpty())
                Refuse(TimeInTradeEdit, QStringLiteral("\"Time In Trade\" is required information"));
            if (ContractorCombo->currentText().trimmed().isEmpty())
                Refuse(ContractorCombo, QStringLiteral("\"Contractor\" is required information"));
        }
    }
    return TCustORVUActivityMemberDetailForm::ValidateActivity();
}
