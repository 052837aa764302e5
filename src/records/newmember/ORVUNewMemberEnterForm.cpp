/*
 * Adds the card, local, type, paid-through and organizing fields to the entry and opens them in
 * steps as the checks allow. CardCheck, the "Existing" box and the "Organized" choice change the
 * status set or the controls, and SetStatus works out from both which fields are open. The
 * paid-through dates live in a data set of their own, PaidThruCDS, while the other fields are
 * bound to the blank member and union rows. When the entry is saved, AfterMemberRowsCreated
 * completes the member row, and WriteRequest hands the card, type and dates to the write.
 */
#include "records/newmember/ORVUNewMemberEnterForm.h"

#include "components/edits/DBPictureEdit.h"
#include "db/access/NoBDE.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/controls/DBControls.h"
#include "records/entry/RecordScreenHost.h"
#include "records/member/OrganizedContractors.h"
#include "records/newmember/NewMemberLookupLists.h"
#include "shell/edition/JobClassOrganizing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace NewMemberStatus;

namespace {
// A missing or null field gives an invalid date, which the write takes as "no override". The time
// is cut to midnight UTC so that only the calendar day is passed on.
QDateTime DateOf(TDataSet& ds, const char* name) {
    TField* field = ds.FindField(QString::fromLatin1(name));
    if (!field || field->IsNull())
        return {};
    return QDateTime(field->AsDateTime().date(), QTime(0, 0), Qt::UTC);
}
// A column that the data set lacks is passed over without an error, so a caller cannot tell from
// this whether the value was stored.
void Put(TDataSet& ds, const char* name, const QVariant& value) {
    if (TField* field = ds.FindField(QString::fromLatin1(name)))
        field->SetValue(value);
}
}  // namespace

TORVUNewMemberEnterForm::TORVUNewMemberEnterForm(TDatabase& database, QWidget* parent)
    : TCustNewMemberEnterForm(database, parent) {}

