/*
 * A widget that shows and manages the portal account of the member current in a shared data
 * source. Reload reads that member's WEB_USER row into userName_, storedPassword_ and flags_, and
 * UpdateControls derives the controls from them. Creating an account, resetting a password and
 * saving a flag go through TWebUserAccounts, using the stored password as last read, so Reload has
 * to follow a password write before the next one can pass the conflict check. Logging in writes a
 * session and an audit row in one transaction, waits for the portal to accept it and then opens
 * the browser.
 */
#include "integrations/portal/WebUserEditorForm.h"

#include "comms/forms/SendEmailRoutines.h"
#include "components/utilities/HostLookups.h"
#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "integrations/portal/PortalRights.h"
#include "integrations/portal/WebActivityView.h"
#include "integrations/portal/WebLoginProgress.h"
#include "integrations/portal/WebLoginUtils.h"
#include "integrations/portal/WebRequestTranslator.h"
#include "integrations/portal/WebUserAccounts.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QFont>
#include <QPalette>
#include <QVBoxLayout>

namespace {

// Searched in this order by GetAccountEmailAddress, so the order is the preference: a member with
// both HOME_E_MAIL and WORK_E_MAIL filled is mailed at HOME_E_MAIL. Names the data set does not
// have are skipped.
const char* const kEmailFields[] = {"HOME_E_MAIL", "EMAIL_ADDRESS", "EMAIL", "E_MAIL", "REP_E_MAIL", "WORK_E_MAIL"};

// Decodes what() as UTF-8, the counterpart of the toStdString() with which EWebUserRefused stores
// its message, so accented names survive the round trip.
QString ErrorText(const std::exception& e) { return QString::fromStdString(e.what()); }

}  // namespace

// Follows the member shown on the screen.
class TWebUserEditorForm::MemberLink : public TDataLink {
public:
    explicit MemberLink(TWebUserEditorForm& form) : form_(form) {}

protected:
    void ActiveChanged() override { Follow(); }
    void DataSetChanged() override { Follow(); }
    // Editing a field does not move to another member, so it causes no reload.
    void RecordChanged(TField*) override {}

private:
    // Data set events also arrive when the member stays the same. Comparing the id with the one
    // last loaded spares a query and keeps the controls as they are in that case. Reload records
    // the new id before it queries, so an event raised during the load does not start a second
    // one.
    void Follow() {
        if (form_.MemberTableID() != form_.memberShown_)
            form_.Reload();
    }
    TWebUserEditorForm& form_;
};

