/*
 * Creates portal logins for members, resets their passwords and saves their flags in WEB_USER.
 * Each write runs in its own transaction scope and is committed last, so a refusal or conflict is
 * thrown before the commit. A new password is returned to the caller in plain form, while the
 * table gets the result of PreparePassword along with flags that record how it was stored. Reset
 * and flag changes find the account by its name and the stored password the caller last saw, which
 * reveals a password changed in between.
 */
#include "integrations/portal/WebUserAccounts.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/crypto/HashUtils.h"
#include "db/sql/tvnQueryComponent.h"
#include "platform/data/Field.h"

#include <QRandomGenerator>

namespace {

constexpr int kWebUserNameWidth = 50;
// Counts the tries, the bare name included, so the suffixes run from _1 to _99.
constexpr int kSuffixes = 100;

const QString kConflict = QStringLiteral(
    "The web account %1 was changed at another workstation since it was shown. Nothing was written; look at "
    "the account again and repeat the change.");

}  // namespace

QString WebPasswordAlphabet(bool caseSensitive) {
    return caseSensitive ? QStringLiteral("abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789")
                         : QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
}

QString GenerateRandomPassword(int length, bool caseSensitive) {
    const QString alphabet = WebPasswordAlphabet(caseSensitive);
    QString password;
    // bounded() excludes its upper limit, so the index stays within the alphabet. A length of 0 or
    // less gives an empty password.
    for (int i = 0; i < length; ++i)
        password += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return caseSensitive ? password : password.toUpper();
}

// The same flags must go to PreparePassword and into OVERRIDE_FLAGS, or the row would misstate how
// its password was stored.
int PasswordStorageFlags(bool caseSensitive) { return wufHashed | (caseSensitive ? wufCaseSensitive : 0); }

// The sum equals a bitwise OR only while wufChangePassword shares no bit with the storage flags.
int InitialOverrideFlags(bool caseSensitive) { return wufChangePassword + PasswordStorageFlags(caseSensitive); }

// Both storage bits are cleared first, since the old password may have been stored differently: an
// account marked case sensitive loses that mark when reset with caseSensitive false. The other
// bits are kept.
int ResetOverrideFlags(int flags, bool caseSensitive) {
    return (flags & ~(wufHashed | wufCaseSensitive)) | wufChangePassword | PasswordStorageFlags(caseSensitive);
}

bool TWebUserAccounts::UserNameIsFree(const QString& name) const {
    return SelectOne(database_, QStringLiteral("select count(*) from WEB_USER WHERE WEB_USER_NAME = :ThisName"),
                     {{QStringLiteral("ThisName"), name}})
               .toInt() == 0;
}

// If "1001" is taken and "1001_1" is free, the latter is returned and notice explains the switch.
// notice is empty when the default name could be used.
QString TWebUserAccounts::MakeUniqueUserName(const QString& defaultName, QString& notice) const {
    notice.clear();
    for (int i = 0; i < kSuffixes; ++i) {
        const QString suffix = i == 0 ? QString() : QStringLiteral("_%1").arg(i);
        if (UserNameIsFree(defaultName + suffix)) {
            if (!suffix.isEmpty())
                notice = QStringLiteral("The default user name (") + defaultName +
                         QStringLiteral(") could not be used as it is already in use by a different person. ") +
                         QStringLiteral("An alternative user name has been used instead: ") + defaultName + suffix;
            return defaultName + suffix;
        }
    }
    throw EWebUserRefused(QStringLiteral("A unique valid user name could not be generated.  Please call for support."));
}

TNewWebAccount TWebUserAccounts::CreateMemberAccount(int memberTableID, const QString& defaultName) const {
    if (defaultName.trimmed().isEmpty())
        throw EWebUserRefused(QStringLiteral("No card number available for this member."));
    // Opened before the checks, so that they and the insert belong to one transaction.
    TTransactionScope scope(database_);
    if (SelectOne(database_, QStringLiteral("select count(*) from WEB_USER where MEMBER_TABLE_ID = :ID"),
                  {{QStringLiteral("ID"), memberTableID}})
            .toInt() > 0)
        throw EWebUserRefused(QStringLiteral("User account already created."));
    TNewWebAccount account;
    account.userName = MakeUniqueUserName(defaultName.trimmed().toUpper(), account.notice);
    // Checked after the suffix is added: a default name of 49 characters fits, but with "_1" it
    // has 51 and is refused.
    if (account.userName.size() > kWebUserNameWidth)
        throw EWebUserRefused(QStringLiteral("The web user name %1 is longer than %2 characters.")
                                  .arg(account.userName)
                                  .arg(kWebUserNameWidth));
    account.password = GenerateRandomPassword(kWebPasswordLength, caseSensitive_);
    const int flags = InitialOverrideFlags(caseSensitive_);
    ExecOne(database_,
            QStringLiteral("insert into WEB_USER (WEB_USER_NAME, WEB_USER_PASSWORD, OVERRIDE_FLAGS, MEMBER_TABLE_ID) "
                           "values (:NAME, :PASSWORD, :FLAGS, :ID)"),
            {{QStringLiteral("NAME"), account.userName},
             {QStringLiteral("PASSWORD"), PreparePassword(account.password, PasswordStorageFlags(caseSensitive_))},
             {QStringLiteral("FLAGS"), flags},
             {QStringLiteral("ID"), memberTableID}});
    scope.Commit();
    return account;
}

