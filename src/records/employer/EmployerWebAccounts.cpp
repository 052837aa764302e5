/*
 * Creates web accounts for employers and their contacts, resets their passwords and supplies
 * default names and passwords. CreateWebAccount and ResetWebPassword first run their checks, whose
 * refusals are thrown before the transaction opens, then write the digest of the password with
 * kStoredFlags and commit. The strength check applies to passwords marked as typed and takes the
 * names to compare from OwnNames.
 */
#include "records/employer/EmployerWebAccounts.h"

#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/crypto/HashUtils.h"
#include "records/employer/EmployerRecord.h"
#include "shell/users/WebPasswords.h"

#include <QRandomGenerator>

namespace {

constexpr int kWebUserNameWidth = 50;
// Tells how the password is stored, so it has to agree with the PreparePassword options used
// below: a digest, made with the case kept.
constexpr int kStoredFlags = wfHashed | wfCaseSensitive | wfChangePassword;

// A whole number from 0 to `highest`, from the operating system's cryptographic source.
quint32 SecureNumber(quint32 highest) { return QRandomGenerator::system()->bounded(highest + 1); }

// What a typed password must not be: the names of its account and of the account's employer.
QStringList OwnNames(TDatabase& database, const QString& userName, const QVariant& employerCode) {
    QStringList names{userName};
    // A contact's account is stored with a null EMPLOYER_CODE, so on a reset only its user name is
    // compared.
    if (employerCode.isValid() && !employerCode.isNull()) {
        names << employerCode.toString();
        const QVariant name = SelectOne(database, QStringLiteral("select EMPLOYER_NAME from EMPLOYER where EMPLOYER_CODE = :CODE"),
                                        {{QStringLiteral("CODE"), employerCode}});
        if (name.isValid())
            names << name.toString();
    }
    return names;
}

void RefuseWeakTypedPassword(const QString& password, const QStringList& ownNames, TWebPasswordSource source) {
    if (source != TWebPasswordSource::Typed)
        return;
    if (const QString refusal = TypedWebPasswordRefusal(password, ownNames); !refusal.isEmpty())
        throw EEmployerRefused(refusal);
}

}  // namespace