void TORVUNewMemberEnterForm::CreateControls() {
    TCustNewMemberEnterForm::CreateControls();
    // The fields have to be defined before CreateDataSet builds the data set from them.
    // PrepareShow, ClearPriorMemberValues and WriteRequest use it later, the last two by these
    // same field names.
    PaidThruCDS.FieldDefs().Add(QStringLiteral("BASIC_PAID_THRU_DATE"), TFieldType::ftDate);
    PaidThruCDS.FieldDefs().Add(QStringLiteral("WORK_PAID_THRU_DATE"), TFieldType::ftDate);
    PaidThruCDS.CreateDataSet();
    PaidThruSource.SetDataSet(&PaidThruCDS);

    ExistingMemberCheck = new QCheckBox(QStringLiteral("Existing ORVU Member"), EntryPanel);
    ExistingMemberCheck->setObjectName(QStringLiteral("ExistingMemberCheck"));
    ExistingMemberCheck->setProperty("DataField", QString());
    OrvuPanel = new QGroupBox(QStringLiteral("ORVU Information"), this);
    OrvuPanel->setObjectName(QStringLiteral("OrvuPanel"));
    auto edit = [this](const char* name, const char* field, TDataSource* source) {
        auto* e = new TDBPictureEdit(OrvuPanel);
        e->setObjectName(QString::fromLatin1(name));
        e->SetDataSource(source);
        e->SetDataField(QString::fromLatin1(field));
        return e;
    };
    CardNumberEdit = edit("CardNumberEdit", "CARD_NUMBER", &BlankMemberSource);
    CardCheckButton = new QPushButton(QStringLiteral("Check"), OrvuPanel);
    CardCheckButton->setObjectName(QStringLiteral("CardCheckButton"));
    CardCheckButton->setAutoDefault(false);
    LocalEdit = edit("LocalEdit", "LOCAL_CODE", &BlankMemberSource);
    MemberTypeCombo = new TDBComboBox(OrvuPanel);
    MemberTypeCombo->setObjectName(QStringLiteral("MemberTypeCombo"));
    MemberTypeCombo->addItems({QString(), QStringLiteral("A"), QStringLiteral("BA"), QStringLiteral("FP"),
                               QStringLiteral("SR"), QStringLiteral("AP")});
    MemberTypeCombo->SetDataSource(&BlankMemberSource);
    MemberTypeCombo->SetDataField(QStringLiteral("MEMBER_TYPE_CODE"));
    BasicPaidThruEdit = edit("BasicPaidThruEdit", "BASIC_PAID_THRU_DATE", &PaidThruSource);
    WorkPaidThruEdit = edit("WorkPaidThruEdit", "WORK_PAID_THRU_DATE", &PaidThruSource);

    OrgPanel = new QGroupBox(QStringLiteral("Organizing"), EntryPanel);
    OrgPanel->setObjectName(QStringLiteral("OrgPanel"));
    OrganizedCombo = new TDBComboBox(OrgPanel);
    OrganizedCombo->setObjectName(QStringLiteral("OrganizedCombo"));
    // The list shows "Yes" and "No", while "T" and "F" travel as the items' data. Organized()
    // reads that data, so the shown words can change without touching it.
    OrganizedCombo->MapList = true;
    OrganizedCombo->addItem(QString(), QString());
    OrganizedCombo->addItem(QStringLiteral("Yes"), QStringLiteral("T"));
    OrganizedCombo->addItem(QStringLiteral("No"), QStringLiteral("F"));
    OrganizedCombo->SetDataSource(&BlankMemberUnionSource);
    OrganizedCombo->SetDataField(QStringLiteral("ORGANIZED"));
    HowOrganizedCombo = new TDBComboBox(OrgPanel);
    HowOrganizedCombo->setObjectName(QStringLiteral("HowOrganizedCombo"));
    HowOrganizedCombo->SetDataSource(&BlankMemberUnionSource);
    HowOrganizedCombo->SetDataField(QStringLiteral("HOW_ORGANIZED"));
    TimeInTradeEdit = new TDBPictureEdit(OrgPanel);
    TimeInTradeEdit->setObjectName(QStringLiteral("TimeInTradeEdit"));
    TimeInTradeEdit->SetDataSource(&BlankMemberUnionSource);
    TimeInTradeEdit->SetDataField(QStringLiteral("TIME_IN_TRADE"));
    ContractorCombo = new TDBComboBox(OrgPanel);
    ContractorCombo->setObjectName(QStringLiteral("ContractorCombo"));
    // Editable so that a contractor not yet in the list can be typed; AddContractorWhenNew then
    // stores the name.
    ContractorCombo->setEditable(true);
    ContractorCombo->SetDataSource(&BlankMemberUnionSource);
    ContractorCombo->SetDataField(QStringLiteral("ORGANIZED_CONTRACTOR"));

    ActivityPanel = new QWidget(this);
    ActivityPanel->setObjectName(QStringLiteral("ActivityPanel"));
    ActivityRB = new QComboBox(ActivityPanel);
    ActivityRB->setObjectName(QStringLiteral("ActivityRB"));
    ActivityRB->addItems({QStringLiteral("Pre Init"), QStringLiteral("Initiation"), QStringLiteral("Payment Only")});
    // Nothing is chosen at first. The current text is then empty, which SetRequestedActivity turns
    // into "XX".
    ActivityRB->setCurrentIndex(-1);

    connect(CardNumberEdit, &QLineEdit::editingFinished, this, [this] { Guarded([&] { CardCheck(); }); });
    connect(CardCheckButton, &QPushButton::clicked, this, [this] { Guarded([&] { CardCheck(); }); });
    connect(ExistingMemberCheck, &QCheckBox::toggled, this, [this](bool on) {
        // Card, local, type and dates are cleared on unticking only if a card was found free since
        // the last clearing; SetStatus opens the local, type and date fields only after such a
        // check.
        if (!on && cardChecked_)
            ClearPriorMemberValues();
        SetStatus();
    });
    connect(LocalEdit, &QLineEdit::editingFinished, this, [this] {
        const QString padded = PadLocalCode(LocalEdit->text());
        // The row is touched only when padding changes the code: "48" is stored as "0048", while
        // "0048" and an empty edit leave the row alone.
        if (padded != LocalEdit->text().trimmed()) {
            if (BlankMemberCDS.State() == dsBrowse)
                BlankMemberCDS.Edit();
            BlankMemberCDS.FieldByName(QStringLiteral("LOCAL_CODE"))->SetAsString(padded);
            BlankMemberCDS.CheckBrowseMode();
        }
    });
    connect(OrganizedCombo, &QComboBox::currentIndexChanged, this, [this] { Guarded([&] { SetStatus(); }); });
    connect(JobClassEdit, &QLineEdit::editingFinished, this, [this] { Guarded([&] { RefreshHowOrganizedItems(); }); });
    connect(ContractorCombo, &QComboBox::activated, this, [this] { Guarded([&] { AddContractorWhenNew(); }); });
    // The choices depend on the job class's industry: without a job class there are none to offer.
    HowOrganizedCombo->OnDropDown = [this] {
        if (JobClassEdit->text().trimmed().isEmpty()) {
            ShowMessage(QStringLiteral("You must select a job class before filling this out."));
            Abort();
        }
    };
}

