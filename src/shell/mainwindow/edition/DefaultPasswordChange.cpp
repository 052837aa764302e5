#include "shell/mainwindow/edition/DefaultPasswordChange.h"

#include "db/access/NoBDE.h"
#include "db/access/TransactionScope.h"
#include "db/crypto/StaffPasswordDigest.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/settings/SecretSettings.h"
#include "shell/administration/AdminSql.h"
#include "shell/users/PasswordPrompt.h"

QString TDefaultPasswordChange::Refusal(const QString& password, bool cancelled, bool developerMode) {
    if (cancelled)
        return QStringLiteral("You will not be able to use the program until a new password is entered.  Try again now?");
    if (password.contains(u'\'') || password.contains(u'"'))
        return QStringLiteral("The new password cannot contain any quote characters.  Try again now?");
    const QString factory = TSecretSettings::Value(QStringLiteral("DefaultStaffUserPassword"));
    // The factory password is a secret of the settings file: the message names it without showing it.
    if (!developerMode && password.toUpper() == factory.toUpper())
        return QStringLiteral("The new password cannot be the default password.  Try again now?");
    return {};
}

QString TDefaultPasswordChange::AdministratorSetRefusal(const QString& password, bool cancelled, const QString& stored) {
    if (cancelled)
        return Refusal(password, cancelled, false);
    if (password.size() < 8)
        return QStringLiteral("The new password must be a minimum of 8 characters.  Try again now?");
    if (CheckStaffPassword(password, stored).Matches)
        return QStringLiteral("The new password cannot be the password you were given.  Try again now?");
    return {};
}

bool TDefaultPasswordChange::Run(TDatabase& database, const QString& user) {
    const QString stored =
        AdministratorSet ? SelectOne(database, QStringLiteral("select LOGIN_PASSWORD from STAFF where USERNAME = :USER_NAME"),
                                     {{QStringLiteral("USER_NAME"), user.trimmed().toUpper()}})
                               .toString()
                         : QString();
    QString password;
    for (;;) {
        password.clear();
        bool ok = false;
        if (Prompt)
            ok = Prompt(password);
        else
            ok = GetMeAPasswordString(
                QStringLiteral("New password"),
                AdministratorSet ? QStringLiteral("You are using the password you were given.   "
                                                  "Please enter a new password now (minimum of 8 characters)")
                                 : QStringLiteral("You are using the default password for the default user (OVEXP).   "
                                                  "Please enter a new password now (minimum of 8 characters)"),
                password, QStringLiteral("*7@*13[@]"));
        const QString refusal =
            AdministratorSet ? AdministratorSetRefusal(password, !ok, stored) : Refusal(password, !ok, DeveloperMode);
        if (refusal.isEmpty())
            break;
        if (MessageDlg(refusal, mtWarning, mbYesNo) != mrYes)
            return false;
    }
    TTransactionScope scope(database);
    const int rows = ExecOne(database, QStringLiteral("update STAFF set LOGIN_PASSWORD = :PASSWORD where USERNAME = :USER_NAME"),
                             {{QStringLiteral("PASSWORD"), StaffPasswordDigest(password)},
                              {QStringLiteral("USER_NAME"), user.trimmed().toUpper()}});
    if (rows == 0)
        throw EDatabaseError(QStringLiteral("There is no staff user ") + user.trimmed().toUpper() + u'.');
    scope.Commit();
    MessageDlg(QStringLiteral("Password successfully changed."), mtInformation, TMsgDlgButtons(mbOK));
    return true;
}