// storedPassword is the column's value as the caller read it, not a password someone typed. "is
// not distinct from" also matches null with null, so an account without a stored password can be
// reset; "=" would never find it.
QString TWebUserAccounts::ResetPassword(const QString& userName, const QVariant& storedPassword) const {
    TTransactionScope scope(database_);
    const QVariant flags = SelectOne(database_,
                                     QStringLiteral("select OVERRIDE_FLAGS from WEB_USER where WEB_USER_NAME = :NAME "
                                                    "and WEB_USER_PASSWORD is not distinct from :PASSWORD"),
                                     {{QStringLiteral("NAME"), userName}, {QStringLiteral("PASSWORD"), storedPassword}});
    if (!flags.isValid())
        throw EWebUserConflict(kConflict.arg(userName));
    const QString password = GenerateRandomPassword(kWebPasswordLength, caseSensitive_);
    // The old stored password is tested again in the update itself, so a change made after the
    // select gives no updated row and ends as a conflict.
    const int changed = ExecOne(database_,
                                QStringLiteral("update WEB_USER set WEB_USER_PASSWORD = :NEW, OVERRIDE_FLAGS = :FLAGS "
                                               "where WEB_USER_NAME = :NAME and WEB_USER_PASSWORD is not distinct from :OLD"),
                                {{QStringLiteral("NEW"), PreparePassword(password, PasswordStorageFlags(caseSensitive_))},
                                 {QStringLiteral("FLAGS"), ResetOverrideFlags(flags.toInt(), caseSensitive_)},
                                 {QStringLiteral("NAME"), userName},
                                 {QStringLiteral("OLD"), storedPassword}});
    if (changed != 1)
        throw EWebUserConflict(kConflict.arg(userName));
    scope.Commit();
    return password;
}

// Replaces the whole flags value, so the caller must pass each bit that should stay set. The
// password itself is not touched.
void TWebUserAccounts::SaveFlags(const QString& userName, const QVariant& storedPassword, int flags) const {
    TTransactionScope scope(database_);
    const int changed = ExecOne(database_,
                                QStringLiteral("update WEB_USER set OVERRIDE_FLAGS = :FLAGS where WEB_USER_NAME = :NAME "
                                               "and WEB_USER_PASSWORD is not distinct from :OLD"),
                                {{QStringLiteral("FLAGS"), flags},
                                 {QStringLiteral("NAME"), userName},
                                 {QStringLiteral("OLD"), storedPassword}});
    if (changed != 1)
        throw EWebUserConflict(kConflict.arg(userName));
    scope.Commit();
}

// RunCreateRecordProcedure selects from this procedure without checking for it, so ask here first.
bool TWebUserAccounts::CreateRecordProcedureExists() const {
    return SelectOne(database_,
                     QStringLiteral("SELECT count(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME ='WEB_USER_CREATE_RECORD'"))
               .toInt() > 0;
}

void TWebUserAccounts::RunCreateRecordProcedure(int memberTableID) const {
    TTransactionScope scope(database_);
    TtvnQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(QStringLiteral("SELECT * FROM WEB_USER_CREATE_RECORD(:mtid)"));
    query.ParamByName(QStringLiteral("mtid")).SetAsInteger(memberTableID);
    query.Open();
    // A returned row means refusal, with the reason in its first column; no row means success. The
    // text is copied before Close because the field belongs to the open query, and the throw skips
    // the commit.
    if (!query.IsEmpty()) {
        const QString refusal = query.Fields()[0]->AsString();
        query.Close();
        throw EWebUserRefused(refusal);
    }
    query.Close();
    scope.Commit();
}
