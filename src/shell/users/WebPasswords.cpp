/*
 * Switches web users to hashed passwords in two stages: the option rows are replaced in one
 * transaction, then each user found without the hashed bit is converted in a transaction of its
 * own. That bit in OVERRIDE_FLAGS is the only record of progress, so a run that was cancelled or
 * failed can be repeated and picks up the users still left.
 */
#include "shell/users/WebPasswords.h"

#include "db/access/NoBDE.h"
#include "db/crypto/HashUtils.h"
#include "shell/administration/AdminSql.h"

namespace {

// The 65536 in the SQL is wfHashed in decimal, so the two have to change together.
QStringList UnmigratedUsers(TDatabase& database) {
    return SelectTexts(database, QStringLiteral("select   wu.WEB_USER_NAME from   WEB_USER wu where   "
                                                "bin_and(wu.OVERRIDE_FLAGS, 65536) = 0 order by   wu.WEB_USER_NAME"));
}

// Each option is deleted and inserted again rather than updated, which works whether or not a row
// existed. Comparing in upper case also removes rows whose code is spelled with other capitals,
// which would otherwise remain beside the new ones. The single transaction keeps both tables in
// step.
void WriteOptions(TDatabase& database, bool caseSensitive) {
    const QString caseValue = caseSensitive ? QStringLiteral("True") : QStringLiteral("False");
    TTransactionScope scope(database);
    ExecOne(database, QStringLiteral("delete from OPTIONS o where upper(o.OPTIONCODE) in "
                                     "('WEBPASSWORDHASHED', 'WEBPASSWORDCASESENSITIVE')"));
    ExecOne(database, QStringLiteral("insert into OPTIONS (OPTIONCODE, OPTIONVALUE) values (:C, :V)"),
            {{QStringLiteral("C"), QStringLiteral("WebPasswordHashed")}, {QStringLiteral("V"), QStringLiteral("True")}});
    ExecOne(database, QStringLiteral("insert into OPTIONS (OPTIONCODE, OPTIONVALUE) values (:C, :V)"),
            {{QStringLiteral("C"), QStringLiteral("WebPasswordCaseSensitive")}, {QStringLiteral("V"), caseValue}});
    ExecOne(database, QStringLiteral("delete from OPTION_VALUE o where upper(o.OPTION_CODE) in "
                                     "('WEBPASSWORDHASHED', 'WEBPASSWORDCASESENSITIVE')"));
    ExecOne(database, QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values (:C, :V)"),
            {{QStringLiteral("C"), QStringLiteral("WebPasswordHashed")}, {QStringLiteral("V"), QStringLiteral("True")}});
    ExecOne(database, QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values (:C, :V)"),
            {{QStringLiteral("C"), QStringLiteral("WebPasswordCaseSensitive")}, {QStringLiteral("V"), caseValue}});
    scope.Commit();
}

}  // namespace

bool MigratePassword(TDatabase& database, const QString& userName, bool& cancel, const TWebPasswordProgress& progress,
                     bool forceChange) {
    bool changed = false;
    {
        TTransactionScope scope(database);
        const QList<QVariantMap> rows = SelectRows(
            database,
            QStringLiteral("select   wu.WEB_USER_NAME,   wu.WEB_USER_PASSWORD,   wu.OVERRIDE_FLAGS from   WEB_USER wu "
                           "where   bin_and(wu.OVERRIDE_FLAGS, 65536) = 0 and   upper(wu.WEB_USER_NAME) = "
                           "upper(:WEB_USER_NAME) order by   wu.WEB_USER_NAME"),
            {{QStringLiteral("WEB_USER_NAME"), userName}});
        if (!rows.isEmpty()) {
            // The name is matched without regard to case, so several rows can come back, and only
            // the first is converted. With "ANN" and "Ann" both listed, one call converts the
            // first and the next call finds the other. The update then uses the stored spelling,
            // not the one passed in.
            const QVariantMap& row = rows.front();
            const int oldFlags = row.value(QStringLiteral("OVERRIDE_FLAGS")).toInt();
            // Hashing sees only the case bit and the hashed bit, while the stored flags keep all
            // the others. Old flags 0x8001 give hashFlags 0x18000 and newFlags 0x18001, or 0x18005
            // with forceChange.
            const int hashFlags = (oldFlags & wfCaseSensitive) | wfHashed;
            const QString password = PreparePassword(row.value(QStringLiteral("WEB_USER_PASSWORD")).toString(), hashFlags);
            const int newFlags = oldFlags | wfHashed | (forceChange ? wfChangePassword : 0);
            // Only a row still unconverted changes, so that a user that another workstation converted
            // meanwhile is never hashed twice.
            changed = ExecOne(database,
                              QStringLiteral("update WEB_USER set WEB_USER_PASSWORD = :P, OVERRIDE_FLAGS = :F "
                                             "where WEB_USER_NAME = :N and bin_and(OVERRIDE_FLAGS, 65536) = 0"),
                              {{QStringLiteral("P"), password},
                               {QStringLiteral("F"), newFlags},
                               {QStringLiteral("N"), row.value(QStringLiteral("WEB_USER_NAME"))}}) > 0;
        }
        if (changed)
            scope.Commit();
        else
            scope.Rollback();
    }
    // Reported after the block above has ended the transaction, so a slow callback holds no lock
    // on the row.
    if (progress)
        progress(userName, changed, cancel,
                 changed ? QStringLiteral("Password updated") : QStringLiteral("Password not updated"));
    return changed;
}

void MigrateWebPasswords(TDatabase& database, bool forceChange, bool quietWhenNone, const TWebPasswordProgress& progress,
                         bool caseSensitive) {
    // The options are committed before the users are looked up, so they stay written even when the
    // call then raises because nobody is left. caseSensitive goes only into them; a row's hashing
    // follows its own flag.
    WriteOptions(database, caseSensitive);
    const QStringList users = UnmigratedUsers(database);
    if (users.isEmpty()) {
        if (!quietWhenNone)
            throw EDatabaseError(QStringLiteral("There are no passwords to be migrated"));
        return;
    }
    bool cancel = false;
    for (const QString& user : users) {
        if (cancel)
            break;
        MigratePassword(database, user, cancel, progress, forceChange);
    }
}

int CountUnmigratedWebUsers(TDatabase& database) { return int(UnmigratedUsers(database).size()); }