// The form keeps a reference to the database, which must outlive it. Without an options adapter it
// falls back to the global options, so options_ is never null afterwards. memberSource may be
// null; the form then shows no member.
TWebUserEditorForm::TWebUserEditorForm(QWidget* parent, TDataSource* memberSource, TDatabase& database,
                                       std::shared_ptr<IOptionsAdapter> options)
    : QWidget(parent), memberSource_(memberSource), database_(database),
      options_(options ? std::move(options) : std::make_shared<TGlobalOptionsAdapter>()),
      translator_(std::make_unique<TWebRequestTranslator>()) {
    setObjectName(QStringLiteral("WebUserEditorForm"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* form = new QFormLayout;
    UserNameEdit = new QLineEdit(this);
    UserNameEdit->setObjectName(QStringLiteral("UserNameEdit"));
    UserNameEdit->setReadOnly(true);
    form->addRow(QStringLiteral("User Name"), UserNameEdit);
    PasswordEdit = new QLineEdit(this);
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    form->addRow(QStringLiteral("Password"), PasswordEdit);
    top->addLayout(form, 1);
    auto* buttons = new QVBoxLayout;
    auto button = [this, buttons](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    WebAccountBtn = button("WebAccountBtn", "Create Web Account");
    LoginBitBtn = button("LoginBitBtn", "Login");
    ResetPasswordBtn = button("ResetPasswordBtn", "Reset Password");
    SaveButton = button("SaveButton", "Save");
    SaveButton->setToolTip(QStringLiteral("Save changes to web user records"));
    RevertButton = button("RevertButton", "Cancel");
    RevertButton->setToolTip(QStringLiteral("Cancel unsaved changes to web user records"));
    // A flag box writes its bit at once, so the member's editor has nothing left to save.
    SaveButton->setVisible(false);
    RevertButton->setVisible(false);
    top->addLayout(buttons);
    layout->addLayout(top);
    MemberWebStatusLabel = new QLabel(QStringLiteral("Member Web Status"), this);
    MemberWebStatusLabel->setObjectName(QStringLiteral("MemberWebStatusLabel"));
    MemberWebStatusMemo = new QPlainTextEdit(this);
    MemberWebStatusMemo->setObjectName(QStringLiteral("MemberWebStatusMemo"));
    MemberWebStatusMemo->setReadOnly(true);
    MemberWebStatusMemo->setMaximumHeight(60);
    MemberWebStatusLabel->setVisible(false);
    MemberWebStatusMemo->setVisible(false);
    layout->addWidget(MemberWebStatusLabel);
    layout->addWidget(MemberWebStatusMemo);

    auto* lower = new QHBoxLayout;
    WebUserControlGroupBox = new QGroupBox(QStringLiteral("Web User Control"), this);
    WebUserControlGroupBox->setObjectName(QStringLiteral("WebUserControlGroupBox"));
    WebUserControlGroupBox->setMinimumWidth(230);
    // The order of the calls below is the order in boxes_, and so the order from top to bottom in
    // the group. A new box also needs an entry in OverrideFlagOfCheckBox and in CheckBoxOffered:
    // without a mask it would show as ticked for every account, and without an offer it stays
    // hidden.
    auto box = [this](const char* name, const char* caption) {
        auto* b = new QCheckBox(QString::fromLatin1(caption), WebUserControlGroupBox);
        b->setObjectName(QString::fromLatin1(name));
        boxes_.push_back(b);
        // Qt emits clicked for the user's action but not for setChecked, so loading an account's
        // flags into the boxes writes nothing back.
        connect(b, &QCheckBox::clicked, this, [this, b] { WebEnableCBXClick(b); });
        return b;
    };
    WebEnableCBX = box("WebEnableCBX", "Disable Web Access");
    AdminViewCBX = box("AdminViewCBX", "Allow Administrative View");
    ChangePasswordCBX = box("ChangePasswordCBX", "Change Password on Next Login");
    BidDisableCBX = box("BidDisableCBX", "Disable Web Bidding");
    DuesDisableCBX = box("DuesDisableCBX", "Disable Dues Payment");
    OfficeStaffCBX = box("OfficeStaffCBX", "Office Staff");
    BusinessRepCBX = box("BusinessRepCBX", "Business Representative");
    EarlyAccessCBX = box("EarlyAccessCBX", "Early Access");
    lower->addWidget(WebUserControlGroupBox, 0, Qt::AlignTop);
    // The view works with the form's own translator and database. The dues option is read once
    // here, so a later change of it does not reach this view.
    Activity = new TWebActivityView(this, database_, *translator_, OptionIsTrue(QStringLiteral("WebDuesEnabled")));
    lower->addWidget(Activity, 1);
    layout->addLayout(lower, 1);

    connect(WebAccountBtn, &QPushButton::clicked, this, [this] { WebAccountBtnClick(); });
    connect(ResetPasswordBtn, &QPushButton::clicked, this, [this] { ResetPasswordBtnClick(); });
    connect(LoginBitBtn, &QPushButton::clicked, this, [this] { LoginBitBtnClick(); });

    // The helper is set up once and reused for each login; LoginBitBtnClick only adds the progress
    // callback for the time of the wait.
    loginHelper_ = std::make_unique<TWebLoginHelper>();
    loginHelper_->SetDatabase(&database_);
    loginHelper_->SetOptionsAdapter(options_);
    loginHelper_->UserAgent = QCoreApplication::applicationFilePath();
    loginHelper_->SourceIP = LocalIPAddress();

    BuildWebUserControlGroupBox();
    // Attached last, because an event from the link can run Reload, which uses the activity view,
    // the buttons and the boxes. The explicit Reload then fills the form even if attaching raised
    // no event.
    link_ = std::make_unique<MemberLink>(*this);
    link_->SetDataSource(memberSource_);
    Reload();
}

// Defined here, where MemberLink is a complete type, as the unique_ptr that owns it needs for
// deletion.
TWebUserEditorForm::~TWebUserEditorForm() = default;

QString TWebUserEditorForm::Option(const QString& name, const QString& defaultValue) const {
    return options_->GetOptionValueDef(name, defaultValue).toString();
}

bool TWebUserEditorForm::OptionIsTrue(const QString& name) const { return options_->BooleanOption(name, false); }

// Missing, non-numeric, zero and negative values all give the default: with a default of 30, "45"
// gives 45, while "0", "-5" and "3.5" give 30. The login wait therefore never gets an interval or
// a limit of zero.
int TWebUserEditorForm::OptionSeconds(const QString& name, int defaultValue) const {
    bool ok = false;
    const int seconds = Option(name).toInt(&ok);
    return ok && seconds > 0 ? seconds : defaultValue;
}

// Read anew at each use, so a changed option applies to the next password that is created or
// reset.
bool TWebUserEditorForm::CaseSensitive() const { return OptionIsTrue(QStringLiteral("WebPasswordCaseSensitive")); }

QString TWebUserEditorForm::WebUrl() const { return NormalizedWebUrl(Option(QStringLiteral("WebURL"))); }

// Answers -1 when there is no member: no data source, a closed or empty data set, no
// MEMBER_TABLE_ID field or a null in it. Callers test for a negative value, so 0 counts as a
// member.
int TWebUserEditorForm::MemberTableID() const {
    TDataSet* ds = memberSource_ ? memberSource_->DataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return -1;
    TField* field = ds->FindField(QStringLiteral("MEMBER_TABLE_ID"));
    return field && !field->IsNull() ? field->AsInteger() : -1;
}

// Turns the -1 of MemberTableID into a null variant, so the login does not receive -1 as an id.
QVariant TWebUserEditorForm::WebUserId() const {
    const int id = MemberTableID();
    return id < 0 ? QVariant() : QVariant(id);
}

// Answers the first address that is not blank, trimmed, or an empty string. Callers take the empty
// string to mean that the member cannot be mailed.
QString TWebUserEditorForm::GetAccountEmailAddress() const {
    TDataSet* ds = memberSource_ ? memberSource_->DataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return {};
    for (const char* name : kEmailFields)
        if (TField* field = ds->FindField(QString::fromLatin1(name)); field && !field->AsString().trimmed().isEmpty())
            return field->AsString().trimmed();
    return {};
}

// The trimmed card number, or an empty string without a member or such a field. It is only a
// proposal: CreateMemberAccount may have to use a variant of it.
QString TWebUserEditorForm::GetDefaultUserName() const {
    TDataSet* ds = memberSource_ ? memberSource_->DataSet() : nullptr;
    TField* field = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(QStringLiteral("CARD_NUMBER")) : nullptr;
    return field ? field->AsString().trimmed() : QString();
}

// Each box stands for exactly one bit, which WebEnableCBXClick relies on when it subtracts the
// mask. An unknown control gives 0.
int TWebUserEditorForm::OverrideFlagOfCheckBox(const QObject* control) const {
    if (control == WebEnableCBX) return wufDisableAccess;
    if (control == AdminViewCBX) return wufAdminView;
    if (control == ChangePasswordCBX) return wufChangePassword;
    if (control == BidDisableCBX) return wufDisableBidding;
    if (control == DuesDisableCBX) return wufDisableDues;
    if (control == OfficeStaffCBX) return wufOfficeStaff;
    if (control == BusinessRepCBX) return wufBusinessRep;
    if (control == EarlyAccessCBX) return wufEarlyAccess;
    return 0;
}

// Decides whether the office uses a flag at all. Each box needs its own option to list this form's
// user type, and some also need the feature behind them switched on. This governs only what is
// shown; a hidden box's bit stays in the account's flags.
bool TWebUserEditorForm::CheckBoxOffered(const QCheckBox* box) const {
    const auto listed = [this](const char* option) {
        return WebUserTypeListed(Option(QString::fromLatin1(option)), WebUserType());
    };
    // Stricter than a boolean option: only the word "true", in any case, counts. "1", "yes" or a
    // value with a blank around it leaves the box hidden.
    const auto textIsTrue = [this](const char* option) { return Option(QString::fromLatin1(option)).toUpper() == QLatin1String("TRUE"); };
    if (box == WebEnableCBX) return listed("WebUserEditorDisableAccess");
    if (box == AdminViewCBX) return listed("WebUserEditorAdminAccess");
    if (box == ChangePasswordCBX) return listed("WebUserEditorMustChangePassword");
    if (box == BidDisableCBX)
        return textIsTrue("EnableWebJobBidding") && textIsTrue("UseWebReferral") && listed("WebUserEditorDisableBidding");
    if (box == DuesDisableCBX)
        return options_->HasOption(QStringLiteral("WebPaymentsAllowed")) && options_->HasOption(QStringLiteral("WebShowPayDuesOnline")) &&
               OptionIsTrue(QStringLiteral("WebPaymentsAllowed")) && OptionIsTrue(QStringLiteral("WebShowPayDuesOnline")) &&
               listed("WebUserEditorDisableDues");
    if (box == OfficeStaffCBX) return listed("WebUserEditorStaffAccess");
    if (box == BusinessRepCBX) return textIsTrue("WebEnableBusinessRep") && listed("WebUserEditorBusinessRepAccess");
    if (box == EarlyAccessCBX) return !Option(QStringLiteral("WebEarlyAccessActions")).isEmpty() && listed("WebUserEditorEarlyAccess");
    return false;
}

// Places the boxes by hand, since the group has no layout, and closes the gaps left by boxes that
// are not offered. With three offered they stand at 24, 54 and 84; top ends at 114 and the group
// is at least 118 high.
void TWebUserEditorForm::BuildWebUserControlGroupBox() {
    int top = 24;
    for (QCheckBox* box : boxes_) {
        box->setVisible(false);
        if (!CheckBoxOffered(box))
            continue;
        box->move(10, top);
        box->adjustSize();
        box->setVisible(true);
        top += 30;
    }
    WebUserControlGroupBox->setMinimumHeight(top + 4);
}

void TWebUserEditorForm::Reload() {
    // The old account's values are cleared before the query, so if it fails, the name, password
    // and flags of the previous member cannot be used for this one.
    memberShown_ = MemberTableID();
    userName_.clear();
    storedPassword_ = QVariant();
    flags_ = 0;
    if (memberShown_ >= 0) {
        TQuery query;
        query.SetDatabaseName(database_.DatabaseName);
        query.SetSQLText(QStringLiteral("SELECT wu.WEB_USER_NAME, wu.WEB_USER_PASSWORD, wu.OVERRIDE_FLAGS FROM WEB_USER wu "
                                        "WHERE wu.MEMBER_TABLE_ID = :Member_Table_ID"));
        query.ParamByName(QStringLiteral("Member_Table_ID")).SetAsInteger(memberShown_);
        query.Open();
        if (!query.IsEmpty()) {
            userName_ = query.FieldByName(QStringLiteral("WEB_USER_NAME"))->AsString();
            TField* password = query.FieldByName(QStringLiteral("WEB_USER_PASSWORD"));
            // Null and empty stay distinct here, because this value goes back unchanged to
            // TWebUserAccounts as the password that was read.
            storedPassword_ = password->IsNull() ? QVariant() : QVariant(password->AsString());
            flags_ = query.FieldByName(QStringLiteral("OVERRIDE_FLAGS"))->AsInteger();
        }
        query.Close();
    }
    // Runs for a member without an account too, with an empty name, so the view does not keep the
    // previous member's activity.
    Activity->SetWebUserName(userName_);
    UpdateControls();
}

void TWebUserEditorForm::SyncOverrideCheckBoxes() {
    // While this is set, WebEnableCBXClick returns at once, so setting the boxes from flags_ is
    // never taken for a change by the user.
    programmerChangingCBX_ = true;
    for (QCheckBox* box : boxes_) {
        const int mask = OverrideFlagOfCheckBox(box);
        // Without an account every box is cleared. With flags 0x10005 the boxes for 0x1 and 0x4
        // are ticked; the storage bit 0x10000 has no box and is left alone.
        box->setChecked(WebUserRecordExists() && (flags_ & mask) == mask);
    }
    programmerChangingCBX_ = false;
}

// Derives the state of the controls from the loaded values and the options without reading the
// account again, so it can follow any change to those fields.
void TWebUserEditorForm::UpdateControls() {
    const bool hasRow = WebUserRecordExists();
    for (QCheckBox* box : boxes_)
        box->setEnabled(hasRow);
    WebAccountBtn->setVisible(true);
    // Creating needs a member without an account, while login and reset need an account, so Create
    // is never enabled together with the other two.
    WebAccountBtn->setEnabled(!hasRow && memberShown_ >= 0);
    // Hidden without a portal address or without the right. The click handler checks both again,
    // since they may have changed since this refresh.
    LoginBitBtn->setVisible(!WebUrl().isEmpty() && MayLoginAsWebUser());
    LoginBitBtn->setEnabled(hasRow);
    ResetPasswordBtn->setVisible(OptionIsTrue(QStringLiteral("WebPasswordResetBtnVisible")));
    ResetPasswordBtn->setEnabled(hasRow);
    UserNameEdit->setText(userName_);
    UserNameEdit->setEnabled(hasRow);
    // A password is stored only as its digest and is never shown.
    PasswordEdit->setReadOnly(true);
    // A fixed text stands in for the password, so its length tells nothing either.
    PasswordEdit->setText(hasRow ? QStringLiteral("[hidden]") : QString());
    PasswordEdit->setEnabled(hasRow);
    QPalette palette = PasswordEdit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Light));
    palette.setColor(QPalette::Text, Qt::gray);
    PasswordEdit->setPalette(palette);
    QFont font = PasswordEdit->font();
    font.setItalic(true);
    PasswordEdit->setFont(font);
    SyncOverrideCheckBoxes();
}

void TWebUserEditorForm::Inform(const QString& text) { MessageDlg(text, mtInformation, TMsgDlgButtons(mbOK)); }
void TWebUserEditorForm::Warn(const QString& text) { MessageDlg(text, mtWarning, TMsgDlgButtons(mbOK)); }

// Has three outcomes: true when the mail was handed over, false with an empty error when the
// member has no address, and false with a text when sending failed. The callers choose their
// message by these. The user name comes from userName_, so a new account must have been loaded
// with Reload first.
bool TWebUserEditorForm::MailAccountDetails(bool newAccount, const QString& password, QString& error) {
    error.clear();
    const QString address = GetAccountEmailAddress();
    if (address.isEmpty())
        return false;
    // Both values go into one arg call, which replaces the markers in a single pass; chained calls
    // would also replace a "%2" that happened to be part of the user name.
    QString body;
    if (!newAccount)
        body = QStringLiteral("Your Password has been reset.  Your user name is %1 and your new password is %2.  You will be "
                              "required to change your password when you log in.")
                   .arg(userName_, password);
    else if (!Option(QStringLiteral("WebURL")).isEmpty())
        body = QStringLiteral("Your new web account has been created. Your user name is %1 and your new password is %2.  You "
                              "will be required to change your password when you log in.\r\n%3")
                   .arg(userName_, password, WebUrl());
    else
        body = QStringLiteral("Your new web account has been created. Your user name is %1 and your new password is %2.  You "
                              "will be required to change your password when you log in.")
                   .arg(userName_, password);
    // A failure is returned, not thrown, because the account or password is already written by
    // now. The caller can then report that the change stands and only the mail is missing.
    try {
        SendEmailQuietly(address, QString(), newAccount ? QStringLiteral("New web account") : QStringLiteral("Password Reset"),
                         body, QString(), QString(), QString(), true, true, QString(), QString(), MailHost);
        return true;
    } catch (const std::exception& e) {
        // The mail routines' messages name the mail, never its body.
        error = ErrorText(e);
        return false;
    }
}

void TWebUserEditorForm::WebAccountBtnClick() {
    try {
        if (WebUserRecordExists()) {
            Inform(QStringLiteral("User account already created."));
            return;
        }
        const int member = MemberTableID();
        if (member < 0)
            return;
        TWebUserAccounts accounts(database_, CaseSensitive());
        // An office procedure takes precedence over the built-in creation. Its refusal arrives as
        // an exception and is shown by the handler at the end.
        if (accounts.CreateRecordProcedureExists()) {
            // The office's own procedure makes the account; it mails nothing.
            accounts.RunCreateRecordProcedure(member);
            Reload();
            return;
        }
        TNewWebAccount account;
        try {
            account = accounts.CreateMemberAccount(member, GetDefaultUserName());
        } catch (const EDatabaseError& e) {
            // A name taken between the search for a free one and the insert is recognised only by
            // the server's message text, compared in upper case. Any other database error is
            // rethrown to the outer handler, which shows its own text.
            const QString text = ErrorText(e).toUpper();
            if (!text.contains(QLatin1String("VIOLATION OF PRIMARY OR UNIQUE KEY")) && !text.contains(QLatin1String("CONFLICTING ID")))
                throw;
            Warn(QStringLiteral("Someone else has the same proposed web name.  Please change the web name before saving."));
            Reload();
            return;
        }
        // Filled only when the default name was taken, for example when "12345" became "12345_1".
        if (!account.notice.isEmpty())
            Inform(account.notice);
        // Must come before the mail, which takes the new user name from userName_. It also loads
        // the stored password, so a reset right afterwards passes the conflict check.
        Reload();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QString error;
        const bool mailed = MailAccountDetails(true, account.password, error);
        QApplication::restoreOverrideCursor();
        if (mailed)
            Inform(QStringLiteral("Member web password set. An email confirmation has been sent to ") + GetAccountEmailAddress() +
                   QStringLiteral(". The user will be required to select a new password upon logging in to the site."));
        else if (error.isEmpty())
            Inform(QStringLiteral("Member web account created. The member has no e-mail address, so no confirmation was sent; "
                                  "after an address is added, \"Reset Password\" sends a new password. The user will be "
                                  "required to select a new password upon logging in to the site."));
        else
            Inform(QStringLiteral("Member web account created. An email confirmation was not sent. ") + error +
                   QStringLiteral(". \"Reset Password\" sends a new password once mail works. The user will be required to "
                                  "select a new password upon logging in to the site."));
        // Optional; called once the account is loaded and the user has closed the messages.
        if (OnAccountCreated)
            OnAccountCreated();
    } catch (const std::exception& e) {
        MessageDlg(ErrorText(e), mtError, TMsgDlgButtons(mbOK));
        Reload();
    }
}

void TWebUserEditorForm::ResetPasswordBtnClick() {
    try {
        if (!WebUserRecordExists()) {
            Inform(QStringLiteral("Password cannot be reset. Try making an account first."));
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor restores the cursor on every way out. After an exception it runs before
        // the handler below, so the error box appears with the normal cursor.
        struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        // The plain password exists only in this variable, for the mail. The stored value has now
        // changed, so Reload must fetch it; with the old one the next reset or flag change would
        // be refused as a conflict.
        const QString password = TWebUserAccounts(database_, CaseSensitive()).ResetPassword(userName_, storedPassword_);
        Reload();
        QString error;
        if (MailAccountDetails(false, password, error))
            Inform(QStringLiteral("Member web password reset. A confirmation email has been sent to ") + GetAccountEmailAddress() +
                   QStringLiteral(". The user will be required to select a new password upon logging in to the site."));
        else if (error.isEmpty())
            Inform(QStringLiteral("Member web password reset. The member has no e-mail address, so no confirmation was sent; "
                                  "after an address is added, another reset sends the new password. The user will be "
                                  "required to select a new password upon logging in to the site."));
        else
            Inform(QStringLiteral("Member web password reset. A confirmation email was not sent. ") + error +
                   QStringLiteral(". The user will be required to select a new password upon logging in to the site."));
    } catch (const std::exception& e) {
        MessageDlg(ErrorText(e), mtError, TMsgDlgButtons(mbOK));
        Reload();
    }
}

// Writes one flag as soon as its box is clicked. With flags 0x10004, ticking "Disable Web Access"
// saves 0x10005, and unticking "Change Password on Next Login" saves 0x10000.
void TWebUserEditorForm::WebEnableCBXClick(QCheckBox* box) {
    if (programmerChangingCBX_ || !WebUserRecordExists())
        return;
    const int mask = OverrideFlagOfCheckBox(box);
    int flags = flags_;
    if (box->isChecked())
        flags |= mask;
    else if ((flags & mask) == mask)
        flags -= mask;
    if (flags == flags_)
        return;
    // flags_ takes the new value only after the write succeeded. On failure Reload sets the box
    // back to what the database holds. storedPassword_ stays valid, as saving flags does not
    // change the password.
    try {
        TWebUserAccounts(database_, CaseSensitive()).SaveFlags(userName_, storedPassword_, flags);
        flags_ = flags;
    } catch (const std::exception& e) {
        MessageDlg(ErrorText(e), mtError, TMsgDlgButtons(mbOK));
        Reload();
        return;
    }
    UpdateControls();
}

// Every check that can refuse the login stands before the transaction, so a refusal leaves neither
// a session nor an audit row.
void TWebUserEditorForm::LoginBitBtnClick() {
    try {
        if (!MayLoginAsWebUser()) {
            MessageDlg(QStringLiteral("You do not have the right to log in to the web portal as the account's owner."), mtError,
                       TMsgDlgButtons(mbOK));
            return;
        }
        if (!WebUserRecordExists())
            return;
        if (options_->BooleanOption(QStringLiteral("WebEmailRequired"), false) && GetAccountEmailAddress().isEmpty()) {
            MessageDlg(QStringLiteral("This user must have an email address to use the web site.  Please update the user's "
                                      "email address in the system before logging into the web site"),
                       mtError, TMsgDlgButtons(mbOK));
            return;
        }
        const QString url = WebUrl();
        if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
            MessageDlg(QStringLiteral("The web portal's address (option WebURL) must begin with \"https://\": the login's session "
                                      "id travels in the address. Nothing was written."),
                       mtError, TMsgDlgButtons(mbOK));
            return;
        }
        QString sid;
        {
            // Session and audit row share one transaction, and Commit is reached only when both
            // were written. The block ends before the wait, so this transaction is not held open
            // while the portal is being polled.
            TTransactionScope scope(database_);
            sid = loginHelper_->LoginUser(userName_, WebUserType(), WebUserId());
            // The audit row names the desktop user, taken from this connection if it knows one,
            // else from the connection used for portal rights. Without either, the user id is
            // empty.
            auto* connection = dynamic_cast<TtvnDatabase*>(&database_);
            TtvnDatabase* rights = connection ? connection : PortalRightsConnection();
            ExecOne(database_,
                    QStringLiteral("insert into AUDIT_MAIN (AUDIT_MAIN_TABLE_ID, AUDIT_TIME, USER_ID, TABLE_NAME, ACTION_CODE, "
                                   "DESCRIPTION) values (gen_id(AUDIT_MAIN_TABLE_ID, 1), current_timestamp, :USER_ID, 'WEB_USER', "
                                   "'DESKTOP LOGIN', :DESCRIPTION)"),
                    {{QStringLiteral("USER_ID"), rights ? rights->CurrentUserID() : QString()},
                     {QStringLiteral("DESCRIPTION"), QStringLiteral("Desktop login to the web portal as ") + userName_}});
            scope.Commit();
        }
        const int maxWait = OptionSeconds(QStringLiteral("WebAuthCheckMaxWait"), 30);
        const int interval = OptionSeconds(QStringLiteral("WebAuthCheckInterval"), 3);
        TWebLoginProgress dialog(window());
        // progress_ points to a dialog on the stack. The guard is declared after the dialog and so
        // destroyed before it, which clears the pointer on every way out while the dialog still
        // exists.
        progress_ = &dialog;
        struct Forget {
            TWebLoginProgress*& progress;
            ~Forget() { progress = nullptr; }
        } forget{progress_};
        dialog.SetWebUserName(userName_);
        dialog.SetTotal(maxWait);
        dialog.SetRemaining(maxWait);
        dialog.show();
        // The callback holds a reference to the local dialog, so it must be removed before this
        // function ends. Processing events here lets the dialog repaint and receive a click on its
        // cancel button during the wait; the answer goes back through cancel.
        loginHelper_->OnCheckAuthProgress = [&dialog](int remaining, bool& cancel) {
            dialog.SetRemaining(remaining);
            QApplication::processEvents();
            cancel = dialog.Cancel();
        };
        QString error;
        bool ok = false;
        try {
            ok = loginHelper_->CheckAuthenticated(url, sid, interval, maxWait, error);
        } catch (...) {
            loginHelper_->OnCheckAuthProgress = nullptr;
            dialog.hide();
            throw;
        }
        loginHelper_->OnCheckAuthProgress = nullptr;
        const bool cancelled = dialog.Cancel();
        dialog.hide();
        // A cancelled wait ends without a message, since the user asked for it; a login that was
        // accepted opens the browser even so. The session id is filled into the query text alone,
        // so percent signs in the portal's address stay untouched.
        if (ok)
            QDesktopServices::openUrl(QUrl(url + QStringLiteral("?SID=%1&MUON").arg(sid)));
        else if (!cancelled)
            MessageDlg(error, mtError, TMsgDlgButtons(mbOK));
        Reload();
    } catch (const std::exception& e) {
        MessageDlg(ErrorText(e), mtError, TMsgDlgButtons(mbOK));
        Reload();
    }
}
