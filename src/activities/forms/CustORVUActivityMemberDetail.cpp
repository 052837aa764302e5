/*
 * Builds the Member Info tab on top of the activity form and guards edits of the member's card
 * number. The controls are bound to the member record through DuesActivityDF->MemberSource, and
 * AfterCreate fills the status and type lists. An event filter on CardEdit turns focus changes
 * into CardEditEnter and CardEditExit, which share FCardNoBeforeEdit: the first stores the number
 * as it stood, the second compares with it and then refuses or stores the typed one. The focus-in
 * step has to come first, since a refusal falls back on the stored number.
 */
#include "activities/forms/CustORVUActivityMemberDetail.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "components/edits/DBPictureEdit.h"
#include "db/access/NoBDELiteQuery.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "platform/data/Field.h"
#include "records/controls/DBControls.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

TCustORVUActivityMemberDetailForm::TCustORVUActivityMemberDetailForm(QWidget* parent, const QString& name)
    : TCustORVUActivityForm(parent, name) {
    // TCustomActivityForm hides the tab bar when it builds the page control, so a form that uses
    // the second tab has to show it.
    ActivityPageControl->tabBar()->show();
    TDataSource* member = &DuesActivityDF->MemberSource;
    MemberGroup = new QGroupBox(MemberInfoSheet);
    MemberGroup->setObjectName(QStringLiteral("MemberGroup"));
    Place(MemberGroup, MemberInfoSheet, 4, 4, 400, 150);
    SSNGroup = new QGroupBox(QStringLiteral("SSN/SIN"), MemberGroup);
    SSNGroup->setObjectName(QStringLiteral("SSNGroup"));
    Place(SSNGroup, MemberGroup, 8, 12, 180, 44);
    SSNEdit = new TDBPictureEdit(SSNGroup);
    SSNEdit->setObjectName(QStringLiteral("SSNEdit"));
    SSNEdit->SetDataSource(member);
    SSNEdit->SetDataField(QStringLiteral("MEMBER_ID"));
    Place(SSNEdit, SSNGroup, 8, 16, 160);
    // The group is bound to MEMBER_ID but stays out of sight until a form shows it.
    SSNGroup->hide();
    auto edit = [&](const char* objectName, const char* field, int left, int top, int width) {
        auto* e = new TDBPictureEdit(MemberGroup);
        e->setObjectName(QString::fromLatin1(objectName));
        e->SetDataSource(member);
        e->SetDataField(QString::fromLatin1(field));
        Place(e, MemberGroup, left, top, width);
        return e;
    };
    CardLabel = Caption(QStringLiteral("Card Number"), MemberGroup, 196, 14);
    CardEdit = edit("CardEdit", "CARD_NUMBER", 196, 30, 90);
    StatusLabel = Caption(QStringLiteral("Status"), MemberGroup, 292, 14, 50);
    StatusLookup = new TDBComboBox(MemberGroup);
    StatusLookup->setObjectName(QStringLiteral("StatusLookup"));
    StatusLookup->SetDataSource(member);
    StatusLookup->SetDataField(QStringLiteral("MEMBER_STATUS_CODE"));
    Place(StatusLookup, MemberGroup, 292, 30, 50);
    TypeLabel = Caption(QStringLiteral("Type"), MemberGroup, 346, 14, 50);
    MEmber_Type_Lookup = new TDBComboBox(MemberGroup);
    MEmber_Type_Lookup->setObjectName(QStringLiteral("MEmber_Type_Lookup"));
    MEmber_Type_Lookup->SetDataSource(member);
    MEmber_Type_Lookup->SetDataField(QStringLiteral("MEMBER_TYPE_CODE"));
    Place(MEmber_Type_Lookup, MemberGroup, 346, 30, 50);
    LastNameLabel = Caption(QStringLiteral("Last Name"), MemberGroup, 8, 60);
    LastNameEdit = edit("LastNameEdit", "LAST_NAME_MIXED", 8, 76, 150);
    FirstNameLabel = Caption(QStringLiteral("First Name"), MemberGroup, 164, 60);
    FirstNameEdit = edit("FirstNameEdit", "FIRST_NAME_MIXED", 164, 76, 150);
    MiddleLabel = Caption(QStringLiteral("Middle"), MemberGroup, 320, 60, 50);
    MiddleEdit = edit("MiddleEdit", "MI", 320, 76, 40);
    // Without this filter, focus changes would not reach CardEditEnter and CardEditExit, and a
    // duplicate number would go unchecked here.
    CardEdit->installEventFilter(this);
    // The activity date stays on the first tab; it reads "Activity Date" there.
    Label3->setText(QStringLiteral("Activity Date"));
}

void TCustORVUActivityMemberDetailForm::Place(QWidget* control, QWidget* parent, int left, int top, int width,
                                              int height) {
    control->setParent(parent);
    control->setGeometry(left, top, width, height);
}

QLabel* TCustORVUActivityMemberDetailForm::Caption(const QString& text, QWidget* parent, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(left, top, width, 16);
    return label;
}

bool TCustORVUActivityMemberDetailForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CardEdit && event->type() == QEvent::FocusIn)
        CardEditEnter();
    else if (watched == CardEdit && event->type() == QEvent::FocusOut)
        CardEditExit();
    // The result of CardEditExit is not used here: a refusal works by putting the old number and
    // the focus back, and the base filter decides whether the edit sees the event.
    return TCustORVUActivityForm::eventFilter(watched, event);
}

void TCustORVUActivityMemberDetailForm::AfterCreate() {
    TCustORVUActivityForm::AfterCreate();
    FillStatuses();
    FillMemberTypes();
}

// Gives 0 when the member record has no MEMBER_TABLE_ID field.
int TCustORVUActivityMemberDetailForm::MemberKey() {
    TField* key = MemberField("MEMBER_TABLE_ID");
    return key ? key->AsInteger() : 0;
}

void TCustORVUActivityMemberDetailForm::FillStatuses() {
    // Clearing first keeps a second call from listing the codes twice.
    StatusLookup->clear();
    TLiteQuery query;
    query.SetDatabaseName(TCustDuesActivityDataForm::DatabaseAlias());
    query.SetSQLText(QStringLiteral("SELECT MEMBER_STATUS_CODE FROM MEMBER_STATUS_CODE ORDER BY MEMBER_STATUS_CODE"));
    query.Open();
    for (; !query.Eof(); query.Next())
        StatusLookup->addItem(query.Fields()[0]->AsString().trimmed());
    query.Close();
}

// Offers the codes named in a comma-separated filter, or the whole list when the filter is empty.
// Codes are compared exactly and the filter's parts are not trimmed, so "A,BA" finds both while
// "A, BA" looks for " BA" and misses it. The walk moves the cursor of the module's shared
// MemberTypeSDS and leaves it at the end.
void TCustORVUActivityMemberDetailForm::FillMemberTypes(const QString& filter) {
    TDataSet& types = Module().MemberTypeSDS;
    MEmber_Type_Lookup->clear();
    if (!types.Active())
        types.Open();
    const QStringList allowed = filter.split(u',', Qt::SkipEmptyParts);
    for (types.First(); !types.Eof(); types.Next()) {
        const QString code = types.FieldByName(QStringLiteral("MEMBER_TYPE_CODE"))->AsString().trimmed();
        if (allowed.isEmpty() || allowed.contains(code))
            MEmber_Type_Lookup->addItem(code);
    }
    // The member's own type shows even where the list does not offer it.
    TField* type = MemberField("MEMBER_TYPE_CODE");
    if (type && !type->AsString().trimmed().isEmpty() && MEmber_Type_Lookup->findText(type->AsString().trimmed()) < 0)
        MEmber_Type_Lookup->addItem(type->AsString().trimmed());
}

void TCustORVUActivityMemberDetailForm::CardEditEnter() { FCardNoBeforeEdit = MemberText("CARD_NUMBER"); }

bool TCustORVUActivityMemberDetailForm::CardEditExit() {
    TCustDuesActivityDataForm& m = Module();
    TField* card = MemberField("CARD_NUMBER");
    if (!card)
        return true;
    const QString typed = CardEdit->text().trimmed();
    // Case does not count: going from "ab12" to "AB12" is taken as no change and ends here.
    if (typed.compare(FCardNoBeforeEdit, Qt::CaseInsensitive) == 0)
        return true;
    if (DuesActivityDF->DoesThisCardNumberExist(MemberKey(), typed)) {
        m.Tell(TDuesNote::Warning, QStringLiteral("The card number ") + typed + QStringLiteral(" is already in use."));
        EnsureEditing(m.MemberBDS);
        // The field gets its old value before the focus returns, because focus-in runs
        // CardEditEnter, which reads the field again; in the other order the refused number could
        // become the stored one.
        card->SetAsString(FCardNoBeforeEdit);
        CardEdit->setText(FCardNoBeforeEdit);
        CardEdit->setFocus();
        return false;
    }
    EnsureEditing(m.MemberBDS);
    card->SetAsString(typed);
    TField* issued = Detail("Issued_New_Card_Number");
    // The question comes up when an auto-issued number replaces nothing blank; the flag is cleared
    // below whatever the answer, so the next change of the number does not ask again.
    if (issued && issued->AsBoolean()) {
        if (!FCardNoBeforeEdit.isEmpty() &&
            m.Ask(TDuesQuestion::SaveIssuedCardNumber,
                  QStringLiteral("Save the previous auto-issued card number for later reissue?"))) {
            QString number = FCardNoBeforeEdit;
            m.GetNewBookNumber(false, MemberText("MEMBER_TYPE_CODE"), number);
        }
        EnsureEditing(m.ActivityDetailsPDS);
        issued->SetAsBoolean(false);
    }
    // After 100 was replaced by 200, a second exit on 200 matches and returns early.
    FCardNoBeforeEdit = typed;
    return true;
}
