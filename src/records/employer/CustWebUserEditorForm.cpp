/*
 * Edits the web account that belongs to the owner a descendant names through WebUserId and
 * GetMasterFieldName. Reload is the centre: it reads the account into userName_ and flags_, lists
 * its sessions, fills the controls and ends with UpdateButtons. Creating, resetting and saving
 * each write to the database and then call Reload, so the controls show what is stored. An empty
 * userName_ means that there is no account, and HasAccount rests on that alone. HookUpDetails or
 * Reload has to be called after construction, because the constructor loads nothing.
 */
#include "records/employer/CustWebUserEditorForm.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/controls/ClickGuard.h"
#include "records/employer/EmployerRecord.h"
#include "shell/users/WebPasswords.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A bit of WEB_USER.OVERRIDE_FLAGS, which also holds wfChangePassword. Any other bits in that
// column have to survive a save.
constexpr int kWebAccessDisabled = 0x1;

// Gives an empty string when there is no source, no dataset, a closed or empty dataset, or no such
// field. Callers therefore need no checks of their own, but can't tell these cases from a blank
// value.
QString MasterText(TDataSource* source, const QString& field) {
    TDataSet* ds = source ? source->DataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return {};
    TField* f = ds->FindField(field);
    return f ? f->AsString() : QString();
}

}  // namespace