QString TypedWebPasswordRefusal(const QString& password, const QStringList& ownNames) {
    static const QStringList common = {
        QStringLiteral("password"),  QStringLiteral("password1"), QStringLiteral("passw0rd"), QStringLiteral("12345678"),
        QStringLiteral("123456789"), QStringLiteral("1234567890"), QStringLiteral("87654321"), QStringLiteral("qwertyui"),
        QStringLiteral("qwerty123"), QStringLiteral("asdfghjk"),  QStringLiteral("iloveyou"), QStringLiteral("letmein1"),
        QStringLiteral("welcome1"),  QStringLiteral("abc12345"),  QStringLiteral("abcdefgh"), QStringLiteral("changeme"),
        QStringLiteral("sunshine"),  QStringLiteral("football"),  QStringLiteral("baseball"), QStringLiteral("superman"),
        QStringLiteral("trustno1"),  QStringLiteral("admin123")};
    // Comparisons use the trimmed text without regard to case, so " Password1 " is refused like
    // "password1".
    const QString trimmed = password.trimmed();
    const auto own = [&] {
        for (const QString& name : ownNames)
            if (!name.trimmed().isEmpty() && trimmed.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // front() must not be called on an empty string, so isEmpty is tested first. "aaaaaaaa" counts
    // 8 of its 8 characters and is refused; "aaaaaaab" counts 7 of 8 and passes this test.
    const bool oneCharacter = !trimmed.isEmpty() && trimmed.count(trimmed.front()) == trimmed.size();
    if (password.size() < kTypedWebPasswordLength || trimmed.isEmpty() || own() ||
        common.contains(trimmed, Qt::CaseInsensitive) || oneCharacter)
        return QStringLiteral("This web password is too easy to guess. A password typed for a web account needs at least %1 "
                              "characters, not only blanks, and must not be the account's name, the employer's name or a "
                              "commonly used password such as \"password\" or \"12345678\". Cancelling web user changes.")
                .arg(kTypedWebPasswordLength);
    return {};
}

// On false, kind keeps its old value, so the caller must test the result before using it. Case and
// surrounding blanks do not matter: " employer " gives Employer.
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

// The number is padded to four digits: "Northside" with 42 gives "Nort-0042". A name shorter than
// four characters is used whole.
QString DefaultEmployerPassword(const QString& employerName) {
    return employerName.left(4) + QLatin1Char('-') + QStringLiteral("%1").arg(SecureNumber(9999), 4, 10, QLatin1Char('0'));
}

// Without an e-mail the name is a random number from 0 to 99999, which may already be taken;
// WebAccountRefusal finds that out when the account is created.
QString DefaultContactUserName(const QString& email) {
    if (!email.trimmed().isEmpty())
        return email.trimmed().toUpper();
    return QString::number(SecureNumber(99999));
}

QString DefaultContactPassword() { return QString::number(SecureNumber(9999999)); }

// Returns the first refusal that applies, or empty text when there is none. Password strength is
// not judged here but in CreateWebAccount.
QString WebAccountRefusal(TDatabase& database, const TWebAccount& account) {
    if (account.UserName.trimmed().isEmpty())
        return QStringLiteral("You cannot make the web user name blank. Cancelling web user changes.");
    if (account.Password.isEmpty())
        return QStringLiteral("You cannot make the web password blank. Cancelling web user changes.");
    if (account.UserName.size() > kWebUserNameWidth)
        return QStringLiteral("The web user name is too long: at most %1 characters.").arg(kWebUserNameWidth);
    // Upper case on both sides makes "dock1" and "DOCK1" the same name.
    const QVariant taken = SelectOne(database, QStringLiteral("select WEB_USER_NAME from WEB_USER where upper(WEB_USER_NAME) = :NAME"),
                                     {{QStringLiteral("NAME"), account.UserName.toUpper()}});
    if (taken.isValid())
        return QStringLiteral("User name \"%1\" already exists.  Please choose a different user name.").arg(account.UserName);
    // Without the id the new row would name neither an employer nor a contact, since
    // CreateWebAccount stores no employer code for a contact.
    if (account.Kind == TWebAccountKind::EmployerContact && (!account.OwnerContactID.isValid() || account.OwnerContactID.isNull()))
        return QStringLiteral("Employer Contact ID is missing");
    return {};
}

void CreateWebAccount(TDatabase& database, const TWebAccount& account, TWebPasswordSource source) {
    if (const QString refusal = WebAccountRefusal(database, account); !refusal.isEmpty())
        throw EEmployerRefused(refusal);
    const bool contact = account.Kind == TWebAccountKind::EmployerContact;
    RefuseWeakTypedPassword(account.Password, OwnNames(database, account.UserName, account.OwnerCode), source);
    TTransactionScope scope(database);
    // The kind decides which owner column is filled: EMPLOYER_CODE for an employer,
    // EMPLOYER_CONTACT_TABLE_ID for a contact, with an empty QVariant for the other. This is why
    // DeleteEmployer has to look for contact accounts through EMPLOYER_CONTACT.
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

void ResetWebPassword(TDatabase& database, const QString& userName, const QString& newPassword, TWebPasswordSource source) {
    if (newPassword.isEmpty())
        throw EEmployerRefused(QStringLiteral("You cannot make the web password blank. Cancelling web user changes."));
    // A missing account and a contact's account both yield no employer code here, so a missing one
    // is noticed only by the row count of the update.
    RefuseWeakTypedPassword(
        newPassword,
        OwnNames(database, userName,
                 SelectOne(database, QStringLiteral("select EMPLOYER_CODE from WEB_USER where WEB_USER_NAME = :NAME"),
                           {{QStringLiteral("NAME"), userName}})),
        source);
    TTransactionScope scope(database);
    // bin_or adds the stored flags and keeps the bits already set in the row, which a plain
    // assignment would lose.
    const int changed = ExecOne(database,
                                QStringLiteral("update WEB_USER set WEB_USER_PASSWORD = :PASSWORD, OVERRIDE_FLAGS = "
                                               "bin_or(OVERRIDE_FLAGS, :FLAGS) where WEB_USER_NAME = :NAME"),
                                {{QStringLiteral("PASSWORD"), PreparePassword(newPassword, ppDigest | ppKeepCase)},
                                 {QStringLiteral("FLAGS"), kStoredFlags},
                                 {QStringLiteral("NAME"), userName}});
    // Zero rows means that no account has this name; throwing here skips the commit.
    if (changed != 1)
        throw EEmployerRefused(QStringLiteral("The web account %1 no longer exists.").arg(userName));
    scope.Commit();
}
