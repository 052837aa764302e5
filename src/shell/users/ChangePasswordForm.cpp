/*
 * Lets the logged-in staff user replace their own password. OKClick takes the user from the
 * database connection, has OwnPasswordRefusal judge both entries, and only then calls
 * SaveOwnStaffPassword, which updates the STAFF row inside a transaction.
 */
#include "shell/users/ChangePasswordForm.h"

#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "db/crypto/StaffPasswordDigest.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/administration/AdminSql.h"
#include "shell/administration/AdministrationContext.h"
#include "shell/users/StaffUsers.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

void SaveOwnStaffPassword(TDatabase& database, const QString& userName, const QString& password) {
    TTransactionScope scope(database);
    // The name is trimmed and upper-cased before the comparison, so " jsmith " looks for JSMITH.
    // The column receives the result of StaffPasswordDigest, not the entry as typed.
    const int rows = ExecOne(database, QStringLiteral("update STAFF set LOGIN_PASSWORD = :PASSWORD where username = :USER_NAME"),
                             {{QStringLiteral("PASSWORD"), StaffPasswordDigest(password)},
                              {QStringLiteral("USER_NAME"), userName.trimmed().toUpper()}});
    // An update that matches no row is not an SQL error, so the count has to be checked. Throwing
    // here leaves the scope before Commit.
    if (rows == 0)
        throw EDatabaseError(QStringLiteral("There is no staff user ") + userName.trimmed().toUpper() + u'.');
    scope.Commit();
}

// The context is kept by reference and must outlive the form.
TChangePasswordForm::TChangePasswordForm(TAdministrationContext& context, QWidget* parent)
    : TScaledForm(parent), context_(context) {
    setObjectName(QStringLiteral("ChangePasswordForm"));
    setWindowTitle(QStringLiteral("Change Password"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    password_ = new QLineEdit(this);
    confirm_ = new QLineEdit(this);
    for (QLineEdit* edit : {password_, confirm_}) {
        edit->setEchoMode(QLineEdit::Password);
        // The edits accept at most 20 characters; the form itself sets no lower limit and leaves
        // the judgement to OwnPasswordRefusal.
        edit->setMaxLength(20);
    }
    form->addRow(QStringLiteral("Enter New Password:"), password_);
    form->addRow(QStringLiteral("Confirm New Password:"), confirm_);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Minimum of 8 characters"), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK goes to OKClick rather than straight to accept(), which is what allows a refusal to keep
    // the form open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addStretch(1);
    layout->addWidget(buttons);
    // The note right under the entries it is about, at the height they need.
    resize(420, minimumSizeHint().height());
}

void TChangePasswordForm::OKClick() {
    const QString user = context_.Database().CurrentUserID();
    const QString refusal = OwnPasswordRefusal(user, password_->text(), confirm_->text());
    if (!refusal.isEmpty()) {
        MessageDlg(refusal, mtError, mbOK);
        return;
    }
    // If the save throws, the message and accept() are skipped, so success is not announced for a
    // password that was not stored.
    SaveOwnStaffPassword(context_.Database(), user, password_->text());
    ShowMessage(QStringLiteral("new password saved."));
    accept();
}
