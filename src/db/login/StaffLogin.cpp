/*
 * Checks a staff member's name and password against the STAFF table and reads the options that
 * steer this check. StaffCustomLogin first asks the options whether the domain decides, then loads
 * the stored passwords of the user, and then compares the typed password either with the stored
 * digest or through the domain logon. Option reading swallows errors, while an error in the staff
 * lookup reaches the caller.
 */
#include "db/login/StaffLogin.h"

#include "db/access/OneStatement.h"
#include "db/login/DomainLogon.h"
#include "db/access/NoBDESession.h"
#include "db/crypto/StaffPasswordDigest.h"
#include "db/access/NoBDEDataSets.h"
#include "db/access/SqlIdentifier.h"
#include "platform/settings/SecretSettings.h"

#include <QDebug>
#include <QStringList>

namespace {

// An unknown name and a wrong password give this same text, so the message does not tell which of
// the two was wrong.
const QString RefusedText = QStringLiteral("ERROR - Incorrect password or user.");
const QString AcceptedText = QStringLiteral("User validated: Connecting to Server.");

// Stores a new digest of the password that just matched a row of the older form. A failure leaves the
// row as it was (the next login tries again) and does not refuse the login.
void StoreNewDigest(const QString& databaseName, const QString& userName, const QString& password, bool initial) {
    try {
        TDatabase* database = Session().FindDatabase(databaseName);
        if (!database)
            return;
        // The initial flag goes into the new digest, so a password set by the administrator is
        // still recognised as such at the next login.
        ExecOne(*database, QStringLiteral("update STAFF set LOGIN_PASSWORD = :LOGIN_PASSWORD where USERNAME = :USER_NAME"),
                {{QStringLiteral("LOGIN_PASSWORD"), StaffPasswordDigest(password, initial)},
                 {QStringLiteral("USER_NAME"), userName.toUpper()}});
    } catch (const std::exception& e) {
        qWarning().noquote() << "The stored password of" << userName.toUpper()
                             << "could not be converted:" << QString::fromUtf8(e.what());
    }
}

}  // namespace

bool ReadPreLoginOption(const QString& databaseName, const QString& table, const QString& codeColumn,
                        const QString& valueColumn, const QString& optionCode, QString& value) {
    TQuery query;
    try {
        query.SetDatabaseName(databaseName);
        query.SetSQLText(QStringLiteral("Select * from ") + PlainSqlIdentifier(table) + QStringLiteral(" WHERE UPPER(") +
                         PlainSqlIdentifier(codeColumn) + QStringLiteral(") = :OPTION_CODE"));
        // Only the column is upper-cased in the SQL, so the caller must pass the code in upper
        // case already.
        query.ParamByName(QStringLiteral("OPTION_CODE")).SetAsString(optionCode);
        query.Open();
        const bool found = !query.IsEmpty();
        if (found)
            value = query.FieldByName(valueColumn)->AsString().trimmed();
        query.Close();
        return found;
    } catch (const std::exception&) {
        return false;
    }
}

bool PreLoginOptionIsOn(const QString& databaseName, const QString& optionCode, bool autoLogin) {
    QString value;
    // The value is looked at only when a row was found. A stored "TRUE" with surrounding blanks
    // counts as on, since the reader trims it; "1" or "Yes" counts as off.
    return ReadPreLoginOption(databaseName, QStringLiteral("OPTION_VALUE"), QStringLiteral("OPTION_CODE"),
                              QStringLiteral("OPTION_VALUE"), optionCode, value) &&
           value.compare(u"True", Qt::CaseInsensitive) == 0 && !autoLogin;
}

TStaffLoginResult StaffCustomLogin(const QString& databaseName, const QString& userName, const QString& password,
                                   bool autoLogin) {
    TStaffLoginResult result;
    // The result starts as a refusal, so each path that does not explicitly accept the login
    // returns one.
    result.StatusMessage = RefusedText;
    // The domain name matters only if domain logon is switched on as well. In an automatic login
    // both options read as off, and the stored password decides.
    const QString domain = PreLoginOptionIsOn(databaseName, QStringLiteral("USE_AZ_AUTHENTICATION"), autoLogin)
                               ? QStringLiteral("AzureAd")
                               : QString();
    const bool domainLogon = PreLoginOptionIsOn(databaseName, QStringLiteral("USE_NT_AUTHENTICATION"), autoLogin);

    TQuery staffQuery;
    staffQuery.SetDatabaseName(databaseName);
    staffQuery.SetSQLText(QStringLiteral("Select * from Staff where UserName = :UserName"));
    staffQuery.ParamByName(QStringLiteral("UserName")).SetAsString(userName.toUpper());
    staffQuery.Open();
    // All rows are collected and the query closed before anything is decided, so the cursor is no
    // longer open when StoreNewDigest updates the same table.
    QStringList storedPasswords;
    for (staffQuery.First(); !staffQuery.Eof(); staffQuery.Next())
        storedPasswords.append(staffQuery.FieldByName(QStringLiteral("LOGIN_PASSWORD"))->AsString());
    staffQuery.Close();
    // This comes before the domain logon: a domain user without a STAFF row is refused too.
    if (storedPasswords.isEmpty())
        return result;

    // The stored password counts only when exactly one row has the name. Two rows for one name are
    // ambiguous and lead to a refusal even if the password fits one of them. With domain logon on,
    // the stored password is not compared at all.
    const TStaffPasswordCheck check = storedPasswords.size() == 1 && !domainLogon
                                          ? CheckStaffPassword(password, storedPasswords.first())
                                          : TStaffPasswordCheck();
    if (check.Matches) {
        // The conversion has to happen here, since the typed password is needed to make the digest
        // and has just been shown to match.
        if (check.NeedsNewDigest)
            StoreNewDigest(databaseName, userName, password, check.Initial);
        result.AllowLogin = true;
        result.StatusMessage = AcceptedText;
        result.AdministratorSetPassword = check.Initial;
        // Name and password are both compared without regard to case, unlike the check above,
        // which receives the password as typed.
        result.DefaultUserWithInitialPassword =
            userName.toUpper() == DefaultStaffUserName().toUpper() &&
            password.toUpper() == TSecretSettings::Value(QStringLiteral("DefaultStaffUserPassword")).toUpper();
        return result;
    }
    if (domainLogon) {
        QString failure;
        if (AuthenticateDomainUser(domain, userName, password, &failure)) {
            result.AllowLogin = true;
            result.StatusMessage = AcceptedText;
        } else {
            // The reason for the failed domain logon goes on a second line under the usual
            // refusal.
            result.StatusMessage = RefusedText + QStringLiteral("\r\n") + failure;
        }
    }
    return result;
}

QString DefaultStaffUserName() { return TSecretSettings::Value(QStringLiteral("DefaultStaffUserName")); }
