/*
 * Runs the dialog in which a new member is typed in. Build creates in-memory blank rows and the
 * controls bound to them, and must come before the first show, which fills the lists and resets
 * the status. Leaving the SSN box looks the number up and updates FStatusSet, from which SetStatus
 * derives the message and which controls are enabled. OK checks the entries, copies the blank rows
 * into the data sets supplied to the form and, if WriteCallerRows is set, runs TNewMemberWrite
 * before it accepts.
 */
#include "records/newmember/CustNewMemberEnterForm.h"

#include "components/edits/DBPictureEdit.h"
#include "components/edits/tvnDBPhoneEdit.h"
#include "records/newmember/NewMemberLookupLists.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/controls/DBControls.h"
#include "records/options/RecordsOptions.h"
#include "db/access/NoBDE.h"
#include "db/crypto/SSNUtils.h"
#include "framework/genutil/GenUtilSSN.h"
#include "records/entry/RecordScreenHost.h"
#include "db/datasets/tvnCustomClientDataset.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <tuple>

using namespace NewMemberStatus;

namespace {
void AddText(TFieldDefs& defs, const char* name, int size) { defs.Add(QString::fromLatin1(name), TFieldType::ftString, size); }

// Does nothing when the data set lacks the field. A row in browse state is put into edit and left
// there, so the caller has to end the edit with CheckBrowseMode or Post.
void SetField(TDataSet& ds, const QString& name, const QVariant& value) {
    if (TField* field = ds.FindField(name)) {
        if (ds.State() == dsBrowse)
            ds.Edit();
        field->SetValue(value);
    }
}
}  // namespace

TCustNewMemberEnterForm::TCustNewMemberEnterForm(TDatabase& database, QWidget* parent)
    : QDialog(parent), database_(database), lookups_(database) {
    setObjectName(QStringLiteral("NewMemberEnterForm"));
    FlashTimer.setInterval(250);
    connect(&FlashTimer, &QTimer::timeout, this, [this] { FlashTick(); });
}

// C++ destroys the members before the QWidget base deletes its children, so without the explicit
// delete the controls would outlive the data sets they are bound to.
TCustNewMemberEnterForm::~TCustNewMemberEnterForm() {
    FlashTimer.stop();
    // The bound controls go before the blank rows they show.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// An exception must not escape from a slot into Qt's event loop, so the signal handlers run their
// checks through here and a failure becomes a message box.
void TCustNewMemberEnterForm::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        MessageDlg(QString::fromUtf8(failure.what()), mtError, mbOK);
    }
}

