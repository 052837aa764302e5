#include "records/employer/EmployerWebAccounts.h"

#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/crypto/HashUtils.h"
#include "records/employer/EmployerRecord.h"
#include "shell/users/WebPasswords.h"

#include <QRandomGenerator>

namespace {

constexpr int kWebUserNameWidth = 50;
constexpr int kStoredFlags = wfHashed | wfCaseSensitive | wfChangePassword;

// A whole number from 0 to `highest`, from the operating system's cryptographic source.
quint32 SecureNumber(quint32 highest) { return QRandomGenerator::system()->bounded(highest + 1); }

}  // namespace

bool WebAccountKindFromOption(const QString& option, TWebAccountKind& kind) {
    const QString value = option.trimmed();
    if (value.compare(QLatin1String("Employer"), Qt::CaseInsensitive) == 0) {
        kind = TWebAccountKind::Employer;
        return true;
    }
    if (value.compare(QLatin1String("EmployerContact"), Qt::CaseInsensitive) == 0) {
        kind = TWebAccountKind::EmployerContact;
        return true;
    }
    return false;
}

QString DefaultEmployerUserName(const QString& employerCode) { return employerCode; }

QString DefaultEmployerPassword(const QString& employerName) {
    return employerName.left(4) + QLatin1Char('-') + QStringLiteral("%1").arg(SecureNumber(9999), 4, 10, QLatin1Char('0'));
}

QString DefaultContactUserName(const QString& email) {
    if (!email.trimmed().isEmpty())
        return email.trimmed().toUpper();
    return QString::number(SecureNumber(99999));
}

QString DefaultContactPassword() { return QString::number(SecureNumber(9999999)); }

QString WebAccountRefusal(TDatabase& database, const TWebAccount& account) {
    if (account.UserName.trimmed().isEmpty())
        return QStringLiteral("You cannot make the web user name blank. Cancelling web user changes.");
    if (account.Password.isEmpty())
        return QStringLiteral("You cannot make the web password blank. Cancelling web user changes.");
    if (account.UserName.size() > kWebUserNameWidth)
        return QStringLiteral("The web user name is too long: at most %1 characters.").arg(kWebUserNameWidth);
    const QVariant taken = SelectOne(database, QStringLiteral("select WEB_USER_NAME from WEB_USER where upper(WEB_USER_NAME) = :NAME"),
                                     {{QStringLiteral("NAME"), account.UserName.toUpper()}});
    if (taken.isValid())
        return QStringLiteral("User name \"%1\" already exists.  Please choose a different user name.").arg(account.UserName);
    if (account.Kind == TWebAccountKind::EmployerContact && (!account.OwnerContactID.isValid() || account.OwnerContactID.isNull()))
        return QStringLiteral("Employer Contact ID is missing");
    return {};
}

void CreateWebAccount(TDatabase& database, const TWebAccount& account) {
    if (const QString refusal = WebAccountRefusal(database, account); !refusal.isEmpty())
        throw EEmployerRefused(refusal);
    const bool contact = account.Kind == TWebAccountKind::EmployerContact;
    TTransactionScope scope(database);
    ExecOne(database,
            QStringLiteral("insert into WEB_USER (WEB_USER_NAME, WEB_USER_PASSWORD, OVERRIDE_FLAGS, LOGIN_FLAGS, EMPLOYER_CODE, "
                           "EMPLOYER_CONTACT_TABLE_ID) values (:NAME, :PASSWORD, :FLAGS, 0, :CODE, :CONTACT)"),
            {{QStringLiteral("NAME"), account.UserName},
             {QStringLiteral("PASSWORD"), PreparePassword(account.Password, ppDigest | ppKeepCase)},
             {QStringLiteral("FLAGS"), kStoredFlags},
             {QStringLiteral("CODE"), contact ? QVariant() : QVariant(account.OwnerCode)},
             {QStringLiteral("CONTACT"), contact ? account.OwnerContactID : QVariant()}});
    scope.Commit();
}

void ResetWebPassword(TDatabase& database, const QString& userName, const QString& newPassword) {
    if (newPassword.isEmpty())
        throw EEmployerRefused(QStringLiteral("You cannot make the web password blank. Cancelling web user changes."));
    TTransactionScope scope(database);
    const int changed = ExecOne(database,
                                QStringLiteral("update WEB_USER set WEB_USER_PASSWORD = :PASSWORD, OVERRIDE_FLAGS = "
                                               "bin_or(OVERRIDE_FLAGS, :FLAGS) where WEB_USER_NAME = :NAME"),
                                {{QStringLiteral("PASSWORD"), PreparePassword(newPassword, ppDigest | ppKeepCase)},
                                 {QStringLiteral("FLAGS"), kStoredFlags},
                                 {QStringLiteral("NAME"), userName}});
    if (changed != 1)
        throw EEmployerRefused(QStringLiteral("The web account %1 no longer exists.").arg(userName));
    scope.Commit();
}