void TORVUNewMemberEnterForm::PrepareShow() {
    DefaultMemberType = RecordScreenHost().LocalNumber() == QLatin1String("0048") ? QStringLiteral("A") : QString();
    FNewTransactionTableID = 0;
    cardChecked_ = false;
    // The data set starts each entry with one posted, empty row. The date edits,
    // ClearPriorMemberValues and WriteRequest work on that current row and do not insert one
    // themselves.
    PaidThruCDS.EmptyDataSet();
    PaidThruCDS.Insert();
    PaidThruCDS.Post();
    ActivityPanel->setVisible(FFromDuesActivity && ActivityRB->isEnabled());
    NewRequestedActivity = QStringLiteral("XX");
    RefreshHowOrganizedItems();
    ContractorCombo->clear();
    // The names are also kept as a list, against which AddContractorWhenNew tells a known name
    // from a new one.
    contractorNames_ = NewMemberLists::FirstColumn(database_, NewMemberLists::ContractorAndEmployerSelect());
    ContractorCombo->addItems(contractorNames_);
    // The base's preparation comes last, when this layer's row, flags and lists are already fresh
    // for whatever it calls.
    TCustNewMemberEnterForm::PrepareShow();
}

void TORVUNewMemberEnterForm::RefreshHowOrganizedItems() {
    // The choices of "How Organized" follow the job class's industry.
    const QString kept = HowOrganizedCombo->currentText();
    // Clearing also empties the current text, which is why it was taken beforehand.
    HowOrganizedCombo->clear();
    HowOrganizedCombo->addItem(QString());
    try {
        HowOrganizedCombo->addItems(GetOrganizedItemsForJobClass(database_, JobClassEdit->text().trimmed()));
    } catch (const std::exception&) {
        // If the look-up by job class fails, a fixed list takes its place, so the field can still
        // be filled in.
        HowOrganizedCombo->addItems({QStringLiteral("Election"), QStringLiteral("Card Check"),
                                     QStringLiteral("Voluntary Recognition"), QStringLiteral("Internal Drive")});
    }
    // findText gives -1 when the former choice is not offered for the new job class; max turns
    // that into 0, the blank item added first.
    HowOrganizedCombo->setCurrentIndex(std::max(0, HowOrganizedCombo->findText(kept)));
}

bool TORVUNewMemberEnterForm::Organized() { return OrganizedCombo->currentData().toString() == QLatin1String("T"); }