TCustWebUserEditorForm::TCustWebUserEditorForm(QWidget* owner, TDataSource* mainDataSource, TDatabase& database)
    : QWidget(owner), mainDataSource_(mainDataSource), database_(database) {
    setObjectName(QStringLiteral("WebUserEditor"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    UserNameEdit = new QLineEdit(this);
    UserNameEdit->setObjectName(QStringLiteral("UserNameEdit"));
    UserNameEdit->setMaxLength(50);
    form->addRow(QStringLiteral("Web User Name"), UserNameEdit);
    PasswordLabel = new QLabel(this);
    PasswordLabel->setObjectName(QStringLiteral("PasswordLabel"));
    form->addRow(QStringLiteral("Password"), PasswordLabel);
    DisabledCheck = new QCheckBox(QStringLiteral("Web access disabled"), this);
    DisabledCheck->setObjectName(QStringLiteral("DisabledCheck"));
    ChangePasswordCheck = new QCheckBox(QStringLiteral("Change password at next login"), this);
    ChangePasswordCheck->setObjectName(QStringLiteral("ChangePasswordCheck"));
    form->addRow(QString(), DisabledCheck);
    form->addRow(QString(), ChangePasswordCheck);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    CreateButton = new QPushButton(QStringLiteral("Create Web Account"), this);
    CreateButton->setObjectName(QStringLiteral("CreateButton"));
    ResetButton = new QPushButton(QStringLiteral("Reset Password"), this);
    ResetButton->setObjectName(QStringLiteral("ResetButton"));
    SaveButton = new QPushButton(QStringLiteral("Save"), this);
    SaveButton->setObjectName(QStringLiteral("WebSaveButton"));
    RevertButton = new QPushButton(QStringLiteral("Revert"), this);
    RevertButton->setObjectName(QStringLiteral("WebRevertButton"));
    for (QPushButton* button : {CreateButton, ResetButton, SaveButton, RevertButton})
        buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(new QLabel(QStringLiteral("Sessions"), this));
    SessionGrid = new QTableWidget(0, 2, this);
    SessionGrid->setObjectName(QStringLiteral("SessionGrid"));
    SessionGrid->setHorizontalHeaderLabels({QStringLiteral("Login Time"), QStringLiteral("Session")});
    SessionGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SessionGrid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(SessionGrid, 1);

    // The default can be replaced or cleared by the owner of the form, and the click handlers test
    // it before calling. The two-argument form of arg fills both places in one pass, so a "%2"
    // inside a user name is not taken for a placeholder.
    ShowNewPassword = [](const QString& name, const QString& password) {
        MessageDlg(QStringLiteral("The web account %1 has the password %2. Give it to the account holder now: it is not shown "
                                  "again, and it must be changed at the first login.")
                       .arg(name, password),
                   mtInformation, TMsgDlgButtons{mbOK});
    };
    // The handlers report a refusal by throwing EEmployerRefused, so they are connected through
    // ShowingErrors and not directly.
    connect(CreateButton, &QPushButton::clicked, this, ShowingErrors([this] { CreateButtonClick(); }));
    connect(ResetButton, &QPushButton::clicked, this, ShowingErrors([this] { ResetButtonClick(); }));
    connect(SaveButton, &QPushButton::clicked, this, ShowingErrors([this] { SaveButtonClick(); }));
    connect(RevertButton, &QPushButton::clicked, this, ShowingErrors([this] { Reload(); }));
}

TCustWebUserEditorForm::~TCustWebUserEditorForm() = default;

// Makes the first load. It can't be done in the constructor, since Reload calls operations that
// are pure virtual here and the descendant does not exist yet at that point. WebURL keeps its
// earlier value when the option is missing or blank.
void TCustWebUserEditorForm::HookUpDetails() {
    const QVariant url = SelectOne(database_, QStringLiteral("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = 'WebEmployerUrl'"));
    if (url.isValid() && !url.toString().trimmed().isEmpty())
        WebURL = url.toString().trimmed();
    Reload();
}

// Returns the reason for refusing the account, or an empty string when there is none. Overrides
// should keep to this, as CreateButtonClick throws on any text that is not empty.
QString TCustWebUserEditorForm::ValidateWebUserChanges(const TWebAccount& account) { return WebAccountRefusal(database_, account); }

// An account can be created only for a known owner who has none yet.
bool TCustWebUserEditorForm::WebAccountButtonEnabled() const { return !HasAccount() && WebUserId().isValid() && !WebUserId().isNull(); }

// The state is cleared before the query, so an owner without an account, or no owner at all, ends
// with blank controls and not with the account shown before.
void TCustWebUserEditorForm::Reload() {
    userName_.clear();
    flags_ = 0;
    SessionGrid->setRowCount(0);
    const QVariant owner = WebUserId();
    if (owner.isValid() && !owner.isNull()) {
        TQuery query;
        query.SetDatabaseName(database_.DatabaseName);
        // A column name can't be a bound parameter, so it is put into the text; the overrides
        // return fixed names for it. The owner's value is bound.
        query.SetSQLText(QStringLiteral("SELECT\n  wu.WEB_USER_NAME, wu.OVERRIDE_FLAGS\nFROM\n  WEB_USER wu\nWHERE\n  wu.%1 = :OWNER")
                             .arg(GetMasterFieldName()));
        query.ParamByName(QStringLiteral("OWNER")).SetValue(owner);
        query.Open();
        if (!query.IsEmpty()) {
            userName_ = query.FieldByName(QStringLiteral("WEB_USER_NAME"))->AsString();
            flags_ = query.FieldByName(QStringLiteral("OVERRIDE_FLAGS"))->AsInteger();
        }
        query.Close();
    }
    // HasAccount already reflects the name read just above, so the sessions are queried only when
    // an account was found. They are matched by user name, latest login first.
    if (HasAccount()) {
        TQuery sessions;
        sessions.SetDatabaseName(database_.DatabaseName);
        sessions.SetSQLText(QStringLiteral("select LOGIN_TIME, SESSION_ID from WEB_SESSION_HISTORY where WEB_USER_NAME = :NAME "
                                           "order by LOGIN_TIME desc"));
        sessions.ParamByName(QStringLiteral("NAME")).SetAsString(userName_);
        sessions.Open();
        for (sessions.First(); !sessions.Eof(); sessions.Next()) {
            const int row = SessionGrid->rowCount();
            SessionGrid->insertRow(row);
            SessionGrid->setItem(row, 0, new QTableWidgetItem(sessions.FieldByName(QStringLiteral("LOGIN_TIME"))->AsString()));
            SessionGrid->setItem(row, 1, new QTableWidgetItem(sessions.FieldByName(QStringLiteral("SESSION_ID"))->AsString()));
        }
    }
    // Setting every control from userName_ and flags_ also drops unsaved edits, which is all that
    // the Revert button needs.
    UserNameEdit->setText(userName_);
    PasswordLabel->setText(HasAccount() ? QStringLiteral("(kept as a digest; reset it to give a new one)") : QString());
    DisabledCheck->setChecked(flags_ & kWebAccessDisabled);
    ChangePasswordCheck->setChecked(flags_ & wfChangePassword);
    UpdateButtons();
}

// For an owner without an account, Create is normally the one enabled button and the edit fields
// are off; once an account exists it is the other way round. A descendant can narrow this through
// WebAccountButtonEnabled or hide Save and Revert.
void TCustWebUserEditorForm::UpdateButtons() {
    const bool owner = WebUserId().isValid() && !WebUserId().isNull();
    CreateButton->setEnabled(WebAccountButtonEnabled());
    ResetButton->setEnabled(HasAccount());
    SaveButton->setVisible(SaveButtonVisible());
    RevertButton->setVisible(RevertButtonVisible());
    SaveButton->setEnabled(HasAccount());
    RevertButton->setEnabled(HasAccount());
    UserNameEdit->setEnabled(HasAccount());
    DisabledCheck->setEnabled(HasAccount());
    ChangePasswordCheck->setEnabled(HasAccount());
    // Disabling the widget disables all its children as well, whatever was set for them above.
    setEnabled(owner || HasAccount());
}

// Builds the account from the descendant's defaults, checks it, stores it, reloads, and only then
// tells the user and the listener. A refusal throws before anything is written.
void TCustWebUserEditorForm::CreateButtonClick() {
    TWebAccount account;
    account.Kind = WebUserType();
    account.UserName = GetDefaultUserName();
    account.Password = GetDefaultPassword();
    // The owner key has to be set before the validation, because the contact editor refuses an
    // account without a contact ID.
    SetOwnerKeyField(account);
    if (const QString refusal = ValidateWebUserChanges(account); !refusal.isEmpty())
        throw EEmployerRefused(refusal);
    CreateWebAccount(database_, account, TWebPasswordSource::Generated);
    Reload();
    // The password comes from the local account, since Reload does not read it back. This is the
    // one moment at which it can be shown.
    if (ShowNewPassword)
        ShowNewPassword(account.UserName, account.Password);
    // Called last, so a listener already finds the new name through AccountName.
    if (OnAccountCreated)
        OnAccountCreated();
}

void TCustWebUserEditorForm::ResetButtonClick() {
    if (!HasAccount())
        return;
    // Kept in a local variable to be shown after the reset. It comes from the same default as at
    // creation.
    const QString password = GetDefaultPassword();
    ResetWebPassword(database_, userName_, password, TWebPasswordSource::Generated);
    Reload();
    if (ShowNewPassword)
        ShowNewPassword(userName_, password);
}

// Saves the name and the two flags. A refusal leaves by exception before Reload, so what the user
// typed stays in the controls.
void TCustWebUserEditorForm::SaveButtonClick() {
    if (!HasAccount())
        return;
    const QString name = UserNameEdit->text().trimmed();
    if (name.isEmpty())
        throw EEmployerRefused(QStringLiteral("You cannot make the web user name blank. Cancelling web user changes."));
    // The lookup ignores case, so it would find the account itself when only the case changes, as
    // from "acme1" to "ACME1". Such a change skips the lookup and is allowed.
    if (name.compare(userName_, Qt::CaseInsensitive) != 0 &&
        SelectOne(database_, QStringLiteral("select WEB_USER_NAME from WEB_USER where upper(WEB_USER_NAME) = :NAME"),
                  {{QStringLiteral("NAME"), name.toUpper()}})
            .isValid())
        throw EEmployerRefused(QStringLiteral("User name \"%1\" already exists.  Please choose a different user name.").arg(name));
    // Clears the two bits this form edits, then sets them again from the check boxes, keeping the
    // others. If flags_ is 0x1 and both boxes are unchecked, the result is 0.
    const int flags = (flags_ & ~(kWebAccessDisabled | wfChangePassword)) | (DisabledCheck->isChecked() ? kWebAccessDisabled : 0) |
                      (ChangePasswordCheck->isChecked() ? wfChangePassword : 0);
    // The account and its sessions are linked by the name, so both updates belong to one
    // transaction. An exception in either one skips the Commit.
    TTransactionScope scope(database_);
    ExecOne(database_, QStringLiteral("update WEB_USER set WEB_USER_NAME = :NEW_NAME, OVERRIDE_FLAGS = :FLAGS where WEB_USER_NAME = :NAME"),
            {{QStringLiteral("NEW_NAME"), name}, {QStringLiteral("FLAGS"), flags}, {QStringLiteral("NAME"), userName_}});
    // Without this a renamed account would show no earlier sessions, as Reload looks them up by
    // the current name.
    ExecOne(database_, QStringLiteral("update WEB_SESSION_HISTORY set WEB_USER_NAME = :NEW_NAME where WEB_USER_NAME = :NAME"),
            {{QStringLiteral("NEW_NAME"), name}, {QStringLiteral("NAME"), userName_}});
    scope.Commit();
    // Also takes the new name into userName_, which the next save or reset uses as its key.
    Reload();
}

// --- employer accounts -------------------------------------------------------------------------------

QString TCustEmployerWebUserEditorForm::GetDefaultUserName() {
    return DefaultEmployerUserName(MasterText(MainDataSource(), QStringLiteral("EMPLOYER_CODE")));
}

QString TCustEmployerWebUserEditorForm::GetDefaultPassword() {
    return DefaultEmployerPassword(MasterText(MainDataSource(), QStringLiteral("EMPLOYER_NAME")));
}

void TCustEmployerWebUserEditorForm::SetOwnerKeyField(TWebAccount& account) {
    account.OwnerCode = MasterText(MainDataSource(), QStringLiteral("EMPLOYER_CODE"));
}

// A blank employer code becomes an invalid QVariant, which the base class takes as no owner: no
// account is queried and Create stays disabled.
QVariant TCustEmployerWebUserEditorForm::WebUserId() const {
    const QString code = MasterText(MainDataSource(), QStringLiteral("EMPLOYER_CODE"));
    return code.isEmpty() ? QVariant() : QVariant(code);
}

// --- contact accounts --------------------------------------------------------------------------------

void TCustEmployerContactWebUserEditorForm::LoadEmployerContact(const QVariant& contactID, const QString& email) {
    // The previous contact is forgotten first, so a missing or unknown ID can't leave the editor
    // on the account of the contact chosen before.
    FEmail = email;
    FEmployerContactLocated = false;
    MasterEmployerContactTableID = QVariant();
    if (contactID.isValid() && !contactID.isNull()) {
        // The ID counts only if its row is in EMPLOYER_CONTACT. For an ID that is not found,
        // MasterEmployerContactTableID stays invalid and Reload leaves the editor blank and
        // disabled.
        FEmployerContactLocated =
            SelectOne(Database(), QStringLiteral("select EMPLOYER_CONTACT_TABLE_ID from EMPLOYER_CONTACT where "
                                                 "EMPLOYER_CONTACT_TABLE_ID = :ID"),
                      {{QStringLiteral("ID"), contactID}})
                .isValid();
        if (FEmployerContactLocated)
            MasterEmployerContactTableID = contactID;
    }
    Reload();
}

void TCustEmployerContactWebUserEditorForm::SetOwnerKeyField(TWebAccount& account) { account.OwnerContactID = MasterEmployerContactTableID; }

// The general check comes first, and its reason wins; the missing contact ID is reported only when
// nothing else was refused.
QString TCustEmployerContactWebUserEditorForm::ValidateWebUserChanges(const TWebAccount& account) {
    QString refusal = TCustWebUserEditorForm::ValidateWebUserChanges(account);
    if (refusal.isEmpty() && (!account.OwnerContactID.isValid() || account.OwnerContactID.isNull()))
        refusal = QStringLiteral("Employer Contact ID is missing");
    return refusal;
}

// Adds to the base rule that LoadEmployerContact must have found the contact's row.
bool TCustEmployerContactWebUserEditorForm::WebAccountButtonEnabled() const {
    return TCustWebUserEditorForm::WebAccountButtonEnabled() && FEmployerContactLocated;
}