void TCustNewMemberEnterForm::Build() {
    // A second call must not create the controls and connections again.
    if (built_)
        return;
    built_ = true;
    CreateControls();
    ArrangeLayout();
    connect(SSNEdit, &QLineEdit::editingFinished, this, [this] { Guarded([&] { SSNEditValidate(); }); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

// Creates an edit on EntryPanel, which must already exist. A maxLength of 0 leaves the box without
// a limit of its own.
TDBPictureEdit* TCustNewMemberEnterForm::Edit(const QString& name, const QString& field, TDataSource* source,
                                              int maxLength) {
    auto* edit = new TDBPictureEdit(EntryPanel);
    edit->setObjectName(name);
    edit->SetDataSource(source);
    edit->SetDataField(field);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

void TCustNewMemberEnterForm::CreateControls() {
    // The names matter: CopyAllFieldValues later carries each value to the target field of the
    // same name, and a blank field without such a counterpart is silently dropped.
    TFieldDefs& m = BlankMemberCDS.FieldDefs();
    m.Add(QStringLiteral("MEMBER_TABLE_ID"), TFieldType::ftInteger);
    AddText(m, "MEMBER_ID", 11);
    AddText(m, "TEMP_MEMBER_ID", 11);
    AddText(m, "E_MEMBER_ID", 256);
    AddText(m, "LAST_NAME_MIXED", 50);
    AddText(m, "FIRST_NAME_MIXED", 35);
    AddText(m, "MI", 2);
    AddText(m, "NAME_SUFFIX_MIXED", 10);
    AddText(m, "ADDRESS_1_MIXED", 50);
    AddText(m, "ADDRESS_2_MIXED", 50);
    AddText(m, "CITY_MIXED", 35);
    AddText(m, "STATE", 2);
    AddText(m, "ZIP", 10);
    AddText(m, "PLUS_4", 4);
    AddText(m, "HOME_PHONE", 35);
    AddText(m, "HOME_MOBILE_PHONE", 35);
    AddText(m, "HOME_E_MAIL", 64);
    m.Add(QStringLiteral("BIRTHDATE"), TFieldType::ftDate);
    AddText(m, "GENDER", 1);
    AddText(m, "ETHNIC_CODE", 35);
    m.Add(QStringLiteral("SENIORITY_DATE"), TFieldType::ftDate);
    AddText(m, "EMPLOYER_CODE", 35);
    AddText(m, "JOB_CLASS_CODE", 35);
    AddText(m, "CARD_NUMBER", 7);
    AddText(m, "LOCAL_CODE", 4);
    AddText(m, "MEMBER_TYPE_CODE", 35);
    AddText(m, "PURL_KEY", 35);
    m.Add(QStringLiteral("PURL_KEY_SEQ"), TFieldType::ftInteger);
    BlankMemberCDS.CreateDataSet();
    BlankMemberOtherCDS.FieldDefs().Add(QStringLiteral("MEMBER_TABLE_ID"), TFieldType::ftInteger);
    AddText(BlankMemberOtherCDS.FieldDefs(), "BAD_ADDRESS", 1);
    BlankMemberOtherCDS.CreateDataSet();
    TFieldDefs& u = BlankMemberUnionCDS.FieldDefs();
    u.Add(QStringLiteral("MEMBER_TABLE_ID"), TFieldType::ftInteger);
    AddText(u, "ORGANIZED", 1);
    AddText(u, "HOW_ORGANIZED", 35);
    u.Add(QStringLiteral("TIME_IN_TRADE"), TFieldType::ftInteger);
    AddText(u, "ORGANIZED_CONTRACTOR", 35);
    u.Add(QStringLiteral("JOB_CLASS_START_DATE"), TFieldType::ftDate);
    BlankMemberUnionCDS.CreateDataSet();
    // Holds only the key, which CopyAllFieldValues skips, so the work row made from it gets the
    // new member's key and no other value.
    BlankMemberWorkCDS.FieldDefs().Add(QStringLiteral("MEMBER_TABLE_ID"), TFieldType::ftInteger);
    BlankMemberWorkCDS.CreateDataSet();
    BlankMemberSource.SetDataSet(&BlankMemberCDS);
    BlankMemberUnionSource.SetDataSet(&BlankMemberUnionCDS);

    EntryPanel = new QWidget(this);
    EntryPanel->setObjectName(QStringLiteral("EntryPanel"));
    // Its parent is the dialog and not EntryPanel, which is where EnableEntryControls looks for
    // controls. The number can so be corrected while the other boxes are closed.
    SSNEdit = new TDBPictureEdit(this);
    SSNEdit->setObjectName(QStringLiteral("SSNEdit"));
    SSNEdit->SetDataSource(&BlankMemberSource);
    // Decides whether StoredSSNValue enciphers the number and whether CreateMemberRows stores a
    // masked MEMBER_ID.
    FEncryptedSSN = RecordScreenHost().EncryptedSSN();
    SSNEdit->SetDataField(GetSSNFieldName());
    LastNameEdit = Edit(QStringLiteral("LastNameEdit"), QStringLiteral("LAST_NAME_MIXED"), &BlankMemberSource, 0);
    FirstNameEdit = Edit(QStringLiteral("FirstNameEdit"), QStringLiteral("FIRST_NAME_MIXED"), &BlankMemberSource, 0);
    MIEdit = Edit(QStringLiteral("MIEdit"), QStringLiteral("MI"), &BlankMemberSource, 0);
    SuffixCombo = new TDBComboBox(EntryPanel);
    SuffixCombo->setObjectName(QStringLiteral("SuffixCombo"));
    SuffixCombo->addItems({QString(), QStringLiteral("Jr"), QStringLiteral("Sr"), QStringLiteral("II"),
                           QStringLiteral("III"), QStringLiteral("IV")});
    SuffixCombo->SetDataSource(&BlankMemberSource);
    SuffixCombo->SetDataField(QStringLiteral("NAME_SUFFIX_MIXED"));
    Address1Edit = Edit(QStringLiteral("Address1Edit"), QStringLiteral("ADDRESS_1_MIXED"), &BlankMemberSource, 0);
    Address2Edit = Edit(QStringLiteral("Address2Edit"), QStringLiteral("ADDRESS_2_MIXED"), &BlankMemberSource, 0);
    CityEdit = Edit(QStringLiteral("CityEdit"), QStringLiteral("CITY_MIXED"), &BlankMemberSource, 0);
    StateEdit = Edit(QStringLiteral("StateEdit"), QStringLiteral("STATE"), &BlankMemberSource, 0);
    ZipEdit = Edit(QStringLiteral("ZipEdit"), QStringLiteral("ZIP"), &BlankMemberSource, 0);
    // The list holds the addresses of the two member pointers, so the loop can create each phone
    // box and bind it the same way.
    for (auto [edit, name, field] : {std::tuple{&HomePhoneEdit, "HomePhoneEdit", "HOME_PHONE"},
                                     std::tuple{&MobilePhoneEdit, "MobilePhoneEdit", "HOME_MOBILE_PHONE"}}) {
        *edit = new TtvnDBPhoneMaskEdit(EntryPanel);
        (*edit)->setObjectName(QString::fromLatin1(name));
        (*edit)->SetDataSource(&BlankMemberSource);
        (*edit)->SetDataField(QString::fromLatin1(field));
    }
    EMailEdit = Edit(QStringLiteral("EMailEdit"), QStringLiteral("HOME_E_MAIL"), &BlankMemberSource, 0);
    BirthDateEdit = Edit(QStringLiteral("BirthDateEdit"), QStringLiteral("BIRTHDATE"), &BlankMemberSource, 0);
    GenderCombo = new TDBComboBox(EntryPanel);
    GenderCombo->setObjectName(QStringLiteral("GenderCombo"));
    GenderCombo->addItems({QString(), QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("N")});
    GenderCombo->SetDataSource(&BlankMemberSource);
    GenderCombo->SetDataField(QStringLiteral("GENDER"));
    EthnicEdit = Edit(QStringLiteral("EthnicEdit"), QStringLiteral("ETHNIC_CODE"), &BlankMemberSource, 0);
    EmployerEdit = Edit(QStringLiteral("EmployerEdit"), QStringLiteral("EMPLOYER_CODE"), &BlankMemberSource, 0);
    JobClassEdit = Edit(QStringLiteral("JobClassEdit"), QStringLiteral("JOB_CLASS_CODE"), &BlankMemberSource, 0);
    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setWordWrap(true);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // A QDialog presses an auto-default button when Enter is hit in an edit; switching this off on
    // both buttons keeps Enter in a box from ending the dialog.
    OKButton->setAutoDefault(false);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    // The birth date is checked on every change (with duplicates allowed).
    connect(BirthDateEdit, &QLineEdit::editingFinished, this, [this] { Guarded([&] { ValidateValue(BirthDateEdit->text(), BirthDateEdit); }); });
    connect(LastNameEdit, &QLineEdit::editingFinished, this, [this] { Guarded([&] { ValidateValue(LastNameEdit->text(), LastNameEdit); }); });
    connect(FirstNameEdit, &QLineEdit::editingFinished, this, [this] { Guarded([&] { ValidateValue(FirstNameEdit->text(), FirstNameEdit); }); });
}

TModalResult TCustNewMemberEnterForm::ShowModal() {
    // Whatever ends the dialog other than accept(), such as closing the window, counts as cancel.
    const int result = exec();
    return result == QDialog::Accepted ? mrOk : mrCancel;
}

void TCustNewMemberEnterForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can be shown more than once. Preparing it again would empty the blank rows and lose
    // what was typed.
    if (!prepared_) {
        prepared_ = true;
        PrepareShow();
    }
}

// Leaves each of the four blank sets with exactly one empty, posted row, so the bound controls
// have a row to edit. A given SSN is put back afterwards.
void TCustNewMemberEnterForm::InsertBlankMember(const QString& keepSSN) {
    for (TClientDataSet* blank : {&BlankMemberCDS, &BlankMemberOtherCDS, &BlankMemberUnionCDS, &BlankMemberWorkCDS}) {
        // A pending edit or insert is dropped first, so that the sets can be emptied and refilled
        // from a settled state.
        if (blank->State() != dsBrowse && blank->State() != dsInactive)
            blank->Cancel();
        blank->EmptyDataSet();
        blank->Insert();
        blank->Post();
    }
    if (!keepSSN.isEmpty())
        SetField(BlankMemberCDS, GetSSNFieldName(), keepSSN);
    BlankMemberCDS.CheckBrowseMode();
}

// Runs on the first show. The blank row, the duplicate option and the status flags are in place
// before SetStatus reads them, and AfterInsert comes last, so values it sets are not wiped by the
// preparation.
void TCustNewMemberEnterForm::PrepareShow() {
    InsertBlankMember();
    AllowDupMemberID = RecordsOptionIsOn(QStringLiteral("AllowDuplicateMemberID"));
    for (TtvnDBPhoneMaskEdit* phone : {HomePhoneEdit, MobilePhoneEdit})
        NewMemberLists::SetupPhoneEditFromOptions(*phone);
    NewMemberLists::OfferCodes(*StateEdit, database_, NewMemberLists::StateSelect());
    NewMemberLists::OfferCodes(*JobClassEdit, database_, NewMemberLists::JobClassSelect());
    NewMemberLists::OfferCodes(*EmployerEdit, database_, NewMemberLists::EmployerSelect());
    NewMemberLists::OfferCodes(*EthnicEdit, database_, NewMemberLists::EthnicCodeSelect());
    FStatusSet.Clear();
    // Without the SSN requirement the number counts as accepted from the start, which opens the
    // other boxes at once.
    if (FNoSSNRequirementMode) {
        FStatusSet.Include(SSNAccepted);
        LastNameEdit->setFocus();
    } else {
        SSNEdit->setFocus();
    }
    SetStatus();
    if (AfterInsert)
        AfterInsert(*this);
}

// Before Build there are no controls to refresh, so only the flag is kept and PrepareShow applies
// it. Switching the mode off later does not recompute the status.
void TCustNewMemberEnterForm::SetNoSSNRequirementMode(bool value) {
    FNoSSNRequirementMode = value;
    if (value && built_) {
        FStatusSet = TStatusSet{SSNAccepted};
        SetStatus();
    }
}

// Prefers the value in the blank row and falls back to the text in the box, which covers a number
// typed but not yet passed to the row. Returns an empty string when neither has one.
QString TCustNewMemberEnterForm::SSNText() {
    TField* field = BlankMemberCDS.FindField(GetSSNFieldName());
    QString text = field ? field->AsString().trimmed() : QString();
    if (text.isEmpty() && SSNEdit)
        text = SSNEdit->text().trimmed();
    return text;
}

void TCustNewMemberEnterForm::SetMessage(const QString& text, const QColor& color, bool bold) {
    MessageLabel->setText(text);
    QFont font = MessageLabel->font();
    font.setBold(bold);
    MessageLabel->setFont(font);
    QPalette palette = MessageLabel->palette();
    palette.setColor(QPalette::WindowText, color);
    MessageLabel->setPalette(palette);
}

// --- the SSN check -----------------------------------------------------------------------------------

void TCustNewMemberEnterForm::SSNEditValidate() {
    // In this mode the number is neither checked nor looked up when the box is left.
    if (FNoSSNRequirementMode)
        return;
    const QString text = SSNEdit->text().trimmed();
    // The row is brought up to date before the checks, because SSNText reads the row first.
    // Comparing beforehand avoids a needless edit.
    TField* field = BlankMemberCDS.FindField(GetSSNFieldName());
    if (field && field->AsString() != text) {
        SetField(BlankMemberCDS, GetSSNFieldName(), text);
        BlankMemberCDS.CheckBrowseMode();
    }
    // An emptied box drops an earlier match or acceptance, so SetStatus asks for a number again.
    if (text.isEmpty()) {
        FStatusSet.Clear();
        SetStatus();
        return;
    }
    if (!SSNMatchesPattern(text, UsesSIN())) {
        SetStatus();
        return;
    }
    // After a match with duplicates disallowed the row carries the found member's name. It is
    // blanked before the next number is checked, or that name would stay with a different SSN; the
    // number just typed is kept.
    if (!AllowDupMemberID && FStatusSet.Contains(SSNMatch))
        InsertBlankMember(text);
    ValidateSSN(text);
}

void TCustNewMemberEnterForm::ValidateSSN(const QString& text) {
    // Both flags belong to the previous number and go first, so a match and an acceptance cannot
    // stand side by side.
    FStatusSet.Exclude(SSNAccepted);
    FStatusSet.Exclude(SSNMatch);
    try {
        lastFound_ = lookups_.ExactSSN(StoredSSNValue(text), FEncryptedSSN);
    } catch (const std::exception& e) {
        lastFound_.reset();
        ShowMessage(QStringLiteral("error applying SQL to validate ssn: \n") +
                    QStringLiteral("Select Last_name,First_Name,MI,Member_ID,birthdate from Member where Member_ID=:Member_ID") +
                    QStringLiteral("\n\n") + QString::fromUtf8(e.what()));
    }
    if (lastFound_) {
        FStatusSet.Include(SSNMatch);
        // Shows whose number it is. SetStatus then keeps these boxes disabled, so the name cannot
        // be saved as a new member. When duplicates are allowed the user's own entries are left
        // alone.
        if (!AllowDupMemberID) {
            SetField(BlankMemberCDS, QStringLiteral("LAST_NAME_MIXED"), lastFound_->LastName);
            SetField(BlankMemberCDS, QStringLiteral("FIRST_NAME_MIXED"), lastFound_->FirstName);
            SetField(BlankMemberCDS, QStringLiteral("MI"), lastFound_->MI);
            BlankMemberCDS.CheckBrowseMode();
        }
    } else {
        FStatusSet.Include(SSNAccepted);
    }
    // The order counts: SetStatus writes the base message, and ShowDuplicateNotice appends the
    // name to it.
    SetStatus();
    ShowDuplicateNotice();
}

// Makes no check at this level; the name and birth date handlers call it with the text and the box
// it came from.
void TCustNewMemberEnterForm::ValidateValue(const QString&, QWidget*) {}

QString TCustNewMemberEnterForm::StoredSSNValue(const QString& text) {
    // The helper enciphers deterministically, so the stored form is found by equality.
    return FEncryptedSSN ? SSNHelper().CoderSetSSN(text) : text;
}

// --- status and notice -------------------------------------------------------------------------------

void TCustNewMemberEnterForm::SetStatus() {
    // The flags are tried in order of weight: a match outranks an acceptance, and the text of the
    // number is looked at only when neither is set.
    if (FStatusSet.Contains(SSNMatch)) {
        SetMessage(GetDuplicateMessage(), Qt::red, true);
        // Sends the user back to the number that has to be changed, unless a button holds the
        // focus: a move to Cancel must not be undone.
        if (!AllowDupMemberID && !qobject_cast<QPushButton*>(focusWidget()))
            SSNEdit->setFocus();
    } else if (FStatusSet.Contains(SSNAccepted)) {
        SetMessage(QStringLiteral("Please fill in the remaining information."), Qt::blue, false);
    } else if (SSNText().isEmpty()) {
        SetMessage(QStringLiteral("Please enter a SSN."), Qt::black, false);
    } else if (SSNMatchesPattern(SSNText(), UsesSIN())) {
        FStatusSet.Include(SSNAccepted);
        SetMessage(QStringLiteral("Please fill in the remaining information."), Qt::blue, false);
    } else {
        SetMessage(QStringLiteral("Please enter a SSN."), Qt::black, false);
    }
    // With duplicates allowed the boxes are open whatever the number; otherwise they need
    // SSNAccepted. After a disallowed match they close, and OK goes with them because it follows
    // the last name box.
    EnableEntryControls(AllowDupMemberID || FStatusSet.Contains(SSNAccepted));
    OKButton->setEnabled(LastNameEdit->isEnabled());
}

void TCustNewMemberEnterForm::ShowDuplicateNotice() {
    // The notice is for the case where the user may go on despite a match. When duplicates are
    // disallowed, the name already appears in the boxes.
    if (!AllowDupMemberID || !FStatusSet.Contains(SSNMatch) || !lastFound_)
        return;
    FlashCounter = 0;
    SetMessage(MessageLabel->text() + u'\n' + lastFound_->LastName + QStringLiteral(", ") + lastFound_->FirstName +
                   u' ' + lastFound_->MI,
               Qt::red, true);
    // The label starts visible, so the first tick, after 250 ms, hides it.
    FlashTimer.start(250);
}

// Toggles the label, 250 ms hidden and 500 ms shown. From a visible label, ticks 1 and 3 hide it
// and ticks 2 and 4 show it; at tick 4 the counter exceeds 3 and the timer stops, 1250 ms after
// the start.
void TCustNewMemberEnterForm::FlashTick() {
    ++FlashCounter;
    const bool visible = !MessageLabel->isVisible();
    MessageLabel->setVisible(visible);
    FlashTimer.setInterval(visible ? 500 : 250);
    const bool pending = NeedsDuplicateConfirmation();
    // Once no confirmation is pending, the text turns blue and loses its bold face while the
    // flashing runs out.
    if (!pending)
        SetMessage(MessageLabel->text(), Qt::blue, false);
    // Stopping needs the label to be visible as well, or the message could end up hidden.
    if (FlashCounter > 3 && visible) {
        FlashTimer.stop();
        if (pending)
            SetMessage(MessageLabel->text(), Qt::red, true);
    }
}

// --- enabling ------------------------------------------------------------------------------------------

bool TCustNewMemberEnterForm::IsRequiredControl(QWidget* control) {
    // Used both for the highlight and by ValidateEntries, so the boxes shown in the required
    // colour are the ones that must be filled.
    return control == SSNEdit || control == LastNameEdit || control == FirstNameEdit;
}

void TCustNewMemberEnterForm::EnableEntryControl(QWidget* control, bool enabled) {
    control->setEnabled(enabled);
    // Check boxes are enabled or disabled but never restyled.
    if (qobject_cast<QCheckBox*>(control))
        return;
    // A disabled box loses the highlight, since ValidateEntries skips disabled controls and asks
    // nothing of them.
    if (enabled && IsRequiredControl(control))
        control->setStyleSheet(QStringLiteral("background-color: %1;").arg(FRequiredColor.name()));
    else
        control->setStyleSheet(QString());
}

void TCustNewMemberEnterForm::EnableEntryControls(bool enabled) {
    for (QWidget* control : EntryPanel->findChildren<QWidget*>()) {
        // The DataField property marks a data-bound control. The search is recursive, so this test
        // also passes over inner widgets that are not bound themselves.
        if (qobject_cast<QGroupBox*>(control) || qobject_cast<QLabel*>(control) || !control->property("DataField").isValid())
            continue;
        EnableEntryControl(control, enabled);
    }
    // Normally the SSN box is left alone, because a refused number could not be corrected in a
    // disabled box. Without the SSN requirement it simply follows the others.
    if (FNoSSNRequirementMode)
        EnableEntryControl(SSNEdit, enabled);
}

bool TCustNewMemberEnterForm::NeedsDuplicateConfirmation() { return GenericNeedsConfirmation(FStatusSet); }

bool TCustNewMemberEnterForm::ConfirmPossibleDuplicate() {
    return MessageDlg(QStringLiteral("The Social Security Number entered is not unique, continue anyway?"), mtConfirmation,
                      mbYesNo) == mrYes;
}

bool TCustNewMemberEnterForm::ValidateEntries() {
    // Looks at the values in the bound rows, not at the text in the boxes, so pending edits must
    // have been posted first; OKButtonClick does that. The first empty field ends the check with
    // one message.
    for (QWidget* control : findChildren<QWidget*>()) {
        if (!control->isEnabled() || !IsRequiredControl(control) || !control->property("DataField").isValid())
            continue;
        const QString fieldName = control->property("DataField").toString();
        TField* field = nullptr;
        if (auto* edit = qobject_cast<TDBPictureEdit*>(control); edit && edit->DataSource() && edit->DataSource()->DataSet())
            field = edit->DataSource()->DataSet()->FindField(fieldName);
        else if (auto* combo = qobject_cast<TDBComboBox*>(control); combo && combo->DataSource() && combo->DataSource()->DataSet())
            field = combo->DataSource()->DataSet()->FindField(fieldName);
        else if (auto* box = qobject_cast<TDBCheckBox*>(control); box && box->DataSource() && box->DataSource()->DataSet())
            field = box->DataSource()->DataSet()->FindField(fieldName);
        // A required control without a field is a setup error and not a user's omission, so it is
        // thrown; OKButtonClick shows it and keeps the dialog open.
        if (!field)
            throw std::runtime_error("Problem detecting data fields: please contact support with this error");
        if (field->AsString().trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("Please complete highlighted fields."), mtWarning, mbOK);
            return false;
        }
    }
    return true;
}

// --- OK --------------------------------------------------------------------------------------------------

void TCustNewMemberEnterForm::SetBadAddressFlag(TDataSet& memberOther) {
    // The flag is "F" only when street, state, city and ZIP all hold more than spaces. An address
    // without a ZIP gives "T"; a missing second address line does not matter.
    auto filled = [this](const char* name) {
        TField* field = BlankMemberCDS.FindField(QString::fromLatin1(name));
        return field && !field->AsString().trimmed().isEmpty();
    };
    const bool complete = filled("ADDRESS_1_MIXED") && filled("STATE") && filled("CITY_MIXED") && filled("ZIP");
    SetField(memberOther, QStringLiteral("BAD_ADDRESS"), complete ? QStringLiteral("F") : QStringLiteral("T"));
}

void TCustNewMemberEnterForm::CopyAllFieldValues(TDataSet& from, TDataSet& to) {
    // The target must already be in edit or insert state. The key is skipped so that the blank row
    // cannot overwrite the new one, and null or empty values are skipped so that what the target
    // already holds, such as its defaults, survives.
    for (TField* field : from.Fields()) {
        if (field->FieldName().compare(QLatin1String("MEMBER_TABLE_ID"), Qt::CaseInsensitive) == 0 || field->IsNull() ||
            field->AsString().isEmpty())
            continue;
        if (TField* target = to.FindField(field->FieldName()))
            target->SetValue(field->Value());
    }
}

void TCustNewMemberEnterForm::FillSatellite(TDataSet* target, TDataSet& blank, bool memberOther) {
    // A caller without this satellite table passes null, and no row is made for it.
    if (!target)
        return;
    if (!target->Active())
        target->Open();
    // With the assistant an existing row is edited rather than joined by a second one. In the
    // other cases a row is inserted, unless an insert is already under way.
    if (FDatasetAssistant && !target->IsEmpty()) {
        if (target->State() == dsBrowse)
            target->Edit();
    } else if (target->State() != dsInsert) {
        target->Insert();
    }
    // FNewMemberTableID must be set by now, so CreateMemberRows fills the satellites last.
    target->FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->SetAsInteger(FNewMemberTableID);
    CopyAllFieldValues(blank, *target);
    // Set after the copy, so the computed flag replaces a BAD_ADDRESS value that came from the
    // blank row.
    if (memberOther)
        SetBadAddressFlag(*target);
    target->Post();
}

void TCustNewMemberEnterForm::CreateMemberRows() {
    // Fills the caller's member row first and its satellites after it, because they need its key.
    // This method does not post the member row itself, whereas FillSatellite posts each satellite.
    if (!LocalMemberBDS)
        throw std::runtime_error("The new member has no member data set to go to.");
    TDataSet& target = *LocalMemberBDS;
    if (!target.Active())
        target.Open();
    // Without the assistant a new row is started. With it the current row is reused and only put
    // into edit if it is being browsed.
    if (!FDatasetAssistant) {
        // The program's data sets insert a member through their coder (which keeps the SSN's forms).
        if (auto* coded = dynamic_cast<TtvnCustomClientDataset*>(&target))
            coded->CoderInsert();
        else
            target.Insert();
    } else if (target.State() == dsBrowse) {
        target.Edit();
    }
    // A data set that gives new rows no key takes the next of the member generator.
    if (TField* key = target.FieldByName(QStringLiteral("MEMBER_TABLE_ID")); key->AsInteger() <= 0) {
        // RDB$DATABASE has one row, so this takes one number. It stays used up even if the member
        // is never saved.
        TQuery next;
        next.SetDatabaseName(database_.DatabaseName);
        next.SetSQLText(QStringLiteral("select gen_id(MEMBER_TABLE_ID, 1) from RDB$DATABASE"));
        next.Open();
        key->SetAsInteger(next.Fields()[0]->AsInteger());
        next.Close();
    }
    CopyAllFieldValues(BlankMemberCDS, target);
    // The SSN columns are set after the copy, so they override what the blank row brought along.
    // With encryption MEMBER_ID gets the masked form and E_MEMBER_ID the enciphered one; without
    // it MEMBER_ID gets the plain number.
    const QString ssn = SSNText();
    if (TField* id = target.FindField(QStringLiteral("MEMBER_ID")))
        id->SetAsString(FEncryptedSSN ? MaskedMemberID(ssn, UsesSIN(), RecordScreenHost().ShowCanadaLast3SIN()) : ssn);
    if (FEncryptedSSN)
        if (TField* enciphered = target.FindField(QStringLiteral("E_MEMBER_ID")))
            enciphered->SetAsString(StoredSSNValue(ssn));
    AfterSSNStored();
    // Kept for the satellites below and for WriteRequest, which passes the key on.
    FNewMemberTableID = target.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
    FNewSSN = ssn;
    FillSatellite(LocalMemberOtherBDS, BlankMemberOtherCDS, true);
    FillSatellite(LocalMemberWorkBDS, BlankMemberWorkCDS, false);
    FillSatellite(LocalMemberUnionSDS, BlankMemberUnionCDS, false);
}

TNewMemberRequest TCustNewMemberEnterForm::WriteRequest() {
    // Built anew at each call: OKButtonClick first needs it for the mock check, before this
    // entry's rows exist, and again once the new key is known.
    TNewMemberRequest request;
    request.MemberTableID = FNewMemberTableID;
    request.SSNText = SSNText();
    // An empty number stays empty instead of being enciphered into a value that looks like a real
    // one.
    request.SSNValue = request.SSNText.isEmpty() ? QString() : StoredSSNValue(request.SSNText);
    request.Enciphered = FEncryptedSSN;
    // Without the SSN requirement duplicates are allowed whatever the option says.
    request.DuplicatesAllowed = AllowDupMemberID || FNoSSNRequirementMode;
    request.Canada = UsesSIN();
    return request;
}

void TCustNewMemberEnterForm::WriteFollowingRows() {
    // Runs the same write as OKButtonClick, but with an empty argument in place of the caller's
    // rows.
    TNewMemberWrite(database_, AuditWriter).Run(WriteRequest(), {});
}

void TCustNewMemberEnterForm::OKButtonClick() {
    // Taking the focus makes the box being edited finish, so its handler runs before the checks.
    // It also keeps SetStatus from pulling the focus back to the SSN box.
    OKButton->setFocus();
    // Ends pending edits in the two sets that have a data source for bound controls, so the checks
    // and the copy see the last entries.
    for (TClientDataSet* blank : {&BlankMemberCDS, &BlankMemberUnionCDS})
        blank->CheckBrowseMode();
    try {
        if (!BeforeEntriesValidated())
            return;
        if (!ValidateEntries())
            return;
        // The question comes after the required fields are known to be filled, and a "No" returns
        // to the open dialog with nothing created.
        if (NeedsDuplicateConfirmation() && !ConfirmPossibleDuplicate())
            return;
        // A mock number for a type "A" member is refused before anything is prepared.
        TNewMemberWrite::RefuseMockForTypeA(WriteRequest());
        CreateMemberRows();
        AfterMemberRowsCreated();
        // Without WriteCallerRows the new rows stay in the data sets given to the form, and no
        // write is run from here.
        if (WriteCallerRows)
            NewTransactionWritten(TNewMemberWrite(database_, AuditWriter).Run(WriteRequest(), WriteCallerRows));
    } catch (const ENewMemberRefused& refused) {
        // Both handlers leave the dialog open with its entries. A refusal is shown as a warning
        // and the status is worked out again; other failures are shown as errors.
        setResult(QDialog::Rejected);
        MessageDlg(refused.Message(), mtWarning, mbOK);
        SetStatus();
        return;
    } catch (const std::exception& failure) {
        setResult(QDialog::Rejected);
        MessageDlg(QString::fromUtf8(failure.what()), mtError, mbOK);
        return;
    }
    // Reached only when no check returned early and nothing was thrown.
    accept();
}