void TORVUNewMemberEnterForm::AddContractorWhenNew() {
    const QString name = ContractorCombo->currentText().trimmed();
    // An employer's or a known contractor's name is chosen, not added.
    if (name.isEmpty() || contractorNames_.contains(name, Qt::CaseInsensitive))
        return;
    OrganizedContractors::Add(database_, name);
    // Remembering the name keeps a second choice of it during this entry from adding it to the
    // database again, even when it is written in other capitals.
    contractorNames_ << name;
}

// Both results are removed first, so an emptied card edit ends with neither in the set, and
// SetStatus then closes the local, type and date fields.
void TORVUNewMemberEnterForm::CardCheck() {
    FStatusSet.Exclude(CardFree);
    FStatusSet.Exclude(CardInUse);
    const QString card = CardNumberEdit->text().trimmed();
    if (!card.isEmpty()) {
        // This early answer is for the person at the screen. CheckStillFree asks again inside the
        // write's transaction, because another workstation may take the card in between.
        if (lookups_.CardOwner(card))
            FStatusSet.Include(CardInUse);
        else {
            FStatusSet.Include(CardFree);
            // Stays true even if a later card turns out to be in use, so unticking the box still
            // clears what was filled in; only ClearPriorMemberValues and PrepareShow reset it.
            cardChecked_ = true;
        }
    }
    SetStatus();
    // Has to follow SetStatus, which enables the type list only for a free card; asked earlier,
    // the test would see the state from before this check. A type already chosen is kept.
    if (!DefaultMemberType.isEmpty() && MemberTypeCombo->isEnabled() && MemberTypeCombo->currentText().isEmpty()) {
        if (BlankMemberCDS.State() == dsBrowse)
            BlankMemberCDS.Edit();
        BlankMemberCDS.FieldByName(QStringLiteral("MEMBER_TYPE_CODE"))->SetAsString(DefaultMemberType);
        BlankMemberCDS.CheckBrowseMode();
    }
}

void TORVUNewMemberEnterForm::ClearPriorMemberValues() {
    if (BlankMemberCDS.State() == dsBrowse)
        BlankMemberCDS.Edit();
    for (const char* name : {"CARD_NUMBER", "LOCAL_CODE", "MEMBER_TYPE_CODE"})
        BlankMemberCDS.FieldByName(QString::fromLatin1(name))->Clear();
    BlankMemberCDS.CheckBrowseMode();
    PaidThruCDS.Edit();
    PaidThruCDS.FieldByName(QStringLiteral("BASIC_PAID_THRU_DATE"))->Clear();
    PaidThruCDS.FieldByName(QStringLiteral("WORK_PAID_THRU_DATE"))->Clear();
    PaidThruCDS.Post();
    // Without a card number neither result holds any longer. The caller runs SetStatus afterwards,
    // which closes the fields again.
    FStatusSet.Exclude(CardFree);
    FStatusSet.Exclude(CardInUse);
    cardChecked_ = false;
}

void TORVUNewMemberEnterForm::SetStatus() {
    TCustNewMemberEnterForm::SetStatus();
    // Read after the base's SetStatus, as the last name edit's enabled state serves here as the
    // sign that the entry is open.
    const bool entryOpen = LastNameEdit->isEnabled();
    const bool cardOpen = entryOpen && ExistingMemberCheck->isChecked();
    EnableEntryControl(CardNumberEdit, cardOpen);
    CardCheckButton->setEnabled(cardOpen);
    if (FStatusSet.Contains(CardInUse)) {
        SetMessage(QStringLiteral("This card number is in use by another member."), Qt::red, true);
        CardNumberEdit->setFocus();
    }
    // Each step needs the one before it: entry open, then box ticked, then card free. With the box
    // ticked and the card not yet checked, only the card edit and its button are open.
    const bool restOpen = cardOpen && FStatusSet.Contains(CardFree);
    for (QWidget* control : {static_cast<QWidget*>(LocalEdit), static_cast<QWidget*>(MemberTypeCombo),
                             static_cast<QWidget*>(BasicPaidThruEdit), static_cast<QWidget*>(WorkPaidThruEdit)})
        EnableEntryControl(control, restOpen);
    // The organizing fields do not depend on the card; they follow the "Organized" choice alone
    // once the entry is open.
    const bool organized = entryOpen && Organized();
    for (QWidget* control : {static_cast<QWidget*>(HowOrganizedCombo), static_cast<QWidget*>(TimeInTradeEdit),
                             static_cast<QWidget*>(ContractorCombo)})
        EnableEntryControl(control, organized);
}

// These four are required only while "Organized" stands at "Yes"; at "No" or blank the answer is
// false for every control.
bool TORVUNewMemberEnterForm::IsOrganizingControlRequired(QWidget* control) {
    return Organized() && (control == HowOrganizedCombo || control == ContractorCombo || control == JobClassEdit ||
                           control == TimeInTradeEdit);
}

bool TORVUNewMemberEnterForm::IsRequiredControl(QWidget* control) {
    return TCustNewMemberEnterForm::IsRequiredControl(control) || control == CardNumberEdit || control == LocalEdit ||
           control == MemberTypeCombo || control == OrganizedCombo || IsOrganizingControlRequired(control);
}

bool TORVUNewMemberEnterForm::BeforeEntriesValidated() {
    if (FStatusSet.Contains(CardInUse)) {
        // Repeats the card message and puts the focus back on the card number before the entry is
        // turned down.
        SetStatus();
        return false;
    }
    return true;
}

void TORVUNewMemberEnterForm::SetRequestedActivity() {
    // Visibility is asked relative to this form, so the answer does not depend on the form itself
    // being on screen. When the panel is hidden or the list disabled, the "XX" from PrepareShow
    // stays.
    if (!ActivityPanel->isVisibleTo(this) || !ActivityRB->isEnabled())
        return;
    const QString chosen = ActivityRB->currentText();
    if (chosen == QLatin1String("Pre Init"))
        NewRequestedActivity = QStringLiteral("Y");
    else if (chosen == QLatin1String("Initiation"))
        NewRequestedActivity = QStringLiteral("N");
    else if (chosen == QLatin1String("Payment Only"))
        NewRequestedActivity = QStringLiteral("X");
    else
        NewRequestedActivity = QStringLiteral("XX");
}

void TORVUNewMemberEnterForm::AfterMemberRowsCreated() {
    TDataSet& target = *LocalMemberBDS;
    if (target.State() == dsBrowse)
        target.Edit();
    Put(target, "MEMBER_STATUS_CODE", QStringLiteral("Z"));
    Put(target, "CREATED_BY", RecordScreenHost().StaffCode());
    Put(target, "INACTIVE_RECORD", QStringLiteral("F"));
    Put(target, "NO_MAIL", QStringLiteral("F"));
    // Padded here as well, so a code that reached the row without passing through the edit's own
    // padding is also stored with at least four characters. An empty code stays empty.
    if (TField* local = target.FindField(QStringLiteral("LOCAL_CODE")); local && !local->AsString().isEmpty())
        local->SetAsString(PadLocalCode(local->AsString()));
    // With an assistant at work, the row is left unposted here.
    if (!FDatasetAssistant)
        target.Post();
    SetRequestedActivity();
}

TNewMemberRequest TORVUNewMemberEnterForm::WriteRequest() {
    TNewMemberRequest request = TCustNewMemberEnterForm::WriteRequest();
    request.CardNumber = BlankMemberCDS.FieldByName(QStringLiteral("CARD_NUMBER"))->AsString();
    request.MemberTypeCode = BlankMemberCDS.FieldByName(QStringLiteral("MEMBER_TYPE_CODE"))->AsString();
    // The two dates come from PaidThruCDS and not from the member row. In the write, the basic
    // date becomes the override with code "D" and the working date the one with "W"; a blank one
    // is skipped.
    request.BasicPaidThru = DateOf(PaidThruCDS, "BASIC_PAID_THRU_DATE");
    request.WorkingPaidThru = DateOf(PaidThruCDS, "WORK_PAID_THRU_DATE");
    return request;
}
